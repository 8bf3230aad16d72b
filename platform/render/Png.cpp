#include "platform/render/Png.hpp"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.hpp"

namespace engine {

namespace {

// Larger images are refused before allocating: no texture of the game comes near this.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

std::string Describe(const png_image& image) {
    return image.message[0] ? std::string(image.message) : std::string("unknown error");
}

}  // namespace

bool EncodePng(const Texture2D& texture, std::vector<uint8_t>& out, bool fast) {
    out.clear();
    if (texture.Empty()) {
        Log::Error("PNG: cannot encode empty texture '" + texture.name + "'");
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    image.flags = fast ? PNG_IMAGE_FLAG_FAST : 0;
    const void* pixels = texture.Pixels().data();
    png_alloc_size_t size = 0;
    // First pass measures, second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr) || size == 0) {
        Log::Error("PNG: cannot encode texture '" + texture.name + "': " + Describe(image));
        png_image_free(&image);
        return false;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, nullptr)) {
        Log::Error("PNG: cannot encode texture '" + texture.name + "': " + Describe(image));
        png_image_free(&image);
        out.clear();
        return false;
    }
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
    if (image.width == 0 || image.height == 0 || pixels > kMaxPixels) {
        Log::Error("PNG: " + label + " has unusable size " + std::to_string(image.width) + "x" +
                   std::to_string(image.height));
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Texture2D texture(static_cast<int>(image.width), static_cast<int>(image.height));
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("PNG: cannot open " + path.string());
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("PNG: cannot read " + path.string());
        return std::nullopt;
    }
    auto texture = DecodePng(bytes, path.string());
    if (texture) texture->name = path.stem().string();
    return texture;
}

bool SavePngFile(const Texture2D& texture, const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(texture, bytes)) return false;

    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The process id keeps two writers of one name from sharing a temporary file.
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(::getpid());

    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        Log::Error("PNG: cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        Log::Error("PNG: cannot write " + path.string() + ": " + std::strerror(errno));
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("PNG: cannot write " + path.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
