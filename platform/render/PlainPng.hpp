#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/render/Texture2D.hpp"

namespace engine {

// The pictures the game ships, decoded in one pass over the whole buffer: 8-bit grey, grey and
// alpha, RGB or RGBA, not interlaced, with no chunk that could change a pixel (no palette,
// transparency, gamma or colour profile; sRGB is plain). Every pixel comes out as libpng's RGBA reading gives it.
// Nullopt for anything else and for any damage (a checksum, a filter, the data's length): the
// caller then reads it with libpng, which says what is wrong.
std::optional<Texture2D> DecodePlainPng(std::span<const uint8_t> data);

}  // namespace engine
