/*
 * Checks limitInputBytes on an editable combo box set up like the search boxes. Typing and pasting
 * are measured in bytes; the rows count two bytes for each Chinese character and one for each
 * Latin letter or blank. Input that would pass the limit is cut at the last whole character that
 * fits, and the text after the cursor is kept. Deleting and choosing an entry from the list are
 * not limited. Each test builds its own LimitedBox, sets the text and cursor, then drives the line
 * edit with key events or the clipboard.
 */
#include "lookup/ByteLimitValidator.h"
#include "tests/support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace quillbox;

namespace {

// An editable combo box as the search boxes are set up, with the limit installed.
struct LimitedBox {
    QComboBox box;
    explicit LimitedBox(int maxBytes) {
        box.setEditable(true);
        box.setCompleter(nullptr);
        box.setInsertPolicy(QComboBox::NoInsert);
        limitInputBytes(box, maxBytes);
    }
    // The line edit exists because the constructor made the box editable.
    QLineEdit& edit() { return *box.lineEdit(); }
};

} // namespace

class InputLimitTests : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void pasting_data();
    void pasting();
    void editingBelowTheLimitIsFree();
    void listEntriesGoInWhole();
};

// Rows give the limit, the starting text, the cursor position, what is typed, and the expected
// text and cursor.
void InputLimitTests::typing_data() {
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCursor");
    QTest::newRow("keyword: four Chinese characters, not five") << 8 << "" << 0 << "一二三四五"
                                                                << "一二三四" << 4;
    QTest::newRow("keyword: eight Latin letters, not nine") << 8 << "" << 0 << "abcdefghij"
                                                            << "abcdefgh" << 8;
    // Example: "a" plus three characters is 1 + 6 = 7 bytes; a fourth character would make 9, so
    // typing stops with the cursor after four characters.
    QTest::newRow("keyword: no half character at the end") << 8 << "" << 0 << "a一二三四"
                                                           << "a一二三" << 4;
    // 6 + 2 = 8 fills the limit exactly, leaving the cursor at 5.
    QTest::newRow("keyword: mixed fills the last byte") << 8 << "" << 0 << "一二三ab"
                                                        << "一二三ab" << 5;
    // The box is already full, so even the one-byte "x" after the refused "五" is refused, and the
    // cursor stays at 2.
    QTest::newRow("keyword: full box, typing in the middle changes nothing")
        << 8 << "一二三四" << 2 << "五x"
        << "一二三四" << 2;
    // The two blanks take 2 bytes and leave 6 for three characters, so the cursor ends at 5.
    QTest::newRow("keyword: a space counts as a byte") << 8 << "" << 0 << "  一二三四"
                                                       << "  一二三" << 5;
    QTest::newRow("initials: four letters, not five") << 4 << "" << 0 << "abcde"
                                                      << "abcd" << 4;
    QTest::newRow("initials: two Chinese characters take the four bytes")
        << 4 << "" << 0 << "一二三"
        << "一二" << 2;
}

void InputLimitTests::typing() {
    QFETCH(int, maxBytes);
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, expectedCursor);
    LimitedBox b(maxBytes);
    b.box.setEditText(start);
    b.edit().setCursorPosition(cursor);
    test::typeText(&b.edit(), typed);
    QCOMPARE(b.box.currentText(), expected);
    QCOMPARE(b.edit().cursorPosition(), expectedCursor);
}

void InputLimitTests::pasting_data() {
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    // Like typing, but with clipboard contents; a cursor of -1 means select everything before
    // pasting.
    QTest::newRow("keyword: long Chinese text is cut to four characters")
        << 8 << "" << 0 << "一二三四五六"
        << "一二三四";
    // Example: "ab" plus "c" is 3 bytes, and each character adds 2, giving 5 and then 7; the next
    // would make 9, so two characters go in and one byte stays unused.
    QTest::newRow("keyword: cut keeps whole characters") << 8 << "ab" << 2 << "c一二三四"
                                                         << "abc一二";
    // "abcd" takes 4 bytes, leaving room for two characters, and the "cd" after the cursor stays
    // in place.
    QTest::newRow("keyword: paste in the middle keeps the text after it")
        << 8 << "abcd" << 2 << "一二三"
        << "ab一二cd";
    QTest::newRow("keyword: full box takes nothing") << 8 << "一二三四" << 4 << "五"
                                                     << "一二三四";
    QTest::newRow("keyword: fits") << 8 << "" << 0 << "一心一意"
                                   << "一心一意";
    QTest::newRow("initials: cut to four letters") << 4 << "" << 0 << "abcdefg"
                                                   << "abcd";
    // The selected "abcd" is replaced, so its 4 bytes are free for the paste, which is cut to
    // "WXYZ".
    QTest::newRow("initials: replaces the selection") << 4 << "abcd" << -1 << "WXYZQ"
                                                      << "WXYZ";
}

void InputLimitTests::pasting() {
    QFETCH(int, maxBytes);
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    LimitedBox b(maxBytes);
    b.box.setEditText(start);
    if (cursor < 0)
        b.edit().selectAll();
    else
        b.edit().setCursorPosition(cursor);
    // Sets the application-wide clipboard; later rows overwrite it.
    QApplication::clipboard()->setText(clipboard);
    QTest::keySequence(&b.edit(), QKeySequence::Paste);
    QCOMPARE(b.box.currentText(), expected);
}

// Example: after Backspace the text is 6 bytes and "ab" fills it to 8. Delete at the start then
// frees 2 bytes, so "c" fits, giving 7.
void InputLimitTests::editingBelowTheLimitIsFree() {
    LimitedBox b(8);
    test::typeText(&b.edit(), QStringLiteral("一二三四"));
    QTest::keyClick(&b.edit(), Qt::Key_Backspace);
    QCOMPARE(b.box.currentText(), QStringLiteral("一二三"));
    test::typeText(&b.edit(), QStringLiteral("ab"));
    QCOMPARE(b.box.currentText(), QStringLiteral("一二三ab"));
    QTest::keyClick(&b.edit(), Qt::Key_Home);
    QTest::keyClick(&b.edit(), Qt::Key_Delete);
    test::typeText(&b.edit(), QStringLiteral("c"));
    QCOMPARE(b.box.currentText(), QStringLiteral("c二三ab"));
    // The box's input counts as acceptable, so Enter still reaches the window.
    QVERIFY(b.edit().hasAcceptableInput());
}

void InputLimitTests::listEntriesGoInWhole() {
    // A history longer than the limit (a settings file edited by hand): choosing it puts
    // all of it in the box; only typing is limited.
    LimitedBox b(4);
    b.box.addItems({QStringLiteral("abcdefg"), QStringLiteral("ab")});
    // Choosing the entry puts all 7 bytes in the box, although the limit is 4.
    b.box.setCurrentIndex(0);
    QCOMPARE(b.box.currentText(), QStringLiteral("abcdefg"));
    b.box.setCurrentIndex(1);
    QCOMPARE(b.box.currentText(), QStringLiteral("ab"));
    // end(false) moves the cursor to the end without selecting, so the typed text is appended.
    b.edit().end(false);
    test::typeText(&b.edit(), QStringLiteral("xyz"));
    // "ab" already takes 2 of the 4 bytes, so only "xy" of "xyz" fits.
    QCOMPARE(b.box.currentText(), QStringLiteral("abxy"));
}

// QTEST_MAIN creates the QApplication that the widgets and the clipboard need.
QTEST_MAIN(InputLimitTests)
#include "InputLimitTests.moc"
