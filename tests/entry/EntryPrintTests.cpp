/*
 * Tests entry printing by reading back the PDF files that Qt writes. printEntry is driven through
 * a print dialog that ModalCatcher answers or leaves unanswered. printLayout and printDocument are
 * driven directly with a QPrinter that printToPdf points at a file. Each test renders a sample
 * entry with renderSample, prints it or lays it out, then checks the raw PDF bytes with
 * pdfPageCount and pdfHasTitle. The catcher must exist, with any answer queued, before the call
 * that opens the modal dialog.
 */
#include "core/Errors.h"
#include "entry/EntryPrint.h"
#include "tests/entry/EntrySamples.h"
#include "tests/support/ModalCatcher.h"

#include <QAbstractPrintDialog>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

using namespace quillbox;
using namespace quillbox::test;

namespace {

// Mixes CJK and ASCII characters so that the UTF-16BE title check covers characters outside
// Latin-1 as well as plain ones.
const QString kTitle = QStringLiteral("Quillbox电子版 2007");
// The dialog carries whatever name its caller gives it.
const QString kDialogName = QStringLiteral("entryPrintDialog");

// Returns an empty array when the file cannot be opened, so a PDF that was never written fails the
// later startsWith and page-count checks instead of throwing.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qsizetype pdfPageCount(const QByteArray& pdf) {
    // The lookahead rejects "/Type /Pages", the page-tree node, so only page objects are counted;
    // "/Type/Page" and "/Type /Page" both match. Latin-1 decoding turns each byte into exactly one
    // character, so binary stream data cannot break the scan.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return QString::fromLatin1(pdf).count(page);
}

// The title in the PDF's information dictionary, as Qt writes it: UTF-16BE with a BOM.
bool pdfHasTitle(const QByteArray& pdf, const QString& title) {
    // Builds the exact byte sequence to search for: a BOM, then two big-endian bytes per UTF-16
    // unit, for example 'Q' (U+0051) becomes 0x00 0x51.
    QByteArray utf16 = "/Title (\xFE\xFF";
    for (const QChar c : title) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return pdf.contains(utf16);
}

// Only chooses the format and the path; the file is opened when printing starts, so a bad path
// fails inside printDocument and not here.
void printToPdf(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// An entry whose example runs on for pages.
EntryParts longEntry() {
    EntryParts parts = allParts();
    // One paragraph of 19 characters repeated 1500 times, 28,500 characters in all, enough for the
    // more-than-three-pages check; it stays the document's last block.
    parts.example = QStringLiteral("他对这本书爱不释手，每天都要读上几遍。").repeated(1500);
    return parts;
}

} // namespace

class EntryPrintTests : public QObject {
    Q_OBJECT
private slots:
    void printDialogPrintsOneTitledJob();
    void cancelPrintsNothing();
    void pagesAsManyAsTheEntryNeeds_data();
    void pagesAsManyAsTheEntryNeeds();
    void layoutFillsThePrintableArea();
    void printerThatCannotStartThrows();
};

void EntryPrintTests::printDialogPrintsOneTitledJob() {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("job.pdf"));
    ModalCatcher catcher;
    // The answer is queued before printEntry because the dialog is modal; the catcher fills it in
    // while printEntry is blocked.
    catcher.answerNextPrintDialog(pdf);
    QTextDocument document;
    renderSample(document, allParts());

    QVERIFY(printEntry(nullptr, kDialogName, document, kTitle));
    QCOMPARE(catcher.printDialogs().size(), 1);
    QCOMPARE(catcher.printDialogs()[0].objectName, kDialogName);
    // The whole entry is printed: the dialog offers no page range to leave some out.
    QVERIFY(!(catcher.printDialogs()[0].options & QAbstractPrintDialog::PrintPageRange));
    const QByteArray bytes = readFile(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(pdfHasTitle(bytes, kTitle));
    QCOMPARE(pdfPageCount(bytes), 1);
    // No message box appears when printing succeeds.
    QVERIFY(catcher.boxes().isEmpty());
}

void EntryPrintTests::cancelPrintsNothing() {
    QTemporaryDir folder;
    ModalCatcher catcher;
    QTextDocument document;
    renderSample(document, allParts());
    // No answer is queued, so the dialog ends unanswered, printEntry returns false and the folder
    // must stay empty.
    QVERIFY(!printEntry(nullptr, kDialogName, document, kTitle));
    QCOMPARE(catcher.printDialogs().size(), 1);
    QVERIFY(QDir(folder.path()).isEmpty());
}

