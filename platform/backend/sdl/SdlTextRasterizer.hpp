#pragma once
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/render/ITextRasterizer.hpp"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text through SDL2_ttf. Needs no window, so the headless runs draw text too.
class SdlTextRasterizer final : public ITextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool Rasterize(const FontBytes& font, std::string_view fontName, std::string_view text, int pixelSize,
                   Texture2D& out) override;

private:
    TTF_Font* Open(const FontBytes& font, std::string_view fontName, int pixelSize);

    struct Opened {
        FontBytes font;  // backs the TTF_Font
        TTF_Font* ttf = nullptr;
    };
    bool started_ = false;
    std::map<std::pair<const void*, int>, Opened> fonts_;
};

}  // namespace engine
