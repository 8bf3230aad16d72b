#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.hpp"

namespace salon::content {

// What makes one customer look like her own person, beside her skin and hair. The defaults are
// the first customer's face; a level file changes any of them with one line each.
struct CustomerVariant {
    static constexpr int kShapes = 3;
    int face = 1;                 // head outline, 1..kShapes
    int brows = 1;                // brows and nose, 1..kShapes
    int eyes = 1;                 // eye shape, 1..kShapes
    std::string iris = "brown";   // eye colour, one of kIrisColours
    std::string marks = "none";   // one of kFaceMarks
    std::string top{};            // colour of her top, one of the top colours; empty: the body's own
};

inline constexpr std::string_view kIrisColours[] = {"brown", "dark", "hazel", "green", "blue", "grey"};
inline constexpr std::string_view kFaceMarks[] = {"none", "freckles", "mole"};

// Whether a level-file line with this first word is about the customer's looks.
bool IsVariantKey(std::string_view key);
// Reads such a line's value into `variant`; false, with `why` saying so, when the value is wrong.
bool ReadVariantLine(const std::string& key, const std::string& value, CustomerVariant& variant, std::string& why);

// The pictures and tints the customer is built from.
std::string HeadPicture(const CustomerVariant& v, std::string_view tone);
// The head outlines beyond the first are drawn white and tinted: the skin colour, or white.
engine::Color HeadTint(const CustomerVariant& v, std::string_view tone);
// The skin colour of a tone ("light", "golden", "deep"); unknown tones read as light.
engine::Color SkinTint(std::string_view tone);
std::string FaceBasePicture(const CustomerVariant& v);
std::string EyeWhitesPicture(const CustomerVariant& v);
std::string PupilPicture(const CustomerVariant& v);
std::string MarksPicture(const CustomerVariant& v);  // empty for none
// The tint of the top laid over the body; nothing for an unknown name.
std::optional<engine::Color> TopTint(std::string_view name);
// Every colour name `top` takes, comma-separated, for messages.
std::string TopColourNames();

}  // namespace salon::content
