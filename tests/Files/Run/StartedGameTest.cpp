// Games from wadgen run through the runner's own entry (`runner -game FILE`): the load, the
// start-up, frames on the offscreen driver and the shutdown, watched through the compiled
// functions of a small game function table.
#include "../../Entry/TempFolder.h"
#include "Entry/ProgramEntry.h"
#include "Entry/RunnerMain.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Function/GameFlow.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceOf.h"
#include "Files/Object/CGameObject.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Platform/Console.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/Code.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Scripts.h"

#include "Files/Code/ValueTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace started_game_test
{

using namespace runner;

namespace
{

constexpr uint8_t kFormat = 17;

// What the game's functions saw.
struct Seen
{
    int steps = 0;
    int outsideView = 0;
    float viewAngle = 0;              // written to view_angle[0] by the Create event
    bool turnCamera = false;          // or given to view 0's camera
    bool createAtFirstStep = false;   // the first placed instance makes two instances
    std::vector<int32_t> created;     // the ids they got
    std::vector<std::string> scopes;  // what the global-scope code saw of self and other
    // At each run's first step of the first placed instance: whether its prototype is pinned
    // in the running game's root container.
    std::vector<bool> prototypePinned;
};
Seen g_seen;

using runner::test::Real;

// How code in the global scope sees itself: the global object as self and other, no instance
// behind it, and the instance rows of the built-in variables undefined there.
std::string ScopeReport(VKObjectBase* self, VKObjectBase* other)
{
    RValue x{};
    GetBuiltinVariable(self, FindBuiltinVariable("x"), kNoArrayIndex, &x);
    RValue id{};
    GetBuiltinVariable(self, FindBuiltinVariable("id"), kNoArrayIndex, &id);
    std::string report = self == GetGlobalObject() && other == self ? "global" : "not global";
    report += InstanceOf(self) == nullptr ? ", no instance" : ", an instance";
    report += x.kind == kKindUndefined ? ", x undefined" : ", x defined";
    report += ", id " + std::to_string(static_cast<int>(id.real));
    return report;
}

NameIdSlot g_slots[5] = {{"kfl_a_Step", 100000},
                         {"kfl_a_Create", 100001},
                         {"kfl_a_OutsideView0", 100002},
                         {"kfl_GlobalScript_setup", 100003},
                         {"kfl_end_code", 100004}};

GameFunctionRow g_rows[5] = {
    {"kfl_a_Step", AsGameFunction(+[](VKObjectBase* self, VKObjectBase*) {
         CInstance* me = InstanceOf(self);
         if (g_seen.createAtFirstStep && me->id == 100001 && g_seen.created.empty())
         {
             for (int i = 0; i < 2; ++i)
             {
                 g_seen.created.push_back(Instance_CreateDepth(1, 0, 0, 0, nullptr)->id);
             }
         }
         if (me->id == 100001 && g_seen.steps == 0)
         {
             g_seen.prototypePinned.push_back(
                 me->prototype != nullptr && g_gcRootContainer != nullptr &&
                 g_gcRootContainer->objects->Find(me->prototype) != nullptr);
         }
         if (me->id == 100001 && ++g_seen.steps == 2)
         {
             GameEnd(true, 0);  // game_end (0)
         }
     }),
     &g_slots[0]},
    {"kfl_a_Create", AsGameFunction(+[](VKObjectBase* self, VKObjectBase* other) {
         const RValue angle = Real(g_seen.viewAngle);
         if (!g_seen.turnCamera)
         {
             SetBuiltinVariable(self, FindBuiltinVariable("view_angle"), 0, &angle);
             return;
         }
         // camera_set_view_angle (view_camera[0], angle)
         RValue camera{};
         GetBuiltinVariable(self, FindBuiltinVariable("view_camera"), 0, &camera);
         RValue args[2] = {camera, angle};
         RValue* argv[2] = {&args[0], &args[1]};
         RValue result{};
         CallBuiltinByIndex(self, other, &result, 2, FindBuiltinIndex("camera_set_view_angle"),
                            argv);
     }),
     &g_slots[1]},
    {"kfl_a_OutsideView0",
     AsGameFunction(+[](VKObjectBase*, VKObjectBase*) { ++g_seen.outsideView; }), &g_slots[2]},
    {"kfl_GlobalScript_setup",
     AsGameFunction(
         +[](VKObjectBase* self, VKObjectBase* other, RValue& result, int, RValue**) -> RValue& {
             g_seen.scopes.push_back("global script: " + ScopeReport(self, other));
             return result;
         }),
     &g_slots[3]},
    {"kfl_end_code", AsGameFunction(+[](VKObjectBase* self, VKObjectBase* other) {
         g_seen.scopes.push_back("game end: " + ScopeReport(self, other));
     }),
     &g_slots[4]},
};

void FillTable(GameFunctionTable& table)
{
    table = GameFunctionTable{};
    table.codeCount = 5;
    table.rows = g_rows;
}

// obj_a (0) with the Step, Create and Outside View 0 events, obj_b (1) with none; one room of
// the given instances; the global script and the game-end code lists.
struct GameRecipe
{
    wadgen::GameHeader header;
    std::vector<wadgen::RoomInstance> instances;
    std::vector<wadgen::RoomView> views;
    uint32_t globalCount = 0;                     // the variable chunk's count, one variable "hp"
    std::function<void(wadgen::DataFile&)> more;  // extra chunks, written after the rest
};

wadgen::Bytes BuildGame(GameRecipe recipe)
{
    wadgen::DataFile f;
    recipe.header.formatVersion = kFormat;
    recipe.header.roomOrder = {0};
    wadgen::addGameHeader(f, recipe.header);
    wadgen::CodeProgram program;
    for (const GameFunctionRow& row : g_rows)
    {
        wadgen::CodeEntry entry;
        entry.name = row.name;
        entry.bytecode.resize(16);
        program.code.push_back(entry);
    }
    program.globalCount = recipe.globalCount;
    program.variables = {{"hp", -1, 0, {}, 0}};
    wadgen::addCodeChunks(f, program, kFormat);
    wadgen::ObjectType a;
    a.name = "obj_a";
    a.events = {{kEventStep, 0, 0}, {kEventCreate, 0, 1}, {kEventOther, 40, 2}};
    wadgen::ObjectType b;
    b.name = "obj_b";
    wadgen::addObjectsChunk(f, {a, b}, kFormat);
    wadgen::Room room;
    room.name = "room_a";
    room.instances = recipe.instances;
    room.viewsEnabled = !recipe.views.empty();
    room.views = recipe.views;
    wadgen::addRoomChunk(f, {room}, kFormat);
    wadgen::addCodeIndexChunk(f, "GLOB", {3});
    wadgen::addCodeIndexChunk(f, "KFEN", {4});
    if (recipe.more)
    {
        recipe.more(f);
    }
    const wadgen::Built built = f.build();
    return built.ok() ? built.bytes : wadgen::Bytes{};
}

wadgen::RoomInstance Placed(int32_t id, int32_t x = 0, int32_t y = 0)
{
    wadgen::RoomInstance instance;
    instance.objectIndex = 0;
    instance.id = id;
    instance.x = x;
    instance.y = y;
    return instance;
}

class StartedGame : public testing::Test
{
protected:
    void SetUp() override
    {
        console_ = GetConsoleSettings();
        entry_ = GetEntryGlobals();
        Reset();
        g_seen = Seen{};
    }
    // The runs leave the process's console and entry settings as they found them.
    void TearDown() override
    {
        Reset();
        GetConsoleSettings() = console_;
        GetEntryGlobals() = entry_;
    }

    // Runs the runner on the game, windowed on the offscreen driver unless headless; the exit
    // code.
    int Run(const wadgen::Bytes& bytes, bool headless = false)
    {
        Reset();
        EXPECT_FALSE(bytes.empty());
        const std::string path = (folder_.path() / "game.win").string();
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        std::vector<std::string> args = {"runner", "-game", path};
        if (headless)
        {
            args.insert(args.begin() + 1, "-headless");
        }
        std::vector<char*> argv;
        for (std::string& arg : args)
        {
            argv.push_back(arg.data());
        }
        testing::internal::CaptureStdout();
        const int code = RunnerMain(static_cast<int>(argv.size()), argv.data(), &FillTable);
        printed_ = testing::internal::GetCapturedStdout();
        return code;
    }

    std::string printed_;

private:
    // Each run starts as a fresh process would.
    static void Reset()
    {
        g_frameTickHooks = FrameTickHooks{};
        g_frameStepHooks = FrameStepHooks{};
        g_eventPassHooks = EventPassHooks{};
        g_pendingRoom = -1;
    }

    entrytest::TempFolder folder_;
    ConsoleSettings console_;
    EntryGlobals entry_;
};

}  // namespace

TEST_F(StartedGame, InstancesMadeAtRunTimeTakeIdsAfterTheHeadersLastId)
{
    GameRecipe recipe;
    recipe.header.lastInstanceId = 100002;
    recipe.header.lastTileId = 10000456;
    recipe.instances = {Placed(100001), Placed(100002)};
    g_seen.createAtFirstStep = true;
    g_lastTileId = 0;
    EXPECT_EQ(Run(BuildGame(recipe)), 0) << printed_;
    EXPECT_EQ(g_seen.created, (std::vector<int32_t>{100003, 100004}));
    // The tile-id counter starts from the header too (saved games carry it on).
    EXPECT_EQ(g_lastTileId, 10000456);
}

TEST_F(StartedGame, EachGameOfTheProcessPinsItsOwnInstancePrototype)
{
    // The second game's collector must keep the prototype its instances point at: the first
    // game's went with the first game's objects.
    GameRecipe recipe;
    recipe.instances = {Placed(100001)};
    for (int run = 0; run < 2; ++run)
    {
        g_seen.steps = 0;
        EXPECT_EQ(Run(BuildGame(recipe)), 0) << printed_;
    }
    EXPECT_EQ(g_seen.prototypePinned, (std::vector<bool>{true, true}));
}

TEST_F(StartedGame, GlobalScriptsAndGameEndCodeRunInTheGlobalScope)
{
    GameRecipe recipe;
    recipe.instances = {Placed(100001)};
    EXPECT_EQ(Run(BuildGame(recipe)), 0) << printed_;
    const std::vector<std::string> expected = {
        "global script: global, no instance, x undefined, id -1",
        "game end: global, no instance, x undefined, id -1"};
    EXPECT_EQ(g_seen.scopes, expected);
}

TEST_F(StartedGame, OutsideViewFollowsTheViewsShape)
{
    // A data file of version 1 shapes a view from its own rectangle and angle, one of version 2
    // from the inverse view-projection of the view's camera. A point just inside the top right
    // corner of a 100 x 100 view is inside while the view is upright and outside once it turns
    // by 45 degrees about its centre; a point on the view's edge is inside; a view larger than
    // the room holds points beyond the room.
    struct Case
    {
        const char* name;
        uint32_t majorVersion;
        float angle;
        int32_t viewWidth, viewHeight;
        int32_t x, y;
        bool outside;
    };
    const Case cases[] = {
        {"upright view", 1, 0.0f, 100, 100, 95, 5, false},
        {"view turned by 45", 1, 45.0f, 100, 100, 95, 5, true},
        {"view turned by 90", 1, 90.0f, 100, 100, 95, 5, false},
        {"upright camera", 2, 0.0f, 100, 100, 95, 5, false},
        {"camera turned by 45", 2, 45.0f, 100, 100, 95, 5, true},
        {"camera turned by 90", 2, 90.0f, 100, 100, 95, 5, false},
        {"on the right edge", 2, 0.0f, 100, 100, 100, 50, false},
        {"on the bottom edge", 2, 0.0f, 100, 100, 50, 100, false},
        {"past the right edge", 2, 0.0f, 100, 100, 101, 50, true},
        {"past the bottom edge", 2, 0.0f, 100, 100, 50, 101, true},
        {"beyond the room in a larger view", 2, 0.0f, 1000, 800, 900, 700, false},
        {"beyond a view larger than the room", 2, 0.0f, 1000, 800, 1001, 700, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_seen = Seen{};
        g_seen.viewAngle = c.angle;
        g_seen.turnCamera = c.majorVersion >= 2;
        GameRecipe recipe;
        recipe.header.majorVersion = c.majorVersion;
        recipe.instances = {Placed(100001, c.x, c.y)};
        wadgen::RoomView view;
        view.visible = true;
        view.viewWidth = c.viewWidth;
        view.viewHeight = c.viewHeight;
        recipe.views = {view};
        EXPECT_EQ(Run(BuildGame(recipe)), 0) << printed_;
        EXPECT_EQ(g_seen.steps, 2);
        EXPECT_EQ(g_seen.outsideView > 0, c.outside) << g_seen.outsideView;
    }
}

// Files the loader must refuse: the start-up then ends with exit code 1 without running the
// game.
TEST_F(StartedGame, FilesBeyondTheLoadersLimitsAreRefused)
{
    struct Case
    {
        const char* name;
        uint32_t globalCount;
        bool secondHeader;
        int exitCode;
    };
    // One variable, but a million globals claimed: the registry and the global object would be
    // sized by the claim.
    const Case cases[] = {{"a sound file", 1, false, 0},
                          {"a global count the variable chunk cannot hold", 1000000, false, 1},
                          {"a second game header", 1, true, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_seen = Seen{};
        GameRecipe recipe;
        recipe.instances = {Placed(100001)};
        recipe.globalCount = c.globalCount;
        if (c.secondHeader)
        {
            recipe.more = [](wadgen::DataFile& f) {
                wadgen::addGameHeader(f, wadgen::GameHeader{});
            };
        }
        EXPECT_EQ(Run(BuildGame(recipe), true), c.exitCode) << printed_;
        EXPECT_EQ(g_seen.scopes.empty(), c.exitCode != 0)
            << "the global script runs in a sound game";
    }
}

}  // namespace started_game_test
