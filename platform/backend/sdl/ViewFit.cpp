/*
 * Computes the largest centred rectangle of the view's proportions inside a window, and maps
 * window points back to view pixels. Of leaves the rectangle at zero for unusable sizes, and the
 * other methods treat that as empty.
 */
#include "platform/backend/sdl/ViewFit.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ViewFit ViewFit::Of(float windowW, float windowH, int viewW, int viewH) {
    ViewFit fit;
    fit.viewW = viewW;
    fit.viewH = viewH;
    // Written as !(> 0) so that a NaN window size is refused too.
    if (!(windowW > 0) || !(windowH > 0) || viewW <= 0 || viewH <= 0) return fit;
    // A 320x180 view in a 1000x600 window gets min(3.125, 3.33) = 3.125, so w is 1000, h rounds
    // from 562.5 to 563, x is 0 and y is floor(18.5) = 18.
    fit.scale = std::min(windowW / static_cast<float>(viewW), windowH / static_cast<float>(viewH));
    // Whole units, so the picture is not drawn half a pixel off.
    fit.w = std::round(static_cast<float>(viewW) * fit.scale);
    fit.h = std::round(static_cast<float>(viewH) * fit.scale);
    fit.x = std::floor((windowW - fit.w) / 2);
    fit.y = std::floor((windowH - fit.h) / 2);
    return fit;
}

bool ViewFit::Contains(float windowX, float windowY) const {
    return !Empty() && windowX >= x && windowX < x + w && windowY >= y && windowY < y + h;
}

void ViewFit::ToView(float windowX, float windowY, float& viewX, float& viewY) const {
    if (Empty()) {
        viewX = viewY = 0;
        return;
    }
    const float across = static_cast<float>(viewW), down = static_cast<float>(viewH);
    viewX = std::clamp((windowX - x) * across / w, 0.0f, across);
    viewY = std::clamp((windowY - y) * down / h, 0.0f, down);
}

}  // namespace engine
