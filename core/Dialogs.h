#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace quillbox {

// Every message box of the program: modal, one OK button. The object name lets tests
// and style sheets find it.
void showMessage(QWidget* parent, const QString& text, const QString& caption,
                 QMessageBox::Icon icon);

} // namespace quillbox
