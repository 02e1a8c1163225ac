#include "Files/Sound/VKOpenAL/ALu.h"

#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <emmintrin.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace runner
{

namespace
{

constexpr uint32_t kFractionBits = 14;
constexpr uint32_t kFractionOne = 1u << kFractionBits;
constexpr uint32_t kFractionMask = kFractionOne - 1;
// The largest step: 1024 buffer frames per output frame. Pitch has no upper bound and the
// emitter pitch multiplies it; the clamp keeps the fixed-point sums far from overflowing.
constexpr uint32_t kMaxStep = 1024u * kFractionOne;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;

// The mixing scratch of the thread that mixes (one device thread; tests mix on their own).
thread_local std::vector<float> t_mixBuffer;
thread_local std::vector<float> t_fetchBuffer;
// When the last block was mixed (microseconds); 0 before the first.
int64_t g_lastBlockTime = 0;

// Where a playing position goes when it reaches or passes the end of its buffer. Returns false
// when the source runs out (no loop, no next buffer). A looping buffer wraps as often as the
// step crossed its end; a queue moves on over as many buffers as the position passed.
bool WrapPosition(const ALSourceRecord& source, const ALBufferRecord*& buffer, uint64_t& position,
                  int* buffersPassed)
{
    while (position >= static_cast<uint64_t>(buffer->frameCount))
    {
        if (source.looping)
        {
            const uint64_t start = static_cast<uint64_t>(buffer->startFrame);
            const uint64_t count = static_cast<uint64_t>(buffer->frameCount);
            if (count <= start)
            {
                return false;  // nothing to loop over
            }
            position = start + (position - count) % (count - start);
            return true;
        }
        position -= static_cast<uint64_t>(buffer->frameCount);
        if (buffer->queueNext == nullptr)
        {
            return false;
        }
        buffer = buffer->queueNext;
        position += static_cast<uint64_t>(buffer->startFrame);
        if (buffersPassed != nullptr)
        {
            ++*buffersPassed;
        }
    }
    return true;
}

template <typename Sample>
float SampleValue(const void* data, uint64_t index);

template <>
float SampleValue<uint8_t>(const void* data, uint64_t index)
{
    return (static_cast<float>(static_cast<const uint8_t*>(data)[index]) - 128.0f) / 128.0f;
}

template <>
float SampleValue<int16_t>(const void* data, uint64_t index)
{
    int16_t s = 0;
    std::memcpy(&s, static_cast<const uint8_t*>(data) + index * 2, sizeof s);
    return static_cast<float>(s) / 32768.0f;
}

template <>
float SampleValue<float>(const void* data, uint64_t index)
{
    float s = 0.0f;
    std::memcpy(&s, static_cast<const uint8_t*>(data) + index * 4, sizeof s);
    return s;
}

// count samples from index on, as SampleValue gives each.
template <typename Sample>
void ConvertSamples(const void* data, uint64_t index, float* out, int count)
{
    int k = 0;
    if constexpr (std::is_same_v<Sample, float>)
    {
        std::memcpy(out, static_cast<const float*>(data) + index,
                    static_cast<size_t>(count) * sizeof(float));
        return;
    }
    else if constexpr (std::is_same_v<Sample, int16_t>)
    {
        // Eight at a time: widened with their sign, converted and scaled by 1 / 32768 (a power
        // of two, so the product is the quotient SampleValue makes).
        const auto* in = static_cast<const unsigned char*>(data) + index * 2;
        const __m128 scale = _mm_set1_ps(1.0f / 32768.0f);
        for (; k + 8 <= count; k += 8)
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + k * 2));
            const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
            const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
            _mm_storeu_ps(out + k, _mm_mul_ps(_mm_cvtepi32_ps(low), scale));
            _mm_storeu_ps(out + k + 4, _mm_mul_ps(_mm_cvtepi32_ps(high), scale));
        }
    }
    for (; k < count; ++k)
    {
        out[k] = SampleValue<Sample>(data, index + static_cast<uint64_t>(k));
    }
}

