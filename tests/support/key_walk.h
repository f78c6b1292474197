#pragma once
// Keys pressed as the user presses them: where the focus is, through the
// application's shortcuts first (a caption's Alt+letter).
#include <QApplication>
#include <QStringList>
#include <QTest>

// Shows `window` as the active window with the focus on `start`.
inline void startWalkAt(QWidget& window, QWidget& start)
{
    window.show();
    QApplication::setActiveWindow(&window);
    start.setFocus();
}

// Presses `key`; returns the name of the control with the focus then.
inline QString pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key(key), modifiers);
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The controls the focus lands on, one per press; with a `target`, the
// walk stops there.
inline QStringList walk(int presses, int key = Qt::Key_Tab, const QString& target = QString())
{
    QStringList names;
    while (names.size() < presses && (names.isEmpty() || names.back() != target)) {
        names << pressKey(key);
    }
    return names;
}

inline bool tabTo(const QString& name)
{
    return walk(40, Qt::Key_Tab, name).endsWith(name);
}
