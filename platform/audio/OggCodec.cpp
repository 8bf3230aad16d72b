/*
 * Turns Ogg Vorbis data in memory into mono float clips through the vorbisfile library. OpenOgg
 * checks the size, headers and rate, then Decode pulls the audio, averages its channels, and trims
 * the coding context after blending the loop seam. LoadOgg runs the same header checks but leaves
 * a long sound's decoding to a closure that owns the file's bytes. Failures return null with a
 * message naming the sound, and success clears the message.
 */
#include "platform/audio/OggCodec.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/audio/SoundFileBytes.hpp"
#include "platform/audio/WavCodec.hpp"

namespace engine {
namespace {

// vorbisfile reads through these from a buffer in memory.
struct Reader {
    // Only a view: the bytes must outlive the reader and the decoder using it.
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

size_t ReadBytes(void* to, size_t size, size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    const std::size_t wanted = size * count;
    // `at` stays within the buffer, since Seek refuses anything outside it, so this subtraction
    // cannot wrap.
    const std::size_t n = std::min(wanted, r->bytes.size() - r->at);
    if (n) std::memcpy(to, r->bytes.data() + r->at, n);
    r->at += n;
    // Like fread, the result counts items rather than bytes, and zero tells the decoder the data
    // has ended.
    return size ? n / size : 0;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(source);
    const auto size = static_cast<ogg_int64_t>(r->bytes.size());
    ogg_int64_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->at) + offset : size + offset;
    // Landing exactly on the end is allowed, as the decoder seeks there to learn the file's size.
    // A refused seek leaves the position as it was.
    if (to < 0 || to > size) return -1;
    r->at = static_cast<std::size_t>(to);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); }

std::string Why(int code) {
    switch (code) {
    case OV_ENOTVORBIS: return "not an Ogg Vorbis file";
    case OV_EBADHEADER: return "damaged Vorbis header";
    case OV_EVERSION: return "unknown Vorbis version";
    case OV_EREAD: return "read error";
    case OV_EFAULT: return "decoder fault";
    case OV_EINVAL: return "invalid stream";
    default: return "cannot decode (code " + std::to_string(code) + ")";
    }
}

// Frames before and after the sound that were coded only as context; 0 when the stream has none
// or says something unreadable.
bool HasComment(const vorbis_comment* comments, std::string_view wanted) {
    // The whole entry must match, tag and value together, so "LOOP_SEAM=10" does not count as
    // "LOOP_SEAM=1".
    if (!comments) return false;
    for (int i = 0; i < comments->comments; ++i)
        if (std::string_view(comments->user_comments[i], static_cast<std::size_t>(comments->comment_lengths[i])) == wanted)
            return true;
    return false;
}

std::size_t EdgePadding(const vorbis_comment* comments) {
    if (!comments) return 0;
    constexpr std::string_view kTag = "EDGE_PADDING=";
    for (int i = 0; i < comments->comments; ++i) {
        const std::string_view entry(comments->user_comments[i], static_cast<std::size_t>(comments->comment_lengths[i]));
        // One to six digits must follow the tag, which keeps the number below a million and clear
        // of overflow. Entries of another shape are passed over and the search goes on.
        if (entry.size() <= kTag.size() || entry.size() > kTag.size() + 6 || !entry.starts_with(kTag)) continue;
        std::size_t n = 0;
        for (char c : entry.substr(kTag.size())) {
            // A matching tag with a bad value settles it: "EDGE_PADDING=12a" gives 0 without
            // looking at later entries.
            if (c < '0' || c > '9') return 0;
            n = n * 10 + static_cast<std::size_t>(c - '0');
        }
        return n;
    }
    return 0;
}

// A stream opened on bytes in memory, its headers read. Not movable: the decoder keeps the reader's address.
struct OpenOgg {
    Reader reader;
    // Left uninitialised until Open succeeds with it; `open` tells the destructor whether there is
    // anything to clear.
    OggVorbis_File file;
    bool open = false;
    long rate = 0;

    explicit OpenOgg(std::span<const std::uint8_t> bytes) : reader{bytes} {}
    OpenOgg(const OpenOgg&) = delete;
    OpenOgg& operator=(const OpenOgg&) = delete;
    ~OpenOgg() {
        if (open) ov_clear(&file);
    }

