/*
 * Checks the entry zoom in four ways. The tests cover how a percent steps between levels, and that
 * zooming grows the entry view's laid-out lines and the notes box's font while the document's text
 * and formats stay as they were. They also check that copying, exporting and printing a zoomed
 * view give the same bytes as an unzoomed one, and that a Control-wheel turn is only reported as a
 * step. ZoomedWidgets builds both widgets under one shown window and hands them to EntryZoom.
 * outputsOf gathers every output of a document so that two runs can be compared field by field.
 */
#include "entry/EntryClipboard.h"
#include "entry/EntryExport.h"
#include "entry/EntryPrint.h"
#include "entry/EntryZoom.h"
#include "tests/entry/EntrySamples.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace quillbox;
using namespace quillbox::test;

namespace {

// The entry view and the notes box as the main window makes them: both take the window's
// 宋体 12 pixels.
struct ZoomedWidgets {
    // Declared first so that it exists before the two child widgets below; as their Qt parent it
    // also deletes them.
    QWidget window;
    QTextEdit& view = *new QTextEdit(&window);
    QPlainTextEdit& notes = *new QPlainTextEdit(&window);
    // Collects each direction EntryZoom passes to its wheel callback; it must be declared before
    // zoom, whose lambda appends to it.
    QList<int> wheelSteps;
    // Built last, after both widgets and wheelSteps, since members initialise in declaration order
    // and it holds references to all three.
    EntryZoom zoom{view, notes, [this](int direction) { wheelSteps.append(direction); }};

    ZoomedWidgets() {
        // Both children inherit the window's font, so they start from the same base font that the
        // test later compares against.
        window.setFont(entryBaseFont());
        view.setGeometry(8, 16, 355, 289);
        notes.setGeometry(8, 310, 355, 89);
        view.setReadOnly(true);
        notes.setPlainText(QStringLiteral("我的笔记"));
        // Shown: a hidden view lays its text out only when asked to paint it.
        window.resize(380, 410);
        window.show();
    }

    // As a display does it: the view's own document emptied and the entry built anew.
    void show(const EntryParts& parts) {
        // Clearing keeps the same QTextDocument object, so the test can see whether a zoom set
        // earlier still holds for a newly shown entry.
        view.clear();
        renderSampleInOwnFont(*view.document(), parts);
    }

    // The height of the first line of a paragraph (a long one wraps more when zoomed).
    double lineHeight(int block) const {
        const QTextDocument& document = *view.document();
        const QTextBlock paragraph = document.findBlockByNumber(block);
        document.documentLayout()->blockBoundingRect(paragraph); // laid out by now
        return paragraph.layout()->lineAt(0).height();
    }
};

// Everything copying, exporting and printing make of a document.
struct Outputs {
    QList<QByteArray> copied; // per range: RTF, HTML, text
    QByteArray rtf;
    QByteArray text;
    QString printedHtml;
    QFont printedFont;
    int printedPages = 0;
    QList<QRectF> printedBlocks;
};

Outputs outputsOf(const QTextDocument& document, QPrinter& printer) {
    Outputs out;
    // characterCount includes the document's closing paragraph separator, so the last selectable
    // position is one less.
    const int end = document.characterCount() - 1;
    // Two ranges are copied: the whole document, and positions 2 to 12 inside it. copied ends up
    // with six arrays, three per range.
    for (const auto& [from, to] : {std::pair{0, end}, std::pair{2, 12}}) {
        const std::unique_ptr<QMimeData> data = entryMimeData(document, from, to);
        out.copied << data->data(QStringLiteral("text/rtf")) << data->html().toUtf8()
                   << data->text().toUtf8();
    }
    out.rtf = exportBytes(document, ExportFormat::RichText);
    out.text = exportBytes(document, ExportFormat::PlainText);
    // The print layout's HTML, default font, page count and every block rectangle are kept, so a
    // zoom leaking into printing would show in the sizes even if the text matched.
    const std::unique_ptr<QTextDocument> layout = printLayout(document, printer);
    out.printedHtml = layout->toHtml();
    out.printedFont = layout->defaultFont();
    out.printedPages = layout->pageCount();
    for (QTextBlock block = layout->begin(); block.isValid(); block = block.next())
        out.printedBlocks.append(layout->documentLayout()->blockBoundingRect(block));
    return out;
}

} // namespace

