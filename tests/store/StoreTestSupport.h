#pragma once

#include "core/Deployment.h"
#include "store/Sqlite.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillbox::test {

// A connection of the test's own to a database file, for looking at what is stored
// and for holding locks.
inline sqlite::Database openDirectly(const QString& path) {
    return sqlite::Database::openExisting(path,
                                          sqlite::deriveRawKey(deployment::databasePassword()));
}

// Every stored Diy of the rows with this idiom text, in rowid order ("<NULL>" for NULL).
inline QStringList storedNotes(const QString& path, const QString& idiom) {
    const sqlite::Database db = openDirectly(path);
    sqlite::Statement select(db, "SELECT Diy FROM ChenYu WHERE ChengYu = ?1 ORDER BY rowid");
    select.bind(1, idiom);
    QStringList notes;
    while (select.step())
        notes.append(select.isNull(0) ? QStringLiteral("<NULL>") : select.text(0));
    return notes;
}

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes a file unwritable while it lives. The tests run as root, who writes to files
// whatever their permissions say, so for root the file is made immutable instead.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : path_(QFile::encodeName(path)) {
        if (geteuid() != 0) {
            active_ = chmod(path_.constData(), 0444) == 0;
            return;
        }
        active_ = setImmutable(true);
    }
    ~ReadOnlyFile() {
        if (!active_)
            return;
        if (geteuid() != 0)
            chmod(path_.constData(), 0644);
        else
            setImmutable(false);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool active() const { return active_; }

private:
    bool setImmutable(bool on) const {
        const int fd = open(path_.constData(), O_RDONLY);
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

    QByteArray path_;
    bool active_ = false;
};

} // namespace quillbox::test
