#pragma once

#include <QString>

namespace quillbox {

// The box a second copy shows before it ends: warning icon, one OK button.
inline QString secondCopyText() {
    return QStringLiteral("程序已经在运行了，请看看托盘区");
}
inline QString secondCopyCaption() {
    return QStringLiteral("提示");
}

// "<application title>.lock", the name of the lock in the per-login runtime folder.
QString singleInstanceLockName();

// Marks the one running copy within a log-on: an exclusive lock on a file named after the
// application title in the per-login runtime folder, held for the life of the object. The
// system drops the lock when the process ends in any way, so a copy that crashed never
// blocks the next start, and no age or process-id guessing is involved.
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
    bool isHeld() const { return handle_ >= 0; }
    const QString& lockFilePath() const { return path_; }

private:
    QString path_;
    int handle_ = -1;
};

} // namespace quillbox
