/*
 * Turns a Qt scroll bar into a focusable control with Windows-style arrow keys and a visible focus
 * mark on its thumb. Left and Right are handled here, and all other keys pass to Qt. While
 * focused, the bar draws a focus rectangle over the slider after Qt's normal painting.
 */
#include "platform/key_scroll_bar.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QStylePainter>

KeyScrollBar::KeyScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    // StrongFocus takes the focus by both Tab and click.
    setFocusPolicy(Qt::StrongFocus);
}

void KeyScrollBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Left and Right map to the subtract and add steps whatever the bar's orientation, replacing
    // Qt's reversed handling of these keys.
    case Qt::Key_Left:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        triggerAction(SliderSingleStepAdd);
        break;
    default:
        QScrollBar::keyPressEvent(event);
        break;
    }
}

void KeyScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QStyleOptionSlider bar;
    initStyleOption(&bar);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // The frame covers only the thumb's rectangle, not the whole bar.
    frame.rect = style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider, this);
    QStylePainter painter(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

KeyScrollBar* newKeyScrollBar(Qt::Orientation orientation, QWidget& parent, const QString& name)
{
    auto* bar = new KeyScrollBar(orientation, &parent);
    bar->setObjectName(name);
    return bar;
}
