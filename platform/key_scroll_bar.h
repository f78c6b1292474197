#pragma once
// The runtime's scroll bar control as the keyboard meets it: a Tab stop
// (and focused by a click, as on Windows) whose keys move it the way a
// Windows scroll bar moves: Up and Left a line toward the minimum, Down and
// Right a line toward the maximum, Page Up and Page Down a page, Home to the
// minimum and End to the maximum, whichever way the bar lies. While it has
// the focus its thumb is framed, so the user sees where the keys go.
//
// Qt's scroll bar takes no focus, and on a focused one Left raises the value
// and Right lowers it. Bars used as a spin beside a text box
// (SpinScrollBar) are not this control: their value is typed in the box.
#include <QScrollBar>

class QString;

class KeyScrollBar final : public QScrollBar
{
    Q_OBJECT
public:
    KeyScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A named scroll bar control in `parent`.
KeyScrollBar* newKeyScrollBar(Qt::Orientation orientation, QWidget& parent, const QString& name);
