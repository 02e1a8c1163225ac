// The event, alarm and game-speed built-ins through their registered rows: event_inherited up a
// chain of parents, event_user's event number, where a script error of a performed event goes,
// the alarm bounds and the game clock's speed.
#include "ObjectRuntimeFixture.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Run/GameData.h"
#include "Files/Variable/GameClock.h"
#include "Platform/Console.h"
#include "Support/BuiltinCall.h"

#include <string>
#include <vector>

namespace runner::test::misc_builtins_test
{
namespace
{

// Registers the built-ins for every test and reaches them as a game would, by name. Tests read a
// call's result from Call's return value and its error text from the error member.
class MiscBuiltins : public ObjectWorld
{
protected:
    void SetUp() override
    {
        ObjectWorld::SetUp();
        InitMiscFunctions();
    }
    void TearDown() override
    {
        // The function table and the game clock are global, so both are emptied or reset here to
        // keep one test's rows and speed out of the next.
        FreeBuiltinFunctions();
        g_gameClock.SetFPS(0, 0);
        ObjectWorld::TearDown();
    }

    // Finds the row by name, turns the numbers into real values and calls the registered function
    // with the same instance as self and other. The result is the number returned, or -1000 when
    // the row is missing or the answer is not a real.
    double Call(const char* name, CInstance* self, std::vector<double> numbers)
    {
        const int index = FindBuiltinIndex(name);
        EXPECT_GE(index, 0) << name;
        // EXPECT_GE lets the test go on, so a missing row has to leave here before its index is
        // used.
        if (index < 0)
        {
            return -1000;
        }
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(index, &record, &function, &argc);
        std::vector<RValue> args(numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i)
        {
            args[i].kind = kKindReal;
            args[i].flags = 0;
            args[i].real = numbers[i];
        }
        RValue result{};
        // A function that stores no result leaves this undefined, which Call reports as -1000
        // rather than as 0.
        SetUndefined(&result);
        // Every completed call overwrites error, so a test has to look at it before it calls
        // again.
        error = RaisedMessage(
            [&] { function(&result, self, self, static_cast<int>(args.size()), args.data()); });
        return GetValueKind(&result) == kKindReal ? result.real : -1000;
    }

