#pragma once

#include <functional>

class QMenu;
class QString;

namespace quillbox {

// What the main window asks of the desktop: the notification-area icon and starting at
// login. The main window owns one and calls it from its creation step, its menu handlers
// and its tray switches (TraySwitches); none of it touches a check mark (the tray switches
// keep theirs) or the settings file (the window writes it). The program plugs in
// SystemDesktop where it is put together (runProgram); a window made without one gets a
// NullDesktop (as in most tests).
class DesktopIntegration {
public:
    virtual ~DesktopIntegration() = default;

    // Called once by the main window's constructor: the name the window gives its icon
    // (its objectName), the icon's context menu (whose default item a double click runs)
    // and what a left click on the icon runs.
    virtual void attachTray(const QString& name, QMenu& menu, std::function<void()> clicked) = 0;

    // Places the notification-area icon (picture, tooltip, menu) or takes it away.
    virtual void setTrayIconVisible(bool visible) = 0;
    virtual bool isTrayIconVisible() const = 0;

    // True when a hidden main window can be brought back: the icon is shown in a
    // notification area that exists. Minimizing hides the window only then.
    virtual bool canHideInTray() const = 0;

    // Adds or removes the entry that starts the program at login with "/C". Adding throws
    // FileWriteError("Failed to set data for 'Quill_Box'") when the entry cannot be written;
    // removing a missing or protected entry says nothing.
    virtual void setStartAtLogin(bool on) = 0;
};

// No tray, no autostart: the window runs without a desktop.
class NullDesktop final : public DesktopIntegration {
public:
    void attachTray(const QString&, QMenu&, std::function<void()>) override {}
    void setTrayIconVisible(bool) override {}
    bool isTrayIconVisible() const override { return false; }
    bool canHideInTray() const override { return false; }
    void setStartAtLogin(bool) override {}
};

} // namespace quillbox
