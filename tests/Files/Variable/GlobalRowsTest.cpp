// The global rows of the built-in variable table: the registration order the interpreter relies
// on, the conversions of the setters, the read-only rows, the script's arguments, the constants
// and the game state kept in the game-state globals.
#include "GlobalRowsTestSupport.h"

#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/IO/IO_Main.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Run/GameData.h"
#include "Files/Script/Script_Main.h"

#include <bit>
#include <cmath>
#include <set>
#include <string>

namespace global_rows_test
{

using namespace globalrows;
using namespace runner;

namespace
{

// The global rows in the order they must be registered; a name in this list marked true is
// read-only.
struct OrderedRow
{
    const char* name;
    // True expects a row with no setter and a writable flag of 0.
    bool readOnly;
};

// The position counts as much as the name: the entry at place n must get the id of the first
// global row plus n. A row added, dropped or moved in the table shifts the ids of those after it,
// so this list has to change with it.
constexpr OrderedRow kExpectedOrder[] = {
    {"argument_relative", true},
    {"argument", false},
    {"argument0", false},
    {"argument1", false},
    {"argument2", false},
    {"argument3", false},
    {"argument4", false},
    {"argument5", false},
    {"argument6", false},
    {"argument7", false},
    {"argument8", false},
    {"argument9", false},
    {"argument10", false},
    {"argument11", false},
    {"argument12", false},
    {"argument13", false},
    {"argument14", false},
    {"argument15", false},
    {"argument_count", true},
    {"debug_mode", true},
    {"pointer_invalid", true},
    {"pointer_null", true},
    {"undefined", true},
    {"NaN", true},
    {"infinity", true},
    {"room", false},
    {"room_first", true},
    {"room_last", true},
    {"transition_kind", false},
    {"transition_steps", false},
    {"score", false},
    {"lives", false},
    {"health", false},
    {"game_id", true},
    {"game_display_name", true},
    {"game_project_name", true},
    {"game_save_id", true},
    {"working_directory", true},
    {"temp_directory", true},
    {"program_directory", true},
    {"instance_count", true},
    {"instance_id", true},
    {"room_width", false},
    {"room_height", false},
    {"room_caption", false},
    {"room_speed", false},
    {"room_persistent", false},
    {"background_color", false},
    {"background_showcolor", false},
    {"background_colour", false},
    {"background_showcolour", false},
    {"background_visible", false},
    {"background_foreground", false},
    {"background_index", false},
    {"background_x", false},
    {"background_y", false},
    {"background_width", true},
    {"background_height", true},
    {"background_htiled", false},
    {"background_vtiled", false},
    {"background_xscale", false},
    {"background_yscale", false},
    {"background_hspeed", false},
    {"background_vspeed", false},
    {"background_blend", false},
    {"background_alpha", false},
    {"view_enabled", false},
    {"view_current", true},
    {"view_visible", false},
    {"view_xview", false},
    {"view_yview", false},
    {"view_wview", false},
    {"view_hview", false},
    {"view_xport", false},
    {"view_yport", false},
    {"view_wport", false},
    {"view_hport", false},
    {"view_angle", false},
    {"view_hborder", false},
    {"view_vborder", false},
    {"view_hspeed", false},
    {"view_vspeed", false},
    {"view_object", false},
    {"view_surface_id", false},
    {"view_camera", false},
    {"mouse_x", true},
    {"mouse_y", true},
    {"mouse_button", false},
    {"mouse_lastbutton", false},
    {"keyboard_key", false},
    {"keyboard_lastkey", false},
    {"keyboard_lastchar", false},
    {"keyboard_string", false},
    {"cursor_sprite", false},
    {"show_score", false},
    {"show_lives", false},
    {"show_health", false},
    {"caption_score", false},
    {"caption_lives", false},
    {"caption_health", false},
    {"fps", true},
    {"fps_real", true},
    {"current_time", true},
    {"current_year", true},
    {"current_month", true},
    {"current_day", true},
    {"current_weekday", true},
    {"current_hour", true},
    {"current_minute", true},
    {"current_second", true},
    {"event_type", true},
    {"event_number", true},
    {"event_object", true},
    {"event_action", true},
    {"error_occurred", false},
    {"error_last", false},
    {"application_surface", true},
    {"font_texture_page_size", false},
    {"os_type", true},
    {"os_device", true},
    {"os_version", true},
    {"os_browser", true},
    {"browser_width", true},
    {"browser_height", true},
};

// Arguments of a pretend script call, freed when the test ends.
class ScriptArguments
{
public:
    // Points the interpreter's argument globals at this object's own array until the destructor
    // puts the old ones back. Takes at most 16 numbers, so that the slot past the last one still
    // lies inside the array.
    explicit ScriptArguments(std::initializer_list<double> numbers)
    {
        int i = 0;
        for (double number : numbers)
        {
            values_[i++] = Real(number);
        }
        savedValues_ = g_scriptArguments;
        savedCount_ = g_scriptArgumentCount;
        g_scriptArguments = values_;
        g_scriptArgumentCount = i;
    }
    ~ScriptArguments()
    {
        // Frees the unused slots too, since a test may have left a string or an array in a slot
        // through a write.
        for (RValue& value : values_)
        {
            FreeValue(&value);
        }
        g_scriptArguments = savedValues_;
        g_scriptArgumentCount = savedCount_;
    }
    // A copy would restore the globals a second time, and they would still point at the first
    // object's array.
    ScriptArguments(const ScriptArguments&) = delete;
    ScriptArguments& operator=(const ScriptArguments&) = delete;

