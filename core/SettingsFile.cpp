#include "core/SettingsFile.h"

#include "core/Blanks.h"
#include "core/Errors.h"
#include "core/FileFailures.h"
#include "core/Gb18030.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

namespace quillbox {
namespace {

// The buffer the profile functions read into holds 2,048 bytes including the terminator.
constexpr qsizetype maxValueBytes = 2047;

constexpr QByteArrayView lineEnd("\r\n");

bool isBlankByte(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// Blanks are single bytes below every byte of a GB18030 multi-byte character, so they can
// be cut off the raw bytes without decoding.
QByteArrayView trimmedBytes(QByteArrayView bytes) {
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && isBlankByte(bytes[begin]))
        ++begin;
    while (end > begin && isBlankByte(bytes[end - 1]))
        --end;
    return bytes.sliced(begin, end - begin);
}

char16_t asciiLower(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? static_cast<char16_t>(u + (u'a' - u'A')) : u;
}

// Names match like the ANSI profile functions match them: ASCII letters without regard to
// case, every other character exactly.
bool sameName(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// Bytes a GB18030 character starting at bytes[i] takes (1, 2 or 4).
qsizetype characterWidth(QByteArrayView bytes, qsizetype i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x81 || lead == 0xFF || i + 1 >= bytes.size())
        return 1;
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return second >= 0x30 && second <= 0x39 ? 4 : 2;
}

QByteArrayView wholeCharacterPrefix(QByteArrayView bytes, qsizetype maxBytes) {
    qsizetype end = 0;
    while (end < bytes.size()) {
        const qsizetype width = characterWidth(bytes, end);
        if (end + width > maxBytes)
            break;
        end += width;
    }
    return bytes.first(std::min(end, bytes.size()));
}

// One line of the file as the profile functions see it. Views point into the file's bytes,
// so every line the program does not change is written back exactly as it was read.
struct Line {
    enum class Kind { Blank, Comment, Section, Key, Other };

