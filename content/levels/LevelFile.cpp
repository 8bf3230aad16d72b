#include "content/levels/LevelFile.hpp"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

#include "game/hair/HairPaths.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {
namespace {
constexpr std::array<const char*, 6> kPieces = {"L1", "L2", "L3", "R1", "R2", "R3"};
constexpr int kColours = 15;
// A level is a few hundred bytes; anything near this is not a level.
constexpr std::size_t kMaxLevelBytes = 64 * 1024;
}  // namespace

std::string HairPiecePath(int style, int slot, int length) {
    const auto prefix = LengthPrefix(length);
    if (!prefix) return {};
    return HairFolder(style) + std::string(*prefix) + std::to_string(slot);
}

std::string CrownPath(int crown) {
    if (crown <= TargetLook::kNoCrown) return {};
    return std::string(sprites::kCrownPrefix) + std::to_string(crown);
}

namespace {

// Both halves of the file share one reader so a target is held to exactly the rules of a start.
std::optional<LevelData> Parse(const std::string& text, const std::string& name, std::vector<std::string>& errors,
                               const HasPicture& hasPicture, bool needTarget) {
    LevelData data;
    std::array<bool, 6> seen{}, targetSeen{};
    bool skinSeen = false, crownSeen = false;
    std::vector<std::string> looksSeen;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) { errors.push_back(name + ":" + std::to_string(number) + ": " + why); };
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string key;
        if (!(fields >> key)) continue;
        std::string rest;
        if (key == "skin") {
            std::string tone;
            fields >> tone;
            if (tone == "light") data.start.skin = SkinTone::Light;
            else if (tone == "golden") data.start.skin = SkinTone::Golden;
            else if (tone == "deep") data.start.skin = SkinTone::Deep;
            else fail("skin must be light, golden or deep, not '" + tone + "'");
            skinSeen = true;
            continue;
        }
        if (key == "next") {
            std::string value;
            fields >> value;
            const bool known = std::find(kLevelScenes.begin(), kLevelScenes.end(), value) != kLevelScenes.end();
            if (value.empty() || (fields >> rest)) fail("next needs one value, a level name or 'none'");
            else if (value != "none" && !known) fail("next must be a story level or 'none', not '" + value + "'");
            else if (data.next) fail("next is given twice");
            else data.next = value == "none" ? std::string() : value;
            continue;
        }
        if (IsVariantKey(key)) {
            std::string value, why;
            fields >> value;
            ReadVariantLine(key, value, data.start.variant, why);
            if (!why.empty()) fail(why);
            else if (fields >> rest) fail(key + " needs one value");
            else if (std::find(looksSeen.begin(), looksSeen.end(), key) != looksSeen.end()) fail(key + " is given twice");
            looksSeen.push_back(key);
            continue;
        }
        const bool target = key == "target";
        std::string label = key;
        if (target) {
            if (!(fields >> key)) {
                fail("target needs a piece or 'crown'");
                continue;
            }
            label = "target " + key;
            if (key == "crown") {
                std::string value;
                fields >> value;
                if (value.empty() || (fields >> rest)) {
                    fail("target crown needs one value, 'none' or a crown number");
                } else if (value == "none") {
                    data.target.crown = TargetLook::kNoCrown;
                } else {
                    int crown = 0;
                    std::istringstream digits(value);
                    if (!(digits >> crown) || !digits.eof() || crown < 1) {
                        fail("target crown must be 'none' or a crown number from 1, not '" + value + "'");
                    } else if (hasPicture && !hasPicture(CrownPath(crown))) {
                        fail("target crown " + value + " has no picture '" + CrownPath(crown) + "'");
                    } else {
                        data.target.crown = crown;
                    }
                }
                if (crownSeen) fail("target crown is given twice");
                crownSeen = true;
                continue;
            }
        }
        size_t piece = 0;
        while (piece < kPieces.size() && key != kPieces[piece]) ++piece;
        if (piece == kPieces.size()) {
            fail("unknown entry '" + label + "'");
            continue;
        }
        int style = 0, length = 0, colour = 0;
        if (!(fields >> style >> length >> colour) || (fields >> rest)) {
            fail(label + " needs a style, a length and a colour");
            continue;
        }
        if (style < 1) fail(label + ": style must be a positive folder number");
        if (length < 1 || length > 4) fail(label + ": length must be 1 to 4");
        // Checked at start rather than when drawn: a missing picture is a bald patch nobody reports.
        if (style >= 1 && hasPicture) {
            const std::string path = HairPiecePath(style, static_cast<int>(piece) + 1, length);
            if (!path.empty() && !hasPicture(path))
                fail(label + ": style " + std::to_string(style) + " at length " + std::to_string(length) +
                     " has no picture '" + path + "'");
        }
        if (colour < 0 || colour >= kColours) fail(label + ": colour must be 0 to 14");
        auto& given = target ? targetSeen : seen;
        if (given[piece]) fail(label + " is given twice");
        given[piece] = true;
        int* styles = target ? data.target.style : data.start.style;
        int* lengths = target ? data.target.length : data.start.length;
        int* colours = target ? data.target.colour : data.start.colour;
        styles[piece] = style;
        lengths[piece] = length;
        colours[piece] = colour;
    }
    if (!skinSeen) errors.push_back(name + ": no skin line");
    for (size_t i = 0; i < kPieces.size(); ++i)
        if (!seen[i]) errors.push_back(name + ": piece " + kPieces[i] + " is missing");
    if (needTarget) {
        for (size_t i = 0; i < kPieces.size(); ++i)
            if (!targetSeen[i]) errors.push_back(name + ": target " + kPieces[i] + " is missing");
        if (!crownSeen) errors.push_back(name + ": no target crown line (write 'target crown none' for none)");
    }
    if (!errors.empty()) return std::nullopt;
    return data;
}