class EntryZoomTests : public QObject {
    Q_OBJECT
private slots:
    void levels_data();
    void levels();
    void zoomEnlargesEntryAndNotes_data();
    void zoomEnlargesEntryAndNotes();
    void zoomedViewCopiesExportsAndPrintsAsUnzoomed_data();
    void zoomedViewCopiesExportsAndPrintsAsUnzoomed();
    void controlWheelIsAZoomStep();
};

void EntryZoomTests::levels_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::addColumn<int>("stored");
    // Rows read as: current percent, the result of zooming in, the result of zooming out, and the
    // level kept when the percent is stored. Up to 200 the levels are 25 apart; above that they
    // are 50 apart, up to 300.
    QTest::newRow("designed size") << 100 << 125 << 100 << 100;
    QTest::newRow("quarter steps") << 150 << 175 << 125 << 150;
    QTest::newRow("half steps above twice") << 200 << 250 << 175 << 200;
    QTest::newRow("largest") << 300 << 300 << 250 << 300;
    // 130 is not a level: stepping moves to the nearest level on each side (150 in, 125 out), but
    // storing it falls back to 100. 50 and 400 are likewise clamped when stepped and stored as
    // 100.
    QTest::newRow("between levels") << 130 << 150 << 125 << 100;
    QTest::newRow("below the smallest") << 50 << 100 << 100 << 100;
    QTest::newRow("above the largest") << 400 << 300 << 300 << 100;
}

void EntryZoomTests::levels() {
    QFETCH(int, percent);
    QFETCH(int, in);
    QFETCH(int, out);
    QFETCH(int, stored);
    QCOMPARE(zoomedIn(percent), in);
    QCOMPARE(zoomedOut(percent), out);
    QCOMPARE(zoomLevelOf(percent), stored);
}

void EntryZoomTests::zoomEnlargesEntryAndNotes_data() {
    QTest::addColumn<int>("percent");
    QTest::newRow("125 %") << 125;
    QTest::newRow("200 %") << 200;
    QTest::newRow("300 %") << 300;
}

void EntryZoomTests::zoomEnlargesEntryAndNotes() {
    QFETCH(int, percent);
    ZoomedWidgets w;
    w.show(allParts());
    // The idiom (12 points), the initials (the base font), the allusion (9 points).
    const QList<int> lines{0, 1, 4};
    QList<double> before;
    for (int line : lines)
        before.append(w.lineHeight(line));
    // Exported before zooming, to prove at the end that the zoom never touched the document's
    // content.
    const QByteArray rtf = exportBytes(*w.view.document(), ExportFormat::RichText);

    w.zoom.setPercent(percent);
    QCOMPARE(w.zoom.percent(), percent);
    const double scale = percent / 100.0;
    // Accepts a height within 15 % of the exact scale, since font metrics round: at 200 %, a
    // 16-pixel line must land between 27.2 and 36.8.
    const auto grewBy = [&](double was, double now) {
        return now > was * scale * 0.85 && now < was * scale * 1.15;
    };
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(grewBy(before[i], w.lineHeight(lines[i])),
                 qPrintable(QStringLiteral("line %1: %2 -> %3")
                                .arg(lines[i])
                                .arg(before[i])
                                .arg(w.lineHeight(lines[i]))));
    // The notes box gets a pixel font of 12 scaled and rounded: 15 at 125 %, 24 at 200 %, 36 at
    // 300 %.
    QCOMPARE(w.notes.font().pixelSize(), qRound(12 * scale));
    QCOMPARE(w.notes.font().family(), entryBaseFont().family());
    // The next entry shown keeps the zoom.
    w.show(allParts());
    QVERIFY(grewBy(before[0], w.lineHeight(0)));
    // The entry itself, its text and formats, is what it was.
    QCOMPARE(exportBytes(*w.view.document(), ExportFormat::RichText), rtf);

    // Back to the designed size: both widgets exactly as made.
    w.zoom.setPercent(100);
    // At 100 % the zoom must undo itself fully: no paint device left on the layout, no explicitly
    // set font on either widget, and the document's base font back at 12 pixels.
    QCOMPARE(w.view.document()->documentLayout()->paintDevice(), nullptr);
    QVERIFY(!w.view.testAttribute(Qt::WA_SetFont));
    QVERIFY(!w.notes.testAttribute(Qt::WA_SetFont));
    QCOMPARE(w.view.document()->defaultFont().pixelSize(), 12);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(w.lineHeight(lines[i]), before[i]);
}

