#pragma once
#include <cairo.h>

#include <memory>
#include <string>

#include "tools/artgen/Geometry.hpp"

namespace artgen {

// Largest drawing surface, per side: the biggest picture (the backdrop) is 720 x 1200.
inline constexpr int kMaxCanvasSide = 2048;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A finished picture: pixels plus its pivot, normalized from the bottom-left corner.
struct Picture {
    SurfacePtr image;
    double pivotX = 0.5;
    double pivotY = 0.5;
    int Width() const { return image ? cairo_image_surface_get_width(image.get()) : 0; }
    int Height() const { return image ? cairo_image_surface_get_height(image.get()) : 0; }
};

// A drawing surface with its user space set up: either head/world units (y up, 100 px per
// unit) over a region, or plain pixels (y down).
class Canvas {
public:
    // Pixel size of a units region; false when it is not finite or over kMaxCanvasSide.
    static bool UnitsSize(double xmin, double ymin, double xmax, double ymax, double pixelsPerUnit, int& width,
                          int& height);
    // Both give a canvas that is not Ok() rather than an oversized surface.
    static Canvas ForUnits(double xmin, double ymin, double xmax, double ymax, double pixelsPerUnit);
    static Canvas ForPixels(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&&) = delete;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    bool Ok() const;
    // One device pixel measured in user units.
    double Px() const { return px_; }
    Vec2 ToDevice(Vec2 user) const;

    // Crops to the painted pixels (plus margin) unless told not to, and turns the pivot,
    // given as a user-space point, into the normalized pivot of the cropped picture.
    Picture Finish(Vec2 pivotUser, bool trim, int margin = 2);

private:
    Canvas(cairo_surface_t* surface, double px);
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    double px_ = 1;
};

// The picture resampled to width x height (smoothly, for shrinking an icon); the pivot keeps
// its relative place. Empty for sizes under 1 or over kMaxCanvasSide.
Picture Scaled(const Picture& picture, int width, int height);

// Writes <dir>/<relPath>.png, making folders; false with a reason on failure, also when the
// file would land outside `dir` (absolute path, '..', or a link that leads out).
bool SavePng(const Picture& picture, const std::string& dir, const std::string& relPath, std::string& error);
// The PNG layouts the writer picks from (colour types 0, 4, 2 and 6).
enum class PngLayout { Grey, GreyAlpha, Rgb, Rgba };
// Writes one surface as an 8-bit PNG with straight alpha, in the smallest layout that holds it
// exactly (grey, grey and alpha, RGB or RGBA; `written` says which), so it reads back as the same RGBA.
bool WritePngFile(cairo_surface_t* image, const std::string& file, std::string& error, PngLayout* written = nullptr);
// Reads a PNG into a premultiplied ARGB32 surface; empty on failure.
SurfacePtr LoadPng(const std::string& file);
// Bounding box of pixels with alpha > threshold (0..255): x0, y0 inclusive, x1, y1 exclusive.
struct PixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
PixelBounds OpaqueBounds(cairo_surface_t* image, int threshold = 0);

}  // namespace artgen
