/*
 * Holds a table of picture paths with size and coverage limits, and turns its rows into the real
 * paths they stand for. Rows may carry a placeholder in the path, so a reader needing the limits
 * walks WashArtRows and expands each path with WithTones. WashArtPaths does that walk for callers
 * who need the names alone.
 */
#pragma once
// The pictures of the washing, drying and combing stage, the face states and the buttons,
// written out independently of the generator. "$tone" rows stand for all three skin tones.
#include <string>
#include <vector>

namespace salon::testing::art {

struct SpriteRow {
    const char* path;
    // The shorter side is held to minSide and the longer to maxSide: with 30 and 80, a picture of
    // 80x30 passes and one of 80x29 fails.
    int minSide, maxSide;  // pixels, for both width and height
    double minCover;       // share of the picture that is clearly painted
    // Stays last, so that rows may leave it out and get 128.
    int alphaFloor = 128;  // what counts as painted (a soft shadow is faint everywhere)
};

inline const std::vector<SpriteRow>& WashArtRows() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<SpriteRow> rows = {
        {"customer/face_base", 20, 200, 0.02},     {"customer/eyes_open", 30, 200, 0.15},
        {"customer/eye_whites", 30, 200, 0.15},    {"customer/pupil", 20, 40, 0.5},
        {"customer/eyes_shut", 10, 200, 0.05},     {"customer/lids_half_$tone", 30, 200, 0.15},
        {"customer/mouth_smile", 30, 80, 0.3},     {"customer/mouth_laugh", 40, 100, 0.3},
        {"customer/mouth_sad", 8, 60, 0.2},        {"customer/mouth_talk", 15, 40, 0.4},
        {"customer/mouth_chew_$tone", 20, 120, 0.2},
        {"tools/shower_1", 96, 260, 0.3},          {"tools/shower_2", 96, 260, 0.3},
        {"fx/shower_water_1", 100, 260, 0.08},     {"fx/shower_water_2", 100, 260, 0.08},
        {"tools/shampoo", 96, 260, 0.4},           {"tools/shampoo_pour", 96, 260, 0.3},
        {"tools/conditioner", 96, 260, 0.3},       {"tools/conditioner_pour", 96, 260, 0.25},
        {"fx/shampoo_drop", 24, 80, 0.4},          {"fx/conditioner_drop", 24, 80, 0.4},
        {"fx/foam_1", 90, 160, 0.4},               {"fx/foam_2", 60, 120, 0.4},
        {"fx/foam_3", 40, 80, 0.4},                {"fx/dirt_1", 50, 130, 0.3, 64},
        {"fx/dirt_2", 40, 130, 0.3, 64},           {"fx/dirt_3", 40, 90, 0.3, 64},
        {"fx/lather_1", 60, 150, 0.5},             {"fx/lather_2", 50, 110, 0.5},
        {"tools/dryer", 96, 260, 0.3},             {"fx/warm_air", 60, 200, 0.1},
        {"tools/comb", 96, 260, 0.3},              {"fx/tangle_1", 70, 160, 0.3},
        {"fx/tangle_2", 70, 160, 0.3},             {"fx/tangle_3", 70, 160, 0.3},
        {"ui/hint_hand", 96, 220, 0.25},           {"fx/tool_shadow", 40, 200, 0.3, 8},
        {"fx/done_burst", 150, 280, 0.15},         {"fx/touch_star", 24, 64, 0.3},
        {"fx/touch_heart", 24, 64, 0.4},           {"ui/button_settings", 96, 160, 0.6},
        {"ui/button_sound_on", 96, 160, 0.6},      {"ui/button_sound_off", 96, 160, 0.6},
        {"fx/bird_body", 40, 120, 0.3},            {"fx/bird_head", 20, 60, 0.3},
        {"fx/bird_wing", 15, 50, 0.3},             {"fx/mirror_steam", 450, 620, 0.7},
    };
    return rows;
}

inline std::vector<std::string> WithTones(const std::string& path) {
    const auto at = path.find("$tone");
    if (at == std::string::npos) return {path};
    std::vector<std::string> out;
    // Each tone starts from a fresh copy because replace edits in place, and 5 is the length of
    // "$tone". "customer/lids_half_$tone" gives "customer/lids_half_light" first.
    for (const char* tone : {"light", "golden", "deep"}) out.push_back(std::string(path).replace(at, 5, tone));
    return out;
}

inline std::vector<std::string> WashArtPaths() {
    std::vector<std::string> out;
    // Keeps row order, with the tones of a row side by side. The strings can be moved out because
    // WithTones returns a new vector for each row.
    for (const auto& row : WashArtRows())
        for (auto& p : WithTones(row.path)) out.push_back(std::move(p));
    return out;
}

}  // namespace salon::testing::art
