/*
 * Makes a file unwritable while a ReadOnlyFile lives. For a non-root effective user it does this
 * by mode 0444, which the destructor sets back to 0644. For root it sets the filesystem's
 * immutable flag through ioctl and clears it again afterwards. active_ records success, so the
 * destructor undoes only a change that was made.
 */
#include "tests/support/ReadOnlyFile.h"

#include <QFile>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillbox::test {
namespace {

// Reads the inode flags first and flips only the immutable bit, keeping the others. It returns
// false if the open or either ioctl fails, and the descriptor is closed in every case.
bool setImmutable(const QByteArray& path, bool on) {
    const int fd = open(path.constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

} // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path) {
    const QByteArray name = QFile::encodeName(path_);
    if (geteuid() != 0) {
        active_ = chmod(name.constData(), 0444) == 0;
        return;
    }
    active_ = setImmutable(name, true);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (!active_)
        return;
    const QByteArray name = QFile::encodeName(path_);
    if (geteuid() != 0)
        chmod(name.constData(), 0644);
    else
        setImmutable(name, false);
}

} // namespace quillbox::test
