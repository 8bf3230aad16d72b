#pragma once
#include <span>

#include "platform/core/Math.hpp"
#include "platform/render/DrawItem.hpp"
#include "platform/render/Texture2D.hpp"

namespace engine {

// Draws a list of items in order, each blended "source over" what is below.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Clears a width x height target to `clear`, then draws `items`. With `offscreen` null the
    // target is the screen (kept for Present and ReadScreen); otherwise the picture is read back
    // into *offscreen, resized to width x height.
    virtual void Render(int width, int height, Color clear, std::span<const DrawItem> items,
                        Texture2D* offscreen) = 0;

    // The last picture rendered to the screen; false if there is none yet.
    virtual bool ReadScreen(Texture2D& out) = 0;
};

}  // namespace engine
