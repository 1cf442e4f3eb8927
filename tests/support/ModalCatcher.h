#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace quillbox::test {

struct CapturedBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers every modal message box that opens while it lives: records its text, caption
// and icon, then presses OK. The code under test runs its real QMessageBox::exec().
class ModalCatcher : public QObject {
    Q_OBJECT
public:
    explicit ModalCatcher(QObject* parent = nullptr);

    const QList<CapturedBox>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

    // Runs while a box is still open, before it is answered (to look at the state then).
    void onEachBox(std::function<void(const CapturedBox&)> inspect) {
        inspect_ = std::move(inspect);
    }

private:
    void poll();

    QTimer timer_;
    QList<CapturedBox> boxes_;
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
