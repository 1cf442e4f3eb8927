#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace quillbox {

// Every message box of the program: modal, one OK button. The object name lets tests
// and style sheets find it.
void showMessage(QWidget* parent, const QString& text, const QString& caption,
                 QMessageBox::Icon icon);

// A button of a question and the text it shows.
struct Answer {
    QMessageBox::StandardButton button;
    QString text;
};

// A question of the program's own: as showMessage, with the answers given (the first is
// the default button). Returns the answer chosen; closing the box chooses `escape`.
QMessageBox::StandardButton askMessage(QWidget* parent, const QString& text, const QString& caption,
                                       QMessageBox::Icon icon, const QList<Answer>& answers,
                                       QMessageBox::StandardButton escape);

} // namespace quillbox
