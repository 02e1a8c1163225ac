/*
 * Plays Ogg sounds by decoding them into buffers queued on the pool's sources, with the channels
 * shared out among several thread groups. Callers do not touch a decoder: they leave request flags
 * on a channel under the group's lock, and the group's next poll takes them up, opens, seeks or
 * closes streams and refills played buffers. The poll runs on the group's own thread, or from the
 * per-frame update when threads are not used. That update also releases voices whose channel has
 * ended and frees destroyed sounds once no channel or sync group holds them. Sync groups are kept
 * in a separate table and have their own threads.
 */
#include "Files/Sound/Audio_Ogg.h"

#include "Files/Sound/Audio_OggSync.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <new>

namespace runner
{

namespace
{

// Shared by all groups. A thread that cannot be started sets it, after which groups created later
// start no thread either.
std::atomic<bool> g_mainThreadPolling{false};

int64_t OggThreadMain(Thread* thread)
{
    auto* group = static_cast<OggThreadGroup*>(thread->UserData());
    for (;;)
    {
        // Aims at one poll every 16 ms: a poll that took 5 ms is followed by a sleep of 11, and
        // one that took 16 or more by none. Poll returns true only when a stop was requested,
        // which ends the thread.
        const int64_t start = GetTimeMicroseconds();
        if (group->Poll())
        {
            return 0;
        }
        const int64_t spent = (GetTimeMicroseconds() - start) / 1000;
        if (spent < 16)
        {
            Thread::Sleep(static_cast<uint32_t>(16 - spent));
        }
    }
}

}  // namespace

// ---- Thread groups ----------------------------------------------------------------------------

void OggThreadGroup::RequestPlay(int index, CSound* sound, SoundInstance* voice)
{
    SOggChannel& channel = *channels[index];
    {
        MutexGuard guard(lock);
        // Assigned, not added, so a stop or seek still pending from the previous sound is dropped.
        // The old stream is not forgotten, since Poll closes the channel before it opens the new
        // one. A looping voice with a start position of 1.5 seconds ends up with the play, seek
        // and loop flags and seekSeconds at 1.5.
        channel.requestFlags = kOggRequestPlay;
        if (sound->startPosition > 0.0f)
        {
            channel.requestFlags |= kOggRequestSeek;
            channel.seekSeconds = sound->startPosition;
        }
        if (voice->looping)
        {
            channel.requestFlags |= kOggRequestLoop;
        }
        channel.listenerMask = voice->listenerMask;
        channel.requestedSound = sound;
        channel.requestedVoice = voice;
        // Set here and not when the stream opens. Until the next poll, Update would otherwise see
        // an active voice on an idle channel and release it, and HoldsSound would let the sound be
        // freed.
        channel.active = true;
        channel.buffersConsumed = 0;
    }
    alBufferName(channel.buffers[0], sound->name.c_str());
    alBufferName(channel.buffers[1], sound->name.c_str());
}

void OggThreadGroup::RequestStop(int index)
{
    MutexGuard guard(lock);
    // Replaces whatever is pending, so a sound that is played and stopped between two polls is
    // never opened.
    channels[index]->requestFlags = kOggRequestStop;
}

void OggThreadGroup::RequestSeek(int index, float seconds)
{
    MutexGuard guard(lock);
    // Added to the pending flags, so a seek that follows a play in the same interval makes the
    // stream open at the new position. Of several seeks before a poll, the last one counts.
    channels[index]->requestFlags |= kOggRequestSeek;
    channels[index]->seekSeconds = seconds;
}

void OggThreadGroup::SetStartPaused(int index, bool paused)
{
    MutexGuard guard(lock);
    SOggChannel& channel = *channels[index];
    if ((channel.requestFlags & kOggRequestPlay) != 0)
    {
        channel.requestFlags = paused ? (channel.requestFlags | kOggRequestStartPaused)
                                      : (channel.requestFlags & ~kOggRequestStartPaused);
    }
}

// One round over all channels of the group, in two parts: the requests are copied out under the
// lock, then the decoding runs without it. A caller posting a request thus waits for the copy, not
// for a decoder. Returns true when the group has been told to stop.
bool OggThreadGroup::Poll()
{
    bool stop = false;
    {
        MutexGuard guard(lock);
        stop = stopRequest;
        for (size_t i = 0; i < channels.size(); ++i)
        {
            SOggChannel& channel = *channels[i];
            snapshots[i] = channel.requestFlags;
            channel.sound = channel.requestedSound;
            channel.voice = channel.requestedVoice;
            // Clearing the flags under the same lock as the copy means a request posted from now
            // on is kept for the next poll, and none is carried out twice.
            channel.requestFlags = 0;
            // Whole milliseconds: 2.5 seconds becomes 2500.
            channel.seekMilliseconds = static_cast<int32_t>(channel.seekSeconds * 1000.0f);
        }
    }
    if (stop)
    {
        MutexGuard guard(lock);
        // The streams are closed by the thread that decodes them, before it ends.
        for (auto& channel : channels)
        {
            channel->Close();
            channel->active = false;
        }
        return true;
    }
    // One channel's turn. Memory this thread cannot have stops that channel alone: its stream is
    // closed and its voice ends, and the other channels play on.
    const auto pollChannel = [&](SOggChannel& channel, uint8_t request) {
        // Nothing is asked and nothing is open. An open channel goes on even without a request,
        // because its played buffers need refilling.
        if (request == 0 && channel.openState == 0)
        {
            return;
        }
        // A play also closes first, since the channel may still have the previous sound open.
        if ((request & kOggRequestPlay) != 0 || request == kOggRequestStop)
        {
            channel.Close();
            if (request == kOggRequestStop)
            {
                MutexGuard guard(lock);
                channel.active = false;
            }
        }
        if ((request & kOggRequestPlay) != 0)
        {
            // Without the seek flag the stream opens at 0, whatever seekMilliseconds still holds
            // from an earlier request.
            channel.Open(errors, lock, (request & kOggRequestLoop) != 0,
                         (request & kOggRequestSeek) != 0 ? channel.seekMilliseconds : 0);
        }
        else if ((request & kOggRequestSeek) != 0 && channel.openState != 0)
        {
            // A seek: refill from the new position, keeping a paused source paused.
            const bool paused = OggSourceState(channel.source) == AL_PAUSED;
            alSourceStop(channel.source);
            OggUnqueueAll(channel.source);
            channel.buffersConsumed = 0;
            ov_time_seek(&channel.decoder, channel.seekMilliseconds);
            channel.currentHalf = 0;
            const bool loop = channel.openState == 2;
            // No data at the new position closes the channel. Clearing the active flag then lets
            // Update release the voice.
            if (channel.FillBuffer(errors, channel.buffers[0], loop) == 0)
            {
                channel.Close();
                MutexGuard guard(lock);
                channel.active = false;
            }
            else
            {
                channel.QueueAndPlay(channel.FillBuffer(errors, channel.buffers[1], loop));
                alSourcef(channel.source, AL_SAMPLE_OFFSET, 0.0f);
                if (paused)
                {
                    alSourcePause(channel.source);
                }
            }
        }
        if (channel.openState == 0)
        {
            return;
        }
        // The buffers played are refilled and queued again.
        const int state = channel.openState;
        ALint processed = 0;
        alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
        for (ALint p = 0; p < processed; ++p)
        {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(channel.source, 1, &buffer);
            ++channel.buffersConsumed;
            if (channel.FillBuffer(errors, buffer, state == 2) == 0)
            {
                // The empty buffer is not queued again, so the queue drains and the source comes
                // to a stop by itself. The channel stays open until then, and the end of the sound
                // is not cut off.
                channel.openState = 3;
            }
            else
            {
                alSourceQueueBuffers(channel.source, 1, &buffer);
            }
        }
        if (OggSourceState(channel.source) == AL_STOPPED)
        {
            // A source stops for two reasons: the stream has ended and its last buffer has played,
            // or the refill came too late. Only the first ends the voice.
            if (channel.openState == 3)
            {
                alSourceStop(channel.source);
                OggUnqueueAll(channel.source);
                channel.ClearDecoder();
                channel.openState = 0;
                channel.buffersConsumed = 0;
                // The lock is held for the channel's flag and the voice's flag together, so
                // Update, which reads the channel's flag under it, cannot see the channel ended
                // before the voice is marked too.
                MutexGuard guard(lock);
                channel.active = false;
                if (channel.voice != nullptr)
                {
                    channel.voice->active.store(false);
                }
            }
            else
            {
                // The source ran dry before the stream ended: it plays on.
                alSetNextPlayMask(channel.listenerMask);
                alSourcePlay(channel.source);
            }
        }
    };
    for (size_t i = 0; i < channels.size(); ++i)
    {
        SOggChannel& channel = *channels[i];
        // The try block sits inside the loop so that one channel's failure does not end the round
        // for those after it.
        try
        {
            pollChannel(channel, snapshots[i]);
        }
        catch (const std::bad_alloc&)
        {
            std::fprintf(stderr,
                         "OggThread: Memory allocation failed: Attempting to allocate %llu bytes\n",
                         static_cast<unsigned long long>(MemoryManager::LastFailedSize()));
            std::fflush(stderr);
            channel.Close();
            channel.ClearDecoder();
            MutexGuard guard(lock);
            channel.active = false;
            if (channel.voice != nullptr)
            {
                channel.voice->active.store(false);
            }
        }
    }
    return false;
}

// With main thread polling there is no thread to end, and only the collected errors are written
// out. Must come before FreeResources, as a running thread would still be using the channels.
void OggThreadGroup::StopThread()
{
    if (thread.IsRunning())
    {
        {
            MutexGuard guard(lock);
            stopRequest = true;
        }
        thread.Join();
    }
    errors.FlushErrors(groupIndex);
}

void OggThreadGroup::FreeResources()
{
    for (auto& channel : channels)
    {
        // Needed for groups polled on the main thread, whose channels have not been closed by a
        // stopping Poll.
        channel->Close();
    }
    channels.clear();
    snapshots.clear();
}

// ---- The manager ------------------------------------------------------------------------------

COggAudio& OggAudio()
{
    static COggAudio audio;
    return audio;
}

bool OggAudio_MainThreadPolling()
{
    return g_mainThreadPolling.load();
}

void OggAudio_ForceMainThreadPolling(bool on)
{
    g_mainThreadPolling.store(on);
}

COggAudio::COggAudio() = default;

COggAudio::~COggAudio()
{
    Shutdown();
}

void COggAudio::Init(int groupCount, int channelCount)
{
    Shutdown();
    groupCount_ = std::max(groupCount, 1);
    // Rounds down to a multiple of the group count, so that all groups get the same number of
    // channels: 130 channels in 4 groups become 128. The groups start out empty, and each gets its
    // channels and thread when GroupForSlot first needs it.
    channelCount_ = channelCount - channelCount % groupCount_;
    groups_.clear();
    for (int g = 0; g < groupCount_; ++g)
    {
        groups_.push_back(std::make_unique<OggThreadGroup>());
    }
}

OggThreadGroup* COggAudio::Group(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= groups_.size())
    {
        return nullptr;
    }
    return groups_[index].get();
}

