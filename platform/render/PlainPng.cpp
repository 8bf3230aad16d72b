#include "platform/render/PlainPng.hpp"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <libdeflate.h>

namespace engine {

static_assert(std::endian::native == std::endian::little, "a pixel's bytes are handled as one 32-bit word");

namespace {

uint32_t Crc32(const uint8_t* p, size_t n) { return libdeflate_crc32(0, p, n); }

// Chunks that change no pixel of an sRGB RGBA reading (sRGB says the file is in it already; our
// own screenshots and photos carry it).
bool Harmless(std::string_view type) {
    return type == "sRGB" || type == "tEXt" || type == "zTXt" || type == "iTXt" || type == "tIME" || type == "pHYs";
}

// The zlib stream into exactly `out`; false unless it fills it to the byte and checks out.
bool Inflate(std::span<const uint8_t> in, std::span<uint8_t> out) {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    if (!d) return false;
    const libdeflate_result r = libdeflate_zlib_decompress(d, in.data(), in.size(), out.data(), out.size(), nullptr);
    libdeflate_free_decompressor(d);
    return r == LIBDEFLATE_SUCCESS;
}

// The neighbour nearest to left + up - corner, ties going to left, then up.
inline int Paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    const int bc = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : bc;
}

// The filters that read the pixel to the left carry it in registers, one chain a channel, rather
// than reading back what was just stored. kType: 1 left, 3 average, 4 Paeth.
template <int kType, size_t kBpp>
void UnfilterLeft(uint8_t* row, const uint8_t* prior, size_t bytes) {
    int left[kBpp] = {};
    int corner[kBpp] = {};
    for (size_t i = 0; i + kBpp <= bytes; i += kBpp)
        for (size_t c = 0; c < kBpp; ++c) {
            const int up = prior ? prior[i + c] : 0;
            int v = row[i + c];
            if constexpr (kType == 1) v += left[c];
            else if constexpr (kType == 3) v += (left[c] + up) >> 1;
            else v += Paeth(left[c], up, corner[c]);
            v &= 0xFF;
            row[i + c] = static_cast<uint8_t>(v);
            left[c] = v;
            corner[c] = up;
        }
}

template <size_t kBpp>
void UnfilterLeft(uint8_t type, uint8_t* row, const uint8_t* prior, size_t bytes) {
    if (type == 1) UnfilterLeft<1, kBpp>(row, prior, bytes);
    else if (type == 3) UnfilterLeft<3, kBpp>(row, prior, bytes);
    else UnfilterLeft<4, kBpp>(row, prior, bytes);
}

// Undoes one row's filter in place; `prior` is the row above, already undone (null for the first).
bool Unfilter(uint8_t type, uint8_t* row, const uint8_t* prior, size_t bytes, size_t bpp) {
    if (type == 0) return true;
    if (type == 2) {
        if (!prior) return true;
        // Eight bytes at a time, each added on its own (no carry crosses a byte).
        constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kHigh = 0x8080808080808080ull;
        size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, row + i, 8);
            std::memcpy(&y, prior + i, 8);
            const uint64_t sum = ((x & kLow) + (y & kLow)) ^ ((x ^ y) & kHigh);
            std::memcpy(row + i, &sum, 8);
        }
        for (; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
        return true;
    }
    if (type != 1 && type != 3 && type != 4) return false;
    switch (bpp) {
        case 1: UnfilterLeft<1>(type, row, prior, bytes); break;
        case 2: UnfilterLeft<2>(type, row, prior, bytes); break;
        case 3: UnfilterLeft<3>(type, row, prior, bytes); break;
        default: UnfilterLeft<4>(type, row, prior, bytes); break;
    }
    return true;
}

}  // namespace

