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
};

// The desktop integration of the running program: a QSystemTrayIcon and the XDG autostart
// entry.
class SystemDesktop : public DesktopIntegration {
public:
    explicit SystemDesktop(SystemDesktopSetup setup);

    void attachTray(const QString& name, QMenu& menu, std::function<void()> clicked) override;
    void setTrayIconVisible(bool visible) override;
    bool isTrayIconVisible() const override;
    bool canHideInTray() const override;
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
