#pragma once

#include <memory>

class QAction;
class QObject;
class QWidget;

namespace quillbox {

class DesktopIntegration;

// The icon switch (N22) and the tray-minimize switch (N23): their check marks are the only
// copy of them. Every operation re-establishes the two rules between them: minimizing to
// the notification area needs the icon switch on, and the icon is shown exactly when the
// icon switch is on (a tray start shows it anyway, until either switch is next chosen).
// The switches only switch; the window stores their marks.
class TraySwitches {
public:
    TraySwitches(QAction& iconSwitch, QAction& minimizeSwitch, DesktopIntegration& desktop);
    ~TraySwitches();

    // From now on minimizing `window` with the tray-minimize switch marked hides it into
    // the notification area, but only where the icon is there to bring it back; otherwise
    // it is an ordinary minimize.
    void hideOnMinimize(QWidget& window);

    // Start-up: sets the reconciled marks and shows or hides the icon.
    void restore(bool iconSwitch, bool minimizeSwitch);

    // N22: reverses the icon switch; the icon follows at once.
    void iconSwitchChosen();
    // N23: reverses the tray-minimize switch (marking it marks the icon switch too); the
    // icon stays as it is until iconFollowsSwitch.
    void minimizeSwitchChosen();
    // Shows the icon when the icon switch is on; otherwise clears the tray-minimize switch
    // and takes the icon away.
    void iconFollowsSwitch();

    bool iconSwitchOn() const;
    bool minimizeSwitchOn() const;

private:
    QAction& icon_;
    QAction& minimize_;
    DesktopIntegration& desktop_;
    std::unique_ptr<QObject> minimizeWatch_;
};

} // namespace quillbox