    // Not checked against the argument count, so a test can look at slots that were not passed.
    RValue& operator[](int i) { return values_[i]; }
    // The slot just past the passed arguments, which no write may reach.
    RValue& Beyond() { return values_[g_scriptArgumentCount]; }

private:
    // Sixteen arguments and one slot more for Beyond(). Slots that are not filled stay zeroed,
    // which reads as the real 0.0.
    RValue values_[17] = {};
    RValue* savedValues_ = nullptr;
    int savedCount_ = 0;
};

using GlobalRows = GlobalRowsTable;

}  // namespace

TEST_F(GlobalRows, RegisterInTheirOrderRightAfterTheInstanceRows)
{
    // The instance rows take the ids from 0 up, so their count is the id of the first global row.
    const int first = GetBuiltinInstanceVariableCount();
    EXPECT_EQ(FindBuiltinVariable("argument_relative"), first);
    int id = first;
    for (const OrderedRow& row : kExpectedOrder)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FindBuiltinVariable(row.name), id);
        ++id;
    }
    // After the loop id is one past the last listed row, so an extra row registered behind the
    // list fails here.
    EXPECT_EQ(GetBuiltinVariableCount(), id);
}

TEST_F(GlobalRows, ArgumentKFollowsArgument)
{
    const int32_t argument = FindBuiltinVariable("argument");
    for (int k = 0; k < 16; ++k)
    {
        const std::string name = "argument" + std::to_string(k);
        SCOPED_TRACE(name);
        // The id can be computed from k: argument0 is one past "argument", argument3 is four past
        // it.
        EXPECT_EQ(FindBuiltinVariable(name.c_str()), argument + 1 + k);
    }
}

TEST_F(GlobalRows, ExactlyTheReadOnlyRowsHaveNoSetter)
{
    for (const OrderedRow& row : kExpectedOrder)
    {
        SCOPED_TRACE(row.name);
        const BuiltinVariableRecord* record =
            GetBuiltinVariableRecord(FindBuiltinVariable(row.name));
        // Stops at a name that was not found, before the record is read.
        ASSERT_NE(record, nullptr);
        EXPECT_NE(record->getter, nullptr);
        // Compares two truth values, so it catches a setter on a read-only row as well as a
        // missing one on a writable row.
        EXPECT_EQ(record->setter == nullptr, row.readOnly);
        EXPECT_EQ(record->writable, row.readOnly ? 0 : 1);
    }
}

