/*
 * Exercises the search-history functions against a real settings file in a temporary folder.
 * HistoryFixture builds the two search boxes and the scratch list and wraps the file. Its
 * searched() mimics a finished search by setting the box text and then calling PushHistory.
 * Data-driven tests cover LoadHistory and PushHistory row by row. The others run whole sequences:
 * searches, a save through saveHistories or SaveHistory, then a fresh fixture reading the same
 * file as a restart would. The failure tests point a SettingsFile at a path under a regular file,
 * expect SettingsWriteError, and check that the boxes in memory keep their contents.
 */
#include "core/DatabaseFailures.h"
#include "core/Errors.h"
#include "core/Gb18030.h"
#include "core/Product.h"
#include "core/SettingsFile.h"
#include "lookup/SearchHistory.h"
#include "tests/support/ModalCatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillbox;
using quillbox::test::ModalCatcher;

using Slots = QList<QPair<QString, QString>>; // key, value
// Registers the key/value list type so QTest::addColumn and QFETCH can carry it in data rows.
Q_DECLARE_METATYPE(Slots)

namespace {

// Item texts in list order. The edit text is not among them, so text set in the box but not pushed
// never shows here.
QStringList items(const QComboBox& box) {
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result.append(box.itemText(i));
    return result;
}

// The search boxes and the scratch list as the main window has them (edit1, edit2 and
// ListBox2), in a temporary program folder with its settings file.
struct HistoryFixture {
    // Members are initialised in declaration order, and the fixture relies on it: path needs dir,
    // and settings needs path.
    QTemporaryDir dir;
    QString path = dir.filePath(settingsFileName());
    SettingsFile settings{path};
    QWidget form;
    QComboBox keywordBox{&form};
    QComboBox initialsBox{&form};
    QListWidget scratchList{&form};

    HistoryFixture() {
        for (QComboBox* box : {&keywordBox, &initialsBox}) {
            box->setEditable(true);
            // With no completer and NoInsert, the item list changes only through the functions
            // under test.
            box->setCompleter(nullptr);
            box->setInsertPolicy(QComboBox::NoInsert);
        }
        // pushHistory checks that the list is still hidden after a push.
        scratchList.hide();
    }

    // What a successful search leaves behind: the searched text in the box, then the push.
    void searched(QComboBox& box, const QString& text, HistoryBox kind) {
        box.setEditText(text);
        PushHistory(box, scratchList, kind);
    }

    // Reads the ten Item keys in order. An absent key reads as "<missing>", so a key written with
    // an empty value shows as an empty string and the two cases stay apart.
    QStringList storedSection(const QString& section) const {
        QStringList values;
        for (int n = 1; n <= 10; ++n)
            values.append(settings.ReadString(section, QStringLiteral("Item%1").arg(n),
                                              QStringLiteral("<missing>")));
        return values;
    }

