#pragma once
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/styling/Maysaytoc.hpp"
#include "game/tools/DrapItem.hpp"

namespace salon {
class MirrorSteam;
}  // namespace salon

namespace salon::content {

struct MirrorSteamConfig {
    engine::Vector3 at{0, 1.7f, 0};  // world: the centre of the backdrop's mirror glass
    const char* layer = kLayerBackground;
    int order = 1;                   // just over the backdrop, under anything sitting on the mirror
    DrapItem* shower = nullptr;      // steams the mirror the first time it is held
    DrapItem* dryer = nullptr;       // clears it while held
    Maysaytoc* drying = nullptr;     // its end takes the rest of the mist away
    // The warm air clears round a point hung from this (the dryer's nozzle or its air), `clearAt`
    // from it in its own space, so it turns with the dryer.
    engine::Transform* warmAir = nullptr;
    engine::Vector3 clearAt{};
    float radius = 70;  // texture pixels, which are screen pixels
};

// The steam on the mirror: its picture, a Paint that clears it under the warm air, and the
// MirrorSteam behaviour that tells the story. Returns null when there is no picture to show.
MirrorSteam* MakeMirrorSteam(SceneBuilder& b, const MirrorSteamConfig& config);

}  // namespace salon::content
