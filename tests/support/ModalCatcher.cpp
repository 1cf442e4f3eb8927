#include "tests/support/ModalCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

namespace quillbox::test {
namespace {

QAbstractButton* dialogButton(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        if (QAbstractButton* button = box->button(which))
            return button;
    return nullptr;
}

void cancel(QDialog& dialog) {
    if (QAbstractButton* button = dialogButton(dialog, QDialogButtonBox::Cancel))
        button->click();
    else
        dialog.reject();
}

// Presses the button from the event loop rather than from the poll: a question the dialog
// then asks (replace the file?) is a modal box of its own, which the poll answers. When the
// answer keeps the dialog open, the user has nothing left but to cancel it.
void pressLater(QDialog& dialog, QAbstractButton* button) {
    QTimer::singleShot(0, &dialog, [&dialog, button] {
        if (button)
            button->click();
        if (dialog.isVisible())
            cancel(dialog);
    });
}

} // namespace

ModalCatcher::ModalCatcher(QObject* parent) : QObject(parent) {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &ModalCatcher::poll);
    timer_.start();
}

void ModalCatcher::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->property("quillboxCaught").toBool())
        return;
    // Qt's print dialog is known by its class name, so only the tests that print need
    // Qt's print support.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->setProperty("quillboxCaught", true);
        answerBox(*box);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        files->setProperty("quillboxCaught", true);
        answerFileDialog(*files);
    } else if (auto* print = qobject_cast<QDialog*>(modal);
               print && print->inherits("QPrintDialog")) {
        print->setProperty("quillboxCaught", true);
        answerPrintDialog(*print);
    }
}

void ModalCatcher::answerBox(QMessageBox& box) {
    const CapturedBox captured{box.text(), box.windowTitle(), box.icon()};
    boxes_.append(captured);
    if (inspect_)
        inspect_(captured);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->click();
    else if (QAbstractButton* answer = questionAnswer_ ? box.button(*questionAnswer_) : nullptr)
        answer->click();
    else
        box.accept();
}

void ModalCatcher::answerFileDialog(QFileDialog& dialog) {
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    fileDialogs_.append(
        CapturedFileDialog{dialog.objectName(), dialog.acceptMode(), dialog.nameFilters(),
                           dialog.defaultSuffix(), nameBox ? nameBox->text() : QString(),
                           !dialog.testOption(QFileDialog::DontConfirmOverwrite),
                           dialog.testOption(QFileDialog::ReadOnly), dialog.isSizeGripEnabled()});
    if (fileAnswers_.isEmpty() || !nameBox) {
        cancel(dialog);
        return;
    }
    nameBox->setText(fileAnswers_.dequeue());
    const auto accept = dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                       : QDialogButtonBox::Open;
    pressLater(dialog, dialogButton(dialog, accept));
}

void ModalCatcher::answerPrintDialog(QDialog& dialog) {
    printDialogs_.append(
        CapturedPrintDialog{dialog.objectName(), dialog.property("options").toInt()});
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (printAnswers_.isEmpty() || !printers || !fileName) {
        cancel(dialog);
        return;
    }
    // Qt lists "Print to File (PDF)" after the system's printers.
    printers->setCurrentIndex(printers->count() - 1);
    fileName->setText(printAnswers_.dequeue());
    pressLater(dialog, dialogButton(dialog, QDialogButtonBox::Ok));
}

} // namespace quillbox::test
