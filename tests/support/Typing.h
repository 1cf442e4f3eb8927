#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QtTest>

namespace quillbox::test {

// Types the text into the widget as a user does: Latin characters as key presses, other
// characters (Chinese) as what an input method sends when the user picks a character.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(widget, &commit);
        }
    }
}

} // namespace quillbox::test
