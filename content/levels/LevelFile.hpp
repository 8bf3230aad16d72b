#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/SalonScene.hpp"

namespace salon::content {

// A level's customer, read from its text file: "skin <light|golden|deep>" and one line per piece
// "<L1..R3> <style> <length 1..4> <colour 0..14>". Every piece must be given once.
std::optional<CustomerLook> ParseLevel(const std::string& text, const std::string& name,
                                       std::vector<std::string>& errors);

// The look from <root>/levels/<scene>.level; the default look, with one log line saying why, when
// the file is missing or wrong.
CustomerLook LoadLevelLook(const std::filesystem::path& assetRoot, const std::string& scene);

}  // namespace salon::content
