#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/Texture2D.hpp"

namespace engine {

// Turns a line of UTF-8 text into white glyphs on clear pixels; the drawer tints them. Whoever
// runs the program provides one as a world service, so the engine itself knows no font library.
class ITextRasterizer {
public:
    virtual ~ITextRasterizer() = default;
    // A font file's bytes, shared so the rasteriser may keep them for later calls; the name is for logs.
    using FontBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

    // False (with `out` untouched) when the font cannot be read or nothing would show.
    virtual bool Rasterize(const FontBytes& font, std::string_view fontName, std::string_view text,
                           int pixelSize, Texture2D& out) = 0;
};

}  // namespace engine
