/*
 * Captures the game-side input tables frame by frame into a growing buffer and feeds such a
 * recording back into the same tables later. StartRecording writes a header (version, random
 * state, frame count, flags, name), RecordFrame appends one block of s32 values, and Save
 * compresses the result to a file. Load reverses this and leaves the buffer's position at the
 * first frame, from where PlaybackFrame reads on. The flags in the header decide a frame's layout,
 * since frames carry no marker or length of their own. One shared recorder serves both directions,
 * and it refuses to record while playing or to play while recording.
 */
#include "Files/IO/IO_Recorder.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/IO/InputState.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/Random.h"

#include <cstring>
#include <span>
#include <vector>

namespace runner
{

namespace
{

// The first size, not a limit: a keyboard frame alone takes 773 * 4 = 3092 bytes, so recording
// depends on the buffer being created with kBufferGrow.
constexpr int32_t kRecordBufferStart = 1024;
// Four position and button values, three flags for 5 buttons, two wheel flags: 4 + 15 + 2 = 21. It
// must change together with FrameValues and ApplyFrameValues.
constexpr int kDeviceValues = 21;
// Two key codes, three flags for 256 keys, three any-key flags: 2 + 768 + 3 = 773.
constexpr int kKeyboardValues = 773;
// Playback ends once fewer than this many bytes are left.
constexpr int32_t kPlaybackEndMargin = 16;
constexpr int32_t kSystemEvent = 75;
// What the buffer's text writer stores for a missing text.
constexpr char kMissingText[] = "\x04";

CInputRecorder g_recorder;

int RecordedDevices(int32_t flags)
{
    // The all-mice flag is tested first, so it wins when both mouse flags are set. With neither, a
    // frame holds no mouse data.
    if ((flags & kRecordAllMice) != 0)
    {
        return kMouseDeviceCount;
    }
    return (flags & kRecordMouseDevice0) != 0 ? 1 : 0;
}

// One frame of the game-side state, as s32 values.
std::vector<int32_t> FrameValues(int32_t flags)
{
    // The order of the values built here is the file format. ApplyFrameValues reads them back by
    // position, so a change in one needs the same change in the other and a new
    // kInputRecordingVersion.
    std::vector<int32_t> v;
    const int devices = RecordedDevices(flags);
    for (int j = 0; j < devices; ++j)
    {
        const MouseDeviceState& d = g_mouseStateTables.game[j];
        v.insert(v.end(), {d.x, d.y, d.lastButton, d.currentButton});
        for (int b = 0; b < kMouseButtonMax; ++b)
        {
            v.insert(v.end(), {d.down[b], d.released[b], d.pressed[b]});
        }
        v.insert(v.end(), {d.wheelUp, d.wheelDown});
    }
    if ((flags & kRecordKeyboard) != 0)
    {
        const KeyStateTables& keys = g_keyStateTables;
        v.insert(v.end(), {keys.game.lastKey, keys.game.currentKey});
        for (int k = 0; k < kKeyCount; ++k)
        {
            v.insert(v.end(), {keys.game.down[k], keys.game.released[k], keys.game.pressed[k]});
        }
        v.insert(v.end(), {keys.anyPressed, keys.anyReleased, keys.anyDown});
    }
    return v;
}

// Turns a stored value back into a 0 or 1 table flag; a negative value counts as 0.
uint8_t Flag(int32_t value)
{
    return value > 0 ? 1 : 0;
}

// Needs at least FrameValueCount(flags) values in v, because the index is not checked. Tables that
// the flags leave out keep what they held, so a mouse-only recording lets live keyboard input
// through.
void ApplyFrameValues(int32_t flags, const std::vector<int32_t>& v)
{
    size_t at = 0;
    const int devices = RecordedDevices(flags);
    for (int j = 0; j < devices; ++j)
    {
        MouseDeviceState& d = g_mouseStateTables.game[j];
        d.x = v[at++];
        d.y = v[at++];
        d.lastButton = v[at++];
        d.currentButton = v[at++];
        for (int b = 0; b < kMouseButtonMax; ++b)
        {
            d.down[b] = Flag(v[at++]);
            d.released[b] = Flag(v[at++]);
            d.pressed[b] = Flag(v[at++]);
        }
        d.wheelUp = Flag(v[at++]);
        d.wheelDown = Flag(v[at++]);
        if (j == 0)
        {
            // The separate mouse position follows device 0, so both give the same coordinates
            // during playback.
            g_mouseStateTables.mouseX = d.x;
            g_mouseStateTables.mouseY = d.y;
        }
    }
    if ((flags & kRecordKeyboard) != 0)
    {
        KeyStateTables& keys = g_keyStateTables;
        keys.game.lastKey = v[at++];
        keys.game.currentKey = v[at++];
        for (int k = 0; k < kKeyCount; ++k)
        {
            keys.game.down[k] = Flag(v[at++]);
            keys.game.released[k] = Flag(v[at++]);
            keys.game.pressed[k] = Flag(v[at++]);
        }
        keys.anyPressed = Flag(v[at++]);
        keys.anyReleased = Flag(v[at++]);
        keys.anyDown = Flag(v[at++]);
    }
}

// For the keyboard and mouse device 0 this gives 21 + 773 = 794 values, or 3176 bytes a frame.
size_t FrameValueCount(int32_t flags)
{
    return static_cast<size_t>(RecordedDevices(flags)) * kDeviceValues +
           ((flags & kRecordKeyboard) != 0 ? kKeyboardValues : 0);
}

// Stores the value's four bytes as they lie in memory, so a recording has the byte order of the
// machine that wrote it.
void WriteI32(IBuffer* b, int32_t v)
{
    b->WriteBytes(&v, 4, 1);
}

void WriteU32(IBuffer* b, uint32_t v)
{
    b->WriteBytes(&v, 4, 1);
}

int32_t ReadI32(IBuffer* b)
{
    int32_t v = 0;
    b->ReadBytes(&v, 4, 1);
    return v;
}

uint32_t ReadU32(IBuffer* b)
{
    uint32_t v = 0;
    b->ReadBytes(&v, 4, 1);
    return v;
}

// A NUL-terminated text at the position, at most up to the end of the used bytes.
std::string ReadText(IBuffer* b)
{
    std::string text;
    const int32_t end = b->UsedSize();
    while (b->Position() < end)
    {
        char c = 0;
        b->ReadBytes(&c, 1, 1);
        if (c == '\0')
        {
            break;
        }
        text += c;
    }
    return text;
}

void Print(const char* format, auto... args)
{
    GetDebugConsole().Output(format, args...);
}

}  // namespace

CInputRecorder& InputRecorder()
{
    return g_recorder;
}

void CInputRecorder::StartRecording(int32_t flags)
{
    if (playing_)
    {
        Print("Input already playing back, can't record\n");
        return;
    }
    if (recording_)
    {
        Print("Input already recording, can't record\n");
        return;
    }
    // Reached when Save has stopped the recording but could not compress it: the buffer is still
    // held, and a new recording would lose its handle.
    if (recordBuffer_ != -1)
    {
        Print("Record buffer already set, can't record\n");
        return;
    }
    recordBuffer_ = Buffer_Create(kRecordBufferStart, kBufferGrow, 1);
    IBuffer* b = Buffer_Get(recordBuffer_);
    if (b == nullptr)
    {
        // Back to -1, or the check above would refuse every later start.
        recordBuffer_ = -1;
        return;
    }
    recording_ = true;
    flags_ = flags;
    // The random state goes in before any frame, so that playback begins with the same random
    // numbers as the recorded run.
    const RandomState random = Random_GetState();
    WriteI32(b, kInputRecordingVersion);
    WriteU32(b, random.seed);
    WriteU32(b, random.index);
    for (const uint32_t word : random.words)
    {
        WriteU32(b, word);
    }
    WriteI32(b, reserved_);
    // The frame count is not known yet. A 0 holds its place, and Save returns to this position to
    // fill it in.
    frameCountPosition_ = b->Position();
    WriteI32(b, 0);
    WriteI32(b, flags_);
    const char* name = name_ ? name_->c_str() : kMissingText;
    // The length includes the closing NUL, which ends the name for ReadText and puts the first
    // frame right after it.
    b->WriteBytes(name, 1, static_cast<int32_t>(std::strlen(name) + 1));
    frameCount_ = 0;
    stepCounter_ = 0;
}

void CInputRecorder::RecordFrame()
{
    if (!recording_)
    {
        Print("Not recording, can't record frame\n");
        return;
    }
    IBuffer* b = Buffer_Get(recordBuffer_);
    if (b == nullptr)
    {
        Print("Unable to find RecordBuffer, can't record frame\n");
        return;
    }
    ++frameCount_;
    ++stepCounter_;
    const std::vector<int32_t> values = FrameValues(flags_);
    if (!values.empty())
    {
        b->WriteBytes(values.data(), 4, static_cast<int32_t>(values.size()));
    }
}

void CInputRecorder::Save(const char* fileName)
{
    recording_ = false;
    IBuffer* b = Buffer_Get(recordBuffer_);
    if (b == nullptr)
    {
        Print("Unable to find RecordBuffer, can't save recording\n");
        return;
    }
    // The position is also the length of the recording, so it is kept before moving back to the
    // frame count and restored afterwards.
    const int32_t end = b->Position();
    b->SetPosition(frameCountPosition_);
    WriteI32(b, frameCount_);
    b->SetPosition(end);
    int32_t length = 0;
    uint8_t* packed = b->Compress(0, end, &length);
    if (packed == nullptr || length <= 0)
    {
        MemoryManager::Free(packed);
        Print("Unable to Compress buffer\n");
        return;
    }
    LoadSave_WriteSaveFile(fileName, std::span(reinterpret_cast<const std::byte*>(packed),
                                               static_cast<size_t>(length)));
    MemoryManager::Free(packed);
    // The buffer is released after the compressed data has been handed over for writing; the
    // earlier returns keep it.
    Buffer_Free(recordBuffer_);
    recordBuffer_ = -1;
}

bool CInputRecorder::Load(const char* fileName)
{
    int size = 0;
    // The bundle is searched first, so a bundled recording hides a saved one of the same name.
    ManagedText bytes = LoadSave_ReadBundleFile(fileName, &size);
    if (!bytes)
    {
        bytes = LoadSave_ReadSaveFile(fileName, &size);
    }
    if (!bytes)
    {
        Print("Unable to load file unable to playback input %s\n", fileName);
        return false;
    }
    // A new recording replaces the one loaded before.
    if (playBuffer_ != -1)
    {
        Buffer_Free(playBuffer_);
        playBuffer_ = -1;
    }
    int32_t inflatedSize = 0;
    uint8_t* inflated = nullptr;
    // A temporary buffer that holds the compressed file just long enough to unpack it.
    const int32_t packed = Buffer_Create(size, kBufferFixed, 1);
    if (IBuffer* p = Buffer_Get(packed))
    {
        p->WriteBytes(bytes.get(), 1, size);
        inflated = p->Decompress(&inflatedSize);
    }
    Buffer_Free(packed);
    if (inflated == nullptr)
    {
        return false;
    }
    playBuffer_ = Buffer_CreateFromMemory(inflated, inflatedSize, true, kBufferFixed, 1);
    IBuffer* play = Buffer_Get(playBuffer_);
    if (play == nullptr)
    {
        playBuffer_ = -1;
        return false;
    }
    const int32_t version = ReadI32(play);
    // Checked before the random state, flags and name are taken over, so a mismatch leaves those
    // unchanged. The recording loaded earlier is already gone by then.
    if (version != kInputRecordingVersion)
    {
        Print("Version mismatch in input playback %d to %d \n", version, kInputRecordingVersion);
        Buffer_Free(playBuffer_);
        playBuffer_ = -1;
        return false;
    }
    RandomState random{};
    random.seed = ReadU32(play);
    random.index = ReadU32(play);
    for (uint32_t& word : random.words)
    {
        word = ReadU32(play);
    }
    Random_SetState(random);
    (void)ReadI32(play);
    frameCount_ = ReadI32(play);
    flags_ = ReadI32(play);
    name_ = ReadText(play);
    playSize_ = inflatedSize;
    stepCounter_ = 0;
    Print("Found input playback of %d frames \n", frameCount_);
    return true;
}

void CInputRecorder::StartPlayback()
{
    if (playing_)
    {
        Print("Input already playing back\n");
        return;
    }
    if (recording_)
    {
        Print("Input already recording, can't playback\n");
        return;
    }
    playing_ = true;
}

void CInputRecorder::PlaybackFrame()
{
    if (recording_)
    {
        Print("Recording, can't playback frame\n");
        return;
    }
    IBuffer* play = Buffer_Get(playBuffer_);
    if (play == nullptr)
    {
        Print("Unable to find PlayBuffer, can't playback frame\n");
        return;
    }
    // Playback ends by bytes left, not by frameCount_: 16 left stops it, 17 left still plays a
    // frame. The smallest non-empty frame is 21 * 4 = 84 bytes, so no whole frame is dropped.
    if (play->Position() >= playSize_ - kPlaybackEndMargin)
    {
        Print("Ending playback as we have reached the end of the buffer %d\n", playSize_);
        playing_ = false;
        // Tells the game that playback is over, on the step after the last frame; that step keeps
        // the input already in the tables.
        const DSMapPair pairs[] = {{"type", 0.0, "ReplayPlaybackStopped"}};
        Async_PostEvent(DS_MapCreateFromPairs(pairs), kSystemEvent);
        return;
    }
    ++stepCounter_;
    // A frame cut short by the end of the buffer reads 0 for what is missing.
    std::vector<int32_t> values(FrameValueCount(flags_), 0);
    if (!values.empty())
    {
        play->ReadBytes(values.data(), 4, static_cast<int32_t>(values.size()));
    }
    ApplyFrameValues(flags_, values);
}

void CInputRecorder::Reset()
{
    // Both buffers are freed first, because the assignment below overwrites their handles.
    if (recordBuffer_ != -1)
    {
        Buffer_Free(recordBuffer_);
    }
    if (playBuffer_ != -1)
    {
        Buffer_Free(playBuffer_);
    }
    *this = CInputRecorder{};
}

// Does nothing when the recorder is idle. Playback has to run after the latch, whose copy would
// otherwise replace the played values.
void InputRecorder_Step()
{
    CInputRecorder& r = g_recorder;
    if (r.recording())
    {
        r.RecordFrame();
    }
    else if (r.playing())
    {
        r.PlaybackFrame();
    }
}

// Argument 0 is the set of flags choosing what to record. The result value is left untouched, as
// in the two functions below.
void F_ZubRecordInputPlayback(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    g_recorder.StartRecording(GetArgInt32(args, 0));
}

void F_ZubSaveInputPlayback(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    g_recorder.Save(GetArgString(args, 0));
}

// Playback starts only from a recording that loaded.
void F_ZubInputPlayback(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (g_recorder.Load(GetArgString(args, 0)))
    {
        g_recorder.StartPlayback();
    }
}

void EmptyStepHook()
{}

}  // namespace runner
