/*
 * Tests how a rendered entry leaves the program: exportBytes as RTF or GB18030 plain text,
 * writeRtf over the whole document or a position range, exportEntry through a save dialog, and
 * copyAll and copySelection onto the clipboard. RTF output is parsed back with readRtf, and the
 * expected character formats come from the QTextDocument itself, so the comparison follows
 * whatever formatting rendering produced. ModalCatcher answers and records file dialogs and
 * message boxes. Write failures are forced with a read-only folder, a file standing where a folder
 * should be, and a file-size limit set through setrlimit.
 */
#include "core/DatabaseFailures.h"
#include "core/Gb18030.h"
#include "core/Product.h"
#include "entry/EntryClipboard.h"
#include "entry/EntryExport.h"
#include "entry/RtfWriter.h"
#include "tests/entry/EntrySamples.h"
#include "tests/support/ModalCatcher.h"
#include "tests/support/RtfReader.h"
#include "widgets/ErrorReport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace quillbox;
using namespace quillbox::test;

namespace {

// The green the entry uses for its labels, looked for in the RTF colour table and on copied
// labels.
const QColor kGreen(0, 128, 0);
// The dialog carries whatever name its caller gives it.
const QString kDialogName = QStringLiteral("entrySaveDialog");

// What a reader must find for one character of the document: its size in points (the
// document's base size when it sets none), bold, and its colour (invalid: automatic).
RtfCharFormat expectedFormat(const QTextCharFormat& format, double basePoints) {
    // Example: a format with no size, Bold weight and a green brush gives {basePoints, true,
    // green}. Bold means any weight above Medium, so DemiBold counts. Without a foreground brush
    // the colour stays invalid, which stands for automatic.
    RtfCharFormat expected;
    expected.points =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : basePoints;
    expected.bold = format.fontWeight() > QFont::Medium;
    if (format.foreground().style() != Qt::NoBrush)
        expected.colour = format.foreground().color();
    return expected;
}

// Adds one entry for each position of each fragment, in block order, to line up with the paragraph
// formats readRtf returns.
QList<RtfCharFormat> expectedFormats(const QTextBlock& block, double basePoints) {
    QList<RtfCharFormat> formats;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        for (int i = 0; i < it.fragment().length(); ++i)
            formats.append(expectedFormat(it.fragment().charFormat(), basePoints));
    return formats;
}

// A missing or unreadable file gives a marker rather than empty bytes, so it can never equal an
// empty export.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QVERIFY here returns only from this helper, so the calling test keeps running after a failed
// open.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden entries are included, so a hidden file left behind in the folder is counted too.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Files written larger than the limit fail with EFBIG, while it lives.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored because its default action ends the process; with it ignored, a write
    // past the limit fails with EFBIG instead. Only the soft limit is lowered, and the saved limit
    // is restored later.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores both the limit and the earlier signal handler. Copying is deleted so this happens
    // exactly once.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limits in force before construction, written back by the destructor.
    rlimit saved_{};
    // The SIGXFSZ handler in place before construction.
    void (*previous_)(int) = nullptr;
};

// A rendered entry in an entry view of a few lines, so that it scrolls.
struct ViewFixture {
    // 200 by 80 pixels is too small for the full entry, so the view scrolls. The view is shown so
    // that layout runs and the scroll bar gets a range.
    explicit ViewFixture(const EntryParts& parts) {
        view.resize(200, 80);
        view.setReadOnly(true);
        renderSample(*view.document(), parts);
        view.show();
    }
    QTextEdit view;
};

} // namespace

// Tests of the RTF and plain text bytes, of saving through the dialog, and of copying to the
// clipboard.
class EntryExportTests : public QObject {
    Q_OBJECT
private slots:
    void rtfCarriesTheEntry_data();
    void rtfCarriesTheEntry();
    void rtfOfAnyTextIsValid_data();
    void rtfOfAnyTextIsValid();
    void rtfOfASelection();
    void plainTextIsTheLinesInGb18030_data();
    void plainTextIsTheLinesInGb18030();