    // The lines of the file that belong to the section, as written.
    QStringList sectionLines(const QString& section) const {
        // Reads the raw bytes and decodes them as GB18030 with CRLF line ends, so the check sees
        // what is on disk rather than what SettingsFile makes of it. A file that cannot be opened
        // gives an empty list.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QStringList all = gb18030::decode(file.readAll()).split(QStringLiteral("\r\n"));
        QStringList lines;
        bool inside = false;
        for (const QString& line : all) {
            // Every header line resets the flag, and only an exact "[section]" match sets it, so
            // lines of later sections are not counted; blank lines are dropped.
            if (line.startsWith(u'['))
                inside = line == u'[' + section + u']';
            else if (inside && !line.isEmpty())
                lines.append(line);
        }
        return lines;
    }
};

// A path whose folder is a file: no write can succeed there, not even as root.
QString unwritablePath(const QTemporaryDir& dir) {
    // The blocker only has to exist as an ordinary file; it stays in the temporary folder after
    // QFile closes it. If it cannot be created, qFatal aborts the whole run.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    if (!blocker.open(QIODevice::WriteOnly))
        qFatal("cannot create the blocker");
    return blocker.fileName() + u'/' + settingsFileName();
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name without it.
class HistoryTests : public QObject {
    Q_OBJECT
private slots:
    void loadHistory_data();
    void loadHistory();
    void pushHistory_data();
    void pushHistory();
    void twelveSearchesThenRestart();
    void saveWritesExactlyTenKeys();
    void clearEmptiesBoxAndSection();
    void clearThatCannotWriteKeepsTheBox();
    void refusedSaveStopsAtTheKeywordHistory();
};

void HistoryTests::loadHistory_data() {
    QTest::addColumn<Slots>("stored");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no file") << Slots{} << QStringList{};
    // Example: "  一心 一意\t" loads trimmed to "一心 一意", and the empty Item2 is skipped.
    QTest::newRow("text, empty, text with blanks")
        << Slots{{"Item1", "成语"}, {"Item2", ""}, {"Item3", "  一心 一意\t"}}
        << QStringList{"成语", "一心 一意"};
    QTest::newRow("gaps close up")
        << Slots{{"Item2", "B"}, {"Item5", "E"}, {"Item10", "J"}} << QStringList{"B", "E", "J"};
    QTest::newRow("duplicates kept")
        << Slots{{"Item1", "A"}, {"Item2", "A"}, {"Item3", "a"}} << QStringList{"A", "A", "a"};
    // "Item11" and "Item0" lie outside Item1 to Item10, and "S_List/Item2" is written into another
    // section by the split below.
    QTest::newRow("keys beyond the tenth and other sections ignored")
        << Slots{{"Item11", "K"}, {"Item0", "Z"}, {"Item1", "A"}, {"S_List/Item2", "S"}}
        << QStringList{"A"};
    QTest::newRow("file order does not matter")
        << Slots{{"Item3", "C"}, {"Item1", "A"}} << QStringList{"A", "C"};
}

void HistoryTests::loadHistory() {
    QFETCH(Slots, stored);
    QFETCH(QStringList, expected);
    HistoryFixture f;
    for (const auto& [key, value] : stored) {
        // A key holding '/' is "section/key": "S_List/Item2" writes Item2 in S_List instead of the
        // history section.
        if (key.contains(u'/'))
            f.settings.WriteString(key.section(u'/', 0, 0), key.section(u'/', 1), value);
        else
            f.settings.WriteString(keywordHistorySection(), key, value);
    }
    LoadHistory(f.keywordBox, f.settings, keywordHistorySection());
    QCOMPARE(items(f.keywordBox), expected);
    // Loading fills the list but leaves the edit text empty, with no item selected.
    QCOMPARE(f.keywordBox.currentText(), QString());
}

void HistoryTests::pushHistory_data() {
    QTest::addColumn<bool>("initials");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    // Rows give the list before the push, the searched text, the list after, and the edit text the
    // box must end with.
    QTest::addColumn<QString>("boxText");
    QTest::newRow("first search") << false << QStringList{} << "长" << QStringList{"长"} << "长";
    QTest::newRow("a new text goes on top")
        << false << QStringList{"A", "B"} << "C" << QStringList{"C", "A", "B"} << "C";
    QTest::newRow("an older entry moves to the top")
        << false << QStringList{"A", "B", "C"} << "B" << QStringList{"B", "A", "C"} << "B";
    QTest::newRow("searched with blanks around")
        << false << QStringList{"A", "B"} << "  A " << QStringList{"A", "B"} << "A";
    // Example: "C" goes on top, "A" stays once, " " and "" drop out, and " B" trims to "B" and
    // merges with the other "B", giving C, A, B.
    QTest::newRow("duplicates and blank entries drop out")
        << false << QStringList{"A", " ", "B", "A", " B", ""} << "C" << QStringList{"C", "A", "B"}
        << "C";
    // Even an empty search cleans the list: the second "A" is dropped.
    QTest::newRow("empty keyword adds nothing, box stays empty")
        << false << QStringList{"A", "B", "A"} << "" << QStringList{"A", "B"} << "";
    QTest::newRow("blank keyword adds nothing, box emptied")
        << false << QStringList{"A", "B"} << "   " << QStringList{"A", "B"} << "";
    // Entries compare case-sensitively, so "abbs" and "ABBS" stay separate.
    QTest::newRow("letter case makes two entries")
        << true << QStringList{"ABBS"} << "abbs" << QStringList{"abbs", "ABBS"} << "abbs";
    QTest::newRow("initials: the first entry is selected")
        << true << QStringList{"CS", "AB"} << "AB" << QStringList{"AB", "CS"} << "AB";
}

void HistoryTests::pushHistory() {
    QFETCH(bool, initials);
    QFETCH(QStringList, before);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    QFETCH(QString, boxText);
    HistoryFixture f;
    QComboBox& box = initials ? f.initialsBox : f.keywordBox;
    // Items go in before the search so the push works on a list that may already hold duplicates
    // or blanks.
    box.addItems(before);
    f.searched(box, text, initials ? HistoryBox::Initials : HistoryBox::Keyword);
    QCOMPARE(items(box), after);
    QCOMPARE(box.currentText(), boxText);
    // After a push with text, the first item is selected; when nothing was pushed, no item is.
    QCOMPARE(box.currentIndex(), boxText.isEmpty() ? -1 : 0);
    QVERIFY(!f.scratchList.isVisible());
}

// Twelve keyword searches, kept newest first in keywords by prepending, then two initials
// searches. After a save and reload, only the ten newest keywords survive.
void HistoryTests::twelveSearchesThenRestart() {
    HistoryFixture f;
    QStringList keywords;
    for (int i = 1; i <= 12; ++i) {
        keywords.prepend(QStringLiteral("词%1").arg(i));
        f.searched(f.keywordBox, keywords.first(), HistoryBox::Keyword);
    }
    f.searched(f.initialsBox, QStringLiteral("ab"), HistoryBox::Initials);
    f.searched(f.initialsBox, QStringLiteral("CD"), HistoryBox::Initials);
    QCOMPARE(items(f.keywordBox), keywords);

    saveHistories(f.keywordBox, f.initialsBox, f.settings);

    HistoryFixture restarted;
    // A separate SettingsFile on f.path is needed because restarted has its own temporary folder
    // and file.
    const SettingsFile settings(f.path);
    LoadHistory(restarted.keywordBox, settings, keywordHistorySection());
    LoadHistory(restarted.initialsBox, settings, initialsHistorySection());
    // Example: keywords runs from 词12 down to 词1, so the reloaded box holds 词12 down to 词3.
    QCOMPARE(items(restarted.keywordBox), keywords.first(10));
    // "CD", pushed last, sits on top, and "ab" keeps its lower case.
    QCOMPARE(items(restarted.initialsBox), (QStringList{"CD", "ab"}));
    QCOMPARE(restarted.keywordBox.currentText(), QString());
    QCOMPARE(restarted.initialsBox.currentText(), QString());
}

// Filling all ten keys with old values first shows that saving two entries overwrites the other
// eight with empty values instead of leaving them.
void HistoryTests::saveWritesExactlyTenKeys() {
    HistoryFixture f;
    for (int n = 1; n <= 10; ++n)
        f.settings.WriteString(keywordHistorySection(), QStringLiteral("Item%1").arg(n),
                               QStringLiteral("old%1").arg(n));
    f.keywordBox.addItems({QStringLiteral("新"), QStringLiteral("第二")});
    SaveHistory(f.keywordBox, f.settings, keywordHistorySection());
    // The lines come from the raw file, so this also fixes their order and exact form, such as
    // "Item3=" with nothing after the sign.
    QCOMPARE(f.sectionLines(keywordHistorySection()),
             (QStringList{"Item1=新", "Item2=第二", "Item3=", "Item4=", "Item5=", "Item6=",
                          "Item7=", "Item8=", "Item9=", "Item10="}));

    // An empty history still writes the ten keys, and the other section is not touched.
    f.initialsBox.clear();
    SaveHistory(f.initialsBox, f.settings, initialsHistorySection());
    // Ten empty strings, not "<missing>": the keys exist and hold empty values.
    QCOMPARE(f.storedSection(initialsHistorySection()), QStringList(10, QString()));
    // Saving the initials section leaves the keyword section's first line as it was.
    QCOMPARE(f.sectionLines(keywordHistorySection()).first(), QStringLiteral("Item1=新"));
}

void HistoryTests::clearEmptiesBoxAndSection() {
    HistoryFixture f;
    f.searched(f.keywordBox, QStringLiteral("甲"), HistoryBox::Keyword);
    f.searched(f.keywordBox, QStringLiteral("乙"), HistoryBox::Keyword);
    f.searched(f.initialsBox, QStringLiteral("AB"), HistoryBox::Initials);
    saveHistories(f.keywordBox, f.initialsBox, f.settings);

    // The catcher records modal message boxes; clearing must show none.
    ModalCatcher catcher;
    ClearHistory(f.keywordBox, f.settings, keywordHistorySection());
    QVERIFY(catcher.boxes().isEmpty());
    QCOMPARE(f.keywordBox.count(), 0);
    QCOMPARE(f.keywordBox.currentText(), QString());
    QCOMPARE(f.storedSection(keywordHistorySection()), QStringList(10, QString()));
    // Clearing keeps all ten keys with empty values instead of removing them.
    QCOMPARE(f.sectionLines(keywordHistorySection()).size(), 10);
    // The initials history is another command's business.
    QCOMPARE(items(f.initialsBox), QStringList{"AB"});
    QCOMPARE(f.storedSection(initialsHistorySection()).first(), QStringLiteral("AB"));

    HistoryFixture restarted;
    // A fresh SettingsFile on the same path confirms that the cleared state is on disk.
    LoadHistory(restarted.keywordBox, SettingsFile(f.path), keywordHistorySection());
    QCOMPARE(restarted.keywordBox.count(), 0);
}

void HistoryTests::clearThatCannotWriteKeepsTheBox() {
    HistoryFixture f;
    f.searched(f.initialsBox, QStringLiteral("AB"), HistoryBox::Initials);
    f.searched(f.initialsBox, QStringLiteral("CD"), HistoryBox::Initials);
    const SettingsFile unwritable(unwritablePath(f.dir));
    // The clear throws, and the box must still hold both entries and "CD" as its text, so the
    // failed write leaves the history in memory as it was.
    QVERIFY_THROWS_EXCEPTION(SettingsWriteError,
                             ClearHistory(f.initialsBox, unwritable, initialsHistorySection()));
    QCOMPARE(items(f.initialsBox), (QStringList{"CD", "AB"}));
    QCOMPARE(f.initialsBox.currentText(), QStringLiteral("CD"));
}

void HistoryTests::refusedSaveStopsAtTheKeywordHistory() {
    HistoryFixture f;
    f.searched(f.keywordBox, QStringLiteral("甲"), HistoryBox::Keyword);
    f.searched(f.initialsBox, QStringLiteral("AB"), HistoryBox::Initials);
    const QString path = unwritablePath(f.dir);
    // Its folder is a file: the error says first that the folder is not there.
    try {
        // QFAIL is reached only if saveHistories returns without throwing.
        saveHistories(f.keywordBox, f.initialsBox, SettingsFile(path));
        QFAIL("the save went through");
    } catch (const SettingsWriteError& error) {
        // The reported text is the folder-missing account, followed by a line naming the path with
        // native separators.
        QCOMPARE(reportedText(error),
                 plainFileAccount(FileFailure::FolderMissing) +
                     QStringLiteral("\nUnable to write to %1").arg(QDir::toNativeSeparators(path)));
    }
    // The histories in memory are untouched.
    QCOMPARE(items(f.keywordBox), QStringList{"甲"});
    QCOMPARE(items(f.initialsBox), QStringList{"AB"});
}

// QTEST_MAIN creates the QApplication the fixture's widgets need and runs every private slot.
QTEST_MAIN(HistoryTests)
#include "HistoryTests.moc"
