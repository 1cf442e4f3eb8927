/*
 * Builds dictionary entries into a QTextDocument with renderEntry and reads them back line by line
 * and character by character. The allusion, source and example fields are enciphered with a
 * FieldCipher made from one fixed key, and renderEntry deciphers them with a cipher made from the
 * same key. The helpers flatten a document into block texts and a block into one character format
 * per column, so rangeHas can test a predicate over a half-open column range of one line. The
 * tests cover which optional parts appear and in what order, sizes, colours and weights, trimming,
 * how bad fields are reported or thrown, removeTrailingBlankLines, and rendering twice into one
 * document.
 */
#include "core/Errors.h"
#include "core/Product.h"
#include "entry/CipherMessage.h"
#include "entry/EntryDocument.h"
#include "tests/support/ModalCatcher.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

using namespace quillbox;
using quillbox::test::ModalCatcher;

namespace {

// The same key enciphers the fixture values and builds the cipher handed to renderEntry, so every
// enciphered field deciphers back to the text it started from.
const QByteArray kKey = "A test key, 20 bytes";

// Each call builds a fresh cipher from kKey. The report defaults to empty; tests pass
// cipherErrorDialog or a counting lambda to observe failed fields.
FieldCipher testCipher(FieldCipher::Report report = {}) {
    return FieldCipher(kKey, std::move(report));
}

// Deciphering works because renderEntry is always given a cipher from the same key.
QString enciphered(const QString& plain) {
    return testCipher().encipherText(plain);
}

// The idiom, initials and reading are stored plain, and the three optional parts are enciphered.
// Tests overwrite single members afterwards to put raw, non-enciphered text into one field.
IdiomRecord record(const QString& allusion, const QString& source, const QString& example) {
    return IdiomRecord{QStringLiteral("爱不释手"),
                       QStringLiteral("ABSS"),
                       QStringLiteral("ài bù shì shǒu"),
                       enciphered(allusion),
                       enciphered(source),
                       enciphered(example),
                       QString()};
}

// Empty blocks become empty strings, so the blank separator lines between parts show up as ""
// entries in the comparisons.
QStringList lines(const QTextDocument& document) {
    QStringList result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        result.append(block.text());
    return result;
}

// The character format of every character of a block, in order.
QList<QTextCharFormat> charFormats(const QTextBlock& block) {
    // A fragment of length 3 adds three copies of its format, so index i of the result is column i
    // of the block.
    QList<QTextCharFormat> formats;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        for (int i = 0; i < fragment.length(); ++i)
            formats.append(fragment.charFormat());
    }
    return formats;
}

// qFatal ends the whole run instead of failing one test, so a missing line stops everything at
// once.
QTextBlock blockNumber(const QTextDocument& document, int number) {
    const QTextBlock block = document.findBlockByNumber(number);
    if (!block.isValid())
        qFatal("no line %d", number);
    return block;
}

// The check compares the exact colour, so any other green, or a brush left at its default colour,
// does not count.
bool isGreen(const QTextCharFormat& format) {
    return format.foreground().color() == QColor(0, 128, 0);
}
// Only the exact Bold weight counts; heavier weights fail.
bool isBold(const QTextCharFormat& format) {
    return format.fontWeight() == QFont::Bold;
}

// Checks every character of [from, to) of line `number` with the predicate; `to` -1 is
// the end of the line.
template <typename Predicate>
bool rangeHas(const QTextDocument& document, int number, int from, int to, Predicate predicate) {
    // Example: on the six-character line "出处：S\t" with from 3 and to -1, columns 3 to 5 are
    // checked.
    const QList<QTextCharFormat> formats = charFormats(blockNumber(document, number));
    if (to < 0)
        to = int(formats.size());
    // An empty range, or one running past the line, fails instead of passing with nothing checked,
    // so a line that is too short is caught.
    if (to > formats.size() || from >= to)
        return false;
    for (int i = from; i < to; ++i)
        if (!predicate(formats.at(i)))
            return false;
    return true;
}

} // namespace

// Each private slot runs as one test, and a slot ending in _data supplies rows for the slot of the
// same name.
class EntryDocumentTests : public QObject {
    Q_OBJECT
private slots:
    void layoutOfTheOptionalParts_data();
    void layoutOfTheOptionalParts();
    void formattingOfEveryRange();
    void formattingDoesNotDependOnTheBaseFont();
    void displayTextsAreTrimmedAndInitialsUpperCased();
    void oddLengthFieldIsReportedOnceAndLeftOut();
    void nonHexadecimalFieldStopsAtItsPart();
    void eachEncipheredColumnIsDecipheredOnce();
    void removeTrailingBlankLinesStopsAtText();
    void rebuildingReplacesThePreviousEntry();
};