// Gives the group every stride-th source from first on. With 128 sources and 4 groups, group 3
// takes slots 3, 7 and so on up to 3 + 4 * 31 = 127, and the check below makes sure that this last
// slot exists.
bool COggAudio::CreateOggThread(OggThreadGroup& group, int first, int stride, int count)
{
    const std::vector<ALuint>& pool = Audio_SourcePool();
    if (count <= 0 || first + stride * (count - 1) >= static_cast<int>(pool.size()))
    {
        return false;
    }
    group.channels.clear();
    for (int i = 0; i < count; ++i)
    {
        group.channels.push_back(std::make_unique<SOggChannel>());
        group.channels.back()->Setup(first + i * stride);
    }
    // Channels and snapshots must have their final size before the thread starts, because Poll
    // walks both by the same index.
    group.snapshots.assign(static_cast<size_t>(count), 0);
    group.groupIndex = first;
    group.stopRequest = false;
    if (!g_mainThreadPolling.load() &&
        !Thread::Start(&group.thread, &OggThreadMain, &group, "OggThread", 2))
    {
        GetDebugConsole().Output("Error %d creating ogg thread, swapping to main thread polling\n",
                                 static_cast<int>(group.thread.LastError()));
        // The failed group still counts as created, and Update polls it from now on. Groups whose
        // threads already run keep them.
        g_mainThreadPolling.store(true);
    }
    group.created = true;
    return true;
}

