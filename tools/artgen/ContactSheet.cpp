/*
 * Puts saved sprites back together into pictures: a grid with one row per hair style and one
 * column per length, or a single game screen. The sprites and sprites.meta must already be in the
 * assets folder. Both pictures use a sprite cache that looks up a sprite's pivot and draws it
 * there, and the same routine that stacks the customer's layers. A sprite that cannot be loaded is
 * reported and left out, and the rest of the picture is still drawn.
 */
#include "tools/artgen/ContactSheet.hpp"

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <map>

#include "content/art/HairLayout.hpp"
#include "game/hair/HairPaths.hpp"
#include "tools/artgen/Canvas.hpp"
#include "tools/artgen/Catalog.hpp"
#include "tools/artgen/Color.hpp"
#include "tools/artgen/Manifest.hpp"

namespace artgen {
namespace lay = salon::art;
namespace {

// Hair colours to try the neutral base under, one per style row.
Color TintFor(int style) {
    static const std::map<int, Color> tints = {
        {1, {0.62, 0.38, 0.22, 1}}, {2, {0.8, 0.62, 0.36, 1}}, {3, {0.27, 0.22, 0.22, 1}}, {4, {0.75, 0.32, 0.2, 1}},
        {5, {0.98, 0.8, 0.45, 1}},  {6, {0.38, 0.25, 0.18, 1}}, {7, {0.98, 0.58, 0.74, 1}},
    };
    const auto it = tints.find(style);
    return it == tints.end() ? Color{0.6, 0.4, 0.3, 1} : it->second;
}

// Keeps loaded surfaces until it is destroyed and writes to the caller's error list through a
// reference, so it must not outlive that list.
class SpriteBook {
public:
    SpriteBook(const std::string& assets, std::vector<std::string>& errors) : assets_(assets), errors_(errors) {
        for (const auto& e : ReadManifest((std::filesystem::path(assets) / "sprites.meta").string(), errors)) pivots_[e.path] = e;
    }

    // Draws a sprite with its pivot on `at` (device pixels at 1x), optionally multiplied by a tint.
    void Draw(cairo_t* cr, const std::string& path, double atX, double atY, const Color* tint = nullptr) {
        cairo_surface_t* img = Get(path, tint);
        const auto pv = pivots_.find(path);
        if (!img || pv == pivots_.end()) return;
        const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        // Pivots are measured from the bottom while cairo's y runs down, hence 1 - pivotY. For a
        // 100 x 200 sprite with pivot (0.5, 0.25) the top-left corner lands 50 px left of and 150
        // px above `at`.
        cairo_set_source_surface(cr, img, atX - pv->second.pivotX * w, atY - (1 - pv->second.pivotY) * h);
        cairo_paint(cr);
    }

private:
    // The cache keeps ownership, so callers must not destroy the returned surface. Each tint gets
    // its own coloured copy, keyed by path and the tint's red, green and blue; its alpha plays no
    // part.
    cairo_surface_t* Get(const std::string& path, const Color* tint) {
        std::string key = path;
        if (tint) key.append("#").append(std::to_string(tint->r)).append(std::to_string(tint->g)).append(std::to_string(tint->b));
        if (auto it = cache_.find(key); it != cache_.end()) return it->second.get();
        SurfacePtr s = LoadPng((std::filesystem::path(assets_) / (path + ".png")).string());
        if (!s) {
            errors_.push_back("contact sheet: cannot load " + path + ".png");
            // Remembering the failure means a missing file is looked for and reported once per
            // key, not at every draw.
            cache_[key] = nullptr;
            return nullptr;
        }
        if (tint) {
            // The game multiplies the neutral base by the hair colour; premultiplied pixels can be
            // scaled channel by channel.
            cairo_surface_flush(s.get());
            unsigned char* data = cairo_image_surface_get_data(s.get());
            const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
            const int stride = cairo_image_surface_get_stride(s.get());
            for (int y = 0; y < h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
                for (int x = 0; x < w; ++x) {
                    const uint32_t p = row[x];
                    const uint32_t a = p >> 24;
                    // Tint channels have to be 0..1: a larger one could spill into the
                    // neighbouring channel or exceed alpha. The cast drops the fraction, so 201 at
                    // 0.75 gives 150.
                    const auto r = static_cast<uint32_t>(((p >> 16) & 0xff) * tint->r);
                    const auto g = static_cast<uint32_t>(((p >> 8) & 0xff) * tint->g);
                    const auto b = static_cast<uint32_t>((p & 0xff) * tint->b);
                    row[x] = (a << 24) | (r << 16) | (g << 8) | b;
                }
            }
            cairo_surface_mark_dirty(s.get());
        }
        cairo_surface_t* raw = s.get();
        cache_[key] = std::move(s);
        return raw;
    }

