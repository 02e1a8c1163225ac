// Data structures in a running game: a wadgen data file whose object's events call the ds_*
// built-ins by the ids the loader bound, started as `runner -game FILE` headless; the structures
// live across frames and are all freed when the runner shuts down.
#include "DSTestSupport.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameData.h"
#include "Support/BoundGame.h"
#include "Support/LoadedGameTest.h"
#include "Support/RunGameFile.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace data_structure_game_test
{

using namespace dstest;

namespace
{

// The id starts at 0 and is filled in when the game is loaded. Call reads slot.id at the moment of
// the call, so none of these slots can be used before the loader has run.
NameIdSlot g_listCreate{"ds_list_create", 0};
NameIdSlot g_listAdd{"ds_list_add", 0};
NameIdSlot g_listSort{"ds_list_sort", 0};
NameIdSlot g_listWrite{"ds_list_write", 0};
NameIdSlot g_listFindValue{"ds_list_find_value", 0};
NameIdSlot g_mapCreate{"ds_map_create", 0};
NameIdSlot g_mapAddList{"ds_map_add_list", 0};
NameIdSlot g_gridCreate{"ds_grid_create", 0};
NameIdSlot g_gridSet{"ds_grid_set", 0};
NameIdSlot g_gridGetSum{"ds_grid_get_sum", 0};
NameIdSlot g_exists{"ds_exists", 0};
// The table is handed over without a count, so the null pointer at the end marks where it stops. A
// new slot has to be listed before it, or its id stays 0.
NameIdSlot* g_builtinSlots[] = {&g_listCreate,    &g_listAdd,    &g_listSort,   &g_listWrite,
                                &g_listFindValue, &g_mapCreate,  &g_mapAddList, &g_gridCreate,
                                &g_gridSet,       &g_gridGetSum, &g_exists,     nullptr};

// What the game saw.
double g_list = -1;
double g_map = -1;
double g_grid = -1;
std::string g_written;
std::vector<std::string> g_stepSaw;
int g_steps = 0;

// Calls the built-in bound to slot, as compiled game code does; the result.
RValue Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    // The built-in takes an array of pointers, while callers pass plain values. args is this
    // function's own copy and does not grow after this point, so the addresses stay good until the
    // call returns.
    std::vector<RValue*> pointers;
    // The loop variable has to be a reference: the address of a per-iteration copy would dangle
    // before the call.
    for (RValue& a : args)
    {
        pointers.push_back(&a);
    }
    RValue result{};
    // A built-in that writes no result then reads as undefined instead of as a real 0.
    SetUndefined(&result);
    CallBuiltinByIndex(self, self, &result, static_cast<int>(args.size()), slot.id,
                       pointers.data());
    return result;
}

void Create(VKObjectBase* self, VKObjectBase*)
{
    // Handles travel as reals, as in game code. They are kept in globals because Step needs the
    // same structures in later frames.
    g_list = Call(g_listCreate, self, {}).real;
    Call(g_listAdd, self, {Real(g_list), Real(3), Real(1), Real(2)});
    Call(g_listSort, self, {Real(g_list), Real(1)});
    RValue text = Call(g_listWrite, self, {Real(g_list)});
    // The text is copied into g_written before the value that owns it is released.
    g_written = GetValueString(&text);
    FreeValue(&text);
    g_map = Call(g_mapCreate, self, {}).real;
    RValue key{};
    MakeStringValue(&key, "items");
    Call(g_mapAddList, self, {Real(g_map), key, Real(g_list)});
    FreeValue(&key);
    // An array only the list holds: the list's collector proxy keeps it through the collections
    // of every frame.
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    // A slot has to exist before ElementAt(0) can be written.
    array->Grow(1);
    *array->ElementAt(0) = Real(42);
    RValue held = Array(array);
    Call(g_listAdd, self, {Real(g_list), held});
    // With this reference gone the list is the only holder, so reading 42 later proves that the
    // list kept the array alive.
    FreeValue(&held);
    g_grid = Call(g_gridCreate, self, {Real(2), Real(2)}).real;
    // Cell (1, 1) is the only one set; the other three keep their initial 0.
    Call(g_gridSet, self, {Real(g_grid), Real(1), Real(1), Real(5)});
}

void Step(VKObjectBase* self, VKObjectBase*)
{
    // The first step only counts. Reading in the second one means that the structures have already
    // lasted through a whole frame.
    if (++g_steps == 2)
    {
        for (int i = 0; i < 3; ++i)
        {
            g_stepSaw.push_back(Describe(Call(g_listFindValue, self, {Real(g_list), Real(i)})));
        }
        // The array was appended after the sort, so it sits at position 3, behind the sorted 1, 2
        // and 3.
        RValue array = Call(g_listFindValue, self, {Real(g_list), Real(3)});
        // Kind and length are checked before items[0] is read. If the list returns something else,
        // its description goes into g_stepSaw and the comparison fails with a readable text.
        g_stepSaw.push_back(GetValueKind(&array) == kKindArray && array.arr->length == 1
                                ? Describe(array.arr->items[0])
                                : Describe(array));
        FreeValue(&array);
        // Both corners count as part of the region: 0 + 0 + 0 + 5 = 5.
        g_stepSaw.push_back(
            Describe(Call(g_gridGetSum, self, {Real(g_grid), Real(0), Real(0), Real(1), Real(1)})));
        // The expected text is "1" and not "bool 1", so the built-in has to answer with a real.
        g_stepSaw.push_back(Describe(Call(g_exists, self, {Real(g_map), Real(kDSFamilyMap)})));
        g_pendingRoom = -100;
    }
}

NameIdSlot g_rowSlots[2] = {{"kfl_ds_Create", 100000}, {"kfl_ds_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_ds_Create", AsGameFunction(&Create), &g_rowSlots[0]},
    {"kfl_ds_Step", AsGameFunction(&Step), &g_rowSlots[1]},
};

// codeCount has to match the number of entries in g_rows. The last number of each event in
// DataStructureGame lines up with a place in that array, 0 for Create and 1 for Step, so the two
// change together.
void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

wadgen::Bytes DataStructureGame()
{
    return runtest::OneObjectGame("structures", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}});
}

}  // namespace

