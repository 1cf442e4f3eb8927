// Faults the user must lose nothing by. Crash rounds are seeded: the seed is printed and
// QUILLBOX_SEED=<seed> repeats a run.
#include "app/MainWindow.h"
#include "core/DatabaseFailures.h"
#include "core/Errors.h"
#include "core/Gb18030.h"
#include "core/SettingsFile.h"
#include "entry/EntryClipboard.h"
#include "entry/EntryExport.h"
#include "entry/EntryPrint.h"
#include "entry/PersonalNotes.h"
#include "store/IdiomStore.h"
#include "store/Sqlite.h"
#include "tests/faults/FaultText.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/FixtureDatabase.h"
#include "tests/support/ModalCatcher.h"
#include "tests/support/TestPaths.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <sqlite3.h>

using namespace quillbox;
using namespace quillbox::test;

namespace {

// The caption expected on every message box the window shows.
const QString kTitle = QStringLiteral("Quillbox电子版");

// A seed given in QUILLBOX_SEED is used as is; otherwise a random one is drawn. Either way it is
// printed, and each crash test starts its own generator from it, so a failing run can be repeated
// exactly.
quint32 runSeed() {
    bool ok = false;
    const quint32 given = qEnvironmentVariable("QUILLBOX_SEED").toUInt(&ok);
    const quint32 seed = ok ? given : QRandomGenerator::global()->generate();
    qInfo("crash rounds seeded with QUILLBOX_SEED=%u", seed);
    return seed;
}

// Runs SQLite's integrity check over a separate connection and joins its result rows; a sound
// database gives the single line ok.
QString integrityOf(const QString& path) {
    const sqlite::Database db = openDirectly(path);
    sqlite::Statement check(db, "PRAGMA integrity_check");
    QStringList lines;
    while (check.step())
        lines.append(check.text(0));
    return lines.join(u'\n');
}

// Starts the writer, lets it write for a random moment, kills it (SIGKILL) and returns
// the "<index> <generation>" lines it printed: the writes it completed.
QList<std::pair<int, int>> killWriterMidWrite(QProcess& writer, int delayMs) {
    // Waits for the writer's first output, the line it prints once its store and settings are
    // open, so the kill always falls inside the write loop. Returns empty if the start or that
    // wait times out.
    if (!writer.waitForStarted(10000) || !writer.waitForReadyRead(10000))
        return {};
    // qSleep blocks without handling events, so the writer runs freely for the chosen
    // milliseconds.
    QTest::qSleep(delayMs);
    // kill sends SIGKILL on Unix, so the writer gets no chance to finish the current write or
    // clean up.
    writer.kill();
    writer.waitForFinished(10000);
    QList<std::pair<int, int>> done;
    for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // Only two-field lines count, which skips the ready line and the empty piece after the
        // final newline.
        if (fields.size() == 2)
            done.append({fields[0].toInt(), fields[1].toInt()});
    }
    return done;
}

// The real main window on a folder, its message boxes answered.
struct Window {
    // Records each message box the window opens and answers it, so saving and closing never block
    // on a dialog.
    ModalCatcher boxes;
    std::unique_ptr<TForm1> form;

    explicit Window(const QString& folder) {
        form = std::make_unique<TForm1>(MainWindowSetup{folder, {}, nullptr});
        form->FormCreate();
        form->show();
    }

    // The first paragraph of the entry view, which tests compare with the idiom they selected.
    QString shown() const { return form->RichEdit1()->document()->firstBlock().text(); }

    // Expands every top-level branch and makes current the first child whose first column equals
    // the idiom, which drives the window's own selection handling; returns false if no child
    // matches.
    bool select(const QString& idiom) {
        QTreeWidget* tree = form->TreeView1();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* branch = tree->topLevelItem(i);
            branch->setExpanded(true);
            for (int j = 0; j < branch->childCount(); ++j)
                if (branch->child(j)->text(0) == idiom) {
                    tree->setCurrentItem(branch->child(j));
                    return true;
                }
        }
        return false;
    }

    void save() { form->ToolButton(12)->click(); }
    // True while the notes box differs from the baseline kept by the window's notes object.
    bool notesChanged() const {
        return form->Memo1()->toPlainText() != form->notes().NoteBaseline();
    }
};

} // namespace

class FaultTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void notesSurviveAKillMidWrite();
    void settingsFileSurvivesAKillMidWrite();
    void databaseSurvivesAKilledRebuild();

    void unusableDatabaseKeepsUnsavedNotes_data();
    void unusableDatabaseKeepsUnsavedNotes();
    void fullDiskRefusesNotesAndKeepsTheDatabase();
    void fullDiskRefusesSettingsAndKeepsTheFile();

    void largeAndUnusualNotesRoundTrip_data();
    void largeAndUnusualNotesRoundTrip();
    void entryOfAHundredThousandCharactersShows();

private:
    // Set once in initTestCase. The three crash tests seed their generators with it, it plus 1,
    // and it plus 2, so their draws differ but all repeat from one printed value.
    quint32 seed_ = 0;
};

void FaultTests::initTestCase() {
    seed_ = runSeed();
}

void FaultTests::notesSurviveAKillMidWrite() {
    QRandomGenerator random(seed_);
    QTemporaryDir folder;
    const QString path = buildFixtureDatabase(folder.path());
    const QStringList& idioms = crashIdioms();
    // stored holds, per idiom, the generation last found in the database; all start at 0 from the
    // writes just below.
    QList<int> stored(idioms.size(), 0);
    {
        IdiomStore store(fixtureConnection(folder.path()));
        for (qsizetype i = 0; i < idioms.size(); ++i)
            QVERIFY(store.WriteNotes(idioms[i], crashNotes(idioms[i], 0)));
    }

    constexpr int kRounds = 30;
    int cutShort = 0;
    for (int round = 1; round <= kRounds; ++round) {
        // Each round starts at a fresh thousand, so generations from different rounds never
        // collide: round 3 writes 3000, 3001 and on.
        const int first = round * 1000;
        QProcess writer;
        writer.start(QStringLiteral(CRASH_WRITER),
                     {QStringLiteral("notes"), folder.path(), QString::number(first)});
        // The kill lands between 5 and 119 ms after the writer reports it is ready.
        const auto done = killWriterMidWrite(writer, random.bounded(5, 120));
        // last starts from the values verified after the previous round and takes each write the
        // writer reported completing in this one.
        QList<int> last = stored;
        QList<bool> wroteInRound(idioms.size(), false);
        for (const auto& [index, generation] : done) {
            last[index] = generation;
            wroteInRound[index] = true;
        }

        const QString where = QStringLiteral("round %1 (QUILLBOX_SEED=%2)").arg(round).arg(seed_);
        // The database must stay well-formed after every kill.
        QCOMPARE(integrityOf(path), QStringLiteral("ok"));
        for (qsizetype i = 0; i < idioms.size(); ++i) {
            const QStringList notes = storedNotes(path, idioms[i]);
            const std::optional<int> generation =
                generationOf(notes.value(0), idioms[i], crashNotes);
            // The last completed write, or the one the kill interrupted.
            const int next = wroteInRound[i] ? last[i] + 1 : first;
            // Example: in round 3, idiom 2 is reported done up to 3001, so the database may hold
            // 3001 or the interrupted 3002. An idiom not reported this round may hold its old
            // value or 3000.
            QVERIFY2(generation && (*generation == last[i] || *generation == next),
                     qPrintable(QStringLiteral("%1: %2 holds %3, expected generation %4 or %5")
                                    .arg(where, idioms[i], notes.value(0).left(40))
                                    .arg(last[i])
                                    .arg(next)));
            // A value beyond the last reported write means the kill struck after the commit but
            // before the writer printed.
            if (*generation != last[i])
                ++cutShort;
            // The value actually found becomes the baseline for the next round.
            stored[i] = *generation;
        }
    }
    qInfo("%d rounds; %d times the write the kill cut into had already reached the database",
          kRounds, cutShort);
}

