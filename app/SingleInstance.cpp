#include "app/SingleInstance.h"

#include "core/Product.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quillbox {
namespace {

// Owns one open file descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool sameFile(int fd, const QByteArray& path) {
    struct stat opened {};
    struct stat current {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &current) == 0 &&
           opened.st_dev == current.st_dev && opened.st_ino == current.st_ino;
}

// Each retry means another copy released its lock between our open and our lock; a
// steady stream of that is another copy starting and stopping, so it counts as taken.
constexpr int maxAttempts = 100;

} // namespace

QString singleInstanceLockName() {
    return appTitle() + QStringLiteral(".lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& lockFolder)
    : path_(QDir(lockFolder).filePath(singleInstanceLockName())) {}

SingleInstanceLock::~SingleInstanceLock() {
    if (handle_ == -1)
        return;
    // Removed while still locked, so no other copy can lock the old file after us.
    ::unlink(QFile::encodeName(path_).constData());
    ::close(static_cast<int>(handle_));
}

bool SingleInstanceLock::tryAcquire() {
    if (handle_ != -1)
        return true;
    const QByteArray name = QFile::encodeName(path_);
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        // Close-on-exec: a program started from here must not keep the lock alive.
        Descriptor fd(::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        if (fd.get() < 0)
            return true;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            return error != EWOULDBLOCK;
        }
        // The holder before us removes the file as it lets go; a lock on a removed file
        // guards nothing, so start again on the file now at the path.
        if (sameFile(fd.get(), name)) {
            handle_ = fd.release();
            return true;
        }
    }
    return false;
}

} // namespace quillbox
