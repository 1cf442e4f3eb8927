/*
 * Tests reading an idiom's pinyin aloud through an external speech program. The tests cover
 * converting tone marks to tone numbers, building the command line, finding the program through an
 * injected lookup, and running it as a separate process. Each test gives ReadAloud two callbacks:
 * one collects failure messages, and one answers the program lookup, so lookups can be counted and
 * pointed at a generated shell script. standIn writes that script and argumentsSeenBy reads back
 * what it was started with. Together they let tests check arguments, timing, killing and how
 * failures are reported.
 */
#include "entry/ReadAloud.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillbox;

namespace {

// A stand-in for the speech engine: a shell script that writes its arguments (one a line)
// into <name>.args beside it, then runs the given body.
QString standIn(const QTemporaryDir& dir, const QString& name, const QByteArray& body) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // An empty path means the script could not be written.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The script's first line records "$@" one per line into a file named after its own path plus
    // .args, so each run overwrites the last record; the body follows, letting a test choose
    // sleep, an exit code or a signal.
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n" + body + "\n");
    file.close();
    // The owner execute bit is added so the process can start the script directly.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

QStringList argumentsSeenBy(const QString& standInPath) {
    QFile file(standInPath + QStringLiteral(".args"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty parts are dropped, so the newline after the last argument adds no entry.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class ReadAloudTests : public QObject {
    Q_OBJECT
private slots:
    void toneNumbers_data();
    void toneNumbers();
    void argumentsCarryTheReadingNotTheIdiom();
    void missingEngineStartsNothing();
    void engineLookedUpAgainOnlyWhenGone();
    void readingRunsBesideTheWindow();
    void secondReadingEndsTheFirst();
    void failureIsToldOnce_data();
    void failureIsToldOnce();
};

void ReadAloudTests::toneNumbers_data() {
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("syllables");
    // Tone marks become a digit after the syllable: ǒ gives 3, ū gives 1, à gives 4.
    QTest::newRow("four tones") << "shǒu zhū dài tù"
                                << "shou3 zhu1 dai4 tu4";
    QTest::newRow("second tone") << "huà shé tiān zú"
                                 << "hua4 she2 tian1 zu2";
    // ü is written as v, whether or not it carries the tone mark.
    QTest::newRow("ü with a tone as v") << "lǜ cǎo rú yīn"
                                        << "lv4 cao3 ru2 yin1";
    QTest::newRow("ü without a tone mark") << "lü"
                                           << "lv5";
    QTest::newRow("üe") << "lüè duó"
                        << "lve4 duo2";
    // A syllable with no tone mark gets 5, so the second ma and de become ma5 and de5.
    QTest::newRow("neutral tone as 5") << "mǎ ma de"
                                       << "ma3 ma5 de5";
    // Punctuation such as the full-width comma is dropped rather than spoken.
    QTest::newRow("full-width comma between parts") << "kàn cài chī fàn ， liàng tǐ cái yī"
                                                    << "kan4 cai4 chi1 fan4 liang4 ti3 cai2 yi1";
    // Apostrophes and hyphens split syllables: Xī'ān becomes the two syllables xi1 an1.
    QTest::newRow("apostrophe and hyphen separate") << "Xī'ān yī-yī"
                                                    << "xi1 an1 yi1 yi1";
    // Capitals are lowered, and blanks and tabs around or between syllables collapse to single
    // spaces.
    QTest::newRow("capitals and blanks around") << "  Ài Bù  shì shǒu \t"
                                                << "ai4 bu4 shi4 shou3";
    // The same text in decomposed form, with each tone mark as a separate combining character,
    // must give the same result.
    QTest::newRow("decomposed marks")
        << QString("shǒu zhū").normalized(QString::NormalizationForm_D) << "shou3 zhu1";
    // Chinese characters yield nothing, just like the empty reading.
    QTest::newRow("characters are no reading") << "守株待兔"
                                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void ReadAloudTests::toneNumbers() {
    QFETCH(QString, reading);
    QFETCH(QString, syllables);
    QCOMPARE(toneNumberReading(reading), syllables);
}

void ReadAloudTests::argumentsCarryTheReadingNotTheIdiom() {
    // The voice option selects pinyin-reading Mandarin, and the converted syllables form the
    // single last argument.
    QCOMPARE(speechArguments(QStringLiteral("shǒu zhū dài tù")),
             (QStringList{"-v", "cmn-latn-pinyin", "shou3 zhu1 dai4 tu4"}));
    // A reading with no syllables gives no arguments at all.
    QCOMPARE(speechArguments(QStringLiteral(" ， ")), QStringList{});
}

void ReadAloudTests::missingEngineStartsNothing() {
    QStringList failures;
    QString askedFor;
    // The lookup answers empty, as when the program is not installed.
    ReadAloud reader([&](const QString& text) { failures.append(text); },
                     [&](const QString& name) {
                         askedFor = name;
                         return QString();
                     });
    QVERIFY(reader.findEngine().isEmpty());
    // The name looked up is the bare program name.
    QCOMPARE(askedFor, QStringLiteral("espeak-ng"));
    // Nothing is started and no failure is reported; a missing program is told through
    // missingEngineText instead.
    QVERIFY(!reader.read(QStringLiteral("shǒu zhū dài tù")));
    QCOMPARE(reader.running(), nullptr);
    QVERIFY(failures.isEmpty());
    QVERIFY(ReadAloud::missingEngineText().contains(QStringLiteral("需要安装 espeak-ng")));
    // That text names the program and gives the apt-get install command.
    QVERIFY(ReadAloud::missingEngineText().contains(QStringLiteral("apt-get install espeak-ng")));
}

void ReadAloudTests::engineLookedUpAgainOnlyWhenGone() {
    QTemporaryDir dir;
    // A script that exits at once; onPath is what the counted lookup returns.
    QString onPath = standIn(dir, QStringLiteral("espeak-ng"), "exit 0");
    int lookups = 0;
    ReadAloud reader([](const QString&) {},
                     [&](const QString&) {
                         ++lookups;
                         return onPath;
                     });
    QCOMPARE(reader.findEngine(), onPath);
    QCOMPARE(lookups, 1);
    // Still there: neither the check before a reading nor the reading walks the path.
    QCOMPARE(reader.confirmEngine(), onPath);
    QVERIFY(reader.read(QStringLiteral("shǒu zhū dài tù")));
    QCOMPARE(lookups, 1);
    // Waits for the short script to end, so the steps below do not race a running process.
    QTRY_COMPARE_WITH_TIMEOUT(reader.running(), nullptr, 10000);
    // Removed: looked up again, and found missing.
    QVERIFY(QFile::remove(onPath));
    onPath.clear();
    // Once the file is gone, confirmEngine does a fresh lookup, which now returns empty, and the
    // cached engine is cleared as well.
    QVERIFY(reader.confirmEngine().isEmpty());
    QCOMPARE(lookups, 2);
    QVERIFY(reader.engine().isEmpty());
    // Installed again: found by the next check.
    onPath = standIn(dir, QStringLiteral("espeak-ng"), "exit 0");
    QCOMPARE(reader.confirmEngine(), onPath);
    // Each lookup is counted: the first find, the check after removal, and the check after
    // reinstalling.
    QCOMPARE(lookups, 3);
}

void ReadAloudTests::readingRunsBesideTheWindow() {
    QTemporaryDir dir;
    // The script sleeps one second, so a read that waited for it would take at least that long.
    const QString engine = standIn(dir, QStringLiteral("espeak-ng"), "sleep 1");
    QStringList failures;
    ReadAloud reader([&](const QString& text) { failures.append(text); },
                     [&](const QString&) { return engine; });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(reader.read(QStringLiteral("shǒu zhū dài tù")));
    // Started, not waited for.
    QVERIFY(clock.elapsed() < 900);
    QVERIFY(reader.running());
    QCOMPARE(reader.running()->program(), engine);
    // The script records its arguments before it sleeps; QTRY retries until the file holds them.
    QTRY_COMPARE(argumentsSeenBy(engine),
                 (QStringList{"-v", "cmn-latn-pinyin", "shou3 zhu1 dai4 tu4"}));
    // running() returns to null once the process ends, here within the 10-second limit.
    QTRY_COMPARE_WITH_TIMEOUT(reader.running(), nullptr, 10000);
    QVERIFY(failures.isEmpty());
    // A reading with no syllable starts nothing.
    QVERIFY(!reader.read(QStringLiteral("守株待兔")));
    QCOMPARE(reader.running(), nullptr);
}

void ReadAloudTests::secondReadingEndsTheFirst() {
    QTemporaryDir dir;
    // exec makes sleep replace the shell, so the process id read below belongs to the sleeping
    // process and can be checked in /proc.
    const QString engine = standIn(dir, QStringLiteral("espeak-ng"), "exec sleep 30");
    QStringList failures;
    ReadAloud reader([&](const QString& text) { failures.append(text); },
                     [&](const QString&) { return engine; });
    QVERIFY(reader.read(QStringLiteral("shǒu zhū dài tù")));
    const QProcess* first = reader.running();
    // Waits until the first process is actually running, so it has an id to read.
    QTRY_COMPARE(first->state(), QProcess::Running);
    const qint64 firstPid = first->processId();
    QVERIFY(reader.read(QStringLiteral("huà shé tiān zú")));
    QVERIFY(reader.running() != first);
    // The first process is gone (killed, not left speaking over the second).
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(firstPid)), 5000);
    // The second run rewrites the .args file; index 2 is its syllable argument, which must come
    // from the second reading.
    QTRY_COMPARE(argumentsSeenBy(engine).value(2), QStringLiteral("hua4 she2 tian1 zu2"));
    reader.stop();
    QCOMPARE(reader.running(), nullptr);
    // Ending readings on purpose is no failure.
    QTest::qWait(200);
    QVERIFY(failures.isEmpty());
}

void ReadAloudTests::failureIsToldOnce_data() {
    // Each row gives a script body and the one message the user must get. In the first row the
    // program exits 0, yet the message quotes its last error line in parentheses.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("told");
    // What espeak-ng does on a machine without a sound device: complains, and ends with 0.
    QTest::newRow("no sound device")
        << QByteArray(
               "echo \"ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\" >&2\n"
               "echo 'error: No such file or directory' >&2\nexit 0")
        << "朗读没有成功：espeak-ng 没能放出声音，这台电脑也许没有可用的声音设备（error: No such "
           "file or directory）";
    // A nonzero exit is told with its code; the script killing itself with SEGV is told as an
    // abnormal end.
    QTest::newRow("failure code") << QByteArray("exit 3") << "朗读没有成功：espeak-ng 结束代码 3";
    QTest::newRow("crash") << QByteArray("kill -SEGV $$") << "朗读没有成功：espeak-ng 意外中止";
}

void ReadAloudTests::failureIsToldOnce() {
    QFETCH(QByteArray, body);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString engine = standIn(dir, QStringLiteral("espeak-ng"), body);
    QStringList failures;
    ReadAloud reader([&](const QString& text) { failures.append(text); },
                     [&](const QString&) { return engine; });
    // Two readings fail the same way, yet the failure list must hold one message, so a repeated
    // failure is not reported again.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(reader.read(QStringLiteral("shǒu zhū dài tù")));
        QTRY_COMPARE_WITH_TIMEOUT(reader.running(), nullptr, 10000);
    }
    QCOMPARE(failures, QStringList{told});
}

QTEST_MAIN(ReadAloudTests)
#include "ReadAloudTests.moc"
