#pragma once
// The pictures of the finish and of the result screen: the finish control, the perfume, the
// photo frame and its screen, the stars, the result buttons and the finish popups.
#include <string>
#include <vector>

#include "tests/art/WashArtSprites.hpp"

namespace salon::testing::art {

inline const std::vector<SpriteRow>& ResultArtRows() {
    static const std::vector<SpriteRow> rows = {
        {"ui/button_done", 140, 200, 0.6},     {"ui/button_replay", 130, 170, 0.6},
        {"ui/button_levels", 130, 170, 0.6},   {"ui/button_save", 110, 160, 0.6},
        {"ui/stars_1", 150, 480, 0.2},         {"ui/stars_2", 150, 480, 0.2},
        {"ui/stars_3", 150, 480, 0.2},         {"ui/popup_star", 110, 180, 0.4},
        {"ui/popup_finish", 400, 640, 0.6},    {"ui/popup_checklist", 400, 700, 0.6},
        // Most of the frame is its open window.
        {"ui/photo_frame", 500, 800, 0.3},     {"ui/result_bg", 720, 1200, 0.99},
        {"items/perfume", 120, 240, 0.4},      {"fx/perfume_mist", 80, 240, 0.4, 64},
    };
    return rows;
}

inline std::vector<std::string> ResultArtPaths() {
    std::vector<std::string> out;
    for (const auto& row : ResultArtRows()) out.emplace_back(row.path);
    return out;
}

}  // namespace salon::testing::art