// A slot belongs to group slot % groupCount_ and is channel slot / groupCount_ within it: with 4
// groups, slot 13 is channel 3 of group 1. The group is created on first use, so even a stop or
// pause can start its thread.
OggThreadGroup* COggAudio::GroupForSlot(int slot)
{
    if (slot < 0 || groupCount_ <= 0)
    {
        return nullptr;
    }
    OggThreadGroup* group = Group(slot % groupCount_);
    if (group == nullptr)
    {
        return nullptr;
    }
    if (!group->created &&
        !CreateOggThread(*group, slot % groupCount_, groupCount_, channelCount_ / groupCount_))
    {
        return nullptr;
    }
    return group;
}

// Returns the channel's number within its group, not the slot, or -1 when the sound cannot be
// played. For a sync group the number comes from AddSound instead, and voice is not read.
int COggAudio::PlaySound(CSound* sound, SoundInstance* voice, int syncGroup)
{
    if (sound->streamed && sound->resolvedPath.empty())
    {
        GetDebugConsole().Output("COggAudio::PlaySound- could not find audio file for sound %s\n",
                                 sound->name.c_str());
        return -1;
    }
    if (syncGroup != -1)
    {
        OggStreamSet* set = SyncGroup(syncGroup);
        if (set == nullptr)
        {
            return 0;
        }
        int index = 0;
        set->AddSound(&index, sound);
        return index;
    }
    const int slot = voice->sourceSlot;
    // Slot 130 with 128 channels in 4 groups would be channel 32, while each group has channels 0
    // to 31, so it is refused.
    const int channel = groupCount_ > 0 ? slot / groupCount_ : 0;
    // A slot beyond the channels (a source pool that is not a multiple of the group count)
    // has no channel to play on.
    if (slot < 0 || groupCount_ <= 0 || channel >= channelCount_ / groupCount_)
    {
        return -1;
    }
    OggThreadGroup* group = GroupForSlot(slot);
    if (group != nullptr)
    {
        group->RequestPlay(channel, sound, voice);
    }
    return channel;
}

