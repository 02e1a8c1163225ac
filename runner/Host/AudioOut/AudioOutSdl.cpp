// The SDL driver of Host/AudioOut: queued (callback-free) SDL audio devices, one for output and
// one per capture stream. SDL converts between the format asked for and the hardware's.
#include "Host/AudioOut/AudioOut.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace runner::host
{

namespace
{

SDL_AudioFormat SdlFormat(const AudioFormat& format)
{
    if (format.isFloat)
    {
        return AUDIO_F32SYS;
    }
    return format.bitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16SYS;
}

// Output and capture devices start, stop and close alike; an unopened device (0) is left alone.
void PauseDevice(SDL_AudioDeviceID device, bool pause)
{
    if (device != 0)
    {
        SDL_PauseAudioDevice(device, pause ? 1 : 0);
    }
}

void CloseDevice(SDL_AudioDeviceID* device)
{
    if (*device != 0)
    {
        SDL_CloseAudioDevice(*device);
        *device = 0;
    }
}

AudioFormat FromSdl(const SDL_AudioSpec& sdlFormat)
{
    AudioFormat format;
    format.frequency = sdlFormat.freq;
    format.channels = sdlFormat.channels;
    format.bitsPerSample = SDL_AUDIO_BITSIZE(sdlFormat.format);
    format.isFloat = SDL_AUDIO_ISFLOAT(sdlFormat.format);
    return format;
}

// Holds the SDL audio subsystem for the lifetime of one stream.
class AudioSubsystem
{
public:
    bool start(std::string* error)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            *error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        started_ = true;
        return true;
    }
    ~AudioSubsystem()
    {
        if (started_)
        {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

private:
    bool started_ = false;
};

class AudioOutSdl final : public AudioOut
{
public:
    ~AudioOutSdl() override { close(); }

    Result<AudioFormat> open(const AudioFormat& want, bool channelsAsAsked) override
    {
        std::string error;
        if (!subsystem_.start(&error))
        {
            return Error{error};
        }
        SDL_AudioSpec desired{};
        desired.freq = want.frequency;
        desired.format = SdlFormat(want);
        desired.channels = static_cast<Uint8>(want.channels);
        desired.samples = 1024;
        SDL_AudioSpec obtained{};
        // The samples stay in the format asked for (SDL converts); the rate, and the channels
        // unless they must stay, may follow the hardware.
        const int changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE |
                            (channelsAsAsked ? 0 : SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        device_ = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, changes);
        if (device_ == 0)
        {
            return Error{std::string("SDL audio output: ") + SDL_GetError()};
        }
        format_ = FromSdl(obtained);
        period_ = std::max<uint32_t>(obtained.samples, 256);
        // Whole periods worth kQueuedMilliseconds, two at least.
        const uint64_t wanted =
            static_cast<uint64_t>(std::max(format_.frequency, 1)) * kQueuedMilliseconds / 1000;
        buffer_ = std::max<uint32_t>(static_cast<uint32_t>((wanted + period_ - 1) / period_), 2) *
                  period_;
        return format_;
    }
    uint32_t bufferFrames() const override { return buffer_; }
    uint32_t periodMilliseconds() const override
    {
        return std::max<uint32_t>(1, period_ * 1000 / std::max(format_.frequency, 1) / 2);
    }
    uint32_t queuedFrames() override
    {
        if (device_ == 0)
        {
            return 0;
        }
        return SDL_GetQueuedAudioSize(device_) / static_cast<uint32_t>(format_.frameBytes());
    }
    bool queue(std::span<const std::byte> frames) override
    {
        return device_ != 0 &&
               SDL_QueueAudio(device_, frames.data(), static_cast<Uint32>(frames.size())) == 0;
    }
    void clearQueued() override
    {
        if (device_ != 0)
        {
            SDL_ClearQueuedAudio(device_);
        }
    }
    void start() override { PauseDevice(device_, false); }
    void stop() override { PauseDevice(device_, true); }
    void close() override { CloseDevice(&device_); }

private:
    // How much the stream holds: a writer may be this late before the output runs dry.
    static constexpr uint64_t kQueuedMilliseconds = 100;

    AudioSubsystem subsystem_;
    SDL_AudioDeviceID device_ = 0;
    AudioFormat format_;
    uint32_t period_ = 1024;
    uint32_t buffer_ = 2048;
};

class AudioCaptureSdl final : public AudioCapture
{
public:
    ~AudioCaptureSdl() override { close(); }

    Result<AudioFormat> open(const std::string& name, const AudioFormat& want) override
    {
        std::string error;
        if (!subsystem_.start(&error))
        {
            return Error{error};
        }
        SDL_AudioSpec desired{};
        desired.freq = want.frequency;
        desired.format = SdlFormat(want);
        desired.channels = static_cast<Uint8>(want.channels);
        desired.samples = 512;
        SDL_AudioSpec obtained{};
        // No changes allowed: the runtime's converter expects exactly the format it asked for.
        device_ =
            SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 1, &desired, &obtained, 0);
        if (device_ == 0)
        {
            return Error{std::string("SDL audio capture: ") + SDL_GetError()};
        }
        return FromSdl(obtained);
    }
    size_t read(std::span<std::byte> out) override
    {
        if (device_ == 0)
        {
            return 0;
        }
        return SDL_DequeueAudio(device_, out.data(), static_cast<Uint32>(out.size()));
    }
    void start() override { PauseDevice(device_, false); }
    void stop() override { PauseDevice(device_, true); }
    void close() override { CloseDevice(&device_); }

private:
    AudioSubsystem subsystem_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace

Result<std::unique_ptr<AudioOut>> makeAudioOut()
{
    return std::unique_ptr<AudioOut>(std::make_unique<AudioOutSdl>());
}

Result<std::unique_ptr<AudioCapture>> makeAudioCapture()
{
    return std::unique_ptr<AudioCapture>(std::make_unique<AudioCaptureSdl>());
}

std::vector<std::string> captureDeviceNames()
{
    std::vector<std::string> names;
    std::string error;
    AudioSubsystem subsystem;
    if (!subsystem.start(&error))
    {
        return names;
    }
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
    {
        if (const char* name = SDL_GetAudioDeviceName(i, 1))
        {
            names.emplace_back(name);
        }
    }
    return names;
}

}  // namespace runner::host
