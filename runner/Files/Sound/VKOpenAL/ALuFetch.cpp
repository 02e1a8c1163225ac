/*
 * Resamples a playing source's buffer into interleaved float frames at the device rate. The mixer
 * picks a routine by channel count and sample size through FetchRoutineFor, and that routine, an
 * instance of Fetch, walks the buffer with the 14-bit step of SourceStep. WrapPosition carries the
 * walk over loop ends and along the buffer queue. Fetching leaves the source record as it was:
 * AdvanceSources moves it afterwards with the same SourceStep and WrapPosition, so both must keep
 * agreeing on where a block ends.
 */
#include "Files/Sound/VKOpenAL/ALuFetch.h"

#include <emmintrin.h>
#include <algorithm>
#include <cstring>
#include <type_traits>

namespace runner
{

namespace
{

// One sample as a float, with integer full scale mapped to -1..1. The index counts samples, not
// frames, so callers multiply a frame position by the channel count first.
template <typename Sample>
float SampleValue(const void* data, uint64_t index);

template <>
float SampleValue<uint8_t>(const void* data, uint64_t index)
{
    // Unsigned 8-bit silence is 128: 0 gives -1, 128 gives 0 and 255 gives 127/128.
    return (static_cast<float>(static_cast<const uint8_t*>(data)[index]) - 128.0f) / 128.0f;
}

template <>
float SampleValue<int16_t>(const void* data, uint64_t index)
{
    int16_t s = 0;
    // Copied bytewise because the sample data need not be aligned for int16_t.
    std::memcpy(&s, static_cast<const uint8_t*>(data) + index * 2, sizeof s);
    return static_cast<float>(s) / 32768.0f;
}

template <>
float SampleValue<float>(const void* data, uint64_t index)
{
    float s = 0.0f;
    std::memcpy(&s, static_cast<const uint8_t*>(data) + index * 4, sizeof s);
    // Float samples pass unscaled and unclamped, so values beyond -1..1 reach the mix.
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
            // Unpacking a sample with itself puts it in both halves of a 32-bit lane; the
            // arithmetic shift then drops the lower copy and extends the sign. For -2, 0xFFFEFFFE
            // becomes 0xFFFFFFFE.
            const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
            const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
            _mm_storeu_ps(out + k, _mm_mul_ps(_mm_cvtepi32_ps(low), scale));
            _mm_storeu_ps(out + k + 4, _mm_mul_ps(_mm_cvtepi32_ps(high), scale));
        }
    }
    // Takes what the blocks of eight left over, such as the last 2 of 10 samples, and the whole
    // count for 8-bit data.
    for (; k < count; ++k)
    {
        out[k] = SampleValue<Sample>(data, index + static_cast<uint64_t>(k));
    }
}

// The shared body of the fetch routines: Channels interleaved samples of type Sample, linear
// interpolation with the next frame unless Interpolate is false.
template <typename Sample, int Channels, bool Interpolate>
int Fetch(std::span<float> output, const ALBufferRecord* buffer, const ALSourceRecord* source,
          const ALCdevice_struct* device)
{
    float* out = output.data();
    const int frames = static_cast<int>(output.size() / Channels);
    // Taken once, from the buffer current at the start of the block, and kept when the block runs
    // on into a queued buffer. AdvanceSources does likewise, which keeps the next block's start in
    // line with this one's end.
    const uint32_t step = SourceStep(*source, *buffer, *device);
    uint64_t position = source->samplePosition;
    uint32_t fraction = source->sampleFraction & kFractionMask;
    // Position and buffer are local copies, so wrapping here changes nothing in the source. A
    // false result means there is nothing left to play, and the output stays unwritten.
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
            // With 10 frames, position 7, fraction 0 and step 8192, limit is 32768 and the run is
            // 32767 / 8192 + 1 = 4 frames: 7, 7.5, 8 and 8.5, the last one interpolating with
            // frame 9. The subtraction cannot go below zero, as limit is at least one whole frame
            // and fraction is less than one. A zero step never moves, so it fills the rest of the
            // block without the division.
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
                // Fewer frames than asked for: the rest of output keeps whatever the scratch held,
                // so the caller may mix only the returned count.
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
                // The next queued buffer supplies the neighbour, so the join between two buffers
                // is interpolated rather than stepped.
                nextBuffer = buffer->queueNext;
                next = static_cast<uint64_t>(nextBuffer->startFrame);
            }
            else
            {
                // Nothing follows, so the last frame is its own neighbour: both weights fall on
                // the same sample and it comes out unchanged.
                next = position;
            }
            // A start frame at or past the end of its buffer would read outside the data; the
            // current frame is held instead.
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