    void saveDialogProposesTheIdiomAndWrites_data();
    void saveDialogProposesTheIdiomAndWrites();
    void cancelWritesNothing();
    void replacingAFileAsksFirst_data();
    void replacingAFileAsksFirst();
    void fileThatCannotBeCreated_data();
    void fileThatCannotBeCreated();
    void failedWriteKeepsTheExistingFile();

    void copyAllPutsEveryFormatAndShowsTheTop();
    void copySelectionCopiesOnlyIt();
    void nothingToCopyLeavesTheClipboardEmpty_data();
    void nothingToCopyLeavesTheClipboardEmpty();
};

// The third row mixes characters outside the BMP, which take surrogate pairs, with braces, a
// backslash, a literal "\par" and a tab, all of which RTF must escape.
void EntryExportTests::rtfCarriesTheEntry_data() {
    QTest::addColumn<EntryParts>("parts");
    QTest::newRow("all parts") << allParts();
    QTest::newRow("no optional part") << EntryParts{};
    // Characters beyond the BMP (a rare CJK ideograph, an emoji) and RTF's own specials.
    QTest::newRow("beyond the BMP and specials") << EntryParts{QStringLiteral("𠀀不释手"),
                                                               QStringLiteral("{典故} \\par 𠀀"),
                                                               {},
                                                               QStringLiteral("例😀\t句")};
}

// Every byte must be 7-bit, so all non-ASCII text has to be escaped. The header must name code
// page 936 and a single 宋体 font with charset 134 and alternate SimSun. Each paragraph's formats
// are compared with the document's at a base of 9 pt. Only the first paragraph is centred.
void EntryExportTests::rtfCarriesTheEntry() {
    QFETCH(EntryParts, parts);
    QTextDocument document;
    renderSample(document, parts);
    const QByteArray rtf = exportBytes(document, ExportFormat::RichText);

    // Plain ASCII: nothing depends on the reader's code page.
    for (const char byte : rtf)
        QVERIFY2(uchar(byte) < 0x80, "a byte outside ASCII");
    const RtfDocument read = readRtf(rtf);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.codePage, 936);
    QCOMPARE(read.fonts.size(), 1);
    QCOMPARE(read.fonts[0].name, QStringLiteral("宋体"));
    QCOMPARE(read.fonts[0].charset, 134);
    QCOMPARE(read.fonts[0].alternate, QStringLiteral("SimSun"));
    QVERIFY(read.colours.contains(kGreen));

    QCOMPARE(read.lines(), documentLines(document));
    int number = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next(), ++number) {
        const RtfParagraph& paragraph = read.paragraphs[number];
        QCOMPARE(paragraph.formats, expectedFormats(block, 9));
        QCOMPARE(paragraph.alignment, number == 0 ? RtfAlignment::Centre : RtfAlignment::Left);
    }
    // The entry's own formatting, read back: the idiom 12 pt bold, the labels green bold.
    const RtfParagraph& idiom = read.paragraphs[0];
    QVERIFY(std::all_of(idiom.formats.cbegin(), idiom.formats.cend(),
                        [](const RtfCharFormat& f) { return f.points == 12 && f.bold; }));
    const RtfCharFormat label = read.paragraphs[1].formats[0];
    QVERIFY(label.bold);
    QCOMPARE(label.colour, kGreen);
    // The reading value, the last character of paragraph 3, keeps its 12 pt size.
    QCOMPARE(read.paragraphs[2].formats.last().points, 12.0);
}

// Unpaired or reversed surrogates must read back as U+FFFD, while control characters, RTF syntax
// typed as text and U+2028 must come back unchanged inside a single line.
void EntryExportTests::rtfOfAnyTextIsValid_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    const QChar high(char16_t(0xD840)), low(char16_t(0xDC00)), replacement(char16_t(0xFFFD));
    QTest::newRow("lone high surrogate") << QString(high) + u'x' << QString(replacement) + u'x';
    QTest::newRow("lone low surrogate") << QString(low) << QString(replacement);
    QTest::newRow("surrogates reversed")
        << QString(low) + high << QString(replacement) + replacement;
    QTest::newRow("control characters")
        << QStringLiteral("a\x01\x1f\x7f b") << QStringLiteral("a\x01\x1f\x7f b");
    QTest::newRow("RTF syntax as text")
        << QStringLiteral("\\u12? {\\b}} \\'41") << QStringLiteral("\\u12? {\\b}} \\'41");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
}

