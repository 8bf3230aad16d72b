#pragma once
// The pictures that make each customer her own person (head outlines, brows and noses, eye
// shapes and colours, marks, the tinted top), written out independently of the generator.
// "$tone" rows stand for all three skin tones.
#include <string>
#include <vector>

#include "tests/art/WashArtSprites.hpp"

namespace salon::testing::art {

inline const std::vector<SpriteRow>& CustomerArtRows() {
    static const std::vector<SpriteRow> rows = {
        {"customer/head_2", 200, 300, 0.6},        {"customer/head_3", 200, 300, 0.6},
        {"customer/face_base_2", 20, 200, 0.02},   {"customer/face_base_3", 20, 200, 0.02},
        {"customer/eye_whites_2", 30, 200, 0.15},  {"customer/eye_whites_3", 30, 200, 0.15},
        {"customer/pupil_dark", 20, 40, 0.5},      {"customer/pupil_hazel", 20, 40, 0.5},
        {"customer/pupil_green", 20, 40, 0.5},     {"customer/pupil_blue", 20, 40, 0.5},
        {"customer/pupil_grey", 20, 40, 0.5},      {"customer/freckles", 20, 160, 0.01},
        {"customer/beauty_mark", 4, 12, 0.15},      {"customer/top", 300, 440, 0.5},
        {"customer/neckline_$tone", 30, 90, 0.3},
    };
    return rows;
}

inline std::vector<std::string> CustomerArtPaths() {
    std::vector<std::string> out;
    for (const auto& row : CustomerArtRows())
        for (auto& p : WithTones(row.path)) out.push_back(std::move(p));
    return out;
}

}  // namespace salon::testing::art
