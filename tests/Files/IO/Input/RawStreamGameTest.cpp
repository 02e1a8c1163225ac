// The raw input stream through the real program entry: a run started with "-record FILE" whose
// Step handler injects keys and text writes 5146 bytes a step; a second run with "-playback
// FILE" (and "-record" too, which playback overrides) injects nothing and sees the same
// game-side input, step by step.
#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BoundGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace raw_stream_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// Runs the same five-step game twice through RunnerMain, first recording its input to a file and
// then playing that file back with injection turned off. OnStep writes one line per step to
// g_seen, and the two runs must produce the same lines. The test copies the lines of the first
// run, because RunGame clears them before the second.
NameIdSlot g_check{"keyboard_check", 0};
NameIdSlot g_pressed{"keyboard_check_pressed", 0};
NameIdSlot g_released{"keyboard_check_released", 0};
NameIdSlot g_press{"keyboard_key_press", 0};
NameIdSlot g_release{"keyboard_key_release", 0};
NameIdSlot* g_builtinSlots[] = {&g_check, &g_pressed, &g_released, &g_press, &g_release, nullptr};

// Also sets the expected file size: 5 * 5146 = 25730 bytes.
constexpr int kSteps = 5;
// Chosen by the test before each run. When it is false, input can reach the game only from the
// recorded stream.
bool g_inject = false;
int g_step = 0;
std::vector<std::string> g_seen;

double Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    return GetValueKind(&result) == kKindReal ? result.real : -1.0;
}

// A value that is not a string shows up as "?", which cannot be mistaken for empty text.
std::string KeyboardString()
{
    RValue v{};
    SetUndefined(&v);
    GetBuiltinVariable(nullptr, FindBuiltinVariable("keyboard_string"), kNoArrayIndex, &v);
    std::string text = GetValueKind(&v) == kKindString ? GetValueString(&v) : "?";
    FreeValue(&v);
    return text;
}

// Each step reads first and injects afterwards, so what step 1 injects appears in step 2, and the
// release injected in step 3 appears in step 4.
void OnStep(VKObjectBase* self, VKObjectBase*)
{
    ++g_step;
    std::string s = std::to_string(g_step) + ":";
    // Q comes first and then code 1, "any key", so each line has two groups of three flags.
    for (const int key : {static_cast<int>('Q'), 1})
    {
        s += Call(g_check, self, {Real(key)}) != 0.0 ? "d" : "-";
        s += Call(g_pressed, self, {Real(key)}) != 0.0 ? "p" : "-";
        s += Call(g_released, self, {Real(key)}) != 0.0 ? "r" : "-";
    }
    s += " \"" + KeyboardString() + "\"";
    g_seen.push_back(s);
    if (g_inject)
    {
        if (g_step == 1)
        {
            Call(g_press, self, {Real('Q')});
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            SDL_strlcpy(e.text.text, "ok", sizeof e.text.text);
            SDL_PushEvent(&e);
        }
        else if (g_step == 3)
        {
            Call(g_release, self, {Real('Q')});
        }
    }
    // Both runs stop at the same step whether or not they inject, which keeps their lists equally
    // long.
    if (g_step == kSteps)
    {
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

void OnCreate(VKObjectBase*, VKObjectBase*)
{}

NameIdSlot g_rowSlots[2] = {{"kfl_raw_Create", 100000}, {"kfl_raw_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_raw_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_raw_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

// Clears what a previous run left in the globals, starts the program with the given options and
// returns its exit code. The second reset keeps the hooks and the pending room away from later
// tests.
int RunGame(const std::string& gamePath, std::vector<std::string> options)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_step = 0;
    g_seen.clear();
    std::vector<std::string> words = {"runner", "-game", gamePath};
    words.insert(words.end(), options.begin(), options.end());
    // argv points into the strings of words, so the pointers are taken only after the last insert;
    // growing the vector later could move the strings.
    std::vector<char*> argv;
    for (std::string& w : words)
    {
        argv.push_back(w.data());
    }
    // The program's console output is captured and dropped, so it does not mix with the test
    // output.
    testing::internal::CaptureStdout();
    const int code = RunnerMain(static_cast<int>(argv.size()), argv.data(), &FillTable);
    testing::internal::GetCapturedStdout();
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    return code;
}

}  // namespace

TEST(RawStreamGame, APlayedBackRunSeesTheRecordedInput)
{
    entrytest::TempFolder folder;
    const std::string game = (folder.path() / "raw.win").string();
    const wadgen::Bytes bytes = runtest::CreateAndStepGame("raw", g_rows);
    ASSERT_FALSE(bytes.empty());
    // The temporary stream closes at the end of the statement, so the game file is complete before
    // the program reads it.
    std::ofstream(game, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const std::string stream = (folder.path() / "input.raw").string();

    g_inject = true;
    // A failed recording stops the test here, since the playback below needs its file.
    ASSERT_EQ(RunGame(game, {"-record", stream}), 0);
    const std::vector<std::string> recorded = g_seen;
    // In step 2 Q is down and newly pressed, in step 3 it is only down, and in step 4 only
    // released. The text "ok" stays to the end because nothing clears the keyboard string.
    const std::vector<std::string> expected = {
        "1:------ \"\"", "2:dp-dp- \"ok\"", "3:d--d-- \"ok\"", "4:--r--r \"ok\"", "5:------ \"ok\"",
    };
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(std::filesystem::file_size(stream), static_cast<uintmax_t>(kSteps) * 5146);

    g_inject = false;
    // A separate path, so that a recording made by mistake in the second run would show up as a
    // new file and leave the stream being played untouched.
    const std::string unused = (folder.path() / "other.raw").string();
    ASSERT_EQ(RunGame(game, {"-record", unused, "-playback", stream}), 0);
    EXPECT_EQ(g_seen, recorded) << "the stream replaces the real input";
    EXPECT_FALSE(std::filesystem::exists(unused)) << "playback wins over record";
}

}  // namespace raw_stream_game_test
