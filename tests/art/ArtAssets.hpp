#pragma once
// Reads the generated pictures and manifest for the art tests.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/art/HairLayout.hpp"
#include "tests/art/CustomerArtSprites.hpp"
#include "tools/artgen/Canvas.hpp"
#include "tools/artgen/Catalog.hpp"
#include "tools/artgen/Manifest.hpp"
#include "tests/art/ResultArtSprites.hpp"
#include "tests/art/StyleArtSprites.hpp"
#include "tests/art/WashArtSprites.hpp"
#include "tests/select/SelectArtSprites.hpp"
#include "tests/talk/TalkArtSprites.hpp"

namespace salon::testing::art {

struct Rect {
    double x0, y0, x1, y1;  // head/world units, y up
};

// One generated picture with its pivot, and pixel access in pivot-relative units.
struct Sprite {
    artgen::SurfacePtr image;
    double pivotX = 0, pivotY = 0;
    int w = 0, h = 0;

    bool Ok() const { return image != nullptr; }
    uint32_t Pixel(int x, int y) const {
        const auto* data = cairo_image_surface_get_data(image.get());
        const int stride = cairo_image_surface_get_stride(image.get());
        return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
    }
    int Alpha(int x, int y) const { return static_cast<int>(Pixel(x, y) >> 24); }
    // Alpha at a point given in units from the pivot (0 outside the picture).
    int AlphaAt(double ux, double uy) const {
        const int x = static_cast<int>(pivotX * w + ux * salon::art::kPixelsPerUnit);
        const int y = static_cast<int>((1 - pivotY) * h - uy * salon::art::kPixelsPerUnit);
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : Alpha(x, y);
    }
    // Where the painted pixels (alpha above threshold) lie, in units from the pivot.
    Rect Bounds(int threshold = 64) const {
        const artgen::PixelBounds b = artgen::OpaqueBounds(image.get(), threshold);
        const double ppu = salon::art::kPixelsPerUnit, ox = pivotX * w, oy = (1 - pivotY) * h;
        return {(b.x0 - ox) / ppu, (oy - b.y1) / ppu, (b.x1 - ox) / ppu, (oy - b.y0) / ppu};
    }
};

class Assets {
public:
    explicit Assets(std::string dir = SALON_ASSET_DIR) : dir_(std::move(dir)) {
        std::vector<std::string> errors;
        for (const auto& e : artgen::ReadManifest(dir_ + "/sprites.meta", errors)) manifest_[e.path] = e;
    }
    const std::map<std::string, artgen::ManifestEntry>& Manifest() const { return manifest_; }
    Sprite Load(const std::string& path) const {
        Sprite s;
        const auto it = manifest_.find(path);
        if (it == manifest_.end()) return s;
        s.image = artgen::LoadPng(dir_ + "/" + path + ".png");
        if (!s.image) return s;
        cairo_surface_flush(s.image.get());
        s.pivotX = it->second.pivotX;
        s.pivotY = it->second.pivotY;
        s.w = cairo_image_surface_get_width(s.image.get());
        s.h = cairo_image_surface_get_height(s.image.get());
        return s;
    }
    Sprite Hair(int style, int slot, int length) const { return Load(artgen::HairPath(style, slot, length)); }

private:
    std::string dir_;
    std::map<std::string, artgen::ManifestEntry> manifest_;
};

// Every resource path the game asks for, written out independently of the generator.
inline std::vector<std::string> ExpectedPaths() {
    std::vector<std::string> p;
    const char* prefixes[] = {"SN_", "N_", "V_", "D_"};
    for (int style : {1, 2, 3, 4, 5, 6, 7})
        for (int slot = 1; slot <= 6; ++slot)
            for (const char* prefix : prefixes)
                p.push_back("quorvantel/quorvantel/xuatfile/nhanvat/toc/" + std::to_string(style) + "/" + prefix +
                            std::to_string(slot));
    for (auto& looks : CustomerArtPaths()) p.push_back(std::move(looks));
    for (const char* tone : {"light", "golden", "deep"}) {
        p.push_back(std::string("customer/body_") + tone);
        p.push_back(std::string("customer/head_") + tone);
        p.push_back(std::string("ui/target_bust_") + tone);
    }
    for (const char* side : {"L", "R"})
        for (const char* len : {"SN", "N", "V", "D"}) {
            p.push_back(std::string("fx/lock_") + side + "_" + len);
            p.push_back(std::string("fx/lock_") + side + "_" + len + "_rim");
        }
    for (const char* s : {"customer/backhair_L3", "customer/backhair_R3", "customer/chair", "customer/face",
                          "fx/hair_bit", "fx/sparkle", "tools/scissors", "ui/icon_scissors", "ui/tray", "salon/backdrop",
                          "items/hairclip", "items/hairclip_worn"})
        p.push_back(s);
    for (auto& w : WashArtPaths()) p.push_back(std::move(w));
    for (auto& style : StyleArtPaths()) p.push_back(std::move(style));
    for (auto& t : talk::TalkArtPaths()) p.push_back(std::move(t));
    for (auto& result : ResultArtPaths()) p.push_back(std::move(result));
    for (auto& level : select::SelectArtPaths()) p.push_back(std::move(level));
    // The grown-up check.
    for (int d = 0; d < 10; ++d) p.push_back("ui/digit_" + std::to_string(d));
    for (const char* s : {"ui/gate_panel", "ui/gate_key", "ui/gate_clear", "ui/gate_blank", "ui/gate_times",
                          "ui/gate_equals", "ui/gate_dim"})
        p.push_back(s);
    // The photo album.
    for (const char* s : {"ui/button_album", "ui/button_trash", "ui/album_empty"}) p.push_back(s);
    // The parents' page switch, and the app icon at the desktop's and the web page's sizes.
    for (const char* s : {"ui/switch_on", "ui/switch_off"}) p.push_back(s);
    for (int size : {48, 64, 128, 192, 256, 512}) p.push_back("icon/salon_" + std::to_string(size));
    // The terms screen, the title, the loading screen and the pause dialog.
    for (const char* s : {"ui/terms_paper", "ui/button_ok", "ui/button_link", "ui/title_sign", "ui/button_play_big",
                          "ui/button_more", "ui/loading_ring", "ui/pause_panel", "ui/button_quit"})
        p.push_back(s);
    // The grown-ups' page and the title's corner button to it.
    for (const char* s : {"ui/button_parents", "ui/parents_page"}) p.push_back(s);
    // The more-games panel, the title's strip of games and the stand-in icon.
    for (const char* s : {"ui/more_panel", "ui/more_item", "ui/more_strip", "ui/ads_tile", "ui/icon_placeholder"})
        p.push_back(s);
    // The ring that fills around a button held to leave, and its track.
    for (const char* s : {"ui/hold_ring", "ui/hold_track"}) p.push_back(s);
    return p;
}

// Straight (unpremultiplied) colour of a pixel; transparent outside the picture.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};
inline Rgba StraightColour(const Sprite& s, int x, int y) {
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return {};
    const uint32_t p = s.Pixel(x, y);
    Rgba c;
    c.a = static_cast<int>(p >> 24);
    if (c.a == 0) return c;
    c.r = static_cast<int>((p >> 16 & 255) * 255 / c.a);
    c.g = static_cast<int>((p >> 8 & 255) * 255 / c.a);
    c.b = static_cast<int>((p & 255) * 255 / c.a);
    return c;
}

// Share of the picture's pixels at least alphaFloor opaque.
inline double CoveredShare(const Sprite& s, int alphaFloor) {
    int painted = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) painted += s.Alpha(x, y) >= alphaFloor;
    return static_cast<double>(painted) / (s.w * s.h);
}

}  // namespace salon::testing::art