    Kind kind = Kind::Blank;
    qsizetype begin = 0;
    qsizetype next = 0; // first byte of the following line
    bool terminated = false;
    QString name;           // section or key name, blanks removed
    QByteArrayView keyText; // the key as spelled in the file
    QByteArrayView value;   // raw value bytes, blanks removed
};

Line parseLine(QByteArrayView text) {
    Line line;
    const QByteArrayView content = trimmedBytes(text);
    if (content.isEmpty())
        return line;
    if (content.front() == ';') {
        line.kind = Line::Kind::Comment;
        return line;
    }
    if (content.front() == '[') {
        // ']' can be the second byte of a Chinese character, so look for it in the text.
        const QString header = gb18030::decode(content);
        const qsizetype close = header.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = trimBlanks(QStringView(header).sliced(1, close - 1));
            return line;
        }
    }
    // '=' is never part of a multi-byte character, so the first '=' byte splits the line.
    const qsizetype equals = content.indexOf('=');
    if (equals < 0) {
        line.kind = Line::Kind::Other;
        return line;
    }
    line.kind = Line::Kind::Key;
    line.keyText = trimmedBytes(content.first(equals));
    line.name = gb18030::decode(line.keyText);
    line.value = trimmedBytes(content.sliced(equals + 1));
    return line;
}

// A value between a matching pair of quotation marks, single or double, is read without
// them, as the private-profile functions do.
QByteArrayView unquoted(QByteArrayView value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

std::vector<Line> parseLines(QByteArrayView bytes) {
    std::vector<Line> lines;
    qsizetype begin = 0;
    while (begin < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', begin);
        const qsizetype end = newline < 0 ? bytes.size() : newline;
        Line line = parseLine(bytes.sliced(begin, end - begin));
        line.begin = begin;
        line.terminated = newline >= 0;
        line.next = newline < 0 ? bytes.size() : newline + 1;
        begin = line.next;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Where a key lives: the first section of that name, and the first key of that name in it.
struct Location {
    std::optional<std::size_t> section;
    std::optional<std::size_t> key;
    std::size_t lastFilled = 0; // last non-empty line of the section (its header at least)
};

Location locate(const std::vector<Line>& lines, QStringView section, QStringView key) {
    Location found;
    std::size_t i = 0;
    while (i < lines.size() &&
           !(lines[i].kind == Line::Kind::Section && sameName(lines[i].name, section)))
        ++i;
    if (i == lines.size())
        return found;
    found.section = i;
    found.lastFilled = i;
    for (++i; i < lines.size() && lines[i].kind != Line::Kind::Section; ++i) {
        if (lines[i].kind != Line::Kind::Blank)
            found.lastFilled = i;
        if (!found.key && lines[i].kind == Line::Kind::Key && sameName(lines[i].name, key))
            found.key = i;
    }
    return found;
}

std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

int hexDigit(QChar c) {
    const char16_t u = asciiLower(c);
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// "0x"/"0X" and hexadecimal digits, or decimal digits with an optional sign; nothing else,
// and only what fits in an int.
std::optional<int> parseInteger(QStringView text) {
    qsizetype i = 0;
    int base = 10;
    bool negative = false;
    if (text.size() > 2 && text[0] == u'0' && asciiLower(text[1]) == u'x') {
        base = 16;
        i = 2;
    } else if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    const qint64 limit = negative ? -qint64(INT_MIN) : qint64(INT_MAX);
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

// A value is one line of the file: a line break inside it would start a line of its own,
// which could read as another key or section, so it is written as a space. No byte of a
// GB18030 multi-byte character is a line break.
QByteArray valueBytes(const QString& value) {
    QByteArray bytes = gb18030::encode(value);
    bytes.replace('\r', ' ').replace('\n', ' ');
    return bytes;
}

} // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::ReadString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    const std::optional<QByteArray> bytes = readFile(path_);
    if (!bytes)
        return defaultValue;
    const std::vector<Line> lines = parseLines(*bytes);
    const Location at = locate(lines, trimBlanks(section), trimBlanks(key));
    if (!at.key)
        return defaultValue;
    return gb18030::decode(wholeCharacterPrefix(unquoted(lines[*at.key].value), maxValueBytes));
}

int SettingsFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    return parseInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool SettingsFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void SettingsFile::WriteString(const QString& section, const QString& key,
                               const QString& value) const {
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);

    QByteArray old;
    if (QFileInfo::exists(path_)) {
        // Never replace a file whose content could not be read.
        std::optional<QByteArray> bytes = readFile(path_);
        if (!bytes)
            throwWriteError();
        old = std::move(*bytes);
    }

    const std::vector<Line> lines = parseLines(old);
    const Location at = locate(lines, sectionName, keyName);
    QByteArray updated;
    updated.reserve(old.size() + keyName.size() + value.size() * 4 + 16);
    if (at.key) {
        const Line& line = lines[*at.key];
        updated.append(QByteArrayView(old).first(line.begin));
        updated.append(line.keyText).append('=').append(valueBytes(value)).append(lineEnd);
        updated.append(QByteArrayView(old).sliced(line.next));
    } else if (at.section) {
        const Line& last = lines[at.lastFilled];
        updated.append(QByteArrayView(old).first(last.next));
        if (!last.terminated)
            updated.append(lineEnd);
        updated.append(gb18030::encode(keyName)).append('=').append(valueBytes(value));
        updated.append(lineEnd);
        updated.append(QByteArrayView(old).sliced(last.next));
    } else {
        updated.append(old);
        if (!lines.empty()) {
            if (!lines.back().terminated)
                updated.append(lineEnd);
            // The new section is set off from the one before it by an empty line.
            if (lines.back().kind != Line::Kind::Blank)
                updated.append(lineEnd);
        }
        updated.append('[').append(gb18030::encode(sectionName)).append(']').append(lineEnd);
        updated.append(gb18030::encode(keyName)).append('=').append(valueBytes(value));
        updated.append(lineEnd);
    }

    // The same content again is no write, unless a write would be refused: a read-only
    // file is reported as before.
    if (updated == old && QFileInfo::exists(path_) && QFileInfo(path_).isWritable())
        return;

    // Write a new file and rename it over the old one, so that a crash or a full disk
    // leaves the old file whole. Where the folder takes no new file (the file alone is
    // writable) it is written in place, and there a crash can leave half a file.
    // Unbuffered: a write refused from QSaveFile's buffer (a full disk) would not stop
    // commit() from renaming the empty new file over the old one.
    QSaveFile file(path_);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(updated) != updated.size() || !file.commit())
        throwWriteError();
}

void SettingsFile::WriteInteger(const QString& section, const QString& key, int value) const {
    WriteString(section, key, QString::number(value));
}

void SettingsFile::WriteBool(const QString& section, const QString& key, bool value) const {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsFile::throwWriteError() const {
    const int systemError = errno;
    throw SettingsWriteError(
        QStringLiteral("Unable to write to %1")
            .arg(QDir::toNativeSeparators(QFileInfo(path_).absoluteFilePath())),
        diagnoseWriteFailure(path_, systemError));
}

} // namespace quillbox