std::optional<std::string> ReadLevelFile(const std::filesystem::path& file, const char* fallback) {
    // Read before anyone plays: a pipe or a device in its place must neither hang nor fill the start.
    engine::LimitedRead read = engine::LimitedRead::File(file, kMaxLevelBytes, false);
    if (!read.ok()) {
        engine::Log::Error("level file '" + file.string() + "' cannot be read (" + read.Why(kMaxLevelBytes) + "); " +
                           fallback);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

HasPicture InTree(const std::filesystem::path& assetRoot) {
    // The same test the resource loader makes before it loads a picture.
    return [assetRoot](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_regular_file(assetRoot / (path + ".png"), ec);
    };
}

void ReportWrong(const std::filesystem::path& file, const std::vector<std::string>& errors, const char* fallback) {
    engine::Log::Error("level file '" + file.string() + "' is wrong (" + errors.front() +
                       (errors.size() > 1 ? ", and " + std::to_string(errors.size() - 1) + " more" : "") + "); " +
                       fallback);
}

}  // namespace

std::optional<CustomerLook> ParseLevel(const std::string& text, const std::string& name,
                                       std::vector<std::string>& errors, const HasPicture& hasPicture) {
    auto data = Parse(text, name, errors, hasPicture, false);
    if (!data) return std::nullopt;
    return data->start;
}

std::optional<LevelData> ParseLevelData(const std::string& text, const std::string& name,
                                        std::vector<std::string>& errors, const HasPicture& hasPicture) {
    return Parse(text, name, errors, hasPicture, true);
}

std::optional<LevelData> LoadLevel(const std::filesystem::path& assetRoot, const std::string& scene) {
    constexpr const char* kFallback = "the level has no target look";
    const auto file = assetRoot / "levels" / (scene + ".level");
    const auto text = ReadLevelFile(file, kFallback);
    if (!text) return std::nullopt;
    std::vector<std::string> errors;
    auto data = ParseLevelData(*text, file.string(), errors, InTree(assetRoot));
    if (!data) ReportWrong(file, errors, kFallback);
    return data;
}

CustomerLook LoadLevelLook(const std::filesystem::path& assetRoot, const std::string& scene) {
    constexpr const char* kFallback = "the customer keeps the default look";
    const auto file = assetRoot / "levels" / (scene + ".level");
    const auto text = ReadLevelFile(file, kFallback);
    if (!text) return {};
    std::vector<std::string> errors;
    auto look = ParseLevel(*text, file.string(), errors, InTree(assetRoot));
    if (!look) {
        ReportWrong(file, errors, kFallback);
        return {};
    }
    return *look;
}

}  // namespace salon::content
