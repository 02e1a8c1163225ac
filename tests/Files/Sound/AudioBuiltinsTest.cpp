// The audio built-ins as game code meets them: the 96 registrations in their order with their
// argument counts, the no-audio rule, the deprecated music built-ins and MCI_command.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Sound.h"
#include "Files/Sound/Audio_Main.h"
#include "SoundTestSupport.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace audio_builtins_test
{

using namespace runner;
using runner::test::CallBuiltin;
using runner::test::Real;

namespace
{

// Registers the sound built-ins alone and calls them by name, the way a script reaches them, under
// three settings: no audio, audio switched off and audio on. The Result helper turns a returned
// value into a short text, so a table of names and expected texts can drive a test. The registry
// and the audio switches are globals, so the fixture empties the registry before registering, and
// on the way out shuts audio down and restores the switches.
class AudioBuiltins : public soundtest::ContextTest
{
protected:
    void SetUp() override
    {
        ContextTest::SetUp();
        // The registry is emptied first because the order test counts from index 0; anything
        // registered earlier would shift the positions and the total.
        FreeBuiltinFunctions();
        InitSoundFunctions();
        g_errorSuppressed = true;
    }
    void TearDown() override
    {
        // Audio is shut down before the base class takes down what it set up. The two switches go
        // back to false because the tests change them.
        Audio_Shutdown();
        Audio_SetNoAudio(false);
        Audio_SetEnabled(false);
        FreeBuiltinFunctions();
        g_errorSuppressed = false;
        ContextTest::TearDown();
    }
    // The result of a call: its real, "undefined", or the text of a string.
    std::string Result(const char* name, std::vector<RValue> args = {})
    {
        std::string error;
        RValue v = CallBuiltin(name, args, &error);
        // The arguments belong to this helper once passed in, and strings among them are released
        // here. A caller that made a string value must not free it again.
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
        std::string out;
        switch (GetValueKind(&v))
        {
            case kKindReal:
                // Fractions are dropped, so -1.0 reads "-1" and 0.5 would read "0"; the expected
                // texts are therefore whole numbers.
                out = std::to_string(static_cast<int64_t>(v.real));
                break;
            case kKindString:
                // The quotes keep an empty string apart from no value, and the string "1" apart
                // from the number 1.
                out = "\"" + std::string(GetValueString(&v)) + "\"";
                break;
            default:
                // Every kind other than a real or a string reads as undefined here, so this text
                // alone does not prove that the result was left unset.
                out = "undefined";
                break;
        }
        // Freed last, because the string's text has to be copied into the output before its value
        // goes away.
        FreeValue(&v);
        return out;
    }

    // Collects the log text for the length of a test, so messages from several calls add up in it.
    soundtest::LogCapture log_;
};

TEST_F(AudioBuiltins, NinetySixBuiltinsAreRegisteredInTheirOrder)
{
    // The position in this list is the registration index, so moving a row or inserting one in the
    // middle fails at every index from there on where the name or count differs.
    const std::vector<std::pair<std::string, int>> expected = {
        {"MCI_command", 1},
        {"audio_listener_position", 3},
        {"audio_listener_velocity", 3},
        {"audio_listener_orientation", 6},
        {"audio_emitter_position", 4},
        {"audio_emitter_velocity", 4},
        {"audio_system", 0},
        {"audio_emitter_create", 0},
        {"audio_emitter_free", 1},
        {"audio_play_sound", 3},
        {"audio_play_sound_on", 4},
        {"audio_play_sound_at", 9},
        {"audio_falloff_set_model", 1},
        {"audio_stop_sound", 1},
        {"audio_pause_sound", 1},
        {"audio_resume_sound", 1},
        {"audio_pause_all", 0},
        {"audio_resume_all", 0},
        {"audio_is_playing", 1},
        {"audio_is_paused", 1},
        {"audio_exists", 1},
        {"audio_system_is_available", 0},
        {"audio_sound_is_playable", 1},
        {"audio_master_gain", 1},
        {"audio_emitter_exists", 1},
        {"audio_get_type", 1},
        {"audio_emitter_gain", 2},
        {"audio_emitter_pitch", 2},
        {"audio_emitter_falloff", 4},
        {"audio_channel_num", 1},
        {"audio_play_music", 2},
        {"audio_stop_music", 0},
        {"audio_pause_music", 0},
        {"audio_resume_music", 0},
        {"audio_music_is_playing", 0},
        {"audio_music_gain", 2},
        {"audio_sound_gain", 3},
        {"audio_sound_pitch", 2},
        {"audio_stop_all", 0},
        {"audio_sound_length", 1},
        {"audio_emitter_get_gain", 1},
        {"audio_emitter_get_pitch", 1},
        {"audio_emitter_get_x", 1},
        {"audio_emitter_get_y", 1},
        {"audio_emitter_get_z", 1},
        {"audio_emitter_get_vx", 1},
        {"audio_emitter_get_vy", 1},
        {"audio_emitter_get_vz", 1},
        {"audio_listener_set_position", 4},
        {"audio_listener_set_velocity", 4},
        {"audio_listener_set_orientation", 7},
        {"audio_listener_get_data", 1},
        {"audio_set_master_gain", 2},
        {"audio_get_master_gain", 1},
        {"audio_sound_get_gain", 1},
        {"audio_sound_get_pitch", 1},
        {"audio_get_name", 1},
        {"audio_sound_set_track_position", 2},
        {"audio_sound_get_track_position", 1},
        {"audio_group_load", 1},
        {"audio_group_unload", 1},
        {"audio_group_is_loaded", 1},
        {"audio_group_load_progress", 1},
        {"audio_group_name", 1},
        {"audio_group_stop_all", 1},
        {"audio_group_set_gain", 3},
        {"audio_create_buffer_sound", 6},
        {"audio_free_buffer_sound", 1},
        {"audio_create_play_queue", 3},
        {"audio_free_play_queue", 1},
        {"audio_queue_sound", 4},
        {"audio_start_recording", 1},
        {"audio_stop_recording", 1},
        {"audio_get_recorder_count", 0},
        {"audio_get_recorder_info", 1},
        {"audio_sound_get_listener_mask", 1},
        {"audio_sound_set_listener_mask", 2},
        {"audio_emitter_get_listener_mask", 1},
        {"audio_emitter_set_listener_mask", 2},
        {"audio_get_listener_mask", 0},
        {"audio_set_listener_mask", 1},
        {"audio_get_listener_info", 1},
        {"audio_get_listener_count", 0},
        {"audio_create_sync_group", 1},
        {"audio_destroy_sync_group", 1},
        {"audio_play_in_sync_group", 4},
        {"audio_start_sync_group", 1},
        {"audio_pause_sync_group", 1},
        {"audio_resume_sync_group", 1},
        {"audio_stop_sync_group", 1},
        {"audio_sync_group_get_track_pos", 1},
        {"audio_sync_group_debug", 1},
        {"audio_sync_group_is_playing", 1},
        {"audio_create_stream", 1},
        {"audio_destroy_stream", 1},
        {"audio_debug", 1},
    };
    // Stops the test on a wrong total, because the loop below reads records 0 to 95 without a
    // further check.
    ASSERT_EQ(GetBuiltinFunctionCount(), 96);
    for (int i = 0; i < 96; ++i)
    {
        SCOPED_TRACE(i);
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        // The argument count starts at -1, a value absent from the table, so a lookup that wrote
        // nothing would be noticed.
        int argc = -1;
        GetBuiltinRecord(i, &record, &function, &argc);
        // The expected name is a std::string, so this compares the text and not two pointers.
        EXPECT_EQ(GetBuiltinName(record), expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(argc, expected[static_cast<size_t>(i)].second);
    }
}

TEST_F(AudioBuiltins, WithNoAudioOnlyFourBuiltinsAnswer)
{
    Audio_SetNoAudio(true);
    struct Case
    {
        const char* name;
        std::vector<RValue> args;
        const char* result;
    };
    // The first three rows stand for built-ins that leave their result undefined. The other four
    // still answer: audio_system_is_available gives 1 even with no audio, and MCI_command accepts
    // a call without its argument.
    const Case cases[] = {
        {"audio_play_sound", {Real(0), Real(0), Real(0)}, "undefined"},
        {"audio_system", {}, "undefined"},
        {"audio_emitter_create", {}, "undefined"},
        {"audio_system_is_available", {}, "1"},
        {"audio_sound_is_playable", {Real(0)}, "0"},
        {"audio_stop_recording", {Real(0)}, "-1"},
        {"MCI_command", {}, "\"\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Result(c.name, c.args), c.result);
    }
}

// Switching audio off differs from the no-audio setting: the built-ins do run, and audio_system
// gives 0 here where it was undefined before.
TEST_F(AudioBuiltins, WithAudioOffInTheOptionsTheCoresAnswerNeutrally)
{
    Audio_SetEnabled(false);
    EXPECT_EQ(Result("audio_system"), "0");
    // Calls that would return a new handle give -1, so a script can tell that nothing was started
    // or created.
    EXPECT_EQ(Result("audio_play_sound", {Real(0), Real(0), Real(0)}), "-1");
    EXPECT_EQ(Result("audio_emitter_create"), "-1");
    EXPECT_EQ(Result("audio_get_name", {Real(0)}), "\"<undefined>\"");
    // A load progress of 100 reads as finished, so a script that waits for the group to load does
    // not wait forever.
    EXPECT_EQ(Result("audio_group_load_progress", {Real(0)}), "100");
}

TEST_F(AudioBuiltins, TheMusicBuiltinsOnlySayTheyAreDeprecated)
{
    // Audio is on here, so the undefined results cannot be put down to a disabled system.
    Audio_SetEnabled(true);
    const std::pair<const char*, const char*> cases[] = {
        {"audio_play_music", "undefined"},  {"audio_stop_music", "undefined"},
        {"audio_pause_music", "undefined"}, {"audio_resume_music", "undefined"},
        {"audio_music_gain", "undefined"},  {"audio_music_is_playing", "0"},
    };
    for (const auto& [name, result] : cases)
    {
        SCOPED_TRACE(name);
        // The same two arguments go to every row, including built-ins registered with none, such
        // as audio_stop_music.
        EXPECT_EQ(Result(name, {Real(1), Real(2)}), result);
        // The log keeps growing through the loop, so the line is searched for instead of compared.
        // The name is part of the searched text, which means one built-in's message cannot stand
        // in for another's.
        EXPECT_NE(log_.Text().find(std::string(name) + " :: deprecated function\n"),
                  std::string::npos);
    }
    // No command reaches a shell: every command answers with an empty reply.
    RValue command{};
    MakeStringValue(&command, "open new type waveaudio alias x");
    // The value made above is handed over with this call, and Result releases it.
    EXPECT_EQ(Result("MCI_command", {command}), "\"\"");
}

}  // namespace

}  // namespace audio_builtins_test