void COggAudio::StopSound(int slot)
{
    if (OggThreadGroup* group = GroupForSlot(slot))
    {
        const int channel = slot / groupCount_;
        if (static_cast<size_t>(channel) < group->channels.size())
        {
            group->RequestStop(channel);
        }
    }
}

// Acts on the source directly instead of posting a request, so the pause does not wait for a poll.
// Poll restarts only stopped sources and therefore leaves a paused one alone.
void COggAudio::PauseSound(int slot)
{
    OggThreadGroup* group = GroupForSlot(slot);
    // Worked out before the group is tested for null, hence the guard against dividing by zero.
    const int channel = groupCount_ > 0 ? slot / groupCount_ : 0;
    if (group == nullptr || static_cast<size_t>(channel) >= group->channels.size())
    {
        return;
    }
    const ALuint source = group->channels[channel]->source;
    const ALint state = OggSourceState(source);
    if (state == AL_PLAYING)
    {
        alSourcePause(source);
    }
    else if (state != AL_PAUSED)
    {
        group->SetStartPaused(channel, true);
    }
}

void COggAudio::ResumeSound(int slot, SoundInstance* voice)
{
    OggThreadGroup* group = GroupForSlot(slot);
    const int channel = groupCount_ > 0 ? slot / groupCount_ : 0;
    if (group == nullptr || static_cast<size_t>(channel) >= group->channels.size())
    {
        return;
    }
    const ALuint source = group->channels[channel]->source;
    const ALint state = OggSourceState(source);
    if (state == AL_PAUSED)
    {
        alSetNextPlayMask(voice->listenerMask);
        alSourcePlay(source);
    }
    else if (state != AL_PLAYING)
    {
        group->SetStartPaused(channel, false);
    }
}

