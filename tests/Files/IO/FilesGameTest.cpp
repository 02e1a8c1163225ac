// Files in a running game: a wadgen data file started as `runner -game FILE` whose compiled
// events call the file built-ins by the ids the loader bound, with the save folder in a
// temporary data folder. The high-score table is read while the built-ins are registered and
// written at shutdown; files left open are written back at shutdown too.
#include "Entry/TempFolder.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/Run_Score.h"
#include "Files/Support/SaveArea.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace files_game_test
{

using namespace runner;
namespace fs = std::filesystem;

namespace
{

// Two tests each build a small game in memory, run it through the loader, and compare what its
// events reported and what the save folder holds afterwards. The fill functions hand the loader
// the event rows and the name slots; once the slots carry ids, the Create and Step events call
// built-ins through them with `Call`. Events report by pushing text to `g_seen`, so its order is
// the order in which the events ran. That list, the step counter, the hooks and `g_pendingRoom`
// are globals shared by both tests, so they must be reset before a game starts.
NameIdSlot g_textOpenWrite{"file_text_open_write", 0};
NameIdSlot g_textWriteString{"file_text_write_string", 0};
NameIdSlot g_textClose{"file_text_close", 0};
NameIdSlot g_textOpenRead{"file_text_open_read", 0};
NameIdSlot g_textReadln{"file_text_readln", 0};
NameIdSlot g_binOpen{"file_bin_open", 0};
NameIdSlot g_binWriteByte{"file_bin_write_byte", 0};
NameIdSlot g_iniOpen{"ini_open", 0};
NameIdSlot g_iniWriteReal{"ini_write_real", 0};
NameIdSlot g_iniClose{"ini_close", 0};
NameIdSlot g_jsonParse{"json_parse", 0};
NameIdSlot g_jsonStringify{"json_stringify", 0};
NameIdSlot g_fileExists{"file_exists", 0};
// The null at the end is required: the check after the run walks this list until it meets it.
NameIdSlot* g_builtinSlots[] = {
    &g_textOpenWrite, &g_textWriteString, &g_textClose,  &g_textOpenRead, &g_textReadln,
    &g_binOpen,       &g_binWriteByte,    &g_iniOpen,    &g_iniWriteReal, &g_iniClose,
    &g_jsonParse,     &g_jsonStringify,   &g_fileExists, nullptr};

std::vector<std::string> g_seen;
int g_steps = 0;

using runner::test::StringValue;

// Calls the built-in bound in slot; the arguments are released, the result described.
std::string Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    for (RValue& arg : args)
    {
        // The vector holds copies of the RValues but not of what they refer to, so a caller must
        // not free an argument again after passing it here.
        FreeValue(&arg);
    }
    std::string text;
    if (GetValueKind(&result) == kKindString)
    {
        // The text is copied into a string of its own before the result is freed below.
        text = GetValueString(&result);
    }
    else if (GetValueKind(&result) == kKindReal)
    {
        // Handles and flags come out as whole numbers, 1.0 as "1" and -1.0 as "-1". A result that
        // is neither string nor real gives an empty text.
        text = std::to_string(static_cast<int>(result.real));
    }
    FreeValue(&result);
    return text;
}

using runner::test::Real;

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    // What the table read at registration.
    g_seen.push_back(Score_GetName(1) + ":" + std::to_string(Score_GetValue(1)));
    // 900 beats the saved 500, so the table written at shutdown must have this entry first and
    // champ second.
    Score_Add("newcomer", 900);

    // Written with a backslash here and opened with a forward slash in the Step event; both must
    // reach the same file in the notes subfolder.
    const std::string handle = Call(g_textOpenWrite, self, {StringValue("notes\\day1.txt")});
    g_seen.push_back(handle);
    Call(g_textWriteString, self, {Real(std::stod(handle)), StringValue("one\ntwo")});
    Call(g_textClose, self, {Real(std::stod(handle))});

    Call(g_iniOpen, self, {StringValue("option")});
    Call(g_iniWriteReal, self, {StringValue("sound"), StringValue("volume"), Real(1)});
    Call(g_iniClose, self, {});

    // A binary file the game never closes.
    const std::string binary = Call(g_binOpen, self, {StringValue("left-open.bin"), Real(1)});
    Call(g_binWriteByte, self, {Real(std::stod(binary)), Real('Z')});

    std::vector<RValue> text = {StringValue("{\"list\": [1, 2]}")};
    // `CallBound` is used directly because `Call` would turn the parsed value into text and free
    // it, and the next built-in needs the value itself.
    std::vector<RValue> parsed = {runtest::CallBound(g_jsonParse, self, text)};
    g_seen.push_back(Call(g_jsonStringify, self, parsed));
    // Only the JSON text is left to free: `Call` has already released the parsed value.
    FreeValue(&text[0]);
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    // The first step does nothing, so the file is read back in a later step than the Create event
    // that wrote it.
    if (++g_steps == 2)
    {
        g_seen.push_back(Call(g_fileExists, self, {StringValue("notes/day1.txt")}));
        const std::string handle = Call(g_textOpenRead, self, {StringValue("notes/day1.txt")});
        g_seen.push_back(handle);
        // -1 means the open failed; the reads are then skipped and the shorter `g_seen` fails the
        // comparison.
        if (handle != "-1")
        {
            g_seen.push_back(Call(g_textReadln, self, {Real(std::stod(handle))}));
            Call(g_textClose, self, {Real(std::stod(handle))});
        }
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

NameIdSlot g_rowSlots[2] = {{"kfl_files_Create", 100000}, {"kfl_files_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_files_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_files_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

void FillTable(GameFunctionTable& table)
{
    // Must equal the number of entries in `g_rows`.
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

// Gives the four bytes of a number, lowest first: 900 is 0x384 and becomes 84 03 00 00.
std::string U32(uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
    {
        out += static_cast<char>(v >> (8 * i));
    }
    return out;
}

}  // namespace

TEST(FilesGame, EventsWriteAndReadFilesInTheSaveFolderAndShutdownSavesTheRest)
{
    entrytest::TempFolder data;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer only
    // tells whether the variable was set at all.
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", data.str().c_str(), 1);
    ClearSavePrePend();
    // The folder carries the name given to `CreateAndStepGame` below.
    const fs::path save = data.path() / "filesgame";

    // A table saved by an earlier run: one entry, then nine without a name.
    std::string table = "HISC" + U32(8 + 16 + 9 * 8) + U32(5) + "champ\xF0\xF0\xF0" + U32(500);
    // Each nameless entry takes 8 bytes, a zero length and a zero score. Champ takes 16: length,
    // five letters padded to eight, and score. With the 8 bytes of tag and size, the size field is
    // 8 + 16 + 72 = 96, the whole file.
    for (int i = 0; i < 9; ++i)
    {
        table += U32(0) + U32(0);
    }
    fs::create_directories(save);
    // Must be in place before the run, since the table is read while the built-ins are registered.
    entrytest::WriteFile(save / "hiscore.dat", table);

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();
    g_steps = 0;

    const wadgen::Bytes bytes = runtest::CreateAndStepGame("filesgame", g_rows);
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "files.win", &FillTable, &printed);
    EXPECT_EQ(code, 0) << printed;
    for (NameIdSlot* const* slot = g_builtinSlots; *slot != nullptr; ++slot)
    {
        EXPECT_GT((*slot)->id, 0) << (*slot)->name << " bound at load";
    }

    // The first three come from Create: the loaded score, the write handle and the JSON text. The
    // rest come from the second step: the file exists, its read handle is 1 again, and the line
    // keeps its line end.
    const std::vector<std::string> expected = {
        "champ:500", "1", "{ \"list\": [ 1.0, 2.0 ] }", "1", "1", "one\r\n",
    };
    EXPECT_EQ(g_seen, expected);
    EXPECT_EQ(entrytest::ReadFile(save / "notes/day1.txt"), "one\r\ntwo");
    EXPECT_EQ(entrytest::ReadFile(save / "option"), "[sound]\r\nvolume=\"1.000000\"\r\n");
    EXPECT_EQ(entrytest::ReadFile(save / "left-open.bin"), "Z");
    const std::string scores = entrytest::ReadFile(save / "hiscore.dat");
    // Skips the tag and size, then takes 20 bytes: a length, the eight letters of newcomer, which
    // need no padding, its score, and the length 5 of champ, now second.
    EXPECT_EQ(scores.substr(8, 20), U32(8) + "newcomer" + U32(900) + U32(5));

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    ClearSavePrePend();
    if (oldXdg != nullptr)
    {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    else
    {
        ::unsetenv("XDG_DATA_HOME");
    }
}

namespace
{

NameIdSlot g_scoreAdd{"highscore_add", 0};
NameIdSlot g_scoreName{"highscore_name", 0};
NameIdSlot* g_scoreSlots[] = {&g_scoreAdd, &g_scoreName, nullptr};
bool g_addLongName = false;

// Reads both names before adding anything, so each run reports the table as it was loaded.
void OnScoreCreate(VKObjectBase* self, VKObjectBase*)
{
    g_seen.push_back(Call(g_scoreName, self, {Real(1)}));
    g_seen.push_back(Call(g_scoreName, self, {Real(2)}));
    if (g_addLongName)
    {
        Call(g_scoreAdd, self, {StringValue(std::string(300, 'n').c_str()), Real(900)});
    }
}

void OnScoreStep(VKObjectBase*, VKObjectBase*)
{
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_scoreRowSlots[2] = {{"kfl_files_Create", 100000}, {"kfl_files_Step", 100001}};
GameFunctionRow g_scoreRows[2] = {
    {"kfl_files_Create", AsGameFunction(OnScoreCreate), &g_scoreRowSlots[0]},
    {"kfl_files_Step", AsGameFunction(OnScoreStep), &g_scoreRowSlots[1]},
};

void FillScoreTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_scoreRows;
    table.builtinNameSlots = g_scoreSlots;
}

}  // namespace

// A name longer than the saved table allows is cut to 256 bytes when it is added, so the table
// written at shutdown reads back whole when the game starts again.
TEST(FilesGame, AHighScoreWithALongNameSurvivesARestart)
{
    entrytest::TempFolder data;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg != nullptr ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", data.str().c_str(), 1);
    ClearSavePrePend();
    // Cleared once, outside the loop, so that the reports of both runs collect in one list.
    g_seen.clear();
    const wadgen::Bytes bytes = runtest::CreateAndStepGame("scoregame", g_scoreRows);
    ASSERT_FALSE(bytes.empty());
    // The first run adds the long name and the second only reads, so the name can reach the second
    // run only through the saved file.
    for (const bool addLongName : {true, false})
    {
        g_addLongName = addLongName;
        g_frameTickHooks = FrameTickHooks{};
        g_frameStepHooks = FrameStepHooks{};
        // The Step event of the run before left this at game end.
        g_pendingRoom = -1;
        std::string printed;
        EXPECT_EQ(runtest::RunGameFile(bytes, "scores.win", &FillScoreTable, &printed), 0)
            << printed;
    }
    // Two names from each run. The fresh folder has no table, so the first run sees nobody twice;
    // the second finds the 300 letters cut to 256, and second place still empty.
    const std::vector<std::string> expected = {"<nobody>", "<nobody>", std::string(256, 'n'),
                                               "<nobody>"};
    EXPECT_EQ(g_seen, expected);

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    ClearSavePrePend();
    if (oldXdg != nullptr)
    {
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    }
    else
    {
        ::unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace files_game_test
