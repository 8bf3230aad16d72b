// The one-pass reading of the game's pictures against libpng's own: the same RGBA bytes for every
// picture the game ships and every plain layout, and a refusal (so libpng reads it) for anything
// else and for damage.
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/render/PlainPng.hpp"
#include "platform/render/Png.hpp"

namespace salon::testing::render {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// libpng's simplified reading, as the game read every picture before.
std::optional<Bytes> ReadWithLibpng(const Bytes& data) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

Bytes Encode(const Bytes& pixels, int w, int h, png_uint_32 format) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = format;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Bytes out(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// A chunk put in just before the first IDAT (after the signature and IHDR's 33 bytes).
Bytes WithChunk(const Bytes& png, const char* type, const Bytes& body) {
    Bytes chunk;
    const auto length = static_cast<uint32_t>(body.size());
    for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<uint8_t>(length >> s));
    for (int i = 0; i < 4; ++i) chunk.push_back(static_cast<uint8_t>(type[i]));
    for (uint8_t b : body) chunk.push_back(b);
    const uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
    for (int s = 24; s >= 0; s -= 8) chunk.push_back(static_cast<uint8_t>(crc >> s));
    Bytes out;
    for (size_t i = 0; i < png.size(); ++i) {
        if (i == 33)
            for (uint8_t b : chunk) out.push_back(b);
        out.push_back(png[i]);
    }
    return out;
}

TEST(PlainPng, EveryPictureTheGameShipsReadsAsLibpngReadsIt) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SALON_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes data{std::istreambuf_iterator<char>(in), {}};
        const auto plain = engine::DecodePlainPng(data);
        ASSERT_TRUE(plain) << entry.path() << " is one of the game's own: it must take the quick way";
        const auto reference = ReadWithLibpng(data);
        ASSERT_TRUE(reference) << entry.path();
        ASSERT_EQ(plain->Pixels(), *reference) << entry.path();
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

// Noise makes the writer pick every kind of row filter; each layout comes out as libpng's RGBA.
TEST(PlainPng, EachPlainLayoutReadsAsLibpngReadsIt) {
    constexpr int w = 37, h = 23;
    Bytes rgba(static_cast<size_t>(w) * h * 4);
    uint32_t seed = 12345;
    for (size_t i = 0; i < rgba.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        // Smooth parts and noisy parts, so rows differ in which filter suits them.
        rgba[i] = static_cast<uint8_t>((i / 4) % w < 18 ? (i / 4) % w * 7 + i % 4 : seed >> 24);
    }
    for (png_uint_32 format : std::vector<png_uint_32>{PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGB, PNG_FORMAT_RGBA}) {
        const int channels = static_cast<int>(PNG_IMAGE_SAMPLE_CHANNELS(format));
        Bytes packed(static_cast<size_t>(w) * h * static_cast<size_t>(channels));
        for (size_t i = 0; i < packed.size(); ++i) packed[i] = rgba[i];
        const Bytes png = Encode(packed, w, h, format);
        const auto plain = engine::DecodePlainPng(png);
        ASSERT_TRUE(plain) << "format " << format;
        EXPECT_EQ(plain->width(), w);
        EXPECT_EQ(plain->height(), h);
        EXPECT_EQ(plain->Pixels(), *ReadWithLibpng(png)) << "format " << format;
    }
}

// What could change a pixel, or is damaged, is left to libpng: a transparent colour still reads
// clear, a broken checksum is still named.
TEST(PlainPng, AnythingElseOrDamagedIsLeftToLibpng) {
    const Bytes rgb = {10, 20, 30, 40, 50, 60, 10, 20, 30, 70, 80, 90};
    const Bytes png = Encode(rgb, 2, 2, PNG_FORMAT_RGB);
    ASSERT_TRUE(engine::DecodePlainPng(png));

    const Bytes keyed = WithChunk(png, "tRNS", {0, 10, 0, 20, 0, 30});
    EXPECT_FALSE(engine::DecodePlainPng(keyed));
    const auto read = engine::DecodePng(keyed);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Pixels()[3], 0) << "the keyed colour is clear";
    EXPECT_EQ(read->Pixels()[7], 255);
    EXPECT_FALSE(engine::DecodePlainPng(WithChunk(png, "gAMA", {0, 0, 0xB1, 0x8F})));
    EXPECT_TRUE(engine::DecodePlainPng(WithChunk(png, "tEXt", {'a', 0, 'b'}))) << "text changes no pixel";

    Bytes damaged = png;
    damaged[damaged.size() - 12 - 6] ^= 0x40;  // inside the last IDAT
    EXPECT_FALSE(engine::DecodePlainPng(damaged));
    engine::LogCapture log;
    EXPECT_FALSE(engine::DecodePng(damaged, "broken.png"));
    EXPECT_TRUE(log.Contains("broken.png"));

    Bytes cut(png.begin(), png.end() - 20);
    EXPECT_FALSE(engine::DecodePlainPng(cut));
    EXPECT_FALSE(engine::DecodePlainPng(Bytes(png.begin(), png.begin() + 8)));
}

}  // namespace
}  // namespace salon::testing::render
