/*
 * Turns a level's text file into the customer's starting look, the target look and the next level.
 * The two loaders build the path under "levels", read the file with a size limit and hand the text
 * to one line-by-line parser, which gathers every error it finds rather than stopping at the
 * first. A file with even one error gives no data at all: the loader logs the first error with a
 * count of the rest, and returns nothing or a default look. Picture checks go through a callback,
 * so text can also be parsed without an asset tree.
 */
#include "content/levels/LevelFile.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <system_error>
#include <utility>

#include "game/hair/HairPaths.hpp"
#include "game/state/PrefKeys.hpp"
#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"

namespace salon::content {
namespace {
// The position here is the index into the style, length and colour arrays of a look; the slot
// number in picture names is one more, so R1 has index 3 and slot 4.
constexpr std::array<const char*, 6> kPieces = {"L1", "L2", "L3", "R1", "R2", "R3"};
constexpr int kColours = 15;
// A level is a few hundred bytes; anything near this is not a level.
constexpr std::size_t kMaxLevelBytes = 64 * 1024;
}  // namespace

// The path is the style's folder, then the length's prefix, then the slot number. A length without
// a prefix gives an empty path, which the parser takes as nothing to look up.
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

// A line's words as the level format splits them: by spaces, tabs and the other C whitespace.
void SplitWords(std::string_view line, std::vector<std::string_view>& words) {
    // The caller's vector is reused from line to line. The words are views into the line, so they
    // are good only while the level's text lives.
    words.clear();
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; };
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && space(line[at])) ++at;
        const size_t from = at;
        while (at < line.size() && !space(line[at])) ++at;
        if (at > from) words.push_back(line.substr(from, at - from));
    }
}

// A whole word as a decimal number, a sign allowed; false for anything else or out of range.
bool WholeNumber(std::string_view word, int& out) {
    // from_chars accepts a minus but no plus, so one leading plus is dropped here. "+5" reads as
    // 5, while "+-5" keeps its plus and is refused.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, out);
    // Stopping before the end means trailing characters: "12x" reads 12, stops at the x and is
    // refused.
    return error == std::errc() && stop == end;
}

