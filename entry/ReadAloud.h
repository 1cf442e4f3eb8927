#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;
class QTimer;

namespace quillbox {

// The reading of an idiom as the speech engine's Mandarin pinyin voice takes it: each
// syllable in lower case, ü as "v", followed by its tone's digit, 5 for the neutral tone;
// everything that is no letter (blanks, punctuation, apostrophes, hyphens) separates
// syllables and is dropped. "shǒu zhū dài tù" -> "shou3 zhu1 dai4 tu4".
QString toneNumberReading(const QString& reading);

// The speech engine's command line for a reading: the pinyin voice, then the reading with
// tone numbers as one argument (never the idiom's characters, whose readings the engine
// guesses). Empty when the reading holds no syllable.
QStringList speechArguments(const QString& reading);

// Reads idioms aloud with Debian's espeak-ng, each reading a process of its own: the window
// never waits for it. A reading started while another runs ends the other. A reading that
// fails (the engine cannot start, crashes, ends with a failure, or says on its error
// output that it could not play, as on a machine without a sound device) is told through
// the failure callback the first time only: the cause stays for the run and one notice is
// enough. A reading still running after kMaxSeconds is ended as failed.
class ReadAloud final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kProgram = "espeak-ng";
    static constexpr int kMaxSeconds = 30;
    // Looks a program up by name as the shell would; empty when it is not installed.
    using FindExecutable = std::function<QString(const QString& name)>;
    using Failure = std::function<void(const QString& text)>;

    explicit ReadAloud(Failure failure, FindExecutable find = {}, QObject* parent = nullptr);
    ~ReadAloud() override;

    // The engine's path as last looked up; empty when it was missing or not yet looked up.
    QString engine() const { return engine_; }
    // Looks the engine up on the search path anew: it may have been installed or removed.
    QString findEngine();
    // The engine last found while it is still there (one look at its file), else looked
    // up anew: before a reading, without walking the search path each time.
    QString confirmEngine();
    // The item's tooltip when the engine is missing: what to install.
    static QString missingEngineText();

    // Starts reading with the engine last found (looked up first when none was); returns
    // false (and starts nothing) without the engine or a syllable.
    bool read(const QString& reading);
    // Ends the reading that runs, if any, without a failure notice.
    void stop();
    // The process of the reading that runs, or null.
    const QProcess* running() const { return process_; }

private:
    void finished(QProcess* process, const QString& failure);

    Failure failure_;
    FindExecutable find_;
    QString engine_;
    QProcess* process_ = nullptr;
    bool failureTold_ = false;
};

} // namespace quillbox
