#include "platform/render/Png.hpp"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/AtomicFile.hpp"
#include "platform/core/LimitedRead.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/PlainPng.hpp"

namespace engine {

namespace {

// Tighter than the side limit alone: 8192 x 2048 is exactly at this limit, while 8192 x 8192
// passes the side check and is refused here.
constexpr uint64_t kMaxPixels = 16ull * 1024 * 1024;
// The largest legal PNG file of kMaxPixels (16-bit RGBA stored uncompressed) with room to spare.
constexpr std::size_t kMaxFileBytes = 160u * 1024 * 1024;
// Deflate cannot expand more than 1032 to 1 (a 258-byte match in two bits); a little over that
// still refuses a header that promises a picture its data could never hold.
constexpr uint64_t kMostInflation = 1100;

// Callers zero the image first, so an empty message means libpng gave no text.
std::string Describe(const png_image& image) {
    return image.message[0] ? std::string(image.message) : std::string("unknown error");
}

// Compressed pixel bytes present (the IDAT chunks, as far as the data goes), and the fewest bytes
// the header's picture inflates to. Assumes the header was already accepted by libpng.
struct PixelData {
    uint64_t compressed = 0;
    uint64_t leastInflated = 0;
};

PixelData MeasurePixelData(std::span<const uint8_t> data) {
    PixelData d;
    if (data.size() < 33) return d;
    // Signature (8), then IHDR: length, type, width, height, bit depth, colour type.
    const uint64_t width = PngBigEndian32(&data[16]), height = PngBigEndian32(&data[20]);
    const unsigned bitDepth = data[24], colourType = data[25];
    const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    d.leastInflated = height * (1 + (width * channels * bitDepth + 7) / 8);
    for (std::size_t at = 8; at + 8 <= data.size();) {
        const uint64_t length = PngBigEndian32(&data[at]);
        const bool idat = std::memcmp(&data[at + 4], "IDAT", 4) == 0;
        const uint64_t present = std::min<uint64_t>(length, data.size() - at - 8);
        if (idat) d.compressed += present;
        if (std::memcmp(&data[at + 4], "IEND", 4) == 0 || present < length) break;
        at += 12 + static_cast<std::size_t>(length);
    }
    return d;
}

}  // namespace

bool EncodePng(const Texture2D& texture, std::vector<uint8_t>& out, bool fast) {
    return EncodePng(texture, {0, 0, texture.width(), texture.height()}, out, fast);
}

// `out` is empty whenever this returns false, and an area partly outside the texture is refused,
// not clipped. For RGB24 textures the alpha bytes are dropped.
bool EncodePng(const Texture2D& texture, RectInt area, std::vector<uint8_t>& out, bool fast) {
    out.clear();
    if (texture.Empty()) {
        Log::Error("PNG: cannot encode empty texture '" + texture.name + "'");
        return false;
    }
    if (area.Empty() || RectInt::Intersect(area, {0, 0, texture.width(), texture.height()}) != area) {
        Log::Error("PNG: cannot encode texture '" + texture.name + "': the area " + std::to_string(area.w) + "x" +
                   std::to_string(area.h) + " at (" + std::to_string(area.x) + ", " + std::to_string(area.y) +
                   ") is not inside its " + std::to_string(texture.width()) + "x" + std::to_string(texture.height()));
        return false;
    }
    const bool rgb = texture.format() == TextureFormat::RGB24;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(area.w);
    image.height = static_cast<png_uint_32>(area.h);
    image.format = rgb ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    image.flags = fast ? PNG_IMAGE_FLAG_FAST : 0;
    // libpng takes the pixels in the file's own layout: RGB is packed, RGBA read in place.
    std::vector<uint8_t> packed;
    const void* pixels = nullptr;
    png_int_32 stride = 0;  // in components
    if (rgb) {
        packed.resize(static_cast<size_t>(area.w) * static_cast<size_t>(area.h) * 3);
        uint8_t* to = packed.data();
        for (int row = 0; row < area.h; ++row) {
            // Pixels take four bytes in memory even for RGB24, so the source steps by 4 while the
            // packed copy steps by 3.
            const uint8_t* from = texture.RowFromTop(area.y + row) + static_cast<size_t>(area.x) * 4;
            for (int x = 0; x < area.w; ++x, from += 4, to += 3) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
        pixels = packed.data();
        stride = area.w * 3;
    } else {
        pixels = texture.RowFromTop(area.y) + static_cast<size_t>(area.x) * 4;
        // The stride is that of the whole texture, not the area: for an area 10 wide in a texture
        // 100 wide, the next row starts 400 components on.
        stride = texture.width() * 4;
    }
    png_alloc_size_t size = 0;
    // First pass measures, second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr) || size == 0) {
        Log::Error("PNG: cannot encode texture '" + texture.name + "': " + Describe(image));
        png_image_free(&image);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, stride, nullptr)) {
        Log::Error("PNG: cannot encode texture '" + texture.name + "': " + Describe(image));
        png_image_free(&image);
        out.clear();
        return false;
    }
    // The second pass sets size to the bytes really written, so the buffer is trimmed to match.
    out.resize(size);
    return true;
}

