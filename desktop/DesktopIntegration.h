#pragma once

namespace quillbox {

class TForm1;

// What the main window asks of the desktop: the notification-area icon and the skins.
// The main window owns one and calls it at fixed points of its start-up and from its
// menu handlers; this base does nothing, so the program runs without tray or skins until
// an implementation is plugged in where the program is put together (runProgram).
class DesktopIntegration {
public:
    virtual ~DesktopIntegration() = default;

    // Called once, at the end of the main window's constructor, before the creation step:
    // the menus, the context menu PopupMenu2 and the handlers exist from here on.
    virtual void attach(TForm1& /*form*/) {}

    // Places the notification-area icon (tooltip and menu PopupMenu2) or takes it away.
    virtual void setTrayIconVisible(bool /*visible*/) {}

    // ApplySkin: makes skin index (0..4) the look of every window, marks its item of the
    // skin menu and stores the index in the settings file.
    virtual void applySkin(int /*index*/) {}
};

} // namespace quillbox
