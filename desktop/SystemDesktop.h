#pragma once

#include "desktop/AutostartEntry.h"
#include "desktop/DesktopIntegration.h"

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>

namespace quillbox {

struct SystemDesktopSetup {
    QIcon icon;              // the program's icon, 16 to 48 pixels
    QString autostartFolder; // where the login entry goes (systemAutostartFolder())
    QString executable;      // the running program, named by the login entry
    int skin = 0;            // the skin every window has from its creation (else the first)
};

// The desktop integration of the running program: application-wide style sheets for the
// skins, a QSystemTrayIcon (CoolTrayIcon1) and the XDG autostart entry. Made before the
// main window, it gives every window the stored skin's look from its creation. The style
// sheet stays the application's after this object is gone.
class SystemDesktop : public DesktopIntegration {
public:
    explicit SystemDesktop(SystemDesktopSetup setup);

    void attachTray(QMenu& menu, std::function<void()> clicked) override;
    void setTrayIconVisible(bool visible) override;
    bool isTrayIconVisible() const override;
    bool canHideInTray() const override;
    void loadSkin(int index) override;
    void setStartAtLogin(bool on) override;

    // The icon (tests look at its picture, tooltip and menu, and raise its clicks).
    QSystemTrayIcon& trayIcon() { return trayIcon_; }
    const AutostartEntry& autostartEntry() const { return autostart_; }

private:
    void iconActivated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon trayIcon_;
    QPointer<QMenu> menu_;
    std::function<void()> clicked_;
    AutostartEntry autostart_;
};

} // namespace quillbox
