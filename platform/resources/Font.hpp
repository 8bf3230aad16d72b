#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A font file held in memory, for whatever draws text.
struct Font {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

}  // namespace engine
