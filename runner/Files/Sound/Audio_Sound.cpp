/*
 * Turns the sound table and wave lists of a data file into playable records, and serves name
 * lookups and file streams on top of them. The order of calls matters: Audio_Load fills
 * Audio_Sounds(), Audio_WAVs then points each sound at its bytes in the file image, and
 * CSound_PrepareData turns those bytes into a layer buffer or a private compressed copy, or leaves
 * a streamed sound to find its file later. Wave entries are spans and not copies, so the file
 * image has to outlive them. An asset id is an index into the table, so an unreadable entry leaves
 * a null slot that users of the table must expect.
 */
#include "Files/Sound/Audio_Sound.h"

#include "Files/Code/AssetNames.h"
#include "Files/Sound/Audio_OggStream.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Support/LoadSave.h"
#include "Platform/ByteReader.h"
#include "Platform/Console.h"

#include <cstring>

namespace runner
{

namespace
{

constexpr size_t kSoundEntryBytes = 36;
constexpr const char* kUndefinedName = "<undefined>";

tagIConsole& Log()
{
    return GetDebugConsole();
}

// The sounds' row of the name search: the last sound with the name wins. Sounds have no name
// row (name lists never show them).
int SoundAssetIndex(const char* name)
{
    return Audio_FindSoundByName(name);
}

const AssetNameTable kSoundNames{nullptr, SoundAssetIndex};

// The size test comes first so that memcmp cannot read past a short span. Only the first four
// bytes are compared.
bool TagIs(std::span<const std::byte> bytes, const char* tag)
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), tag, 4) == 0;
}

}  // namespace

SoundKindFlags SoundKind_Flags(uint32_t kind)
{
    SoundKindFlags flags;
    // Kind 0 sets no flag and kinds 1 to 99 are streamed. From 100 up only the three listed values
    // set flags, so 101 or 250 comes out as plain data, just like 0.
    if (kind < 100)
    {
        flags.streamed = kind > 0;
        flags.compressed = kind > 0;
        return flags;
    }
    switch (kind)
    {
        case 100:
            flags.streamed = true;
            flags.compressed = true;
            break;
        case 102:
            flags.compressed = true;
            break;
        case 103:
            flags.decompressOnLoad = true;
            break;
        default:
            break;
    }
    return flags;
}

bool Audio_Load(std::span<const std::byte> file, size_t chunkOffset, size_t chunkLength)
{
    Log().Output("Audio_Load()\n");
    std::vector<std::unique_ptr<CSound>>& sounds = Audio_Sounds();
    // This destroys the previous CSound records, so no raw pointer to one may be kept across a
    // load.
    sounds.clear();
    SetAssetNameTable(kAssetSound, &kSoundNames);
    const ByteReader whole(file);
    const auto data = whole.slice(chunkOffset, chunkLength);
    if (!data)
    {
        Log().Output("Audio_Load: the sound chunk lies outside the file\n");
        return false;
    }
    ByteReader chunk(*data);
    const auto count = chunk.u32();
    // The count is checked against the bytes left in the chunk before the resize, so a corrupt
    // count cannot ask for a huge table.
    if (!count || !chunk.fits(*count, 4))
    {
        Log().Output("Audio_Load: bad sound count\n");
        return false;
    }
    sounds.resize(*count);
    for (uint32_t i = 0; i < *count; ++i)
    {
        // An offset of 0 marks an unused slot. The resize already made that slot null, and keeping
        // it means the ids of later sounds do not shift.
        const uint32_t offset = chunk.u32().value_or(0);
        if (offset == 0)
        {
            continue;
        }
        ByteReader entry(file);
        const auto fields = entry.seek(offset) ? entry.bytes(kSoundEntryBytes) : std::nullopt;
        if (!fields)
        {
            Log().Output("Audio_Load: sound %u lies outside the file\n", i);
            continue;
        }
        // The reads and skips below are nine steps of 4 bytes, exactly the 36 taken above, so once
        // that slice exists the value_or fallbacks do not come into play.
        ByteReader e(*fields);
        const uint32_t nameOffset = e.u32().value_or(0);
        const uint32_t kind = e.u32().value_or(0);
        e.skip(4);
        const uint32_t fileNameOffset = e.u32().value_or(0);
        e.skip(4);
        const float gain = e.f32().value_or(1.0f);
        e.skip(4);
        const int32_t group = e.i32().value_or(0);
        const int32_t waveIndex = e.i32().value_or(0);
        // A name offset of 0 stands for an empty name and is accepted, while a nonzero offset that
        // cannot be read gives no value and drops the sound.
        const auto name =
            nameOffset != 0 ? whole.cstringAt(nameOffset) : std::optional<std::string_view>("");
        const auto fileName = fileNameOffset != 0 ? whole.cstringAt(fileNameOffset)
                                                  : std::optional<std::string_view>("");
        if (!name || !fileName)
        {
            Log().Output("Audio_Load: sound %u has a bad name offset\n", i);
            continue;
        }
        auto sound = std::make_unique<CSound>();
        // CSound::LoadFromChunk
        sound->name = std::string(*name);
        sound->fileName = std::string(*fileName);
        sound->gain = gain;
        sound->pitch = 1.0f;
        sound->waveIndex = waveIndex;
        sound->audioGroup = group;
        sound->bufferHandle = 0;
        // A length that is not positive means not known yet: Audio_SoundLength works it out at the
        // first request. A rate of 0 makes Audio_GetTrackPos read the sound info in the same way.
        sound->length = -1.0f;
        sound->rate = 0;
        sound->channels = 1;
        const SoundKindFlags flags = SoundKind_Flags(kind);
        sound->streamed = flags.streamed;
        sound->compressed = flags.compressed;
        sound->decompressOnLoad = flags.decompressOnLoad;
        sounds[i] = std::move(sound);
    }
    return true;
}