void COggAudio::SetTrackPosition(int slot, float seconds)
{
    OggThreadGroup* group = GroupForSlot(slot);
    const int channel = groupCount_ > 0 ? slot / groupCount_ : 0;
    if (group != nullptr && static_cast<size_t>(channel) < group->channels.size())
    {
        group->RequestSeek(channel, seconds);
    }
}

// Uses Group and not GroupForSlot, so looking up a channel never starts a thread; a group not yet
// created gives null.
SOggChannel* COggAudio::FindChannel(int slot, int syncGroup)
{
    if (syncGroup == -1)
    {
        if (slot < 0 || groupCount_ <= 0)
        {
            return nullptr;
        }
        OggThreadGroup* group = Group(slot % groupCount_);
        const size_t channel = static_cast<size_t>(slot / groupCount_);
        if (group == nullptr || !group->created || channel >= group->channels.size())
        {
            return nullptr;
        }
        return group->channels[channel].get();
    }
    OggStreamSet* set = SyncGroup(syncGroup);
    return set != nullptr ? set->FindChannel(slot) : nullptr;
}

void COggAudio::Update(std::vector<std::unique_ptr<SoundInstance>>& voices,
                       std::vector<std::unique_ptr<CSound>>* sounds,
                       void (*release)(SoundInstance&))
{
    for (auto& group : groups_)
    {
        if (!group->created)
        {
            continue;
        }
        group->errors.FlushErrors(group->groupIndex);
        // Times are in microseconds, so a group without a running thread is polled when more than
        // 15 ms have passed since its last poll, not necessarily in every frame.
        if (g_mainThreadPolling.load() && !group->thread.IsRunning())
        {
            const int64_t now = GetTimeMicroseconds();
            if (now - group->lastPollTime > 15000)
            {
                group->lastPollTime = now;
                group->Poll();
            }
        }
        for (auto& channel : group->channels)
        {
            const int32_t slot = channel->sourceSlot;
            if (slot < 0 || static_cast<size_t>(slot) >= voices.size() || voices[slot] == nullptr)
            {
                continue;
            }
            SoundInstance& voice = *voices[slot];
            bool channelActive = false;
            {
                MutexGuard guard(group->lock);
                channelActive = channel->active;
            }
            // The throughOgg test matters because a voice that plays without the Ogg engine has an
            // idle channel on its slot all the time and would be released at once.
            if (voice.active.load() && voice.throughOgg && !channelActive)
            {
                release(voice);
            }
        }
    }
    // A destroyed sound stays in the table until no decoder can be reading it. Its entry is then
    // set to null and not erased, so the indices of the other sounds do not move.
    if (sounds != nullptr)
    {
        for (size_t i = sounds->size(); i-- > 0;)
        {
            CSound* sound = (*sounds)[i].get();
            if (sound == nullptr || !sound->destroyed)
            {
                continue;
            }
            if (!HoldsSound(sound))
            {
                sound->FreeData();
                (*sounds)[i].reset();
            }
        }
    }
    for (size_t i = 0; i < syncGroups_.size(); ++i)
    {
        if (syncGroups_[i] == nullptr)
        {
            continue;
        }
        syncGroups_[i]->FlushErrors();
        if (syncGroups_[i]->Failed())
        {
            DestroySyncGroup(static_cast<int>(i));
        }
    }
}

