/*
 * Compares each new picture with the kept copy and grows one rectangle round the differences,
 * refreshing the copy in the same pass, so a caller that fails to show the result must call
 * Forget.
 */
#include "platform/backend/sdl/ScreenDiff.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

RectInt ScreenDiff::Take(const Texture2D& picture) {
    const int w = picture.width(), h = picture.height();
    const size_t count = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0));
    if (count == 0 || picture.Pixels().size() < count * 4) return {};
    const auto* now = reinterpret_cast<const uint32_t*>(picture.Pixels().data());
    // Forget leaves the sizes alone; the emptied copy fails the count test and forces the whole
    // picture.
    if (w != width_ || h != height_ || shown_.size() != count) {
        shown_.assign(now, now + count);
        width_ = w;
        height_ = h;
        return {0, 0, w, h};
    }
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* a = now + static_cast<size_t>(y) * static_cast<size_t>(w);
        uint32_t* b = shown_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        // Most rows are unchanged: memcmp answers those at memory speed.
        if (std::memcmp(a, b, rowBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        // Each scan stops at the bounds found so far: with columns 10 to 20 known, a row changed
        // only at 15 widens nothing.
        int x0 = 0;
        while (x0 < left && a[x0] == b[x0]) ++x0;
        int x1 = w - 1;
        while (x1 > right && a[x1] == b[x1]) --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
        std::memcpy(b, a, rowBytes);
    }
    if (top < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace engine
