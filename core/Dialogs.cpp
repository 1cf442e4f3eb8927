#include "core/Dialogs.h"

namespace quillbox {

void showMessage(QWidget* parent, const QString& text, const QString& caption,
                 QMessageBox::Icon icon) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace quillbox
