#include "app/SingleInstance.h"
#include "tests/support/FixtureDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace quillbox;

namespace {

// The real program, copied into a folder of its own with the fixture database beside it,
// with its lock in a runtime folder of its own.
struct Installation {
    QTemporaryDir programFolder;
    QTemporaryDir runtimeFolder;
    QString executable;

    bool make() {
        if (!programFolder.isValid() || !runtimeFolder.isValid())
            return false;
        QFile::setPermissions(runtimeFolder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        executable = QDir(programFolder.path()).filePath(QStringLiteral("quillbox"));
        if (!QFile::copy(QStringLiteral(QUILLBOX_EXECUTABLE), executable))
            return false;
        test::buildFixtureDatabase(programFolder.path());
        return true;
    }

    std::unique_ptr<QProcess> start(const QStringList& arguments = {}) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
        process->setProcessEnvironment(environment);
        // Started from elsewhere: the program finds its files beside itself.
        process->setWorkingDirectory(QDir::rootPath());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(executable, arguments);
        return process;
    }

    QString lockFile() const {
        return QDir(runtimeFolder.path()).filePath(singleInstanceLockName());
    }

    // The process holding an flock on the lock file, as the kernel lists it; 0 for none.
    qint64 lockHolder() const {
        struct stat info {};
        if (::stat(QFile::encodeName(lockFile()).constData(), &info) != 0)
            return 0;
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
            return 0;
        const QString inode = QStringLiteral(":%1 ").arg(info.st_ino);
        for (const QByteArray& raw : locks.readAll().split('\n')) {
            const QString line = QString::fromLatin1(raw);
            if (!line.contains(QStringLiteral("FLOCK")) || !line.contains(inode))
                continue;
            const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
            // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"
            if (fields.size() >= 6)
                return fields.at(4).toLongLong();
        }
        return 0;
    }
};

} // namespace

class ProgramProcessTests : public QObject {
    Q_OBJECT
private slots:
    void runningCopyHoldsTheLock();
    void lockOfAKilledCopyIsNoObstacle();
};

void ProgramProcessTests::runningCopyHoldsTheLock() {
    Installation installation;
    QVERIFY(installation.make());
    auto first = installation.start();
    QVERIFY(first->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(installation.lockHolder(), first->processId(), 20000);
    // The program stays in its message loop with the lock held.
    QVERIFY(!first->waitForFinished(300));
    QCOMPARE(installation.lockHolder(), first->processId());

    // A second copy in the same log-on is told apart by the lock.
    SingleInstanceLock second(installation.runtimeFolder.path());
    QVERIFY(!second.tryAcquire());

    first->kill();
    QVERIFY(first->waitForFinished());
    QVERIFY(second.tryAcquire());
}

void ProgramProcessTests::lockOfAKilledCopyIsNoObstacle() {
    Installation installation;
    QVERIFY(installation.make());
    auto crashed = installation.start({QStringLiteral("/C")});
    QVERIFY(crashed->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(installation.lockHolder(), crashed->processId(), 20000);
    crashed->kill();
    QVERIFY(crashed->waitForFinished());

    auto next = installation.start();
    QVERIFY(next->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(installation.lockHolder(), next->processId(), 20000);
    next->kill();
    QVERIFY(next->waitForFinished());
}

QTEST_GUILESS_MAIN(ProgramProcessTests)
#include "ProgramProcessTests.moc"
