#include "Files/Sound/VKOpenAL/ALuMix.h"

#include "Files/Sound/VKOpenAL/ALuSpeakers.h"

#include <emmintrin.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace runner
{

namespace
{

// The steady part of MixSourceIntoOutput for a source of S channels into a device of D: every
// slot's gain fixed, all from the same frame. Each output sample takes its sources' channels in
// channel order, as the slot-by-slot loops add them.
template <int S, int D>
void MixSteady(const float* in, float* out, const float (&gains)[2][kMaxOutputSlots], int from,
               int frames)
{
    float g[S][D];
    for (int j = 0; j < S; ++j)
    {
        for (int k = 0; k < D; ++k)
        {
            g[j][k] = gains[j][k];
        }
    }
    int f = from;
    if constexpr (D == 2 && (S == 1 || S == 2))
    {
        // Two frames at a time in one register (left, right, left, right), each sum taken in
        // the same order as below.
        const __m128 g0 = _mm_setr_ps(g[0][0], g[0][1], g[0][0], g[0][1]);
        const __m128 g1 = _mm_setr_ps(g[S - 1][0], g[S - 1][1], g[S - 1][0], g[S - 1][1]);
        for (; f + 2 <= frames; f += 2)
        {
            __m128 sum = _mm_loadu_ps(out + f * 2);
            if constexpr (S == 1)
            {
                // x0 x0 x1 x1
                const __m128 x =
                    _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(in + f)));
                sum = _mm_add_ps(sum, _mm_mul_ps(g0, _mm_unpacklo_ps(x, x)));
            }
            else
            {
                // The two frames' channels: a0 b0 a1 b1.
                const __m128 x = _mm_loadu_ps(in + f * 2);
                const __m128 first = _mm_shuffle_ps(x, x, _MM_SHUFFLE(2, 2, 0, 0));
                const __m128 second = _mm_shuffle_ps(x, x, _MM_SHUFFLE(3, 3, 1, 1));
                sum = _mm_add_ps(sum, _mm_mul_ps(g0, first));
                sum = _mm_add_ps(sum, _mm_mul_ps(g1, second));
            }
            _mm_storeu_ps(out + f * 2, sum);
        }
    }
    for (; f < frames; ++f)
    {
        // The frame's samples are summed in registers and stored once.
        float sum[D];
        for (int k = 0; k < D; ++k)
        {
            sum[k] = out[f * D + k];
        }
        for (int j = 0; j < S; ++j)
        {
            const float x = in[f * S + j];
            for (int k = 0; k < D; ++k)
            {
                sum[k] += g[j][k] * x;
            }
        }
        for (int k = 0; k < D; ++k)
        {
            out[f * D + k] = sum[k];
        }
    }
}

}  // namespace

// Adds the fetched frames of one source into the output, each slot's gain moving linearly from
// start to end over the first rampLength frames.
void MixSourceIntoOutput(int sourceChannels, const float* in, int deviceChannels, float* out,
                         float* start, const float* end, int rampLength, int frames)
{
    // The ramps first, slot by slot; the steady rest after them, all slots in one pass when a
    // stereo device takes a mono or stereo source whose slots all sound from the same frame.
    float gains[2][kMaxOutputSlots] = {};
    int froms[2][kMaxOutputSlots] = {};
    const bool fused = deviceChannels == 2 && (sourceChannels == 1 || sourceChannels == 2);
    bool uniform = fused;
    for (int j = 0; j < sourceChannels; ++j)
    {
        for (int k = 0; k < deviceChannels; ++k)
        {
            const float w = StereoUpmixGain(sourceChannels, deviceChannels, j, k);
            float g = w * start[k];
            const float step =
                rampLength < 1 ? 0.0f : (w * end[k] - g) / static_cast<float>(rampLength);
            int from = 0;
            if (std::fabs(step) > 1.1920929e-7f)
            {
                const int ramped = std::min(frames, rampLength);
                for (int f = 0; f < ramped; ++f)
                {
                    out[f * deviceChannels + k] += g * in[f * sourceChannels + j];
                    g += step;
                }
                if (ramped == rampLength)
                {
                    g = end[k];
                }
                start[k] = g;
                from = ramped;
            }
            const bool sounds = std::fabs(g) > 0.001f;
            if (fused)
            {
                gains[j][k] = g;
                froms[j][k] = from;
                uniform = uniform && sounds && from == froms[0][0];
            }
            else if (sounds)
            {
                for (int f = from; f < frames; ++f)
                {
                    out[f * deviceChannels + k] += g * in[f * sourceChannels + j];
                }
            }
        }
    }
    if (!fused)
    {
        return;
    }
    if (uniform)
    {
        if (sourceChannels == 1)
        {
            MixSteady<1, 2>(in, out, gains, froms[0][0], frames);
        }
        else
        {
            MixSteady<2, 2>(in, out, gains, froms[0][0], frames);
        }
        return;
    }
    for (int j = 0; j < sourceChannels; ++j)
    {
        for (int k = 0; k < deviceChannels; ++k)
        {
            if (std::fabs(gains[j][k]) > 0.001f)
            {
                for (int f = froms[j][k]; f < frames; ++f)
                {
                    out[f * deviceChannels + k] += gains[j][k] * in[f * sourceChannels + j];
                }
            }
        }
    }
}

void ConvertOutput(const ALCdevice_struct& device, std::span<const float> mixed,
                   std::span<std::byte> output)
{
    const float* mix = mixed.data();
    const int samples = static_cast<int>(mixed.size());
    switch (FormatBytes(device.format))
    {
        case 2:
        {
            auto* out = reinterpret_cast<int16_t*>(output.data());
            for (int i = 0; i < samples; ++i)
            {
                const float v = std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f);
                out[i] = static_cast<int16_t>(v);  // truncated toward zero
            }
            break;
        }
        case 4:
            std::memcpy(output.data(), mix, static_cast<size_t>(samples) * sizeof(float));
            break;
        case 1:
            // 8-bit devices are not mixed into: they hear silence.
            std::memset(output.data(), 128, static_cast<size_t>(samples));
            break;
        default:
            break;
    }
}

}  // namespace runner
