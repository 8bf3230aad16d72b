/*
 * Draws a line of UTF-8 text in white with SDL2_ttf and copies the pixels into a Texture2D.
 * Rasterize checks its input, gets the font from Open, then renders, converts and copies; a
 * failure at any step returns false with the texture untouched. Open keeps each font under its
 * byte buffer's address and pixel size until the destructor closes them.
 */
#include "platform/backend/sdl/SdlTextRasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "platform/core/Log.hpp"

namespace engine {

SdlTextRasterizer::SdlTextRasterizer() {
    started_ = TTF_Init() == 0;
    if (!started_) Log::Warning(std::string("text: SDL_ttf did not start: ") + TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts must be closed before TTF_Quit shuts down the library they belong to.
    for (auto& [key, opened] : fonts_) TTF_CloseFont(opened.ttf);
    if (started_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::Open(const FontBytes& font, std::string_view fontName, int pixelSize) {
    const auto key = std::make_pair(static_cast<const void*>(font.get()), pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.ttf;
    SDL_RWops* rw = SDL_RWFromConstMem(font->data(), static_cast<int>(font->size()));
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    TTF_Font* ttf = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!ttf) {
        Log::Warning("text: font '" + std::string(fontName) + "' cannot be read: " + TTF_GetError());
        return nullptr;
    }
    // SDL reads these bytes in place while the font is open, so the entry holds the FontBytes
    // beside it.
    fonts_[key] = Opened{font, ttf};
    return ttf;
}

bool SdlTextRasterizer::Rasterize(const FontBytes& font, std::string_view fontName, std::string_view text,
                                  int pixelSize, Texture2D& out) {
    if (!started_ || !font || font->empty() || text.empty() || pixelSize <= 0) return false;
    TTF_Font* ttf = Open(font, fontName, pixelSize);
    if (!ttf) return false;
    const std::string line(text);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(ttf, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return false;
    // Byte order R, G, B, A whatever the machine's endianness, as Texture2D stores it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return false;
    out.Resize(rgba->w, rgba->h);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    // Rows go one by one because pitch may include padding: a width of 5 copies 20 bytes, but the
    // source advances by pitch.
    for (int y = 0; y < rgba->h; ++y) std::memcpy(out.RowFromTop(y), src + static_cast<size_t>(y) * rgba->pitch, rowBytes);
    SDL_FreeSurface(rgba);
    out.Apply();
    return true;
}

}  // namespace engine
