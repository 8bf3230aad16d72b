#pragma once
#include <string>
#include <vector>

#include "content/prefabs/CustomerVariant.hpp"
#include "content/scenes/SceneBuilder.hpp"
#include "content/scenes/SceneNames.hpp"
#include "game/level/TargetLook.hpp"

namespace salon::content {

struct CustomerLook;

struct PortraitConfig {
    TargetLook hair{};                     // each piece's style, length and colour, and the crown
    std::string tone = "light";            // "light", "golden" or "deep"; any other is drawn light
    CustomerVariant face{};                // her own features; the default is the first customer's
    std::vector<engine::Color> colours{};  // the hair colours by colour index (HairColours())
    const char* layer = kLayerTarget;
    int orderBase = 0;                     // takes kPortraitOrders orders from here up
    std::string owner = "portrait";        // who asked, for the log lines
    // Its pictures at half their drawn size (HalfSizePicture), kept for the run: for a portrait
    // shown at well under half size, many times over.
    bool halfSize = false;
};

// The orders one portrait takes, back hair at the bottom to the crown at the top.
inline constexpr int kPortraitOrders = 11;

// Head space (origin on her head centre, units as on the salon chair) that a portrait without a
// crown fills, from the top of her hair to the longest locks' tips, about 4.2 wide. Only the
// bust goes on below, to a cut edge (y -4.05) for a frame to hide; a crown reaches y 2.4.
inline constexpr float kPortraitTopWithoutCrown = 1.8f, kPortraitBottom = -3.7f;

// A small still picture of the customer under `parent`: neck and shoulders, her head and smiling
// face with her own features, her six hair pieces (and the long locks' back hair) in the given
// style, length and colour, and the crown if there is one. Pictures only: nothing answers a press.
// A bad tone, colour or length is named in the log and the rest is drawn.
engine::GameObject* MakePortrait(SceneBuilder& b, engine::Transform* parent, const PortraitConfig& config);

// The hair of a customer's look, for her portrait as she comes in: no crown.
TargetLook HairOf(const CustomerLook& look);

}  // namespace salon::content