std::optional<Texture2D> DecodePng(std::span<const uint8_t> data, std::string_view what) {
    const std::string label(what);
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        Log::Error("PNG: " + label + " is not a PNG image");
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        Log::Error("PNG: cannot read " + label + ": " + Describe(image));
        png_image_free(&image);
        return std::nullopt;
    }
    const uint64_t pixels = uint64_t{image.width} * uint64_t{image.height};
    const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide || image.height > kMaxPngSide ||
        pixels > kMaxPixels) {
        Log::Error("PNG: " + label + " has unusable size " + size + " (at most " + std::to_string(kMaxPngSide) +
                   " a side and " + std::to_string(kMaxPixels) + " pixels)");
        png_image_free(&image);
        return std::nullopt;
    }
    // A few bytes can claim a huge picture; allocate only for data that could really hold it.
    if (const PixelData d = MeasurePixelData(data); d.compressed * kMostInflation + 4096 < d.leastInflated) {
        Log::Error("PNG: " + label + " is cut short or damaged: " + std::to_string(d.compressed) +
                   " bytes of pixel data cannot hold a " + size + " picture");
        png_image_free(&image);
        return std::nullopt;
    }
    // The game's own pictures, in one pass over the whole buffer; anything else libpng reads.
    if (auto plain = DecodePlainPng(data)) {
        png_image_free(&image);
        return plain;
    }
    image.format = PNG_FORMAT_RGBA;
    // Not cleared first: the reading writes every pixel.
    Texture2D texture(static_cast<int>(image.width), static_cast<int>(image.height), TextureFormat::RGBA32);
    if (!png_image_finish_read(&image, nullptr, texture.Pixels().data(), 0, nullptr)) {
        Log::Error("PNG: cannot read " + label + ": " + Describe(image));
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    texture.Apply();
    return texture;
}

std::optional<Texture2D> LoadPngFile(const std::filesystem::path& path) {
    const LimitedRead read = LimitedRead::File(path, kMaxFileBytes, false);
    if (!read.ok()) {
        Log::Error("PNG: cannot read " + path.string() + ": " + read.Why(kMaxFileBytes));
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(read.bytes.data());
    auto texture = DecodePng({bytes, read.bytes.size()}, path.string());
    // The name is the file name without folder or extension: ui/heart.png gives heart.
    if (texture) texture->name = path.stem().string();
    return texture;
}

bool SavePngFile(const Texture2D& texture, const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    // Encoding comes before any disk work, so a texture that cannot be encoded leaves an existing
    // file as it was.
    if (!EncodePng(texture, bytes)) return false;

    std::error_code ec;
    // A bare file name has an empty parent path, so there is no folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::string failure =
        AtomicFile::Write(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (!failure.empty()) {
        Log::Error("PNG: cannot write " + path.string() + ": " + failure);
        return false;
    }
    return true;
}

}  // namespace engine
