// The miscellaneous built-ins as a started game meets them: a wadgen data file run by the real
// program entry, whose compiled Create handler keeps variables by name on the global object and
// on itself, prints a long debug message and asks for the resource counts through the bound
// built-in ids; the debug console shows what a developer would read.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

namespace misc_builtins_game_test
{

using namespace runner;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

NameIdSlot g_globalSet{"variable_global_set", 0};
NameIdSlot g_globalGet{"variable_global_get", 0};
NameIdSlot g_instanceSet{"variable_instance_set", 0};
NameIdSlot g_instanceGet{"variable_instance_get", 0};
NameIdSlot g_namesCount{"variable_instance_names_count", 0};
NameIdSlot g_message{"show_debug_message", 0};
NameIdSlot g_debugEvent{"debug_event", 0};
NameIdSlot* g_builtinSlots[] = {&g_globalSet,  &g_globalGet, &g_instanceSet, &g_instanceGet,
                                &g_namesCount, &g_message,   &g_debugEvent,  nullptr};

std::vector<std::string> g_seen;

std::string Text(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    for (RValue& arg : args)
    {
        FreeValue(&arg);
    }
    std::string text = GetValueKind(&result) == kKindString ? GetValueString(&result)
                       : GetValueKind(&result) == kKindReal ? std::to_string(result.real)
                                                            : "other";
    FreeValue(&result);
    return text;
}

std::string LongText()
{
    std::string text;
    for (int i = 0; i < 2500; ++i)
    {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    const double id = static_cast<CInstance*>(self)->id;
    Text(g_globalSet, self, {StringValue("lives_left"), Real(4)});
    g_seen.push_back(Text(g_globalGet, self, {StringValue("lives_left")}));
    Text(g_instanceSet, self, {Real(id), StringValue("tag"), StringValue("hero")});
    g_seen.push_back(Text(g_instanceGet, self, {Real(-1), StringValue("tag")}));
    g_seen.push_back(Text(g_namesCount, self, {Real(id)}));
    Text(g_message, self, {StringValue(LongText().c_str())});
    Text(g_debugEvent, self, {StringValue("ResourceCounts")});
}

void OnStep(VKObjectBase*, VKObjectBase*)
{
    g_pendingRoom = kPendingRoomGameEnd;
}

NameIdSlot g_rowSlots[2] = {{"kfl_misc_Create", 100000}, {"kfl_misc_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_misc_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_misc_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

void FillTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(MiscBuiltinsGame, VariablesByNameMessagesAndResourceCountsInAStartedGame)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();

    const wadgen::Bytes bytes = runtest::CreateAndStepGame("miscgame", g_rows);
    ASSERT_FALSE(bytes.empty());
    std::string debug;
    const int code = runtest::RunGameFileWithDebugLog(bytes, &FillTable, &debug);

    EXPECT_EQ(code, 0) << debug;
    EXPECT_EQ(g_seen, (std::vector<std::string>{std::to_string(4.0), "hero", std::to_string(1.0)}));
    EXPECT_NE(debug.find(LongText() + "\n"), std::string::npos) << "the message arrives whole";
    EXPECT_NE(debug.find("Resource Counts\nDS Lists: 0\n"), std::string::npos) << debug;
    EXPECT_NE(debug.find("MP Grids: 0\nInstances: 1\nSprites: "), std::string::npos) << debug;

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

namespace
{

NameIdSlot g_perform{"event_perform", 0};
NameIdSlot* g_performSlots[] = {&g_perform, nullptr};
int g_entered = 0;
bool g_nesting = false;

// The Step handler performs its own event again from inside itself: the 33rd nested event is
// refused with the recursion text.
void OnNestingStep(VKObjectBase* self, VKObjectBase*)
{
    ++g_entered;
    std::fprintf(stderr, "entered %d\n", g_entered);
    if (g_nesting)
    {
        std::vector<RValue> args{Real(kEventStep), Real(0)};
        RValue result = runtest::CallBound(g_perform, self, args);
        FreeValue(&result);
        return;
    }
    g_nesting = true;
    std::vector<RValue> args{Real(kEventStep), Real(0)};
    RValue result = runtest::CallBound(g_perform, self, args);
    FreeValue(&result);
    g_nesting = false;
    g_pendingRoom = kPendingRoomGameEnd;
}

GameFunctionRow g_nestingRows[2] = {
    {"kfl_misc_Create", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {}), &g_rowSlots[0]},
    {"kfl_misc_Step", AsGameFunction(OnNestingStep), &g_rowSlots[1]},
};

void FillNestingTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_nestingRows;
    table.builtinNameSlots = g_performSlots;
}

}  // namespace

// A runtime error ends the game with exit code 1 and its report: the child process of the death
// test runs the game, and each handler that starts says its depth on the error stream.
TEST(MiscBuiltinsGameDeathTest, TheThirtyThirdNestedEventEndsTheGameWithTheRecursionText)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const wadgen::Bytes bytes = runtest::CreateAndStepGame("nestgame", g_nestingRows);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EXIT(
        {
            g_frameTickHooks = FrameTickHooks{};
            g_frameStepHooks = FrameStepHooks{};
            g_pendingRoom = -1;
            std::string debug;
            std::exit(runtest::RunGameFileWithDebugLog(bytes, &FillNestingTable, &debug));
        },
        testing::ExitedWithCode(1),
        testing::AllOf(testing::HasSubstr("entered 32\n"),
                       testing::Not(testing::HasSubstr("entered 33\n")),
                       testing::HasSubstr("PerformEvent recursion depth failure - check for "
                                          "infinite loops, check objects for parenting")));
}

}  // namespace misc_builtins_game_test
