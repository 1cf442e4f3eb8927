#include "desktop/AutostartEntry.h"

#include "core/Errors.h"

#include <QDir>

#include <windows.h>

#include <string>

// The Windows side: the value "Quill_Box" under the machine-wide Run key, which Windows reads
// at every log-on of every user.
namespace quillbox {
namespace {

QString entryName() {
    return QStringLiteral("Quill_Box");
}

std::wstring wide(const QString& text) {
    return text.toStdWString();
}

// "HKEY_LOCAL_MACHINE\<subkey>" or "HKEY_CURRENT_USER\<subkey>" -> root and subkey.
std::pair<HKEY, QString> splitKey(const QString& key) {
    const QString native = QDir::toNativeSeparators(key);
    const qsizetype slash = native.indexOf(u'\\');
    const QString root = native.left(slash);
    const QString subkey = slash < 0 ? QString() : native.mid(slash + 1);
    if (root.compare(QLatin1StringView("HKEY_CURRENT_USER"), Qt::CaseInsensitive) == 0 ||
        root.compare(QLatin1StringView("HKCU"), Qt::CaseInsensitive) == 0)
        return {HKEY_CURRENT_USER, subkey};
    return {HKEY_LOCAL_MACHINE, subkey};
}

// Closes the key when it goes.
class Key {
public:
    ~Key() {
        if (key_ != nullptr)
            RegCloseKey(key_);
    }
    HKEY* out() { return &key_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

} // namespace

QString systemAutostartFolder() {
    const QString overridden = qEnvironmentVariable("QUILLBOX_AUTOSTART_DIR");
    return overridden.isEmpty()
               ? QStringLiteral(
                     "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Run")
               : overridden;
}

AutostartEntry::AutostartEntry(QString folder, QString executable)
    : folder_(std::move(folder)), executable_(std::move(executable)) {}

QString AutostartEntry::filePath() const {
    return QDir::toNativeSeparators(folder_) + u'\\' + entryName();
}

QString AutostartEntry::execValue(const QString& executable) {
    return u'"' + QDir::toNativeSeparators(executable) + QStringLiteral("\" /C");
}

QByteArray AutostartEntry::contents() const {
    return execValue(executable_).toUtf8();
}

void AutostartEntry::add() const {
    const auto [root, subkey] = splitKey(folder_);
    Key key;
    LSTATUS status = RegCreateKeyExW(root, wide(subkey).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, key.out(), nullptr);
    if (status == ERROR_SUCCESS) {
        const std::wstring value = wide(execValue(executable_));
        status = RegSetValueExW(key.get(), wide(entryName()).c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    if (status != ERROR_SUCCESS)
        throw FileWriteError(QStringLiteral("Failed to set data for '%1'").arg(entryName()),
                             status == ERROR_ACCESS_DENIED ? FileFailure::NoPermission
                                                           : FileFailure::Other);
}

void AutostartEntry::remove() const {
    const auto [root, subkey] = splitKey(folder_);
    Key key;
    if (RegOpenKeyExW(root, wide(subkey).c_str(), 0, KEY_SET_VALUE, key.out()) == ERROR_SUCCESS)
        RegDeleteValueW(key.get(), wide(entryName()).c_str());
}

} // namespace quillbox