// Unlike the other routines this one does not interpolate: it takes the sample at the integer
// position and drops the fraction.
int FetchMono8(std::span<float> out, const ALBufferRecord* buffer, const ALSourceRecord* source,
               const ALCdevice_struct* device)
{
    return Fetch<uint8_t, 1, false>(out, buffer, source, device);
}

int FetchMono16(std::span<float> out, const ALBufferRecord* buffer, const ALSourceRecord* source,
                const ALCdevice_struct* device)
{
    return Fetch<int16_t, 1, true>(out, buffer, source, device);
}

int FetchMonoFloat(std::span<float> out, const ALBufferRecord* buffer, const ALSourceRecord* source,
                   const ALCdevice_struct* device)
{
    return Fetch<float, 1, true>(out, buffer, source, device);
}

int FetchStereo8(std::span<float> out, const ALBufferRecord* buffer, const ALSourceRecord* source,
                 const ALCdevice_struct* device)
{
    return Fetch<uint8_t, 2, true>(out, buffer, source, device);
}

int FetchStereo16(std::span<float> out, const ALBufferRecord* buffer, const ALSourceRecord* source,
                  const ALCdevice_struct* device)
{
    return Fetch<int16_t, 2, true>(out, buffer, source, device);
}

int FetchStereoFloat(std::span<float> out, const ALBufferRecord* buffer,
                     const ALSourceRecord* source, const ALCdevice_struct* device)
{
    return Fetch<float, 2, true>(out, buffer, source, device);
}

// Indexed by channels x 5 + bytes per sample.
constexpr FetchRoutine kFetchRoutines[16] = {
    nullptr,       nullptr,     nullptr,          nullptr,        nullptr, nullptr,
    FetchMono8,    FetchMono16, nullptr,          FetchMonoFloat, nullptr, FetchStereo8,
    FetchStereo16, nullptr,     FetchStereoFloat, nullptr,
};

}  // namespace

// Brings a position at or past the buffer's end back to a playable frame, following the loop or
// the queue. A false result means the source has ended; position then holds only a remainder and
// must not be used. A looping source stays in its current buffer and counts none as passed.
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
            // The overshoot is kept, so the loop does not drift: with 100 frames and start 20,
            // position 105 becomes 20 + 5 % 80 = 25. The modulo covers steps longer than the loop
            // itself.
            position = start + (position - count) % (count - start);
            return true;
        }
        // The overshoot carries into the next buffer, and the while loop passes over buffers too
        // short to hold it, including empty ones.
        position -= static_cast<uint64_t>(buffer->frameCount);
        if (buffer->queueNext == nullptr)
        {
            return false;
        }
        buffer = buffer->queueNext;
        position += static_cast<uint64_t>(buffer->startFrame);
        if (buffersPassed != nullptr)
        {
            // AdvanceSources adds this count to the source's processed buffers; Fetch passes null
            // because it only reads ahead.
            ++*buffersPassed;
        }
    }
    return true;
}

// Source frames per output frame in 14-bit fixed point, truncated. A 22050 Hz buffer on a 48000 Hz
// device at pitch 1 gives 7526; equal rates give exactly kFractionOne, which opens the straight
// conversion in Fetch.
uint32_t SourceStep(const ALSourceRecord& source, const ALBufferRecord& buffer,
                    const ALCdevice_struct& device)
{
    if (device.frequency <= 0)
    {
        return kFractionOne;
    }
    const float step = source.dopplerPitch * source.pitch * static_cast<float>(buffer.frequency) /
                       static_cast<float>(device.frequency) * static_cast<float>(kFractionOne);
    // Written as a negation so that NaN also ends here. A zero step holds the source on its
    // current frame.
    if (!(step > 0.0f))
    {
        return 0;
    }
    // Compared as floats before the cast, since converting an infinite or too large float to an
    // integer is undefined.
    if (step >= static_cast<float>(kMaxStep))
    {
        return kMaxStep;
    }
    return static_cast<uint32_t>(step);
}

FetchRoutine FetchRoutineFor(int channels, int bytes)
{
    // The bounds keep the index within 0 to 14 and stop a large sample size from landing in
    // another channel count's row: 1 channel with 6 bytes would give 11, the stereo 8-bit entry.
    // Null tells the mixer to skip the source.
    if (channels > 2 || bytes > 4 || channels < 0 || bytes < 0)
    {
        return nullptr;
    }
    return kFetchRoutines[channels * 5 + bytes];
}

}  // namespace runner
