#pragma once

#include <QString>

namespace quillbox {

inline QString settingsFileName() {
    return QStringLiteral("配置文件.ini");
}

// The settings file "配置文件.ini" as an INI file: sections and keys matched without
// regard to case, values trimmed on reading, GB18030
// text with CR LF line ends. Holds only the path: every call is a complete operation on
// the file on disk. A refused write throws SettingsWriteError("Unable to write to <path>").
class SettingsFile {
public:
    explicit SettingsFile(QString path);
    const QString& path() const { return path_; }

    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    QString ReadString(const QString& section, const QString& key,
                       const QString& defaultValue) const;

    void WriteInteger(const QString& section, const QString& key, int value) const;
    void WriteBool(const QString& section, const QString& key, bool value) const;
    void WriteString(const QString& section, const QString& key, const QString& value) const;

private:
    [[noreturn]] void throwWriteError() const;

    QString path_;
};

} // namespace quillbox
