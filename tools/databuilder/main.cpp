// quillbox-databuilder --corpus <corpus.json> --output <folder>/IdiomDB.dll
//
// Builds the idiom database from the corpus, enciphering with the deployment's cipher
// key and keying the file with the deployment's password. Notes saved in an existing
// output file are carried over. See README.md.

#include "core/Deployment.h"
#include "core/Errors.h"
#include "store/IdiomCorpus.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace {

void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillbox-databuilder"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the Quillbox idiom database."));
    parser.addHelpOption();
    const QCommandLineOption corpusOption(QStringLiteral("corpus"),
                                          QStringLiteral("The idiom corpus (JSON array)."),
                                          QStringLiteral("corpus.json"));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          QStringLiteral("The database file to write."),
                                          QStringLiteral("IdiomDB.dll"));
    parser.addOption(corpusOption);
    parser.addOption(outputOption);
    parser.process(app);
    if (!parser.isSet(corpusOption) || !parser.isSet(outputOption) ||
        !parser.positionalArguments().isEmpty()) {
        print(stderr, parser.helpText());
        return 2;
    }

    const QString corpus = parser.value(corpusOption);
    const QString output = parser.value(outputOption);
    try {
        const QString folder = QFileInfo(output).absolutePath();
        if (!QDir().mkpath(folder))
            throw quillbox::Error(QStringLiteral("Unable to create the folder %1")
                                      .arg(QDir::toNativeSeparators(folder)));
        QElapsedTimer timer;
        timer.start();
        // One line per stage, its percentage updated in place.
        std::optional<quillbox::BuildStage> shownStage;
        int shownPercent = -1;
        const auto progress = [&](quillbox::BuildStage stage, qsizetype done, qsizetype total) {
            const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
            if (stage == shownStage && percent == shownPercent)
                return;
            if (shownStage && stage != shownStage)
                print(stdout, QStringLiteral("\n"));
            shownStage = stage;
            shownPercent = percent;
            const QString what = stage == quillbox::BuildStage::Reading
                                     ? QStringLiteral("Reading and enciphering idioms")
                                     : QStringLiteral("Writing idioms");
            print(stdout, QStringLiteral("\r%1: %2%").arg(what).arg(percent, 3));
        };
        const quillbox::CorpusBuildResult result =
            quillbox::buildIdiomDatabase(corpus, output, quillbox::deployment::cipherKey(),
                                         quillbox::deployment::databasePassword(), progress);
        print(stdout, QStringLiteral("\n%1 idioms written to %2 (%3 notes carried over) in %4 ms\n")
                          .arg(result.idioms)
                          .arg(QDir::toNativeSeparators(output))
                          .arg(result.notesCarriedOver)
                          .arg(timer.elapsed()));
        return 0;
    } catch (const quillbox::Error& error) {
        print(stderr, QStringLiteral("\nquillbox-databuilder: %1\n").arg(error.text()));
        return 1;
    }
}
