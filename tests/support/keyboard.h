#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWindow>

// Typing into the item that holds the keyboard focus of a window.
namespace Keyboard {

// One key click per character (ASCII), as a person presses the keys: key handlers see the key codes.
inline void clickKeys(QWindow *window, const QString &ascii) {
    for (const QChar c : ascii)
        QTest::keyClick(window, c.toLatin1());
}

// The characters as text without key codes, so any character (accents included) arrives as typed.
inline void sendText(QWindow *window, const QString &text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
    }
}

} // namespace Keyboard
