/*
 * Checks that the PNG writer picks the smallest of four pixel layouts that still holds the
 * picture, and that the decoder gives back the same RGBA. A synthetic image is written to a
 * temporary file, its raw bytes show the layout in the header, and the decoded pixels are compared
 * with a reference computed from the cairo surface. A second test reads only the header byte of
 * pictures already in the asset folder.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/Png.hpp"
#include "tools/artgen/Canvas.hpp"

namespace salon::testing::art {
namespace {

namespace fs = std::filesystem;

// Every grey level at every alpha, premultiplied as cairo holds it; `tint` makes it coloured.
artgen::SurfacePtr AllGreys(bool opaque, int tint = 0) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const uint32_t a = opaque ? 255 : static_cast<uint32_t>(y);
            // Columns are grey levels and rows are alpha, and the division rounds down: grey 200
            // at alpha 128 is stored as 100.
            const uint32_t g = static_cast<uint32_t>(x) * a / 255;
            // A premultiplied channel may not exceed its alpha, so red is capped there: opaque
            // grey 240 with tint 40 gives 255, not 280.
            const uint32_t r = std::min<uint32_t>(a, g + static_cast<uint32_t>(tint) * a / 255);
            *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = a << 24 | r << 16 | g << 8 | g;
        }
    // Cairo has to be told when pixels were written behind its back.
    cairo_surface_mark_dirty(s);
    return artgen::SurfacePtr(s);
}

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// it.
std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the game reads from a file the writer made.
struct Written {
    artgen::PngLayout layout{};
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rgba;
};
Written WriteAndRead(cairo_surface_t* image, const std::string& name) {
    Written w;
    // The process id and the case name keep parallel runs and the four cases from sharing a file.
    const fs::path file = fs::temp_directory_path() / ("png-layout-" + std::to_string(::getpid()) + "-" + name + ".png");
    std::string error;
    // ASSERT macros need a void function, so failures here are only recorded; the caller's size
    // checks stop the test on empty data.
    EXPECT_TRUE(artgen::WritePngFile(image, file.string(), error, &w.layout)) << error;
    w.bytes = Bytes(file);
    auto texture = engine::DecodePng(w.bytes, file.string());
    EXPECT_TRUE(texture.has_value());
    if (texture) w.rgba.assign(texture->Pixels().begin(), texture->Pixels().end());
    fs::remove(file);
    return w;
}

TEST(PngLayoutTest, GreyPicturesAreWrittenSmallerAndReadBackAsTheSameRgba) {
    struct Case {
        const char* name;
        bool opaque;
        int tint;
        artgen::PngLayout layout;
        int colourType;
    } cases[] = {
        {"grey-alpha", false, 0, artgen::PngLayout::GreyAlpha, 4},
        {"grey", true, 0, artgen::PngLayout::Grey, 0},
        {"rgb", true, 40, artgen::PngLayout::Rgb, 2},
        {"rgba", false, 40, artgen::PngLayout::Rgba, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const artgen::SurfacePtr image = AllGreys(c.opaque, c.tint);
        const Written w = WriteAndRead(image.get(), c.name);
        EXPECT_EQ(w.layout, c.layout);
        // Byte 25 follows the 8-byte signature, 4 of chunk length, 4 of chunk type, 8 of width and
        // height and 1 of bit depth.
        ASSERT_GT(w.bytes.size(), 25u);
        EXPECT_EQ(w.bytes[25], c.colourType) << "IHDR colour type";
        // The reference: the same straight-alpha pixels, unpremultiplied as the writer does.
        const auto* data = cairo_image_surface_get_data(image.get());
        const int stride = cairo_image_surface_get_stride(image.get());
        ASSERT_EQ(w.rgba.size(), 256u * 256u * 4u);
        int differing = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
                const uint32_t a = p >> 24;
                // The reference starts from the stored value, not from the grey first asked for,
                // because premultiplying loses detail: grey 200 at alpha 128 was stored as 100 and
                // comes back as 199.
                auto un = [a](uint32_t v) { return a ? std::min<uint32_t>(255, (v * 255 + a / 2) / a) : 0u; };
                const uint8_t want[4] = {static_cast<uint8_t>(un((p >> 16) & 0xff)), static_cast<uint8_t>(un((p >> 8) & 0xff)),
                                         static_cast<uint8_t>(un(p & 0xff)), static_cast<uint8_t>(a)};
                const uint8_t* got = &w.rgba[(static_cast<size_t>(y) * 256 + static_cast<size_t>(x)) * 4];
                // Mismatches are counted, so a broken layout gives one failure instead of up to
                // 65536.
                differing += !std::equal(want, want + 4, got);
            }
        EXPECT_EQ(differing, 0);
    }
}

TEST(PngLayoutTest, TheTintedGreyPicturesInTheTreeAreGreyFiles) {
    // The swatch and the hair are painted grey and tinted at load: they need only grey and alpha.
    for (const char* path : {"ui/swatch", "tools/dye_tint", "ui/icon_dye_tint"}) {
        const std::vector<uint8_t> bytes = Bytes(fs::path(SALON_ASSET_DIR) / (std::string(path) + ".png"));
        ASSERT_GT(bytes.size(), 25u) << path;
        EXPECT_EQ(bytes[25], 4) << path;
    }
}

}  // namespace
}  // namespace salon::testing::art