// Walks the sounds and not the list: each sound looks up its own waveIndex, so two sounds can
// share an entry and an entry no sound names is never read.
bool Audio_WAVs(std::span<const std::byte> file, size_t listOffset, size_t listLength,
                int32_t group)
{
    Log().Output("Audio_WAVs()\n");
    const ByteReader whole(file);
    const auto data = whole.slice(listOffset, listLength);
    if (!data)
    {
        Log().Output("Audio_WAVs: the audio list lies outside the file\n");
        return false;
    }
    ByteReader list(*data);
    const auto count = list.u32();
    if (!count || !list.fits(*count, 4))
    {
        Log().Output("Audio_WAVs: bad audio count\n");
        return false;
    }
    const bool noGroups = AudioGroups().empty();
    for (auto& sound : Audio_Sounds())
    {
        if (sound == nullptr)
        {
            continue;
        }
        // Without groups each sound is moved to group 0 here, so a call for group 0 then covers
        // them all.
        if (noGroups)
        {
            sound->audioGroup = 0;
        }
        if (sound->audioGroup != group)
        {
            continue;
        }
        // The old entry is dropped before the checks, so each early exit below leaves the sound
        // without data and not with a span from an earlier list.
        sound->waveEntry = {};
        sound->hasWaveEntry = false;
        const int32_t index = sound->waveIndex;
        if (index < 0 || static_cast<uint32_t>(index) >= *count)
        {
            Log().Output("Audio_WAVs: sound %s has a bad wave index %d\n", sound->name.c_str(),
                         index);
            continue;
        }
        ByteReader at(*data);
        // The list opens with its 4-byte count, followed by one 4-byte offset per entry: index 3
        // is read at 4 + 4 * 3 = 16.
        at.seek(4 + 4 * static_cast<size_t>(index));
        const uint32_t offset = at.u32().value_or(0);
        if (offset == 0)
        {
            continue;
        }
        // A wave entry is a 4-byte length followed by that many bytes. The span that is kept
        // begins after the length.
        ByteReader entry(file);
        const auto length = entry.seek(offset) ? entry.u32() : std::nullopt;
        const auto bytes = length ? entry.bytes(*length) : std::nullopt;
        if (!bytes)
        {
            Log().Output("Audio_WAVs: the wave entry of sound %s lies outside the file\n",
                         sound->name.c_str());
            continue;
        }
        sound->waveEntry = *bytes;
        sound->hasWaveEntry = true;
    }
    return true;
}