// The shared body of the fetch routines: Channels interleaved samples of type Sample, linear
// interpolation with the next frame unless Interpolate is false.
template <typename Sample, int Channels, bool Interpolate>
int Fetch(float* out, int frames, const ALBufferRecord* buffer, const ALSourceRecord* source,
          const ALCdevice_struct* device)
{
    const uint32_t step = SourceStep(*source, *buffer, *device);
    uint64_t position = source->samplePosition;
    uint32_t fraction = source->sampleFraction & kFractionMask;
    if (!WrapPosition(*source, buffer, position, nullptr))
    {
        return 0;
    }
    for (int i = 0; i < frames;)
    {
        // A run of frames whose positions and their next frames all lie inside the buffer needs
        // no end checks: frame k of the run reads position + (fraction + k x step) >> 14 and the
        // frame after it, so the run lasts while that sum stays below the frames left minus one.
        const auto count = static_cast<uint64_t>(buffer->frameCount);
        if (position + 1 < count)
        {
            const uint64_t limit = (count - 1 - position) << kFractionBits;
            const uint64_t run =
                step == 0 ? static_cast<uint64_t>(frames - i) : (limit - fraction - 1) / step + 1;
            const int end = i + static_cast<int>(std::min<uint64_t>(run, frames - i));
            const void* data = buffer->data;
            if (step == kFractionOne && fraction == 0)
            {
                // At the buffer's own rate with no fraction every frame is a sample as it is
                // (the interpolation weight of the next frame is 0): a straight conversion.
                const int n = end - i;
                ConvertSamples<Sample>(data, position * Channels, out + i * Channels, n * Channels);
                position += static_cast<uint64_t>(n);
                i = end;
            }
            for (; i < end; ++i)
            {
                const float t = static_cast<float>(fraction) / static_cast<float>(kFractionOne);
                for (int c = 0; c < Channels; ++c)
                {
                    const float a = SampleValue<Sample>(data, position * Channels + c);
                    if constexpr (Interpolate)
                    {
                        const float b = SampleValue<Sample>(data, (position + 1) * Channels + c);
                        out[i * Channels + c] = (1.0f - t) * a + t * b;
                    }
                    else
                    {
                        out[i * Channels + c] = a;
                    }
                }
                fraction += step;
                position += fraction >> kFractionBits;
                fraction &= kFractionMask;
            }
            // Only the run's last step can have reached the end; its frames are all written.
            if (!WrapPosition(*source, buffer, position, nullptr))
            {
                return i;
            }
            continue;
        }
        // The frame after the position, for the interpolation.
        const ALBufferRecord* nextBuffer = buffer;
        uint64_t next = position + 1;
        if (next >= static_cast<uint64_t>(buffer->frameCount))
        {
            if (source->looping && i > 0)
            {
                next = static_cast<uint64_t>(buffer->startFrame) + (next - buffer->frameCount);
            }
            else if (buffer->queueNext != nullptr && buffer->queueNext->frameCount > 0)
            {
                nextBuffer = buffer->queueNext;
                next = static_cast<uint64_t>(nextBuffer->startFrame);
            }
            else
            {
                next = position;
            }
            if (next >= static_cast<uint64_t>(nextBuffer->frameCount))
            {
                nextBuffer = buffer;
                next = position;
            }
        }
        const float t = static_cast<float>(fraction) / static_cast<float>(kFractionOne);
        for (int c = 0; c < Channels; ++c)
        {
            const float a = SampleValue<Sample>(buffer->data, position * Channels + c);
            if constexpr (Interpolate)
            {
                const float b = SampleValue<Sample>(nextBuffer->data, next * Channels + c);
                out[i * Channels + c] = (1.0f - t) * a + t * b;
            }
            else
            {
                out[i * Channels + c] = a;
            }
        }
        fraction += step;
        position += fraction >> kFractionBits;
        fraction &= kFractionMask;
        ++i;
        if (!WrapPosition(*source, buffer, position, nullptr))
        {
            return i;  // this frame was the buffer's last
        }
    }
    return frames;
}

int FetchMono8(float* out, int frames, const ALBufferRecord* buffer, const ALSourceRecord* source,
               const ALCdevice_struct* device)
{
    return Fetch<uint8_t, 1, false>(out, frames, buffer, source, device);
}

int FetchMono16(float* out, int frames, const ALBufferRecord* buffer, const ALSourceRecord* source,
                const ALCdevice_struct* device)
{
    return Fetch<int16_t, 1, true>(out, frames, buffer, source, device);
}

int FetchMonoFloat(float* out, int frames, const ALBufferRecord* buffer,
                   const ALSourceRecord* source, const ALCdevice_struct* device)
{
    return Fetch<float, 1, true>(out, frames, buffer, source, device);
}

int FetchStereo8(float* out, int frames, const ALBufferRecord* buffer, const ALSourceRecord* source,
                 const ALCdevice_struct* device)
{
    return Fetch<uint8_t, 2, true>(out, frames, buffer, source, device);
}

