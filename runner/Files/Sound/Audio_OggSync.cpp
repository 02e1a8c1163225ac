/*
 * Plays a group of Ogg stems in step by summing them into one pair of sample blocks and feeding
 * these to a single OpenAL source. Callers leave request flags under lock_; Pass, run about every
 * 16 ms on the group's thread, takes them together and acts on them. A play request opens the
 * decoders and queues both halves, and later passes refill the buffers the source has finished.
 * After each round of mixing the sync position and the playing flag are published for the callers.
 * CreateOggSyncThread has to come before AddSound, since it makes the channels that sounds are put
 * in.
 */
#include "Files/Sound/Audio_OggSync.h"

#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace runner
{

namespace
{

// Two halves of 16384 bytes plus 127: 32768 + 127 = 32895. The spare bytes let the first half
// start at the next 128-byte boundary with the second still inside the block.
constexpr size_t kSetBlockBytes = 32895;
constexpr float kSilentGain = 0.01f;

ALint SetSourceState(ALuint source)
{
    // 0 is none of the AL source states, so a query that fails matches no comparison in Pass.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// OpenAL hands back only buffers that are processed, so callers stop the source first, which marks
// its whole queue as processed.
void UnqueueAllOf(ALuint source)
{
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; ++i)
    {
        ALuint name = 0;
        alSourceUnqueueBuffers(source, 1, &name);
    }
}

}  // namespace

OggStreamSet::OggStreamSet(int index, bool looping) : index_(index), looping_(looping)
{}

OggStreamSet::~OggStreamSet()
{
    // The thread uses the channels, halves and AL names until it ends, so it is joined before they
    // are freed.
    StopThread();
    FreeResources();
}

bool OggStreamSet::CreateOggSyncThread(int count)
{
    for (int i = 0; i < count; ++i)
    {
        channels_.push_back(std::make_unique<SOggChannel>());
        channels_.back()->Setup(-1);
    }
    // A negative count makes no channels above; the limit to 0 keeps it from turning into a huge
    // size here.
    snapshots_.assign(static_cast<size_t>(std::max(count, 0)), 0);
    pcm_.assign(kSetBlockBytes, 0);
    const uintptr_t base = reinterpret_cast<uintptr_t>(pcm_.data());
    // The outer modulo covers a block that is already aligned: base % 128 = 16 gives a skip of
    // 112, while base % 128 = 0 gives 0 and not 128.
    const size_t skip = (128 - base % 128) % 128;
    halves_[0] = reinterpret_cast<int16_t*>(pcm_.data() + skip);
    halves_[1] = reinterpret_cast<int16_t*>(pcm_.data() + skip + kOggHalfBytes);
    alGenSources(1, &source_);
    // Muted until StartPlaying has queued both halves and started the source.
    alSourcef(source_, AL_GAIN, 0.0f);
    alSourcei(source_, AL_DISTANCE_MODEL, AL_NONE);
    alSourcei(source_, AL_SOURCE_UNPANNED, 1);
    alGenBuffers(2, buffers_);
    // Started last, because the first pass may run at once and uses the source and the channels
    // made above.
    if (!Thread::Start(&thread_, &OggStreamSet::ThreadMain, this, "Ogg Sync Thread", 0))
    {
        GetDebugConsole().Output("Error %d creating ogg thread\n",
                                 static_cast<int>(thread_.LastError()));
        FreeResources();
        return false;
    }
    return true;
}

// Only for when the thread is not running. Names set to 0 make a second call harmless, as when the
// destructor follows a failed start.
void OggStreamSet::FreeResources()
{
    if (source_ != 0)
    {
        alSourceStop(source_);
        // A buffer still queued on a source cannot be deleted, so the queue is emptied and the
        // source removed before the buffers go.
        UnqueueAllOf(source_);
        alDeleteSources(1, &source_);
        source_ = 0;
    }
    if (buffers_[0] != 0)
    {
        alDeleteBuffers(2, buffers_);
        buffers_[0] = buffers_[1] = 0;
    }
    channels_.clear();
    snapshots_.clear();
    pcm_.clear();
    halves_[0] = halves_[1] = nullptr;
}

void OggStreamSet::AddSound(int* index, CSound* sound)
{
    MutexGuard guard(lock_);
    const int slot = added_;
    // With 4 channels, slots 0 to 3 are accepted; the fifth sound has slot 4, 5 > 4 holds, and the
    // caller gets -1 with added_ unchanged.
    if (slot + 1 > static_cast<int>(channels_.size()))
    {
        GetDebugConsole().Output("Too many sounds added to sync group, not adding this one.\n");
        *index = -1;
        return;
    }
    added_ = slot + 1;
    SOggChannel& channel = *channels_[slot];
    channel.active = true;
    channel.requestFlags = kOggRequestPlay;
    channel.seekSeconds = 0.0f;
    channel.listenerMask = 1;
    channel.buffersConsumed = 0;
    // Only the requested sound is set here. The thread copies it to channel.sound at the start of
    // its next pass, so the sound it works with does not change in the middle of a mix.
    channel.requestedSound = sound;
    *index = slot;
}

bool OggStreamSet::HoldsSound(const CSound* sound)
{
    MutexGuard guard(lock_);
    for (const auto& channel : channels_)
    {
        // Both pointers count: until the next pass the thread may still decode the old sound while
        // the new one is already requested.
        if (channel->sound == sound || channel->requestedSound == sound)
        {
            return true;
        }
    }
    return false;
}

SOggChannel* OggStreamSet::FindChannel(int slot)
{
    for (auto& channel : channels_)
    {
        if (channel->sourceSlot == slot)
        {
            return channel.get();
        }
    }
    return nullptr;
}

void OggStreamSet::RequestStart()
{
    MutexGuard guard(lock_);
    // A group without stems ignores the request. StartPlaying relies on this when it takes the
    // format from channel 0.
    if (added_ >= 1)
    {
        playRequest_ = true;
        // Set at once, so Playing() is true before the thread has acted on the request.
        playing_ = true;
    }
}

void OggStreamSet::RequestStop()
{
    MutexGuard guard(lock_);
    stopRequest_ = true;
    playing_ = false;
}

void OggStreamSet::RequestPause()
{
    MutexGuard guard(lock_);
    // The playing flag stays as it is, so a paused group still reports that it plays.
    pauseRequest_ = true;
}

void OggStreamSet::RequestResume()
{
    MutexGuard guard(lock_);
    resumeRequest_ = true;
}

bool OggStreamSet::Playing()
{
    MutexGuard guard(lock_);
    return playing_;
}

// Seconds from the published frame count plus the source's own offset, at the first stem's rate.
// With 96000 frames, an offset of 2400 and a rate of 48000 the result is 98400 / 48000 = 2.05. The
// lock is held just for the copies; an unknown rate is looked up once and falls back to 44100.
double OggStreamSet::TrackPosition()
{
    CSound* first = nullptr;
    int64_t position = 0;
    {
        MutexGuard guard(lock_);
        position = syncPosition_;
        if (!channels_.empty())
        {
            first = channels_[0]->requestedSound;
        }
    }
    double rate = 44100.0;
    if (first != nullptr)
    {
        if (first->rate <= 0)
        {
            ReadSoundInfo(first);
        }
        if (first->rate > 0)
        {
            rate = first->rate;
        }
    }
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return static_cast<double>(position + offset) / rate;
}

void OggStreamSet::FlushErrors()
{
    errors_.FlushErrors(index_);
}

bool OggStreamSet::Failed()
{
    MutexGuard guard(lock_);
    return failed_;
}

void OggStreamSet::StopThread()
{
    if (thread_.IsRunning())
    {
        {
            // The guard ends before the join. Pass needs the same lock to see the flag, so joining
            // with it held would wait forever.
            MutexGuard guard(lock_);
            exitRequest_ = true;
        }
        thread_.Join();
        // Brings out what the thread reported in its last passes.
        errors_.FlushErrors(index_);
    }
}

// The ramp reaches g0 at the first sample and stops just short of g1, where the next block begins,
// so gain changes make no step. From 0 to 1 over 8192 samples, sample 4096 gets 0.5. Since the
// result is added to dest, dest must be cleared before the first stem. Zero bytes give no loop and
// no division.
void OggStreamSet::MixPCM16(int16_t* dest, const int16_t* samples, int bytes, float g0, float g1)
{
    const int count = bytes / 2;
    for (int i = 0; i < count; ++i)
    {
        const float gain = static_cast<float>(i) / static_cast<float>(count) * (g1 - g0) + g0;
        const int v =
            static_cast<int>(gain * static_cast<float>(samples[i]) + static_cast<float>(dest[i]));
        // A sum such as 30000 + 0.5 * 10000 = 35000 is held at 32767 instead of wrapping to a
        // negative sample.
        dest[i] = static_cast<int16_t>(std::clamp(v, -32767, 32767));
    }
}

int64_t OggStreamSet::ThreadMain(Thread* thread)
{
    auto* set = static_cast<OggStreamSet*>(thread->UserData());
    for (;;)
    {
        const int64_t start = GetTimeMicroseconds();
        // Memory this thread cannot have fails the sync group as a stream that cannot open does:
        // the next pass stops its stems and clears their decoders, and the thread ends.
        try
        {
            if (!set->Pass())
            {
                return 0;
            }
        }
        catch (const std::bad_alloc&)
        {
            std::fprintf(stderr,
                         "Ogg Sync Thread: Memory allocation failed: Attempting to allocate %llu "
                         "bytes\n",
                         static_cast<unsigned long long>(MemoryManager::LastFailedSize()));
            std::fflush(stderr);
            MutexGuard guard(set->lock_);
            // Pass is not left here directly: the loop goes round once more, and the next pass
            // sees the flag, cleans up and returns false.
            set->failed_ = true;
        }
        const int64_t spent = (GetTimeMicroseconds() - start) / 1000;
        // A pass that took 5 ms sleeps for 11; one of 16 ms or more is followed by the next at
        // once. A stereo half of 4096 frames lasts about 93 ms at 44100 Hz, so several passes fit
        // into it.
        if (spent < 16)
        {
            Thread::Sleep(static_cast<uint32_t>(16 - spent));
        }
    }
}

// Takes lock_ itself, so it must be called without it. The decoder goes first and active last, so
// a stem is not reported as ended while its decoder is still in use.
void OggStreamSet::ClearChannel(SOggChannel& channel)
{
    channel.ClearDecoder();
    channel.openState = 0;
    channel.buffersConsumed = 0;
    MutexGuard guard(lock_);
    channel.active = false;
}

bool OggStreamSet::Pass()
{
    bool stop = false, play = false, pause = false, resume = false, exit = false, failed = false;
    {
        MutexGuard guard(lock_);
        stop = stopRequest_;
        play = playRequest_;
        pause = pauseRequest_;
        resume = resumeRequest_;
        // Requests are taken and cleared under one lock, so one made during this pass is kept for
        // the next. The exit and failed flags stay set.
        stopRequest_ = playRequest_ = pauseRequest_ = resumeRequest_ = false;
        exit = exitRequest_;
        failed = failed_;
        for (size_t i = 0; i < channels_.size(); ++i)
        {
            snapshots_[i] = channels_[i]->requestFlags;
            channels_[i]->requestFlags = 0;
            channels_[i]->sound = channels_[i]->requestedSound;
        }
    }
    if (failed || exit)
    {
        alSourceStop(source_);
        UnqueueAllOf(source_);
        for (auto& channel : channels_)
        {
            if (channel->openState != 0)
            {
                ClearChannel(*channel);
            }
        }
        UpdatePlaying();
        return false;
    }
    if (play)
    {
        if (SetSourceState(source_) == AL_PLAYING)
        {
            errors_.ReportError("OggSyncThread already playing, ignoring new play request\n");
        }
        else
        {
            // Reached from any state but playing, so a play request on a paused source starts the
            // stems from the beginning.
            StartPlaying(count_);
        }
    }
    bool underrun = false;
    if (stop)
    {
        alSourceStop(source_);
        UnqueueAllOf(source_);
        // With no stems in play, later passes do not mistake the stopped source for an underrun.
        count_ = 0;
    }
    else if (count_ > 0 && SetSourceState(source_) == AL_STOPPED)
    {
        underrun = true;
    }
    if (underrun || SetSourceState(source_) == AL_PLAYING)
    {
        RefillProcessed();
        if (underrun)
        {
            // Queueing new buffers does not restart a stopped source, so it is started again here.
            alSourcePlay(source_);
            underruns_.fetch_add(1);
        }
    }
    // Read again, since the steps above may have started or stopped the source. Pause works only
    // on a playing source and resume only on a paused one.
    const ALint state = SetSourceState(source_);
    if (pause && state == AL_PLAYING)
    {
        alSourcePause(source_);
    }
    else if (resume && state == AL_PAUSED)
    {
        alSourcePlay(source_);
    }
    return true;
}

void OggStreamSet::StartPlaying(int /*previous*/)
{
    // Mixing adds to what is there, so both halves start as silence.
    std::memset(halves_[0], 0, kOggHalfBytes);
    std::memset(halves_[1], 0, kOggHalfBytes);
    int last = -1;
    {
        MutexGuard guard(lock_);
        for (int i = 0; i < added_; ++i)
        {
            if (channels_[i]->sound != nullptr)
            {
                last = i;
            }
            channels_[i]->decodedPosition = 0;
        }
        syncPosition_ = 0;
    }
    // Sounds in slots 0 and 2 give a count of 3, and the empty slot 1 is skipped; no sound at all
    // gives 0.
    count_ = last + 1;
    currentHalf_ = 0;
    for (int i = 0; i < count_; ++i)
    {
        SOggChannel& channel = *channels_[i];
        if (channel.sound == nullptr)
        {
            continue;
        }
        // Equal start and end gains make the first half play without a ramp.
        channel.gainLastMixed = channel.sound->gain;
        if (!channel.OpenStream(nullptr))
        {
            // errors_ is built on lock_, so the report is made before the guard takes it.
            errors_.ReportError("failed to open stream file!");
            MutexGuard guard(lock_);
            failed_ = true;
            return;
        }
        {
            MutexGuard guard(lock_);
            channel.active = true;
        }
        // 1 plays once and 2 loops; 3 marks a stem that has run out and 0 one without an open
        // decoder. Set before the first decode, which reads it to choose whether to wrap.
        channel.openState = looping_ ? 2 : 1;
        const vorbis_info* info = ov_info(&channel.decoder, -1);
        channel.channels = info != nullptr ? info->channels : 1;
        channel.rate = info != nullptr ? static_cast<int32_t>(info->rate) : 0;
        channel.buffersConsumed = 0;
        const ogg_int64_t total = ov_pcm_total(&channel.decoder, -1);
        // An unknown length becomes the largest value, so the end is never reached by count;
        // UpdateSyncPosition leaves such stems out of the total.
        channel.totalFrames = total > 0 ? total : std::numeric_limits<int64_t>::max();
        if (channel.sound->gain >= kSilentGain && DecodeAndMix(channel) == 0)
        {
            channel.Close();
            ClearChannel(channel);
        }
    }
    const SOggChannel& first = *channels_[0];
    // One format serves the whole mix. Samples are added one to one without conversion, so the
    // stems need the first one's rate and played channel count.
    format_ = OggPlayedChannels(first.channels) == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    frequency_ = first.rate > 0 ? first.rate : 44100;
    UpdateSyncPosition();
    UpdatePlaying();
    alBufferData(buffers_[0], format_, halves_[0], kOggHalfBytes, frequency_);
    currentHalf_ = 1;
    MixChannels(count_);
    alBufferData(buffers_[1], format_, halves_[1], kOggHalfBytes, frequency_);
    alSourceQueueBuffers(source_, 2, buffers_);
    alSourcePlay(source_);
    alSourcef(source_, AL_GAIN, 1.0f);
    // Buffer 0 finishes first, so the first refill uses half 0 again.
    currentHalf_ = 0;
}

void OggStreamSet::RefillProcessed()
{
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint p = 0; p < processed; ++p)
    {
        ALuint buffer = 0;
        // A buffer must leave the queue before it can take new data. It goes back at the end,
        // which keeps the two in turn.
        alSourceUnqueueBuffers(source_, 1, &buffer);
        std::memset(halves_[currentHalf_], 0, kOggHalfBytes);
        MixChannels(count_);
        alBufferData(buffer, format_, halves_[currentHalf_], kOggHalfBytes, frequency_);
        currentHalf_ ^= 1;
        alSourceQueueBuffers(source_, 1, &buffer);
    }
}