// Each row holds the plain allusion, source and example and the lines expected after trailing
// blank lines are removed. The idiom, initials and reading lines always come first, and each
// present part follows in the order allusion, source, example, preceded by an empty line.
void EntryDocumentTests::layoutOfTheOptionalParts_data() {
    QTest::addColumn<QString>("allusion");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QStringList>("expected");
    const QString idiom = QStringLiteral("爱不释手");
    const QString initials = QStringLiteral("首字母：ABSS");
    const QString pinyin = QStringLiteral("注音：ài bù shì shǒu");
    // With every part present there are nine lines: three fixed lines, then a blank line before
    // each of the three parts.
    QTest::newRow("all parts") << "A"
                               << "S"
                               << "E" << QStringList{idiom, initials,  pinyin, "",       "典故：A",
                                                     "",    "出处：S", "",     "例子：E"};
    QTest::newRow("no optional part") << ""
                                      << ""
                                      << "" << QStringList{idiom, initials, pinyin};
    QTest::newRow("blank parts count as missing") << " \t"
                                                  << "\r\n"
                                                  << "  " << QStringList{idiom, initials, pinyin};
    QTest::newRow("allusion and example, no source")
        << "A"
        << ""
        << "E" << QStringList{idiom, initials, pinyin, "", "典故：A", "", "例子：E"};
    QTest::newRow("allusion and source, no example")
        << "A"
        << "S"
        << "" << QStringList{idiom, initials, pinyin, "", "典故：A", "", "出处：S"};
    QTest::newRow("example only") << ""
                                  << ""
                                  << "E" << QStringList{idiom, initials, pinyin, "", "例子：E"};
    QTest::newRow("source only") << ""
                                 << "S"
                                 << "" << QStringList{idiom, initials, pinyin, "", "出处：S"};
    // A deciphered value is shown as deciphered: its own blanks stay.
    QTest::newRow("values keep their blanks")
        << " A "
        << "S\t"
        << "E"
        << QStringList{idiom, initials, pinyin, "", "典故： A ", "", "出处：S\t", "", "例子：E"};
}

// Trailing blank lines are removed before comparing, so the expected lists end at the last part.
// shownIdiom must read back the idiom from the rendered text.
void EntryDocumentTests::layoutOfTheOptionalParts() {
    QFETCH(QString, allusion);
    QFETCH(QString, source);
    QFETCH(QString, example);
    QFETCH(QStringList, expected);
    QTextDocument document;
    renderEntry(document, record(allusion, source, example), testCipher());
    removeTrailingBlankLines(document);
    QCOMPARE(lines(document), expected);
    QCOMPARE(shownIdiom(document), QStringLiteral("爱不释手"));
}