int FetchStereo16(float* out, int frames, const ALBufferRecord* buffer,
                  const ALSourceRecord* source, const ALCdevice_struct* device)
{
    return Fetch<int16_t, 2, true>(out, frames, buffer, source, device);
}

int FetchStereoFloat(float* out, int frames, const ALBufferRecord* buffer,
                     const ALSourceRecord* source, const ALCdevice_struct* device)
{
    return Fetch<float, 2, true>(out, frames, buffer, source, device);
}

// Indexed by channels x 5 + bytes per sample.
constexpr FetchRoutine kFetchRoutines[16] = {
    nullptr,       nullptr,     nullptr,          nullptr,        nullptr, nullptr,
    FetchMono8,    FetchMono16, nullptr,          FetchMonoFloat, nullptr, FetchStereo8,
    FetchStereo16, nullptr,     FetchStereoFloat, nullptr,
};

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

void ConvertOutput(const ALCdevice_struct& device, const float* mix, void* output, int samples)
{
    switch (FormatBytes(device.format))
    {
        case 2:
        {
            auto* out = static_cast<int16_t*>(output);
            for (int i = 0; i < samples; ++i)
            {
                const float v = std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f);
                out[i] = static_cast<int16_t>(v);  // truncated toward zero
            }
            break;
        }
        case 4:
            std::memcpy(output, mix, static_cast<size_t>(samples) * sizeof(float));
            break;
        case 1:
            // 8-bit devices are not mixed into: they hear silence.
            std::memset(output, 128, static_cast<size_t>(samples));
            break;
        default:
            break;
    }
}

// The ring of one speaker layout: channel and angle (degrees) in ring order, then entries that
// are not in the ring (the LFE), and the output slot order once the table is built.
struct SpeakerLayout
{
    int panningChannels;
    int ringCount;
    int entries;
    int channels[kMaxOutputSlots];
    float degrees[kMaxOutputSlots];
    int slotOrder[kMaxOutputSlots];  // -1 at [0]: the map stays in ring order
};

const SpeakerLayout* LayoutFor(ALenum format)
{
    static const SpeakerLayout kMono{1, 1, 1, {2}, {0}, {-1}};
    static const SpeakerLayout kStereo{2, 2, 2, {0, 1}, {-90, 90}, {-1}};
    static const SpeakerLayout kQuad{4, 4, 4, {4, 0, 1, 5}, {-135, -45, 45, 135}, {0, 1, 4, 5}};
    static const SpeakerLayout k51{
        6, 5, 6, {4, 0, 2, 1, 5, 3}, {-110, -30, 0, 30, 110, 0}, {0, 1, 2, 3, 4, 5}};
    // 6.1: the five front and side speakers and the back centre share the ring; the LFE takes
    // the full gain like every LFE.
    static const SpeakerLayout k61{
        7, 6, 7, {7, 0, 2, 1, 8, 6, 3}, {-90, -30, 0, 30, 90, 180, 0}, {0, 1, 2, 3, 7, 8, 6}};
    static const SpeakerLayout k71{8,
                                   7,
                                   8,
                                   {4, 7, 0, 2, 1, 8, 5, 3},
                                   {-150, -90, -30, 0, 30, 90, 150, 0},
                                   {0, 1, 2, 3, 7, 8, 4, 5}};
    switch (format)
    {
        case AL_FORMAT_MONO8:
        case AL_FORMAT_MONO16:
        case AL_FORMAT_MONO_FLOAT32:
            return &kMono;
        case AL_FORMAT_STEREO8:
        case AL_FORMAT_STEREO16:
        case AL_FORMAT_STEREO_FLOAT32:
            return &kStereo;
        case AL_FORMAT_QUAD8:
        case AL_FORMAT_QUAD16:
        case AL_FORMAT_QUAD32:
            return &kQuad;
        case AL_FORMAT_51CHN8:
        case AL_FORMAT_51CHN16:
        case AL_FORMAT_51CHN32:
            return &k51;
        case AL_FORMAT_61CHN8:
        case AL_FORMAT_61CHN16:
        case AL_FORMAT_61CHN32:
            return &k61;
        case AL_FORMAT_71CHN8:
        case AL_FORMAT_71CHN16:
        case AL_FORMAT_71CHN32:
            return &k71;
        default:
            return nullptr;
    }
}

