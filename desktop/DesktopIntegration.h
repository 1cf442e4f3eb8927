#pragma once

#include <functional>

class QMenu;

namespace quillbox {

// The five skins, in menu order: 默认, Windows XP, 苹果, 圣诞, Windows Vista.
inline constexpr int kSkinCount = 5;

// What the main window asks of the desktop: the skins, the notification-area icon and
// starting at login. The main window owns one and calls it from its creation step, its
// menu handlers and its tray switches (TraySwitches); none of it touches a check mark or
// the settings file, which the window and the tray switches keep. The program plugs in
// SystemDesktop where it is put together (runProgram); a window made without one gets a
// NullDesktop (as in most tests).
class DesktopIntegration {
public:
    virtual ~DesktopIntegration() = default;

    // Called once by the main window's constructor: the icon's context menu (PopupMenu2,
    // whose default item a double click runs) and what a left click on the icon runs.
    virtual void attachTray(QMenu& menu, std::function<void()> clicked) = 0;

    // Places the notification-area icon (picture, tooltip, menu) or takes it away.
    virtual void setTrayIconVisible(bool visible) = 0;
    virtual bool isTrayIconVisible() const = 0;

    // True when a hidden main window can be brought back: the icon is shown in a
    // notification area that exists. Minimizing hides the window only then.
    virtual bool canHideInTray() const = 0;

    // Makes skin index (0 .. kSkinCount - 1) the look of every window of the program, the
    // open ones at once; any other index changes nothing.
    virtual void loadSkin(int index) = 0;

    // Adds or removes the entry that starts the program at login with "/C". Adding throws
    // FileWriteError("Failed to set data for 'Quill_Box'") when the entry cannot be written;
    // removing a missing or protected entry says nothing.
    virtual void setStartAtLogin(bool on) = 0;
};

// No tray, no skins, no autostart: the window runs without a desktop.
class NullDesktop final : public DesktopIntegration {
public:
    void attachTray(QMenu&, std::function<void()>) override {}
    void setTrayIconVisible(bool) override {}
    bool isTrayIconVisible() const override { return false; }
    bool canHideInTray() const override { return false; }
    void loadSkin(int) override {}
    void setStartAtLogin(bool) override {}
};

} // namespace quillbox
