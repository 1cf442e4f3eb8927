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
    const int skin = file.ReadInteger(setupSection(), skinKey(), 0);
    choices.skin = skin >= 0 && skin < kSkinCount ? std::optional<int>(skin) : std::nullopt;
    choices.startAtLogin = file.ReadBool(optionSection(), runStartKey(), false);
    choices.minimizeSwitch = file.ReadBool(setupSection(), minimizeKey(), true);
    choices.iconSwitch =
        choices.minimizeSwitch || file.ReadBool(setupSection(), trayIconKey(), true);
    choices.trayStart = isTrayStart(arguments);
    return choices;
}

} // namespace quillbox
