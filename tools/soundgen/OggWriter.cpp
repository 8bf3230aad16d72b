/*
 * Encodes a Signal as an Ogg Vorbis stream in memory, then puts it on disk through a temporary
 * file. EncodeOgg pads the sound, sends the three header packets, feeds samples in chunks and
 * collects finished pages. WriteOgg treats an empty result as an encoding failure and reports it
 * in the error string.
 */
#include "tools/soundgen/OggWriter.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace soundgen {
namespace {

// The page points into memory owned by the Ogg stream, which later calls may reuse, so its bytes
// are copied at once.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const Signal& sound, bool loop, int rate, float quality, int serial) {
    std::vector<std::uint8_t> out;
    // A loop shorter than the padding can lend only the frames it has; silence has no such limit.
    const std::size_t pad = loop ? std::min<std::size_t>(kOggPadding, sound.size()) : kOggPadding;
    Signal s;
    s.reserve(sound.size() + 2 * pad);
    // For a loop of 10000 frames the order is 7952 to 9999, the whole loop, then 0 to 2047: 14096
    // frames in all.
    if (loop) s.insert(s.end(), sound.end() - static_cast<long>(pad), sound.end());
    else s.resize(pad, 0.0f);
    s.insert(s.end(), sound.begin(), sound.end());
    if (loop) s.insert(s.end(), sound.begin(), sound.begin() + static_cast<long>(pad));
    else s.resize(s.size() + pad, 0.0f);

    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        // Only the info struct has been set up at this point, so it alone needs clearing.
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    // Records the padding actually used, which is below kOggPadding for a very short loop.
    vorbis_comment_add_tag(&vc, "EDGE_PADDING", std::to_string(pad).c_str());
    if (loop) vorbis_comment_add_tag(&vc, "LOOP_SEAM", "1");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // The headers get pages of their own, so the audio starts on a fresh page.
    while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

    constexpr std::size_t kChunk = 4096;
    std::size_t at = 0;
    bool done = false;
    while (!done) {
        const std::size_t n = std::min(kChunk, s.size() - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            // Samples beyond full scale are clipped before they reach the codec.
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(s[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        } else {
            // Once all samples are in, a zero count tells the encoder to finish, and the loop
            // below drains the blocks it was still holding.
            vorbis_analysis_wrote(&vd, 0);  // the end of the stream
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                // This call yields a page only when enough data has gathered, so a partly filled
                // one may wait for later packets.
                while (ogg_stream_pageout(&os, &page) != 0) {
                    Append(out, page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
        // Ends the loop after the final drain even if no end-of-stream page came out; the flush
        // below collects what is left.
        if (n == 0) done = true;
    }
    while (ogg_stream_flush(&os, &page) != 0) Append(out, page);

    // Teardown runs opposite to setup, and the info struct goes last because the encoder state
    // refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

bool WriteOgg(const std::filesystem::path& file, const Signal& s, bool loop, std::string& error) {
    const std::vector<std::uint8_t> bytes = EncodeOgg(s, loop);
    if (bytes.empty()) {
        error = "cannot encode " + file.string();
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits in the target's own directory, so the rename stays on one file
    // system.
    const auto partial = std::filesystem::path(file.string() + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Stream errors stick, so this one check also catches a failed open or write.
        if (!out.flush()) {
            error = "cannot write " + partial.string();
            // Closed before removal because Windows refuses to delete an open file.
            out.close();
            std::filesystem::remove(partial, ec);
            return false;
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = "cannot rename " + partial.string() + " to " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace soundgen
