#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/Texture2D.hpp"

namespace engine {

// PNG encoding of Texture2D (RGBA8, straight alpha). Bad input never crashes: the call fails and
// logs one line naming the data or file.

// Replaces `out` with the PNG bytes. `fast` trades file size for speed (screenshots, caches).
bool EncodePng(const Texture2D& texture, std::vector<uint8_t>& out, bool fast = false);
// Only `area` of the texture (pixels, origin top-left), read in place. An RGB24 texture makes an
// RGB file, without the alpha channel. An area not inside the texture fails.
bool EncodePng(const Texture2D& texture, RectInt area, std::vector<uint8_t>& out, bool fast = false);

// `what` names the data in the log line (a file name, a URL...). Pictures larger than 8192 a side
// or 16 Mi pixels, or whose data is too short to hold what the header promises, are refused
// before any pixel memory is allocated.
std::optional<Texture2D> DecodePng(std::span<const uint8_t> data, std::string_view what = "PNG data");

// The texture's name is the file's stem.
std::optional<Texture2D> LoadPngFile(const std::filesystem::path& path);

// Written through AtomicFile, so the file is either the old one or the whole new one, whoever
// else writes it. Creates missing parent folders.
bool SavePngFile(const Texture2D& texture, const std::filesystem::path& path);

}  // namespace engine
