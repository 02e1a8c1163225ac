/*
 * Turns interleaved 16-bit PCM into an Ogg Vorbis stream held in memory. Samples go in blocks of
 * up to 1024 frames to the Vorbis analysis, whose packets pass through the bitrate stage into an
 * Ogg stream that groups them into pages. The three header packets go first, and a write of zero
 * frames ends the stream. Pages are appended to the output, which is never cleared here.
 */
#include "wadgen/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace wadgen
{

namespace
{

// A page only points into memory of the ogg stream, which later calls may reuse, so its bytes are
// copied at once.
void AppendPage(const ogg_page& page, std::vector<unsigned char>* out)
{
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

bool EncodeOggVorbis(std::span<const int16_t> samples, int rate, int channels,
                     std::vector<unsigned char>* out, std::string* error)
{
    // Vorbis streams hold 1 to 255 channels; past 2 they are coded uncoupled, as oggenc does.
    if (channels < 1 || channels > 255 || rate <= 0)
    {
        *error = "Ogg encoder: 1 to 255 channels and a positive rate";
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0)
    {
        vorbis_info_clear(&info);
        *error = "Ogg encoder: the rate or channel count is refused";
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out now, because Vorbis audio has to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
    {
        AppendPage(page, out);
    }

    // Samples left over from an incomplete last frame are ignored: 7 stereo samples make 3 frames.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool ended = false;
    while (!ended)
    {
        const size_t chunk = std::min<size_t>(1024, frames - done);
        if (chunk == 0)
        {
            // Zero frames tell the encoder that the input is over, so it can mark its last packet.
            // Empty input comes here on the first pass.
            vorbis_analysis_wrote(&dsp, 0);
        }
        else
        {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (size_t f = 0; f < chunk; ++f)
            {
                for (int c = 0; c < channels; ++c)
                {
                    // The encoder wants one float array per channel: in stereo, frame 2 of channel
                    // 1 is sample 5. Dividing by 32768 maps -32768 to exactly -1.
                    buffer[c][f] =
                        static_cast<float>(samples[(done + f) * channels + c]) / 32768.0f;
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            // No packet is taken here, since the bitrate stage below hands them out.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    AppendPage(page, out);
                    if (ogg_page_eos(&page) != 0)
                    {
                        ended = true;
                    }
                }
            }
        }
        if (chunk == 0)
        {
            while (ogg_stream_flush(&stream, &page) != 0)
            {
                AppendPage(page, out);
            }
            ended = true;
        }
    }
    // Teardown runs in reverse order of setup, as the block refers to the analysis state and that
    // state to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace wadgen