void OggStreamSet::MixChannels(int count)
{
    for (int i = 0; i < count && i < static_cast<int>(channels_.size()); ++i)
    {
        SOggChannel& channel = *channels_[i];
        bool active = false;
        {
            MutexGuard guard(lock_);
            active = channel.active;
        }
        // Both gains must be silent to skip a stem. One just set to 0 is mixed once more, so its
        // ramp runs down instead of being cut.
        if (!active || channel.sound == nullptr || channel.openState == 0 ||
            (channel.gainLastMixed < kSilentGain && channel.sound->gain < kSilentGain))
        {
            continue;
        }
        ++channel.buffersConsumed;
        // The counted position is the one that holds. A looping stem of 8192 frames is counted as
        // 0 after two stereo halves while its decoder stands at 8192, so it is sent back to the
        // start.
        if (ov_pcm_tell(&channel.decoder) != channel.decodedPosition &&
            channel.decodedPosition <= channel.totalFrames)
        {
            ov_pcm_seek(&channel.decoder, channel.decodedPosition);
        }
        if (DecodeAndMix(channel) == 0)
        {
            channel.openState = 3;
        }
        if (channel.openState == 3)
        {
            ClearChannel(channel);
        }
    }
    UpdateSyncPosition();
    UpdatePlaying();
}

