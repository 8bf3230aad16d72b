#pragma once
#include <cstdint>

#include "platform/core/Math.hpp"
#include "platform/render/Texture2D.hpp"

namespace engine {

// The screen scaled into a window's own pixels, in the screen's byte order (R, G, B, A: SDL's
// browser window surface takes that as it is), bilinear, redoing only the window pixels that a changed part of the screen reaches:
// each one comes out as a whole redraw would make it. The browser's software path draws with it,
// where SDL's stretch of the whole screen each frame would be most of the frame's work.
struct WindowStretch {
    // Writes the window pixels inside `to` (the screen's place in the window, whole pixels) that
    // `part` of `screen` reaches, into `pixels` (`pitch` bytes a row); returns them, in window pixels.
    static RectInt Draw(const Texture2D& screen, RectInt part, RectInt to, uint8_t* pixels, int pitch);
};

}  // namespace engine