// Both halves of the file share one reader so a target is held to exactly the rules of a start.
// Read word by word without streams: the level list reads every level, in the browser too.
std::optional<LevelData> Parse(const std::string& text, const std::string& name, std::vector<std::string>& errors,
                               const HasPicture& hasPicture, bool needTarget) {
    // The result depends on `errors` being empty at the end, so callers pass in an empty vector;
    // an entry left from before would reject a good text.
    LevelData data;
    std::array<bool, 6> seen{}, targetSeen{};
    bool skinSeen = false, crownSeen = false;
    std::vector<std::string_view> looksSeen;
    std::vector<std::string_view> words;
    int number = 0;
    auto fail = [&](const std::string& why) { errors.push_back(name + ":" + std::to_string(number) + ": " + why); };
    const std::string_view all(text);
    for (size_t begin = 0; begin < all.size();) {
        // The last line may lack a newline: find then gives npos, which is cut to the text's size,
        // and `begin` lands past the end and stops the loop.
        const size_t newline = std::min(all.find('\n', begin), all.size());
        std::string_view line = all.substr(begin, newline - begin);
        begin = newline + 1;
        ++number;
        // Comments are cut after the line is counted, so blank and comment-only lines still count
        // and the numbers in messages match the file.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        SplitWords(line, words);
        if (words.empty()) continue;
        // Word i of the line, empty past its end.
        auto word = [&](size_t i) { return i < words.size() ? words[i] : std::string_view(); };
        const std::string_view key = words[0];
        if (key == "skin") {
            const std::string_view tone = word(1);
            if (tone == "light") data.start.skin = SkinTone::Light;
            else if (tone == "golden") data.start.skin = SkinTone::Golden;
            else if (tone == "deep") data.start.skin = SkinTone::Deep;
            else fail("skin must be light, golden or deep, not '" + std::string(tone) + "'");
            // Set even after a bad tone, so that one mistake is not reported again as a missing
            // skin line.
            skinSeen = true;
            continue;
        }
        // An absent line leaves `next` unset, while "none" sets it to an empty string. The scene
        // registry relies on the difference: unset follows the story's order, empty means no next
        // level.
        if (key == "next") {
            const std::string_view value = word(1);
            const bool known = std::find(kLevelScenes.begin(), kLevelScenes.end(), value) != kLevelScenes.end();
            if (value.empty() || words.size() > 2) fail("next needs one value, a level name or 'none'");
            else if (value != "none" && !known) fail("next must be a story level or 'none', not '" + std::string(value) + "'");
            else if (data.next) fail("next is given twice");
            else data.next = value == "none" ? std::string() : std::string(value);
            continue;
        }
        if (IsVariantKey(key)) {
            std::string why;
            ReadVariantLine(std::string(key), std::string(word(1)), data.start.variant, why);
            if (!why.empty()) fail(why);
            else if (words.size() > 2) fail(std::string(key) + " needs one value");
            else if (std::find(looksSeen.begin(), looksSeen.end(), key) != looksSeen.end())
                fail(std::string(key) + " is given twice");
            looksSeen.push_back(key);
            continue;
        }
        const bool target = key == "target";
        // Where the piece's name is, and its numbers after it.
        const size_t at = target ? 1 : 0;
        const std::string_view piece = word(at);
        const std::string label = target ? "target " + std::string(piece) : std::string(key);
        if (target) {
            if (piece.empty()) {
                fail("target needs a piece or 'crown'");
                continue;
            }
            if (piece == "crown") {
                const std::string value(word(2));
                int crown = 0;
                if (value.empty() || words.size() > 3) {
                    fail("target crown needs one value, 'none' or a crown number");
                } else if (value == "none") {
                    data.target.crown = TargetLook::kNoCrown;
                } else if (!WholeNumber(value, crown) || crown < 1) {
                    fail("target crown must be 'none' or a crown number from 1, not '" + value + "'");
                } else if (hasPicture && !hasPicture(CrownPath(crown))) {
                    fail("target crown " + value + " has no picture '" + CrownPath(crown) + "'");
                } else {
                    data.target.crown = crown;
                }
                if (crownSeen) fail("target crown is given twice");
                // Set for a bad value too, so the check at the end does not also call the line
                // missing.
                crownSeen = true;
                continue;
            }
        }
        size_t slot = 0;
        while (slot < kPieces.size() && piece != kPieces[slot]) ++slot;
        if (slot == kPieces.size()) {
            fail("unknown entry '" + label + "'");
            continue;
        }
        int style = 0, length = 0, colour = 0;
        // Without three readable numbers there is nothing to check further. The piece is not
        // marked as seen, so it is also reported missing unless another line gives it.
        if (words.size() != at + 4 || !WholeNumber(words[at + 1], style) || !WholeNumber(words[at + 2], length) ||
            !WholeNumber(words[at + 3], colour)) {
            fail(label + " needs a style, a length and a colour");
            continue;
        }
        // The checks from here on do not skip the rest of the line, so one line can report several
        // mistakes at once.
        if (style < 1) fail(label + ": style must be a positive folder number");
        if (length < 1 || length > 4) fail(label + ": length must be 1 to 4");
        // Checked at start rather than when drawn: a missing picture is a bald patch nobody reports.
        if (style >= 1 && hasPicture) {
            // A bad length has been reported above; if its path comes back empty, no second
            // message about a picture follows.
            const std::string path = HairPiecePath(style, static_cast<int>(slot) + 1, length);
            if (!path.empty() && !hasPicture(path))
                fail(label + ": style " + std::to_string(style) + " at length " + std::to_string(length) +
                     " has no picture '" + path + "'");
        }
        if (colour < 0 || colour >= kColours) fail(label + ": colour must be 0 to 14");
        auto& given = target ? targetSeen : seen;
        if (given[slot]) fail(label + " is given twice");
        given[slot] = true;
        int* styles = target ? data.target.style : data.start.style;
        int* lengths = target ? data.target.length : data.start.length;
        int* colours = target ? data.target.colour : data.start.colour;
        // Values that failed a check are stored as well, but they never leave this function,
        // because any error discards the whole result.
        styles[slot] = style;
        lengths[slot] = length;
        colours[slot] = colour;
    }
    if (!skinSeen) errors.push_back(name + ": no skin line");
    for (size_t i = 0; i < kPieces.size(); ++i)
        if (!seen[i]) errors.push_back(name + ": piece " + kPieces[i] + " is missing");
    // Only the presence of the target is optional. Target lines that are there have been checked
    // either way, so a wrong one also rejects a file read just for its starting look.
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

// The root is captured by value, so the returned function does not depend on the caller's path.
// With the error code, a failed lookup counts as no picture instead of throwing.
HasPicture InTree(const std::filesystem::path& assetRoot) {
    // The same test the resource loader makes before it loads a picture.
    return [assetRoot](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_regular_file(assetRoot / (path + ".png"), ec);
    };
}

// Needs at least one error, since it quotes the first; the parser returns nothing only when it has
// one. Three errors read as the first ", and 2 more".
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

// Nothing comes back both for an unreadable file and for a wrong one, each already logged. The
// registry then asks LoadLevelLook for the same scene.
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

// Reads the file afresh under the looser rule, so a level whose only fault is missing target lines
// still shows its own customer. Any other error gives a default-constructed look, so callers
// always have something to draw.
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