TEST_F(GlobalRows, BritishColourNamesShareTheirRows)
{
    const auto* color = GetBuiltinVariableRecord(Row("background_color"));
    const auto* colour = GetBuiltinVariableRecord(Row("background_colour"));
    // The two spellings have ids of their own but the same functions, so a write through one is
    // seen through the other.
    EXPECT_EQ(color->getter, colour->getter);
    EXPECT_EQ(color->setter, colour->setter);
    const auto* show = GetBuiltinVariableRecord(Row("background_showcolor"));
    const auto* showBritish = GetBuiltinVariableRecord(Row("background_showcolour"));
    EXPECT_EQ(show->getter, showBritish->getter);
    EXPECT_EQ(show->setter, showBritish->setter);
}

TEST_F(GlobalRows, BuildingTheTableAgainGivesTheSameIds)
{
    const int32_t score = Row("score");
    const int count = GetBuiltinVariableCount();
    // Runs on a table that is already built, without a reset in between. It has to start over:
    // appending would raise the count.
    BuiltinVariables_Init();
    EXPECT_EQ(Row("score"), score);
    EXPECT_EQ(GetBuiltinVariableCount(), count);
}

TEST_F(GlobalRows, WholeNumbersRoundHalvesToEven)
{
    struct Case
    {
        double written;
        double read;
    };
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2, and 0.5 gives 0. Values beyond 32
    // bits stop at the nearest limit, so 1e12 reads 2147483647, and NaN becomes 0.
    const Case cases[] = {{0.5, 0},
                          {1.5, 2},
                          {2.5, 2},
                          {-0.5, 0},
                          {-1.5, -2},
                          {0.49, 0},
                          {3.7, 4},
                          {-3.7, -4},
                          {7, 7},
                          {1e12, 2147483647},
                          {-1e12, -2147483648.0},
                          {NAN, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        ASSERT_TRUE(Write("score", c.written));
        EXPECT_EQ(Number("score"), c.read);
        // The cast is exact because the expected values are whole and lie within 32 bits.
        EXPECT_EQ(g_gameGlobals.score, static_cast<int32_t>(c.read));
    }
}

TEST_F(GlobalRows, FlagsNeedAWholeNumberOfOneOrMore)
{
    struct Case
    {
        double written;
        bool flag;
    };
    // The number is rounded first and then compared with 1: 0.5 rounds to 0 and is off, 0.51
    // rounds to 1 and is on. -3 is not zero but is still off, so a plain test against zero would
    // be wrong.
    const Case cases[] = {{0.5, false}, {1.5, true}, {0.51, true}, {1, true},
                          {-3, false},  {0, false},  {250, true}};
    for (const char* name : {"show_score", "show_lives", "show_health"})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << name << ' ' << c.written);
            ASSERT_TRUE(Write(name, c.written));
            EXPECT_EQ(Number(name), c.flag ? 1.0 : 0.0);
        }
    }
}

TEST_F(GlobalRows, NumbersComeFromOtherKindsThroughTheConversion)
{
    // Built by hand, so the kind has to match the member that was filled: a bool keeps its number
    // in real, an int64 in i64.
    RValue flag{};
    flag.real = 1.0;
    flag.kind = kKindBool;
    ASSERT_TRUE(Write("score", flag));
    EXPECT_EQ(Number("score"), 1.0);

    RValue whole{};
    whole.i64 = 42;
    whole.kind = kKindInt64;
    ASSERT_TRUE(Write("health", whole));
    EXPECT_EQ(g_gameGlobals.health, 42.0);

    Held undefined;
    // An undefined value has no number and raises. The wording is left open; the check is that
    // there is a message.
    EXPECT_NE(RaisedMessage([&] { Write("score", undefined.value); }), "");
}

