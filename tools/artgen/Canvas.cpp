#include "tools/artgen/Canvas.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace artgen {

Canvas::Canvas(cairo_surface_t* surface, double px) : surface_(surface), cr_(cairo_create(surface)), px_(px) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas Canvas::ForUnits(double xmin, double ymin, double xmax, double ymax, double ppu) {
    const int w = std::max(1, static_cast<int>(std::ceil((xmax - xmin) * ppu)));
    const int h = std::max(1, static_cast<int>(std::ceil((ymax - ymin) * ppu)));
    Canvas c(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), 1.0 / ppu);
    cairo_translate(c.cr_, -xmin * ppu, ymax * ppu);
    cairo_scale(c.cr_, ppu, -ppu);
    return c;
}

Canvas Canvas::ForPixels(int width, int height) {
    return Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)), 1.0);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& o) noexcept : surface_(o.surface_), cr_(o.cr_), px_(o.px_) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

bool Canvas::Ok() const {
    return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

Vec2 Canvas::ToDevice(Vec2 user) const {
    double x = user.x, y = user.y;
    cairo_user_to_device(cr_, &x, &y);
    return {x, y};
}

PixelBounds OpaqueBounds(cairo_surface_t* image, int threshold) {
    PixelBounds b;
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image);
    const int h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    if (!data) return b;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            if (static_cast<int>(row[x] >> 24) > threshold) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return b;
    return {x0, y0, x1 + 1, y1 + 1};
}

Picture Canvas::Finish(Vec2 pivotUser, bool trim, int margin) {
    Picture out;
    const Vec2 pivot = ToDevice(pivotUser);
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    PixelBounds b{0, 0, w, h};
    if (trim) {
        b = OpaqueBounds(surface_);
        if (b.Empty()) b = {0, 0, 1, 1};
        b.x0 = std::max(0, b.x0 - margin);
        b.y0 = std::max(0, b.y0 - margin);
        b.x1 = std::min(w, b.x1 + margin);
        b.y1 = std::min(h, b.y1 + margin);
    }
    const int cw = b.x1 - b.x0, ch = b.y1 - b.y0;
    cairo_surface_t* crop = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, ch);
    cairo_t* c = cairo_create(crop);
    cairo_set_source_surface(c, surface_, -b.x0, -b.y0);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    out.image.reset(crop);
    out.pivotX = (pivot.x - b.x0) / cw;
    out.pivotY = (b.y1 - pivot.y) / ch;
    return out;
}

bool SavePng(const Picture& picture, const std::string& dir, const std::string& relPath, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(dir) / (relPath + ".png");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = "cannot make folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    if (!picture.image) {
        error = "nothing drawn for " + relPath;
        return false;
    }
    const cairo_status_t st = cairo_surface_write_to_png(picture.image.get(), file.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file.string() + ": " + cairo_status_to_string(st);
        return false;
    }
    return true;
}

SurfacePtr LoadPng(const std::string& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        // RGB24 files come back without alpha; redraw so every caller sees ARGB32.
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* c = cairo_create(argb);
        cairo_set_source_surface(c, s, 0, 0);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_destroy(s);
        s = argb;
    }
    return SurfacePtr(s);
}

}  // namespace artgen
