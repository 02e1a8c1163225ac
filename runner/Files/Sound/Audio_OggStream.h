// The Ogg Vorbis streams: one decoding channel and the two buffers it fills for its source, the
// error texts of the decoding threads, and the operations on a whole sound (its stream's facts,
// its decoding into one buffer). Both the per-voice engine and the sync groups build on these.
//
// Thread safety: a channel belongs to the thread that decodes it; an OggErrorSink appends and
// flushes under its owner's lock.
#pragma once

#include "Files/Sound/Audio_Records.h"
#include "Files/Sound/VKOpenAL/VKOpenAL.h"
#include "Platform/Mutex.h"

#include <tremor/ivorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <limits>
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
    // Queues the first two fills (one when the second got nothing) and plays the source.
    void QueueAndPlay(int secondBytes);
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

// Unqueues every buffer queued on the source.
void OggUnqueueAll(ALuint source);
// The source's AL_SOURCE_STATE.
ALint OggSourceState(ALuint source);

// Decodes a whole compressed sound into a new buffer (the caller makes the buffer own the
// memory); 0 when it cannot.
ALuint DecompressOgg(CSound* sound);
// Reads a sound's rate, channels, total samples and length from its stream.
void ReadOggInfo(CSound* sound);
// The same for a sound of the game, whose streamed file is first looked for in the game's folder.
void ReadSoundInfo(CSound* sound);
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
