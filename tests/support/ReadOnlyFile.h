#pragma once

#include <QByteArray>
#include <QString>

namespace quillbox::test {

// Makes a file unwritable while it lives. On Linux the tests run as root, who writes to
// files whatever their permissions say, so for root the file is made immutable instead; on
// Windows the file gets the read-only attribute.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool active() const { return active_; }

private:
    QString path_;
    bool active_ = false;
};

} // namespace quillbox::test