// Steps from chunk to chunk until the data chunk, keeping the format met on the way and passing
// over chunks with other tags. The RIFF size only has to be present, as each chunk is bounded by
// the image itself.
ALuint LoadWAVFromMemory(std::span<const std::byte> image)
{
    ByteReader r(image);
    const auto riff = r.bytes(4);
    const auto size = r.u32();
    const auto wave = r.bytes(4);
    if (!riff || !size || !wave || !TagIs(*riff, "RIFF") || !TagIs(*wave, "WAVE"))
    {
        return 0;
    }
    bool haveFormat = false;
    uint16_t channels = 0;
    uint16_t bits = 0;
    uint32_t rate = 0;
    std::optional<std::span<const std::byte>> samples;
    while (r.remaining() > 0 && !samples)
    {
        const auto id = r.bytes(4);
        const auto length = r.u32();
        if (!id || !length)
        {
            return 0;
        }
        const auto body = r.bytes(*length);
        if (!body)
        {
            return 0;  // a chunk runs past the end of the image
        }
        if (TagIs(*id, "fmt "))
        {
            // The reads below take 2 + 2 + 4 + 6 + 2 = 16 bytes.
            if (*length < 16)
            {
                return 0;
            }
            ByteReader f(*body);
            const uint16_t tag = f.u16().value_or(0);
            channels = f.u16().value_or(0);
            rate = f.u32().value_or(0);
            f.skip(6);
            bits = f.u16().value_or(0);
            // Tag 1 is integer PCM, the one encoding that the four layer formats below describe.
            if (tag != 1)
            {
                return 0;
            }
            haveFormat = true;
        }
        else if (TagIs(*id, "data"))
        {
            // The loop ends at the first data chunk, so a format that came after it would never be
            // read.
            if (!haveFormat)
            {
                return 0;
            }
            samples = body;
        }
        // RIFF pads chunks to an even size without counting the pad byte in the length: a body of
        // 5 bytes takes up 6.
        if ((*length & 1) != 0)
        {
            r.skip(1);
        }
    }
    // A rate of 0 plays nothing and leaves the mixer nothing to step by.
    if (!samples || rate == 0)
    {
        return 0;
    }
    ALenum format = 0;
    if (channels == 1 && bits == 8)
    {
        format = AL_FORMAT_MONO8;
    }
    else if (channels == 1 && bits == 16)
    {
        format = AL_FORMAT_MONO16;
    }
    else if (channels == 2 && bits == 8)
    {
        format = AL_FORMAT_STEREO8;
    }
    else if (channels == 2 && bits == 16)
    {
        format = AL_FORMAT_STEREO16;
    }
    else
    {
        return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
    {
        return 0;
    }
    alBufferData(buffer, format, samples->data(), static_cast<int32_t>(samples->size()),
                 static_cast<int32_t>(rate));
    // The buffer name already exists at this point and has to be given back, or each refused image
    // would leak one.
    if (alGetError() != AL_NO_ERROR)
    {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

// The order of the branches decides, since a kind can set two flags: kind 100 is both streamed and
// compressed and takes the streamed branch. A sound without a wave entry is left as it is.
void CSound_PrepareData(CSound* sound, int32_t group)
{
    if (sound == nullptr || !sound->hasWaveEntry)
    {
        return;
    }
    if (AudioGroups().empty())
    {
        sound->audioGroup = 0;
    }
    else if (sound->audioGroup != group)
    {
        return;
    }
    if (sound->streamed)
    {
        // An empty path makes the next play look the file up again in ResolveStreamPath.
        sound->resolvedPath.clear();
        return;
    }
    if (sound->decompressOnLoad)
    {
        sound->compressedData.assign(sound->waveEntry.begin(), sound->waveEntry.end());
        const ALuint buffer = DecompressOgg(sound);
        if (buffer > 0)
        {
            alBufferOwnData(buffer);
            sound->bufferHandle = buffer;
        }
        else
        {
            Log().Output("Audio: the Ogg data of sound %s could not be decoded\n",
                         sound->name.c_str());
        }
        return;
    }
    if (sound->compressed)
    {
        sound->compressedData.assign(sound->waveEntry.begin(), sound->waveEntry.end());
        return;
    }
    const ALuint buffer = LoadWAVFromMemory(sound->waveEntry);
    if (buffer == 0 || alGetError() != AL_NO_ERROR)
    {
        Log().Output("Audio: the WAV data of sound %s is refused\n", sound->name.c_str());
        return;
    }
    sound->bufferHandle = buffer;
}

void Audio_PrepareSounds()
{
    if (!Audio_Active())
    {
        return;
    }
    AudioGroup_BuildSoundLists();
    for (auto& sound : Audio_Sounds())
    {
        // Empty slots arrive as null and are turned away by the callee.
        CSound_PrepareData(sound.get(), 0);
    }
}

// Runs to the end without an early exit, which is what lets the last duplicate win: with the name
// at 2 and at 7 the result is 7.
int32_t Audio_FindSoundByName(const std::string& name)
{
    int32_t found = -1;
    const std::vector<std::unique_ptr<CSound>>& sounds = Audio_Sounds();
    for (size_t i = 0; i < sounds.size(); ++i)
    {
        if (sounds[i] != nullptr && sounds[i]->name == name)
        {
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}

std::string Audio_GetName(int32_t id)
{
    if (!Audio_Enabled())
    {
        return kUndefinedName;
    }
    // A voice id is swapped for the id of its sound. A voice that has ended is not found, becomes
    // -1 and falls through to the undefined name.
    if (id >= kVoiceIdBase)
    {
        const SoundInstance* voice = Audio_FindVoiceByInstance(id);
        id = voice != nullptr ? voice->soundId : -1;
    }
    const std::vector<std::unique_ptr<CSound>>& sounds = Audio_Sounds();
    if (id >= 0 && static_cast<size_t>(id) < sounds.size() && sounds[id] != nullptr)
    {
        return sounds[id]->name;
    }
    return kUndefinedName;
}

int32_t Audio_CreateStream(const char* fileName)
{
    std::string path;
    // The save area is asked first, so a saved file hides a bundled one of the same name.
    if (LoadSave_SaveFileExists(fileName))
    {
        path = SaveLocation_Resolve(fileName);
    }
    else if (LoadSave_BundleFileExists(fileName))
    {
        path = BundleLocation_Resolve(fileName);
    }
    else
    {
        Log().Output("audio_create_stream : could not file file '%s'\n", fileName);
        return -1;
    }
    std::vector<std::unique_ptr<CSound>>& streams = Audio_Streams();
    // The first empty slot is reused before the table grows: with slots 0 and 2 taken, the new
    // stream gets kStreamIdBase + 1.
    size_t slot = 0;
    while (slot < streams.size() && streams[slot] != nullptr)
    {
        ++slot;
    }
    if (slot == streams.size())
    {
        streams.emplace_back();
    }
    auto sound = std::make_unique<CSound>();
    sound->bufferHandle = 0;
    sound->channels = 1;
    sound->length = 0.0f;
    sound->streamed = true;
    sound->compressed = true;
    sound->fileName = path;
    // With the path set here, ResolveStreamPath leaves the stream alone and does not look for it
    // in the program folder.
    sound->resolvedPath = path;
    sound->name = path;
    streams[slot] = std::move(sound);
    const int32_t id = kStreamIdBase + static_cast<int32_t>(slot);
    Log().Output("create stream %d\n", id);
    return id;
}

int32_t Audio_DestroyStream(int32_t id)
{
    // Stream ids fill the range from kStreamIdBase up to kVoiceIdBase, so asset, queue and voice
    // ids are refused here.
    if (id < kStreamIdBase || id >= kVoiceIdBase)
    {
        Log().Output("audio_destroy_stream : Invalid stream id: %d\n", id);
        return -1;
    }
    std::vector<std::unique_ptr<CSound>>& streams = Audio_Streams();
    const size_t slot = static_cast<size_t>(id - kStreamIdBase);
    if (slot >= streams.size() || streams[slot] == nullptr)
    {
        return -1;
    }
    for (auto& voice : Audio_Voices())
    {
        if (voice->soundId == id && voice->active.load())
        {
            Audio_StopVoice(voice.get(), true);
        }
    }
    // The record is marked and not freed. Stopping an Ogg voice only asks the engine, and the
    // voice keeps naming this stream by its id until the engine lets it go.
    streams[slot]->destroyed = true;
    return 1;
}

}  // namespace runner
