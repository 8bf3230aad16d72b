#include "content/levels/LevelFile.hpp"

#include <array>
#include <fstream>
#include <sstream>

#include "game/hair/HairPaths.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {
namespace {
constexpr std::array<const char*, 6> kPieces = {"L1", "L2", "L3", "R1", "R2", "R3"};
constexpr int kColours = 15;
}  // namespace

std::string HairPiecePath(int style, int slot, int length) {
    const auto prefix = LengthPrefix(length);
    if (!prefix) return {};
    return HairFolder(style) + std::string(*prefix) + std::to_string(slot);
}

std::optional<CustomerLook> ParseLevel(const std::string& text, const std::string& name,
                                       std::vector<std::string>& errors, const HasPicture& hasPicture) {
    CustomerLook look;
    std::array<bool, 6> seen{};
    bool skinSeen = false;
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
            if (tone == "light") look.skin = SkinTone::Light;
            else if (tone == "golden") look.skin = SkinTone::Golden;
            else if (tone == "deep") look.skin = SkinTone::Deep;
            else fail("skin must be light, golden or deep, not '" + tone + "'");
            skinSeen = true;
            continue;
        }
        size_t piece = 0;
        while (piece < kPieces.size() && key != kPieces[piece]) ++piece;
        if (piece == kPieces.size()) {
            fail("unknown entry '" + key + "'");
            continue;
        }
        int style = 0, length = 0, colour = 0;
        if (!(fields >> style >> length >> colour) || (fields >> rest)) {
            fail(key + " needs a style, a length and a colour");
            continue;
        }
        if (style < 1) fail(key + ": style must be a positive folder number");
        if (length < 1 || length > 4) fail(key + ": length must be 1 to 4");
        // Checked at start rather than when drawn: a missing picture is a bald patch nobody reports.
        if (style >= 1 && hasPicture) {
            const std::string path = HairPiecePath(style, static_cast<int>(piece) + 1, length);
            if (!path.empty() && !hasPicture(path))
                fail(key + ": style " + std::to_string(style) + " at length " + std::to_string(length) +
                     " has no picture '" + path + "'");
        }
        if (colour < 0 || colour >= kColours) fail(key + ": colour must be 0 to 14");
        if (seen[piece]) fail(key + " is given twice");
        seen[piece] = true;
        look.style[piece] = style;
        look.length[piece] = length;
        look.colour[piece] = colour;
    }
    if (!skinSeen) errors.push_back(name + ": no skin line");
    for (size_t i = 0; i < kPieces.size(); ++i)
        if (!seen[i]) errors.push_back(name + ": piece " + kPieces[i] + " is missing");
    if (!errors.empty()) return std::nullopt;
    return look;
}

CustomerLook LoadLevelLook(const std::filesystem::path& assetRoot, const std::string& scene) {
    auto file = assetRoot / "levels" / (scene + ".level");
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("level file '" + file.string() + "' cannot be read; the customer keeps the default look");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    // The same test the resource loader makes before it loads a picture.
    const HasPicture hasPicture = [&assetRoot](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_regular_file(assetRoot / (path + ".png"), ec);
    };
    auto look = ParseLevel(text.str(), file.string(), errors, hasPicture);
    if (!look) {
        engine::Log::Error("level file '" + file.string() + "' is wrong (" + errors.front() +
                           (errors.size() > 1 ? ", and " + std::to_string(errors.size() - 1) + " more" : "") +
                           "); the customer keeps the default look");
        return {};
    }
    return *look;
}

}  // namespace salon::content
