// Gestures as a player makes them: a data file from wadgen whose object has global Gesture
// events, started by the real program entry; the Step handler pushes mouse presses, moves and
// releases into the offscreen window's SDL queue, the gesture clock advances 10 ms a step, and
// the Gesture handlers record what event_data holds.
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/IO/IO_Gesture.h"
#include "Files/IO/IO_Main.h"
#include "Files/Instance/CInstance.h"
#include "Files/Object/CGameObject.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Variable/Variable_Instance.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace gesture_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// The built-ins the handlers call: two to read the event's map, and gesture_tap_count to change a
// setting from inside the game.
NameIdSlot g_findValue{"ds_map_find_value", 0};
NameIdSlot g_mapSize{"ds_map_size", 0};
NameIdSlot g_tapCount{"gesture_tap_count", 0};
NameIdSlot* g_builtinSlots[] = {&g_findValue, &g_mapSize, &g_tapCount, nullptr};

// The id of the instance the game starts with. Any other id is taken to be the instance that OnTap
// creates.
constexpr int32_t kFirstInstance = 100001;
// The fake clock counts in microseconds, so this is 10 ms.
constexpr int64_t kStepMicroseconds = 10000;

enum Action
{
    kPress,
    kMove,
    kRelease,
};
// Device 0 is the window's mouse, fed through SDL events; devices 1 to 9 are touches whose
// game-side state is set directly, as a played-back recording sets it.
struct Input
{
    // The value of g_step at which OnStep applies the input, counting from 1.
    int step;
    Action action;
    int x;
    int y;
    // Left out in the mouse scenarios, which then feed device 0.
    int device = 0;
};

// One game to play: the inputs, and every line the Gesture handlers should record, in order. The
// name only labels a failure.
struct Scenario
{
    const char* name;
    bool tapCountOff;
    std::vector<Input> inputs;
    std::vector<std::string> expected;
};

// Set for the length of one run, so that the handlers can reach the scenario. The scenario must
// outlive the game that reads it.
const Scenario* g_scenario = nullptr;
int g_step = 0;
int64_t g_now = 0;
bool g_spawned = false;
std::vector<std::string> g_seen;

// Moves only when OnStep advances it, so the time between two inputs depends on their step numbers
// and not on how fast the test runs.
int64_t FakeClock()
{
    return g_now;
}

// Reads one entry of the current event's map with the game's own ds_map_find_value. A value that
// isn't a real number comes back as -1, which then shows in the recorded line. The map is the one
// of the event being handled, so this is meant for Gesture handlers only.
double Field(VKObjectBase* self, const char* key)
{
    RValue name{};
    MakeStringValue(&name, key);
    std::vector<RValue> args = {Real(g_eventDataMapId), name};
    RValue v = runtest::CallBound(g_findValue, self, args);
    FreeValue(&name);
    return GetValueKind(&v) == kKindReal ? v.real : -1.0;
}

// "<step> <instance> <what> keys=<n> at=<x>,<y>" for one event, at the raw position keys.
void Record(VKObjectBase* self, const std::string& what, const char* xKey = "rawposX",
            const char* yKey = "rawposY")
{
    std::vector<RValue> args = {Real(g_eventDataMapId)};
    const RValue size = runtest::CallBound(g_mapSize, self, args);
    // Events run on instances, so self can be cast to CInstance to read its id.
    const int32_t id = static_cast<CInstance*>(self)->id;
    char line[160];
    // The positions are cut to whole numbers: a middle of 368.5 is written as 368.
    std::snprintf(line, sizeof line, "%d %s %s keys=%d at=%d,%d", g_step,
                  id == kFirstInstance ? "first" : "spawned", what.c_str(),
                  static_cast<int>(size.real), static_cast<int>(Field(self, xKey)),
                  static_cast<int>(Field(self, yKey)));
    g_seen.push_back(line);
}

