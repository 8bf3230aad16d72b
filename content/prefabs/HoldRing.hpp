#pragma once
#include <string>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class HoldPress;
}

namespace salon::content {

struct HoldRingConfig {
    engine::GameObject* receiver = nullptr;  // the button itself when empty
    std::string message;
    const char* layer = kLayerUI;
    int order = 0;       // the button's picture; the ring is drawn over it
    float scale = 1.0f;  // the ring about the button's centre, in the button's own units
};

inline constexpr int kHoldRingPieces = 12;

// Makes `button` (which has its collider) answer only a hold of about a second: the ring of
// ui/hold_ring pieces that fills around it over its faint track, and the HoldPress that sends.
HoldPress* MakeHoldRing(SceneBuilder& b, engine::GameObject* button, const HoldRingConfig& config);

}  // namespace salon::content
