#pragma once
// The pictures of the level list, written out independently of the generator.
#include <string>
#include <vector>

namespace salon::testing::select {

inline std::vector<std::string> SelectArtPaths() {
    std::vector<std::string> p = {"ui/level_locked", "ui/level_door", "ui/level_frame", "ui/select_arrow", "ui/select_dim", "ui/select_panel", "ui/page_dot"};
    for (const char* tone : {"light", "golden", "deep"}) p.push_back(std::string("ui/level_tile_") + tone);
    for (int stars = 0; stars <= 3; ++stars) p.push_back("ui/level_stars_" + std::to_string(stars));
    return p;
}

}  // namespace salon::testing::select
