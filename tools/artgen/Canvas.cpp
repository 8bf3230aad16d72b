/*
 * Draws pictures with cairo and stores them as PNG files. A Canvas owns a surface and its drawing
 * context, set up either in y-up units or in plain pixels; Finish copies the drawn part into a
 * Picture with its pivot as a fraction of the size. Pictures can then be rescaled, or saved under
 * a folder after a check that the path stays inside it. Sizes over the limit give a canvas whose
 * Ok() is false, while file functions report through a return value. Cairo keeps colour multiplied
 * by alpha and PNG does not, so writing converts it.
 */
#include "tools/artgen/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <png.h>

#include <cstdio>
#include <system_error>
#include <vector>

namespace artgen {

// Takes over the surface. If it is in an error state, cairo_create still returns a context, in an
// error state too, so no branch is needed here and Ok() reports it later. px_ is the size of one
// pixel in user units: 1 / ppu for units, 1 for pixels.
Canvas::Canvas(cairo_surface_t* surface, double px) : surface_(surface), cr_(cairo_create(surface)), px_(px) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

namespace {
// An image surface in cairo's error state: Ok() is false and drawing on it does nothing.
cairo_surface_t* RefusedSurface() { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1); }
}  // namespace

// Rounds up so that a partly covered pixel is kept: 1.001 units at 100 a unit need 101 pixels. On
// false, width and height are left as they were.
bool Canvas::UnitsSize(double xmin, double ymin, double xmax, double ymax, double ppu, int& width, int& height) {
    // Measured in doubles first: converting an out-of-range double to int is undefined.
    const double w = std::ceil((xmax - xmin) * ppu), h = std::ceil((ymax - ymin) * ppu);
    // NaN compares false with the limit, so the isfinite test is what catches it.
    if (!std::isfinite(w) || !std::isfinite(h) || w > kMaxCanvasSide || h > kMaxCanvasSide) return false;
    // A box without extent still gets one pixel, because cairo and the pivot division need a real
    // size.
    width = std::max(1, static_cast<int>(w));
    height = std::max(1, static_cast<int>(h));
    return true;
}

Canvas Canvas::ForUnits(double xmin, double ymin, double xmax, double ymax, double ppu) {
    int w = 0, h = 0;
    if (!UnitsSize(xmin, ymin, xmax, ymax, ppu, w, h)) return Canvas(RefusedSurface(), 1.0);
    Canvas c(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), 1.0 / ppu);
    // Translation comes first, in pixels, then the scale that turns y upwards. With xmin -1, ymax
    // 2 and ppu 100, the user point (-1, 2) lands on pixel (0, 0) and (0, 0) on (100, 200).
    cairo_translate(c.cr_, -xmin * ppu, ymax * ppu);
    cairo_scale(c.cr_, ppu, -ppu);
    return c;
}

// Leaves cairo's own axes: origin at the top left, y downwards. Zero or negative sizes become 1
// rather than an error.
Canvas Canvas::ForPixels(int width, int height) {
    if (width > kMaxCanvasSide || height > kMaxCanvasSide) return Canvas(RefusedSurface(), 1.0);
    return Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)), 1.0);
}

Canvas::~Canvas() {
    // Both pointers are null after a move, so the checks keep a moved-from canvas from releasing
    // what its successor owns.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Canvas::Canvas(Canvas&& o) noexcept : surface_(o.surface_), cr_(o.cr_), px_(o.px_) {
    o.surface_ = nullptr;
    o.cr_ = nullptr;
}

bool Canvas::Ok() const {
    // The null test must come first: a moved-from canvas has lost both pointers, and it stops the
    // calls that follow.
    return surface_ && cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

Vec2 Canvas::ToDevice(Vec2 user) const {
    double x = user.x, y = user.y;
    // Uses the matrix in force at the time of the call, so a transform still applied by the
    // drawing code changes the result, and with it the pivot in Finish.
    cairo_user_to_device(cr_, &x, &y);
    return {x, y};
}

// Finds the smallest box around pixels whose alpha is above the threshold, expecting 32-bit pixels
// with alpha on top. The far edges are exclusive: columns 3 to 5 give x0 = 3 and x1 = 6. With no
// such pixel, or no pixel data, the default PixelBounds comes back.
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
        // Rows are found by the stride, in bytes, since cairo may pad them. The offset is widened
        // before multiplying so that a large image does not overflow int.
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
    // The box starts inside out, so x1 is still -1 if no pixel passed.
    if (x1 < 0) return b;
    return {x0, y0, x1 + 1, y1 + 1};
}

