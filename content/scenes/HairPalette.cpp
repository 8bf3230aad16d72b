#include "content/scenes/HairPalette.hpp"

namespace salon::content {
namespace {
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
}  // namespace

std::vector<engine::Color> HairColours() {
    return {
        Rgb(255, 120, 190),  // 0  bubblegum pink
        Rgb(200, 110, 255),  // 1  lilac
        Rgb(120, 120, 255),  // 2  periwinkle
        Rgb(80, 190, 255),   // 3  sky blue
        Rgb(70, 220, 200),   // 4  mint
        Rgb(130, 225, 90),   // 5  lime
        Rgb(255, 225, 80),   // 6  sunshine
        Rgb(255, 160, 60),   // 7  orange
        Rgb(255, 90, 90),    // 8  cherry
        Rgb(235, 235, 245),  // 9  silver
        Rgb(150, 70, 50),    // 10 auburn
        Rgb(215, 120, 60),   // 11 ginger
        Rgb(135, 85, 55),    // 12 brown
        Rgb(250, 215, 140),  // 13 blonde
        Rgb(70, 55, 60),     // 14 black
    };
}

std::optional<engine::Color> HairColour(int index) {
    const std::vector<engine::Color> colours = HairColours();
    if (index < 0 || static_cast<size_t>(index) >= colours.size()) return std::nullopt;
    return colours[static_cast<size_t>(index)];
}

std::vector<engine::Color> HairHighlights() {
    std::vector<engine::Color> lit = HairColours();
    // The glow round a lit piece says which one it is; its own tint only brightens a little, so
    // she keeps her colour (a strong pull towards yellow turned brown hair khaki).
    constexpr float kTowardsWhite = 0.18f;
    for (auto& c : lit) {
        c.r += (1.0f - c.r) * kTowardsWhite;
        c.g += (1.0f - c.g) * kTowardsWhite;
        c.b += (1.0f - c.b) * kTowardsWhite;
    }
    return lit;
}

}  // namespace salon::content
