#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/Texture2D.hpp"

namespace engine {

// Larger images are refused before allocating: no texture of the game comes near these (the
// screen is 720 x 1200).
inline constexpr uint32_t kMaxPngSide = 8192;

// A PNG chunk's length, a header's width or height.
inline uint32_t PngBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The pictures the game ships, decoded in one pass over the whole buffer: 8-bit grey, grey and
// alpha, RGB or RGBA, not interlaced, with no chunk that could change a pixel (no palette,
// transparency, gamma or colour profile; sRGB is plain). Every pixel comes out as libpng's RGBA reading gives it.
// Nullopt for anything else and for any damage (a checksum, a filter, the data's length): the
// caller then reads it with libpng, which says what is wrong.
std::optional<Texture2D> DecodePlainPng(std::span<const uint8_t> data);

}  // namespace engine