void FaultTests::settingsFileSurvivesAKillMidWrite() {
    QRandomGenerator random(seed_ + 1);
    QTemporaryDir folder;
    // Three keys are written so that the history value sits between others the writer never
    // touches.
    const SettingsFile settings(QDir(folder.path()).filePath(settingsFileName()));
    settings.WriteInteger(QStringLiteral("Setup"), QStringLiteral("Skin"), 3);
    settings.WriteString(QStringLiteral("KeyWord_List"), QStringLiteral("Item1"), crashSetting(0));
    settings.WriteBool(QStringLiteral("Option"), QStringLiteral("RunStart"), true);
    int stored = 0;

    constexpr int kRounds = 30;
    for (int round = 1; round <= kRounds; ++round) {
        const int first = round * 1000;
        QProcess writer;
        writer.start(QStringLiteral(CRASH_WRITER),
                     {QStringLiteral("settings"), folder.path(), QString::number(first)});
        const auto done = killWriterMidWrite(writer, random.bounded(5, 80));
        // The last printed line carries the newest completed generation. With none printed, the
        // old stored value stands and the only other possible value is the round's first.
        const int last = done.isEmpty() ? stored : done.last().second;
        const int next = done.isEmpty() ? first : last + 1;

        const QString where = QStringLiteral("round %1 (QUILLBOX_SEED=%2)").arg(round).arg(seed_);
        const QString value =
            settings.ReadString(QStringLiteral("KeyWord_List"), QStringLiteral("Item1"), QString());
        const std::optional<int> generation =
            generationOf(value, QStringLiteral("history"),
                         [](const QString&, int generation) { return crashSetting(generation); });
        // The value must decode to one of those two generations, never a mix or an empty string.
        QVERIFY2(generation && (*generation == last || *generation == next),
                 qPrintable(QStringLiteral("%1: the history holds %2, expected generation %3 or %4")
                                .arg(where, value.left(40))
                                .arg(last)
                                .arg(next)));
        // The keys before and after it are whole: the file is the old or the new one.
        QCOMPARE(settings.ReadInteger(QStringLiteral("Setup"), QStringLiteral("Skin"), -1), 3);
        QCOMPARE(settings.ReadBool(QStringLiteral("Option"), QStringLiteral("RunStart"), false),
                 true);
        stored = *generation;
    }
}

void FaultTests::databaseSurvivesAKilledRebuild() {
    QRandomGenerator random(seed_ + 2);
    QTemporaryDir folder;
    const QString path = buildFixtureDatabase(folder.path());
    // Notes written before any rebuild; every killed rebuild must leave them in place.
    const QString notes = QStringLiteral("重建时不能丢的笔记");
    QVERIFY(
        IdiomStore(fixtureConnection(folder.path())).WriteNotes(QStringLiteral("一心一意"), notes));
    const QStringList builderCall{QStringLiteral("--corpus"),
                                  sourcePath(QStringLiteral("tests/fixtures/corpus.json")),
                                  QStringLiteral("--output"), path};

    // How long one whole rebuild takes here, to kill the others anywhere inside theirs.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(QProcess::execute(QStringLiteral(QUILLBOX_DATABUILDER), builderCall), 0);
    // Measured once on an uninterrupted rebuild and floored at 20 ms, so the random range below is
    // never empty.
    const int wholeBuildMs = std::max<int>(int(timer.elapsed()), 20);

    constexpr int kRounds = 24;
    for (int round = 1; round <= kRounds; ++round) {
        QProcess builder;
        builder.setProcessChannelMode(QProcess::MergedChannels);
        builder.start(QStringLiteral(QUILLBOX_DATABUILDER), builderCall);
        QVERIFY(builder.waitForStarted(10000));
        // Kills at a random point from 0 to just under one whole rebuild.
        QTest::qSleep(random.bounded(wholeBuildMs));
        builder.kill();
        builder.waitForFinished(10000);

        const QString where = QStringLiteral("round %1 (QUILLBOX_SEED=%2)").arg(round).arg(seed_);
        QVERIFY2(integrityOf(path) == QStringLiteral("ok"), qPrintable(where));
        IdiomStore store(fixtureConnection(folder.path()));
        // An empty keyword lists every entry: all 28 fixture idioms must still be there, along
        // with the notes.
        QVERIFY2(store.FindByKeyword(QString()).size() == 28, qPrintable(where));
        QVERIFY2(store.GetEntry(QStringLiteral("一心一意"))->notes == notes, qPrintable(where));
    }
}