    // Empty when the headers are sound, else why not.
    std::string Open() {
        if (reader.bytes.size() > OggLimits::kMaxFileBytes)
            return "larger than " + std::to_string(OggLimits::kMaxFileBytes) + " bytes";
        if (reader.bytes.size() < 4 || std::memcmp(reader.bytes.data(), "OggS", 4) != 0)
            return "not an Ogg file (no OggS page)";
        // No close callback, because the buffer belongs to the caller.
        const ov_callbacks callbacks{ReadBytes, Seek, nullptr, Tell};
        if (const int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks); opened != 0) return Why(opened);
        // Set before the remaining checks, so a stream refused for its channels or rate is still
        // cleared by the destructor.
        open = true;
        const vorbis_info* info = ov_info(&file, -1);
        if (!info || info->channels < 1) return "no audio stream";
        rate = info->rate;
        if (rate < WavLimits::kMinRate || rate > WavLimits::kMaxRate) return "sample rate " + std::to_string(rate) + " out of range";
        return {};
    }
    // At 44100 Hz the 600-second limit comes to 26,460,000 frames.
    std::size_t MaxFrames() const { return static_cast<std::size_t>(OggLimits::kMaxSeconds * static_cast<double>(rate)); }
    // The stated length, when the stream has one; only a hint, and never more than so many bytes could hold.
    ogg_int64_t Stated() {
        // A 1000-byte file is believed up to 64,000 frames. An error from ov_pcm_total is negative
        // and passes through, so callers must test for a positive value.
        return std::min<ogg_int64_t>(ov_pcm_total(&file, -1), static_cast<ogg_int64_t>(reader.bytes.size()) * 64);
    }
};

std::shared_ptr<AudioClip> Decode(OpenOgg& ogg, std::string name, std::string& error) {
    // Uses `name` by reference, so it must not be called once the name has moved into the clip.
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        error = "sound '" + name + "': " + why;
        return nullptr;
    };
    OggVorbis_File& file = ogg.file;
    const long rate = ogg.rate;
    const std::size_t maxFrames = ogg.MaxFrames();
    const ogg_int64_t stated = ogg.Stated();

    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = static_cast<int>(rate);
    // Reserving is a saving, not a promise: the loop below counts the real frames against the
    // limit.
    if (stated > 0) clip->samples.reserve(std::min(static_cast<std::size_t>(stated), maxFrames));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // May give fewer frames than asked for. The channel pointers refer to the decoder's own
        // buffers and hold until the next read.
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0) break;
        // OV_HOLE is itself negative, so it has to be tested before the general error case.
        if (frames == OV_HOLE) continue;  // a gap in the data: the decoder picks up after it
        if (frames < 0) return fail("damaged audio data (" + Why(static_cast<int>(frames)) + ")");
        // Chained streams can differ from section to section: the channel count is read afresh for
        // each block, but the clip has room for just one rate.
        const vorbis_info* now = ov_info(&file, section);
        const int channels = now ? now->channels : 1;
        if (!now || now->rate != rate) return fail("the sample rate changes inside the file");
        // Checked before appending, so the clip cannot grow past the limit whatever length the
        // file states.
        if (clip->samples.size() + static_cast<std::size_t>(frames) > maxFrames)
            return fail("longer than " + std::to_string(static_cast<int>(OggLimits::kMaxSeconds)) + " s");
        for (long i = 0; i < frames; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += pcm[c][i];
            clip->samples.push_back(sum / static_cast<float>(channels));
        }
    }
    const vorbis_comment* comments = ov_comment(&file, -1);
    const std::size_t pad = EdgePadding(comments);
    // With 1000 frames of padding, 2000 decoded frames hold no sound and are refused; without
    // padding this catches an empty stream.
    if (clip->samples.size() <= 2 * pad) return fail("no sound data");
    std::vector<float>& s = clip->samples;
    const std::size_t length = s.size() - 2 * pad;
    // The samples now lie as padding, sound, padding. The sound must be at least as long as the
    // padding, or the blend would write into the tail it reads from.
    if (HasComment(comments, "LOOP_SEAM=1") && length >= pad) {
        for (std::size_t i = 0; i < pad; ++i) {
            // The weight of the start's own coding rises at mid-steps: for 4 frames it is 0.125,
            // 0.375, 0.625, 0.875, and the tail gets the rest.
            const float w = (static_cast<float>(i) + 0.5f) / static_cast<float>(pad);
            s[pad + i] = (1 - w) * s[pad + length + i] + w * s[pad + i];
        }
    }
    // The blend needed the tail, so trimming comes last. 10,000 frames with 1000 of padding leave
    // 8000.
    clip->samples.erase(clip->samples.end() - static_cast<long>(pad), clip->samples.end());
    clip->samples.erase(clip->samples.begin(), clip->samples.begin() + static_cast<long>(pad));
    clip->name = std::move(name);
    error.clear();
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeOgg(std::span<const std::uint8_t> bytes, std::string name, std::string& error) {
    OpenOgg ogg(bytes);
    if (std::string why = ogg.Open(); !why.empty()) {
        error = "sound '" + name + "': " + why;
        return nullptr;
    }
    return Decode(ogg, std::move(name), error);
}

