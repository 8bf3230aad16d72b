#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The ordered sorting layers of the game; a renderer on a later layer draws on top.
class SortingLayers {
public:
    // Replaces the list; "Default" is added first if missing.
    static void Define(std::vector<std::string> names);
    // Position of a layer; unknown names sort as "Default" (logged once per name).
    static int IndexOf(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
