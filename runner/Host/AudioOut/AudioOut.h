// Host/AudioOut: the platform's sound output and sound capture, in the runtime's terms.
//
// Output is a stream the runtime fills: the software audio layer's device thread asks how many
// frames the stream still holds, mixes the rest of the stream's buffer and queues it. Capture is
// a stream the runtime drains: recorded frames in the format that was asked for (the host
// converts), read in the order they came in.
//
// The SDL driver backs both (SDL_AUDIODRIVER=dummy plays into nothing at the real rate, disk
// writes the stream to a file). Open, close and the device list belong to the thread that opens;
// queuedFrames, queue and read may be called from the one device thread afterwards.
#pragma once

#include "Host/Result.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner::host
{

// The shape of the samples on either side of a stream.
struct AudioFormat
{
    int frequency = 48000;
    int channels = 2;
    int bitsPerSample = 32;
    bool isFloat = true;

    int frameBytes() const { return channels * bitsPerSample / 8; }
};

class AudioOut
{
public:
    virtual ~AudioOut() = default;
    // Opens the default output in the format asked for; the host may give another rate or, unless
    // channelsAsAsked, another channel count, and says which. The stream starts paused.
    virtual Result<AudioFormat> open(const AudioFormat& want, bool channelsAsAsked) = 0;
    // The most frames the stream holds at once (enough to ride out a writer that is late by
    // several periods, as on a loaded machine), and a period: how long a wait for room lasts.
    virtual uint32_t bufferFrames() const = 0;
    virtual uint32_t periodMilliseconds() const = 0;
    // Frames queued and not yet played.
    virtual uint32_t queuedFrames() = 0;
    // Appends interleaved frames in the opened format; false when the host refuses them.
    virtual bool queue(std::span<const std::byte> frames) = 0;
    // Drops the queued frames that have not played yet.
    virtual void clearQueued() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
};

class AudioCapture
{
public:
    virtual ~AudioCapture() = default;
    // Opens the named capture device, converting what it records to the format asked for.
    virtual Result<AudioFormat> open(const std::string& name, const AudioFormat& want) = 0;
    // Takes up to out.size() bytes of recorded frames; returns the bytes taken.
    virtual size_t read(std::span<std::byte> out) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
};

// The SDL output and capture streams; the error says why the audio service did not start.
Result<std::unique_ptr<AudioOut>> makeAudioOut();
Result<std::unique_ptr<AudioCapture>> makeAudioCapture();
// The names of the capture devices there are now.
std::vector<std::string> captureDeviceNames();

}  // namespace runner::host
