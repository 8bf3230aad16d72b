#pragma once
#include <array>

#include "content/prefabs/MenuPanel.hpp"
#include "content/prefabs/ToolTray.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class CreatColorClone;
class HairComponent;
class IconAo_ModeFree;
class IconMauda;
class IconVuongmien;
class IconVuongmien_ModeFree;
}  // namespace salon

namespace salon::content {

struct Wardrobe;

struct StylingMenuConfig {
    std::array<HairComponent*, 6> pieces{};  // L1, L2, L3, R1, R2, R3
    const char* uiLayer = kLayerUI;
    const char* toolLayer = kLayerItem;
    const char* effectLayer = kLayerParticle;
    // Free mode has no target: the crown, skin and clothes panels are the child's to play with.
    bool freeMode = false;
};

// The tray's row, left to right.
inline constexpr const char* kIconScissors = "IconKeo";
inline constexpr const char* kIconDye = "IconThuocnhuom";
inline constexpr const char* kIconStraightener = "IconLamthangtoc";
inline constexpr const char* kIconCurler[4] = {"IconLamxoan1", "IconLamxoan2", "IconLamxoan3", "IconLamxoan4"};
inline constexpr const char* kIconSpray = "IconBinhmoctoc";
inline constexpr const char* kIconCrown = "IconVuongmien";
inline constexpr const char* kIconSkin = "IconMauda";  // free mode
inline constexpr const char* kIconClothes = "IconAo";  // free mode

struct StylingMenu {
    ToolTray tray{};
    MenuPanel colourPanel{}, crownPanel{}, skinPanel{}, clothesPanel{};  // skin and clothes: free mode
    CreatColorClone* colourIcon = nullptr;
    IconVuongmien* crownIcon = nullptr;  // story levels
    IconVuongmien_ModeFree* freeCrownIcon = nullptr;
    IconMauda* skinIcon = nullptr;
    IconAo_ModeFree* clothesIcon = nullptr;
    // The icons whose panels slide in, for whatever must make way for them.
    std::vector<engine::Behaviour*> panelIcons{};
    engine::GameObject* dye = nullptr;
    engine::GameObject* straightener = nullptr;
    std::array<engine::GameObject*, 4> curlers{};
    engine::GameObject* spray = nullptr;
};

// The salon menu: the tray of tool icons (more than fit: it scrolls), the colour
// and crown panels (in free mode also skin and clothes) that slide in above it, and the hand tools each icon brings out. The scissors
// are left to the caller, which gives them their falling hair.
StylingMenu MakeStylingMenu(SceneBuilder& b, const StylingMenuConfig& config);

// The crown, clothes and skin entries put on what they show: crowns ("Crown0", none, to
// "Crown3") on the crown slot, dresses ("Ao1".."Ao3", in the story levels at the end of the
// crown row) on the dress slot, skins ("Skin0".."Skin2", free mode) on the skin slot, each
// swatch then showing the tone its slot index gives.
void WireWardrobe(SceneBuilder& b, const StylingMenu& menu, const Wardrobe& wardrobe);

}  // namespace salon::content
