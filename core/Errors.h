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

// The database engine refused or failed; the text is the engine's own message.
class DatabaseError : public Error {
public:
    using Error::Error;
};

// A stored value that cannot be read as what it should be (for example a NULL text column).
class DataError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The settings file could not be written: "Unable to write to <full path>".
class SettingsWriteError : public Error {
public:
    using Error::Error;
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
