#pragma once

#include "desktop/DesktopIntegration.h"

#include <QString>
#include <array>

namespace quillbox {

// One of the five looks: its style sheet file in the resources
// (:/quillbox/skins/<name>.qss).
struct Skin {
    const char* name;
};

inline constexpr std::array<Skin, kSkinCount> kSkins{{
    {"default"},
    {"xp"},
    {"apple"},
    {"christmas"},
    {"vista"},
}};

// The complete application style sheet of skin index: the shared rules of every skin
// (common.qss) with the skin's colours and measures put in for their @names, followed by
// the skin's own rules. Empty for an index outside 0 .. kSkinCount - 1.
QString skinStyleSheet(int index);

// Puts the values of the "@name: value;" lines found in definitions in for every @name
// in sheet; a name without a value stays as it is.
QString fillSkinTemplate(const QString& sheet, const QString& definitions);

} // namespace quillbox
