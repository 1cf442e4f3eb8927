// A process that writes without end until it is killed:
//   crash_writer notes <folder> <first generation>
//     saves notes of every crash idiom in turn, generation after generation;
//   crash_writer settings <folder> <first generation>
//     writes a search history entry of the settings file, generation after generation.
// After each completed write it prints "<index> <generation>" and flushes, so the test
// knows what was written before the kill.
#include "core/SettingsFile.h"
#include "store/IdiomStore.h"
#include "tests/faults/FaultText.h"
#include "tests/support/FixtureDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace quillbox;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    int generation = QString::fromLocal8Bit(argv[3]).toInt();
    const QStringList& idioms = test::crashIdioms();

    IdiomStore store(test::fixtureConnection(folder));
    const SettingsFile settings(QDir(folder).filePath(settingsFileName()));
    std::puts("ready");
    std::fflush(stdout);
    for (;; ++generation) {
        if (mode == QLatin1StringView("notes")) {
            for (qsizetype i = 0; i < idioms.size(); ++i) {
                store.WriteNotes(idioms[i], test::crashNotes(idioms[i], generation));
                std::printf("%d %d\n", int(i), generation);
                std::fflush(stdout);
            }
        } else {
            settings.WriteString(QStringLiteral("KeyWord_List"), QStringLiteral("Item1"),
                                 test::crashSetting(generation));
            std::printf("0 %d\n", generation);
            std::fflush(stdout);
        }
    }
}
