/*
 * Turns a pinyin reading with tone marks into tone-numbered syllables and speaks them through the
 * engine, started as a child QProcess with one reading at a time. read() looks the engine up when
 * none is known, stops any running process, and then wires the process's errorOccurred and
 * finished signals and a single-shot timer into finished(). finished() clears process_, deletes
 * the process once it is no longer running, and reports only the first failure, guarded by
 * failureTold_. stop() and the destructor disconnect the process from this object before killing
 * it, so a reading ended that way raises no notice.
 */
#include "entry/ReadAloud.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <utility>

namespace quillbox {
namespace {

// The tone of a combining mark over a pinyin vowel, 0 for any other mark.
int toneOfMark(QChar mark) {
    switch (mark.unicode()) {
    case 0x0304: // macron: ā
        return 1;
    case 0x0301: // acute: á
        return 2;
    case 0x030C: // caron: ǎ
        return 3;
    case 0x0300: // grave: à
        return 4;
    default:
        return 0;
    }
}

} // namespace

// For example, "nǚ'ér" decomposes to n, u, U+0308, U+030C, an apostrophe, e, U+0301 and r. The
// diaeresis turns u into v and the caron sets tone 3, so the apostrophe closes "nv3". The acute
// then gives "er2", and the result is "nv3 er2".
QString toneNumberReading(const QString& reading) {
    // Decomposed, every tone is a combining mark after its vowel and ü is u with a diaeresis.
    const QString letters = reading.normalized(QString::NormalizationForm_D);
    QStringList syllables;
    QString syllable;
    int tone = 0;
    // Resets the tone even when no letters were collected, so a tone mark that follows punctuation
    // with no letter before it is dropped.
    const auto close = [&] {
        if (!syllable.isEmpty())
            syllables.append(syllable + QString::number(tone ? tone : 5));
        syllable.clear();
        tone = 0;
    };
    for (const QChar c : letters) {
        if (c.category() == QChar::Mark_NonSpacing) {
            // A diaeresis only turns a u that directly precedes it into v. On any other letter it
            // falls to toneOfMark, which returns 0, so it is ignored.
            if (c.unicode() == 0x0308 && syllable.endsWith(u'u'))
                syllable.back() = u'v';
            else if (const int mark = toneOfMark(c))
                tone = mark;
        } else if (c.isLetter() && c.unicode() < 0x80) {
            syllable.append(c.toLower());
        } else {
            // Blanks, punctuation, and anything that is no letter of pinyin.
            close();
        }
    }
    // The last syllable has no separator after it. Empty input, or input without ASCII letters,
    // yields an empty string.
    close();
    return syllables.join(u' ');
}

QStringList speechArguments(const QString& reading) {
    const QString syllables = toneNumberReading(reading);
    // An empty list is what makes read() start nothing.
    if (syllables.isEmpty())
        return {};
    return {QStringLiteral("-v"), QStringLiteral("cmn-latn-pinyin"), syllables};
}

ReadAloud::ReadAloud(Failure failure, FindExecutable find, QObject* parent)
    : QObject(parent), failure_(std::move(failure)), find_(std::move(find)) {
    // With no lookup supplied, the search path is used through QStandardPaths.
    if (!find_)
        find_ = [](const QString& name) { return QStandardPaths::findExecutable(name); };
}

ReadAloud::~ReadAloud() {
    // The process is a child of this object and goes with it: ended first, so that it is
    // not destroyed running.
    if (QProcess* process = std::exchange(process_, nullptr)) {
        process->disconnect(this);
        process->kill();
        // Waits at most one second for the killed process to end.
        process->waitForFinished(1000);
    }
}

QString ReadAloud::findEngine() {
    engine_ = find_(QLatin1StringView(kProgram));
    return engine_;
}

QString ReadAloud::confirmEngine() {
    const QFileInfo file(engine_);
    if (!engine_.isEmpty() && file.isFile() && file.isExecutable())
        return engine_;
    return findEngine();
}

QString ReadAloud::missingEngineText() {
    return QStringLiteral("需要安装 espeak-ng 才能朗读（Debian 软件包 espeak-ng：apt-get install "
                          "espeak-ng）");
}

bool ReadAloud::read(const QString& reading) {
    // A remembered path is used as it is, without checking its file; confirmEngine() is the call
    // that checks it.
    const QString program = engine_.isEmpty() ? findEngine() : engine_;
    const QStringList arguments = speechArguments(reading);
    if (program.isEmpty() || arguments.isEmpty())
        return false;
    // Ends the previous reading before the new one starts, without a failure notice for the old
    // one.
    stop();
    auto* process = new QProcess(this);
    process_ = process;
    // Its standard output goes nowhere: the engine speaks, it has nothing to say.
    process->setStandardOutputFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // Only a failed start is handled here, because a process that never started emits no
        // finished signal. Crashes and other errors reach the finished handler below.
        if (error == QProcess::FailedToStart)
            finished(process, process->errorString());
    });
    connect(
        process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
            const QString errors = QString::fromLocal8Bit(process->readAllStandardError());
            QString failure;
            // Failure text is chosen in this order: an abnormal exit, then a nonzero code with the
            // last line of the error output, then a zero code whose error output mentions "error".
            if (status != QProcess::NormalExit)
                failure = QStringLiteral("espeak-ng 意外中止");
            else if (code != 0)
                failure = errors.trimmed().section(u'\n', -1).trimmed();
            else if (errors.contains(QLatin1StringView("error")))
                failure =
                    QStringLiteral("espeak-ng 没能放出声音，这台电脑也许没有可用的声音设备（%1）")
                        .arg(errors.trimmed().section(u'\n', -1).trimmed());
            // A nonzero code with empty error output still counts as a failure and is reported
            // with the code itself.
            if (code != 0 && failure.isEmpty())
                failure = QStringLiteral("espeak-ng 结束代码 %1").arg(code);
            finished(process, failure);
        });
    // The timer is a child of the process, so it is deleted along with it.
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, this, [this, process] {
        // Disconnecting before the kill keeps the finished handler from reporting a second time;
        // the timeout is the failure that gets reported.
        process->disconnect(this);
        process->kill();
        finished(process, QStringLiteral("espeak-ng 超过 %1 秒没有读完").arg(kMaxSeconds));
    });
    limit->start(kMaxSeconds * 1000);
    process->start(program, arguments);
    return true;
}

void ReadAloud::stop() {
    QProcess* process = std::exchange(process_, nullptr);
    if (!process)
        return;
    process->disconnect(this);
    // A process that has already stopped is deleted later. A running one is deleted on its own
    // finished signal, after the kill.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    // Ended without waiting; the object goes once the process is gone.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->kill();
}

void ReadAloud::finished(QProcess* process, const QString& failure) {
    // Clears process_ only when this process is still the current one, so a newer reading is left
    // untouched.
    if (process == process_)
        process_ = nullptr;
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning)
        process->deleteLater();
    else
        connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // Once one failure has been reported, every later failure of this object stays silent.
    if (!failure.isEmpty() && !std::exchange(failureTold_, true))
        failure_(QStringLiteral("朗读没有成功：%1").arg(failure));
}

} // namespace quillbox
