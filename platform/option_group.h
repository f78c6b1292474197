#pragma once
// The runtime's option buttons, grouped as Windows groups them: the buttons
// standing in one frame (their parent widget) are one group, apart from
// those of a frame inside it or around it. The group is one Tab stop, at
// its chosen button (the first one shown while none is chosen); the arrow
// keys move to the group's next or previous button, round from the last to
// the first, and choose it, and never leave the group.
//
// Qt chooses among the auto-exclusive buttons of one parent, but for the
// arrows and for which button is a Tab stop it takes every auto-exclusive
// button below the parent, those in frames inside it too: an arrow ran from
// one group into the next and chose there, and a group in a frame inside
// another lost its Tab stop. Each frame's buttons are therefore a button
// group of their own, and its arrows follow the group's order (the order
// the buttons were made in), not Qt's search by position.
#include <QButtonGroup>

class QAbstractButton;
class QRadioButton;
class QString;
class QWidget;

class FrameOptionGroup final : public QButtonGroup
{
    Q_OBJECT
public:
    explicit FrameOptionGroup(QWidget& frame);

    void join(QAbstractButton& option);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeTabStop();
    // Moves the focus `step` buttons on from `from` (1 next, -1 previous)
    // and chooses the button it lands on.
    void moveFrom(QAbstractButton& from, int step);
};

// An option button with `caption` in `frame`, in the frame's group.
QRadioButton* newOptionButton(const QString& caption, QWidget& frame);

// Puts an option button made elsewhere into the group of the frame it stands in.
void joinFrameGroup(QRadioButton& option);