void FaultTests::unusableDatabaseKeepsUnsavedNotes_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("resultCode");
    QTest::newRow("removed") << QStringLiteral("removed") << SQLITE_CANTOPEN;
    // Each fault is paired with the SQLite result code the store must report for it.
    QTest::newRow("replaced by a damaged file") << QStringLiteral("damaged") << SQLITE_NOTADB;
    QTest::newRow("made read-only") << QStringLiteral("read-only") << SQLITE_READONLY;
}

void FaultTests::unusableDatabaseKeepsUnsavedNotes() {
    QFETCH(QString, fault);
    QTemporaryDir folder;
    const QString path = buildFixtureDatabase(folder.path());
    Window window(folder.path());
    QVERIFY(window.select(QStringLiteral("一心一意")));
    const QString typed = QStringLiteral("还没保存的笔记\n第二行");
    window.form->Memo1()->setPlainText(typed);

    // The optional keeps the read-only guard alive through the save and all the checks below.
    std::optional<ReadOnlyFile> readOnly;
    if (fault == QLatin1StringView("removed")) {
        QVERIFY(QFile::remove(path));
    } else if (fault == QLatin1StringView("damaged")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // A run of bytes past the start is overwritten, then the first 64 bytes, where the SQLite
        // header begins, are zeroed, so the file is no longer recognised as a database.
        file.seek(1024);
        file.write(QByteArray(4096, '\x5a'));
        file.seek(0);
        file.write(QByteArray(64, '\0'));
    } else {
        readOnly.emplace(path);
        // Skipped where the permission change has no effect for the current user.
        if (!readOnly->active())
            QSKIP("This file system cannot make a file read-only for this user");
    }
    // Taken after the fault, so the check below shows that the failed save left the file as it
    // was; a removed file must stay absent.
    const QByteArray before = fileBytes(path);

    window.boxes.clear();
    window.save();
    QCOMPARE(window.boxes.boxes().size(), 1);
    QCOMPARE(window.boxes.boxes()[0].caption, kTitle);
    QCOMPARE(window.boxes.boxes()[0].icon, QMessageBox::Critical);
    // What the user sees says in plain words what happened to the file, then keeps the
    // engine's own text, which names it.
    QFETCH(int, resultCode);
    const QString reported = window.boxes.boxes()[0].text;
    // The message must start with the plain account for the failure kind derived from the result
    // code, followed by a newline, before the engine's own text.
    QVERIFY2(reported.startsWith(
                 plainDatabaseAccount(DatabaseError({}, sqlite::failureOf(resultCode))) + u'\n'),
             qPrintable(reported));
    QVERIFY2(reported.contains(QDir::toNativeSeparators(path)), qPrintable(reported));
    QCOMPARE(window.form->Memo1()->toPlainText(), typed);
    QVERIFY(window.notesChanged());
    QCOMPARE(window.shown(), QStringLiteral("一心一意"));
    QCOMPARE(QFileInfo::exists(path), fault != QLatin1StringView("removed"));
    QCOMPARE(fileBytes(path), before);

    // The notes are still guarded: choosing another idiom warns instead of dropping them.
    window.boxes.clear();
    // Choosing another idiom while notes are unsaved must raise exactly the notes-changed warning
    // and keep the typed text.
    window.select(QStringLiteral("爱不释手"));
    QCOMPARE(window.boxes.boxes().size(), 1);
    QCOMPARE(window.boxes.boxes()[0].text, notesChangedText(QStringLiteral("一心一意")));
    QCOMPARE(window.form->Memo1()->toPlainText(), typed);

    // The engine's code tells the faults apart without reading the text.
    try {
        // A direct write through a new store must throw DatabaseError whose result code matches
        // the row's.
        IdiomStore(fixtureConnection(folder.path())).WriteNotes(QStringLiteral("一心一意"), typed);
        // Reached only if no exception was thrown.
        QFAIL("the save did not fail");
    } catch (const DatabaseError& error) {
        QCOMPARE(error.resultCode(), resultCode);
    }
}

namespace {

// A folder on the small file system of QUILLBOX_FULL_DISK, and the space left on it
// taken by a filler file while it lives.
class FullDisk {
public:
    // Usable only when QUILLBOX_FULL_DISK names a directory.
    bool available() const { return !root_.isEmpty(); }
    QString folder() const { return folder_->path(); }

