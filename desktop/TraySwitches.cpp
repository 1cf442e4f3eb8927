#include "desktop/TraySwitches.h"

#include "core/SettingsFile.h"
#include "core/SettingsKeys.h"
#include "desktop/DesktopIntegration.h"

#include <QAction>

namespace quillbox {

TraySwitches::TraySwitches(QAction& iconSwitch, QAction& minimizeSwitch,
                           DesktopIntegration& desktop)
    : icon_(iconSwitch), minimize_(minimizeSwitch), desktop_(desktop) {}

void TraySwitches::restore(bool iconSwitch, bool minimizeSwitch) {
    icon_.setChecked(iconSwitch || minimizeSwitch);
    minimize_.setChecked(minimizeSwitch);
    iconFollowsSwitch();
}

void TraySwitches::iconFollowsSwitch() {
    if (icon_.isChecked()) {
        desktop_.setTrayIconVisible(true);
    } else {
        minimize_.setChecked(false);
        desktop_.setTrayIconVisible(false);
    }
}

void TraySwitches::iconSwitchChosen(const ReopenSettings& reopen) {
    icon_.setChecked(!icon_.isChecked());
    iconFollowsSwitch();
    const SettingsFile& file = reopen();
    file.WriteBool(settings::setupSection(), settings::trayIconKey(), icon_.isChecked());
    file.WriteBool(settings::setupSection(), settings::minimizeKey(), minimize_.isChecked());
}

void TraySwitches::minimizeSwitchChosen(const ReopenSettings& reopen) {
    minimize_.setChecked(!minimize_.isChecked());
    if (minimize_.isChecked())
        icon_.setChecked(true);
    reopen().WriteBool(settings::setupSection(), settings::minimizeKey(), minimize_.isChecked());
    iconFollowsSwitch();
    reopen().WriteBool(settings::setupSection(), settings::trayIconKey(), icon_.isChecked());
}

} // namespace quillbox
