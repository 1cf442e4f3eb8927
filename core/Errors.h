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

// The few kinds of database failure a student is told about in different words. The store
// sets the kind from the engine's result code; nothing outside the store needs the engine.
enum class DatabaseFailure {
    CannotOpen,   // the file is missing or may not be opened
    NotADatabase, // the file is no database of this program (or its key is wrong)
    Corrupt,      // the file is damaged
    ReadOnly,     // the file or its medium is read-only
    NoPermission, // the user may not read or write the file
    Busy,         // another program holds the file
    DiskFull,     // no space left to write
    DiskError,    // reading or writing the disk failed
    OutOfMemory,  // the engine ran out of memory
    Other,
};

// The database engine refused or failed; the text is the engine's own message. The kind
// tells a caller a missing file from a damaged, read-only or locked one or a full disk
// without reading the text; the engine's result codes (0 where the failure is not the
// engine's) are kept for whoever helps the student.
class DatabaseError : public Error {
public:
    explicit DatabaseError(const QString& text, DatabaseFailure kind = DatabaseFailure::Other,
                           int resultCode = 0, int extendedResultCode = 0)
        : Error(text), kind_(kind), resultCode_(resultCode),
          extendedResultCode_(extendedResultCode) {}
    DatabaseFailure kind() const noexcept { return kind_; }
    int resultCode() const noexcept { return resultCode_; }
    int extendedResultCode() const noexcept { return extendedResultCode_; }

private:
    DatabaseFailure kind_;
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
