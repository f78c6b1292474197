/*
 * Makes the option buttons directly inside one parent widget a single FrameOptionGroup. The group
 * is one Tab stop and runs its own arrow-key movement. joinFrameGroup finds or creates the group
 * among the parent's direct children, and join adds the button and filters its events.
 * placeTabStop reruns on every toggle and whenever a button is shown, hidden, enabled, disabled or
 * loses focus. This keeps the Tab focus bit on exactly one button once the group has any.
 */
#include "platform/option_group.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace {

// isHidden reports only a button hidden itself, not one inside a hidden ancestor.
bool reachable(const QAbstractButton& button)
{
    return button.isEnabled() && !button.isHidden();
}

// The step an arrow key takes through a group: Up and Left back, Down and
// Right on, whatever the modifiers; 0 for any other key.
int arrowStep(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return -1;
    case Qt::Key_Down:
    case Qt::Key_Right:
        return 1;
    default:
        return 0;
    }
}

} // namespace

FrameOptionGroup::FrameOptionGroup(QWidget& frame)
    : QButtonGroup(&frame)
{
    connect(this, &QButtonGroup::buttonToggled, this, &FrameOptionGroup::placeTabStop);
}

void FrameOptionGroup::join(QAbstractButton& option)
{
    addButton(&option);
    option.installEventFilter(this);
    placeTabStop();
}

void FrameOptionGroup::placeTabStop()
{
    // The checked button is the stop even when it is disabled or hidden. Otherwise the stop is the
    // first reachable button in join order, or none if no button is reachable.
    const QList<QAbstractButton*> options = buttons();
    QAbstractButton* stop = checkedButton();
    for (qsizetype i = 0; !stop && i < options.size(); ++i) {
        stop = reachable(*options[i]) ? options[i] : nullptr;
    }
    for (QAbstractButton* option : options) {
        const Qt::FocusPolicy policy = option->focusPolicy();
        // Only the Tab bit changes, so clicking still focuses any button.
        option->setFocusPolicy(
            Qt::FocusPolicy(option == stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

bool FrameOptionGroup::eventFilter(QObject* watched, QEvent* event)
{
    auto* option = qobject_cast<QAbstractButton*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        // An arrow key is consumed here so Qt's own exclusive-button navigation never sees it.
        if (const int step = option ? arrowStep(*static_cast<QKeyEvent*>(event)) : 0) {
            moveFrom(*option, step);
            return true;
        }
        break;
    // Without a chosen button the stop is the first one the user can reach;
    // Qt makes a button that gets the focus the stop until it leaves.
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::EnabledChange:
    case QEvent::FocusOut:
        placeTabStop();
        break;
    default:
        break;
    }
    return QButtonGroup::eventFilter(watched, event);
}

void FrameOptionGroup::moveFrom(QAbstractButton& from, int step)
{
    const QList<QAbstractButton*> options = buttons();
    const qsizetype count = options.size();
    const qsizetype start = options.indexOf(&from);
    // The loop tries each other button once, wrapping around. For count 3, start 0 and step -1,
    // the first candidate is ((0-1)%3+3)%3 = 2. If no other button is reachable, nothing moves.
    for (qsizetype k = 1; k < count; ++k) {
        QAbstractButton* next = options[((start + step * k) % count + count) % count];
        if (reachable(*next)) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            if (!next->isChecked()) {
                // The click toggles the button, which moves the Tab stop to it.
                next->click();
            }
            return;
        }
    }
}

QRadioButton* newOptionButton(const QString& caption, QWidget& frame)
{
    auto* option = new QRadioButton(caption, &frame);
    joinFrameGroup(*option);
    return option;
}

void joinFrameGroup(QRadioButton& option)
{
    QWidget* frame = option.parentWidget();
    if (!frame) {
        return;
    }
    // Only a direct child counts, so a frame nested inside keeps a separate group.
    auto* group = frame->findChild<FrameOptionGroup*>(QString(), Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new FrameOptionGroup(*frame);
    }
    group->join(option);
}
