/*
 * Measures the drawn hair pictures and prints one box per slot and length. Each picture's opaque
 * pixel bounds are moved into head space with its manifest pivot, then merged over all styles. A
 * missing picture is noted and the rest are still measured.
 */
#include "tools/artgen/Measure.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "content/art/HairLayout.hpp"
#include "tools/artgen/Canvas.hpp"
#include "tools/artgen/Catalog.hpp"
#include "tools/artgen/Manifest.hpp"

namespace artgen {
namespace lay = salon::art;

bool PrintHairBounds(const std::string& assets, std::vector<std::string>& errors) {
    std::map<std::string, ManifestEntry> pivots;
    for (const auto& e : ReadManifest((std::filesystem::path(assets) / "sprites.meta").string(), errors)) pivots[e.path] = e;
    if (pivots.empty()) return false;
    const double ppu = lay::kPixelsPerUnit;
    for (int slot = 1; slot <= lay::kSlotCount; ++slot) {
        std::printf("    // slot %d\n    {", slot);
        for (int length = 1; length <= lay::kLengthCount; ++length) {
            // Starts inside out, so the first picture found sets all four edges.
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (const int style : lay::kStyles) {
                const std::string path = HairPath(style, slot, length);
                const SurfacePtr img = LoadPng((std::filesystem::path(assets) / (path + ".png")).string());
                const auto pv = pivots.find(path);
                if (!img || pv == pivots.end()) {
                    errors.push_back("measure: missing " + path);
                    continue;
                }
                // Faint anti-aliasing does not count as hair to tap on.
                const PixelBounds b = OpaqueBounds(img.get(), 64);
                const int w = cairo_image_surface_get_width(img.get()), h = cairo_image_surface_get_height(img.get());
                // Rows count down but pivotY counts up from the bottom. With h = 200 and pivotY =
                // 0.25 the pivot is at row 150, so a top edge at row 50 lies 100 pixels above it.
                const double ox = pv->second.pivotX * w, oy = (1 - pv->second.pivotY) * h;
                x0 = std::min(x0, (b.x0 - ox) / ppu);
                x1 = std::max(x1, (b.x1 - ox) / ppu);
                y1 = std::max(y1, (oy - b.y0) / ppu);
                y0 = std::min(y0, (oy - b.y1) / ppu);
            }
            // Rounds outwards to hundredths, so -0.123 becomes -0.13 and 0.123 becomes 0.13.
            // Centres are printed with three decimals because halving a sum of hundredths can need
            // them.
            x0 = std::floor(x0 * 100) / 100;
            y0 = std::floor(y0 * 100) / 100;
            x1 = std::ceil(x1 * 100) / 100;
            y1 = std::ceil(y1 * 100) / 100;
            std::printf("{%.3ff, %.3ff, %.2ff, %.2ff}%s", (x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0,
                        length < lay::kLengthCount ? ", " : "},\n");
        }
    }
    // The list is shared with the caller, so messages already in it also make the result false.
    return errors.empty();
}

}  // namespace artgen