TEST_F(GlobalRows, ShowScoreMarksTheScoreDisplaySet)
{
    EXPECT_EQ(Number("show_score"), 1.0);
    EXPECT_EQ(Number("show_lives"), 0.0);
    EXPECT_FALSE(g_gameGlobals.scoreDisplaySet);
    Write("show_lives", 1);
    EXPECT_FALSE(g_gameGlobals.scoreDisplaySet);
    // Writing 0 turns the display off but still records that the game has set it. The write to
    // show_lives above leaves that mark alone.
    Write("show_score", 0);
    EXPECT_TRUE(g_gameGlobals.scoreDisplaySet);
    EXPECT_FALSE(g_gameGlobals.showScore);
}

TEST_F(GlobalRows, ArgumentKReadsAPassedArgumentOrUndefined)
{
    ScriptArguments arguments{10, 20};
    EXPECT_EQ(Number("argument_count"), 2.0);
    EXPECT_EQ(Number("argument0"), 10.0);
    EXPECT_EQ(Number("argument1"), 20.0);
    // These names read as undefined past the passed count, and the read succeeds. The indexed form
    // raises an error instead.
    for (const char* name : {"argument2", "argument3", "argument15"})
    {
        SCOPED_TRACE(name);
        Held held;
        EXPECT_TRUE(Read(name, held));
        EXPECT_EQ(GetValueKind(&held.value), kKindUndefined);
    }
}

TEST_F(GlobalRows, IndexedArgumentOutsideThePassedOnesIsAnError)
{
    ScriptArguments arguments{10, 20};
    EXPECT_EQ(Number("argument", 1), 20.0);
    // With two arguments 2 is the first index refused. Reading with no index is refused as well,
    // although a write without one goes to argument 0.
    for (int32_t index : {2, 3, -1, kNoArrayIndex})
    {
        SCOPED_TRACE(index);
        Held held;
        EXPECT_EQ(RaisedMessage([&] { Read("argument", held, index); }),
                  "illegal access of argument, argument is not provided to script");
        // With errors suppressed nothing is thrown, and the failure shows in the result of the
        // read. The flag is cleared again so that the next index can raise.
        g_errorSuppressed = true;
        EXPECT_FALSE(Read("argument", held, index));
        g_errorSuppressed = false;
    }
}

TEST_F(GlobalRows, ArgumentWritesBeyondThePassedOnesAreRefused)
{
    ScriptArguments arguments{10, 20};
    struct Case
    {
        const char* name;
        int32_t index;
    };
    // Covers the indexed form and the numbered names. The last case writes element 0 of argument3,
    // so the count is checked on the way to an array element too.
    const Case refused[] = {{"argument", 2},
                            {"argument", 15},
                            {"argument2", kNoArrayIndex},
                            {"argument15", kNoArrayIndex},
                            {"argument3", 0}};
    for (const Case& c : refused)
    {
        SCOPED_TRACE(testing::Message() << c.name << ' ' << c.index);
        EXPECT_EQ(RaisedMessage([&] { Write(c.name, 99, c.index); }),
                  "illegal access of argument, argument is not provided to script");
        // Slot 2 was zeroed at the start. A write that got through would leave 99 there.
        EXPECT_EQ(GetValueKind(&arguments.Beyond()), kKindReal);
        EXPECT_EQ(arguments.Beyond().real, 0.0);
    }
    EXPECT_EQ(arguments[0].real, 10.0);
    EXPECT_EQ(arguments[1].real, 20.0);
}

TEST_F(GlobalRows, ArgumentWritesReplaceAPassedArgument)
{
    ScriptArguments arguments{10, 20};
    ASSERT_TRUE(Write("argument", 5, 1));
    EXPECT_EQ(arguments[1].real, 5.0);
    // Without an index the write goes to argument 0.
    ASSERT_TRUE(Write("argument", 6));
    EXPECT_EQ(arguments[0].real, 6.0);
    ASSERT_TRUE(Write("argument1", 7));
    EXPECT_EQ(Number("argument1"), 7.0);
}

