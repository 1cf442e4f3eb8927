// The program's real start-up (single-instance lock, main window, creation step with the
// splash and the whole browse tree), ending as soon as the main window has been painted.
// Usage: quillbox_startup_probe <program folder> <lock folder>
#include "ProbeClock.h"
#include "app/Program.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    reportMoment("main");
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <program folder> <lock folder>\n", argv[0]);
        return 2;
    }
    quillbox::ProgramOptions options;
    options.programFolder = QString::fromLocal8Bit(argv[1]);
    options.lockFolder = QString::fromLocal8Bit(argv[2]);
    options.whenShown = [] {
        reportMoment("shown");
        QCoreApplication::exit(0);
    };
    // The program sees no arguments of its own.
    int programArgc = 1;
    return quillbox::runProgram(programArgc, argv, std::move(options));
}
