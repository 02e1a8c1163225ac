#include "Files/Sound/VKOpenAL/ALu.h"

#include "Files/Sound/VKOpenAL/ALuFetch.h"
#include "Files/Sound/VKOpenAL/ALuMix.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// The mixing scratch of the thread that mixes (one device thread; tests mix on their own).
thread_local std::vector<ALSourceRecord*> t_playing;
thread_local std::vector<float> t_mixBuffer;
thread_local std::vector<float> t_fetchBuffer;
// When the last block was mixed (microseconds); 0 before the first.
int64_t g_lastBlockTime = 0;

// The bytes of one output frame of the device; 0 for a format it cannot have.
size_t FrameBytes(const ALCdevice_struct& device)
{
    return static_cast<size_t>(std::max(FormatChannels(device.format), 0)) *
           static_cast<size_t>(std::max(FormatBytes(device.format), 0));
}

// The device's silence over the frames of output.
void WriteSilence(const ALCdevice_struct& device, std::span<std::byte> output)
{
    const size_t frameBytes = FrameBytes(device);
    if (frameBytes == 0)
    {
        return;
    }
    const size_t bytes = output.size() / frameBytes * frameBytes;
    std::memset(output.data(), FormatBytes(device.format) == 1 ? 128 : 0, bytes);
}

// The sources of the context that sound on this device, into t_playing; the most channels any
// of their buffers has (at least 1).
int CollectPlaying(const ALCcontext& context, const ALCdevice_struct& device)
{
    int widest = 1;
    t_playing.clear();
    for (ALSourceRecord* source : context.sources)
    {
        if (source->state == AL_PLAYING && source->currentBuffer != nullptr &&
            (source->listenerMask & device.listenerMask) != 0)
        {
            t_playing.push_back(source);
            widest = std::max(widest, FormatChannels(source->currentBuffer->format));
        }
    }
    return widest;
}

// The block's mix, cleared, and room for the fetched frames of the widest source: the scratch
// grows only.
std::span<float> PrepareScratch(size_t samples, size_t fetchSamples)
{
    if (t_mixBuffer.size() < samples)
    {
        t_mixBuffer.resize(samples);
    }
    if (t_fetchBuffer.size() < fetchSamples)
    {
        t_fetchBuffer.resize(fetchSamples);
    }
    const std::span<float> mix(t_mixBuffer.data(), samples);
    std::fill(mix.begin(), mix.end(), 0.0f);
    return mix;
}

// Where in the block a source starts: a source started after the last block starts where its
// play fell inside this one. The delay counts output frames, so it is measured at the device
// rate. Sets the frames the source plays in this block when it starts late (else 0: all).
int StartDelay(ALSourceRecord& source, const ALCdevice_struct& device, int frames)
{
    source.framesThisPass = 0;
    if (source.samplePosition != 0 || g_lastBlockTime == 0)
    {
        return 0;
    }
    const int64_t late =
        (source.playTime - g_lastBlockTime) * static_cast<int64_t>(device.frequency) / 1000000;
    if (late < 1 || late >= frames)
    {
        return 0;
    }
    source.framesThisPass = frames - static_cast<int>(late);
    return static_cast<int>(late);
}

// A source just started begins at its new gains, with no fade from the gains it had before;
// true when it did.
bool StartAtNewGains(ALSourceRecord& source, const ALCcontext& context,
                     const ALCdevice_struct& device, bool pan)
{
    if (!source.justStarted)
    {
        return false;
    }
    source.currentGain = source.targetGain;
    ComputeSourceGains(source, context, device, source.targetGain, &source.stored, pan);
    source.justStarted = false;
    return true;
}

// The fetch routine of the source's buffer; null when the mixer has none for its format or the
// buffer has no samples, which the debug console is told once for the source and that buffer
// (not on every block of the device thread).
FetchRoutine MixableFetch(ALSourceRecord& source)
{
    const ALBufferRecord* buffer = source.currentBuffer;
    const int channels = FormatChannels(buffer->format);
    const int bytes = FormatBytes(buffer->format);
    const FetchRoutine fetch = FetchRoutineFor(channels, bytes);
    if (fetch != nullptr && buffer->data != nullptr)
    {
        return fetch;
    }
    if (source.unmixableTold != buffer)
    {
        source.unmixableTold = buffer;
        GetDebugConsole().Output("no mixing function for %d source channels %d source bytes\n",
                                 channels, bytes);
    }
    return nullptr;
}

// Mixes one playing source into the block's mix: from where it starts in the block, its frames
// fetched at its step, faded from the gains the last block left it (or, unpanned, this block's)
// to this block's, which it keeps for the next.
void MixSource(ALSourceRecord& source, const ALCcontext& context, const ALCdevice_struct& device,
               std::span<float> mix, int frames, bool pan)
{
    const int deviceChannels = FormatChannels(device.format);
    const int delay = StartDelay(source, device, frames);
    const int playing = frames - delay;
    const bool justStarted = StartAtNewGains(source, context, device, pan);
    SourceMixParams block;
    ComputeSourceGains(source, context, device, source.targetGain, &block, pan);
    const FetchRoutine fetch = MixableFetch(source);
    if (fetch == nullptr)
    {
        return;
    }
    const ALBufferRecord* buffer = source.currentBuffer;
    const int channels = FormatChannels(buffer->format);
    source.dopplerPitch = block.dopplerPitch;
    const std::span<float> fetchedFrames(t_fetchBuffer.data(),
                                         static_cast<size_t>(playing) * channels);
    const int fetched = fetch(fetchedFrames, buffer, &source, &device);

    float start[kMaxOutputSlots];
    const float* from = pan ? source.stored.gains : block.gains;
    std::copy(from, from + kMaxOutputSlots, start);
    MixSourceIntoOutput(channels, fetchedFrames.data(), deviceChannels,
                        mix.data() + static_cast<size_t>(delay) * deviceChannels, start,
                        block.gains, justStarted ? 0 : playing, std::min(fetched, playing));
    source.stored = block;
    source.currentGain = source.targetGain;
}

}  // namespace

void MixData(ALCdevice_struct* device, std::span<std::byte> output, bool pan)
{
    const size_t frameBytes = FrameBytes(*device);
    const int frames = frameBytes == 0 ? 0 : static_cast<int>(output.size() / frameBytes);
    ALCcontext* context = alcGetCurrentContext();
    if (context == nullptr || frames <= 0)
    {
        // Without a context the device hears silence.
        WriteSilence(*device, output);
        return;
    }
    MutexGuard guard(context->lock);

    const int widest = CollectPlaying(*context, *device);
    const int deviceChannels = FormatChannels(device->format);
    const std::span<float> mix = PrepareScratch(static_cast<size_t>(deviceChannels) * frames,
                                                static_cast<size_t>(widest) * frames);
    const int64_t now = GetTimeMicroseconds();
    for (ALSourceRecord* source : t_playing)
    {
        MixSource(*source, *context, *device, mix, frames, pan);
    }
    ConvertOutput(*device, mix, output);
    // The next block places the sources started from now on.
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

}  // namespace runner
