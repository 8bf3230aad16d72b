/*
 * Converts between 16-bit PCM WAV bytes and mono float clips. The decoder walks the chunks after
 * the 12-byte file header, takes the format from one and the samples from the first data chunk,
 * and stops there. The encoder writes a fixed 44-byte header followed by the samples. Both sides
 * handle numbers one byte at a time, low byte first, so the machine's own byte order does not
 * matter.
 */
#include "platform/audio/WavCodec.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/audio/SoundFileBytes.hpp"

namespace engine {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
    // Bytes 44 AC 00 00 in hex read as 44100. The caller must have checked that four bytes are
    // there.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// Tags are four characters with no terminator compared, so "fmt " needs its trailing space.
bool Tag(const std::uint8_t* p, const char* tag) { return std::equal(p, p + 4, tag); }

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name, std::string& error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        error = "sound '" + name + "': " + why;
        return nullptr;
    };
    if (bytes.size() > WavLimits::kMaxFileBytes) return fail("larger than " + std::to_string(WavLimits::kMaxFileBytes) + " bytes");
    // The length test comes first, keeping both tag reads inside the buffer. The size stored
    // between the tags is not consulted.
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE"))
        return fail("not a WAV file (no RIFF/WAVE header)");

    // Zero channels doubles as "no format seen yet", which works because a format chunk stating
    // zero is refused.
    int channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps `body` within the file, so subtracting cannot wrap, whereas
        // adding a huge stated size might.
        if (size > bytes.size() - body) return fail("chunk runs past the end of the file");
        if (Tag(chunk, "fmt ")) {
            // Offsets below count from the chunk's start, 8 bytes before its body; the last field
            // ends at byte 24, hence the 16.
            if (size < 16) return fail("format chunk too short");
            const std::uint16_t format = U16(chunk + 8);
            channels = U16(chunk + 10);
            // A rate too large for int turns negative here and fails the range check below.
            rate = static_cast<int>(U32(chunk + 12));
            bits = U16(chunk + 22);
            if (format != 1) return fail("not PCM (format " + std::to_string(format) + ")");
            if (bits != 16) return fail(std::to_string(bits) + "-bit samples; only 16-bit is read");
            if (channels != 1 && channels != 2) return fail(std::to_string(channels) + " channels; only mono or stereo");
            if (rate < WavLimits::kMinRate || rate > WavLimits::kMaxRate)
                return fail("sample rate " + std::to_string(rate) + " out of range");
            // Each channel takes two bytes, so mono must state 2 and stereo 4.
            if (U16(chunk + 20) != channels * 2) return fail("block size does not match the channels");
        } else if (Tag(chunk, "data")) {
            if (channels == 0) return fail("sound data before its format");
            const std::size_t frame = static_cast<std::size_t>(channels) * 2;
            // Stereo frames are 4 bytes, so 10 bytes of data are refused. Zero bytes pass and give
            // a clip without samples, which Mixer::Start ignores.
            if (size % frame != 0) return fail("sound data ends inside a sample");
            auto clip = std::make_shared<AudioClip>();
            // No failure can follow this point, as `fail` still needs the name.
            clip->name = std::move(name);
            clip->sampleRate = rate;
            const std::size_t frames = size / frame;
            clip->samples.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                const std::uint8_t* s = bytes.data() + body + i * frame;
                // Going through a signed 16-bit value restores the sign: 0x8000 becomes -1.0.
                // Stereo samples of 0.5 and 0 average to 0.25.
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<float>(static_cast<std::int16_t>(U16(s + 2 * c))) / 32768.0f;
                clip->samples[i] = sum / static_cast<float>(channels);
            }
            error.clear();
            return clip;
        }
        // Also how unknown chunks are skipped: a 5-byte body moves on by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return fail(channels == 0 ? "no format chunk" : "no sound data");
}

std::shared_ptr<AudioClip> ReadWavFile(const std::filesystem::path& file, std::string name, std::string& error) {
    auto bytes = ReadSoundFileBytes(file, name, WavLimits::kMaxFileBytes, error);
    if (!bytes) return nullptr;
    return DecodeWav(*bytes, std::move(name), error);
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    // Asked through Samples(), since a clip from LoadOgg may not have been decoded yet.
    const std::vector<float>& samples = clip.Samples();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    // Bytes per second: 22050 Hz of two-byte mono samples gives 44100.
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first keeps the rounded value within -32767..32767, so the 16-bit cast cannot
        // overflow.
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0f))));
    }
    return out;
}

bool WriteWavFile(const std::filesystem::path& file, const AudioClip& clip, std::string& error) {
    // Encoded before the file is opened, since opening empties an existing one.
    const std::vector<std::uint8_t> bytes = EncodeWav(clip);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot write " + file.string();
        return false;
    }
    // Unlike the decoders, success leaves `error` as it was, so callers should go by the return
    // value.
    return true;
}

}  // namespace engine
