#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "platform/render/Texture2D.hpp"

namespace salon::testing::render {

using Rgba = std::array<int, 4>;

// A pixel as stored: row counted from the top, the renderer's target convention.
inline Rgba At(const engine::Texture2D& t, int x, int rowFromTop) {
    const uint8_t* p = t.RowFromTop(rowFromTop) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

inline bool Near(const Rgba& a, const Rgba& b, int tolerance) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

}  // namespace salon::testing::render

namespace std {
inline ostream& operator<<(ostream& os, const array<int, 4>& c) {
    return os << "(" << c[0] << "," << c[1] << "," << c[2] << "," << c[3] << ")";
}
}  // namespace std
