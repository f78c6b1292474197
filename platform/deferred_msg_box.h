#pragma once
// A message asked for while a control changes (a spin's, a slider's or a
// typed field's change procedure) opens once the event that changed it has
// been handled. A modal box opened inside the change would take the input
// the control is still in the middle of: the release of a press on a spin's
// arrow would never reach the spin, which then steps on and on, asking for
// a box at every step.
//
// At most one such message waits or is open at a time, so one action of the
// user is told once: one asked for while another waits takes its place (it
// tells the state the action ended in), one asked for while the box is open
// is dropped. No box opens over another: while any box is open (a plain
// MsgBox whose modal loop runs the wait), the message waits for it to be
// answered. It is dropped then when that box opened after the message was
// asked for (a plain box takes its place as a newer message would: a Save
// clicked while a typed field's refusal waits tells why nothing was saved),
// or when that box told the same. The message waits on a timer, so a redraw
// that lets the event loop run for repaints, and keeps timers waiting, never
// opens it half way.
// It opens through MsgBox, and the scripted box of the tests records it once
// events are processed.
#include "platform/msg_box.h"

#include <QString>

void showMsgBoxAfterEvent(const QString& prompt, int buttons = vbOKOnly, const QString& title = QString());

// MsgBox calls this once the last open box is answered, with that box's
// number (msgBoxesOpened): a message that waited for it opens after the
// event, unless the box took its place.
void msgBoxAnswered(const MsgBoxRequest& answered, quint64 number);

// The prompt of the message waiting to open; empty when none waits.
QString waitingMsgBoxPrompt();

// Forgets a waiting message (the tests' reset between cases).
void resetDeferredMsgBox();
