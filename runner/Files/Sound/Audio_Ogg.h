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

#include "Files/Sound/Audio_Records.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"
#include "Platform/Mutex.h"
#include "Platform/Thread.h"

#include <tremor/ivorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace runner
{

constexpr int kOggHalfBytes = 16384;
constexpr int kOggBlockBytes = 2 * kOggHalfBytes;

// Request flags of a channel.
constexpr uint8_t kOggRequestPlay = 1;
constexpr uint8_t kOggRequestLoop = 2;
constexpr uint8_t kOggRequestStartPaused = 4;
constexpr uint8_t kOggRequestStop = 8;  // alone
constexpr uint8_t kOggRequestSeek = 16;

class OggErrorSink;

// One decoding stream and the two buffers it fills for its source.
struct SOggChannel
{
    OggVorbis_File decoder{};
    bool decoderOpen = false;
    int32_t channels = 0;
    int32_t rate = 0;
    std::vector<char> pcm;  // kOggBlockBytes: two halves at 0 and kOggHalfBytes
    int32_t currentHalf = 0;
    ALuint buffers[2] = {};
    ALuint source = 0;
    int32_t sourceSlot = -1;
    CSound* sound = nullptr;  // the current sound and voice, taken from the requested ones
    SoundInstance* voice = nullptr;
    int32_t readPosition = 0;  // memory streams
    int32_t openState = 0;     // 0 closed, 1 open, 2 open and looping, 3 at its end
    bool buffersCreated = false;
    bool active = false;  // playing or about to: under the owner's lock
    uint8_t requestFlags = 0;
    CSound* requestedSound = nullptr;
    SoundInstance* requestedVoice = nullptr;
    int32_t listenerMask = 1;
    int32_t buffersConsumed = 0;
    int32_t seekMilliseconds = 0;
    float seekSeconds = 0.0f;
    // Used by sync groups only.
    float gainLastMixed = 1.0f;
    int64_t decodedPosition = 0;
    int64_t totalFrames = std::numeric_limits<int64_t>::max();

    SOggChannel() = default;
    SOggChannel(const SOggChannel&) = delete;
    SOggChannel& operator=(const SOggChannel&) = delete;
    ~SOggChannel();

    // Takes the source of the slot (none for -1) and makes the two buffers and the PCM block.
    void Setup(int32_t slot);
    // Opens the current sound's stream, fills and queues both buffers and plays the source.
    void Open(OggErrorSink& errors, Mutex& lock, bool loop, int32_t seekMs);
    // Decodes the next half into the buffer; returns the bytes (0 at the end or on an error).
    int FillBuffer(OggErrorSink& errors, ALuint buffer, bool loop);
    // Stops the source, unqueues every buffer and closes the stream.
    void Close();
    // Opens the stream of the current sound on the decoder (file or memory).
    bool OpenStream(OggErrorSink* errors);
    // Clears the decoder when it is open.
    void ClearDecoder();
    char* Half(int half) { return pcm.data() + half * kOggHalfBytes; }
};

// Where the decoding threads put their error texts until the main thread logs them.
class OggErrorSink
{
public:
    explicit OggErrorSink(Mutex& lock) : lock_(lock) {}
    // Formats into at most 255 characters and appends to the pending text (at most 2,047).
    [[gnu::format(printf, 2, 3)]] void ReportError(const char* format, ...);
    // Logs a pending text after "ThreadIndex:(index): " and clears it.
    void FlushErrors(int32_t index);

private:
    Mutex& lock_;
    std::string text_;
    bool pending_ = false;
};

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
    void ReadSoundInfo(CSound* sound);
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

// Decodes a whole compressed sound into a new buffer (the caller makes the buffer own the
// memory); 0 when it cannot.
ALuint DecompressOgg(CSound* sound);
// Reads a sound's rate, channels, total samples and length from its stream.
void ReadOggInfo(CSound* sound);
// The most channels a stream may have: the Vorbis layouts of 1 to 8 channels have a known order.
constexpr int kOggMaxChannels = 8;
// The channels a stream of that many plays with: mono stays mono, every other layout is stereo.
constexpr int OggPlayedChannels(int channels)
{
    return channels == 1 ? 1 : 2;
}
// Decodes whole frames of 16-bit samples into out, at most bytes of them: mono and stereo as they
// are, the wider layouts mixed down to stereo (centre and surrounds at -3 dB, the low-frequency
// channel left out, scaled so a full-scale input cannot clip). The bytes given, 0 at the end of
// the stream, or the decoder's error (below 0); OV_EIMPL for more than kOggMaxChannels.
long OggReadPcm(OggVorbis_File* decoder, int channels, char* out, int bytes, int* bitstream);
// Opens the file at path on the channel's decoder; errors go to errors when given.
bool OpenOggFile(const std::string& path, SOggChannel& channel, OggErrorSink* errors);

}  // namespace runner