std::optional<Texture2D> DecodePlainPng(std::span<const uint8_t> data) {
    static constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (data.size() < 8 + 25 || std::memcmp(data.data(), kSignature, 8) != 0) return std::nullopt;
    uint32_t width = 0, height = 0;
    size_t channels = 0;
    std::vector<uint8_t> joined;  // the pixel data when it comes in more than one chunk
    std::span<const uint8_t> compressed;
    bool header = false, ended = false, pixelsBegun = false, pixelsDone = false;
    for (size_t at = 8; at + 12 <= data.size() && !ended;) {
        const uint32_t length = PngBigEndian32(&data[at]);
        if (length > data.size() - at - 12) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(&data[at + 4]), 4);
        const uint8_t* body = &data[at + 8];
        if (Crc32(&data[at + 4], length + 4) != PngBigEndian32(body + length)) return std::nullopt;
        if (!header) {
            if (type != "IHDR" || length != 13) return std::nullopt;
            width = PngBigEndian32(body);
            height = PngBigEndian32(body + 4);
            const uint8_t depth = body[8], colour = body[9];
            // Compression, filter method and interlacing all the plain kind.
            if (depth != 8 || body[10] != 0 || body[11] != 0 || body[12] != 0) return std::nullopt;
            channels = colour == 0 ? 1 : colour == 4 ? 2 : colour == 2 ? 3 : colour == 6 ? 4 : 0;
            if (!channels || width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide) return std::nullopt;
            header = true;
        } else if (type == "IDAT") {
            if (pixelsDone) return std::nullopt;
            std::span<const uint8_t> part(body, length);
            if (!pixelsBegun) compressed = part;
            else {
                if (joined.empty()) joined.assign(compressed.begin(), compressed.end());
                joined.insert(joined.end(), part.begin(), part.end());
                compressed = joined;
            }
            pixelsBegun = true;
        } else if (type == "IEND") {
            ended = true;
        } else if (!Harmless(type)) {
            return std::nullopt;
        }
        if (pixelsBegun && type != "IDAT") pixelsDone = true;
        at += 12 + length;
    }
    if (!ended || !pixelsBegun) return std::nullopt;

    const size_t stride = static_cast<size_t>(width) * channels;
    // Each thread keeps its buffer for the next picture: fresh memory costs a page fault every
    // 4 KiB, more than the inflating. Up to a whole screen's worth is kept, no more.
    constexpr size_t kKeptBytes = 4u << 20;
    thread_local std::vector<uint8_t> kept;
    std::vector<uint8_t> own;
    const size_t rawBytes = (stride + 1) * height;
    std::vector<uint8_t>& raw = rawBytes <= kKeptBytes ? kept : own;
    raw.resize(rawBytes);
    if (!Inflate({compressed.data(), compressed.size()}, {raw.data(), rawBytes})) return std::nullopt;
    Texture2D texture(static_cast<int>(width), static_cast<int>(height), TextureFormat::RGBA32);
    const uint8_t* prior = nullptr;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = raw.data() + y * (stride + 1);
        if (!Unfilter(row[0], row + 1, prior, stride, channels)) return std::nullopt;
        prior = row + 1;
        uint8_t* out = texture.RowFromTop(static_cast<int>(y));
        const uint8_t* in = row + 1;
        switch (channels) {
            case 4: std::memcpy(out, in, stride); break;
            case 3: {
                // Four bytes read for three: the fourth, the next pixel's (or the next row's
                // filter byte), is replaced by opaque alpha. The last pixel of the last row has
                // no byte after it and goes on its own.
                const uint32_t whole = y + 1 < height ? width : width - 1;
                uint32_t x = 0;
                for (; x < whole; ++x, in += 3, out += 4) {
                    uint32_t p;
                    std::memcpy(&p, in, 4);
                    p = (p & 0x00FFFFFFu) | 0xFF000000u;
                    std::memcpy(out, &p, 4);
                }
                for (; x < width; ++x, in += 3, out += 4) {
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                    out[3] = 255;
                }
                break;
            }
            case 2:
                for (uint32_t x = 0; x < width; ++x, in += 2, out += 4) {
                    out[0] = out[1] = out[2] = in[0];
                    out[3] = in[1];
                }
                break;
            default:
                for (uint32_t x = 0; x < width; ++x, ++in, out += 4) {
                    out[0] = out[1] = out[2] = in[0];
                    out[3] = 255;
                }
                break;
        }
    }
    texture.Apply();
    return texture;
}

}  // namespace engine
