// The base record of an audio device: the output format, rate and panning the mixer reads, and
// the operations each kind of device (ALCdevice.h) gives its own body. The mixer (ALu.h) needs
// only this record, the devices build on the mixer.
//
// Thread safety: as for the devices (ALCdevice.h); the mixer reads the record on the device
// thread.
#pragma once

#include "Files/Sound/VKOpenAL/VKOpenAL.h"

#include <cstdint>

namespace runner
{

constexpr int kPanningTableSize = 512;

struct ALCdevice_struct
{
    ALenum format = AL_FORMAT_STEREO16;
    int32_t frequency = 48000;
    int32_t updateSize = 1600;  // frames per null-device block
    int32_t listenerMask = 1;
    int32_t panningChannels = 2;
    int32_t speakerMap[kMaxOutputSlots] = {};
    float panningTable[kPanningTableSize][kMaxOutputSlots] = {};

    ALCdevice_struct() = default;
    ALCdevice_struct(const ALCdevice_struct&) = delete;
    ALCdevice_struct& operator=(const ALCdevice_struct&) = delete;
    virtual ~ALCdevice_struct() = default;

    virtual void OpenPlayback(const char* /*name*/) {}
    virtual void ClosePlayback() {}
    virtual void ResetPlayback() {}
    virtual void StartPlayback() {}
    virtual void StopPlayback() {}
    // Drops what is mixed and queued for the speakers but not yet heard.
    virtual void DropQueuedPlayback() {}
    virtual void OpenCapture(int32_t /*sampleRate*/, int32_t /*bufferSamples*/) {}
    virtual void CloseCapture() {}
    virtual void StartCapture() {}
    virtual void StopCapture() {}
    // Copies up to count samples into destination; returns the bytes read.
    virtual int32_t CaptureSamples(void* /*destination*/, int32_t /*count*/) { return 0; }
    virtual int32_t AvailableSamples() { return 0; }
};

}  // namespace runner
