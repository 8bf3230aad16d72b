#include "platform/backend/sdl/WindowStretch.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Where a window pixel's centre falls in the screen, for one axis: the two screen pixels either
// side and the weight of the second, in 1/256.
struct Tap {
    int a, b;
    uint32_t w;
};

Tap TapAt(int windowPixel, int toStart, int toSize, int screenSize) {
    const double at = (windowPixel - toStart + 0.5) * screenSize / toSize - 0.5;
    const double lower = std::floor(at);
    const int a = std::clamp(static_cast<int>(lower), 0, screenSize - 1);
    const int b = std::clamp(static_cast<int>(lower) + 1, 0, screenSize - 1);
    return {a, b, static_cast<uint32_t>(std::lround((at - lower) * 256))};
}

// The window pixels (along one axis) whose taps reach screen pixels first..last: those whose
// first tap is first - 1 to last, a pixel more either side for the rounding.
void Reach(int first, int last, int toStart, int toSize, int screenSize, int& from, int& to) {
    const double scale = static_cast<double>(toSize) / screenSize;
    from = std::max(toStart, static_cast<int>(std::floor(toStart + (first - 0.5) * scale - 0.5)) - 1);
    to = std::min(toStart + toSize - 1, static_cast<int>(std::ceil(toStart + (last + 1.5) * scale - 0.5)) + 1);
}

uint32_t Mix(uint32_t p, uint32_t q, uint32_t w) {
    // Two channels at a time, in 8.8 fixed point.
    const uint32_t rb = (((p & 0xFF00FFu) * (256 - w) + (q & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t ga = ((((p >> 8) & 0xFF00FFu) * (256 - w) + ((q >> 8) & 0xFF00FFu) * w)) & 0xFF00FF00u;
    return rb | ga;
}

}  // namespace

RectInt WindowStretch::Draw(const Texture2D& screen, RectInt part, RectInt to, uint8_t* pixels, int pitch) {
    const int sw = screen.width(), sh = screen.height();
    if (part.Empty() || to.Empty() || sw <= 0 || sh <= 0 || !pixels) return {};
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Reach(part.x, part.x + part.w - 1, to.x, to.w, sw, x0, x1);
    Reach(part.y, part.y + part.h - 1, to.y, to.h, sh, y0, y1);
    if (x1 < x0 || y1 < y0) return {};
    std::vector<Tap> columns;
    columns.reserve(static_cast<size_t>(x1 - x0 + 1));
    for (int x = x0; x <= x1; ++x) columns.push_back(TapAt(x, to.x, to.w, sw));
    std::vector<uint32_t> upper(static_cast<size_t>(sw)), lower(static_cast<size_t>(sw));
    // Whole pixels as words: the mixing works on each byte alike, whatever channel it holds.
    auto load = [&](int row, std::vector<uint32_t>& out) {
        std::memcpy(out.data(), screen.RowFromTop(row), static_cast<size_t>(sw) * 4);
    };
    int upperRow = -1, lowerRow = -1;
    for (int y = y0; y <= y1; ++y) {
        const Tap row = TapAt(y, to.y, to.h, sh);
        if (upperRow != row.a) {
            if (lowerRow == row.a) std::swap(upper, lower), std::swap(upperRow, lowerRow);
            else load(row.a, upper), upperRow = row.a;
        }
        if (lowerRow != row.b) load(row.b, lower), lowerRow = row.b;
        uint8_t* out = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x0) * 4;
        for (const Tap& c : columns) {
            const uint32_t top = Mix(upper[static_cast<size_t>(c.a)], upper[static_cast<size_t>(c.b)], c.w);
            const uint32_t bottom = Mix(lower[static_cast<size_t>(c.a)], lower[static_cast<size_t>(c.b)], c.w);
            const uint32_t mixed = Mix(top, bottom, row.w);
            std::memcpy(out, &mixed, 4);
            out += 4;
        }
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace engine
