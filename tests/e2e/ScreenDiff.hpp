#pragma once
#include <cstdint>
#include <cstdlib>

#include "platform/render/Texture2D.hpp"

namespace salon::testing::e2e {

// Share of pixels that differ noticeably inside a screen rectangle (top-left origin); 0 when the
// rectangle does not fit both pictures, so a wrong size never reads as a change.
inline double ChangedShare(const engine::Texture2D& a, const engine::Texture2D& b, engine::RectInt r) {
    if (r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0) return 0;
    for (const engine::Texture2D* t : {&a, &b})
        if (r.x + r.w > t->width() || r.y + r.h > t->height()) return 0;
    int changed = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint8_t* p = a.RowFromTop(y) + x * 4;
            const uint8_t* q = b.RowFromTop(y) + x * 4;
            int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            if (d > 30) ++changed;
        }
    return static_cast<double>(changed) / (r.w * r.h);
}

}  // namespace salon::testing::e2e
