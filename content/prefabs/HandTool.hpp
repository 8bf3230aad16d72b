#pragma once
#include <array>
#include <string>

#include "content/prefabs/ToolTray.hpp"

namespace salon {
class HairComponent;
}

namespace salon::content {

struct HandToolConfig {
    std::string name = "Keo";
    std::string sprite;
    const char* layer = "Item";
    int order = 10;
    float probeSize = 0.3f;  // the cutting point, not the whole blade
    std::array<HairComponent*, 6> pieces{};  // L1, L2, L3, R1, R2, R3
};

// The scissors, waiting (inactive) until a flick on the tray's icon brings them out; released,
// they cut what their probe highlights.
engine::GameObject* MakeScissors(SceneBuilder& b, const HandToolConfig& config, const ToolTray& tray);

}  // namespace salon::content
