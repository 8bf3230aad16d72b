/*
 * Writes a Signal as a 16-bit mono WAV: a 44-byte header from WavHeader, then the samples
 * converted by ToPcm16. Output goes to a temporary file that replaces the target only after a
 * successful flush.
 */
#include "tools/soundgen/WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace soundgen {

// Clamps first, so loud peaks flatten rather than wrap around to the opposite sign. Full scale is
// 32767 both ways: 0.5 becomes 16384 and -1 becomes -32767.
std::vector<std::int16_t> ToPcm16(const Signal& s) {
    std::vector<std::int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

std::vector<std::uint8_t> WavHeader(std::uint32_t frames, int rate) {
    std::vector<std::uint8_t> h(44, 0);
    size_t at = 0;
    auto text = [&](const char* t) {
        for (int i = 0; i < 4; ++i) h[at++] = static_cast<std::uint8_t>(t[i]);
    };
    // Shifting out the low byte first gives WAV's little-endian order on any host.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) h[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto u16 = [&](std::uint16_t v) {
        h[at++] = static_cast<std::uint8_t>(v);
        h[at++] = static_cast<std::uint8_t>(v >> 8);
    };
    const std::uint32_t data = frames * 2;
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the samples, so 1000 frames
    // give 2036.
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, at two bytes per mono frame.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(data);
    return h;
}

bool WriteWav(const std::filesystem::path& file, const Signal& s, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const auto partial = std::filesystem::path(file.string() + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        const auto header = WavHeader(static_cast<std::uint32_t>(s.size()));
        out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        for (std::int16_t v : ToPcm16(s)) {
            // Splits the sample low byte first, matching the header's byte order.
            const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
            out.write(bytes, 2);
        }
        if (!out.flush()) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    // The inner block has closed the stream by now, so the file is complete when it takes the
    // target's name.
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = "cannot rename " + partial.string() + " to " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace soundgen
