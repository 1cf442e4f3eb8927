#pragma once

#include <QString>

// The sections and keys of "配置文件.ini", in one place for every unit that reads or writes
// them.
namespace quillbox::settings {

inline QString setupSection() {
    return QStringLiteral("Setup");
}
inline QString optionSection() {
    return QStringLiteral("Option");
}
inline QString keywordHistorySection() {
    return QStringLiteral("KeyWord_List");
}
inline QString initialsHistorySection() {
    return QStringLiteral("S_List");
}

// Setup: the skin's index (integer, default 0), the icon switch and the tray-minimize
// switch (booleans, default on).
inline QString skinKey() {
    return QStringLiteral("Skin");
}
inline QString trayIconKey() {
    return QStringLiteral("TrayIcon");
}
inline QString minimizeKey() {
    return QStringLiteral("Min");
}
// Option: start at login (boolean, default off).
inline QString runStartKey() {
    return QStringLiteral("RunStart");
}
// The history sections: Item1 .. Item10.
inline QString historyItemKey(int position) {
    return QStringLiteral("Item%1").arg(position);
}

} // namespace quillbox::settings
