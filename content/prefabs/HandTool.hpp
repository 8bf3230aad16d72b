#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/ToolTray.hpp"
#include "content/scenes/SceneNames.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/render/Sprite.hpp"

namespace salon {
class HairComponent;
}

namespace salon::content {

struct HandToolConfig {
    std::string name = "Keo";
    std::string sprite{};
    const char* layer = kLayerItem;
    int order = 10;
    float probeSize = 0.3f;  // the cutting point, not the whole blade
    std::array<HairComponent*, 6> pieces{};  // L1, L2, L3, R1, R2, R3
};

// The scissors, waiting (inactive) until a flick on the tray's icon brings them out; released,
// they cut what their probe (their child, at the pivot) highlights.
engine::GameObject* MakeScissors(SceneBuilder& b, const HandToolConfig& config, const ToolTray& tray);

// What the styling tools share: a tool held by its pivot, with a probe (its last child) at the
// point that works on the hair, launched by a tray icon and put away into the tray.
struct StylingToolConfig {
    std::string name{};
    const char* layer = kLayerItem;
    std::array<HairComponent*, 6> pieces{};  // L1, L2, L3, R1, R2, R3
    engine::Vector3 probeAt{};               // local to the pivot
    engine::Vector2 probeSize{0.5f, 0.5f};
    std::shared_ptr<const engine::AudioClip> sound{};  // looped while the tool works
    // Where the pivot goes during the second of work, per entry of the tool's list (the top pair
    // first and last: L1, L2, L3, R2, R3, R1); world space.
    std::vector<engine::Vector3> sweepBegin{}, sweepEnd{};
    engine::GameObject* icon = nullptr;    // the launcher; its flick brings the tool out
    engine::GameObject* canvas = nullptr;  // the menu
};

// The list every hand tool works down: the top pair first and last.
std::vector<HairComponent*> ToolHairList(const std::array<HairComponent*, 6>& pieces);

struct DyeBottleArt {
    std::string body{};
    // The bottle's window, one picture per colour index the colour icon can pass.
    std::vector<std::shared_ptr<const engine::Sprite>> windows{};
};
engine::GameObject* MakeDyeBottle(SceneBuilder& b, const StylingToolConfig& config, const DyeBottleArt& art);

// 0: the straightener; 1..4: the curler of that number.
struct ClampToolArt {
    std::string front{}, back{};
    int curl = 0;
};
engine::GameObject* MakeClampTool(SceneBuilder& b, const StylingToolConfig& config, const ClampToolArt& art);

struct GrowSprayArt {
    std::string rest{}, pressed{};
    // The three effects the spraying leaves (mist, sparkles, arrow) and where, local to the pivot.
    std::array<std::string, 3> effects{};
    std::array<engine::Vector3, 3> effectAt{};
    const char* effectLayer = kLayerParticle;
    // The arrow (the third effect) never lands on this area (world space; her face); none when empty.
    engine::Vector2 arrowClearOfMin{}, arrowClearOfMax{};
};
engine::GameObject* MakeGrowSpray(SceneBuilder& b, const StylingToolConfig& config, const GrowSprayArt& art);

}  // namespace salon::content