// Puts a left-button event into SDL's queue instead of changing the mouse state, so the input
// takes the runner's normal path and is seen when the queue is next read, after this step.
void PushMouse(Action action, int x, int y)
{
    SDL_Event e{};
    if (action == kMove)
    {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        // A move is sent as made with the left button held, as in a drag.
        e.motion.state = SDL_BUTTON_LMASK;
    }
    else
    {
        const bool down = action == kPress;
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL copies the event into its queue, so the local variable may go out of scope.
    SDL_PushEvent(&e);
}

// Only the first instance changes the setting. The one created later runs this handler too and
// leaves it alone.
void OnCreate(VKObjectBase* self, VKObjectBase*)
{
    if (static_cast<CInstance*>(self)->id == kFirstInstance && g_scenario->tapCountOff)
    {
        std::vector<RValue> args = {Real(0)};
        runtest::CallBound(g_tapCount, self, args);
    }
}

void OnStep(VKObjectBase* self, VKObjectBase*)
{
    // The created instance has the same object and so the same Step event. Without this check each
    // frame would advance the step and the clock twice once it exists.
    if (static_cast<CInstance*>(self)->id != kFirstInstance)
    {
        return;
    }
    ++g_step;
    // Moves together with the step counter, so in step n the clock reads n times 10 ms.
    g_now += kStepMicroseconds;
    // The whole list is searched each step, and inputs of the same step are applied in the order
    // they are listed.
    for (const Input& input : g_scenario->inputs)
    {
        if (input.step != g_step)
        {
            continue;
        }
        if (input.device == 0)
        {
            PushMouse(input.action, input.x, input.y);
            continue;
        }
        // A touch keeps its state until another input changes it, so a still finger needs one
        // entry for the press and one for the release.
        MouseDeviceState& device = g_mouseStateTables.game[input.device];
        device.down[0] = input.action != kRelease ? 1 : 0;
        device.x = input.x;
        device.y = input.y;
    }
    // Well after the last record any scenario expects, in step 25, so an unwanted late event would
    // still be recorded.
    if (g_step == 40)
    {
        g_pendingRoom = kPendingRoomGameEnd;
    }
}

void OnTap(VKObjectBase* self, VKObjectBase*)
{
    const int count = static_cast<int>(Field(self, "tapcount"));
    Record(self, "tap " + std::to_string(count));
    // An instance made while the first tap is dispatched gets none of this dispatch's events.
    if (!g_spawned)
    {
        g_spawned = true;
        // Created in the middle of a dispatch. In the double-tap scenario the new instance has no
        // line for step 2, where it was made, but has both tap and double tap in step 5.
        Instance_CreateDepth(static_cast<CInstance*>(self)->objectIndex, 0.0f, 0.0f, 0, nullptr);
    }
}

void OnDoubleTap(VKObjectBase* self, VKObjectBase*)
{
    Record(self, "double");
}

void OnDragStart(VKObjectBase* self, VKObjectBase*)
{
    Record(self, "dragstart");
}

// The flag is part of the line because a drag that ends as a flick also runs the Flick event, and
// the two should agree.
void OnDragEnd(VKObjectBase* self, VKObjectBase*)
{
    Record(self, "dragend isflick=" + std::to_string(static_cast<int>(Field(self, "isflick"))));
}

void OnFlick(VKObjectBase* self, VKObjectBase*)
{
    Record(self, "flick");
}

// A pinch has no single position, so the line shows the middle between its touches. With %g a
// scale prints as 1 or 1.14286: the touches are 140 pixels apart when the pinch starts and 160 one
// step later, and 160 / 140 is 1.14286.
void RecordPinch(VKObjectBase* self, const char* what)
{
    char scales[64];
    std::snprintf(scales, sizeof scales, " rel=%g abs=%g", Field(self, "relativescale"),
                  Field(self, "absolutescale"));
    Record(self, what + std::string(scales), "rawmidpointX", "rawmidpointY");
}

void OnPinchStart(VKObjectBase* self, VKObjectBase*)
{
    RecordPinch(self, "pinchstart");
}

void OnPinchOut(VKObjectBase* self, VKObjectBase*)
{
    RecordPinch(self, "pinchout");
}

void OnPinchEnd(VKObjectBase* self, VKObjectBase*)
{
    RecordPinch(self, "pinchend");
}

// Angles in whole degrees: the touches sit on whole pixels.
void RecordRotate(VKObjectBase* self, const char* what)
{
    // Rounding to whole degrees hides the small error left by placing the touches on whole pixels,
    // so a turn of about 2 degrees prints as 2.
    char angles[64];
    std::snprintf(angles, sizeof angles, " rel=%.0f abs=%.0f", Field(self, "relativeangle"),
                  Field(self, "absoluteangle"));
    // As with a pinch, the position comes from keys of its own, here the point the touches turn
    // about.
    Record(self, what + std::string(angles), "rawpivotX", "rawpivotY");
}

void OnRotateStart(VKObjectBase* self, VKObjectBase*)
{
    RecordRotate(self, "rotatestart");
}

void OnRotating(VKObjectBase* self, VKObjectBase*)
{
    RecordRotate(self, "rotating");
}

void OnRotateEnd(VKObjectBase* self, VKObjectBase*)
{
    RecordRotate(self, "rotateend");
}

// In the same order as g_rows, where row i points at slot i.
NameIdSlot g_rowSlots[13] = {
    {"kfl_ge_Create", 100000},   {"kfl_ge_Step", 100001},       {"kfl_ge_Tap", 100002},
    {"kfl_ge_Double", 100003},   {"kfl_ge_DragStart", 100004},  {"kfl_ge_DragEnd", 100005},
    {"kfl_ge_Flick", 100006},    {"kfl_ge_PinchStart", 100007}, {"kfl_ge_PinchOut", 100008},
    {"kfl_ge_PinchEnd", 100009}, {"kfl_ge_RotStart", 100010},   {"kfl_ge_Rotating", 100011},
    {"kfl_ge_RotEnd", 100012}};
// The event list in RunScenario refers to these rows by index: row 2 is the tap and row 12 the end
// of a rotation.
GameFunctionRow g_rows[13] = {
    {"kfl_ge_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_ge_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
    {"kfl_ge_Tap", AsGameFunction(OnTap), &g_rowSlots[2]},
    {"kfl_ge_Double", AsGameFunction(OnDoubleTap), &g_rowSlots[3]},
    {"kfl_ge_DragStart", AsGameFunction(OnDragStart), &g_rowSlots[4]},
    {"kfl_ge_DragEnd", AsGameFunction(OnDragEnd), &g_rowSlots[5]},
    {"kfl_ge_Flick", AsGameFunction(OnFlick), &g_rowSlots[6]},
    {"kfl_ge_PinchStart", AsGameFunction(OnPinchStart), &g_rowSlots[7]},
    {"kfl_ge_PinchOut", AsGameFunction(OnPinchOut), &g_rowSlots[8]},
    {"kfl_ge_PinchEnd", AsGameFunction(OnPinchEnd), &g_rowSlots[9]},
    {"kfl_ge_RotStart", AsGameFunction(OnRotateStart), &g_rowSlots[10]},
    {"kfl_ge_Rotating", AsGameFunction(OnRotating), &g_rowSlots[11]},
    {"kfl_ge_RotEnd", AsGameFunction(OnRotateEnd), &g_rowSlots[12]},
};

void FillTable(GameFunctionTable& table)
{
    // Must match the size of g_rows.
    table.codeCount = 13;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

// Plays one scenario as a complete game and returns what its handlers recorded. All shared state
// is reset first, so the scenarios don't depend on each other or on their order.
std::vector<std::string> RunScenario(const Scenario& scenario)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_scenario = &scenario;
    g_step = 0;
    g_now = 0;
    g_spawned = false;
    g_seen.clear();
    // Installed before the game starts so that every gesture time is measured with it, and taken
    // out again with nullptr once the game has ended.
    Gesture_SetClock(&FakeClock);

    // Added to each gesture number to get the global form of the event, which reaches the object
    // wherever the press lands.
    const int32_t global = kGestureGlobalBase;
    const wadgen::Bytes bytes =
        runtest::OneObjectGame("gesture", g_rows,
                               {{kEventCreate, 0, 0},
                                {kEventStep, 0, 1},
                                {kEventGesture, global + kGestureTap, 2},
                                {kEventGesture, global + kGestureDoubleTap, 3},
                                {kEventGesture, global + kGestureDragStart, 4},
                                {kEventGesture, global + kGestureDragEnd, 5},
                                {kEventGesture, global + kGestureFlick, 6},
                                {kEventGesture, global + kGesturePinchStart, 7},
                                {kEventGesture, global + kGesturePinchOut, 8},
                                {kEventGesture, global + kGesturePinchEnd, 9},
                                {kEventGesture, global + kGestureRotateStart, 10},
                                {kEventGesture, global + kGestureRotating, 11},
                                {kEventGesture, global + kGestureRotateEnd, 12}});
    // EXPECT is used because gtest's ASSERT macros return without a value and can't stand in a
    // function that returns a vector.
    EXPECT_FALSE(bytes.empty());
    std::string printed;
    EXPECT_EQ(runtest::RunGameFile(bytes, "gesture.win", &FillTable, &printed), 0) << printed;

    Gesture_SetClock(nullptr);
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    return g_seen;
}

// A touch at 10 inches from (100, 100), turned by 2 degrees a step from straight below it.
std::vector<Input> Turning()
{
    // Touch 1 goes down at the centre of the turn and stays there, so it has no further entry
    // until the release.
    std::vector<Input> inputs = {{1, kPress, 100, 100, 1}};
    for (int step = 1; step <= 22; ++step)
    {
        // No turn in step 1, which puts touch 2 at (100, 1060); step 18 has 34 degrees, (637,
        // 896). The middle between that and (100, 100) is (368.5, 498), the pivot in the expected
        // lines.
        const double angle = 2.0 * (step - 1) * 3.14159265358979 / 180.0;
        inputs.push_back({step, step == 1 ? kPress : kMove,
                          static_cast<int>(std::lround(100 + 960 * std::sin(angle))),
                          static_cast<int>(std::lround(100 + 960 * std::cos(angle))), 2});
    }
    inputs.push_back({23, kRelease, 100, 100, 1});
    // Where touch 2 already stands after step 22, at 42 degrees, so the release adds no movement
    // of its own.
    inputs.push_back({23, kRelease, 742, 813, 2});
    return inputs;
}

}  // namespace

// The step numbers in the expected lines show the time limits: a press in step 1 held still
// becomes a drag in step 18, 170 ms later, and with tap count off a release in step 2 is reported
// as a tap in step 13. A drag start carries the position of the press, 50,60 in the flick,
// although the mouse is already at 100,60.
TEST(GestureGame, PressesAndReleasesBecomeGestureEventsWithTheirMaps)
{
    // Inputs pushed in step n reach the mouse pass that comes before step n + 1: the records
    // carry the step of the push that decided them; the clock reads 10 ms per step.
    const Scenario scenarios[] = {
        {"tap",
         false,
         {{1, kPress, 50, 60}, {3, kRelease, 50, 60}},
         {"3 first tap 1 keys=21 at=50,60"}},
        {"double tap, and an instance made during a dispatch",
         false,
         {{1, kPress, 50, 60}, {2, kRelease, 50, 60}, {4, kPress, 52, 60}, {5, kRelease, 52, 60}},
         {"2 first tap 1 keys=21 at=50,60", "5 first tap 2 keys=21 at=52,60",
          "5 spawned tap 2 keys=21 at=52,60", "5 first double keys=20 at=52,60",
          "5 spawned double keys=20 at=52,60"}},
        {"tap count off: the tap waits out the double-tap time",
         true,
         {{1, kPress, 50, 60}, {2, kRelease, 50, 60}},
         {"13 first tap 1 keys=21 at=50,60"}},
        {"held still past the drag time",
         false,
         {{1, kPress, 50, 60}, {25, kRelease, 50, 60}},
         {"18 first dragstart keys=20 at=50,60", "25 first dragend isflick=0 keys=21 at=50,60"}},
        {"flick",
         false,
         {{1, kPress, 50, 60}, {2, kMove, 100, 60}, {3, kMove, 150, 60}, {4, kRelease, 150, 60}},
         {"2 first dragstart keys=20 at=50,60", "4 first dragend isflick=1 keys=21 at=150,60",
          "4 first flick keys=20 at=150,60"}},
        {"two touches moving apart: a pinch, while the moving one drags and the still one taps",
         false,
         {{1, kPress, 100, 100, 1},
          {1, kPress, 200, 100, 2},
          {2, kMove, 220, 100, 2},
          {3, kMove, 240, 100, 2},
          {4, kMove, 260, 100, 2},
          {5, kRelease, 100, 100, 1},
          {5, kRelease, 260, 100, 2}},
         {"2 first dragstart keys=20 at=200,100",
          "3 first pinchstart rel=1 abs=1 keys=23 at=170,100",
          "4 first pinchout rel=1.14286 abs=1.14286 keys=23 at=170,100",
          "5 first dragend isflick=1 keys=21 at=260,100", "5 first flick keys=20 at=260,100",
          "5 first pinchend rel=1 abs=1 keys=23 at=170,100", "5 first tap 1 keys=21 at=100,100"}},
        {"a touch turning about a still one: a rotation once 0.16 s of turning is seen",
         false,
         Turning(),
         {"2 first dragstart keys=20 at=100,1060",
          "18 first rotatestart rel=0 abs=0 keys=23 at=368,498",
          "18 first dragstart keys=20 at=100,100",
          "19 first rotating rel=2 abs=2 keys=23 at=368,498",
          "20 first rotating rel=2 abs=4 keys=23 at=368,498",
          "21 first rotating rel=2 abs=6 keys=23 at=368,498",
          "22 first rotating rel=2 abs=8 keys=23 at=368,498",
          "23 first dragend isflick=1 keys=21 at=742,813", "23 first flick keys=20 at=742,813",
          "23 first rotateend rel=0 abs=8 keys=23 at=368,498",
          "23 first dragend isflick=0 keys=21 at=100,100"}},
    };
    for (const Scenario& scenario : scenarios)
    {
        SCOPED_TRACE(scenario.name);
        // The whole lists are compared, so a missing, extra or misplaced event fails, not just a
        // wrong one.
        EXPECT_EQ(RunScenario(scenario), scenario.expected);
    }
}

}  // namespace gesture_game_test