void EntryExportTests::rtfOfAnyTextIsValid() {
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    QTextDocument document;
    // Plain text with no entry formatting, so only the escaping is under test.
    QTextCursor(&document).insertText(text);
    const RtfDocument read = readRtf(writeRtf(document));
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.lines(), QStringList{readBack});
}

// Position 2 falls inside the four-character idiom, so the copy starts at "释手". The end, 4 past
// the start of block 3, keeps "注音：à". A partial first paragraph still carries its centring.
void EntryExportTests::rtfOfASelection() {
    QTextDocument document;
    renderSample(document, allParts());
    // From the middle of the idiom to the middle of the pinyin line.
    const int from = 2;
    const int to = document.findBlockByNumber(2).position() + 4;
    const RtfDocument read = readRtf(writeRtf(document, from, to));
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.lines(), (QStringList{QStringLiteral("释手"), QStringLiteral("首字母：ABSS"),
                                        QStringLiteral("注音：à")}));
    QCOMPARE(read.paragraphs[0].alignment, RtfAlignment::Centre);
    QCOMPARE(read.paragraphs[2].formats.last().points, 12.0);

    // A range outside the entry is an empty paragraph, like an empty entry.
    QCOMPARE(readRtf(writeRtf(document, 5000, 10)).lines(), QStringList{QString()});
    // An empty entry is one empty paragraph.
    QTextDocument empty;
    const RtfDocument none = readRtf(writeRtf(empty));
    QVERIFY2(none.error.isEmpty(), qPrintable(none.error));
    QCOMPARE(none.lines(), QStringList{QString()});
}

void EntryExportTests::plainTextIsTheLinesInGb18030_data() {
    // Each row supplies the bytes the export must start with; the rest is checked by decoding.
    QTest::addColumn<EntryParts>("parts");
    QTest::addColumn<QByteArray>("start");
    // 爱不释手 in GBK, then CR LF.
    const QByteArray idiomLine = QByteArray::fromHex("b0aeb2bbcacdcad60d0a");
    QTest::newRow("all parts") << allParts() << idiomLine;
    QTest::newRow("no optional part") << EntryParts{} << idiomLine;
    // U+20000 has a four-byte GB18030 form.
    QTest::newRow("beyond the BMP") << EntryParts{QStringLiteral("𠀀"), {}, {}, QStringLiteral("😀")}
                                    << QByteArray::fromHex("953282360d0a");
}

// Every line, the last one included, ends in CR LF, and there is never a doubled one. Example:
// three blocks give exactly three CR LF pairs and three LF bytes, so no LF stands without its CR.
void EntryExportTests::plainTextIsTheLinesInGb18030() {
    QFETCH(EntryParts, parts);
    QFETCH(QByteArray, start);
    QTextDocument document;
    renderSample(document, parts);
    const QByteArray bytes = exportBytes(document, ExportFormat::PlainText);
    QVERIFY(bytes.startsWith(start));
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(!bytes.endsWith("\r\n\r\n"));
    QCOMPARE(bytes.count("\r\n"), document.blockCount());
    QCOMPARE(bytes.count('\n'), document.blockCount());
    QCOMPARE(gb18030::decode(bytes),
             documentLines(document).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // An empty document exports to no bytes at all, not even a line ending.
    QTextDocument empty;
    QCOMPARE(exportBytes(empty, ExportFormat::PlainText), QByteArray());
}

// Each format has its own name filter and default suffix in the save dialog.
void EntryExportTests::saveDialogProposesTheIdiomAndWrites_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("rich text") << ExportFormat::RichText << ".rtf (*.rtf)"
                               << "rtf";
    QTest::newRow("plain text") << ExportFormat::PlainText << ".txt (*.txt)"
                                << "txt";
}

