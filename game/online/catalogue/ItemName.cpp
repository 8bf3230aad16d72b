#include "game/online/catalogue/ItemName.hpp"

namespace salon {

std::string ShortName(std::string_view name, std::size_t maxLetters) {
    std::size_t letters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A letter starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (letters == maxLetters) return std::string(name.substr(0, i)) + "\u2026";
        ++letters;
    }
    return std::string(name);
}

}  // namespace salon
