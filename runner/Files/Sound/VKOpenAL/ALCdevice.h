// The devices of the software audio layer, on the base record the mixer reads
// (ALCdeviceRecord.h): the output devices that run the mixer on their own thread
// (ALCdevice_wasapi plays through the host's audio output, ALCdevice_null paces itself by the
// clock and throws the blocks away) and the capture device that records mono 16-bit samples at
// 16 kHz into a ring buffer. Opening, closing, the device queries and the one-time start of the
// audio device live here too.
//
// Thread safety: devices are opened, closed and queried on the game thread; each device thread
// is stopped through its record's "TermMutex" and joined before the record goes.
#pragma once

#include "Files/Sound/VKOpenAL/ALCdeviceRecord.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"
#include "Host/AudioOut/AudioOut.h"
#include "Platform/RingBuffer.h"
#include "Platform/Thread.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace runner
{

constexpr ALenum ALC_DEVICE_SPECIFIER = 0x1005;
constexpr ALenum ALC_CAPTURE_DEVICE_SPECIFIER = 0x310;
constexpr ALenum ALC_CAPTURE_SAMPLES = 0x312;
// An error code of a failing platform call, for the capture log lines.
constexpr uint32_t kPlatformCallFailed = 0x80004005;

// The timer-paced device: mixes blocks of the update size in real time and throws them away.
class ALCdevice_null final : public ALCdevice_struct
{
public:
    ~ALCdevice_null() override;
    void StartPlayback() override;
    void StopPlayback() override;

private:
    static int64_t ThreadMain(Thread* thread);

    Thread thread_;
    std::vector<std::byte> mixBuffer_;
};

// The output device: mixes exactly the free part of the host stream's buffer whenever there is
// room, on its own thread.
class ALCdevice_wasapi final : public ALCdevice_struct
{
public:
    ~ALCdevice_wasapi() override;
    void OpenPlayback(const char* name) override;
    void ClosePlayback() override;
    void ResetPlayback() override;
    void StartPlayback() override;
    void StopPlayback() override;
    void DropQueuedPlayback() override;

private:
    static int64_t ThreadMain(Thread* thread);

    Thread thread_;
    std::unique_ptr<host::AudioOut> out_;
    uint32_t bufferFrames_ = 0;
};

// The capture device: records mono 16-bit samples at the rate asked for into a ring buffer.
class ALCdevice_capture_wasapi final : public ALCdevice_struct
{
public:
    static constexpr size_t kPacketScratchBytes = 8192;
    static constexpr size_t kConvertedSamples = 2048;

    explicit ALCdevice_capture_wasapi(std::string name) : name_(std::move(name)) {}
    ~ALCdevice_capture_wasapi() override;
    void OpenCapture(int32_t sampleRate, int32_t bufferSamples) override;
    void CloseCapture() override;
    void StartCapture() override;
    void StopCapture() override;
    int32_t CaptureSamples(void* destination, int32_t count) override;
    int32_t AvailableSamples() override;

    bool IsOpen() const { return in_ != nullptr && ring_ != nullptr; }

private:
    static int64_t ThreadMain(Thread* thread);

    std::string name_;
    Thread thread_;
    std::unique_ptr<RingBuffer> ring_;
    std::unique_ptr<host::AudioCapture> in_;
    int32_t sampleRate_ = 16000;
    int32_t channels_ = 1;
    int32_t bitsPerSample_ = 16;
    std::atomic<bool> capturing_{false};
    std::byte packet_[kPacketScratchBytes] = {};
    int16_t converted_[kConvertedSamples] = {};
};

// The device format code of a host stream format: by sample kind and channel count.
ALenum MixFormatCode(bool isFloat, int bitsPerSample, int channels);
// True for the channel counts the mixer has a speaker layout for (1, 2, 4, 6, 7, 8); other
// counts would be mixed as mono.
bool MixerHasChannelLayout(int channels);

// Converts one capture packet of frames (channels x bits at rate) into mono 16-bit samples at
// 16 kHz. Mono 16-bit packets pass as they are; float packets are stepped through with a 14-bit
// step taking the sample at the integer position (stereo averaged). A packet that would give
// more than out.size() samples, or of another format, gives none. Returns the samples written.
size_t ConvertCapturePacket(std::span<const std::byte> packet, int frames, int channels,
                            int bitsPerSample, int rate, std::span<int16_t> out);

// ---- Device operations ------------------------------------------------------------------------

// The output device: the host's output, or the null device when that cannot be opened.
std::unique_ptr<ALCdevice_struct> alcOpenDevice(const char* name);
bool alcCloseDevice(std::unique_ptr<ALCdevice_struct> device);
void alcGetIntegerv(ALCdevice_struct* device, ALenum param, int size, ALint* out);
const char* alcGetString(ALCdevice_struct* device, ALenum param);

std::unique_ptr<ALCdevice_capture_wasapi> alcCaptureOpenDevice(const char* name, int32_t frequency,
                                                               ALenum format,
                                                               int32_t bufferSamples);
void alcCaptureStart(ALCdevice_struct* device);
void alcCaptureStop(ALCdevice_struct* device);
int32_t alcCaptureSamples(ALCdevice_struct* device, void* destination, int32_t count);
bool alcCaptureCloseDevice(std::unique_ptr<ALCdevice_capture_wasapi> device);

// Opens the output device and its context once per process and makes the context current.
// Both pointers must be set or both null. False once started, or when the context cannot be
// made.
bool StartAudioDevice(void* first, void* second);
// Closes the device and the context StartAudioDevice opened, its mixing thread joined; the next
// StartAudioDevice opens them anew. The runner never calls it (the device lives as long as the
// process); a test process that forks between games does, so that no thread runs at the fork.
void StopAudioDevice();
// The device StartAudioDevice opened (null before).
ALCdevice_struct* AudioDevice();

}  // namespace runner
