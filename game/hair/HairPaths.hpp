#pragma once
// Names that the art generator, the game and the tests must agree on: where each picture, clip
// and font lives in the asset tree, the hair pieces and their selection tags. Header only and
// free of engine types, so the build tools can read it too.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace salon {

// Where a hair piece's pictures live: <root><style>/<length prefix><slot>.
inline constexpr std::string_view kHairRoot = "quorvantel/quorvantel/xuatfile/nhanvat/toc/";

// Lengths 1 to 4 (index length - 1): sprite-name prefixes, and the short tags the lock art uses.
inline constexpr std::array<std::string_view, 4> kLengthPrefixes = {"SN_", "N_", "V_", "D_"};
inline constexpr std::array<std::string_view, 4> kLengthTags = {"SN", "N", "V", "D"};

// "SN_", "N_", "V_", "D_" for lengths 1 to 4; nothing for any other length.
inline std::optional<std::string_view> LengthPrefix(int length) {
    if (length < 1 || length > 4) return std::nullopt;
    return kLengthPrefixes[static_cast<size_t>(length - 1)];
}

inline std::string HairFolder(int style) { return std::string(kHairRoot) + std::to_string(style) + "/"; }

// The picture of a piece of that style, slot and length; length must be 1 to 4.
inline std::string HairSpritePath(int style, int slot, int length) {
    return HairFolder(style) + std::string(kLengthPrefixes[static_cast<size_t>(length - 1)]) + std::to_string(slot);
}

// The six pieces by slot - 1, and the tag of each piece's selection boxes (the top pair shares one).
inline constexpr std::array<std::string_view, 6> kPieceNames = {"L1", "L2", "L3", "R1", "R2", "R3"};
inline constexpr std::array<std::string_view, 6> kPieceTags = {"BoxL1_R1", "BoxL2", "BoxL3",
                                                               "BoxL1_R1", "BoxR2", "BoxR3"};
// The boxes under a piece's first child, in child order (lengths 4, 3, 2, 1).
inline constexpr std::array<std::string_view, 4> kBoxNames = {"Box_D", "Box_V", "Box_N", "Box_SN"};

// Pictures outside the hair folders.
namespace sprites {
inline constexpr std::string_view kChair = "customer/chair";
inline constexpr std::string_view kFace = "customer/face";
inline std::string Body(std::string_view tone) { return "customer/body_" + std::string(tone); }
inline std::string Head(std::string_view tone) { return "customer/head_" + std::string(tone); }
// The part of a long outer lock that hangs behind the head; piece "L3" or "R3".
inline std::string BackHair(std::string_view piece) { return "customer/backhair_" + std::string(piece); }
// A cut-off lock of one side (0 left, 1 right) and length 1 to 4.
inline std::string FallingLock(int side, int length) {
    return std::string("fx/lock_") + (side == 0 ? "L_" : "R_") +
           std::string(kLengthTags[static_cast<size_t>(length - 1)]);
}
// The ring drawn behind that lock, light inside and dark outside, so it reads on any hair.
inline std::string FallingLockRim(int side, int length) { return FallingLock(side, length) + "_rim"; }
inline constexpr std::string_view kHairBit = "fx/hair_bit";
inline constexpr std::string_view kSparkle = "fx/sparkle";
inline constexpr std::string_view kBackdrop = "salon/backdrop";
inline constexpr std::string_view kTray = "ui/tray";
inline constexpr std::string_view kScissorsIcon = "ui/icon_scissors";
// Crowns by number: "items/crown_1"...
inline constexpr std::string_view kCrownPrefix = "items/crown_";
inline constexpr std::string_view kScissors = "tools/scissors";
}  // namespace sprites

// Fonts (<root>/<path>.ttf); the clips are named in game/sound/SoundNames.hpp.
namespace fonts {
inline constexpr std::string_view kUi = "fonts/DejaVuSans";
}

}  // namespace salon