// exportEntry returns the path it wrote to. The written bytes must equal exportBytes for the same
// format.
void EntryExportTests::saveDialogProposesTheIdiomAndWrites() {
    QFETCH(ExportFormat, format);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QTemporaryDir folder;
    ModalCatcher catcher;
    QTextDocument document;
    renderSample(document, allParts());

    // A name typed without a suffix gets the format's.
    catcher.answerNextFileDialog(folder.filePath(QStringLiteral("成语")));
    const QString written = exportEntry(nullptr, kDialogName, document, format);
    const QString expectedPath = folder.filePath(QStringLiteral("成语.") + suffix);
    QCOMPARE(written, expectedPath);
    QCOMPARE(readFile(expectedPath), exportBytes(document, format));
    // A name typed with the suffix keeps it as it is.
    catcher.answerNextFileDialog(folder.filePath(QStringLiteral("b.") + suffix));
    QCOMPARE(exportEntry(nullptr, kDialogName, document, format),
             folder.filePath(QStringLiteral("b.") + suffix));

    QCOMPARE(catcher.fileDialogs().size(), 2);
    // The first dialog's settings: its name, save mode, one filter, the default suffix, the idiom
    // as proposed name, overwrite confirmation, a writable model and a size grip.
    const CapturedFileDialog dialog = catcher.fileDialogs().first();
    QCOMPARE(dialog.objectName, kDialogName);
    QCOMPARE(dialog.acceptMode, QFileDialog::AcceptSave);
    QCOMPARE(dialog.nameFilters, QStringList{filter});
    QCOMPARE(dialog.defaultSuffix, suffix);
    QCOMPARE(dialog.proposedName, QStringLiteral("爱不释手"));
    QVERIFY(dialog.confirmsOverwrite);
    QVERIFY(!dialog.readOnlyModel);
    QVERIFY(dialog.sizeGripEnabled);
    QVERIFY(catcher.boxes().isEmpty());

    // A first line naming a path proposes a name in the dialog's folder, never a path.
    QTextDocument path;
    renderSample(path, EntryParts{QStringLiteral("../成语/x"), {}, {}, {}});
    exportEntry(nullptr, kDialogName, path, format);
    // Each slash becomes an underscore, so "../成语/x" is proposed as ".._成语_x" and cannot point
    // outside the folder.
    QCOMPARE(catcher.fileDialogs().last().proposedName, QStringLiteral(".._成语_x"));

    // With nothing shown the proposed name is empty.
    QTextDocument empty;
    exportEntry(nullptr, kDialogName, empty, format);
    QCOMPARE(catcher.fileDialogs().last().proposedName, QString());
}

// With no answer queued, each dialog ends without a file, exportEntry returns an empty path for
// both formats, and nothing is created in the folder.
void EntryExportTests::cancelWritesNothing() {
    QTemporaryDir folder;
    ModalCatcher catcher;
    QTextDocument document;
    renderSample(document, allParts());
    for (const ExportFormat format : {ExportFormat::RichText, ExportFormat::PlainText})
        QCOMPARE(exportEntry(nullptr, kDialogName, document, format), QString());
    QCOMPARE(catcher.fileDialogs().size(), 2);
    QVERIFY(folderEntries(folder.path()).isEmpty());
}

void EntryExportTests::replacingAFileAsksFirst_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes replaces") << QMessageBox::Yes << true;
    QTest::newRow("no keeps the file") << QMessageBox::No << false;
}

// The existing file is longer than the export, so after Yes, equal bytes prove the file was cut to
// the new length rather than written over only in part. After No, the path is empty and the old
// text stays. In both cases the only box is the question naming the file, and no other file is
// left.
void EntryExportTests::replacingAFileAsksFirst() {
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, replaced);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("爱不释手.txt"));
    writeFile(path,
              "an older and longer file than the entry's text export, kept whole or replaced");
    ModalCatcher catcher;
    catcher.answerQuestionsWith(answer);
    catcher.answerNextFileDialog(path);
    QTextDocument document;
    renderSample(document, EntryParts{});

    const QString written = exportEntry(nullptr, kDialogName, document, ExportFormat::PlainText);
    QCOMPARE(catcher.boxes().size(), 1);
    QVERIFY(catcher.boxes()[0].text.contains(QStringLiteral("爱不释手.txt")));
    QCOMPARE(written, replaced ? path : QString());
    QCOMPARE(readFile(path) == exportBytes(document, ExportFormat::PlainText), replaced);
    QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("爱不释手.txt")});
}

