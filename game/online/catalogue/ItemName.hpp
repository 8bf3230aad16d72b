#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace salon {

// A game's name as a list shows it: at most `maxLetters` letters (UTF-8), cut with an ellipsis, so
// a long name cannot run over its neighbours.
std::string ShortName(std::string_view name, std::size_t maxLetters);

}  // namespace salon