// The direction of a panning-table row, in radians (0 ahead, positive to the right).
float RowAngle(int k)
{
    const float f = static_cast<float>(k);
    if (k < 128)
    {
        return std::atan(f / (128.0f - f));
    }
    if (k < 256)
    {
        return std::atan((f - 128.0f) / (256.0f - f)) + kHalfPi;
    }
    if (k < 384)
    {
        return std::atan((f - 256.0f) / (384.0f - f)) - kPi;
    }
    return std::atan((f - 384.0f) / (512.0f - f)) - kHalfPi;
}

std::string_view TrimLeft(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
    {
        text.remove_prefix(1);
    }
    return text;
}

int SpeakerChannelForKey(std::string_view key)
{
    struct Name
    {
        const char* shortName;
        const char* longName;
        int channel;
    };
    static const Name kNames[] = {
        {"fl", "front-left", 0}, {"fr", "front-right", 1}, {"fc", "front-center", 2},
        {"bl", "back-left", 4},  {"br", "back-right", 5},  {"bc", "back-center", 6},
        {"sl", "side-left", 7},  {"sr", "side-right", 8},
    };
    for (const Name& name : kNames)
    {
        if (key == name.shortName || key == name.longName)
        {
            return name.channel;
        }
    }
    return -1;
}

}  // namespace

uint32_t SourceStep(const ALSourceRecord& source, const ALBufferRecord& buffer,
                    const ALCdevice_struct& device)
{
    if (device.frequency <= 0)
    {
        return kFractionOne;
    }
    const float step = source.dopplerPitch * source.pitch * static_cast<float>(buffer.frequency) /
                       static_cast<float>(device.frequency) * static_cast<float>(kFractionOne);
    if (!(step > 0.0f))
    {
        return 0;
    }
    if (step >= static_cast<float>(kMaxStep))
    {
        return kMaxStep;
    }
    return static_cast<uint32_t>(step);
}

FetchRoutine FetchRoutineFor(int channels, int bytes)
{
    if (channels > 2 || bytes > 4 || channels < 0 || bytes < 0)
    {
        return nullptr;
    }
    return kFetchRoutines[channels * 5 + bytes];
}

float StereoUpmixGain(int sourceChannels, int deviceChannels, int j, int k)
{
    if (sourceChannels == 1)
    {
        return 1.0f;
    }
    if (sourceChannels != 2)
    {
        return 0.0f;
    }
    const bool left = j == 0;
    switch (deviceChannels)
    {
        case 1:
            return 0.5f;
        case 2:
            return (left ? k == 0 : k == 1) ? 1.0f : 0.0f;
        case 4:
            return (left ? (k == 0 || k == 2) : (k == 1 || k == 3)) ? 1.0f : 0.0f;
        case 6:
            if (k == 2 || k == 3)
            {
                return 0.5f;
            }
            return (left ? (k == 0 || k == 4) : (k == 1 || k == 5)) ? 1.0f : 0.0f;
        case 7:
            // 6.1: as 5.1 with the side pair, and each side half into the back centre.
            if (k == 2 || k == 3 || k == 6)
            {
                return 0.5f;
            }
            return (left ? (k == 0 || k == 4) : (k == 1 || k == 5)) ? 1.0f : 0.0f;
        case 8:
            if (k == 2 || k == 3)
            {
                return 0.5f;
            }
            return (left ? (k == 0 || k == 4 || k == 6) : (k == 1 || k == 5 || k == 7)) ? 1.0f
                                                                                        : 0.0f;
        default:
            return 0.0f;
    }
}

