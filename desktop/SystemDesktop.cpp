#include "desktop/SystemDesktop.h"

#include "core/Product.h"

#include <QAction>
#include <QMenu>

namespace quillbox {

SystemDesktop::SystemDesktop(SystemDesktopSetup setup)
    : autostart_(std::move(setup.autostartFolder), std::move(setup.executable)) {
    trayIcon_.setIcon(setup.icon);
    trayIcon_.setToolTip(appTitle());
    QObject::connect(&trayIcon_, &QSystemTrayIcon::activated, &trayIcon_,
                     [this](QSystemTrayIcon::ActivationReason reason) { iconActivated(reason); });
}

void SystemDesktop::attachTray(const QString& name, QMenu& menu, std::function<void()> clicked) {
    trayIcon_.setObjectName(name);
    menu_ = &menu;
    clicked_ = std::move(clicked);
    trayIcon_.setContextMenu(&menu);
}

void SystemDesktop::iconActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (clicked_)
            clicked_();
        break;
    case QSystemTrayIcon::DoubleClick:
        if (menu_ && menu_->defaultAction())
            menu_->defaultAction()->trigger();
        break;
    default:
        // The right button opens the context menu by itself.
        break;
    }
}

void SystemDesktop::setTrayIconVisible(bool visible) {
    trayIcon_.setVisible(visible);
}

bool SystemDesktop::isTrayIconVisible() const {
    return trayIcon_.isVisible();
}

bool SystemDesktop::canHideInTray() const {
    return trayIcon_.isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemDesktop::setStartAtLogin(bool on) {
    if (on)
        autostart_.add();
    else
        autostart_.remove();
}

} // namespace quillbox
