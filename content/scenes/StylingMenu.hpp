#pragma once
#include <array>

#include "content/prefabs/MenuPanel.hpp"
#include "content/prefabs/ToolTray.hpp"

namespace salon {
class CreatColorClone;
class HairComponent;
class IconVuongmien;
}  // namespace salon

namespace salon::content {

struct StylingMenuConfig {
    std::array<HairComponent*, 6> pieces{};  // L1, L2, L3, R1, R2, R3
    const char* uiLayer = "UI";
    const char* toolLayer = "Item";
    const char* effectLayer = "Particle";
};

// The tray's row, left to right.
inline constexpr const char* kIconScissors = "IconKeo";
inline constexpr const char* kIconDye = "IconThuocnhuom";
inline constexpr const char* kIconStraightener = "IconLamthangtoc";
inline constexpr const char* kIconCurler[4] = {"IconLamxoan1", "IconLamxoan2", "IconLamxoan3", "IconLamxoan4"};
inline constexpr const char* kIconSpray = "IconBinhmoctoc";
inline constexpr const char* kIconCrown = "IconVuongmien";

struct StylingMenu {
    ToolTray tray;
    MenuPanel colourPanel, crownPanel;
    CreatColorClone* colourIcon = nullptr;
    IconVuongmien* crownIcon = nullptr;
    engine::GameObject* dye = nullptr;
    engine::GameObject* straightener = nullptr;
    std::array<engine::GameObject*, 4> curlers{};
    engine::GameObject* spray = nullptr;
};

// The salon menu of a story level: the tray of tool icons (more than fit: it scrolls), the colour
// and crown panels that slide in above it, and the hand tools each icon brings out. The scissors
// are left to the caller, which gives them their falling hair.
StylingMenu MakeStylingMenu(SceneBuilder& b, const StylingMenuConfig& config);

}  // namespace salon::content
