#pragma once

#include <QStringList>
#include <optional>

namespace quillbox {

class SettingsFile;

// "/C" as the first argument (exactly: capital C, nothing around it) starts the program
// with its main window hidden and the notification-area icon shown.
bool isTrayStart(const QStringList& arguments);

// What start-up sets from the settings file and the command line, decided before any of it
// is applied.
struct StartupChoices {
    bool startAtLogin = false; // the mark of N28, from "RunStart" alone
    // The marks of N22 and N23 after reconciling them: minimizing to the notification area
    // needs the icon, and no icon means no minimizing there. The icon is shown exactly when
    // iconSwitch is on, until a tray start shows it anyway.
    bool iconSwitch = true;
    bool minimizeSwitch = true;
    // The skin whose menu handler runs (it stores the index again); none for a stored value
    // outside 0..4, which keeps the first skin's look, marks nothing and rewrites nothing.
    std::optional<int> skin = 0;
    bool trayStart = false; // "/C": only the icon, the main window stays hidden
    int zoom = 100;         // entry view and notes box, in percent, as stored (see zoomLevelOf)

    bool operator==(const StartupChoices&) const = default;
};

// Reads "Setup" "Skin", "TrayIcon", "Min", "Zoom" and "Option" "RunStart" (a missing file
// reads as the defaults) and looks at the first argument. Writes nothing.
StartupChoices startupChoices(const SettingsFile& settings, const QStringList& arguments);

} // namespace quillbox