Picture Canvas::Finish(Vec2 pivotUser, bool trim, int margin) {
    Picture out;
    // Taken while the canvas matrix still applies; from here on everything is in canvas pixels.
    const Vec2 pivot = ToDevice(pivotUser);
    cairo_surface_flush(surface_);
    const int w = cairo_image_surface_get_width(surface_);
    const int h = cairo_image_surface_get_height(surface_);
    PixelBounds b{0, 0, w, h};
    if (trim) {
        b = OpaqueBounds(surface_);
        // An empty drawing becomes the top left pixel instead of a picture without size.
        if (b.Empty()) b = {0, 0, 1, 1};
        // The margin is cut at the canvas edge: columns 10 to 20 with margin 2 become 8 to 22, but
        // 1 to 20 become 0 to 22.
        b.x0 = std::max(0, b.x0 - margin);
        b.y0 = std::max(0, b.y0 - margin);
        b.x1 = std::min(w, b.x1 + margin);
        b.y1 = std::min(h, b.y1 + margin);
    }
    const int cw = b.x1 - b.x0, ch = b.y1 - b.y0;
    cairo_surface_t* crop = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw, ch);
    cairo_t* c = cairo_create(crop);
    // The negative offset puts canvas pixel (x0, y0) at the crop's origin.
    cairo_set_source_surface(c, surface_, -b.x0, -b.y0);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    out.image.reset(crop);
    // x is measured from the left and y from the bottom. For a crop from x 8 to 28 and y 20 to 40,
    // a pivot at pixel (13, 30) gives 0.25 and 0.5. After trimming, the pivot may lie outside 0 to
    // 1.
    out.pivotX = (pivot.x - b.x0) / cw;
    out.pivotY = (b.y1 - pivot.y) / ch;
    return out;
}

Picture Scaled(const Picture& picture, int width, int height) {
    Picture out;
    // The pivot is a fraction of the size, so it holds at the new size, even with other
    // proportions.
    out.pivotX = picture.pivotX;
    out.pivotY = picture.pivotY;
    // A missing image or a size out of range gives a Picture without an image, which SavePng
    // reports as nothing drawn.
    if (!picture.image || width < 1 || height < 1 || width > kMaxCanvasSide || height > kMaxCanvasSide) return out;
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* c = cairo_create(dst);
    // Must precede setting the source, which is fixed to the matrix in force at that moment. Going
    // from 200 to 50 pixels wide gives a factor of 0.25.
    cairo_scale(c, static_cast<double>(width) / picture.Width(), static_cast<double>(height) / picture.Height());
    cairo_set_source_surface(c, picture.image.get(), 0, 0);
    // GOOD filters every source pixel when shrinking, so thin lines fade instead of breaking up.
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
    // Samples beyond the edge repeat the border pixel; otherwise they would be transparent and the
    // borders would fade.
    cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_flush(dst);
    out.image.reset(dst);
    return out;
}

