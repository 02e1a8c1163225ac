// The Ogg Vorbis streaming engine: sounds stored as Ogg Vorbis (streamed from a file beside the
// game or held compressed in memory) decode while they play. Each voice slot owns one channel
// that decodes into two 16 KB halves queued on the voice's source; the channels are spread over
// thread groups, each served by its own "OggThread" or, when such a thread cannot start, by
// polling from the main thread. Sync groups (OggStreamSet) play several sounds locked together
// on one source of their own, decoded and mixed by one "Ogg Sync Thread" each.
//
// Thread safety: the public operations of COggAudio run on the main thread and only write
// requests, under the group's "OggMutex"; the group's thread (or the main-thread poll) decodes
// and makes the audio layer's calls. Channel active flags are read under the owner's lock.
#pragma once

#include "Files/Sound/Audio_OggStream.h"
#include "Platform/Mutex.h"
#include "Platform/Thread.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace runner
{

// The channels of one thread group and the thread that serves them.
struct OggThreadGroup
{
    int64_t lastPollTime = 0;
    bool stopRequest = false;
    bool created = false;
    std::vector<std::unique_ptr<SOggChannel>> channels;
    int32_t groupIndex = -1;
    std::vector<uint8_t> snapshots;
    Mutex lock{"OggMutex"};
    OggErrorSink errors{lock};
    Thread thread;

    void RequestPlay(int channel, CSound* sound, SoundInstance* voice);
    void RequestStop(int channel);
    void RequestSeek(int channel, float seconds);
    void SetStartPaused(int channel, bool paused);
    // One pass over the requests and the streams; true when the stop request was seen.
    bool Poll();
    void StopThread();
    void FreeResources();
};

class OggStreamSet;
struct AudioDebugPen;

class COggAudio
{
public:
    COggAudio();
    ~COggAudio();

    void Init(int groupCount, int channelCount);
    int PlaySound(CSound* sound, SoundInstance* voice, int syncGroup);
    void StopSound(int slot);
    void PauseSound(int slot);
    void ResumeSound(int slot, SoundInstance* voice);
    void SetTrackPosition(int slot, float seconds);
    SOggChannel* FindChannel(int slot, int syncGroup);
    // Once per audio tick: logs the threads' errors, polls in polling mode, hands the voices
    // whose channel ended to release, frees destroyed sounds that no channel plays, ends failed
    // sync groups.
    void Update(std::vector<std::unique_ptr<SoundInstance>>& voices,
                std::vector<std::unique_ptr<CSound>>* sounds, void (*release)(SoundInstance&));
    void Shutdown();
    // Whether a channel plays the sound or is about to, or a sync group holds it as a stem (a
    // sync group can start its stems again until it is destroyed). A held sound's data must stay.
    bool HoldsSound(const CSound* sound);

    // Sync groups.
    int CreateSyncGroup(bool looping);
    void DestroySyncGroup(int index);
    void StartSyncGroup(int index);
    void StopSyncGroup(int index);
    void PauseSyncGroup(int index);
    void ResumeSyncGroup(int index);
    bool IsSyncGroupPlaying(int index);
    double GetSyncGroupTrackPos(int index);
    // The sync group the debug view shows; -1 none.
    void SetDebugSyncGroup(int index) { debugSyncGroup_ = index; }
    OggStreamSet* SyncGroup(int index);
    // The view of the debug sync group (nothing for -1).
    void DrawSyncDebug(const AudioDebugPen& pen);

    int GroupCount() const { return groupCount_; }
    int ChannelCount() const { return channelCount_; }
    OggThreadGroup* Group(int index);

private:
    // The group of a slot, created on first use; null when it cannot be.
    OggThreadGroup* GroupForSlot(int slot);
    bool CreateOggThread(OggThreadGroup& group, int first, int stride, int count);

    std::vector<std::unique_ptr<OggThreadGroup>> groups_;
    std::vector<std::unique_ptr<OggStreamSet>> syncGroups_;
    size_t syncGroupsUsed_ = 0;
    int groupCount_ = 0;
    int channelCount_ = 0;
    int debugSyncGroup_ = -1;
};

// The process's streaming engine.
COggAudio& OggAudio();

// Whether the groups are served from the main thread (a group thread could not start).
bool OggAudio_MainThreadPolling();
// Serves every group from the main thread from now on, as when no thread can be started.
void OggAudio_ForceMainThreadPolling(bool on);

}  // namespace runner
