/*
 * Loads a sound file into memory for the decoders, checking its size before allocating anything.
 * Each failure returns nullopt with a message.
 */
#include "platform/audio/SoundFileBytes.hpp"

#include <fstream>

namespace engine {

std::optional<std::vector<std::uint8_t>> ReadSoundFileBytes(const std::filesystem::path& file, const std::string& name,
                                                            std::uintmax_t maxBytes, std::string& error) {
    // With an error code, a missing file is reported through the error string instead of an
    // exception.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "sound '" + name + "': cannot read " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (size > maxBytes) {
        error = "sound '" + name + "': " + file.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Fails too when the file did not open or now holds fewer bytes than were measured. An empty
    // file passes here and is left to the decoder to refuse.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "sound '" + name + "': cannot read " + file.string();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