void EntryExportTests::fileThatCannotBeCreated_data() {
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<bool>("folderIsFile");
    QTest::addColumn<int>("reason");
    QTest::addColumn<FileFailure>("cause");
    // Each row pairs the errno expected in the message with the FileFailure the account must
    // describe.
    QTest::newRow("folder is a file") << "plain" << true << ENOTDIR << FileFailure::FolderMissing;
    QTest::newRow("folder not writable")
        << "locked" << false << EACCES << FileFailure::NoPermission;
}

void EntryExportTests::fileThatCannotBeCreated() {
    QFETCH(QString, folderName);
    QFETCH(bool, folderIsFile);
    QFETCH(int, reason);
    QFETCH(FileFailure, cause);
    // Root ignores folder permissions, so the read-only folder could be written to.
    if (!folderIsFile && geteuid() == 0)
        QSKIP("permissions do not hold for root");
    QTemporaryDir root;
    const QString folder = root.filePath(folderName);
    if (folderIsFile) {
        writeFile(folder, "a file");
    } else {
        QVERIFY(QDir(root.path()).mkdir(folderName));
        // Owner may read and enter the folder but not create files in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    const QString path = folder + QStringLiteral("/爱不释手.rtf");
    ModalCatcher catcher;
    catcher.answerNextFileDialog(path);
    QTextDocument document;
    renderSample(document, allParts());

    // guarded must report that the export did not complete and show exactly one critical box: the
    // plain account of the cause, then the create message with the path and the strerror text of
    // the expected errno.
    const bool ran = guarded(
        nullptr, [&] { exportEntry(nullptr, kDialogName, document, ExportFormat::RichText); });
    QVERIFY(!ran);
    QCOMPARE(catcher.boxes().size(), 1);
    QUILLBOX_COMPARE_BOX(catcher, 0,
                         plainFileAccount(cause) +
                             QStringLiteral("\nCannot create file \"%1\". %2.")
                                 .arg(path, QString::fromLocal8Bit(std::strerror(reason))),
                         appTitle(), QMessageBox::Critical);
    QVERIFY(!QFileInfo::exists(path));
    if (!folderIsFile)
        QVERIFY(folderEntries(folder).isEmpty());
}

// The first box is the replace question, answered Yes. Writing then fails against a 64-byte limit
// that the RTF export exceeds.
void EntryExportTests::failedWriteKeepsTheExistingFile() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("爱不释手.rtf"));
    const QByteArray old = "{\\rtf1 an earlier export}";
    writeFile(path, old);
    ModalCatcher catcher;
    catcher.answerQuestionsWith(QMessageBox::Yes);
    catcher.answerNextFileDialog(path);
    QTextDocument document;
    renderSample(document, allParts());

    bool ran = true;
    {
        // The limit lives only in this scope, so reading the file back and the checks below run
        // under the normal limit.
        const FileSizeLimit limit(64);
        ran = guarded(nullptr,
                      [&] { exportEntry(nullptr, kDialogName, document, ExportFormat::RichText); });
    }
    QVERIFY(!ran);
    QCOMPARE(catcher.boxes().size(), 2); // replace the file? then the failure
    // The file grew past what may be written: told as a full disk.
    QUILLBOX_COMPARE_BOX(catcher, 1,
                         plainFileAccount(FileFailure::DiskFull) +
                             QStringLiteral("\nFailed to Save Stream."),
                         appTitle(), QMessageBox::Critical);
    // The earlier export stays byte for byte, and no other file is left in the folder.
    QCOMPARE(readFile(path), old);
    QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("爱不释手.rtf")});
}

