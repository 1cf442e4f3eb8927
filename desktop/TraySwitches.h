#pragma once

#include <functional>
#include <memory>

class QAction;
class QObject;
class QWidget;

namespace quillbox {

class DesktopIntegration;
class SettingsFile;

// The icon switch (N22) and the tray-minimize switch (N23): their check marks are the only
// copy of them. Every operation re-establishes the two rules between them: minimizing to
// the notification area needs the icon switch on, and the icon is shown exactly when the
// icon switch is on (a tray start shows it anyway, until either switch is next chosen).
class TraySwitches {
public:
    // Opens the settings file afresh and returns it.
    using ReopenSettings = std::function<const SettingsFile&()>;

    TraySwitches(QAction& iconSwitch, QAction& minimizeSwitch, DesktopIntegration& desktop);
    ~TraySwitches();

    // From now on minimizing `window` with the tray-minimize switch marked hides it into
    // the notification area, but only where the icon is there to bring it back; otherwise
    // it is an ordinary minimize.
    void hideOnMinimize(QWidget& window);

    // Start-up: sets the reconciled marks and shows or hides the icon; writes nothing.
    void restore(bool iconSwitch, bool minimizeSwitch);

    // N22: reverses the icon switch, then writes "TrayIcon" and "Min".
    void iconSwitchChosen(const ReopenSettings& reopen);
    // N23: reverses the tray-minimize switch, writes "Min", then, after the icon follows
    // the switches, writes "TrayIcon". A refused write ends it there.
    void minimizeSwitchChosen(const ReopenSettings& reopen);

private:
    void iconFollowsSwitch();

    QAction& icon_;
    QAction& minimize_;
    DesktopIntegration& desktop_;
    std::unique_ptr<QObject> minimizeWatch_;
};

} // namespace quillbox