TEST_F(GlobalRows, IndexedArgumentKWritesAnElement)
{
    ScriptArguments arguments{10, 20};
    // On a numbered name the index picks an array element, not an argument. The write to argument1
    // at 2 turns the real 20 into an array that holds 9 at place 2.
    ASSERT_TRUE(Write("argument1", 9, 2));
    // The kind is checked first because the element lookup below needs an array.
    ASSERT_EQ(GetValueKind(&arguments[1]), kKindArray);
    const RValue* element = ArrayElementForRead(&arguments[1], 2);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->real, 9.0);
    EXPECT_EQ(Number("argument1", 2), 9.0);
}

TEST_F(GlobalRows, ArgumentReadOfAStringSharesIt)
{
    ScriptArguments arguments{0};
    FreeValue(&arguments[0]);
    SetStringValue(&arguments[0], "text");
    StringRef* holder = arguments[0].str;
    Held held;
    ASSERT_TRUE(Read("argument", held, 0));
    EXPECT_EQ(held.value.str, holder);
    // One reference belongs to the argument slot and one to held. Both point at the same holder,
    // so the read made no copy of the text.
    EXPECT_EQ(holder->refCount, 2);
}

TEST_F(GlobalRows, ArgumentRelativeFollowsTheRelativeFlag)
{
    g_argumentRelative = true;
    EXPECT_EQ(Number("argument_relative"), 1.0);
    g_argumentRelative = false;
    EXPECT_EQ(Number("argument_relative"), 0.0);
}

TEST_F(GlobalRows, ConstantsHaveTheirKindsAndBits)
{
    Held invalid;
    ASSERT_TRUE(Read("pointer_invalid", invalid));
    EXPECT_EQ(GetValueKind(&invalid.value), kKindPtr);
    // The invalid pointer has all bits set, which reads as -1 in the integer member and keeps it
    // apart from the null pointer.
    EXPECT_EQ(invalid.value.i64, -1);
    Held null;
    ASSERT_TRUE(Read("pointer_null", null));
    EXPECT_EQ(GetValueKind(&null.value), kKindPtr);
    EXPECT_EQ(null.value.ptr, nullptr);
    Held undefined;
    ASSERT_TRUE(Read("undefined", undefined));
    EXPECT_EQ(GetValueKind(&undefined.value), kKindUndefined);
    // Compared by bits because NaN is not equal to itself. This NaN has its sign bit set, which a
    // check with std::isnan would not show.
    EXPECT_EQ(std::bit_cast<uint64_t>(Number("NaN")), 0xFFF8000000000000ull);
    EXPECT_EQ(std::bit_cast<uint64_t>(Number("infinity")), 0x7FF0000000000000ull);
}

TEST_F(GlobalRows, DebugModeIsOnWhenBitZeroOfTheDebuggerOffByteIsClear)
{
    const uint8_t saved = GameData().header.debuggerOff;
    // Only the lowest bit counts, and it counts in reverse: 2 has it clear and gives 1, 3 has it
    // set and gives 0.
    const std::pair<uint8_t, double> cases[] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}};
    for (const auto& [byte, mode] : cases)
    {
        SCOPED_TRACE(static_cast<int>(byte));
        GameData().header.debuggerOff = byte;
        EXPECT_EQ(Number("debug_mode"), mode);
    }
    GameData().header.debuggerOff = saved;
}

TEST_F(GlobalRows, TransitionKindAlwaysReadsZeroAndLogsWhy)
{
    testing::internal::CaptureStdout();
    // The write reports success although the value is dropped; the printed note is the one sign of
    // it.
    ASSERT_TRUE(Write("transition_kind", 3));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Number("transition_kind"), 0.0);
    // Searched for inside the output, so other lines may stand around it, but the wording itself
    // must match.
    EXPECT_NE(out.find("BUG: Room transitions don't function well - setting to 0 - look at "
                       "Variable_BuiltIn SV_TransitionKind() .\n"),
              std::string::npos);
    ASSERT_TRUE(Write("transition_steps", 12));
    EXPECT_EQ(Number("transition_steps"), 0.0);
}

