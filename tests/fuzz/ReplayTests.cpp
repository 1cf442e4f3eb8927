#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/TestPaths.h"

#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace quillbox;

// Every committed seed and every input a fuzzer once failed on, through its target: in
// every build, so a fault found by fuzzing stays fixed without clang or libFuzzer.
class FuzzReplayTests : public QObject {
    Q_OBJECT
private slots:
    void replay_data();
    void replay();
};

void FuzzReplayTests::replay_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("path");
    for (int t = 0; t < int(std::size(fuzz::kTargets)); ++t) {
        int inputs = 0;
        for (const char* kind : {"seeds", "regressions"}) {
            const QString folder = test::sourcePath(
                QStringLiteral("tests/fuzz/%1/%2").arg(kind, fuzz::kTargets[t].name));
            QDirIterator files(folder, QDir::Files);
            while (files.hasNext()) {
                const QString path = files.next();
                QTest::addRow("%s/%s/%s", fuzz::kTargets[t].name, kind,
                              qPrintable(QFileInfo(path).fileName()))
                    << t << path;
                ++inputs;
            }
        }
        QVERIFY2(inputs > 0, fuzz::kTargets[t].name);
    }
}

void FuzzReplayTests::replay() {
    QFETCH(int, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    fuzz::kTargets[target].run(file.readAll());
}

QTEST_GUILESS_MAIN(FuzzReplayTests)
#include "ReplayTests.moc"
