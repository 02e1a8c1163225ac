// Shutdown through the real program entry: game A, run headless, hands over to game B with
// "-exit"; B runs in a window on the offscreen driver until its Step ends it. Nothing of A may
// reach B (its instances, its collision pairs), and nothing of either may be left once the
// runner returns: no room, no instance, no object type, no object list.
#include "Entry/ProgramEntry.h"
#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Function/Variable_GlobalRows.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Run/FrameStep.h"
#include "Support/BuiltinCall.h"
#include "Support/LoadedGameTest.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace shutdown_test
{

using namespace runner;
namespace fs = std::filesystem;

namespace
{

struct Seen
{
    int32_t instances = -1;  // instances in the id map when the Create event ran
    int32_t pairs = -1;      // collision pairs of the object types
    int32_t grids = -1;      // motion-planning grids in the grid table
};
Seen g_seenByA;
Seen g_seenByB;

Seen Look()
{
    int32_t tableLength = 0;
    return Seen{g_instanceMap.Count(), g_collisionPairs.Count(), MotionGrid_Count(tableLength)};
}

// A motion-planning grid of the game that runs: 4 by 4 cells of 16 pixels.
void MakeGrid()
{
    std::vector<RValue> args(6);
    for (size_t i = 0; i < args.size(); ++i)
    {
        args[i].kind = kKindReal;
        args[i].real = i < 2 ? 0.0 : i < 4 ? 4.0 : 16.0;
    }
    std::string error;
    runner::test::CallBuiltin("mp_grid_create", args, &error);
    EXPECT_EQ(error, "");
}

NameIdSlot g_slots[4] = {{"kfl_a_Create", 100000},
                         {"kfl_a_Collision", 100001},
                         {"kfl_b_Create", 100002},
                         {"kfl_b_Step", 100003}};

GameFunctionRow g_rows[4] = {
    {"kfl_a_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
         MakeGrid();
         g_seenByA = Look();
     }),
     &g_slots[0]},
    {"kfl_a_Collision", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {}), &g_slots[1]},
    {"kfl_b_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) { g_seenByB = Look(); }),
     &g_slots[2]},
    {"kfl_b_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) { g_pendingRoom = -100; }),
     &g_slots[3]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 4;
    table.rows = g_rows;
}

// Game A: obj_a0 with a Collision event with obj_a1, three instances (the last an obj_a0, so
// that its Create sees all three). Game B: obj_b with Create and Step, one instance.
void WriteGame(const fs::path& path, bool gameA)
{
    constexpr uint8_t kFormat = 17;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.majorVersion = 1;
    header.gameName = gameA ? "game_a" : "game_b";
    header.roomOrder = {0};
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_rows, kFormat);
    std::vector<std::optional<wadgen::ObjectType>> types;
    wadgen::Room room;
    room.speed = 60;
    if (gameA)
    {
        wadgen::ObjectType a0;
        a0.name = "obj_a0";
        a0.events = {{kEventCreate, 0, 0}, {kEventCollision, 1, 1}};
        wadgen::ObjectType a1;
        a1.name = "obj_a1";
        types = {a0, a1};
        for (int32_t i = 0; i < 3; ++i)
        {
            wadgen::RoomInstance instance;
            instance.objectIndex = i == 1 ? 1 : 0;
            instance.id = 100001 + i;
            room.instances.push_back(instance);
        }
    }
    else
    {
        wadgen::ObjectType b;
        b.name = "obj_b";
        b.events = {{kEventCreate, 0, 2}, {kEventStep, 0, 3}};
        types = {b};
        wadgen::RoomInstance instance;
        instance.objectIndex = 0;
        instance.id = 100001;
        room.instances = {instance};
    }
    wadgen::addObjectsChunk(f, types, kFormat);
    wadgen::addRoomChunk(f, {room}, kFormat);
    const wadgen::Built built = f.build();
    ASSERT_TRUE(built.ok()) << built.error;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(built.bytes.data()),
              static_cast<std::streamsize>(built.bytes.size()));
}

}  // namespace

TEST(Shutdown, NothingOfAGameSurvivesItsShutdownOrReachesTheGameItHandsOverTo)
{
    g_seenByA = Seen{};
    g_seenByB = Seen{};
    entrytest::TempFolder folder;
    const fs::path a = folder.path() / "a.win";
    const fs::path b = folder.path() / "b.win";
    const fs::path debugLog = folder.path() / "debug.txt";
    WriteGame(a, true);
    WriteGame(b, false);

    std::vector<std::string> args = {"runner",   "-game",     a.string(),     "-exit",
                                     b.string(), "-headless", "-debugoutput", debugLog.string()};
    std::vector<char*> argv;
    for (std::string& arg : args)
    {
        argv.push_back(arg.data());
    }
    // Game B opens its window on the offscreen driver unless the run names another one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testing::internal::CaptureStdout();
    const int code = RunnerMain(static_cast<int>(argv.size()), argv.data(), &FillTable);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0) << printed;

    EXPECT_EQ(g_seenByA.instances, 3) << "game A ran";
    EXPECT_GT(g_seenByA.pairs, 0) << "game A's object types meet in a collision event";
    EXPECT_EQ(g_seenByB.instances, 1) << "game B starts with its own instance only";
    EXPECT_EQ(g_seenByB.pairs, 0) << "game B's object types meet in no collision event";
    EXPECT_EQ(g_seenByA.grids, 2) << "each of game A's two Create events made a grid";
    EXPECT_EQ(g_seenByB.grids, 0) << "game A's grids are gone";

    EXPECT_EQ(g_instanceMap.Count(), 0);
    EXPECT_EQ(g_runningRoom, nullptr);
    EXPECT_TRUE(g_roomSwitch.store.empty());
    EXPECT_EQ(g_objectTable, nullptr);
    EXPECT_EQ(g_objectCount, 0);
    EXPECT_TRUE(ObjectLists_Get(kEventStep, 0).empty());
    EXPECT_EQ(g_collisionPairs.Count(), 0);
    EXPECT_EQ(g_stepCounter, 0);
    int32_t gridTableLength = 0;
    EXPECT_EQ(MotionGrid_Count(gridTableLength), 0);

    std::ifstream in(debugLog);
    std::stringstream log;
    log << in.rdbuf();
    // The hand-over's command line names only the next game, so the log is game A's.
    EXPECT_NE(log.str().find("Object_Prepare() \nPreparing 2 objects:\n"), std::string::npos)
        << log.str();

    g_pendingRoom = -1;
}

