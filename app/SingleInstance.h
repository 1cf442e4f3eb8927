#pragma once

#include <QString>

#include <cstdint>

namespace quillbox {

// The box a second copy shows before it ends: warning icon, one OK button.
inline QString secondCopyText() {
    return QStringLiteral("程序已经在运行了，请看看托盘区");
}
inline QString secondCopyCaption() {
    return QStringLiteral("提示");
}

// The name of the lock: on Linux "<application title>.lock" in the per-login runtime folder,
// on Windows the application title, the name of a mutex in the log-on session.
QString singleInstanceLockName();

// Marks the one running copy within a log-on, held for the life of the object: on Linux an
// exclusive lock on a file named after the application title in the per-login runtime
// folder, on Windows a named mutex (lockFolder unused). The system drops either when the
// process ends in any way, so a copy that crashed never blocks the next start, and no age or
// process-id guessing is involved.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& lockFolder);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False only when another live copy holds the lock. When no lock can be made at all
    // (missing or unusable folder) the program is not kept from running: the result is
    // true and isHeld() tells that no guard is in place.
    bool tryAcquire();
    bool isHeld() const { return handle_ != -1; }
    const QString& lockFilePath() const { return path_; }

private:
    QString path_;
    std::intptr_t handle_ = -1; // file descriptor or mutex handle
};

} // namespace quillbox
