#pragma once
#include <optional>
#include <string>

#include "content/prefabs/CustomerVariant.hpp"
#include "game/level/TargetLook.hpp"

namespace engine {
class World;
class PreparationQueue;
}

namespace salon::content {

enum class SkinTone { Light, Golden, Deep };

// What a level sets about its customer: skin, and each piece's starting style, length and colour.
struct CustomerLook {
    SkinTone skin = SkinTone::Light;
    int style[6] = {2, 2, 2, 2, 2, 2};   // L1, L2, L3, R1, R2, R3
    int length[6] = {4, 4, 4, 4, 4, 4};
    int colour[6] = {12, 12, 12, 12, 12, 12};
    CustomerVariant variant{};  // her face and top
};

const char* ToneName(SkinTone tone);

struct SalonSceneConfig {
    CustomerLook look{};
    // What a story level asks for; none in free mode, or when the level file gives none.
    std::optional<TargetLook> target{};
    // No washing and no target: the tray is out from the start, with the free-mode panels.
    bool freeMode = false;
    // The level a good enough look opens; its unlock key is its name.
    std::string nextLevel{};
};

// The salon with the customer in her chair, her six hair pieces, the stages and the tool tray.
void BuildSalonScene(engine::World& world, const SalonSceneConfig& config);
inline void BuildSalonScene(engine::World& world, const CustomerLook& look) {
    SalonSceneConfig config;
    config.look = look;
    BuildSalonScene(world, config);
}

// What building the salon does beyond reading its files, done ahead: its hair's selection areas.
void PrepareSalonScene(engine::World& world, const SalonSceneConfig& config, engine::PreparationQueue& queue);

// Ends the washing, drying and combing of a built salon at once, as if they had been played, and
// brings out the tray: for tests and tools that start at the cut. False, with a log line, when
// the scene has no stages.
bool SkipToTheTray(engine::World& world);

}  // namespace salon::content
