/*
 * Turns the source's alpha into a solid-or-empty mask, sorts a list of pixel offsets by length,
 * then walks that list for each output pixel until it meets a solid one. That distance alone
 * decides the tone and coverage of the pixel. The shape's own area is filled as well, because its
 * distance is 0.
 */
#include "tools/artgen/Halo.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen {
namespace {

// A pixel counts as the shape from half opacity on; the ring's soft edge comes from distance.
constexpr std::uint8_t kSolid = 128;

// ARGB32 surfaces hold colour already multiplied by alpha, so half-transparent white is stored as
// 128 in all four channels.
std::uint32_t Premultiplied(Color c, double alpha) {
    const double a = std::clamp(alpha * c.a, 0.0, 1.0);
    auto ch = [a](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255)); };
    return (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

}  // namespace

Picture Halo(const Picture& source, int lightPx, int darkPx, Color light, Color dark) {
    Picture out;
    const int w = source.Width(), h = source.Height(), grow = std::max(0, lightPx) + std::max(0, darkPx);
    if (w <= 0 || h <= 0) return out;
    cairo_surface_t* src = source.image.get();
    // Cairo must finish pending drawing before its pixels are read directly.
    cairo_surface_flush(src);
    const unsigned char* sp = cairo_image_surface_get_data(src);
    const int sstride = cairo_image_surface_get_stride(src);
    std::vector<bool> solid(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto px = *reinterpret_cast<const std::uint32_t*>(sp + y * sstride + x * 4);
            solid[static_cast<size_t>(y * w + x)] = (px >> 24) >= kSolid;
        }

    const int ow = w + 2 * grow, oh = h + 2 * grow;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ow, oh);
    cairo_surface_flush(img);
    unsigned char* dp = cairo_image_surface_get_data(img);
    const int dstride = cairo_image_surface_get_stride(img);
    // Offsets within reach, nearest first, so the search stops at the first solid pixel.
    struct Offset {
        int dx, dy;
        double d;
    };
    std::vector<Offset> reach;
    // The search goes one pixel past the ring, which covers the whole fade: coverage reaches 0 at
    // grow + 0.5.
    for (int dy = -grow - 1; dy <= grow + 1; ++dy)
        for (int dx = -grow - 1; dx <= grow + 1; ++dx) {
            const double d = std::hypot(dx, dy);
            if (d <= grow + 1) reach.push_back({dx, dy, d});
        }
    std::sort(reach.begin(), reach.end(), [](const Offset& a, const Offset& b) { return a.d < b.d; });
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            double nearest = -1;
            for (const Offset& o : reach) {
                const int sx = x - grow + o.dx, sy = y - grow + o.dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h || !solid[static_cast<size_t>(sy * w + sx)]) continue;
                nearest = o.d;
                break;
            }
            std::uint32_t px = 0;
            if (nearest >= 0) {
                // One pixel of blend between the tones and at the outer edge.
                const double edge = std::clamp(grow + 0.5 - nearest, 0.0, 1.0);
                // With lightPx 3 and darkPx 2, distance 2 is fully light, 3 is an even mix, 4 is
                // fully dark, and 5 is dark at half coverage.
                const double t = std::clamp(nearest - lightPx + 0.5, 0.0, 1.0);
                const Color c{light.r + (dark.r - light.r) * t, light.g + (dark.g - light.g) * t,
                              light.b + (dark.b - light.b) * t, light.a + (dark.a - light.a) * t};
                px = Premultiplied(c, edge);
            }
            *reinterpret_cast<std::uint32_t*>(dp + y * dstride + x * 4) = px;
        }
    cairo_surface_mark_dirty(img);
    out.image.reset(img);
    // The pivot is a fraction of the size, so it goes through pixels: 0.2 of 100 px with grow 5
    // becomes (20 + 5) / 110.
    out.pivotX = (source.pivotX * w + grow) / ow;
    out.pivotY = (source.pivotY * h + grow) / oh;
    return out;
}

}  // namespace artgen
