// The input recorder: game logic records the game-side input of every step into a buffer,
// saves it as one zlib stream and plays it back later in place of the real input.
//
// A recording (inflated, little-endian): version 20817 (s32), the random seed (u32), the WELL512
// index (u32) and 16 state words (u32), reserved 0 (s32), the frame count (s32, patched when
// saved), the flags (s32), the name (NUL-terminated; 0x04 when the recorder has none), then one
// frame record per step. Flags: 1 records mouse device 0, 2 all ten devices (wins over 1), 4 the
// keyboard. A frame holds, as s32 values, per recorded device x, y, last button, current button,
// down/released/pressed of buttons 1 to 5 and the two wheel flags (21 values); with flag 4 the
// last key, the current key, down/released/pressed of keys 0 to 255 and the any-key pressed,
// released and down flags (773 values). Loading restores the random generator, so the draws of
// a played-back run repeat those of the recorded one. Messages go to the debug console.
//
// Thread: main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace runner
{

constexpr int32_t kInputRecordingVersion = 20817;
constexpr int32_t kRecordMouseDevice0 = 1;
constexpr int32_t kRecordAllMice = 2;
constexpr int32_t kRecordKeyboard = 4;

class CInputRecorder
{
public:
    void StartRecording(int32_t flags);
    void RecordFrame();
    void Save(const char* fileName);
    // False when nothing playable was loaded (the console says why); what it made is freed then.
    bool Load(const char* fileName);
    void StartPlayback();
    void PlaybackFrame();

    bool recording() const { return recording_; }
    bool playing() const { return playing_; }
    int32_t frameCount() const { return frameCount_; }
    int32_t stepCounter() const { return stepCounter_; }
    const std::optional<std::string>& name() const { return name_; }
    // Back to idle with no buffers (end of the game, tests).
    void Reset();

private:
    std::optional<std::string> name_;
    int32_t recordBuffer_ = -1;
    int32_t playBuffer_ = -1;
    int32_t reserved_ = 0;
    int32_t frameCount_ = 0;
    int32_t frameCountPosition_ = 0;
    int32_t playSize_ = 0;
    int32_t flags_ = 0;
    int32_t stepCounter_ = 0;
    bool playing_ = false;
    bool recording_ = false;
};

CInputRecorder& InputRecorder();

// The recorder's step within IO_Update: a frame recorded, or one played back.
void InputRecorder_Step();

// zub_record_input_playback (flags), zub_save_input_playback (file), zub_input_playback (file).
struct RValue;
class VKObjectBase;
void F_ZubRecordInputPlayback(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                              RValue* args);
void F_ZubSaveInputPlayback(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                            RValue* args);
void F_ZubInputPlayback(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                        RValue* args);

// Does nothing; the frame step calls it once a step after the room's scroll stage.
void EmptyStepHook();

}  // namespace runner
