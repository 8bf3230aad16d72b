/*
 * Holds the size and coverage limits for the styling pictures as one table and derives the list of
 * their paths from it. The table is built on first use and shared by reference afterwards; the
 * path list is built anew on each call. A new picture needs only a new row, and both functions
 * then include it.
 */
#pragma once
// The pictures of the styling tools, the salon menu, the target card and the wearable items,
// written out independently of the generator. The back half of a two-part tool may be as thin
// as its barrel; its front half carries the handle.
#include <string>
#include <vector>

#include "tests/art/WashArtSprites.hpp"

namespace salon::testing::art {

inline const std::vector<SpriteRow>& StyleArtRows() {
    // Each row gives the path, the least length of the shorter side, the greatest length of the
    // longer side, both in pixels, and the least painted share. 'tools/dye' must thus be at least
    // 96 px on its short side, at most 260 on its long side and 45 percent covered. The mist adds
    // its own alpha floor of 64.
    static const std::vector<SpriteRow> rows = {
        {"tools/dye", 96, 260, 0.45},                {"tools/dye_tint", 60, 160, 0.7},
        {"tools/straightener_back", 20, 300, 0.4},   {"tools/straightener_front", 60, 300, 0.45},
        {"tools/curler_1_back", 20, 300, 0.45},       {"tools/curler_1_front", 60, 300, 0.3},
        {"tools/curler_2_back", 20, 300, 0.5},      {"tools/curler_2_front", 60, 300, 0.3},
        {"tools/curler_3_back", 20, 300, 0.5},      {"tools/curler_3_front", 60, 300, 0.4},
        {"tools/curler_4_back", 20, 300, 0.5},       {"tools/curler_4_front", 60, 300, 0.25},
        {"tools/grow_spray", 96, 260, 0.5},          {"tools/grow_spray_press", 96, 260, 0.4},
        {"fx/grow_mist", 80, 220, 0.4, 64},          {"fx/grow_sparkles", 80, 200, 0.15},
        {"fx/grow_arrow", 80, 200, 0.3},
        {"ui/icon_dye", 96, 160, 0.6},               {"ui/icon_dye_tint", 20, 100, 0.4},
        {"ui/icon_straightener", 96, 160, 0.6},      {"ui/icon_curler_1", 96, 160, 0.6},
        {"ui/icon_curler_2", 96, 160, 0.6},          {"ui/icon_curler_3", 96, 160, 0.6},
        {"ui/icon_curler_4", 96, 160, 0.6},          {"ui/icon_grow_spray", 96, 160, 0.6},
        {"ui/icon_crown", 96, 160, 0.6},             {"ui/icon_dress", 96, 160, 0.6},
        {"ui/icon_skin", 96, 160, 0.6},
        {"ui/crown_none", 96, 160, 0.6},             {"ui/swatch", 96, 140, 0.6},
        {"ui/swatch_ring", 110, 180, 0.2},           {"ui/panel_colour", 150, 720, 0.8},
        {"ui/panel_crown", 150, 720, 0.8},           {"ui/target_card", 600, 1200, 0.8},
        {"ui/target_frame", 600, 1200, 0.1},         {"ui/button_close", 96, 160, 0.6},
        {"ui/button_zoom_out", 96, 160, 0.6},
        {"items/crown_1", 80, 300, 0.3},             {"items/crown_2", 80, 300, 0.3},
        {"items/crown_3", 60, 300, 0.2},             {"items/dress_1", 300, 500, 0.6},
        {"items/dress_2", 300, 500, 0.6},            {"items/dress_3", 300, 500, 0.6},
    };
    return rows;
}

inline std::vector<std::string> StyleArtPaths() {
    std::vector<std::string> out;
    // Paths come out in table order.
    for (const auto& row : StyleArtRows()) out.emplace_back(row.path);
    return out;
}

}  // namespace salon::testing::art
