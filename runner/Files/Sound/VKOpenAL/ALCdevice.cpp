/*
 * Opens the sound output, runs the thread that mixes into it and keeps the process's one device
 * and context. StartAudioDevice opens a device through alcOpenDevice, which tries the host's
 * output and falls back to a null device that mixes on the clock and discards the result. Both
 * devices' threads go through MixBlock, which mixes a block and then advances the sources by as
 * many frames. Stopping has two stages: StopPlayback only asks the thread to end, and the device's
 * destructor joins it. The context has to outlive that join, because the thread mixes it.
 */
#include "Files/Sound/VKOpenAL/ALCdevice.h"

#include "Files/Sound/VKOpenAL/ALu.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <span>
#include <vector>

namespace runner
{

namespace
{

bool StopRequestedOf(Thread* thread)
{
    return thread->StopRequested();
}

// The output device and context of the process: closed when the process ends (or by
// StopAudioDevice), the device's thread joined before the context it mixes goes.
struct AudioDeviceState
{
    std::unique_ptr<ALCdevice_struct> device;
    std::unique_ptr<ALCcontext> context;
    bool started = false;

    // Closing the device hands it to alcCloseDevice, whose parameter is destroyed before the next
    // statement runs, and that destructor joins the mixing thread. Only then is the context made
    // non-current and destroyed. It may run twice, by StopAudioDevice and again at process exit,
    // when the device is already null.
    void close()
    {
        if (device != nullptr)
        {
            alcCloseDevice(std::move(device));
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(std::move(context));
        started = false;
    }
    ~AudioDeviceState() { close(); }
};

AudioDeviceState& DeviceState()
{
    // Built on first use and destroyed at process exit, which closes a device nobody stopped.
    static AudioDeviceState state;
    return state;
}

}  // namespace

// ---- Null device ------------------------------------------------------------------------------

ALCdevice_null::~ALCdevice_null()
{
    // The join must happen here, before the members go: the thread still uses mixBuffer_ and the
    // device's fields.
    thread_.RequestStop();
    thread_.Join();
}

void ALCdevice_null::StartPlayback()
{
    Thread::Start(&thread_, &ALCdevice_null::ThreadMain, this, "ALCdevice_null thread", 1);
}

// Does not wait; the thread may finish its current block first.
void ALCdevice_null::StopPlayback()
{
    thread_.RequestStop();
}

namespace
{

// A block the mixer has no memory for is left out: the thread says so once for a run of
// failures and mixes the next block as if nothing had happened.
bool MixBlock(ALCdevice_struct* device, std::span<std::byte> block, int frames, bool& failing)
{
    try
    {
        // When this throws, AdvanceSources is skipped, so the sources are not moved past a block
        // that was never mixed.
        MixData(device, block, true);
        AdvanceSources(device, frames);
        // Ends the run of failures, so the next one is reported again.
        failing = false;
        return true;
    }
    catch (const std::bad_alloc&)
    {
        if (!failing)
        {
            std::fprintf(stderr,
                         "Audio mixer: Memory allocation failed: Attempting to allocate %llu "
                         "bytes\n",
                         static_cast<unsigned long long>(MemoryManager::LastFailedSize()));
            std::fflush(stderr);
        }
        failing = true;
        return false;
    }
}

// The mix buffer a thread starts with; false (the thread ends, the device stays silent) when
// there is no memory for it.
bool MakeMixBuffer(std::vector<std::byte>& buffer, size_t bytes)
{
    // Catching here matters because this runs on the device's own thread, where an escaping
    // exception would have no caller to handle it.
    try
    {
        buffer.assign(bytes, std::byte{0});
        return true;
    }
    catch (const std::bad_alloc&)
    {
        std::fprintf(stderr,
                     "Audio mixer: Memory allocation failed: Attempting to allocate %llu bytes\n",
                     static_cast<unsigned long long>(bytes));
        std::fflush(stderr);
        return false;
    }
}

}  // namespace

// Stands in for a sound card: the clock decides how many frames should have been played by now,
// and that many are mixed in blocks of updateSize and thrown away. Sources thus keep moving, and
// sounds end, without any output.
int64_t ALCdevice_null::ThreadMain(Thread* thread)
{
    auto* device = static_cast<ALCdevice_null*>(thread->UserData());
    // At least 1: with 0 the catch-up loop below would never bring due down.
    const int update = std::max(device->updateSize, 1);
    const int64_t frequency = std::max(device->frequency, 1);
    if (!MakeMixBuffer(device->mixBuffer_, static_cast<size_t>(FormatBytes(device->format)) *
                                               static_cast<size_t>(FormatChannels(device->format)) *
                                               static_cast<size_t>(update)))
    {
        return 0;
    }
    bool failing = false;
    const int64_t start = GetTimeMicroseconds();
    int64_t framesDone = 0;
    while (!StopRequestedOf(thread))
    {
        // Frames owed, counted from the start time rather than from the last pass, so rounding
        // does not add up. At 44100 Hz, 50 ms after the start 2205 frames are due; with blocks of
        // 1024 two are mixed and 157 remain owed.
        int64_t due = (GetTimeMicroseconds() - start) * frequency / 1000000 - framesDone;
        if (due < update)
        {
            Thread::Sleep(1);
            continue;
        }
        // A late wake-up catches up in a burst of blocks.
        while (due >= update && !StopRequestedOf(thread))
        {
            // The result is ignored: a failed block still counts as done, which keeps the frame
            // count in step with the clock.
            MixBlock(device, device->mixBuffer_, update, failing);
            framesDone += update;
            due -= update;
        }
    }
    return 0;
}

// ---- Output device ----------------------------------------------------------------------------

ALenum MixFormatCode(bool isFloat, int bitsPerSample, int channels)
{
    // One row per sample type, one column per channel count; other holds the mono code.
    struct Row
    {
        ALenum two, four, six, seven, eight, other;
    };
    static constexpr Row kFloat{AL_FORMAT_STEREO_FLOAT32, AL_FORMAT_QUAD32,
                                AL_FORMAT_51CHN32,        AL_FORMAT_61CHN32,
                                AL_FORMAT_71CHN32,        AL_FORMAT_MONO_FLOAT32};
    static constexpr Row k16{AL_FORMAT_STEREO16, AL_FORMAT_QUAD16,  AL_FORMAT_51CHN16,
                             AL_FORMAT_61CHN16,  AL_FORMAT_71CHN16, AL_FORMAT_MONO16};
    static constexpr Row k8{AL_FORMAT_STEREO8, AL_FORMAT_QUAD8,  AL_FORMAT_51CHN8,
                            AL_FORMAT_61CHN8,  AL_FORMAT_71CHN8, AL_FORMAT_MONO8};
    // Float is tested first, so bitsPerSample matters only for integer samples. For example,
    // 16-bit with 6 channels gives AL_FORMAT_51CHN16.
    const Row* row = isFloat               ? &kFloat
                     : bitsPerSample == 16 ? &k16
                     : bitsPerSample == 8  ? &k8
                                           : nullptr;
    if (row == nullptr)
    {
        return AL_FORMAT_STEREO_FLOAT32;
    }
    switch (channels)
    {
        case 2:
            return row->two;
        case 4:
            return row->four;
        case 6:
            return row->six;
        case 7:
            return row->seven;
        case 8:
            return row->eight;
        default:
            return row->other;
    }
}

// Tells whether MixFormatCode has a column that truly fits the count. It must be kept in step with
// that switch, where an unlisted count ends up as mono.
bool MixerHasChannelLayout(int channels)
{
    switch (channels)
    {
        case 1:
        case 2:
        case 4:
        case 6:
        case 7:
        case 8:
            return true;
        default:
            return false;
    }
}

// Joins before closing the stream, because ThreadMain holds a reference to *out_ for its whole
// run.
ALCdevice_wasapi::~ALCdevice_wasapi()
{
    thread_.RequestStop();
    thread_.Join();
    if (out_ != nullptr)
    {
        out_->close();
    }
}

// Reports failure through AL_SetError, which alcOpenDevice reads after each step. out_ is set only
// on success, and the other playback methods do nothing while it is null.
void ALCdevice_wasapi::OpenPlayback(const char* /*name*/)
{
    auto out = host::makeAudioOut();
    if (!out)
    {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    host::AudioFormat want;
    want.frequency = 48000;
    want.channels = 2;
    want.bitsPerSample = 32;
    want.isFloat = true;
    auto format = (*out)->open(want, false);
    if (format && !MixerHasChannelLayout(format->channels))
    {
        // The mixer has no layout for this many speakers (3 or 5): mixing them as mono would
        // feed one speaker's samples to all of them. The host converts from stereo instead.
        (*out)->close();
        format = (*out)->open(want, true);
    }
    // Covers both attempts: the first open, and the second one after an unsuitable speaker count.
    if (!format)
    {
        AL_SetError(AL_INVALID_VALUE);
        return;
    }
    out_ = std::move(*out);
    bufferFrames_ = out_->bufferFrames();
    // The mixer works in whatever format the host granted, which may differ from the one asked
    // for.
    frequency = format->frequency;
    this->format = MixFormatCode(format->isFloat, format->bitsPerSample, format->channels);
    panningChannels = format->channels;
}

// Only stops the stream. The object stays until the destructor has joined the thread that may
// still be using it.
void ALCdevice_wasapi::ClosePlayback()
{
    if (out_ != nullptr)
    {
        out_->stop();
    }
}

void ALCdevice_wasapi::ResetPlayback()
{
    if (out_ != nullptr)
    {
        out_->start();
    }
}

void ALCdevice_wasapi::StartPlayback()
{
    if (out_ != nullptr)
    {
        Thread::Start(&thread_, &ALCdevice_wasapi::ThreadMain, this, "ALCdevice_wasapi playback",
                      2);
    }
}

void ALCdevice_wasapi::StopPlayback()
{
    thread_.RequestStop();
}

void ALCdevice_wasapi::DropQueuedPlayback()
{
    if (out_ != nullptr)
    {
        out_->clearQueued();
    }
}

// Keeps the host's queue topped up: it measures the free room, mixes exactly that many frames and
// queues them. The loop ends on a stop request or when the stream refuses a block.
int64_t ALCdevice_wasapi::ThreadMain(Thread* thread)
{
    auto* device = static_cast<ALCdevice_wasapi*>(thread->UserData());
    host::AudioOut& out = *device->out_;
    const size_t frameBytes = static_cast<size_t>(FormatBytes(device->format)) *
                              static_cast<size_t>(FormatChannels(device->format));
    const uint32_t capacity = device->bufferFrames_;
    // The stream is topped up once an eighth of it has played: it stays nearly full, so a late
    // wake-up of this thread eats into a deep queue, and no block is a mere sliver.
    const uint32_t refill = std::max<uint32_t>(capacity / 8, 1);
    std::vector<std::byte> block;
    // Sized for a completely empty queue, the largest block the loop can ask for.
    if (!MakeMixBuffer(block, frameBytes * capacity))
    {
        return 0;
    }
    bool failing = false;
    while (!StopRequestedOf(thread))
    {
        const uint32_t queued = out.queuedFrames();
        // Both counts are unsigned, so a queue at or above capacity must give 0 instead of
        // wrapping to a huge number.
        const uint32_t free = queued >= capacity ? 0 : capacity - queued;
        // With a capacity of 4800 the refill is 600: at 4300 queued, 500 are free and the thread
        // sleeps; at 4000, 800 are free and get mixed. As refill is at least 1, an empty block is
        // never mixed.
        if (free < refill)
        {
            Thread::Sleep(out.periodMilliseconds());
            continue;
        }
        if (!MixBlock(device, std::span(block).first(free * frameBytes), static_cast<int>(free),
                      failing))
        {
            // Nothing is queued for a failed block; the next pass measures the room again and
            // retries.
            Thread::Sleep(out.periodMilliseconds());
            continue;
        }
        if (!out.queue(std::span<const std::byte>(block.data(), free * frameBytes)))
        {
            // The stream is gone: the device stays silent from now on.
            break;
        }
    }
    return 0;
}

// ---- Device operations ------------------------------------------------------------------------

std::unique_ptr<ALCdevice_struct> alcOpenDevice(const char* /*name*/)
{
    auto device = std::make_unique<ALCdevice_wasapi>();
    // Clears any error left from earlier, which would otherwise be taken for a failure of the
    // first step.
    alGetError();
    bool failed = false;
    // Runs a step only if the ones before it succeeded. The steps return nothing, so success is
    // judged by the AL error each leaves behind.
    const auto step = [&](auto&& call) {
        if (!failed)
        {
            call();
            failed = alGetError() != AL_NO_ERROR;
        }
    };
    step([&] { device->OpenPlayback("null"); });
    step([&] { InitPanning(device.get()); });
    step([&] { device->ResetPlayback(); });
    step([&] { device->StartPlayback(); });
    if (!failed)
    {
        return device;
    }
    // Destroys the failed device, joining its thread if one was started, before the null device
    // takes over.
    device.reset();
    GetDebugConsole().Output(
        "Could not initialize audio output device.  Falling back to use dummy output.\n");
    auto fallback = std::make_unique<ALCdevice_null>();
    fallback->OpenPlayback("null");
    InitPanning(fallback.get());
    fallback->ResetPlayback();
    fallback->StartPlayback();
    return fallback;
}

// Takes ownership. The thread is asked to stop before the stream is, and the join follows when the
// parameter is destroyed.
bool alcCloseDevice(std::unique_ptr<ALCdevice_struct> device)
{
    if (device != nullptr)
    {
        device->StopPlayback();
        device->ClosePlayback();
    }
    return true;
}

// Answers only the number of captured samples waiting. For any other parameter, a null pointer or
// a size below 1, out is left untouched.
void alcGetIntegerv(ALCdevice_struct* device, ALenum param, int size, ALint* out)
{
    if (param != ALC_CAPTURE_SAMPLES)
    {
        GetDebugConsole().Output(
            "VKOpenAl alcGetIntegerv currently does not support parameter %d\n", param);
        return;
    }
    if (out != nullptr && size >= 1 && device != nullptr)
    {
        out[0] = device->AvailableSamples();
    }
}

bool StartAudioDevice(void* first, void* second)
{
    AudioDeviceState& state = DeviceState();
    // The two pointers are only compared: both null or both set is accepted, one alone is refused.
    // A second start without a stop returns false and leaves the running device alone.
    if (state.started || ((first == nullptr) != (second == nullptr)))
    {
        return false;
    }
    state.device = alcOpenDevice(nullptr);
    state.context = alcCreateContext(state.device.get());
    if (state.context == nullptr)
    {
        // Without a context the device is closed again, so state.device is null and a later start
        // can try afresh.
        alcCloseDevice(std::move(state.device));
        return false;
    }
    alcMakeContextCurrent(state.context.get());
    state.started = true;
    return true;
}

void StopAudioDevice()
{
    DeviceState().close();
}

ALCdevice_struct* AudioDevice()
{
    // The state keeps ownership. The result is null before a successful start and after
    // StopAudioDevice, so callers should not hold on to it across a stop.
    return DeviceState().device.get();
}

}  // namespace runner
