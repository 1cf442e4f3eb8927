/*
 * Checks SettingsFile against raw byte input. The input is cut at each 0x1E byte: the first piece
 * becomes the file's raw contents, and every later piece is one write. A write's first two bytes
 * pick a section, a key and one of three spellings of each from the tables below, and the rest,
 * read as UTF-8, is the value. After each write all 25 canonical pairs are read again and compared
 * with the previous snapshot. Only the written pair may change, and it must equal the value
 * whenever readsBackAsWritten says it should; any breach goes to fail.
 */
#include "core/Errors.h"
#include "core/Gb18030.h"
#include "core/SettingsFile.h"
#include "tests/fuzz/FuzzTargets.h"

#include <QFile>
#include <QTemporaryDir>

namespace quillbox::fuzz {
namespace {

// The names the program uses and a few more, each in the spellings a write may use; a
// write names one of them, the reads look at all of them.
struct Name {
    // Reads always use the canonical name while a write uses one of the spellings, so a write
    // under "SETUP" or " setup " must show up when "Setup" is read.
    const char16_t* canonical;
    const char16_t* spellings[3];
};

constexpr Name kSections[] = {
    {u"Setup", {u"Setup", u"SETUP", u" setup "}},
    {u"KeyWord_List", {u"KeyWord_List", u"keyword_list", u"KeyWord_List"}},
    {u"S_List", {u"S_List", u"s_list", u"\tS_List"}},
    {u"Option", {u"Option", u"OPTION", u"Option"}},
    {u"设置", {u"设置", u"设置", u" 设置"}},
};

constexpr Name kKeys[] = {
    {u"Skin", {u"Skin", u"skin", u"SKIN"}},
    {u"Item1", {u"Item1", u"item1", u" Item1"}},
    {u"Item10", {u"Item10", u"ITEM10", u"Item10"}},
    {u"TrayIcon", {u"TrayIcon", u"trayicon", u"TrayIcon "}},
    {u"键", {u"键", u"键", u"键"}},
};

constexpr qsizetype kSectionCount = std::size(kSections);
constexpr qsizetype kKeyCount = std::size(kKeys);
// Default for reads of absent keys. Its first character is below the blank, so readsBackAsWritten
// rejects any value equal to it, and an absent key can never pass for a checked write.
const QString kMissing = QStringLiteral("\x01missing");

QString text(const char16_t* name) {
    return QString::fromUtf16(name);
}

using Snapshot = QList<QString>; // every section and key, sections outer

// Reads in section-major order, so the pair (s, k) lands at index s * kKeyCount + k, the formula
// the write loop uses. The typed reads' results are dropped; only that they return matters.
Snapshot readAll(const SettingsFile& settings) {
    Snapshot values;
    for (const Name& section : kSections)
        for (const Name& key : kKeys)
            values.append(
                settings.ReadString(text(section.canonical), text(key.canonical), kMissing));
    // The typed reads must cope with whatever the file holds.
    settings.ReadInteger(QStringLiteral("Setup"), QStringLiteral("Skin"), 0);
    settings.ReadBool(QStringLiteral("Setup"), QStringLiteral("TrayIcon"), true);
    return values;
}

// A value that reads back exactly as written: nothing the reading trims or unquotes,
// nothing that starts a new line, and within the length a read returns.
bool readsBackAsWritten(const QString& value) {
    if (value.isEmpty())
        return true;
    // A control character or blank at either end rules the value out, since reading may trim it.
    if (value.front().unicode() <= u' ' || value.back().unicode() <= u' ')
        return false;
    // A value wrapped in matching double or single quotes may be unquoted on read; a lone quote
    // character is still checked.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return false;
    if (value.contains(u'\n') || value.contains(u'\r'))
        return false;
    // Unpaired surrogates have no GB18030 form.
    if (gb18030::decode(gb18030::encode(value)) != value)
        return false;
    // 2047 is the largest GB18030 byte length checked for exact read-back. Longer values are still
    // written and still checked for changes to other pairs.
    return gb18030::byteLength(value) <= 2047;
}

} // namespace

void settingsFile(QByteArrayView input) {
    // Static, so one folder serves every input in the process; the file in it is truncated and
    // rewritten at the start of each run.
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("配置文件.ini"));
    const QList<QByteArrayView> parts = [&] {
        QList<QByteArrayView> split;
        qsizetype begin = 0;
        // Example: "A\x1eB\x1e" gives "A", "B" and an empty last piece. With no separator the
        // whole input is parts[0], so parts is never empty and parts[0] below is always valid.
        for (qsizetype at = input.indexOf('\x1e'); at >= 0; at = input.indexOf('\x1e', begin)) {
            split.append(input.sliced(begin, at - begin));
            begin = at + 1;
        }
        split.append(input.sliced(begin));
        return split;
    }();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(parts[0].data(), parts[0].size()) != parts[0].size())
            fail("settings_file", QStringLiteral("cannot write %1").arg(path));
    }

    const SettingsFile settings(path);
    Snapshot before = readAll(settings);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArrayView write = parts[i];
        // Pieces shorter than two bytes, such as a trailing empty one, name no pair and are
        // skipped.
        if (write.size() < 2)
            continue;
        const auto sectionByte = static_cast<unsigned char>(write[0]);
        const auto keyByte = static_cast<unsigned char>(write[1]);
        // Example: sectionByte 7 picks kSections[7 % 5 = 2], S_List, with spelling 7 / 5 % 3 = 1,
        // "s_list". keyByte 13 picks kKeys[3], TrayIcon, with spelling 13 / 5 % 3 = 2, "TrayIcon
        // ".
        const Name& section = kSections[sectionByte % kSectionCount];
        const Name& key = kKeys[keyByte % kKeyCount];
        const QString value = QString::fromUtf8(write.sliced(2));
        settings.WriteString(text(section.spellings[sectionByte / kSectionCount % 3]),
                             text(key.spellings[keyByte / kKeyCount % 3]), value);

        const Snapshot after = readAll(settings);
        // Same index as readAll: S_List (2) with TrayIcon (3) gives 2 * 5 + 3 = 13.
        const qsizetype written = (sectionByte % kSectionCount) * kKeyCount + keyByte % kKeyCount;
        for (qsizetype at = 0; at < after.size(); ++at) {
            if (at != written && after[at] != before[at])
                fail("settings_file",
                     QStringLiteral("writing [%1] %2 changed [%3] %4 from \"%5\" to \"%6\"")
                         .arg(text(section.canonical), text(key.canonical),
                              text(kSections[at / kKeyCount].canonical),
                              text(kKeys[at % kKeyCount].canonical), before[at], after[at]));
        }
        if (readsBackAsWritten(value) && after[written] != value)
            fail("settings_file",
                 QStringLiteral("[%1] %2 written as \"%3\" reads \"%4\"")
                     .arg(text(section.canonical), text(key.canonical), value, after[written]));
        // The next write is compared against the state after this one, so each step only blames
        // its own write.
        before = after;
    }
}

} // namespace quillbox::fuzz