TEST(DataStructureGame, EventsUseStructuresAcrossFramesAndShutdownFreesThemAll)
{
    // This is a plain TEST without the fixture, so it resets the global state by hand. Structures
    // left by an earlier test would spoil the zero counts checked at the end.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_steps = 0;
    g_stepSaw.clear();
    DS_FreeAll();
    // Every step collects everything, so only what the structures keep alive survives.
    g_frameStepHooks.gcCollect = [](int) { GCCollectAll(); };

    const wadgen::Bytes bytes = DataStructureGame();
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "structures.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    EXPECT_NE(g_listCreate.id, 0) << "the loader bound the built-in ids";
    // Version 303, three numbers sorted ascending (written before the array joined).
    EXPECT_EQ(g_written,
              "2F01000003000000"
              "00000000000000000000F03F"
              "000000000000000000000040"
              "000000000000000000000840");
    // In order: the three sorted numbers, the array's element, the grid sum and the answer that
    // the map still exists.
    EXPECT_EQ(g_stepSaw, (std::vector<std::string>{"1", "2", "3", "42", "5", "1"}));
    int32_t used = 0;
    EXPECT_EQ(DS_CountLists(&used), 0) << "freed at shutdown";
    EXPECT_EQ(DS_CountMaps(&used), 0);
    EXPECT_EQ(DS_CountGrids(&used), 0);

    // The hooks and the pending room are process-wide, so they are put back for the tests that run
    // after this one.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_eventPassHooks = EventPassHooks{};
    g_pendingRoom = -1;
}

}  // namespace data_structure_game_test