    std::string error;
};

// The chain is C to B to A, with B lacking a Step handler. C climbs through the registered row,
// while A and D call the C++ function directly, and both of these have no parent to climb to.
TEST_F(MiscBuiltins, EventInheritedClimbsOneParentPerCall)
{
    AddType(0);     // A
    AddType(1, 0);  // B, without a Step of its own
    AddType(2, 1);  // C
    AddType(3);     // D, no parent
    AddHandler(0, kEventStep, 0, [this](CInstance* self, CInstance* other) {
        trace.push_back("A");
        Misc_EventInherited(self, other);
    });
    AddHandler(2, kEventStep, 0, [this](CInstance* self, CInstance*) {
        trace.push_back("C");
        Call("event_inherited", self, {});
    });
    AddHandler(3, kEventStep, 0, [this](CInstance* self, CInstance* other) {
        trace.push_back("D");
        Misc_EventInherited(self, other);
    });
    Link();
    CInstance* c = Make(2);
    CInstance* d = Make(3);

    PerformInstanceEvent(c, c, kEventStep, 0);
    // C's one call passes over B and runs A once; A's own call at the top of the chain adds
    // nothing.
    EXPECT_EQ(trace, (std::vector<std::string>{"C", "A"}));
    // Once the outermost event has ended, no event owner may be left behind.
    EXPECT_EQ(CurrentEvent().owner, -1);

    trace.clear();
    PerformInstanceEvent(d, d, kEventStep, 0);
    // Called outside an event there is nothing to inherit from, so the trace stays at the single
    // D.
    Misc_EventInherited(d, d);  // no event runs
    EXPECT_EQ(trace, (std::vector<std::string>{"D"}));
}

// Both numbers have a handler, so a missing or doubled offset would show in the trace:
// event_user(3) has to run 3 + 10 = 13, while event_perform takes its 3 as it is.
TEST_F(MiscBuiltins, EventUserRunsOtherEventTenHigher)
{
    AddType(0);
    AddTracer(0, kEventOther, 13, "user3");
    AddTracer(0, kEventOther, 3, "other3");
    Link();
    CInstance* self = Make(0);
    Call("event_user", self, {3});
    Call("event_perform", self, {kEventOther, 3});
    EXPECT_EQ(trace, (std::vector<std::string>{"user3", "other3"}));
}

// The error is raised inside the performed event, not by the built-in itself, and has to come out
// of the outer call with its text unchanged.
TEST_F(MiscBuiltins, ErrorsOfPerformObjectReachTheCaller)
{
    AddType(0);
    AddHandler(0, kEventOther, 10, [](CInstance*, CInstance*) { ReportRuntimeError("inner"); });
    Link();
    CInstance* self = Make(0);
    // The arguments are the object index, the event type and the event number, here 10 to match
    // the handler.
    Call("event_perform_object", self, {0, kEventOther, 10});
    EXPECT_EQ(error, "inner");
}

TEST_F(MiscBuiltins, AlarmsKeepTheirBounds)
{
    AddType(0);
    Link();
    CInstance* self = Make(0);
    struct Case
    {
        double index, value, read;
    };
    // Index 0 shows that the fraction is dropped, 2.9 becoming 2, and 11 is the last alarm.
    // Indices 12 and -1 lie just outside: the write is ignored and the read answers -1.
    const Case cases[] = {{0, 2.9, 2}, {11, 5, 5}, {12, 7, -1}, {-1, 7, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        Call("alarm_set", self, {c.index, c.value});
        EXPECT_EQ(Call("alarm_get", self, {c.index}), c.read);
    }
    // Alarms 0 and 11 were set above; those between them must still hold -1, so no write landed in
    // a wrong slot.
    for (int i = 1; i < 11; ++i)
    {
        EXPECT_EQ(self->alarms[i], -1) << i;
    }
}

// The last argument picks the unit: 0 for frames per second, 1 for microseconds per frame. Each is
// 1,000,000 divided by the other, so 60 frames read back as about 16,666.67 microseconds and
// 20,000 microseconds as 50 frames.
TEST_F(MiscBuiltins, GameSpeedInFramesOrMicroseconds)
{
    Call("game_set_speed", nullptr, {60, 0});
    EXPECT_EQ(Call("game_get_speed", nullptr, {0}), 60);
    EXPECT_DOUBLE_EQ(Call("game_get_speed", nullptr, {1}), 1000000.0 / 60);
    Call("game_set_speed", nullptr, {20000, 1});
    EXPECT_DOUBLE_EQ(Call("game_get_speed", nullptr, {0}), 50);
    // Zero microseconds cannot be divided into a rate; it gives a speed of 0.
    Call("game_set_speed", nullptr, {0, 1});
    EXPECT_EQ(Call("game_get_speed", nullptr, {0}), 0);
    // A negative speed is refused with an error instead of being stored.
    Call("game_set_speed", nullptr, {-1, 0});
    EXPECT_EQ(error, "game_set_speed() - game time can't run backwards");
}

TEST_F(MiscBuiltins, ExtensionOptionsNeedTwoArguments)
{
    // One argument is enough to reach the function but not to satisfy it, so the count is checked
    // by the function itself.
    Call("extension_get_string", nullptr, {1});
    EXPECT_EQ(error, "extension_get_string() - should be passed two parameters");
}

// Debug commands are known by their first characters; each answers a struct of its figures.
TEST_F(MiscBuiltins, DebugEventMatchesCommandPrefixesAndCountsResourcesInOrder)
{
    // The trace switch is global and is flipped by the commands below, so its value is put back at
    // the end. This local hides the fixture's trace list.
    const bool trace = g_vmTrace;
    auto debugEvent = [this](const char* command) {
        RValue text = StringValue(command);
        RValue answer = CallBuiltin("debug_event", {text}, &error);
        // The command text is released once the call is over; the answer is handed on to the test.
        FreeValue(&text);
        return answer;
    };
    RValue figures = debugEvent("VMTraceOnly");
    EXPECT_TRUE(g_vmTrace) << "\"VMTraceOn\" is its first 9 characters";
    EXPECT_EQ(GetValueKind(&figures), kKindObject);
    debugEvent("VMTraceOff");
    EXPECT_FALSE(g_vmTrace);

    RValue memory = debugEvent("DumpMe");
    // An ASSERT, because the next line follows the object pointer.
    ASSERT_EQ(GetValueKind(&memory), kKindObject);
    const RValue* used = memory.obj->FindPropertyByName("totalUsed");
    ASSERT_NE(used, nullptr);
    // The memory total is a 64-bit integer, unlike the resource figures further down, which are
    // reals.
    EXPECT_EQ(GetValueKind(used), kKindInt64);
    EXPECT_GT(used->i64, 0);

    ConsoleSettings& settings = GetConsoleSettings();
    const bool speaking = settings.debugOutput;
    // The counts are also printed, and the test needs that text, so debug output is switched on
    // just for the captured call.
    settings.debugOutput = true;
    testing::internal::CaptureStdout();
    RValue counts = debugEvent("ResourceCounts");
    const std::string printed = testing::internal::GetCapturedStdout();
    settings.debugOutput = speaking;
    const char* const order[] = {"Resource Counts\n", "DS Lists: ",
                                 "DS Maps: ",         "DS Queues: ",
                                 "DS Grids: ",        "DS Priority: ",
                                 "DS Stacks: ",       "MP Grids: ",
                                 "Instances: ",       "Sprites: ",
                                 "Surfaces: ",        "Paths: ",
                                 "Buffers: ",         "Fonts: ",
                                 "Rooms: ",           "Timelines: ",
                                 "Audio Emitters: ",  "Particle Systems: ",
                                 "Particle Types: ",  "Particle Emitters: "};
    // Each search starts one character after the previous match, so a label that is printed too
    // early is not found and the order is checked along with the presence.
    size_t at = 0;
    for (const char* line : order)
    {
        SCOPED_TRACE(line);
        const size_t found = printed.find(line, at);
        ASSERT_NE(found, std::string::npos) << printed;
        at = found + 1;
    }
    ASSERT_EQ(GetValueKind(&counts), kKindObject);
    for (const char* key : {"listCount", "mapMaxIndex", "mpGridCount", "bufferMaxIndex"})
    {
        SCOPED_TRACE(key);
        const RValue* value = counts.obj->FindPropertyByName(key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(GetValueKind(value), kKindReal);
    }
    g_vmTrace = trace;
}

// A long message goes out whole, in pieces the console does not cut (1,023 + 1,023 + 454 bytes
// for 2,500), and game text is never a format.
TEST_F(MiscBuiltins, DebugMessagesArePrintedWholeAndVerbatim)
{
    std::string longText;
    for (int i = 0; i < 2500; ++i)
    {
        // The alphabet repeats every 26 letters and a piece of 1,023 bytes is 39 rounds plus 9, so
        // a lost or doubled piece would break the sequence at the seam.
        longText += static_cast<char>('a' + i % 26);
    }
    // A new-format console cuts each write at its buffer's size.
    ConsoleSettings& settings = GetConsoleSettings();
    // A full copy, not a reference, so one assignment at the end restores every setting.
    const ConsoleSettings saved = settings;
    settings.debugOutput = true;
    settings.newFormat = true;
    // The second text is full of conversions: passed on as a format, %s and %n would look for
    // arguments that nobody gave.
    for (const std::string& text : {longText, std::string("%s%n 100%")})
    {
        testing::internal::CaptureStdout();
        RValue message = StringValue(text.c_str());
        CallBuiltin("show_debug_message", {message}, &error);
        FreeValue(&message);
        // One newline closes the whole message; the seams between the pieces must not add any.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), text + "\n");
    }
    settings = saved;
}

// The group's rows keep the table's order: anchors of each block in rising order, and the 16
// variable rows side by side.
TEST_F(MiscBuiltins, RowsKeepTheirOrderAndTheVariableRowsSitTogether)
{
    // Two separate version flags are switched on for this test, so both are saved and restored.
    const bool saved = GameData().header.version2;
    const bool savedVersion2 = g_version2;
    // SetUp has already filled the table under the earlier flags. It is emptied first so that the
    // indices below come from the version 2 registration alone.
    FreeBuiltinFunctions();
    GameData().header.version2 = true;
    g_version2 = true;
    InitMiscFunctions();
    const char* const anchors[] = {"event_inherited",
                                   "event_perform_object",
                                   "external_define",
                                   "external_call",
                                   "external_free",
                                   "window_handle",
                                   "window_device",
                                   "show_debug_message",
                                   "show_debug_overlay",
                                   "debug_event",
                                   "debug_get_callstack",
                                   "gif_open",
                                   "alarm_set",
                                   "alarm_get",
                                   "variable_global_exists",
                                   "variable_struct_remove",
                                   "gc_collect",
                                   "gc_get_target_frame_time",
                                   "clipboard_has_text",
                                   "clipboard_set_text",
                                   "clipboard_get_text",
                                   "date_current_datetime",
                                   "date_get_timezone",
                                   "game_set_speed",
                                   "game_get_speed",
                                   "extension_get_string"};
    // Each name is compared with the one before it. Other rows may stand between two anchors, so
    // only a higher index is asked for.
    for (size_t i = 1; i < std::size(anchors); ++i)
    {
        SCOPED_TRACE(anchors[i]);
        EXPECT_GT(FindBuiltinIndex(anchors[i]), FindBuiltinIndex(anchors[i - 1]));
    }
    // The rows before and after the block are listed too, which pins both ends: exactly 16 rows
    // fit between alarm_get and gc_collect.
    const char* const variables[] = {"alarm_get",
                                     "variable_global_exists",
                                     "variable_global_get",
                                     "variable_global_set",
                                     "variable_instance_exists",
                                     "variable_instance_get",
                                     "variable_instance_set",
                                     "variable_instance_get_names",
                                     "variable_instance_names_count",
                                     "variable_struct_exists",
                                     "variable_struct_get",
                                     "variable_struct_set",
                                     "variable_struct_set_pre",
                                     "variable_struct_set_post",
                                     "variable_struct_get_names",
                                     "variable_struct_names_count",
                                     "variable_struct_remove",
                                     "gc_collect"};
    for (size_t i = 1; i < std::size(variables); ++i)
    {
        SCOPED_TRACE(variables[i]);
        EXPECT_EQ(FindBuiltinIndex(variables[i]), FindBuiltinIndex(variables[i - 1]) + 1);
    }
    GameData().header.version2 = saved;
    g_version2 = savedVersion2;
}

// GIF capture belongs to games of major version 2 or more and sits right after the debug
// built-ins, before the alarms.
TEST_F(MiscBuiltins, GifCaptureFollowsTheDebugRowsInVersionTwoGames)
{
    const bool saved = GameData().header.version2;
    FreeBuiltinFunctions();
    // Registration reads the flag, so it has to be set between emptying the table and filling it
    // again.
    GameData().header.version2 = false;
    InitMiscFunctions();
    EXPECT_LT(FindBuiltinIndex("gif_open"), 0);
    // The alarm row is still there, so the missing GIF row is a choice of version and not an empty
    // table.
    EXPECT_GE(FindBuiltinIndex("alarm_set"), 0);

    FreeBuiltinFunctions();
    GameData().header.version2 = true;
    InitMiscFunctions();
    // Every step must be exactly one row, so the four GIF rows fill the whole space between the
    // last debug row and the first alarm row.
    const char* const order[] = {"debug_get_callstack", "gif_add_surface", "gif_save",
                                 "gif_save_buffer",     "gif_open",        "alarm_set"};
    for (size_t i = 1; i < std::size(order); ++i)
    {
        SCOPED_TRACE(order[i]);
        EXPECT_EQ(FindBuiltinIndex(order[i]), FindBuiltinIndex(order[i - 1]) + 1);
    }
    GameData().header.version2 = saved;
}

}  // namespace
}  // namespace runner::test::misc_builtins_test
