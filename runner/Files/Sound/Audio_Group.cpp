/*
 * Reads the table of audio groups and moves each group between unloaded and loaded. A load checks
 * the group's file on the calling thread, keeps its bytes in the group and leaves the slow
 * preparation of the sounds to a load thread. The per-frame update notices that the thread has
 * ended, marks the group loaded and posts the event. An unload only marks the group and stops its
 * voices, and the same update frees the data once nothing plays from it. Both changes therefore
 * complete only while the update keeps being called. Sounds name their group by id, which equals
 * the group's index in the table.
 */
#include "Files/Sound/Audio_Group.h"

#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_Records.h"
#include "Files/Sound/Audio_Sound.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/ByteReader.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace runner
{

namespace
{

// Indexed by the group's state number, so the order here must follow the values of the kAudioGroup
// states.
constexpr const char* kStateNames[] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};
constexpr int32_t kAudioGroupLoadEvent = 72;

tagIConsole& Log()
{
    return GetDebugConsole();
}

void SetState(AudioGroup& group, int32_t state)
{
    group.state = state;
    Log().Output("Audio group %d -> %s\n", group.id, kStateNames[state]);
}

// The load thread: prepares the group's sounds in sound-table order.
int64_t AudioGroupLoadThread(Thread* thread)
{
    auto* group = static_cast<AudioGroup*>(thread->UserData());
    for (auto& sound : Audio_Sounds())
    {
        if (sound == nullptr || sound->audioGroup != group->id)
        {
            continue;
        }
        // Memory this thread cannot have fails that sound alone: it keeps no half-copied data,
        // so its voices do not play, and the group's load goes on to its next sound.
        try
        {
            CSound_PrepareData(sound.get(), group->id);
        }
        catch (const std::bad_alloc&)
        {
            // The swap gives the storage back at once; clear() alone would keep the vector's
            // capacity allocated.
            std::vector<std::byte>().swap(sound->compressedData);
            Log().Output(
                "Audio: sound %s: Memory allocation failed: Attempting to allocate %llu "
                "bytes\n",
                sound->name.c_str(),
                static_cast<unsigned long long>(MemoryManager::LastFailedSize()));
        }
        // The lock covers only the counters and is taken after the slow work, so a progress query
        // does not wait while a sound is prepared. A sound that failed is counted too, since
        // otherwise the percent would stop short of 100.
        MutexGuard guard(thread->TermMutex());
        ++group->loadedCount;
        // Integer division rounds down: with three sounds the percent goes 33, 66, 100.
        group->percent = group->soundCount > 0 ? group->loadedCount * 100 / group->soundCount : 0;
    }
    return 0;
}

}  // namespace

// The chunk is a count followed by one offset per group. Each offset is measured from the start of
// the file, not of the chunk, and leads to an entry whose first word is again a file offset, that
// of the name. This is why the entry and the name are read through the whole file.
bool AudioGroup_Load(std::span<const std::byte> file, size_t chunkOffset, size_t chunkLength)
{
    Log().Output("AudioGroup_Load()\n");
    std::vector<std::unique_ptr<AudioGroup>>& groups = AudioGroups();
    groups.clear();
    const ByteReader whole(file);
    const auto data = whole.slice(chunkOffset, chunkLength);
    if (!data)
    {
        Log().Output("AudioGroup_Load: the group chunk lies outside the file\n");
        return false;
    }
    ByteReader chunk(*data);
    const auto count = chunk.u32();
    // Each group takes a four-byte word in the list, so a count of 10 needs 40 bytes. Checking
    // this before the loop keeps a damaged count from creating groups that have no entry.
    if (!count || !chunk.fits(*count, 4))
    {
        Log().Output("AudioGroup_Load: bad group count\n");
        return false;
    }
    for (uint32_t i = 0; i < *count; ++i)
    {
        auto group = std::make_unique<AudioGroup>();
        group->id = static_cast<int32_t>(i);
        // An offset that cannot be read becomes 0, and 0 is treated as having no entry, so both
        // end in the bad-name message below.
        const uint32_t offset = chunk.u32().value_or(0);
        ByteReader entry(file);
        const auto nameOffset = offset != 0 && entry.seek(offset) ? entry.u32() : std::nullopt;
        const auto name = nameOffset ? whole.cstringAt(*nameOffset) : std::nullopt;
        if (name)
        {
            group->name = std::string(*name);
        }
        else
        {
            Log().Output("AudioGroup_Load: group %u has a bad name offset\n", i);
        }
        // A group with a bad name is still added: leaving it out would shift the later groups and
        // break the match between id and index.
        groups.push_back(std::move(group));
    }
    return true;
}

