#include "app/SingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quillbox;

namespace {

constexpr int processTimeoutMs = 20000;

// Exit code of the holder when another process has the lock.
constexpr int busyExitCode = 3;

// Another copy of the program, as far as the lock is concerned: a separate process that
// takes the lock and keeps it until its input closes or it is killed.
class Holder {
public:
    explicit Holder(const QString& folder) {
        process_.setProgram(QStringLiteral(LOCK_HOLDER_PATH));
        process_.setArguments({folder});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~Holder() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(processTimeoutMs);
        }
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    // Starts the process; true once it reports that it holds the lock.
    bool startHolding() {
        process_.start();
        if (!process_.waitForStarted(processTimeoutMs))
            return false;
        while (!process_.canReadLine()) {
            if (process_.state() == QProcess::NotRunning ||
                !process_.waitForReadyRead(processTimeoutMs))
                return false;
        }
        return process_.readLine().trimmed() == "locked";
    }

    // Runs the process to its end when it cannot take the lock; its exit code.
    int runRefused() {
        process_.start();
        if (!process_.waitForFinished(processTimeoutMs))
            return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -2;
    }

    // Killed with SIGKILL: no destructor and no clean-up of its own run.
    bool crash() {
        process_.kill();
        return process_.waitForFinished(processTimeoutMs) &&
               process_.exitStatus() == QProcess::CrashExit;
    }

    bool endNormally() {
        process_.closeWriteChannel();
        return process_.waitForFinished(processTimeoutMs) &&
               process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }

private:
    QProcess process_;
};

} // namespace

class SingleInstanceTests : public QObject {
    Q_OBJECT
private slots:
    void lockIsNamedAfterTheTitle();
    void runningCopyKeepsOthersOut();
    void crashedCopyDoesNotBlock();
    void lockEndsWithItsHolder();
    void unusableFolderDoesNotClaimARunningCopy();
};

void SingleInstanceTests::lockIsNamedAfterTheTitle() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SingleInstanceLock lock(folder.path());
    QCOMPARE(lock.lockFilePath(), folder.filePath(QStringLiteral("Quillbox电子版.lock")));
    QVERIFY(lock.tryAcquire());
    QVERIFY(lock.isHeld());
    QVERIFY(QFileInfo::exists(lock.lockFilePath()));
}

void SingleInstanceTests::runningCopyKeepsOthersOut() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Holder first(folder.path());
    QVERIFY(first.startHolding());

    SingleInstanceLock mine(folder.path());
    QVERIFY(!mine.tryAcquire());
    QVERIFY(!mine.isHeld());
    QVERIFY(!mine.tryAcquire());

    Holder second(folder.path());
    QCOMPARE(second.runRefused(), busyExitCode);
}

void SingleInstanceTests::crashedCopyDoesNotBlock() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Holder crashing(folder.path());
    QVERIFY(crashing.startHolding());
    SingleInstanceLock mine(folder.path());
    QVERIFY(!mine.tryAcquire());

    QVERIFY(crashing.crash());
    // At once: no waiting for the lock to grow old.
    QVERIFY(mine.tryAcquire());
    QVERIFY(mine.isHeld());

    Holder other(folder.path());
    QCOMPARE(other.runRefused(), busyExitCode);
}

void SingleInstanceTests::lockEndsWithItsHolder() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        auto mine = std::make_unique<SingleInstanceLock>(folder.path());
        QVERIFY(mine->tryAcquire());
        SingleInstanceLock sameProcess(folder.path());
        QVERIFY(!sameProcess.tryAcquire());
        mine.reset();
        QVERIFY(sameProcess.tryAcquire());
    }

    Holder next(folder.path());
    QVERIFY(next.startHolding());
    QVERIFY(next.endNormally());
    // A copy that ended normally leaves nothing behind in the runtime folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList());
    SingleInstanceLock after(folder.path());
    QVERIFY(after.tryAcquire());
}

// A lock that cannot be made at all says nothing about another copy; the program then
// runs without the guard rather than claiming that it is already running.
void SingleInstanceTests::unusableFolderDoesNotClaimARunningCopy() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SingleInstanceLock lock(folder.filePath(QStringLiteral("missing")));
    QVERIFY(lock.tryAcquire());
    QVERIFY(!lock.isHeld());
}

QTEST_GUILESS_MAIN(SingleInstanceTests)
#include "SingleInstanceTests.moc"