void MixData(ALCdevice_struct* device, void* output, int frames, bool pan)
{
    const int deviceChannels = FormatChannels(device->format);
    const int samples = deviceChannels * std::max(frames, 0);
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr || frames <= 0)
    {
        // Without a context the device hears silence.
        if (samples > 0 && FormatBytes(device->format) > 0)
        {
            std::memset(output, FormatBytes(device->format) == 1 ? 128 : 0,
                        static_cast<size_t>(samples * FormatBytes(device->format)));
        }
        return;
    }
    MutexGuard guard(context->lock);

    // 2. The sources that sound on this device.
    int widest = 1;
    thread_local std::vector<ALSourceRecord*> playing;
    playing.clear();
    for (ALSourceRecord* source : context->sources)
    {
        if (source->state == AL_PLAYING && source->currentBuffer != nullptr &&
            (source->listenerMask & device->listenerMask) != 0)
        {
            playing.push_back(source);
            widest = std::max(widest, FormatChannels(source->currentBuffer->format));
        }
    }

    // 3. Scratch, grown only.
    if (t_mixBuffer.size() < static_cast<size_t>(samples))
    {
        t_mixBuffer.resize(static_cast<size_t>(samples));
    }
    if (t_fetchBuffer.size() < static_cast<size_t>(widest * frames))
    {
        t_fetchBuffer.resize(static_cast<size_t>(widest * frames));
    }
    float* mix = t_mixBuffer.data();
    std::fill(mix, mix + samples, 0.0f);

    const int64_t now = GetTimeMicroseconds();
    for (ALSourceRecord* source : playing)
    {
        const ALBufferRecord* buffer = source->currentBuffer;
        // 4.1 A source started after the last block starts where its play fell inside this one.
        // The delay counts output frames, so it is measured at the device rate.
        int delay = 0;
        source->framesThisPass = 0;
        if (source->samplePosition == 0 && g_lastBlockTime != 0)
        {
            const int64_t late = (source->playTime - g_lastBlockTime) *
                                 static_cast<int64_t>(device->frequency) / 1000000;
            if (late >= 1 && late < frames)
            {
                delay = static_cast<int>(late);
                source->framesThisPass = frames - delay;
            }
        }
        const int m = frames - delay;

        // 4.2 A source just started begins at its new gains.
        const bool justStarted = source->justStarted;
        if (justStarted)
        {
            source->currentGain = source->targetGain;
            ComputeSourceGains(*source, *context, *device, source->targetGain, &source->stored,
                               pan);
            source->justStarted = false;
        }
        // 4.3
        SourceMixParams params;
        ComputeSourceGains(*source, *context, *device, source->targetGain, &params, pan);
        // 4.4
        const int channels = FormatChannels(buffer->format);
        const int bytes = FormatBytes(buffer->format);
        const FetchRoutine fetch = FetchRoutineFor(channels, bytes);
        if (fetch == nullptr || buffer->data == nullptr)
        {
            GetDebugConsole().Output("no mixing function for %d source channels %d source bytes\n",
                                     channels, bytes);
            continue;
        }
        // 4.5
        source->dopplerPitch = params.dopplerPitch;
        const int fetched = fetch(t_fetchBuffer.data(), m, buffer, source, device);
        // 4.6
        float start[kMaxOutputSlots];
        const float* from = pan ? source->stored.gains : params.gains;
        std::copy(from, from + kMaxOutputSlots, start);
        MixSourceIntoOutput(channels, t_fetchBuffer.data(), deviceChannels,
                            mix + static_cast<size_t>(delay) * deviceChannels, start, params.gains,
                            justStarted ? 0 : m, std::min(fetched, m));
        // 4.7
        source->stored = params;
        source->currentGain = source->targetGain;
    }

    // 5.
    ConvertOutput(*device, mix, output, samples);
    // 6.
    g_lastBlockTime = now;
}

void AdvanceSources(ALCdevice_struct* device, int frames)
{
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr)
    {
        return;
    }
    MutexGuard guard(context->lock);
    for (ALSourceRecord* source : context->sources)
    {
        if (source->state != AL_PLAYING || source->currentBuffer == nullptr)
        {
            continue;
        }
        const ALBufferRecord* buffer = source->currentBuffer;
        const int64_t c = source->framesThisPass > 0 ? source->framesThisPass : frames;
        const uint64_t step = SourceStep(*source, *buffer, *device);
        const uint64_t fraction = (source->sampleFraction & kFractionMask) +
                                  static_cast<uint64_t>(std::max<int64_t>(c, 0)) * step;
        uint64_t position = source->samplePosition + (fraction >> kFractionBits);
        source->sampleFraction = static_cast<uint32_t>(fraction & kFractionMask);
        int passed = 0;
        const bool more = WrapPosition(*source, buffer, position, &passed);
        const bool queued = source->queueHead != nullptr;
        if (queued)
        {
            source->buffersProcessed += passed;
        }
        if (more)
        {
            source->currentBuffer = const_cast<ALBufferRecord*>(buffer);
            source->samplePosition = static_cast<uint32_t>(position);
            continue;
        }
        if (queued && !source->looping)
        {
            // The last buffer of the queue is done too.
            source->buffersProcessed += 1;
            source->currentBuffer = nullptr;
        }
        source->state = AL_STOPPED;
        source->samplePosition = 0;
        source->sampleFraction = 0;
    }
}