    FullDisk() : root_(qEnvironmentVariable("QUILLBOX_FULL_DISK")) {
        if (!root_.isEmpty())
            folder_.emplace(QDir(root_).filePath(QStringLiteral("quillbox-XXXXXX")));
    }
    // Removes the filler so the file system has space again afterwards.
    ~FullDisk() { QFile::remove(filler()); }

    // Takes every byte left.
    bool fill() {
        QFile file(filler());
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        // Writes 4096-byte blocks until a write or flush comes up short, that is, until the file
        // system is full. It reports true whenever the file opened.
        while (file.write(block) == block.size() && file.flush()) {
        }
        return true;
    }

private:
    QString filler() const { return QDir(root_).filePath(QStringLiteral("filler")); }

    QString root_;
    // Optional because there is no folder to make when the variable is unset.
    std::optional<QTemporaryDir> folder_;
};

} // namespace

void FaultTests::fullDiskRefusesNotesAndKeepsTheDatabase() {
    FullDisk disk;
    if (!disk.available())
        QSKIP("QUILLBOX_FULL_DISK names no small file system of the tests' own (scripts/test.sh "
              "mounts one as root)");
    const QString path = buildFixtureDatabase(disk.folder());
    Window window(disk.folder());
    QVERIFY(window.select(QStringLiteral("一心一意")));
    // 300,000 characters are typed so the save needs new space, which the filled disk no longer
    // has.
    const QString typed = QString(300000, u'满');
    window.form->Memo1()->setPlainText(typed);
    // Filled after the database and window exist, so only the save meets the full disk.
    QVERIFY(disk.fill());
    const QByteArray before = fileBytes(path);

    window.boxes.clear();
    window.save();
    QCOMPARE(window.boxes.boxes().size(), 1);
    QCOMPARE(window.boxes.boxes()[0].caption, kTitle);
    // The plain account of a full disk first, then the engine's own words.
    QVERIFY2(window.boxes.boxes()[0].text.startsWith(
                 plainDatabaseAccount(DatabaseError({}, DatabaseFailure::DiskFull))) &&
                 window.boxes.boxes()[0].text.contains(QStringLiteral("database or disk is full")),
             qPrintable(window.boxes.boxes()[0].text));
    QVERIFY(window.notesChanged());
    QCOMPARE(window.form->Memo1()->toPlainText(), typed);
    // The file must be byte for byte unchanged and still pass the integrity check, and the idiom's
    // notes must still read as NULL: nothing partial was written.
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(integrityOf(path), QStringLiteral("ok"));
    QCOMPARE(storedNotes(path, QStringLiteral("一心一意")), QStringList{QStringLiteral("<NULL>")});
}

void FaultTests::fullDiskRefusesSettingsAndKeepsTheFile() {
    FullDisk disk;
    if (!disk.available())
        QSKIP("QUILLBOX_FULL_DISK names no small file system of the tests' own (scripts/test.sh "
              "mounts one as root)");
    buildFixtureDatabase(disk.folder());
    const QString ini = QDir(disk.folder()).filePath(settingsFileName());
    const SettingsFile settings(ini);
    settings.WriteInteger(QStringLiteral("Setup"), QStringLiteral("Skin"), 2);
    settings.WriteString(QStringLiteral("KeyWord_List"), QStringLiteral("Item1"),
                         QStringLiteral("一心"));
    const QByteArray before = fileBytes(ini);

    // The histories are saved as the window closes: the report, and the old file kept.
    Window window(disk.folder());
    // A 1000-character history item, so writing the settings on close needs more space than the
    // full disk holds.
    window.form->edit1()->insertItem(0, QString(1000, u'长'));
    QVERIFY(disk.fill());
    window.boxes.clear();
    // Closing writes the histories; the single report must be the plain disk-full account followed
    // by a line naming the file.
    window.form->close();
    QCOMPARE(window.boxes.boxes().size(), 1);
    QCOMPARE(window.boxes.boxes()[0].text,
             plainFileAccount(FileFailure::DiskFull) +
                 QStringLiteral("\nUnable to write to %1.").arg(QDir::toNativeSeparators(ini)));
    QCOMPARE(fileBytes(ini), before);
    // Only the settings file may match *.ini*, hidden files included, so no temporary or partial
    // copy is left behind.
    QCOMPARE(QDir(disk.folder()).entryList({QStringLiteral("*.ini*")}, QDir::Files | QDir::Hidden),
             QStringList{settingsFileName()});
}