int32_t AudioGroup_LoadProgress(int32_t index)
{
    if (index == 0)
    {
        return 100;
    }
    AudioGroup* group = AudioGroup_Get(index);
    if (group == nullptr)
    {
        return 0;
    }
    if (group->state == kAudioGroupLoaded)
    {
        return 100;
    }
    // The state stays at loading until the next update, even when the thread has ended, so the
    // figure here can already be 100 before the group counts as loaded. An unloaded or unloading
    // group reports 0.
    if (group->state == kAudioGroupLoading && group->loadThread != nullptr)
    {
        MutexGuard guard(group->loadThread->TermMutex());
        return group->percent;
    }
    return 0;
}

std::string AudioGroup_GetName(int32_t index)
{
    const AudioGroup* group = AudioGroup_Get(index);
    return group != nullptr ? group->name : "<undefined>";
}

// Refuses group 0, an unknown index, a group without sounds and a group in any state but unloaded,
// so a second call during a load does nothing.
bool LoadAudioGroup(int32_t index)
{
    AudioGroup* group = index > 0 ? AudioGroup_Get(index) : nullptr;
    if (group == nullptr || group->soundCount <= 0 || group->state != kAudioGroupUnloaded)
    {
        return false;
    }
    char name[128] = {};
    std::snprintf(name, sizeof(name), "audiogroup%d.dat", index);
    int size = 0;
    ManagedText data = LoadSave_ReadBundleFile(name, &size);
    if (data == nullptr)
    {
        Log().Output("Failed to load %s\n", name);
        return false;
    }
    const std::span<const std::byte> file(reinterpret_cast<const std::byte*>(data.get()),
                                          static_cast<size_t>(size));
    ByteReader header(file);
    // The list tag lies at byte 8 and its length word at byte 12, so the entries begin at byte 16,
    // the offset handed to Audio_WAVs.
    header.skip(8);
    const auto tag = header.bytes(4);
    const auto length = header.u32();
    if (!tag || !length || std::memcmp(tag->data(), "AUDO", 4) != 0 || *length == 0)
    {
        Log().Output("Format error loading %s\n", name);
        return false;
    }
    // The list's length word may overstate the file; the reader checks every entry against it.
    // A list that cannot be read at all is a format error like a bad header.
    if (!Audio_WAVs(file, 16, std::min<size_t>(*length, file.size() - 16), index))
    {
        Log().Output("Format error loading %s\n", name);
        return false;
    }
    // The group takes the bytes over only after the checks have passed, so a refused load leaves
    // its state and its file data as they were.
    group->fileData = std::move(data);
    group->fileSize = size;
    // State and counters are set before the thread starts. Resetting them afterwards could wipe
    // out sounds it had already counted.
    SetState(*group, kAudioGroupLoading);
    group->loadedCount = 0;
    group->percent = 0;
    if (group->loadThread == nullptr)
    {
        group->loadThread = std::make_unique<Thread>();
    }
    if (!Thread::Start(group->loadThread.get(), &AudioGroupLoadThread, group,
                       "Audio group load thread", 1))
    {
        // No thread: the sounds are prepared here, and the next frame finds the load done.
        AudioGroupLoadThread(group->loadThread.get());
    }
    return true;
}

