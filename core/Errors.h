#pragma once

#include <QString>
#include <stdexcept>

namespace quillbox {

// Every failure the program reports carries the text the user is shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

// The database engine refused or failed; the text is the engine's own message. The
// engine's result code and extended result code (SQLite's, 0 where the failure is not
// the engine's) let a caller tell a missing file (SQLITE_CANTOPEN) from a damaged one
// (SQLITE_NOTADB, SQLITE_CORRUPT), a read-only one (SQLITE_READONLY), a locked one
// (SQLITE_BUSY) or a full disk (SQLITE_FULL) without reading the text.
class DatabaseError : public Error {
public:
    explicit DatabaseError(const QString& text, int resultCode = 0, int extendedResultCode = 0)
        : Error(text), resultCode_(resultCode), extendedResultCode_(extendedResultCode) {}
    int resultCode() const noexcept { return resultCode_; }
    int extendedResultCode() const noexcept { return extendedResultCode_; }

private:
    int resultCode_;
    int extendedResultCode_;
};

// A stored value that cannot be read as what it should be (for example a NULL text column).
class DataError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Why the system refused to write a file, as far as it can be told afterwards.
enum class FileFailure {
    FolderMissing,  // the folder the file goes into is not there
    NoPermission,   // the file or its folder may not be written by this user
    ReadOnlyMedium, // the file system is mounted read-only (a CD, a read-only share)
    DiskFull,       // no space left, or the file grew past what may be written
    Other,
};

// A file the program could not write. The text is the program's own (it names the file);
// the cause picks the plain sentence the report leads with.
class FileWriteError : public Error {
public:
    FileWriteError(const QString& text, FileFailure cause) : Error(text), cause_(cause) {}
    FileFailure cause() const noexcept { return cause_; }

private:
    FileFailure cause_;
};

// The settings file could not be written: "Unable to write to <full path>".
class SettingsWriteError : public FileWriteError {
public:
    using FileWriteError::FileWriteError;
};

// Enciphered text holding something other than hexadecimal digits.
class ConversionError : public Error {
public:
    using Error::Error;
};

// A deployment setting (key, password) is malformed.
class ConfigurationError : public Error {
public:
    using Error::Error;
};

} // namespace quillbox
