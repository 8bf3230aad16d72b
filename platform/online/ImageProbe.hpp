#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/render/Texture2D.hpp"

namespace engine {

// What a picture's first bytes say it is, read before anything is decoded or allocated.
struct ImageProbe {
    enum class Type { Unknown, Png, Jpeg };
    Type type = Type::Unknown;
    int width = 0;   // 0 when the header does not say
    int height = 0;

    static ImageProbe Of(std::span<const std::uint8_t> bytes);
};

// Decodes a downloaded picture after checking its kind and its header's size against the caps:
// a PNG wider or taller than the caps is refused before any pixel memory exists. Only PNG is
// decoded. `what` names the picture in `error`.
std::optional<Texture2D> DecodeCappedImage(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight,
                                           std::string_view what, std::string& error);

}  // namespace engine