const char* ReadConfigText(const char* /*block*/, const char* /*key*/, const char* defaultValue)
{
    return defaultValue;
}

bool ReadConfigFlag(const char* /*block*/, const char* /*key*/, bool defaultValue)
{
    return defaultValue;
}

void ApplySpeakerLayout(const char* key, float* angles, int32_t* map, int count)
{
    ApplySpeakerLayoutText(key, ReadConfigText(nullptr, key, ""), angles, map, count);
}

void ApplySpeakerLayoutText(std::string_view key, std::string_view text, float* angles,
                            int32_t* map, int count)
{
    text = text.substr(0, 255);
    if (text.empty())
    {
        return;
    }
    while (!text.empty())
    {
        const size_t comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        while (!text.empty() && (text.front() == ' ' || text.front() == ','))
        {
            text.remove_prefix(1);
        }
        const size_t equals = entry.find('=');
        if (equals == std::string_view::npos || equals == 0)
        {
            continue;
        }
        std::string_view name = entry.substr(0, equals);
        while (!name.empty() && name.back() == ' ')
        {
            name.remove_suffix(1);
        }
        const std::string nameText(name);
        const int channel = SpeakerChannelForKey(name);
        if (channel < 0)
        {
            GetDebugConsole().Output("Unknown speaker for %s: \"%s\"\n", std::string(key).c_str(),
                                     nameText.c_str());
            continue;
        }
        const std::string valueText(TrimLeft(entry.substr(equals + 1)));
        const long degrees = std::strtol(valueText.c_str(), nullptr, 10);
        for (int i = 0; i < count; ++i)
        {
            if (map[i] != channel)
            {
                continue;
            }
            if (degrees < -180 || degrees > 180)
            {
                GetDebugConsole().Output("Invalid angle for speaker \"%s\": %ld\n",
                                         nameText.c_str(), degrees);
                break;
            }
            angles[i] = static_cast<float>(degrees) * kPi / 180.0f;
            break;
        }
    }
    // Selection sort by angle; angles and map entries move together.
    for (int i = 0; i < count; ++i)
    {
        int lowest = i;
        for (int j = i + 1; j < count; ++j)
        {
            if (angles[j] < angles[lowest])
            {
                lowest = j;
            }
        }
        std::swap(angles[i], angles[lowest]);
        std::swap(map[i], map[lowest]);
    }
}

void InitPanning(ALCdevice_struct* device)
{
    const SpeakerLayout* layout = LayoutFor(device->format);
    if (layout == nullptr)
    {
        return;
    }
    float angles[kMaxOutputSlots] = {};
    for (int i = 0; i < kMaxOutputSlots; ++i)
    {
        device->speakerMap[i] = 0;
    }
    for (int i = 0; i < layout->entries; ++i)
    {
        device->speakerMap[i] = layout->channels[i];
        angles[i] = layout->degrees[i] * kPi / 180.0f;
    }
    device->panningChannels = layout->panningChannels;
    if (layout->panningChannels > 1)
    {
        ApplySpeakerLayout("layout", angles, device->speakerMap, layout->entries);
    }

    const int ring = layout->ringCount;
    const int32_t* map = device->speakerMap;
    for (int k = 0; k < kPanningTableSize; ++k)
    {
        float* row = device->panningTable[k];
        std::fill(row, row + kMaxOutputSlots, 0.0f);
        if (layout->panningChannels == 1)
        {
            row[map[0]] = 1.0f;
            continue;
        }
        const float angle = RowAngle(k);
        bool placed = false;
        for (int s = 0; s + 1 < ring; ++s)
        {
            if (angles[s] <= angle && angle < angles[s + 1])
            {
                const float a = kHalfPi * (angle - angles[s]) / (angles[s + 1] - angles[s]);
                row[map[s]] = std::cos(a);
                row[map[s + 1]] = std::sin(a);
                placed = true;
                break;
            }
        }
        if (!placed)
        {
            const int e = ring - 1;
            const float wrapped = angle < angles[0] ? angle + kTwoPi : angle;
            const float a = kHalfPi * (wrapped - angles[e]) / (angles[0] + kTwoPi - angles[e]);
            row[map[e]] = std::cos(a);
            row[map[0]] = std::sin(a);
        }
    }
    if (layout->slotOrder[0] >= 0)
    {
        for (int i = 0; i < layout->entries; ++i)
        {
            device->speakerMap[i] = layout->slotOrder[i];
        }
    }
}

}  // namespace runner
