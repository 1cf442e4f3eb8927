#pragma once

#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

namespace quillbox::test {

struct CapturedBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// A file dialog as it stood when it opened.
struct CapturedFileDialog {
    QString objectName;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QStringList nameFilters;
    QString defaultSuffix;
    QString proposedName; // the text of its file-name box
    bool confirmsOverwrite = false;
    bool readOnlyModel = false;
    bool sizeGripEnabled = false;
};

// A print dialog as it stood when it opened.
struct CapturedPrintDialog {
    QString objectName;
    int options = 0; // QAbstractPrintDialog::PrintDialogOptions
};

// Answers every modal dialog that opens while it lives, the way a user would, while the
// code under test runs its real exec():
//  - a message box: records its text, caption and icon, then presses OK (or, for a box
//    without OK, the button set by answerQuestionsWith);
//  - a file dialog (Qt's own, not the platform's): records it, then types the next queued
//    name into its file-name box and presses its accept button, or presses Cancel when
//    no name is queued;
//  - a print dialog: records it, then chooses "print to file" with the next queued PDF
//    path and presses Print, or presses Cancel when none is queued.
// The constructor makes Qt use its own file dialog.
class ModalCatcher : public QObject {
    Q_OBJECT
public:
    explicit ModalCatcher(QObject* parent = nullptr);

    const QList<CapturedBox>& boxes() const { return boxes_; }
    const QList<CapturedFileDialog>& fileDialogs() const { return fileDialogs_; }
    const QList<CapturedPrintDialog>& printDialogs() const { return printDialogs_; }
    void clear() {
        boxes_.clear();
        fileDialogs_.clear();
        printDialogs_.clear();
    }

    // Runs while a box is still open, before it is answered (to look at the state then).
    void onEachBox(std::function<void(const CapturedBox&)> inspect) {
        inspect_ = std::move(inspect);
    }

    // The button pressed in a box that has no OK button (a question).
    void answerQuestionsWith(QMessageBox::StandardButton button) { questionAnswer_ = button; }
    // The name typed into the next file dialog (relative names are in its folder).
    void answerNextFileDialog(const QString& name) { fileAnswers_.enqueue(name); }
    // The PDF file the next print dialog prints to.
    void answerNextPrintDialog(const QString& pdfPath) { printAnswers_.enqueue(pdfPath); }

private:
    void poll();
    void answerBox(QMessageBox& box);
    void answerFileDialog(QFileDialog& dialog);
    void answerPrintDialog(QDialog& dialog);

    QTimer timer_;
    QList<CapturedBox> boxes_;
    QList<CapturedFileDialog> fileDialogs_;
    QList<CapturedPrintDialog> printDialogs_;
    QQueue<QString> fileAnswers_;
    QQueue<QString> printAnswers_;
    std::optional<QMessageBox::StandardButton> questionAnswer_;
    std::function<void(const CapturedBox&)> inspect_;
};

} // namespace quillbox::test

// Checks that exactly the listed boxes were shown, in order.
#define QUILLBOX_COMPARE_BOX(catcher, index, expectedText, expectedCaption, expectedIcon)          \
    do {                                                                                           \
        QVERIFY2((catcher).boxes().size() > (index), "message box not shown");                     \
        QCOMPARE((catcher).boxes().at(index).text, QString(expectedText));                         \
        QCOMPARE((catcher).boxes().at(index).caption, QString(expectedCaption));                   \
        QCOMPARE((catcher).boxes().at(index).icon, (expectedIcon));                                \
    } while (false)
