#pragma once
#include <string>
#include <vector>

#include "content/prefabs/CustomerVariant.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/level/TargetLook.hpp"

namespace salon {
class Target;
}

namespace salon::content {

struct TargetCardConfig {
    TargetLook look{};                     // what the level asks for, from its file
    std::string tone = "light";            // the portrait's skin: "light", "golden" or "deep"
    engine::GameObject* canvas = nullptr;  // the tool tray, hidden while the card is zoomed up
    std::vector<engine::Color> colours{};  // the hair colours by colour index (HairColours())
    const char* layer = kLayerTarget;
    int orderBase = 0;  // the card's pictures take the orders from here up
    CustomerVariant face{};  // her own features on the portrait
};

struct TargetCard {
    engine::GameObject* card = nullptr;    // carries Target and the press area
    engine::GameObject* holder = nullptr;  // the card's parent, which places it on the screen
    Target* target = nullptr;
};

// The card in the top-right corner with a small portrait (MakePortrait) of the wanted look under
// the card's frame. Pictures only: nothing on it
// answers a tool. It starts in its corner.
TargetCard MakeTargetCard(SceneBuilder& b, const TargetCardConfig& config);

// The card's picture alone (card, portrait, frame) under `parent`, at its full size
// (TargetPictureSize, in units): for showing the wanted look elsewhere. Nothing on it takes a press.
engine::GameObject* MakeTargetPicture(SceneBuilder& b, const TargetCardConfig& config, engine::Transform* parent);
engine::Vector2 TargetPictureSize();

}  // namespace salon::content
