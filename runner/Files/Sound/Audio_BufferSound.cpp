/*
 * Builds sounds from script buffers, chains them into play queues, and records from capture
 * devices back into buffers. Each queued piece is itself a buffer sound, made in the queue's
 * format and attached to one voice that the queue keeps. Ids are a base plus a table slot, so
 * slots are emptied in place and reused, never shifted. The two tick functions do the periodic
 * work: one reclaims played queue buffers, the other delivers recorded samples as async events.
 */
#include "Files/Sound/Audio_BufferSound.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Sound/Audio_Voice.h"
#include "Files/Sound/VKOpenAL/ALCdevice.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace runner
{

namespace
{

constexpr int32_t kRecordingEvent = 73;
constexpr int32_t kRecordRate = 16000;
constexpr size_t kBufferSoundGrowth = 16;

// One opened capture device. Its index in g_recorders is the recorder id handed to the script.
struct Recorder
{
    int32_t sampleRate = kRecordRate;
    ALenum format = AL_FORMAT_MONO16;
    std::string deviceName;
    bool recording = false;
    std::unique_ptr<ALCdevice_capture_wasapi> device;
};

std::vector<std::unique_ptr<Recorder>> g_recorders;
// The names found by the last enumeration. Device indices refer to this list, so it must be filled
// before a device can be queried or started.
std::vector<std::string> g_deviceNames;

tagIConsole& Log()
{
    return GetDebugConsole();
}

bool ValidFormat(int32_t format)
{
    return format == eBuffer_U8 || format == eBuffer_S16;
}

bool ValidLayout(int32_t layout)
{
    return layout == kAudioMono || layout == kAudioStereo || layout == kAudio3D;
}

// Returns the index of an empty slot, growing the table when it is full: with 16 used slots and a
// growth of 16, it becomes 32 long and slot 16 is returned. Growth must be at least 1, or the
// index would lie past the end. The slot stays empty until the caller fills it.
template <typename T>
size_t FirstEmptySlot(std::vector<std::unique_ptr<T>>& table, size_t growth)
{
    size_t slot = 0;
    while (slot < table.size() && table[slot] != nullptr)
    {
        ++slot;
    }
    if (slot == table.size())
    {
        table.resize(table.size() + growth);
    }
    return slot;
}

}  // namespace

int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t format, int32_t rate, int32_t offset,
                                int32_t length, int32_t layout)
{
    if (!Audio_Active())
    {
        return -1;
    }
    if (!ValidFormat(format))
    {
        ReportRuntimeError(
            "audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    IBuffer* buffer = Buffer_Get(bufferId);
    if (buffer == nullptr)
    {
        Log().Output("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferId);
        return -1;
    }
    if (buffer->Kind() == kBufferGrow)
    {
        Log().Output("audio_create_buffer_sound: unsupported buffer type (buffer_grow)\n");
        return -1;
    }
    if (buffer->UsedSize() == 0)
    {
        Log().Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n",
                     bufferId);
        return -1;
    }
    // Clamped before use, so the playing time below is worked out from the rate that is really
    // applied: 500 becomes 1000 and 96000 becomes 48000.
    rate = std::clamp(rate, 1000, 48000);
    if (!ValidLayout(layout))
    {
        ReportRuntimeError(
            "audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or "
            "audio_3d");
        return -1;
    }
    // A negative offset is raised to 0 before the size check. That check adds in 64 bits, so a
    // large offset plus length cannot wrap round. With 100 bytes used and offset 60, length 40
    // passes and 50 is refused.
    offset = std::max(offset, 0);
    // A negative length is refused like one that runs past the data.
    if (length < 0 ||
        static_cast<int64_t>(buffer->UsedSize()) < static_cast<int64_t>(offset) + length)
    {
        Log().Output(
            "audio_create_buffer_sound: not enough data in buffer to create sound with offset "
            "%d length %d",
            offset, length);
        return -1;
    }
    if (length == 0)
    {
        // Length 0 asks for everything after the offset: 100 used bytes with offset 60 give 40.
        length = buffer->UsedSize() - offset;
    }
    std::vector<std::unique_ptr<CSound>>& sounds = Audio_BufferSounds();
    const size_t slot = FirstEmptySlot(sounds, kBufferSoundGrowth);
    // The slot is taken before the OpenAL calls, so each failure below has to empty it again.
    sounds[slot] = std::make_unique<CSound>();
    CSound* sound = sounds[slot].get();
    ALuint handle = 0;
    alGenBuffers(1, &handle);
    if (Audio_CheckALError("Audio_CreateBufferSound(1)") != AL_NO_ERROR)
    {
        sounds[slot].reset();
        return -1;
    }
    // The 3D layout uses the mono formats, since OpenAL places only mono sound in space.
    const bool stereo = layout == kAudioStereo;
    ALenum alFormat = format == eBuffer_U8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    if (stereo)
    {
        alFormat = format == eBuffer_U8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
    }
    alBufferData(handle, alFormat, buffer->Data() + offset, length, rate);
    if (Audio_CheckALError("Audio_CreateBufferSound(2)") != AL_NO_ERROR)
    {
        // The handle exists by this point, so this failure has to delete it as well as empty the
        // slot.
        alDeleteBuffers(1, &handle);
        sounds[slot].reset();
        Log().Output(
            "audio_create_buffer_sound: can't create buffer from this data - please check the "
            "parameters");
        return -1;
    }
    const int bytesPerSample = format == eBuffer_U8 ? 1 : 2;
    sound->bufferHandle = handle;
    sound->channels = stereo ? 2 : 1;
    sound->rate = rate;
    // Playing time in seconds: 32000 bytes of 16-bit mono at 16000 Hz is 32000 / (16000 * 2 * 1) =
    // 1.0, and the same bytes in stereo last 0.5.
    sound->length =
        static_cast<float>(length) / static_cast<float>(rate * bytesPerSample * sound->channels);
    sound->bufferId = bufferId;
    // The reference is taken last, so none of the failure paths above has one to give back.
    buffer->AddRef();
    return kBufferSoundIdBase + static_cast<int32_t>(slot);
}

// Stores just the settings that later pieces will share. No voice is taken here; the first queued
// piece does that.
int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t layout)
{
    if (!Audio_Active())
    {
        return -1;
    }
    if (!ValidLayout(layout))
    {
        ReportRuntimeError(
            "audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d");
        return -1;
    }
    rate = std::max(rate, 1000);
    if (!ValidFormat(format))
    {
        ReportRuntimeError(
            "audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)");
        return -1;
    }
    std::vector<std::unique_ptr<CSound>>& queues = Audio_Queues();
    const size_t slot = FirstEmptySlot(queues, 1);
    auto queue = std::make_unique<CSound>();
    queue->bufferHandle = -1;
    queue->channels = 1;
    queue->length = 0.0f;
    // The upper limit of the rate is applied here, the lower one above, which together give the
    // same 1000 to 48000 range as a buffer sound.
    queue->rate = std::min(rate, 48000);
    queue->queueFormat = format;
    queue->queueLayout = layout;
    queue->isQueue = true;
    queues[slot] = std::move(queue);
    const int32_t id = kQueueIdBase + static_cast<int32_t>(slot);
    Log().Output("create queue %d\n", id);
    return id;
}

// Makes a buffer sound from the piece and appends it to the queue's source. The result is the
// voice's id, so every piece queued on the same voice returns the same number.
int32_t Audio_QueueSound(int32_t queueId, int32_t buffer, int32_t offset, int32_t length)
{
    if (!Audio_Active())
    {
        return -1;
    }
    // Audio_GetSound also finds other sorts of sound, as its use for the buffer sound below shows,
    // so the range test keeps their ids from being taken for a queue.
    CSound* queue =
        queueId >= kQueueIdBase && queueId < kStreamIdBase ? Audio_GetSound(queueId) : nullptr;
    if (queue == nullptr)
    {
        Log().Output("audio_queue_buffer_sound : Invalid queue id: %d\n", queueId);
        return -1;
    }
    const int32_t bs = Audio_CreateBufferSound(buffer, queue->queueFormat, queue->rate, offset,
                                               length, queue->queueLayout);
    CSound* sound = Audio_GetSound(bs);
    if (sound == nullptr)
    {
        Log().Output("audio_queue_buffer_sound : Invalid buffer sound id: %d\n", bs);
        return -1;
    }
    if (queue->queueVoice == nullptr)
    {
        // The first piece takes a voice and the queue remembers it. Later pieces join the same
        // source, which plays its buffers in the order they were queued.
        SoundInstance* voice = Audio_AllocVoice(queueId, 10.0f);
        if (voice == nullptr)
        {
            return -1;
        }
        voice->id = Audio_NextVoiceId();
        voice->soundId = queueId;
        voice->gain = 1.0f;
        voice->fade.end = 0;
        voice->listenerMask = Audio_GlobalListenerMask();
        voice->looping = false;
        voice->priority = 10.0f;
        const ALuint source = Audio_VoiceSource(*voice);
        alSourcef(source, AL_MAX_DISTANCE, 100000.0f);
        alSourcef(source, AL_GAIN, queue->gain);
        alSourcef(source, AL_PITCH, queue->pitch);
        // A position of zero relative to the listener, with no distance model, keeps the queue
        // centred and at the same loudness wherever the listener goes.
        alSourcei(source, AL_SOURCE_RELATIVE, 1);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alSourcei(source, AL_DISTANCE_MODEL, AL_NONE);
        queue->queueVoice = voice;
    }
    const ALuint source = Audio_VoiceSource(*queue->queueVoice);
    if (sound->bufferHandle > 0)
    {
        alSourceQueueBuffers(source, 1, &sound->bufferHandle);
        Audio_LogALError("audio_queue_buffer_sound : OpenAL Error queueing buffer %d\n");
        // OpenAL does not mark the buffers of a looping source as processed, so with looping on
        // they could not be reclaimed.
        alSourcei(source, AL_LOOPING, 0);
    }
    Audio_LogALError("audio_queue_buffer_sound : OpenAL Error playing queued sound %d\n");
    return queue->queueVoice->id;
}

// Rebuilds each queue's id from its slot and hands its voice over for reclaiming. Freed queues
// leave empty slots, which are skipped.
void Audio_TickQueues()
{
    std::vector<std::unique_ptr<CSound>>& queues = Audio_Queues();
    for (size_t slot = 0; slot < queues.size(); ++slot)
    {
        if (queues[slot] == nullptr)
        {
            continue;
        }
        const int32_t id = kQueueIdBase + static_cast<int32_t>(slot);
        Audio_ReclaimQueueBuffers(Audio_FindVoiceForSound(id), id, false);
    }
}

// Returns 1 when a queue was freed, and 0 for a bad id, an empty slot or inactive audio. The slot
// can be taken by the next queue created, which then gets the same id.
int32_t Audio_FreePlayQueue(int32_t queueId)
{
    if (!Audio_Active() || queueId < kQueueIdBase || queueId >= kStreamIdBase)
    {
        return 0;
    }
    std::vector<std::unique_ptr<CSound>>& queues = Audio_Queues();
    const size_t slot = static_cast<size_t>(queueId - kQueueIdBase);
    if (slot >= queues.size() || queues[slot] == nullptr)
    {
        return 0;
    }
    if (SoundInstance* voice = queues[slot]->queueVoice)
    {
        const ALuint source = Audio_VoiceSource(*voice);
        // Playing and stopping marks every queued buffer processed.
        alSourcePlay(source);
        alSourceStop(source);
        // The buffers must be reclaimed while the source still belongs to this voice, so the voice
        // is stopped afterwards and the queue destroyed last.
        Audio_ReclaimProcessedBuffers(source, queueId, true);
        Audio_StopVoice(voice, true);
    }
    queues[slot]->FreeData();
    queues[slot].reset();
    return 1;
}

int32_t Audio_EnumerateRecorders()
{
    if (!Audio_Active())
    {
        return 0;
    }
    // A new enumeration can change what an index means. Running recorders are matched by device
    // name, so they are not affected.
    g_deviceNames.clear();
    const char* names = alcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    // The names follow one another, each ended by a zero, with an empty name closing the list:
    // "Mic", "Line", "" gives 2 devices. The step of length + 1 passes over the terminator.
    while (names != nullptr && *names != '\0')
    {
        g_deviceNames.emplace_back(names);
        names += std::strlen(names) + 1;
    }
    return static_cast<int32_t>(g_deviceNames.size());
}

int32_t Audio_GetRecorderInfo(int32_t index)
{
    if (!Audio_Active())
    {
        return -1;
    }
    const int32_t count = static_cast<int32_t>(g_deviceNames.size());
    if (index < 0 || index > count)
    {
        Log().Output("audio_get_recorder_info: device %d not available\n", index);
        return -1;
    }
    // An index equal to the count gets its own message, so index 0 on an empty list is reported
    // here and not as out of the list.
    if (index == count)
    {
        Log().Output("audio_get_recorder_info: device %d no longer attached\n", index);
        return -1;
    }
    // Each pair carries either a number or a text; where the text is null, the number is the
    // value. The sample rate is the fixed recording rate and is not asked of the device.
    const DSMapPair pairs[] = {{"name", 0.0, g_deviceNames[index].c_str()},
                               {"index", static_cast<double>(index), nullptr},
                               {"data_format", 4.0, nullptr},
                               {"sample_rate", static_cast<double>(kRecordRate), nullptr},
                               {"channels", 0.0, nullptr}};
    return DS_MapCreateFromPairs(pairs);
}

// Takes a device index but returns a recorder id, which is what stopping needs. The two can
// differ: if device 2 is the first to be started, its recorder id is 0.
int32_t Audio_StartRecording(int32_t index)
{
    if (!Audio_Active())
    {
        return -1;
    }
    const int32_t count = static_cast<int32_t>(g_deviceNames.size());
    if (index < 0 || index > count)
    {
        Log().Output("audio_start_recording: device %d out of range\n", index);
        return -1;
    }
    if (index == count)
    {
        Log().Output("audio_start_recording: device %d not available\n", index);
        return -1;
    }
    const std::string& name = g_deviceNames[index];
    Recorder* recorder = nullptr;
    for (auto& r : g_recorders)
    {
        if (r != nullptr && r->deviceName == name)
        {
            if (r->recording)
            {
                Log().Output("audio_start_recording: device %d already recording\n", index);
                // A device can have one running recorder; a second start is refused and leaves the
                // first one running.
                return -1;
            }
            recorder = r.get();
        }
    }
    if (recorder == nullptr)
    {
        const size_t slot = FirstEmptySlot(g_recorders, 1);
        auto made = std::make_unique<Recorder>();
        // In OpenAL the last argument counts sample frames, so 32000 at 16000 Hz leaves room for
        // two seconds of sound between ticks.
        made->device = alcCaptureOpenDevice(name.c_str(), kRecordRate, AL_FORMAT_MONO16, 32000);
        Audio_CheckALError("alcCaptureOpenDevice");
        if (made->device == nullptr)
        {
            Log().Output("audio_start_recording : Unable to open recording device '%s'\n",
                         name.c_str());
            return -1;
        }
        made->deviceName = name;
        // Stored only once the device is open, so a failed open leaves an empty slot and no
        // half-made recorder.
        g_recorders[slot] = std::move(made);
        recorder = g_recorders[slot].get();
    }
    alcCaptureStart(recorder->device.get());
    Audio_CheckALError("alcCaptureStart");
    recorder->recording = true;
    // The slot index is found again by pointer, because it serves as the id and was known only
    // inside the branch above.
    for (size_t slot = 0; slot < g_recorders.size(); ++slot)
    {
        if (g_recorders[slot].get() == recorder)
        {
            return static_cast<int32_t>(slot);
        }
    }
    Log().Output("audio_start_recording: error finding recording device\n");
    return -1;
}

int32_t Audio_StopRecording(int32_t recorderId)
{
    if (recorderId >= 0 && static_cast<size_t>(recorderId) < g_recorders.size() &&
        g_recorders[recorderId] != nullptr && g_recorders[recorderId]->recording)
    {
        Recorder& recorder = *g_recorders[recorderId];
        alcCaptureStop(recorder.device.get());
        // Closing takes over ownership of the device, so capture has to be stopped first. Emptying
        // the slot then frees the id for another recorder.
        alcCaptureCloseDevice(std::move(recorder.device));
        g_recorders[recorderId].reset();
        return 0;
    }
    Log().Output("audio_stop_recording : recorder %d is not currently recording\n", recorderId);
    return -1;
}

void Audio_TickRecorders()
{
    for (size_t slot = 0; slot < g_recorders.size(); ++slot)
    {
        Recorder* recorder = g_recorders[slot].get();
        if (recorder == nullptr || !recorder->recording)
        {
            continue;
        }
        ALint samples = 0;
        alcGetIntegerv(recorder->device.get(), ALC_CAPTURE_SAMPLES, 1, &samples);
        // Waits for more than a tenth of a second of sound: at 16000 Hz, 1600 samples are left for
        // a later tick and 1601 are delivered.
        if (static_cast<double>(samples) / recorder->sampleRate <= 0.1)
        {
            continue;
        }
        // Mono 16-bit samples take two bytes each, so 1601 samples need 3202 bytes. Each delivery
        // gets a buffer of its own.
        const int32_t id = Buffer_Create(2 * samples, kBufferFast, 1);
        IBuffer* buffer = Buffer_Get(id);
        if (buffer == nullptr)
        {
            // Nothing has been taken from the device yet, so the samples are still there for the
            // next tick to try.
            continue;
        }
        // The sample count is limited by the buffer's real size, halved because that size is in
        // bytes.
        alcCaptureSamples(recorder->device.get(), buffer->Data(),
                          std::min(samples, buffer->Size() / 2));
        buffer->SetUsedSize(std::min(2 * samples, buffer->Size()));
        const DSMapPair pairs[] = {{"buffer_id", static_cast<double>(id), nullptr},
                                   {"channel_index", static_cast<double>(slot), nullptr},
                                   {"data_len", 2.0 * samples, nullptr}};
        // Buffer and map are not freed here; both are passed on with the event.
        Async_PostBufferEvent(DS_MapCreateFromPairs(pairs), id, kRecordingEvent);
    }
}

// Shuts down in order of dependence: recorders first, then queues, then the buffer sounds, since
// the pieces placed on queues are buffer sounds themselves.
void Audio_FreeBufferSounds()
{
    for (auto& recorder : g_recorders)
    {
        if (recorder != nullptr && recorder->device != nullptr)
        {
            alcCaptureStop(recorder->device.get());
            // The device is moved out, so the recorder holds none when the table is cleared.
            alcCaptureCloseDevice(std::move(recorder->device));
        }
    }
    g_recorders.clear();
    g_deviceNames.clear();
    for (auto& queue : Audio_Queues())
    {
        if (queue != nullptr)
        {
            queue->FreeData();
        }
    }
    Audio_Queues().clear();
    std::vector<std::unique_ptr<CSound>>& sounds = Audio_BufferSounds();
    for (size_t slot = 0; slot < sounds.size(); ++slot)
    {
        if (sounds[slot] != nullptr)
        {
            // Goes by slot because the freeing function takes an id, rebuilt here with the same
            // base that was added at creation.
            Audio_FreeBufferSound(kBufferSoundIdBase + static_cast<int32_t>(slot));
        }
    }
    sounds.clear();
}

}  // namespace runner
