// The library built-ins as game logic meets them: a data file from wadgen started by the real
// program entry, whose compiled Create handler calls maths, string, array, method and date
// built-ins by the ids the loader bound into its name slots (sorting with a script of the game as
// the comparison), and whose Step ends the game.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Math.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BoundGame.h"
#include "Support/LoadedGameTest.h"
#include "Support/RunGameFile.h"
#include "wadgen/ChunkObjt.h"
#include "wadgen/ChunkRoom.h"
#include "wadgen/DataFile.h"
#include "wadgen/GameHeader.h"
#include "wadgen/Scripts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace library_game_test
{

using namespace runner;

namespace
{

// Each result as text, in call order. Text lets numbers, strings and failures of any kind stand in
// one list.
std::vector<std::string> g_seen;

// The built-ins the game calls, bound by name at load.
NameIdSlot g_pointDirection{"point_direction", 0};
NameIdSlot g_stringUpper{"string_upper", 0};
NameIdSlot g_stringPos{"string_pos", 0};
NameIdSlot g_arrayCreate{"array_create", 0};
NameIdSlot g_arrayPush{"array_push", 0};
NameIdSlot g_arrayLength{"array_length", 0};
NameIdSlot g_randomSetSeed{"random_set_seed", 0};
NameIdSlot g_random{"random", 0};
NameIdSlot g_method{"method", 0};
NameIdSlot g_methodGetIndex{"method_get_index", 0};
NameIdSlot g_dateValid{"date_valid_datetime", 0};
NameIdSlot g_arraySort{"array_sort", 0};
NameIdSlot g_arrayGet{"array_get", 0};
// The test walks this list up to the null pointer to check the ids, so a slot left out here would
// be neither bound nor checked.
NameIdSlot* g_builtinSlots[] = {
    &g_pointDirection, &g_stringUpper,   &g_stringPos, &g_arrayCreate, &g_arrayPush,
    &g_arrayLength,    &g_randomSetSeed, &g_random,    &g_method,      &g_methodGetIndex,
    &g_dateValid,      &g_arraySort,     &g_arrayGet,  nullptr};

// Calls the built-in bound in slot with the values; the result is the caller's to free.
RValue CallById(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    // The built-in takes pointers to its arguments. They point into args, which must not grow or
    // shrink once they are taken.
    std::vector<RValue*> pointers;
    for (RValue& arg : args)
    {
        pointers.push_back(&arg);
    }
    RValue result{};
    // A built-in that writes no result thus leaves undefined and not stray contents.
    SetUndefined(&result);
    CallBuiltinByIndex(self, self, &result, static_cast<int>(args.size()), slot.id,
                       pointers.data());
    return result;
}

// Takes over the value: it is freed once the text is made, so a result can be passed straight in,
// but a value still needed afterwards must not be.
std::string Describe(RValue v)
{
    std::string text;
    switch (GetValueKind(&v))
    {
        case kKindReal:
        {
            char number[40];
            // Seventeen significant digits are enough to tell any two doubles apart, so comparing
            // the text is as strict as comparing the number.
            std::snprintf(number, sizeof number, "%.17g", v.real);
            text = number;
            break;
        }
        case kKindString:
            text = std::string("\"") + GetValueString(&v) + "\"";
            break;
        case kKindArray:
            text = "array";
            break;
        default:
            text = "kind " + std::to_string(GetValueKind(&v));
    }
    FreeValue(&v);
    return text;
}

using runner::test::StringValue;

using runner::test::Real;

// Exercises one group of built-ins after another. Arguments remain owned by this handler, which
// frees strings, arrays and methods itself after their last use.
void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    // From (0,0) to (0,10) is straight down, because y grows downwards, and that is 270 degrees.
    g_seen.push_back(
        Describe(CallById(g_pointDirection, self, {Real(0), Real(0), Real(0), Real(10)})));
    RValue abc = StringValue("abc");
    g_seen.push_back(Describe(CallById(g_stringUpper, self, {abc})));
    // The searched text is the two-byte UTF-8 form of one character. Positions count from 1, and
    // it is the second character, so 2 is expected.
    RValue sub = StringValue("\xC3\xA9");
    RValue hello = StringValue("h\xC3\xA9llo");
    g_seen.push_back(Describe(CallById(g_stringPos, self, {sub, hello})));
    for (RValue* v : {&abc, &sub, &hello})
    {
        FreeValue(v);
    }

    // The array goes from 7,7 to 7,7,1,2, which gives length 4 and, once sorted, 1,2,7,7. Push and
    // sort change this same array, so it is freed only after the reads.
    RValue array = CallById(g_arrayCreate, self, {Real(2), Real(7)});
    RValue pushed = CallById(g_arrayPush, self, {array, Real(1), Real(2)});
    FreeValue(&pushed);
    g_seen.push_back(Describe(CallById(g_arrayLength, self, {array})));
    // Sorted by the script with id 100000, which orders numbers ascending.
    RValue sorted = CallById(g_arraySort, self, {array, Real(kScriptIdBase)});
    FreeValue(&sorted);
    for (int i = 0; i < 4; ++i)
    {
        g_seen.push_back(Describe(CallById(g_arrayGet, self, {array, Real(i)})));
    }
    FreeValue(&array);

    // A fixed seed makes the following random number repeatable, so the test can expect its exact
    // digits.
    RValue seeded = CallById(g_randomSetSeed, self, {Real(12345)});
    FreeValue(&seeded);
    g_seen.push_back(Describe(CallById(g_random, self, {Real(100)})));

    // A method of the script with id 100000, and the id it gives back.
    RValue undefined{};
    // An undefined first argument creates the method without tying it to an instance.
    SetUndefined(&undefined);
    RValue method = CallById(g_method, self, {undefined, Real(kScriptIdBase)});
    g_seen.push_back(Describe(CallById(g_methodGetIndex, self, {method})));
    FreeValue(&method);

    // 29 February exists in 2024, a leap year, so the date counts as valid.
    g_seen.push_back(Describe(
        CallById(g_dateValid, self, {Real(2024), Real(2), Real(29), Real(0), Real(0), Real(0)})));
}

// Ends the game through the pending room and not through game_end, so no exit code is given and
// the run returns 0.
void OnStep(VKObjectBase*, VKObjectBase*)
{
    g_pendingRoom = kPendingRoomGameEnd;
}

// The script: (a, b) -> a - b.
RValue& Helper(VKObjectBase*, VKObjectBase*, RValue& result, int argc, RValue** args)
{
    // A negative number puts the first argument earlier. Any other count of arguments answers 0,
    // meaning equal.
    result = Real(argc == 2 ? args[0]->real - args[1]->real : 0);
    return result;
}

// These ids number the compiled functions. The script id 100000 used for sorting is a separate
// numbering: it names the first script, whose code is row 2 here.
NameIdSlot g_rowSlots[3] = {
    {"kfl_lib_Create", 100000}, {"kfl_lib_Step", 100001}, {"kfl_Script_helper", 100002}};
GameFunctionRow g_rows[3] = {
    {"kfl_lib_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_lib_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
    {"kfl_Script_helper", AsGameFunction(Helper), &g_rowSlots[2]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 3;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

wadgen::Bytes LibraryGame()
{
    return runtest::OneObjectGame(
        "library", g_rows, {{kEventCreate, 0, 0}, {kEventStep, 0, 1}}, [](wadgen::DataFile& f) {
            // Entry 0 of the script chunk points to row 2 of g_rows, the helper; moving the rows
            // means changing this number too.
            wadgen::addScriptChunk(f, {wadgen::ScriptEntry{"kfl_Script_helper", 2}});
        });
}

}  // namespace

TEST(LibraryGame, CompiledCodeCallsTheLibraryBuiltinsByTheirBoundIds)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();

    const wadgen::Bytes bytes = LibraryGame();
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "library.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    for (NameIdSlot* const* slot = g_builtinSlots; *slot != nullptr; ++slot)
    {
        EXPECT_GT((*slot)->id, 0) << (*slot)->name << " bound at load";
    }
    // The order follows the Create handler: direction, upper case, position, length, four sorted
    // elements, random number, script id, date check.
    const std::vector<std::string> expected = {
        "270", "\"ABC\"", "2", "4", "1", "2", "7", "7", "62.179731018841267", "100000", "1",
    };
    EXPECT_EQ(g_seen, expected);

    // Cleared again so that the pending game end and the hooks of this run do not reach a later
    // test.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace library_game_test
