#pragma once
// A text laid out in the room it has on paper: the lines it takes so that
// none is wider than its room in the printer's current font. A text that
// fits is one line, itself. A longer one breaks where a line may break
// (after a blank, a hyphen or a slash), the blanks at a break dropped; a
// word wider than the whole room (a long file name) breaks inside itself,
// after its last '_', '.' or '-' that fits when that keeps at least half
// the line, else after its last character that fits. Every line takes at
// least one character, so a room narrower than a letter still ends.
// A line break in the text (CR LF, CR or LF) starts a new line.
#include <QString>
#include <QStringList>

class Printer;

// The lines of a text, split at CR LF, at a lone CR and at a lone LF; no
// other character is lost. An empty text is one empty line.
QStringList textLines(const QString& text);

QStringList linesWithin(const Printer& printer, const QString& text, double widthTwips);