namespace
{

// Game A's Step raises an error that aborts the game and then calls game_end(3); game B's Step
// raises an error that does not abort, notes what error_last reads, and calls game_end(5). Each
// game's game-end code notes that it ran.
std::vector<std::string> g_ended;
std::string g_errorSeenByB;

void CallGameEnd(double code)
{
    RValue value{};
    value.real = code;
    value.kind = kKindReal;
    std::string error;
    runner::test::CallBuiltin("game_end", {value}, &error);
    EXPECT_EQ(error, "");
}

NameIdSlot g_endSlots[4] = {{"kfl_enda_Step", 100000},
                            {"kfl_enda_End", 100001},
                            {"kfl_endb_Step", 100002},
                            {"kfl_endb_End", 100003}};
GameFunctionRow g_endRows[4] = {
    {"kfl_enda_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
         ShowError("game a gives up", true);
         CallGameEnd(3);
     }),
     &g_endSlots[0]},
    {"kfl_enda_End", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) { g_ended.push_back("a"); }),
     &g_endSlots[1]},
    {"kfl_endb_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
         ShowError("game b stumbles", false);
         RValue last{};
         GV_ErrorLast(nullptr, 0, &last);
         const char* text = GetValueString(&last);
         g_errorSeenByB = text != nullptr ? text : "";
         FreeValue(&last);
         CallGameEnd(5);
     }),
     &g_endSlots[2]},
    {"kfl_endb_End", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) { g_ended.push_back("b"); }),
     &g_endSlots[3]},
};

void FillEndTable(GameFunctionTable& table)
{
    table.codeCount = 4;
    table.rows = g_endRows;
}

// One room with one instance of an object whose Step is row `step`; the game-end code is row
// `end`.
void WriteEndingGame(const fs::path& path, uint32_t step, uint32_t end)
{
    constexpr uint8_t kFormat = 17;
    wadgen::DataFile f;
    wadgen::GameHeader header;
    header.formatVersion = kFormat;
    header.majorVersion = 1;
    header.gameName = "ending";
    header.roomOrder = {0};
    wadgen::addGameHeader(f, header);
    loadertest::AddHandlerCode(f, g_endRows, kFormat);
    wadgen::addCodeIndexChunk(f, "KFEN", {end});
    wadgen::ObjectType o;
    o.name = "obj_ender";
    o.events = {{kEventStep, 0, static_cast<int32_t>(step)}};
    wadgen::addObjectsChunk(f, {o}, kFormat);
    wadgen::Room room;
    room.speed = 60;
    wadgen::RoomInstance instance;
    instance.objectIndex = 0;
    instance.id = 100001;
    room.instances = {instance};
    wadgen::addRoomChunk(f, {room}, kFormat);
    const wadgen::Built built = f.build();
    ASSERT_TRUE(built.ok()) << built.error;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(built.bytes.data()),
              static_cast<std::streamsize>(built.bytes.size()));
}

}  // namespace

TEST(Shutdown, GameEndsCodeBecomesTheExitCodeAndAGameHandedOverToEndsAfresh)
{
    struct Case
    {
        const char* name;
        bool handOver;
        int exitCode;
        std::vector<std::string> ended;
        std::string errorSeenByB;
    };
    const Case cases[] = {
        {"game a alone", false, 3, {"a"}, ""},
        // Game B runs its own game-end code, gives its own code, and its error is shown and
        // read: nothing of game A's ending or of its abort reaches it.
        {"game a hands over to game b", true, 5, {"a", "b"}, "game b stumbles"},
    };
    entrytest::TempFolder folder;
    const fs::path a = folder.path() / "a.win";
    const fs::path b = folder.path() / "b.win";
    WriteEndingGame(a, 0, 1);
    WriteEndingGame(b, 2, 3);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_ended.clear();
        g_errorSeenByB.clear();
        // Each run starts with the settings of a fresh process (an earlier run's "-headless"
        // would stay).
        GetEntryGlobals().settings = CommandLineSettings{};
        std::vector<std::string> args = {"runner", "-game", a.string()};
        if (c.handOver)
        {
            args.insert(args.end(), {"-exit", b.string()});
        }
        std::vector<char*> argv;
        for (std::string& arg : args)
        {
            argv.push_back(arg.data());
        }
        testing::internal::CaptureStdout();
        const int code = RunnerMain(static_cast<int>(argv.size()), argv.data(), &FillEndTable);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, c.exitCode) << printed;
        EXPECT_EQ(g_ended, c.ended) << printed;
        EXPECT_EQ(g_errorSeenByB, c.errorSeenByB) << printed;
        g_pendingRoom = -1;
    }
}

}  // namespace shutdown_test
