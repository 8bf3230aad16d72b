#include "platform/online/ImageProbe.hpp"

#include <algorithm>

#include "platform/render/Png.hpp"

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each shifted byte is widened to 32 unsigned bits first, so a high bit cannot land in the sign of
// an int. Bytes 00 00 04 00 give 1024. The caller must make sure four bytes are there.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

ImageProbe ImageProbe::Of(std::span<const std::uint8_t> bytes) {
    ImageProbe probe;
    if (bytes.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) {
        // Set on the signature alone: a cut-off PNG stays Png with size 0x0, so it is later
        // refused for its header and not as an unknown kind.
        probe.type = Type::Png;
        // The first chunk must be IHDR: length 13, then width and height.
        if (bytes.size() >= 24 && BigEndian32(bytes.data() + 8) == 13 &&
            std::string_view(reinterpret_cast<const char*>(bytes.data() + 12), 4) == "IHDR") {
            // Width fills bytes 16 to 19 and height 20 to 23, hence the minimum of 24 above.
            std::uint32_t w = BigEndian32(bytes.data() + 16), h = BigEndian32(bytes.data() + 20);
            // The format caps a side at 2^31 - 1.
            if (w <= 0x7fffffffu && h <= 0x7fffffffu) {
                probe.width = static_cast<int>(w);
                probe.height = static_cast<int>(h);
            }
        }
    } else if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        probe.type = Type::Jpeg;
    }
    return probe;
}

std::optional<Texture2D> DecodeCappedImage(std::span<const std::uint8_t> bytes, int maxWidth, int maxHeight,
                                           std::string_view what, std::string& error) {
    const std::string name = std::string("'").append(what).append("'");
    ImageProbe probe = ImageProbe::Of(bytes);
    switch (probe.type) {
        case ImageProbe::Type::Unknown:
            error = name + " is not a PNG picture";
            return std::nullopt;
        case ImageProbe::Type::Jpeg:
            error = name + " is a JPEG picture; only PNG is read";
            return std::nullopt;
        case ImageProbe::Type::Png: break;
    }
    if (probe.width <= 0 || probe.height <= 0) {
        error = name + " has no valid PNG header";
        return std::nullopt;
    }
    if (probe.width > maxWidth || probe.height > maxHeight) {
        error = name + " is " + std::to_string(probe.width) + "x" + std::to_string(probe.height) +
                ", larger than " + std::to_string(maxWidth) + "x" + std::to_string(maxHeight);
        return std::nullopt;
    }
    std::optional<Texture2D> picture = DecodePng(bytes, what);
    if (!picture) error = name + " could not be decoded";
    return picture;
}

}  // namespace engine
