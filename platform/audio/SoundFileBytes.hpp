#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A sound file's bytes, refused before reading when larger than `maxBytes`; nullopt with `error`
// naming the sound and the file.
std::optional<std::vector<std::uint8_t>> ReadSoundFileBytes(const std::filesystem::path& file, const std::string& name,
                                                            std::uintmax_t maxBytes, std::string& error);

}  // namespace engine