void EntryZoomTests::zoomedViewCopiesExportsAndPrintsAsUnzoomed_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("shownAfterZoom");
    // The false rows render the entry before zooming and the true row renders it after, so both
    // orders are covered.
    QTest::newRow("125 %, entry shown before") << 125 << false;
    QTest::newRow("300 %, entry shown before") << 300 << false;
    QTest::newRow("175 %, entry shown after") << 175 << true;
}

void EntryZoomTests::zoomedViewCopiesExportsAndPrintsAsUnzoomed() {
    QFETCH(int, percent);
    QFETCH(bool, shownAfterZoom);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("entry.pdf")));

    ZoomedWidgets unzoomed;
    unzoomed.show(allParts());
    // Reference outputs come from a view that was never zoomed, and they use the same printer so
    // page size and resolution match.
    const Outputs expected = outputsOf(*unzoomed.view.document(), printer);

    ZoomedWidgets zoomed;
    if (!shownAfterZoom)
        zoomed.show(allParts());
    zoomed.zoom.setPercent(percent);
    if (shownAfterZoom)
        zoomed.show(allParts());
    const Outputs got = outputsOf(*zoomed.view.document(), printer);
    QCOMPARE(got.copied, expected.copied);
    QCOMPARE(got.rtf, expected.rtf);
    QCOMPARE(got.text, expected.text);
    QCOMPARE(got.printedFont, expected.printedFont);
    QCOMPARE(got.printedHtml, expected.printedHtml);
    QCOMPARE(got.printedPages, expected.printedPages);
    QCOMPARE(got.printedBlocks, expected.printedBlocks);
}

void EntryZoomTests::controlWheelIsAZoomStep() {
    ZoomedWidgets w;
    w.show(allParts());
    w.zoom.setPercent(150);
    const QFont viewFont = w.view.font();
    const QFont notesFont = w.notes.font();
    // Builds a vertical wheel event of delta units at a point inside the target and delivers it
    // synchronously.
    const auto wheel = [](QWidget* target, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    };
    // One notch up with Control on the view, one notch down with Control on the notes box, and one
    // plain notch; only the first two reach the callback, as +1 and -1.
    wheel(w.view.viewport(), 120, Qt::ControlModifier);
    wheel(w.notes.viewport(), -120, Qt::ControlModifier);
    wheel(w.view.viewport(), -120, Qt::NoModifier);
    QCOMPARE(w.wheelSteps, (QList<int>{1, -1}));
    // Not the widgets' own zoom, which would change the document's base font.
    QCOMPARE(w.view.font(), viewFont);
    QCOMPARE(w.notes.font(), notesFont);
    // The percent stays at 150, so the wheel only reports a step and does not change the zoom
    // itself.
    QCOMPARE(w.zoom.percent(), 150);
}

QTEST_MAIN(EntryZoomTests)
#include "EntryZoomTests.moc"