TEST_F(GlobalRows, CaptionsShareTheirHolders)
{
    EXPECT_EQ(Text("caption_score"), "Score: '");
    EXPECT_EQ(Text("caption_lives"), "Lives: ");
    EXPECT_EQ(Text("caption_health"), "Health: ");
    for (const char* name : {"caption_score", "caption_lives", "caption_health", "error_last"})
    {
        SCOPED_TRACE(name);
        Held written;
        SetStringValue(&written.value, "Points: ");
        StringRef* holder = written.value.str;
        ASSERT_TRUE(Write(name, written.value));
        // One reference is the test's own, the second was taken by the row. The read below adds a
        // third.
        EXPECT_EQ(holder->refCount, 2);

        Held read;
        ASSERT_TRUE(Read(name, read));
        EXPECT_EQ(read.value.str, holder);
        EXPECT_EQ(holder->refCount, 3);

        // A value that is no string leaves the text as it was.
        ASSERT_TRUE(Write(name, 5));
        // The write of 5 reports success and is ignored, so a caller cannot tell from the result
        // that the text stayed.
        EXPECT_EQ(Text(name), "Points: ");
    }
    // Replacing a caption lets its old holder go.
    Held first;
    SetStringValue(&first.value, "A");
    Write("caption_score", first.value);
    WriteText("caption_score", "B");
    // The row held a second reference to "A" until "B" replaced it; the one left is the test's
    // own. A count of 2 would mean a leak.
    EXPECT_EQ(first.value.str->refCount, 1);
    EXPECT_EQ(Text("caption_score"), "B");
}

TEST_F(GlobalRows, ErrorLastWithoutTextReadsAnEmptyString)
{
    Held read;
    ASSERT_TRUE(Read("error_last", read));
    // Even with no error text set, the row gives a string and not undefined, so a script can use
    // it as text straight away.
    EXPECT_EQ(GetValueKind(&read.value), kKindString);
    EXPECT_STREQ(GetValueString(&read.value), "");
}

TEST_F(GlobalRows, ErrorOccurredIsSetFromOneHalfUp)
{
    // The limit is 0.5 itself, with no rounding to even: 0.5 sets this flag but leaves show_score
    // off.
    const std::pair<double, double> cases[] = {{0.5, 1}, {0.49, 0}, {3, 1}, {-1, 0}};
    for (const auto& [written, read] : cases)
    {
        SCOPED_TRACE(written);
        Write("error_occurred", written);
        EXPECT_EQ(Number("error_occurred"), read);
    }
}

TEST_F(GlobalRows, GameStateStartValues)
{
    EXPECT_EQ(Number("score"), 0.0);
    // The start value lies below zero, so a first write of 0 to lives is no fall and sets off no
    // event.
    EXPECT_EQ(Number("lives"), -1.0);
    EXPECT_EQ(Number("health"), 100.0);
    EXPECT_EQ(Number("cursor_sprite"), -1.0);
    EXPECT_EQ(Number("application_surface"), -17899859.0);
    // Rounds the half to the even 4.
    Write("cursor_sprite", 4.5);
    EXPECT_EQ(Number("cursor_sprite"), 4.0);
}

TEST_F(GlobalRows, FontTexturePageSizeIsAnInt64)
{
    // Read by hand because Number() accepts nothing but a real.
    Held held;
    ASSERT_TRUE(Read("font_texture_page_size", held));
    EXPECT_EQ(GetValueKind(&held.value), kKindInt64);
    EXPECT_EQ(held.value.i64, 1024);
    ASSERT_TRUE(Write("font_texture_page_size", 2048.7));
    // The fraction is cut off: 2048.7 gives 2048, where rounding would give 2049.
    EXPECT_EQ(g_gameGlobals.fontTexturePageSize, 2048);
}

TEST_F(GlobalRows, EventRowsShowTheEventBeingRun)
{
    // The fields are the object, the type and the number, in that order, as the three reads below
    // show.
    SetCurrentEvent({3, 7, 6});
    EXPECT_EQ(Number("event_type"), 7.0);
    EXPECT_EQ(Number("event_number"), 6.0);
    EXPECT_EQ(Number("event_object"), 3.0);
    EXPECT_EQ(Number("event_action"), 0.0);
    // The current event is shared state and would stay visible to later tests.
    ResetCurrentEvent();
}