// Line indexes passed to rangeHas count from 0, while the comments count from 1. Label widths are
// 4 characters for "首字母：" and 3 for the other labels.
void EntryDocumentTests::formattingOfEveryRange() {
    QTextDocument document;
    renderEntry(
        document,
        record(QStringLiteral("典故正文"), QStringLiteral("出处正文"), QStringLiteral("例子正文")),
        testCipher());
    removeTrailingBlankLines(document);
    QCOMPARE(document.blockCount(), 9);
    // Builds a predicate that compares the explicit point size exactly, so a character with no
    // size of its own fails.
    auto size = [](qreal points) {
        return [points](const QTextCharFormat& f) { return f.fontPointSize() == points; };
    };
    auto greenBold = [](const QTextCharFormat& f) { return isGreen(f) && isBold(f); };
    // Checks colour only; size and weight are tested separately.
    auto plainColour = [](const QTextCharFormat& f) { return !isGreen(f); };

    // Line 1: the idiom, 12 pt, bold, centred; lines after it keep the default alignment.
    QVERIFY(rangeHas(document, 0, 0, 4, [](const QTextCharFormat& f) {
        return f.fontPointSize() == 12 && isBold(f);
    }));
    // Alignment is a flag set, so the horizontal centre bit is tested rather than the whole value.
    QVERIFY(blockNumber(document, 0).blockFormat().alignment() & Qt::AlignHCenter);
    for (int line = 1; line < 9; ++line)
        QVERIFY2(!(blockNumber(document, line).blockFormat().alignment() & Qt::AlignHCenter),
                 qPrintable(QString::number(line)));

    // Line 2: green bold label; the value neither green nor bold.
    QVERIFY(rangeHas(document, 1, 0, 4, greenBold));
    // The initials value must inherit neither the label's colour nor its weight.
    QVERIFY(rangeHas(document, 1, 4, -1,
                     [](const QTextCharFormat& f) { return !isGreen(f) && !isBold(f); }));
    // Line 3: green bold label; value 12 pt and not green.
    QVERIFY(rangeHas(document, 2, 0, 3, greenBold));
    // The reading's value is the only value set at 12 pt; the optional parts use 9 pt.
    QVERIFY(rangeHas(document, 2, 3, -1, size(12)));
    QVERIFY(rangeHas(document, 2, 3, -1, plainColour));
    // Line 5: label green, bold, 9 pt; value 9 pt.
    QVERIFY(rangeHas(document, 4, 0, 3, greenBold));
    // On the allusion line, the label carries the 9 pt size as well as green bold.
    QVERIFY(rangeHas(document, 4, 0, 3, size(9)));
    QVERIFY(rangeHas(document, 4, 3, -1, size(9)));
    QVERIFY(rangeHas(document, 4, 3, -1, plainColour));
    // Lines 7 and 9: label green and bold; value 9 pt.
    for (int line : {6, 8}) {
        QVERIFY(rangeHas(document, line, 0, 3, greenBold));
        QVERIFY(rangeHas(document, line, 3, -1, size(9)));
        QVERIFY(rangeHas(document, line, 3, -1, plainColour));
    }
    // The labels are exactly their characters: the value's first character is not bold.
    for (int line : {4, 6, 8})
        QVERIFY(
            rangeHas(document, line, 3, 4, [](const QTextCharFormat& f) { return !isBold(f); }));
}

// The document's default font is raised to 20 pt before rendering. Explicit 12 pt and 9 pt ranges
// must stay as they are, and renderEntry must leave the default font alone.
void EntryDocumentTests::formattingDoesNotDependOnTheBaseFont() {
    // The view's base font is 宋体 9 pt; a different one must not change the explicit
    // ranges, and text outside them follows the base font.
    QTextEdit view;
    QFont base = view.font();
    base.setPointSize(20);
    view.document()->setDefaultFont(base);
    renderEntry(*view.document(), record("A", "S", "E"), testCipher());
    const QTextDocument& document = *view.document();
    QVERIFY(rangeHas(document, 0, 0, 4,
                     [](const QTextCharFormat& f) { return f.font().pointSize() == 12; }));
    QVERIFY(rangeHas(document, 2, 3, -1,
                     [](const QTextCharFormat& f) { return f.font().pointSize() == 12; }));
    // Columns 0 to 3 of "典故：A" are the 3-character label plus the value's single character, which
    // is the whole line.
    QVERIFY(rangeHas(document, 4, 0, 4,
                     [](const QTextCharFormat& f) { return f.font().pointSize() == 9; }));
    // The initials value has no size of its own.
    QVERIFY(rangeHas(document, 1, 4, -1, [](const QTextCharFormat& f) {
        // Without a size property, the initials value follows the document's default font, which
        // is 20 pt here.
        return !f.hasProperty(QTextFormat::FontPointSize);
    }));
    QCOMPARE(document.defaultFont().pointSize(), 20);
}

// Leading and trailing whitespace is stripped from the idiom, initials and reading. Only ASCII
// letters of the initials are upper-cased: "abJbü" becomes "ABJBü".
void EntryDocumentTests::displayTextsAreTrimmedAndInitialsUpperCased() {
    IdiomRecord stored = record(QStringLiteral("典故"), QString(), QString());
    stored.idiom = QStringLiteral(" \t按部就班\r\n");
    stored.initials = QStringLiteral("  abJb\u00FC ");
    stored.reading = QStringLiteral("\tàn bù jiù bān  ");
    // The enciphered allusion is lower-cased and padded with whitespace; the expected "典故：典故" line
    // shows it still deciphers.
    stored.explanation =
        QStringLiteral(" ") + stored.explanation.toLower() + QStringLiteral("\r\n");
    QTextDocument document;
    renderEntry(document, stored, testCipher());
    removeTrailingBlankLines(document);
    QCOMPARE(lines(document),
             (QStringList{QStringLiteral("按部就班"), QStringLiteral("首字母：ABJB\u00FC"),
                          QStringLiteral("注音：àn bù jiù bān"), QString(),
                          QStringLiteral("典故：典故")}));
}

