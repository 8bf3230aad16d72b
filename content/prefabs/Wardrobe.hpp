#pragma once
#include <array>
#include <string>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"

namespace salon {
class CharControl;
class EffDoneAction;
class ItemManager;
class SoundEffect;
}  // namespace salon

namespace salon::content {

// The object names of the slots; each is also the slot's remembered-choice key.
inline constexpr const char* kCrownSlot = "Vuongmien";
inline constexpr const char* kDressSlot = "Ao";
inline constexpr int kCrownCount = 3;  // items/crown_1..3, after "none"
inline constexpr int kDressCount = 3;  // items/dress_1..3, after her own top

struct WardrobeConfig {
    // Head-centred, with her "Head" and "Body" pictures as children (MakeCustomer).
    engine::GameObject* customer = nullptr;
    std::string tone = "light";
    const char* layer = kLayerDefault;
    int crownOrder = 12;  // over the hair's top pair
    int bodyOrder = 2;    // the dress shares it, drawn just after the body, under every lock
    // A story level starts bare and the crown comes back in free mode only; each choice is still
    // remembered.
    bool freeMode = false;
    // Who celebrates a visible change; each may be missing.
    SoundEffect* sounds = nullptr;
    EffDoneAction* effects = nullptr;
    CharControl* mood = nullptr;
};

struct Wardrobe {
    ItemManager* crown = nullptr;  // 0 none, 1..3 the crowns
    ItemManager* dress = nullptr;  // 0 her own top, 1..3 the dresses
    // Free mode: her head and, through it, her body in each tone of `skinTones`.
    ItemManager* skin = nullptr;
    ItemManager* skinBody = nullptr;
    std::array<std::string, 3> skinTones{};
    // What the result compares with the wanted crown: its sprite is the very one loaded from the
    // crown's path.
    engine::SpriteRenderer* crownRenderer = nullptr;
};

// The skin tones in slot order: the level's own tone first, so that a fresh start, which
// brings back choice 0, shows her as the level made her. An unknown tone counts as light.
std::array<std::string, 3> SkinChoices(const std::string& levelTone);

// What the customer wears, as slots on her: the crown on the hair, the dress over her top and,
// in free mode, her skin.
Wardrobe MakeWardrobe(SceneBuilder& b, const WardrobeConfig& config);

}  // namespace salon::content
