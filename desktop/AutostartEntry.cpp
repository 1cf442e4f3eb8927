#include "desktop/AutostartEntry.h"

#include "core/Errors.h"
#include "core/FileFailures.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>

namespace quillbox {
namespace {

QString entryName() {
    return QStringLiteral("Quill_Box");
}

} // namespace

QString systemAutostartFolder() {
    const QString overridden = qEnvironmentVariable("QUILLBOX_AUTOSTART_DIR");
    return overridden.isEmpty() ? QStringLiteral("/etc/xdg/autostart") : overridden;
}

AutostartEntry::AutostartEntry(QString folder, QString executable)
    : folder_(std::move(folder)), executable_(std::move(executable)) {}

QString AutostartEntry::filePath() const {
    return QDir(folder_).filePath(entryName() + QStringLiteral(".desktop"));
}

QString AutostartEntry::execValue(const QString& executable) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        else if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += QStringLiteral("\" /C");

    // The value's own escapes are undone before the quoting is read.
    QString value;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += c;
        }
    }
    return value;
}

QByteArray AutostartEntry::contents() const {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Name[zh_CN]=Quillbox电子版\n"
                          "Comment=登录时启动，只在托盘区显示图标\n"
                          "Exec=%2\n"
                          "Terminal=false\n")
        .arg(entryName(), execValue(executable_))
        .toUtf8();
}

void AutostartEntry::add() const {
    QSaveFile file(filePath());
    const bool written = QDir().mkpath(folder_) && file.open(QIODevice::WriteOnly) &&
                         file.write(contents()) >= 0 && file.commit();
    if (!written) {
        const int systemError = errno;
        throw FileWriteError(QStringLiteral("Failed to set data for '%1'").arg(entryName()),
                             diagnoseWriteFailure(filePath(), systemError));
    }
}

void AutostartEntry::remove() const {
    QFile::remove(filePath());
}

} // namespace quillbox