bool COggAudio::HoldsSound(const CSound* sound)
{
    for (auto& group : groups_)
    {
        MutexGuard guard(group->lock);
        for (auto& channel : group->channels)
        {
            // A play request names its sound before the group's thread takes it up.
            if (channel->active && (channel->sound == sound || channel->requestedSound == sound))
            {
                return true;
            }
        }
    }
    for (auto& set : syncGroups_)
    {
        if (set != nullptr && set->HoldsSound(sound))
        {
            return true;
        }
    }
    return false;
}

// Threads are ended before their channels are freed. It may be called repeatedly, as Init and the
// destructor do, since empty tables leave nothing to do.
void COggAudio::Shutdown()
{
    for (auto& group : groups_)
    {
        group->StopThread();
        group->FreeResources();
    }
    groups_.clear();
    for (size_t i = 0; i < syncGroups_.size(); ++i)
    {
        DestroySyncGroup(static_cast<int>(i));
    }
    // The engine's next start counts its sync groups from none.
    syncGroups_.clear();
    syncGroupsUsed_ = 0;
}

// ---- The manager's sync-group operations ------------------------------------------------------

OggStreamSet* COggAudio::SyncGroup(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= syncGroups_.size())
    {
        return nullptr;
    }
    return syncGroups_[index].get();
}

// Takes the first free index, so numbers of destroyed groups are used again. When all are taken
// the table grows by 8: with 8 in use the new group gets index 8 and the table 16 places.
int COggAudio::CreateSyncGroup(bool looping)
{
    size_t index = 0;
    while (index < syncGroups_.size() && syncGroups_[index] != nullptr)
    {
        ++index;
    }
    if (index == syncGroups_.size())
    {
        syncGroups_.resize(syncGroups_.size() + 8);
    }
    syncGroups_[index] = std::make_unique<OggStreamSet>(static_cast<int>(index), looping);
    // One more than the highest index used so far; destroying a group does not lower it.
    syncGroupsUsed_ = std::max(syncGroupsUsed_, index + 1);
    const int perGroup = groupCount_ > 0 ? channelCount_ / groupCount_ : 0;
    syncGroups_[index]->CreateOggSyncThread(perGroup);
    return static_cast<int>(index);
}

void COggAudio::DestroySyncGroup(int index)
{
    OggStreamSet* set = SyncGroup(index);
    if (set == nullptr)
    {
        return;
    }
    // The thread must end before the set it works on is deleted. The emptied place stays in the
    // table for CreateSyncGroup to reuse.
    set->StopThread();
    syncGroups_[index].reset();
}

void COggAudio::StartSyncGroup(int index)
{
    if (OggStreamSet* set = SyncGroup(index))
    {
        set->RequestStart();
    }
}

void COggAudio::StopSyncGroup(int index)
{
    if (OggStreamSet* set = SyncGroup(index))
    {
        set->RequestStop();
    }
}

void COggAudio::PauseSyncGroup(int index)
{
    if (OggStreamSet* set = SyncGroup(index))
    {
        set->RequestPause();
    }
}

void COggAudio::ResumeSyncGroup(int index)
{
    if (OggStreamSet* set = SyncGroup(index))
    {
        set->RequestResume();
    }
}

bool COggAudio::IsSyncGroupPlaying(int index)
{
    OggStreamSet* set = SyncGroup(index);
    return set != nullptr && set->Playing();
}

double COggAudio::GetSyncGroupTrackPos(int index)
{
    OggStreamSet* set = SyncGroup(index);
    // -1 marks a group that does not exist, as 0 would be a valid position.
    return set != nullptr ? set->TrackPosition() : -1.0;
}

}  // namespace runner
