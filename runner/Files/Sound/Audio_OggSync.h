// Sync groups: several Ogg sounds played locked together, as stems of one piece of music. One
// "Ogg Sync Thread" per group decodes every stem block by block, mixes them in 16 bits into one
// pair of 16 KB halves and plays these on the group's own source, so the stems cannot drift.
//
// Thread safety: the main thread writes requests and reads the playing flag and the sync
// position under the set's "OggMutex"; the set's thread does all decoding and audio-layer calls.
#pragma once

#include "Files/Sound/Audio_OggStream.h"
#include "Platform/Thread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace runner
{

class OggStreamSet
{
public:
    OggStreamSet(int index, bool looping);
    ~OggStreamSet();
    OggStreamSet(const OggStreamSet&) = delete;
    OggStreamSet& operator=(const OggStreamSet&) = delete;

    // Makes the channels, the source, the buffers and starts the thread; false (and nothing
    // kept) when the thread cannot start.
    bool CreateOggSyncThread(int count);
    // Adds a sound as the next stem; *index receives its channel index.
    void AddSound(int* index, CSound* sound);
    SOggChannel* FindChannel(int slot);
    // Whether one of the stems is this sound.
    bool HoldsSound(const CSound* sound);

    void RequestStart();
    void RequestStop();
    void RequestPause();
    void RequestResume();
    bool Playing();
    // Frames decoded in step by every stem, and the set source's position in the playing half.
    double TrackPosition();

    void FlushErrors();
    bool Failed();
    void StopThread();
    int32_t Underruns() const { return underruns_.load(); }
    // The stems added and the sync position, read without the lock by the debug view.
    int Added() const { return added_; }
    int64_t SyncPosition() const { return syncPosition_; }
    int Capacity() const { return static_cast<int>(channels_.size()); }
    // The stem of a channel index (for the debug view), null outside the set.
    SOggChannel* Channel(int index)
    {
        return index >= 0 && index < Capacity() ? channels_[index].get() : nullptr;
    }
    ALuint Source() const { return source_; }

    // Adds bytes of 16-bit samples into dest with a gain ramp from g0 to g1, limited to
    // -32767..32767.
    static void MixPCM16(int16_t* dest, const int16_t* samples, int bytes, float g0, float g1);

private:
    static int64_t ThreadMain(Thread* thread);
    // One pass of the thread; false once it has to end.
    bool Pass();
    void StartPlaying(int count);
    void MixChannels(int count);
    int DecodeAndMix(SOggChannel& channel);
    void RefillProcessed();
    void UpdateSyncPosition();
    void UpdatePlaying();
    void ClearChannel(SOggChannel& channel);
    void FreeResources();
    int16_t* Half(int half) { return halves_[half]; }

    Mutex lock_{"OggMutex"};
    OggErrorSink errors_{lock_};
    bool failed_ = false;
    bool exitRequest_ = false;
    std::vector<std::unique_ptr<SOggChannel>> channels_;
    std::vector<uint8_t> snapshots_;
    int added_ = 0;
    int32_t index_ = -1;
    int64_t syncPosition_ = 0;
    std::atomic<int32_t> underruns_{0};
    int32_t frequency_ = 44100;
    ALenum format_ = AL_FORMAT_STEREO16;
    Thread thread_;
    bool stopRequest_ = false, playRequest_ = false, pauseRequest_ = false, resumeRequest_ = false;
    bool looping_ = false;
    bool playing_ = false;
    std::vector<char> pcm_;  // two halves at the first 128-byte boundary
    int16_t* halves_[2] = {};
    ALuint buffers_[2] = {};
    ALuint source_ = 0;
    int32_t currentHalf_ = 0;
    int count_ = 0;  // stems in play: 1 + the last channel index with a sound
};

}  // namespace runner