void EntryPrintTests::pagesAsManyAsTheEntryNeeds_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<EntryParts>("parts");
    // This row skips renderSample, so the document has no text and no entry font, yet one blank
    // page is still expected.
    QTest::newRow("empty entry: one empty page") << true << EntryParts{};
    QTest::newRow("short entry") << false << allParts();
    QTest::newRow("long entry") << false << longEntry();
}

void EntryPrintTests::pagesAsManyAsTheEntryNeeds() {
    QFETCH(bool, empty);
    QFETCH(EntryParts, parts);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("pages.pdf"));
    QTextDocument document;
    if (!empty)
        renderSample(document, parts);
    QPrinter printer(QPrinter::HighResolution);
    printToPdf(printer, pdf);

    const std::unique_ptr<QTextDocument> layout = printLayout(document, printer);
    // Every line's height, added up, over the height of a page: the pages the text needs.
    const double page = layout->pageSize().height();
    double textHeight = 0;
    for (QTextBlock block = layout->begin(); block.isValid(); block = block.next())
        textHeight += layout->documentLayout()->blockBoundingRect(block).height();
    // For example, 2500 units of text on a 1000-unit page gives ceil(2.5) = 3 pages; an empty
    // entry gives 0, which max raises to 1.
    const int needed = std::max(1, int(std::ceil(textHeight / page)));

    const int printed = printDocument(document, printer);
    // The count printDocument returns must match the page objects actually written to the file.
    QCOMPARE(pdfPageCount(readFile(pdf)), printed);
    // Lines are not cut at a page's edge, so a page may end a little early.
    QVERIFY2(printed >= needed && printed <= needed + needed / 10 + 1,
             qPrintable(QStringLiteral("%1 pages for %2").arg(printed).arg(needed)));
    if (QTest::currentDataTag() == QByteArray("long entry"))
        QVERIFY(printed > 3);
    else
        QCOMPARE(printed, 1);
}

void EntryPrintTests::layoutFillsThePrintableArea() {
    QTextDocument document;
    renderSample(document, longEntry());
    QPrinter printer(QPrinter::HighResolution);
    // The file is never written, because this test only lays the entry out and never prints it.
    printToPdf(printer, QDir::temp().filePath(QStringLiteral("unused.pdf")));

    const std::unique_ptr<QTextDocument> layout = printLayout(document, printer);
    const QSizeF printable = printer.pageRect(QPrinter::DevicePixel).size();
    // The layout page is the printer's printable area in device pixels, with no document margin
    // added on top.
    QCOMPARE(layout->pageSize(), printable);
    QCOMPARE(layout->documentMargin(), 0.0);
    // The example's lines run from the left edge of the printable area across all of it.
    const QTextBlock example = layout->lastBlock();
    const QRectF where = layout->documentLayout()->blockBoundingRect(example);
    QCOMPARE(where.left(), 0.0);
    const QTextLine firstLine = example.layout()->lineAt(0);
    // The 95% threshold leaves slack because a line of whole glyphs cannot end exactly at the
    // edge; a layout built for a narrower width would fall far short.
    QVERIFY2(
        firstLine.naturalTextWidth() > printable.width() * 0.95,
        qPrintable(
            QStringLiteral("%1 of %2").arg(firstLine.naturalTextWidth()).arg(printable.width())));
    // Text without a size of its own prints at the view's 9 points, not 12 printer pixels.
    QCOMPARE(layout->defaultFont().pointSizeF(), 9.0);
    // The layout must measure text on the printer itself, so that widths and line breaks are in
    // printer pixels.
    QCOMPARE(layout->documentLayout()->paintDevice(), &printer);
}

void EntryPrintTests::printerThatCannotStartThrows() {
    QTemporaryDir folder;
    QTextDocument document;
    renderSample(document, allParts());
    QPrinter printer(QPrinter::HighResolution);
    // The subdirectory does not exist, so the printer cannot open its output file; printDocument
    // must throw Error and leave nothing behind.
    printToPdf(printer, folder.filePath(QStringLiteral("missing/job.pdf")));
    QVERIFY_THROWS_EXCEPTION(Error, printDocument(document, printer));
    QVERIFY(QDir(folder.path()).isEmpty());
}

QTEST_MAIN(EntryPrintTests)
#include "EntryPrintTests.moc"
