// The game built-ins as a started game meets them: a wadgen data file run by the real program
// entry, whose compiled Create handler moves, creates, counts and destroys instances and sets the
// scheduler resolution through the bound built-in ids, and whose Step ends the game twice and
// then asks for a room change. The exit code and the debug console show the results.
#include "Entry/RunnerMain.h"
#include "Entry/TempFolder.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace game_builtins_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// Each slot starts with id 0, and the handlers call through whatever id the binding by name puts
// there, so a misspelt name would not reach its built-in.
NameIdSlot g_motionSet{"motion_set", 0};
NameIdSlot g_moveWrap{"move_wrap", 0};
NameIdSlot g_create{"instance_create_depth", 0};
NameIdSlot g_number{"instance_number", 0};
NameIdSlot g_exists{"instance_exists", 0};
NameIdSlot g_destroy{"instance_destroy", 0};
NameIdSlot g_roomNext{"room_next", 0};
NameIdSlot g_schedulerSet{"scheduler_resolution_set", 0};
NameIdSlot g_schedulerGet{"scheduler_resolution_get", 0};
NameIdSlot g_gameEnd{"game_end", 0};
NameIdSlot g_roomGoto{"room_goto", 0};
// The closing null pointer marks the end of the list, which is handed over without a length.
NameIdSlot* g_builtinSlots[] = {&g_motionSet,    &g_moveWrap, &g_create,   &g_number,
                                &g_exists,       &g_destroy,  &g_roomNext, &g_schedulerSet,
                                &g_schedulerGet, &g_gameEnd,  &g_roomGoto, nullptr};

// Results of the Create handler in call order. The test compares the whole list, so a call added
// there needs its expected value at the same position.
std::vector<double> g_seen;
float g_direction = 0;
float g_x = 0;

// Reduces a result to a plain number, read before the value is freed. A result that is not a real
// becomes -1000, which matches none of the expected numbers.
double Number(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    const double number = GetValueKind(&result) == kKindReal ? result.real : -1000;
    FreeValue(&result);
    return number;
}

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    auto* instance = static_cast<CInstance*>(self);
    // The instance created below is of object 0 as well, so its own Create event lands here again;
    // without this return it would create another, and so on without end.
    if (instance->id != 100001)
    {
        return;
    }
    // Compiled code writes x and y, then moves the instance.
    instance->SetPosition(-1, 10);
    Number(g_motionSet, self, {Real(-90), Real(2)});
    // With x at -1 and a margin of 0, horizontal wrapping gives -1 + 640 = 639. Vertical wrapping
    // is switched off.
    Number(g_moveWrap, self, {Real(1), Real(0), Real(0)});
    g_direction = instance->direction;
    g_x = instance->x;
    const double made = Number(g_create, self, {Real(100), Real(100), Real(0), Real(0)});
    // Records only that the new id is the higher one, so the expected list does not depend on its
    // exact value.
    g_seen.push_back(made > 100001 ? 1 : 0);
    g_seen.push_back(Number(g_number, self, {Real(0)}));
    g_seen.push_back(Number(g_exists, self, {Real(made)}));
    // The 0 asks for destruction without the Destroy event. The next two reads show the effect
    // within the same event: exists gives 0 and the count falls from 2 to 1.
    Number(g_destroy, self, {Real(made), Real(0)});
    g_seen.push_back(Number(g_exists, self, {Real(made)}));
    g_seen.push_back(Number(g_number, self, {Real(0)}));
    g_seen.push_back(Number(g_roomNext, self, {Real(0)}));
    Number(g_schedulerSet, self, {Real(1)});
    g_seen.push_back(Number(g_schedulerGet, self, {}));
    // Setting 0 withdraws the resolution, after which the getter gives -1 and not 0.
    Number(g_schedulerSet, self, {Real(0)});
    g_seen.push_back(Number(g_schedulerGet, self, {}));
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    Number(g_gameEnd, self, {Real(3)});
    // Without an argument the exit code 3 of the call before stays in force, which is why the log
    // shows 3 twice.
    Number(g_gameEnd, self, {});
    Number(g_roomGoto, self, {Real(0)});
}

NameIdSlot g_rowSlots[2] = {{"kfl_gb_Create", 100000}, {"kfl_gb_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_gb_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_gb_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

struct GameRun
{
    int exitCode = -1;
    std::string debug;
};

GameRun RunGame(const wadgen::Bytes& bytes)
{
    GameRun run;
    run.exitCode = runtest::RunGameFileWithDebugLog(bytes, &FillTable, &run.debug);
    return run;
}

}  // namespace

TEST(GameBuiltinsGame, CompiledCodeMovesCountsAndEndsTheGame)
{
    // These globals outlive a test, so hooks or a pending room left by an earlier one would
    // otherwise act on this game.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();

    // The last number of each event entry is the row of its handler in g_rows: 0 for Create, 1 for
    // Step.
    const wadgen::Bytes bytes =
        runtest::OneObjectGame("gamebuiltins", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}});
    ASSERT_FALSE(bytes.empty());
    const GameRun run = RunGame(bytes);

    EXPECT_EQ(run.exitCode, 3) << run.debug;
    EXPECT_FLOAT_EQ(g_direction, 270);
    // Wrapped into the 640-wide room; then created, counted, destroyed.
    EXPECT_FLOAT_EQ(g_x, 639);
    // In order: the new id is higher, two instances, the new one exists, it is gone, one instance,
    // no room after room 0, resolution 1, resolution unset.
    EXPECT_EQ(g_seen, (std::vector<double>{1, 2, 1, 0, 1, -1, 1, -1}));
    EXPECT_NE(run.debug.find("Setting scheduler resolution to 1\n"
                             "Unsetting previous scheduler resolution of 1\n"),
              std::string::npos)
        << run.debug;
    EXPECT_NE(run.debug.find("###game_end###3\n###game_end###3\n"
                             "Unable to change room when exiting the game\n"),
              std::string::npos)
        << run.debug;
}

}  // namespace game_builtins_game_test