bool UnloadAudioGroup(int32_t index)
{
    AudioGroup* group = index > 0 ? AudioGroup_Get(index) : nullptr;
    if (group == nullptr || group->state != kAudioGroupLoaded)
    {
        return false;
    }
    // The data cannot go here, as the voices stop softly and may still be reading it;
    // UpdateAudioGroups frees it in a later frame. Until then the group can be neither loaded nor
    // unloaded again.
    SetState(*group, kAudioGroupUnloading);
    Audio_GroupStopAll(index);
    return true;
}

void UpdateAudioGroups()
{
    std::vector<std::unique_ptr<AudioGroup>>& groups = AudioGroups();
    // Starts at 1 because group 0 has no file and never changes state.
    for (size_t i = 1; i < groups.size(); ++i)
    {
        AudioGroup& group = *groups[i];
        if (group.state == kAudioGroupUnloading)
        {
            if (!Audio_IsGroupSilent(group.id))
            {
                continue;
            }
            for (CSound* sound : group.sounds)
            {
                sound->FreeALBuffer();
                sound->compressedData.clear();
                sound->waveEntry = {};
                sound->hasWaveEntry = false;
            }
            group.fileData.reset();
            group.fileSize = 0;
            SetState(group, kAudioGroupUnloaded);
        }
        else if (group.state == kAudioGroupLoading && group.loadThread != nullptr &&
                 !group.loadThread->IsRunning())
        {
            SetState(group, kAudioGroupLoaded);
            // The thread has already finished its work, so this does not hold up the frame.
            group.loadThread->Join();
            const DSMapPair pairs[] = {{"type", 0.0, "audiogroup_load"},
                                       {"group_id", static_cast<double>(group.id), nullptr}};
            Async_PostEvent(DS_MapCreateFromPairs(pairs), kAudioGroupLoadEvent);
        }
    }
}

bool Audio_IsGroupSilent(int32_t group)
{
    for (auto& voice : Audio_Voices())
    {
        if (!voice->active.load())
        {
            continue;
        }
        const CSound* sound = Audio_GetSound(voice->soundId);
        if (sound != nullptr && sound->audioGroup == group && voice->soundId < kBufferSoundIdBase)
        {
            return false;
        }
    }
    // A sync group decodes its stems from their sounds' data without a voice, and may start them
    // again until it is destroyed: the group's data stays while one holds a sound of the group.
    for (auto& sound : Audio_Sounds())
    {
        if (sound != nullptr && sound->audioGroup == group && sound->ThroughOgg() &&
            OggAudio().HoldsSound(sound.get()))
        {
            return false;
        }
    }
    return true;
}

// Passes false for a soft stop, so a voice can still be active on return. Callers that free data
// must wait for Audio_IsGroupSilent.
void Audio_GroupStopAll(int32_t group)
{
    for (auto& voice : Audio_Voices())
    {
        if (!voice->active.load() || voice->soundId >= kBufferSoundIdBase)
        {
            continue;
        }
        const CSound* sound = Audio_GetSound(voice->soundId);
        if (sound != nullptr && sound->audioGroup == group)
        {
            Audio_StopVoice(voice.get(), false);
        }
    }
}

void Audio_GroupSetGain(int32_t group, float gain, int32_t milliseconds)
{
    const std::vector<std::unique_ptr<CSound>>& sounds = Audio_Sounds();
    for (size_t i = 0; i < sounds.size(); ++i)
    {
        if (sounds[i] != nullptr && sounds[i]->audioGroup == group)
        {
            // The position in the sound table is the sound's id, so null entries are skipped but
            // still counted.
            Audio_SoundGain(static_cast<int32_t>(i), gain, milliseconds);
        }
    }
}

// A load thread writes to its group and walks the sound table, so running threads are waited for
// before the groups go, and this must run before that table is emptied.
void AudioGroup_FreeAll()
{
    for (auto& group : AudioGroups())
    {
        if (group->loadThread != nullptr && group->loadThread->IsRunning())
        {
            group->loadThread->Join();
        }
    }
    AudioGroups().clear();
}

}  // namespace runner
