#pragma once

#include "core/SettingsFile.h"

#include <QString>
#include <array>

// The sections and keys of "配置文件.ini", in one place for every unit that reads or writes
// them.
namespace quillbox::settings {

// The single settings, each one row of kKeys.
enum class Key { Skin, TrayIcon, Minimize, RunStart, Zoom };

// Where a setting is and what a missing or unreadable entry reads as. Booleans are
// stored as 1 and 0.
struct KeyEntry {
    Key key;
    const char* section;
    const char* name;
    int defaultValue;
};

inline constexpr std::array<KeyEntry, 5> kKeys{{
    {Key::Skin, "Setup", "Skin", 0},         // the skin's index
    {Key::TrayIcon, "Setup", "TrayIcon", 1}, // the icon switch
    {Key::Minimize, "Setup", "Min", 1},      // the tray-minimize switch
    {Key::RunStart, "Option", "RunStart", 0},
    {Key::Zoom, "Setup", "Zoom", 100}, // entry view and notes box, in percent
}};

constexpr const KeyEntry& keyEntry(Key key) {
    return kKeys[static_cast<std::size_t>(key)];
}
static_assert(keyEntry(Key::RunStart).key == Key::RunStart, "kKeys is in the order of Key");
static_assert(keyEntry(Key::Zoom).key == Key::Zoom, "kKeys is in the order of Key");

inline int readSetting(const SettingsFile& file, Key key) {
    const KeyEntry& e = keyEntry(key);
    return file.ReadInteger(QLatin1StringView(e.section), QLatin1StringView(e.name),
                            e.defaultValue);
}
inline bool readFlag(const SettingsFile& file, Key key) {
    return readSetting(file, key) != 0;
}
// Throws SettingsWriteError as SettingsFile does.
inline void writeSetting(const SettingsFile& file, Key key, int value) {
    const KeyEntry& e = keyEntry(key);
    file.WriteInteger(QLatin1StringView(e.section), QLatin1StringView(e.name), value);
}

// The two history sections, each with the keys Item1 .. Item10.
inline QString keywordHistorySection() {
    return QStringLiteral("KeyWord_List");
}
inline QString initialsHistorySection() {
    return QStringLiteral("S_List");
}
inline QString historyItemKey(int position) {
    return QStringLiteral("Item%1").arg(position);
}

// The place of the meaning and sound search window (QWidget::saveGeometry, Base64).
inline QString studySearchSection() {
    return QStringLiteral("StudySearch");
}
inline QString studySearchGeometryKey() {
    return QStringLiteral("Geometry");
}

} // namespace quillbox::settings