std::shared_ptr<AudioClip> LoadOgg(std::vector<std::uint8_t> bytes, std::string name, std::string& error) {
    std::size_t frames = 0;
    int rate = 0;
    {
        // Confined to this block so that the decoder is gone before the bytes it reads from are
        // moved away.
        OpenOgg ogg(bytes);
        if (std::string why = ogg.Open(); !why.empty()) {
            error = "sound '" + name + "': " + why;
            return nullptr;
        }
        const ogg_int64_t total = ov_pcm_total(&ogg.file, -1);
        // The padding is dropped in decoding, so the length promised to the clip must leave it
        // out. This goes negative when the padding exceeds the total, which sends the stream to
        // Decode to be refused.
        const auto heard = total - 2 * static_cast<ogg_int64_t>(EdgePadding(ov_comment(&ogg.file, -1)));
        // Short sounds, and streams whose length cannot be told up front, are decoded now.
        if (total <= 0 || total != ogg.Stated() || static_cast<std::size_t>(total) > ogg.MaxFrames() ||
            static_cast<double>(heard) < OggLimits::kDecodeLaterSeconds * static_cast<double>(ogg.rate))
            return Decode(ogg, std::move(name), error);
        // At 44100 Hz, reaching this point takes at least 352,800 heard frames, eight seconds'
        // worth.
        frames = static_cast<std::size_t>(heard);
        rate = static_cast<int>(ogg.rate);
    }
    auto clip = std::make_shared<AudioClip>();
    // Copied, since the closure below takes the original for its own messages.
    clip->name = name;
    clip->sampleRate = rate;
    clip->pending_ = std::make_shared<PendingSamples>(
        frames, [bytes = std::move(bytes), name = std::move(name)](std::string& why) {
            // Opens the stream again from its first byte, as nothing of the decoder above is kept.
            auto whole = DecodeOgg(bytes, name, why);
            // Empty samples mark the failure for PendingSamples, with the reason left in `why`.
            return whole ? std::move(whole->samples) : std::vector<float>{};
        });
    error.clear();
    return clip;
}

std::shared_ptr<AudioClip> ReadOggFile(const std::filesystem::path& file, std::string name, std::string& error) {
    auto bytes = ReadSoundFileBytes(file, name, OggLimits::kMaxFileBytes, error);
    if (!bytes) return nullptr;
    return DecodeOgg(*bytes, std::move(name), error);
}

std::shared_ptr<AudioClip> ReadSoundFile(const std::filesystem::path& file, std::string name, std::string& error,
                                         SoundDecoding decoding) {
    // The decoding choice matters just for Ogg files; WAV files are decoded whole either way.
    if (file.extension() == ".ogg") {
        if (decoding == SoundDecoding::Whole) return ReadOggFile(file, std::move(name), error);
        auto bytes = ReadSoundFileBytes(file, name, OggLimits::kMaxFileBytes, error);
        if (!bytes) return nullptr;
        // The bytes are handed over rather than viewed, because the clip may need them long after
        // this returns.
        return LoadOgg(std::move(*bytes), std::move(name), error);
    }
    return ReadWavFile(file, std::move(name), error);
}

}  // namespace engine
