#pragma once
#include <array>
#include <string>
#include <vector>

#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "platform/core/Math.hpp"

namespace salon {
class HairComponent;
class KeoCutEffControl;
}  // namespace salon

namespace salon::content {

// Everything that varies between hair pieces, as plain values.
struct HairPieceConfig {
    std::string name{};
    int slot = 1;
    std::string tag{};                 // selection tag of its boxes
    engine::Vector3 at{};              // local position under `parent`
    engine::Transform* parent = nullptr;
    int style = 3, length = 4, colour = 0;
    std::vector<engine::Color> colours{}, highlights{};
    // Selection outline of each length (index length - 1), in the piece's own space; fewer than
    // three points: that length cannot be selected.
    std::array<std::vector<engine::Vector2>, 4> areas{};
    const char* layer = kLayerDefault;
    int order = 0;
    bool makesFallingHair = false;
    bool rightHand = false;
    KeoCutEffControl* cutEffect = nullptr;
};

// A piece: renderer, HairComponent, sprite loader, and its four length boxes under child 0.
HairComponent* MakeHairPiece(SceneBuilder& b, const HairPieceConfig& config);

// The part of a piece that hangs behind the head, tinted and shown by the piece.
engine::GameObject* AddBackHair(SceneBuilder& b, HairComponent* piece, engine::Transform* parent,
                                const std::string& sprite, const char* layer, int order);

// A rectangle as an outline, for areas that need no shaping.
std::vector<engine::Vector2> RectOutline(float cx, float cy, float w, float h);

}  // namespace salon::content
