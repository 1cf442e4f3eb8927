#pragma once

#include <QString>
#include <array>

namespace quillbox {

// The five skins, in menu order: 默认, Windows XP, 苹果, 圣诞, Windows Vista.
inline constexpr int kSkinCount = 5;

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

// What the main window asks for when a skin is chosen. The program plugs in
// ApplicationSkins where it is put together (runProgram); a window made without one gets
// NullSkins (as in most tests).
class SkinLoader {
public:
    virtual ~SkinLoader() = default;

    // Makes skin index (0 .. kSkinCount - 1) the look of every window of the program, the
    // open ones at once; any other index changes nothing.
    virtual void loadSkin(int index) = 0;
};

// The skins as the application's style sheet. Made before the main window, it gives every
// window the stored skin's look from its creation, so the start-up's own choice of that
// skin later finds it in place. The sheet stays the application's after this object is gone.
class ApplicationSkins final : public SkinLoader {
public:
    // stored: the skin of the settings file; any other index gives the first skin's look.
    explicit ApplicationSkins(int stored);
    void loadSkin(int index) override;
};

// No looks: every window keeps the style it has.
class NullSkins final : public SkinLoader {
public:
    void loadSkin(int) override {}
};

} // namespace quillbox