void FaultTests::largeAndUnusualNotesRoundTrip_data() {
    QTest::addColumn<QString>("notes");
    QString large;
    // Built line by line until it passes 10 * 1024 * 1024 UTF-16 code units, then closed with one
    // final character so a truncated read shows.
    large.reserve(10 * 1024 * 1024);
    for (int line = 0; large.size() < 10 * 1024 * 1024; ++line)
        large += QStringLiteral("第%1行：学而不厌，诲人不倦。The quick brown fox.\n").arg(line);
    large += u'完';
    QTest::newRow("10 MB") << large;
    // The notes box reads a no-break space as a space (Qt's plain text), so there is none.
    QTest::newRow("beyond GBK") << QStringLiteral("𠀀𪚥😀€ÄéßАБ한국어ﬁ\tก\u200b\u3000末\n下一行");
}

void FaultTests::largeAndUnusualNotesRoundTrip() {
    QFETCH(QString, notes);
    QTemporaryDir folder;
    const QString path = buildFixtureDatabase(folder.path());
    Window window(folder.path());
    QVERIFY(window.select(QStringLiteral("一心一意")));
    window.form->Memo1()->setPlainText(notes);
    window.boxes.clear();
    window.save();
    QCOMPARE(window.boxes.boxes().size(), 1);
    QCOMPARE(window.boxes.boxes()[0].text, notesSavedText());
    // After the single saved message, the stored notes must equal the typed text exactly.
    QVERIFY(storedNotes(path, QStringLiteral("一心一意")) == QStringList{notes});

    // Moving away and back reloads the notes from the database; they must come back equal and
    // count as unchanged.
    QVERIFY(window.select(QStringLiteral("爱不释手")));
    QVERIFY(window.select(QStringLiteral("一心一意")));
    QVERIFY(window.form->Memo1()->toPlainText() == notes);
    QVERIFY(!window.notesChanged());
}

void FaultTests::entryOfAHundredThousandCharactersShows() {
    QTemporaryDir folder;
    QString allusion;
    // Repeats a 16-character sentence, then cuts the result to exactly 100,000 characters.
    while (allusion.size() < 100000)
        allusion += QStringLiteral("很久很久以前，有一个很长的故事。");
    allusion.truncate(100000);
    const FieldCipher cipher = fixtureCipher();
    // A fresh database with one row whose long text and two short texts are enciphered, and whose
    // last field is empty.
    buildDatabase(
        folder.path(),
        {StoredIdiomRow{QStringLiteral("源远流长"), QStringLiteral("YYLC"),
                        QStringLiteral("yuán yuǎn liú cháng"), cipher.encipherText(allusion),
                        cipher.encipherText(QStringLiteral("出处")),
                        cipher.encipherText(QStringLiteral("例子")), std::nullopt}});
    Window window(folder.path());
    QVERIFY(window.select(QStringLiteral("源远流长")));
    QCOMPARE(window.shown(), QStringLiteral("源远流长"));
    QVERIFY(window.form->RichEdit1()->toPlainText().contains(allusion));
    QVERIFY(window.boxes.boxes().isEmpty());

    // After N10Click the clipboard must hold the whole text. Its rich text flavour must exceed
    // seven bytes per allusion character, so a copy cut short fails.
    window.form->N10Click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied->text().contains(allusion));
    QVERIFY(copied->data(richTextMimeTypes().first()).size() > allusion.size() * 7);

    const QTextDocument& entry = *window.form->RichEdit1()->document();
    // Plain export is GB18030 bytes, decoded back to look for the text; the rich text export must
    // end with its closing brace.
    QVERIFY(gb18030::decode(exportBytes(entry, ExportFormat::PlainText)).contains(allusion));
    QVERIFY(exportBytes(entry, ExportFormat::RichText).trimmed().endsWith("}"));

    QTemporaryDir printed;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed.filePath(QStringLiteral("entry.pdf")));
    // Printing to a PDF file must report more than 10, and none of these steps may raise a message
    // box.
    QVERIFY(printDocument(entry, printer) > 10);
    QVERIFY(window.boxes.boxes().isEmpty());
}

QTEST_MAIN(FaultTests)
#include "FaultTests.moc"
