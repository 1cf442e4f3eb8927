#include "app/StartupChoices.h"

#include "core/SettingsFile.h"
#include "core/SettingsKeys.h"
#include "desktop/DesktopIntegration.h"

namespace quillbox {

bool isTrayStart(const QStringList& arguments) {
    return !arguments.isEmpty() && arguments.first() == QLatin1StringView("/C");
}

StartupChoices startupChoices(const SettingsFile& file, const QStringList& arguments) {
    using namespace settings;
    StartupChoices choices;
    const int skin = readSetting(file, Key::Skin);
    choices.skin = skin >= 0 && skin < kSkinCount ? std::optional<int>(skin) : std::nullopt;
    choices.startAtLogin = readFlag(file, Key::RunStart);
    choices.minimizeSwitch = readFlag(file, Key::Minimize);
    choices.iconSwitch = choices.minimizeSwitch || readFlag(file, Key::TrayIcon);
    choices.trayStart = isTrayStart(arguments);
    choices.zoom = readSetting(file, Key::Zoom);
    return choices;
}

} // namespace quillbox