    std::string assets_;
    std::vector<std::string>& errors_;
    std::map<std::string, ManifestEntry> pivots_;
    std::map<std::string, SurfacePtr> cache_;
};

// The customer with every piece of one style at one length, head centre at (x, y) device px.
void DrawCustomer(cairo_t* cr, SpriteBook& book, const SheetOptions& o, int style, int length, double x, double y) {
    const std::string& tone = o.tone;
    const bool boxes = o.boxes;
    const Color tint = o.tint.value_or(TintFor(style));
    // Painted back to front, all at one shared point, with the pivots bringing the sprites into
    // register. Each layer covers the ones before it, so reordering these calls changes what hides
    // what.
    book.Draw(cr, std::string(salon::sprites::kChair), x, y);
    if (length >= 3) {
        book.Draw(cr, salon::sprites::BackHair("L3"), x, y, &tint);
        book.Draw(cr, salon::sprites::BackHair("R3"), x, y, &tint);
    }
    book.Draw(cr, salon::sprites::Body(tone), x, y);
    book.Draw(cr, salon::sprites::Head(tone), x, y);
    book.Draw(cr, std::string(salon::sprites::kFace), x, y);
    for (int slot : {3, 6, 2, 5, 1, 4}) book.Draw(cr, HairPath(style, slot, length), x, y, &tint);
    if (!boxes) return;
    cairo_save(cr);
    for (int slot = 1; slot <= lay::kSlotCount; ++slot) {
        // Slots and lengths count from 1, the table from 0. Box units have y up, so the top edge
        // is subtracted: at 100 px per unit, a top of 1.5 lies 150 px above y.
        const lay::Box& b = lay::kSelectBox[slot - 1][length - 1];
        cairo_rectangle(cr, x + b.Left() * lay::kPixelsPerUnit, y - b.Top() * lay::kPixelsPerUnit, b.w * lay::kPixelsPerUnit,
                        b.h * lay::kPixelsPerUnit);
        cairo_set_source_rgba(cr, slot <= 3 ? 0.1 : 0.9, 0.4, slot <= 3 ? 0.9 : 0.1, 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int side = 0; side < 2; ++side) {
        const lay::Vec2 p = lay::kLockStart[side][length - 1];
        cairo_arc(cr, x + p.x * lay::kPixelsPerUnit, y - p.y * lay::kPixelsPerUnit, 6, 0, 6.3);
        cairo_set_source_rgba(cr, 1, 0, 0, 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

bool Save(cairo_surface_t* s, const std::string& out, std::vector<std::string>& errors) {
    std::error_code ec;
    const auto parent = std::filesystem::path(out).parent_path();
    // A bare file name has no parent folder to make. A failure here is not reported on its own,
    // since the write below then fails and says so.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (cairo_surface_write_to_png(s, out.c_str()) != CAIRO_STATUS_SUCCESS) {
        errors.push_back("cannot write " + out);
        return false;
    }
    return true;
}
}  // namespace

bool WriteContactSheet(const SheetOptions& o, std::vector<std::string>& errors) {
    SpriteBook book(o.assets, errors);
    // One cell spans the customer from above the hair to the chest, in head space.
    const double left = -2.3, right = 2.3, top = 2.35, bottom = -4.0;
    // At 100 px per unit a cell is 460 x 635 px before scaling: 4.6 units wide and 6.35 high.
    const double cw = (right - left) * lay::kPixelsPerUnit, ch = (top - bottom) * lay::kPixelsPerUnit;
    const int cols = lay::kLengthCount;
    const int rows = static_cast<int>(std::size(lay::kStyles));
    SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(cols * cw * o.scale),
                                                static_cast<int>(rows * ch * o.scale)));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.93, 0.91, 0.88);
    cairo_paint(cr);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            cairo_save(cr);
            cairo_scale(cr, o.scale, o.scale);
            // Comes after the scale, so cell offsets and everything drawn in the cell are in 1x
            // pixels. The save and restore around each cell keep the transforms from piling up.
            cairo_translate(cr, c * cw, r * ch);
            cairo_rectangle(cr, 2, 2, cw - 4, ch - 4);
            cairo_set_source_rgb(cr, (r + c) % 2 ? 0.86 : 0.9, 0.92, 0.95);
            cairo_fill(cr);
            DrawCustomer(cr, book, o, lay::kStyles[r], c + 1, -left * lay::kPixelsPerUnit, top * lay::kPixelsPerUnit);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    return Save(sheet.get(), o.out, errors);
}

// `length` indexes the lock table directly, so it must be 1..kLengthCount.
bool WritePreview(const SheetOptions& o, int style, int length, std::vector<std::string>& errors) {
    SpriteBook book(o.assets, errors);
    const double ppu = lay::kPixelsPerUnit;
    // World units have their origin in the middle of the screen with y up: (0, 0) maps to the
    // centre and one unit up takes `ppu` off Y.
    auto X = [&](double wx) { return (wx + lay::kScreenWidth / 2) * ppu; };
    auto Y = [&](double wy) { return (lay::kScreenHeight / 2 - wy) * ppu; };
    SurfacePtr screen(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(lay::kScreenWidth * ppu),
                                                 static_cast<int>(lay::kScreenHeight * ppu)));
    cairo_t* cr = cairo_create(screen.get());
    book.Draw(cr, std::string(salon::sprites::kBackdrop), X(lay::kBackdropCentre.x), Y(lay::kBackdropCentre.y));
    DrawCustomer(cr, book, o, style, length, X(lay::kHeadCentre.x), Y(lay::kHeadCentre.y));
    book.Draw(cr, std::string(salon::sprites::kTray), X(lay::kTray.cx), Y(lay::kTray.cy));
    book.Draw(cr, std::string(salon::sprites::kScissorsIcon), X(lay::kTrayIconCentre.x), Y(lay::kTrayIconCentre.y));
    const Color tint = o.tint.value_or(TintFor(style));
    // The table is relative to the head centre, so that is added back; the lock is then drawn 0.5
    // units right of and 0.4 below its start.
    const lay::Vec2 fall = lay::kLockStart[1][length - 1];
    book.Draw(cr, salon::sprites::FallingLock(1, length),
              X(lay::kHeadCentre.x + fall.x + 0.5), Y(lay::kHeadCentre.y + fall.y - 0.4), &tint);
    book.Draw(cr, std::string(salon::sprites::kScissors), X(2.2), Y(-0.6));
    // Spreads five bits from x 1.6 to 2.6, with heights repeating every three: -2.2, -2.5, -2.8,
    // -2.2, -2.5.
    for (int i = 0; i < 5; ++i) book.Draw(cr, std::string(salon::sprites::kHairBit), X(1.6 + 0.25 * i), Y(-2.2 - 0.3 * (i % 3)), &tint);
    book.Draw(cr, std::string(salon::sprites::kSparkle), X(-2.3), Y(3.3));
    book.Draw(cr, std::string(salon::sprites::kSparkle), X(-1.9), Y(2.8));
    cairo_destroy(cr);
    return Save(screen.get(), o.out, errors);
}

}  // namespace artgen
