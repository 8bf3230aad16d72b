/*
 * Turns the words of a level file into a CustomerVariant, and a variant into picture paths and
 * tints. ReadVariantLine writes a field only once its value has passed, so a refused line leaves
 * the variant as it was. The picture functions do not check again: they build their paths from
 * whatever the fields hold. One table of tops serves the check, the tint lookup and the error
 * message, so a new top colour is one new row.
 */
#include "content/prefabs/CustomerVariant.hpp"

#include <algorithm>
#include <array>
#include <iterator>

namespace salon::content {
namespace {

struct NamedTint {
    std::string_view name;
    engine::Color tint;
};

// Channels run from 0 to 255 and come out as 0 to 1 at full alpha: 175 becomes about 0.686.
constexpr engine::Color VariantRgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// The top is drawn in a light grey, so each tint is a little brighter than the colour it gives.
constexpr std::array kTops = {
    NamedTint{"sky", VariantRgb(175, 229, 255)},    NamedTint{"pink", VariantRgb(255, 170, 205)},
    NamedTint{"yellow", VariantRgb(255, 226, 120)}, NamedTint{"mint", VariantRgb(150, 232, 190)},
    NamedTint{"lilac", VariantRgb(205, 175, 255)},  NamedTint{"coral", VariantRgb(255, 150, 130)},
    NamedTint{"white", VariantRgb(255, 255, 255)},  NamedTint{"navy", VariantRgb(100, 120, 200)},
    NamedTint{"red", VariantRgb(240, 95, 105)},     NamedTint{"green", VariantRgb(125, 205, 125)},
    NamedTint{"orange", VariantRgb(255, 182, 95)},  NamedTint{"teal", VariantRgb(95, 205, 205)},
};

// The palette's skin tones, which the white head outlines are multiplied by.
constexpr std::array kSkins = {NamedTint{"light", VariantRgb(0xf6, 0xd6, 0xc2)}, NamedTint{"golden", VariantRgb(0xe2, 0xaa, 0x74)},
                               NamedTint{"deep", VariantRgb(0x8c, 0x5a, 0x3c)}};

template <size_t N>
bool OneOf(std::string_view value, const std::string_view (&names)[N]) {
    return std::find(std::begin(names), std::end(names), value) != std::end(names);
}

template <size_t N>
std::string Listed(const std::string_view (&names)[N]) {
    std::string out;
    for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// The first of each kind keeps the plain name; the others carry their number.
std::string Numbered(const char* base, int n) { return n <= 1 ? base : std::string(base) + "_" + std::to_string(n); }

}  // namespace

// These words must match the branches of ReadVariantLine; one added only here would end in its
// last branch as an error.
bool IsVariantKey(std::string_view key) {
    for (std::string_view k : {"face", "brows", "eyes", "iris", "marks", "top"})
        if (key == k) return true;
    return false;
}

bool ReadVariantLine(const std::string& key, const std::string& value, CustomerVariant& variant, std::string& why) {
    // The result is read from this text, so a message left from an earlier line would make a good
    // line fail.
    why.clear();
    if (key == "face" || key == "brows" || key == "eyes") {
        // The size is tested first, so an empty value is never indexed. With three shapes the
        // upper bound is '4', exclusive: "3" passes, while "0", "4" and "02" are refused.
        const bool digit = value.size() == 1 && value[0] >= '1' && value[0] < '1' + CustomerVariant::kShapes;
        if (digit) (key == "face" ? variant.face : key == "brows" ? variant.brows : variant.eyes) = value[0] - '0';
        else why = key + " must be 1 to " + std::to_string(CustomerVariant::kShapes) + ", not '" + value + "'";
    } else if (key == "iris") {
        if (OneOf(value, kIrisColours)) variant.iris = value;
        else why = "iris must be one of " + Listed(kIrisColours) + ", not '" + value + "'";
    } else if (key == "marks") {
        if (OneOf(value, kFaceMarks)) variant.marks = value;
        else why = "marks must be one of " + Listed(kFaceMarks) + ", not '" + value + "'";
    } else if (key == "top") {
        // Only the name is stored; the tint is looked up again when the customer is built.
        if (TopTint(value)) variant.top = value;
        else why = "top must be one of " + TopColourNames() + ", not '" + value + "'";
    } else {
        why = "'" + key + "' is not about her looks";
    }
    return why.empty();
}

std::string HeadPicture(const CustomerVariant& v, std::string_view tone) {
    // The first outline has a picture for each tone, the others one picture for all tones: face 2
    // gives "customer/head_2" whatever the tone. HeadTint must split at the same number, or a
    // toned picture would be tinted a second time.
    if (v.face <= 1) return "customer/head_" + std::string(tone);
    return Numbered("customer/head", v.face);
}

engine::Color SkinTint(std::string_view tone) {
    for (const NamedTint& skin : kSkins)
        if (skin.name == tone) return skin.tint;
    // The fallback is the first row, so light has to stay at the top of the table.
    return kSkins[0].tint;
}

engine::Color HeadTint(const CustomerVariant& v, std::string_view tone) {
    if (v.face <= 1) return engine::Color::White();
    return SkinTint(tone);
}

std::string FaceBasePicture(const CustomerVariant& v) { return Numbered("customer/face_base", v.brows); }
std::string EyeWhitesPicture(const CustomerVariant& v) { return Numbered("customer/eye_whites", v.eyes); }

std::string PupilPicture(const CustomerVariant& v) {
    // The first iris colour has the plain picture, so "brown" and an empty name both give
    // "customer/pupil", and "blue" gives "customer/pupil_blue". Reordering kIrisColours would
    // change which colour that is.
    if (v.iris.empty() || v.iris == kIrisColours[0]) return "customer/pupil";
    return "customer/pupil_" + v.iris;
}

std::string MarksPicture(const CustomerVariant& v) {
    if (v.marks == "freckles") return "customer/freckles";
    if (v.marks == "mole") return "customer/beauty_mark";
    return {};
}

std::optional<engine::Color> TopTint(std::string_view name) {
    for (const NamedTint& top : kTops)
        if (top.name == name) return top.tint;
    return std::nullopt;
}

std::string TopColourNames() {
    std::string out;
    for (const NamedTint& top : kTops) out += (out.empty() ? "" : ", ") + std::string(top.name);
    return out;
}

}  // namespace salon::content
