#include "widgets/Dialogs.h"

#include <QLabel>
#include <QPushButton>

namespace quillbox {

namespace {

void prepare(QMessageBox& box, QMessageBox::Icon icon) {
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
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
}

} // namespace

void showMessage(QWidget* parent, const QString& text, const QString& caption,
                 QMessageBox::Icon icon) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    prepare(box, icon);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

QMessageBox::StandardButton askMessage(QWidget* parent, const QString& text, const QString& caption,
                                       QMessageBox::Icon icon, const QList<Answer>& answers,
                                       QMessageBox::StandardButton escape) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, parent);
    prepare(box, icon);
    for (const Answer& answer : answers)
        box.addButton(answer.button)->setText(answer.text);
    if (!answers.isEmpty())
        box.setDefaultButton(answers.first().button);
    box.setEscapeButton(escape);
    box.exec();
    const auto chosen = box.standardButton(box.clickedButton());
    return chosen == QMessageBox::NoButton ? escape : chosen;
}

} // namespace quillbox
