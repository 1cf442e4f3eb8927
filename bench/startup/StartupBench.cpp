// Times the program's start-up as the user sees it: from the moment the process is
// started to the first paint of the main window with the whole browse tree loaded, against
// a bare Qt program that only paints one empty window. Each probe runs as a separate
// process, N times, alternating; the medians, their ratio and the peak resident memory of
// each process (from wait4) are printed.
//
// Usage: quillbox_startup_bench [runs]   (default 15)
// The idiom database: $QUILLBOX_BENCH_DB, else dist/quillbox/IdiomDB.dll of the source
// tree, else a generated one of 30,700 idioms. Runs off screen unless DISPLAY is set and
// QT_QPA_PLATFORM is not. QUILLBOX_BENCH_VERBOSE=1 lets the probes' messages through.
#include "core/Deployment.h"
#include "store/IdiomDatabaseWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kTargetMs = 250.0;
constexpr double kTargetRatio = 4.0;
constexpr double kTargetRssMb = 80.0;
constexpr int kTimeoutMs = 30000;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Run {
    double mainMs = -1;  // process start to main(): loading the program and its libraries
    double shownMs = -1; // process start to first paint
    double exitMs = -1;  // process start to its end
    double peakRssMb = 0;
};

// Starts the program with its arguments, reads its "shown <ns>" line and waits for its end.
Run runOnce(const std::vector<std::string>& command) {
    int channel[2];
    if (pipe(channel) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);

    const long long started = monotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(channel[1], STDOUT_FILENO);
        close(channel[0]);
        close(channel[1]);
        // Qt's notes about the platform would drown the figures.
        if (!std::getenv("QUILLBOX_BENCH_VERBOSE")) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            close(quiet);
        }
        execv(argv[0], argv.data());
        std::perror("execv");
        _exit(127);
    }
    close(channel[1]);

    Run run;
    std::string output;
    pollfd watch{channel[0], POLLIN, 0};
    while (poll(&watch, 1, kTimeoutMs) > 0) {
        char buffer[256];
        const ssize_t got = read(channel[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(got));
        const auto entered = output.find("main ");
        if (entered != std::string::npos && run.mainMs < 0 &&
            output.find('\n', entered) != std::string::npos)
            run.mainMs = (std::atoll(output.c_str() + entered + 5) - started) / 1e6;
        const auto at = output.find("shown ");
        if (at != std::string::npos && output.find('\n', at) != std::string::npos) {
            run.shownMs = (std::atoll(output.c_str() + at + 6) - started) / 1e6;
            break;
        }
    }
    if (run.shownMs < 0)
        kill(child, SIGKILL); // an error box or a hang: never shown
    close(channel[0]);

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.exitMs = (monotonicNs() - started) / 1e6;
    run.peakRssMb = usage.ru_maxrss / 1024.0;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// 30,700 idioms with the letter spread of a real dictionary: four initials for the tree,
// a few with three or five.
QList<quillbox::StoredIdiomRow> generatedRows() {
    const char letters[] = "ABCDEFGHJKLMNOPQRSTWXYZ";
    const int weights[] = {6,  60, 70, 60, 8,  40, 30, 45, 75, 20, 45, 50,
                           25, 2,  30, 45, 15, 60, 35, 40, 60, 80, 85};
    unsigned state = 20070108u;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 8) & 0xFFFFFF;
    };
    const QString hexText(200, u'A');
    QList<quillbox::StoredIdiomRow> rows;
    rows.reserve(30700);
    int weightSum = 0;
    for (int w : weights)
        weightSum += w;
    for (int i = 0; i < 30700; ++i) {
        int pick = static_cast<int>(next() % static_cast<unsigned>(weightSum));
        int letter = 0;
        while (pick >= weights[letter])
            pick -= weights[letter++];
        const int syllables = i % 50 == 0 ? 3 : (i % 37 == 0 ? 5 : 4);
        QString idiom;
        QString initials(QLatin1Char(letters[letter]));
        for (int s = 0; s < syllables; ++s) {
            idiom += QChar(char16_t(0x4E00 + next() % 0x51A5));
            if (s > 0)
                initials += QLatin1Char(letters[next() % 23]);
        }
        rows.append({idiom, initials, QStringLiteral("pīn yīn zhù yīn"), hexText, hexText, hexText,
                     std::nullopt});
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString programFolder = work.filePath(QStringLiteral("program"));
    const QString lockFolder = work.filePath(QStringLiteral("lock"));
    QDir().mkpath(programFolder);
    QDir().mkpath(lockFolder);
    const QString database = QDir(programFolder).filePath(QStringLiteral("IdiomDB.dll"));

    QString source = qEnvironmentVariable("QUILLBOX_BENCH_DB");
    if (source.isEmpty() &&
        QFileInfo::exists(QStringLiteral(QUILLBOX_SOURCE_DIR "/dist/quillbox/IdiomDB.dll")))
        source = QStringLiteral(QUILLBOX_SOURCE_DIR "/dist/quillbox/IdiomDB.dll");
    if (!source.isEmpty()) {
        if (!QFile::copy(source, database)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
            return 1;
        }
        std::printf("database: %s\n", qPrintable(source));
    } else {
        quillbox::writeIdiomDatabase(database, quillbox::deployment::databasePassword(),
                                     generatedRows());
        std::printf("database: generated, 30,700 idioms\n");
    }
    std::printf("database size: %.1f MB\n", QFileInfo(database).size() / 1048576.0);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::printf("platform: %s\n", qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
                                      ? "xcb (DISPLAY)"
                                      : qgetenv("QT_QPA_PLATFORM").constData());

    const std::vector<std::string> real{STARTUP_PROBE_PATH, programFolder.toStdString(),
                                        lockFolder.toStdString()};
    const std::vector<std::string> bare{BARE_PROBE_PATH};
    // One warm-up of each, so that both find the libraries in the page cache.
    runOnce(real);
    runOnce(bare);

    std::vector<double> realShown, realExit, realMain, bareShown, bareExit, bareMain;
    double realRss = 0, bareRss = 0;
    for (int i = 0; i < runs; ++i) {
        const Run r = runOnce(real);
        const Run b = runOnce(bare);
        if (r.shownMs < 0 || b.shownMs < 0) {
            std::fprintf(stderr, "a probe was never shown (error box or hang)\n");
            return 1;
        }
        realShown.push_back(r.shownMs);
        realMain.push_back(r.mainMs);
        bareMain.push_back(b.mainMs);
        realExit.push_back(r.exitMs);
        bareShown.push_back(b.shownMs);
        bareExit.push_back(b.exitMs);
        realRss = std::max(realRss, r.peakRssMb);
        bareRss = std::max(bareRss, b.peakRssMb);
    }

    const double realMedian = median(realShown);
    const double bareMedian = median(bareShown);
    const double ratio = realMedian / bareMedian;
    std::printf("runs: %d of each\n", runs);
    std::printf("process start to first paint of the window (medians of the parts: to main(), "
                "main() to paint; then to the end of the process):\n");
    std::printf("%-20s %9s %9s %9s %9s %9s %9s %10s\n", "", "median", "min", "max", "to main",
                "to paint", "to exit", "peak RSS");
    const auto line = [](const char* name, const std::vector<double>& shown,
                         const std::vector<double>& entered, const std::vector<double>& exits,
                         double rss) {
        std::vector<double> painting;
        for (std::size_t i = 0; i < shown.size(); ++i)
            painting.push_back(shown[i] - entered[i]);
        std::printf("%-20s %7.1fms %7.1fms %7.1fms %7.1fms %7.1fms %7.1fms %8.1fMB\n", name,
                    median(shown), *std::min_element(shown.begin(), shown.end()),
                    *std::max_element(shown.begin(), shown.end()), median(entered),
                    median(painting), median(exits), rss);
    };
    line("quillbox start-up", realShown, realMain, realExit, realRss);
    line("bare Qt window", bareShown, bareMain, bareExit, bareRss);
    std::printf("ratio of the medians: %.2f\n", ratio);

    const bool fast = realMedian < kTargetMs;
    const bool close = ratio <= kTargetRatio;
    const bool small = realRss < kTargetRssMb;
    std::printf("target median < %.0f ms: %s\n", kTargetMs, fast ? "met" : "MISSED");
    std::printf("target ratio <= %.0f: %s\n", kTargetRatio, close ? "met" : "MISSED");
    std::printf("target peak RSS < %.0f MB: %s\n", kTargetRssMb, small ? "met" : "MISSED");
    return fast && close && small ? 0 : 3;
}
