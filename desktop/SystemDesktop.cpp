#include "desktop/SystemDesktop.h"

#include "core/Product.h"
#include "desktop/Skins.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace quillbox {

SystemDesktop::SystemDesktop(SystemDesktopSetup setup)
    : autostart_(std::move(setup.autostartFolder), std::move(setup.executable)) {
    trayIcon_.setObjectName(QStringLiteral("CoolTrayIcon1"));
    trayIcon_.setIcon(setup.icon);
    trayIcon_.setToolTip(appTitle());
    QObject::connect(&trayIcon_, &QSystemTrayIcon::activated, &trayIcon_,
                     [this](QSystemTrayIcon::ActivationReason reason) { iconActivated(reason); });
    // The look every window has from its creation: the stored skin, applied once, which
    // the start-up's own choice of it then leaves in place.
    loadSkin(setup.skin >= 0 && setup.skin < kSkinCount ? setup.skin : 0);
}

void SystemDesktop::attachTray(QMenu& menu, std::function<void()> clicked) {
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

void SystemDesktop::loadSkin(int index) {
    if (index < 0 || index >= kSkinCount)
        return;
    // Setting the sheet repolishes every widget; the sheet already in place (the first
    // skin restored at start-up, a skin chosen again) looks the same without it.
    const QString sheet = skinStyleSheet(index);
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
}

void SystemDesktop::setStartAtLogin(bool on) {
    if (on)
        autostart_.add();
    else
        autostart_.remove();
}

} // namespace quillbox