// "ABC" has an odd length, so it cannot be deciphered. It must cause exactly one message box
// through cipherErrorDialog, and the allusion must be left out together with its blank separator
// line while the other parts render.
void EntryDocumentTests::oddLengthFieldIsReportedOnceAndLeftOut() {
    QWidget parent;
    const FieldCipher cipher = testCipher(cipherErrorDialog(&parent));
    IdiomRecord stored = record("A", "S", "E");
    stored.explanation = QStringLiteral("ABC");
    ModalCatcher catcher;
    QTextDocument document;
    renderEntry(document, stored, cipher);
    removeTrailingBlankLines(document);
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0, QStringLiteral("密文错误！"), appTitle(), QMessageBox::NoIcon);
    QCOMPARE(lines(document),
             (QStringList{QStringLiteral("爱不释手"), QStringLiteral("首字母：ABSS"),
                          QStringLiteral("注音：ài bù shì shǒu"), QString(),
                          QStringLiteral("出处：S"), QString(), QStringLiteral("例子：E")}));
}

// "ZZ12" has an even length but holds non-hexadecimal characters, so ConversionError is thrown.
// The document keeps what was built before the source: the allusion and its following blank line.
// Trailing blank lines are not removed here.
void EntryDocumentTests::nonHexadecimalFieldStopsAtItsPart() {
    IdiomRecord stored = record("A", "S", "E");
    stored.source = QStringLiteral("ZZ12");
    QTextDocument document;
    QVERIFY_THROWS_EXCEPTION(ConversionError, renderEntry(document, stored, testCipher()));
    QCOMPARE(lines(document),
             (QStringList{QStringLiteral("爱不释手"), QStringLiteral("首字母：ABSS"),
                          QStringLiteral("注音：ài bù shì shǒu"), QString(),
                          QStringLiteral("典故：A"), QString()}));
}

// All three fields hold the odd-length "123". Exactly three reports prove no field is deciphered
// twice, for example once to test for blankness and again to show it.
void EntryDocumentTests::eachEncipheredColumnIsDecipheredOnce() {
    // Three bad fields, three reports: one per field, none twice.
    int reports = 0;
    const FieldCipher cipher = testCipher([&reports](const QString&) { ++reports; });
    IdiomRecord stored = record("A", "S", "E");
    stored.explanation = stored.source = stored.example = QStringLiteral("123");
    QTextDocument document;
    renderEntry(document, stored, cipher);
    QCOMPARE(reports, 3);
}

// Whitespace-only lines are removed from the end only; the " " line between "one" and "two" stays.
void EntryDocumentTests::removeTrailingBlankLinesStopsAtText() {
    QTextDocument document;
    document.setPlainText(QStringLiteral("one\n \ntwo\n\t\n\n  "));
    removeTrailingBlankLines(document);
    QCOMPARE(lines(document), (QStringList{"one", " ", "two"}));

    // When every line is blank the text empties, but a QTextDocument always keeps one block, so
    // the count is 1.
    document.setPlainText(QStringLiteral(" \n\t\n"));
    removeTrailingBlankLines(document);
    QCOMPARE(document.toPlainText(), QString());
    QCOMPARE(document.blockCount(), 1);

    // Running it on an already empty document must leave it empty.
    removeTrailingBlankLines(document);
    QCOMPARE(document.toPlainText(), QString());
}

// The second entry has no optional parts, so three blocks prove the first render's nine lines were
// cleared rather than appended to.
void EntryDocumentTests::rebuildingReplacesThePreviousEntry() {
    QTextDocument document;
    renderEntry(document, record("A", "S", "E"), testCipher());
    IdiomRecord other = record("", "", "");
    other.idiom = QStringLiteral("安居乐业");
    renderEntry(document, other, testCipher());
    removeTrailingBlankLines(document);
    QCOMPARE(document.blockCount(), 3);
    QCOMPARE(shownIdiom(document), QStringLiteral("安居乐业"));
    // The new first line carries the idiom's formatting from its first character on.
    QVERIFY(rangeHas(document, 0, 0, 4, [](const QTextCharFormat& f) {
        return f.fontPointSize() == 12 && isBold(f);
    }));
    QVERIFY(rangeHas(document, 2, 0, 3, isGreen));
}

// Creates the QApplication that the widgets and dialogs in these tests need.
QTEST_MAIN(EntryDocumentTests)
#include "EntryDocumentTests.moc"
