#include "core/Dialogs.h"

#include <QLabel>

namespace quillbox {

void showMessage(QWidget* parent, const QString& text, const QString& caption,
                 QMessageBox::Icon icon) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    // A screen reader says what kind of message this is: the icon has a name.
    const QString kind = icon == QMessageBox::Critical      ? QStringLiteral("错误")
                         : icon == QMessageBox::Warning     ? QStringLiteral("警告")
                         : icon == QMessageBox::Information ? QStringLiteral("提示")
                         : icon == QMessageBox::Question    ? QStringLiteral("询问")
                                                            : QString();
    if (!kind.isEmpty()) {
        if (auto* picture = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            picture->setAccessibleName(kind);
        box.setAccessibleDescription(kind);
    }
    box.exec();
}

} // namespace quillbox
