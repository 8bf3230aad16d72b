#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/SalonScene.hpp"
#include "game/level/TargetLook.hpp"

namespace salon::content {

// Whether the asset tree holds the picture at a resource path ("folder/name", no extension).
using HasPicture = std::function<bool(const std::string& path)>;

// A level's customer, read from its text file: "skin <light|golden|deep>" and one line per piece
// "<L1..R3> <style> <length 1..4> <colour 0..14>". Every piece must be given once. With
// `hasPicture`, each piece's picture must also exist, or the line is an error. Optional lines
// make her look like herself, each at most once: "face 1..3" (head outline), "brows 1..3" (brows
// and nose), "eyes 1..3" (eye shape), "iris <colour>", "marks <none|freckles|mole>" and
// "top <colour>"; without them she has the first customer's face and top.
std::optional<CustomerLook> ParseLevel(const std::string& text, const std::string& name,
                                       std::vector<std::string>& errors, const HasPicture& hasPicture = {});

// A level's whole data: the customer as she comes in, the look the level asks for and the level
// its result unlocks.
struct LevelData {
    CustomerLook start{};
    TargetLook target{};
    // "next <level>": a story level's name, or "" for "next none"; nothing when the file has no
    // such line.
    std::optional<std::string> next{};
};

// The customer as ParseLevel reads her, plus the target: one line per piece
// "target <L1..R3> <style> <length 1..4> <colour 0..14>" and "target crown <none|1..>". Every
// target line must be given once, and with `hasPicture` its picture must exist, as for the start.
// An optional "next <level|none>" names the level the result unlocks, checked against the story.
std::optional<LevelData> ParseLevelData(const std::string& text, const std::string& name,
                                        std::vector<std::string>& errors, const HasPicture& hasPicture = {});

// The resource path of crown `crown` (1 and up); empty for no crown.
std::string CrownPath(int crown);

// The resource path a hair piece in slot 1..6 shows at that style and length, as the game builds
// it; empty for a length without a picture name.
std::string HairPiecePath(int style, int slot, int length);

// The look from <root>/levels/<scene>.level, checked against the pictures under <root>; the
// default look, with one log line saying why, when the file is missing or wrong.
CustomerLook LoadLevelLook(const std::filesystem::path& assetRoot, const std::string& scene);

// The level's start and target from the same file, checked the same way; nothing, with one log
// line saying why, when the file is missing or wrong (the level then has no target to show).
std::optional<LevelData> LoadLevel(const std::filesystem::path& assetRoot, const std::string& scene);

}  // namespace salon::content