// Fills the stem's own half, then adds it to the group's current one. Returns the bytes mixed; 0
// means an error or no samples left, and the callers then end the stem.
int OggStreamSet::DecodeAndMix(SOggChannel& channel)
{
    char* half = channel.Half(channel.currentHalf);
    const int frameBytes = OggPlayedChannels(channel.channels) * 2;
    const bool loop = channel.openState == 2;
    int filled = 0;
    // True from a wrap to the next samples: a stem that gives none after a wrap has none to loop.
    bool wrapped = false;
    // One read may give fewer bytes than asked for, so reading goes on until the half is full or
    // the stem ends.
    while (filled < kOggHalfBytes)
    {
        int bitstream = 0;
        const long got = OggReadPcm(&channel.decoder, channel.channels, half + filled,
                                    kOggHalfBytes - filled, &bitstream);
        if (got < 0)
        {
            errors_.ReportError("ov_read error: %d\n", static_cast<int>(got));
            return 0;
        }
        if (got == 0)
        {
            // A stem that plays once may leave the half partly filled; the rest stays silent for
            // it, and the next call returns 0.
            if (!loop || channel.totalFrames <= 0 || wrapped)
            {
                break;
            }
            // Each stem wraps at its own end.
            const int64_t at =
                (channel.decodedPosition + filled / frameBytes) % channel.totalFrames;
            const int result = ov_pcm_seek(&channel.decoder, at);
            if (result != 0)
            {
                errors_.ReportError("ov_pcm_seek error %d\n", result);
                break;
            }
            wrapped = true;
            continue;
        }
        wrapped = false;
        filled += static_cast<int>(got);
    }
    if (filled == 0)
    {
        return 0;
    }
    MixPCM16(halves_[currentHalf_], reinterpret_cast<const int16_t*>(half), filled,
             channel.gainLastMixed, channel.sound->gain);
    // The next ramp starts where this one ended.
    channel.gainLastMixed = channel.sound->gain;
    channel.decodedPosition += filled / frameBytes;
    if (loop && channel.totalFrames > 0)
    {
        // Position 8192 plus a full half of 4096 is 12288, which becomes 2288 of 10000, the place
        // the decoder reached after its wrap.
        channel.decodedPosition %= channel.totalFrames;
    }
    channel.currentHalf ^= 1;
    return filled;
}

// Publishes the position of the stem that is furthest on, limited to the longest known length.
// Only the group's thread changes the stems' positions, so the lock covers just the write.
void OggStreamSet::UpdateSyncPosition()
{
    int64_t decoded = 0;
    int64_t total = 0;
    for (int i = 0; i < added_ && i < static_cast<int>(channels_.size()); ++i)
    {
        decoded = std::max(decoded, channels_[i]->decodedPosition);
        if (channels_[i]->totalFrames != std::numeric_limits<int64_t>::max())
        {
            total = std::max(total, channels_[i]->totalFrames);
        }
    }
    MutexGuard guard(lock_);
    syncPosition_ = total > 0 ? std::min(decoded, total) : decoded;
}

void OggStreamSet::UpdatePlaying()
{
    MutexGuard guard(lock_);
    bool any = false;
    for (int i = 0; i < added_ && i < static_cast<int>(channels_.size()); ++i)
    {
        any = any || channels_[i]->active;
    }
    playing_ = any;
    if (!any)
    {
        // When the last stem has ended, the next pass stops the source and sets the count to 0, so
        // the emptied queue is not taken for an underrun.
        stopRequest_ = true;
    }
}

}  // namespace runner