// A selection and a scrolled view are set up first, so the end state shows that copyAll clears the
// selection and scrolls back to the top.
void EntryExportTests::copyAllPutsEveryFormatAndShowsTheTop() {
    ViewFixture fixture(allParts());
    QTextEdit& view = fixture.view;
    QTextCursor middle(view.document());
    middle.setPosition(10);
    middle.setPosition(20, QTextCursor::KeepAnchor);
    view.setTextCursor(middle);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    // Without scrolling room the final scroll check would prove nothing.
    QVERIFY(view.verticalScrollBar()->value() > 0);

    QClipboard& clipboard = *QApplication::clipboard();
    copyAll(view, clipboard);
    const QMimeData* data = clipboard.mimeData();
    QVERIFY(data);
    // The names word processors on each system ask for.
#ifdef Q_OS_WIN
    const QStringList richText{
        QStringLiteral("application/x-qt-windows-mime;value=\"Rich Text Format\"")};
#else
    const QStringList richText{QStringLiteral("text/rtf"), QStringLiteral("text/richtext")};
#endif
    QCOMPARE(richTextMimeTypes(), richText);
    for (const QString& format : richText + QStringList{"text/html", "text/plain"})
        QVERIFY2(data->hasFormat(format), qPrintable(format));
    // The plain text joins lines with LF only, unlike the CR LF of the file export.
    QCOMPARE(data->text(), documentLines(*view.document()).join(u'\n'));
    // Every rich text name carries the same bytes.
    for (const QString& format : richText)
        QCOMPARE(data->data(format), data->data(richText.first()));
    const RtfDocument rtf = readRtf(data->data(richText.first()));
    QVERIFY2(rtf.error.isEmpty(), qPrintable(rtf.error));
    QCOMPARE(rtf.lines(), documentLines(*view.document()));
    // The view's base font goes with the HTML, for the text without a size of its own.
    QVERIFY(data->html().contains(
        QStringLiteral("<body style=\" font-family:'宋体'; font-size:9pt;\">")));
    // The HTML must carry the same lines as the view when loaded again.
    QTextDocument fromHtml;
    fromHtml.setHtml(data->html());
    QCOMPARE(documentLines(fromHtml), documentLines(*view.document()));

    QVERIFY(!view.textCursor().hasSelection());
    QCOMPARE(view.textCursor().position(), 0);
    QCOMPARE(view.verticalScrollBar()->value(), 0);
}

// The first three characters of the reading line are exactly its label. The RTF keeps the label's
// green, and the view's selection is left as it was.
void EntryExportTests::copySelectionCopiesOnlyIt() {
    ViewFixture fixture(allParts());
    QTextEdit& view = fixture.view;
    const QTextBlock pinyin = view.document()->findBlockByNumber(2);
    QTextCursor selection(view.document());
    selection.setPosition(pinyin.position());
    selection.setPosition(pinyin.position() + 3, QTextCursor::KeepAnchor);
    view.setTextCursor(selection);

    QClipboard& clipboard = *QApplication::clipboard();
    copySelection(view, clipboard);
    QCOMPARE(clipboard.text(), QStringLiteral("注音："));
    const RtfDocument rtf = readRtf(clipboard.mimeData()->data(richTextMimeTypes().first()));
    QCOMPARE(rtf.lines(), QStringList{QStringLiteral("注音：")});
    QCOMPARE(rtf.paragraphs[0].formats[0].colour, kGreen);
    // The selection stays as the user made it.
    QCOMPARE(view.textCursor().selectedText(), QStringLiteral("注音："));
}

void EntryExportTests::nothingToCopyLeavesTheClipboardEmpty_data() {
    QTest::addColumn<bool>("copyEverything");
    QTest::addColumn<bool>("emptyEntry");
    QTest::newRow("copy selection, nothing selected") << false << false;
    QTest::newRow("copy selection, empty entry") << false << true;
    QTest::newRow("copy all, empty entry") << true << true;
}

void EntryExportTests::nothingToCopyLeavesTheClipboardEmpty() {
    QFETCH(bool, copyEverything);
    QFETCH(bool, emptyEntry);
    ViewFixture fixture(allParts());
    if (emptyEntry)
        fixture.view.clear();
    QClipboard& clipboard = *QApplication::clipboard();
    // The clipboard is filled first, so an empty result shows it was cleared, not merely left
    // alone.
    clipboard.setText(QStringLiteral("earlier content"));
    if (copyEverything)
        copyAll(fixture.view, clipboard);
    else
        copySelection(fixture.view, clipboard);
    QCOMPARE(clipboard.text(), QString());
    const QMimeData* data = clipboard.mimeData();
    // An empty clipboard may have no mime data at all or mime data with no formats; both are
    // accepted.
    QVERIFY(!data || data->formats().isEmpty());
}

// Creates the QApplication that the views, dialogs and clipboard need.
QTEST_MAIN(EntryExportTests)
#include "EntryExportTests.moc"