TEST_F(GlobalRows, DatesAreCalendarValues)
{
    // The clock decides the values, so the checks are on ranges and not on exact numbers.
    EXPECT_GE(Number("current_year"), 2020.0);
    const double month = Number("current_month");
    EXPECT_GE(month, 1.0);
    EXPECT_LE(month, 12.0);
    const double weekday = Number("current_weekday");
    // Weekdays count from 0, while months and days count from 1.
    EXPECT_GE(weekday, 0.0);
    EXPECT_LE(weekday, 6.0);
    const double day = Number("current_day");
    EXPECT_GE(day, 1.0);
    EXPECT_LE(day, 31.0);
    EXPECT_LE(Number("current_hour"), 23.0);
    EXPECT_LE(Number("current_minute"), 59.0);
    // 60 leaves room for a leap second.
    EXPECT_LE(Number("current_second"), 60.0);
    const double time = Number("current_time");
    // The time is a real without a fraction.
    EXPECT_EQ(time, std::trunc(time));
}

TEST_F(GlobalRows, InputRowsKeepTheirRanges)
{
    // Input state is shared, so it is cleared before and after the test to keep keys from leaking
    // between tests.
    IO_Clear();
    ASSERT_TRUE(Write("keyboard_key", 65));
    EXPECT_EQ(Number("keyboard_key"), 65.0);
    // 256 is one past the range of a byte. A refused value is dropped, not clamped, so the key
    // stays 65.
    for (double refused : {300.0, 256.0, -1.0})
    {
        SCOPED_TRACE(refused);
        Write("keyboard_key", refused);
        EXPECT_EQ(Number("keyboard_key"), 65.0);
    }
    ASSERT_TRUE(Write("mouse_button", 2));
    // 0 and 6 are both dropped and button 2 stays.
    Write("mouse_button", 0);
    Write("mouse_button", 6);
    EXPECT_EQ(Number("mouse_button"), 2.0);
    // The last key has no such limit and keeps 300.
    Write("keyboard_lastkey", 300);
    EXPECT_EQ(Number("keyboard_lastkey"), 300.0);
    IO_Clear();
}

TEST_F(GlobalRows, KeyboardTextRows)
{
    IO_Clear();
    WriteText("keyboard_lastchar", "xyz");
    // Only the first character of the text is kept.
    EXPECT_EQ(Text("keyboard_lastchar"), "x");
    // A number leaves the last character alone, while the same kind of write to keyboard_string
    // below empties the text.
    Write("keyboard_lastchar", 66);
    EXPECT_EQ(Text("keyboard_lastchar"), "x");

    WriteText("keyboard_string", "typed");
    EXPECT_EQ(Text("keyboard_string"), "typed");
    Write("keyboard_string", 1);
    EXPECT_EQ(Text("keyboard_string"), "");
    IO_Clear();
}

TEST_F(GlobalRows, MousePositionIsAWholeRoomCoordinate)
{
    IO_Clear();
    IO_OnMouseMove(12, 34);
    // The moved position is taken over by the update, so the rows are read after it.
    IO_Update();
    // With the default services the room position equals the mouse position that was reported.
    EXPECT_EQ(Number("mouse_x"), 12.0);
    EXPECT_EQ(Number("mouse_y"), 34.0);
    g_variableServices.mouseRoomX = [](int) { return 5.75f; };
    g_variableServices.mouseRoomY = [](int) { return -2.5f; };
    // The fraction is cut toward zero: 5.75 gives 5 and -2.5 gives -2, where rounding down would
    // give -3.
    EXPECT_EQ(Number("mouse_x"), 5.0);
    EXPECT_EQ(Number("mouse_y"), -2.0);
    // Puts the default services back, so that later tests do not get the two fixed positions.
    g_variableServices = VariableServices{};
    IO_Clear();
}

}  // namespace global_rows_test