namespace {
// Kept apart from anything with a destructor: libpng reports errors by longjmp. `pixels` holds
// `channels` bytes a pixel in the file's own layout.
bool WriteRows(FILE* f, int w, int h, int colourType, int channels, const unsigned char* pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // A libpng call that fails further down returns here with a non-zero value. Neither png nor
    // info changes after this point, so both still hold what has to be released. The file stays
    // open for the caller to close.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(channels);
    for (int y = 0; y < h; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The smallest of the four 8-bit layouts that holds the picture exactly: grey pictures (the ones
// tinted at load) drop two channels, opaque ones the alpha. Every layout reads back as the same RGBA.
PngLayout Smallest(const std::vector<unsigned char>& rgba) {
    bool grey = true, opaque = true;
    // Stops as soon as both answers are no. A fully transparent pixel arrives as four zeros, so it
    // counts as grey but not as opaque.
    for (size_t i = 0; i < rgba.size() && (grey || opaque); i += 4) {
        grey = grey && rgba[i] == rgba[i + 1] && rgba[i] == rgba[i + 2];
        opaque = opaque && rgba[i + 3] == 255;
    }
    if (grey) return opaque ? PngLayout::Grey : PngLayout::GreyAlpha;
    return opaque ? PngLayout::Rgb : PngLayout::Rgba;
}

}  // namespace

// Converts to straight RGBA, picks the layout from those bytes, packs them if needed and writes.
// The layout is reported before the file is opened, so `written` may be set even when the result
// is false; `error` is filled only on failure.
bool WritePngFile(cairo_surface_t* image, const std::string& file, std::string& error, PngLayout* written) {
    // 8-bit, straight alpha, in the smallest layout that loses nothing.
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    if (!data || w <= 0 || h <= 0) {
        error = "nothing to write for " + file;
        return false;
    }
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        unsigned char* out = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Undoes the multiplication by alpha, rounding to nearest: 64 at alpha 128 gives (64 *
            // 255 + 64) / 128 = 128. Alpha 0 would divide by zero and gives 0, and the cap keeps a
            // colour larger than its alpha within a byte.
            auto un = [a](uint32_t c) { return static_cast<unsigned char>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0); };
            out[x * 4 + 0] = un((p >> 16) & 0xff);
            out[x * 4 + 1] = un((p >> 8) & 0xff);
            out[x * 4 + 2] = un(p & 0xff);
            out[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
    const PngLayout layout = Smallest(rgba);
    if (written) *written = layout;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA, channels = 4;
    switch (layout) {
    case PngLayout::Grey: colourType = PNG_COLOR_TYPE_GRAY, channels = 1; break;
    case PngLayout::GreyAlpha: colourType = PNG_COLOR_TYPE_GRAY_ALPHA, channels = 2; break;
    case PngLayout::Rgb: colourType = PNG_COLOR_TYPE_RGB, channels = 3; break;
    case PngLayout::Rgba: break;
    }
    std::vector<unsigned char> packed;
    const unsigned char* pixels = rgba.data();
    if (channels != 4) {
        // Grey keeps red, which equals the other two; alpha stays last.
        packed.reserve(rgba.size() / 4 * static_cast<size_t>(channels));
        const bool alpha = layout == PngLayout::GreyAlpha;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            packed.push_back(rgba[i]);
            if (channels == 3) {
                packed.push_back(rgba[i + 1]);
                packed.push_back(rgba[i + 2]);
            }
            if (alpha) packed.push_back(rgba[i + 3]);
        }
        // Set after the loop, once the vector no longer grows and its storage cannot move.
        pixels = packed.data();
    }
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot open " + file + " for writing";
        return false;
    }
    const bool ok = WriteRows(f, w, h, colourType, channels, pixels);
    // Closed whether or not the rows went out. Closing flushes the last buffered bytes, so a full
    // disk may show up only here. A file that failed halfway is left in place.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) error = "cannot write " + file;
    return ok && closed;
}

namespace {
// Checks the path twice: first as written, then with links resolved. Any ".." is refused, even in
// "a/../b", which would end up inside again.
bool Inside(const std::filesystem::path& dir, const std::string& relPath) {
    namespace fs = std::filesystem;
    const fs::path rel(relPath);
    // A root name is tested separately because on Windows "C:star" counts as relative and yet
    // leaves the folder.
    if (rel.empty() || rel.is_absolute() || rel.has_root_name()) return false;
    for (const auto& part : rel)
        if (part == "..") return false;
    // Links already in the tree are followed, so a linked folder cannot carry the file out.
    std::error_code ec;
    // The weak form also accepts paths whose last parts do not exist yet, which is usual for a
    // file about to be written.
    fs::path base = fs::weakly_canonical(dir, ec);
    if (ec) return false;
    // A trailing slash leaves an empty last component, which would match nothing in the target and
    // refuse every path.
    if (base.filename().empty()) base = base.parent_path();
    const fs::path target = fs::weakly_canonical(base / rel, ec);
    if (ec) return false;
    auto b = base.begin(), t = target.begin();
    // Compares whole components, not text, so "/outer/star" does not pass for being inside "/out".
    for (; b != base.end(); ++b, ++t)
        if (t == target.end() || *b != *t) return false;
    return t != target.end();
}
}  // namespace

bool SavePng(const Picture& picture, const std::string& dir, const std::string& relPath, std::string& error) {
    namespace fs = std::filesystem;
    // Comes before any folder is made, so a refused path leaves nothing on disk.
    if (!Inside(dir, relPath)) {
        error = "refusing to write '" + relPath + "': it would land outside " + dir;
        return false;
    }
    // The extension is appended as text, so a dot in the name survives: "star.big" becomes
    // "star.big.png".
    const fs::path file = fs::path(dir) / (relPath + ".png");
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Only the error code counts: create_directories also returns false when the folder is already
    // there.
    if (ec) {
        error = "cannot make folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    if (!picture.image) {
        error = "nothing drawn for " + relPath;
        return false;
    }
    if (!WritePngFile(picture.image.get(), file.string(), error)) return false;
    return true;
}

// Returns a surface the caller owns, or null if the file cannot be read or decoded.
SurfacePtr LoadPng(const std::string& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // Cairo hands back an error surface rather than null, and that has to be released as well.
        cairo_surface_destroy(s);
        return nullptr;
    }
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
        // RGB24 files come back without alpha; redraw so every caller sees ARGB32.
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* c = cairo_create(argb);
        cairo_set_source_surface(c, s, 0, 0);
        // The new surface starts transparent, and painting an opaque source over it gives each
        // pixel full alpha.
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_destroy(s);
        s = argb;
    }
    return SurfacePtr(s);
}

}  // namespace artgen
