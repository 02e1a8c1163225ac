// Gamepads as a player gives them: a virtual game controller is plugged in before the runner
// starts a wadgen game; the game's System event hears it arrive, its Step reads the pad through
// the built-ins bound by name while the test presses a button between steps, and a held button
// runs the legacy joystick's Mouse event every step. Two more games: a plain joystick mapped by
// the mapping file beside the data file, and the legacy joystick's direction thresholds.
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_Instance.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace gamepad_game_test
{

using namespace runner;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

// Raw button 0, which OnStep presses and releases and ButtonA reads back through the game's own
// functions.
constexpr int kVirtualA = 0;
constexpr int kVirtualX = 2;  // raw button index 2: the legacy joystick's button 3

// Each slot pairs a built-in's name with an id that starts at 0. The handlers use them through
// Call, which runs only while the game is running, after the names have been bound.
NameIdSlot g_connected{"gamepad_is_connected", 0};
NameIdSlot g_description{"gamepad_get_description", 0};
NameIdSlot g_count{"gamepad_get_device_count", 0};
NameIdSlot g_check{"gamepad_button_check", 0};
NameIdSlot g_pressed{"gamepad_button_check_pressed", 0};
NameIdSlot g_released{"gamepad_button_check_released", 0};
NameIdSlot g_buttons{"gamepad_button_count", 0};
// The table takes this list without a count, so the closing nullptr marks its end. A new slot goes
// before it.
NameIdSlot* g_builtinSlots[] = {&g_connected, &g_description, &g_count,   &g_check,
                                &g_pressed,   &g_released,    &g_buttons, nullptr};

// The handlers are plain functions without a context argument, so the test shares its state with
// them through these globals. The pad is opened before the game starts and closed after it has
// returned, so OnStep can use it throughout.
SDL_Joystick* g_pad = nullptr;
int g_step = 0;
int g_joystickButton3 = 0;
std::vector<std::string> g_seen;

// Runs a built-in and turns its result into text: a string as it is, anything else as a whole
// number, so 1.0 becomes "1". The text is copied into a std::string before FreeValue releases the
// result it came from.
std::string Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    std::string text = GetValueKind(&result) == kKindString
                           ? std::string(GetValueString(&result))
                           : std::to_string(static_cast<int>(result.real));
    FreeValue(&result);
    return text;
}

// A-button state as "down pressed released".
std::string ButtonA(VKObjectBase* self)
{
    // Three reads of pad 0 joined without spaces. "110" means held and newly pressed, "100" still
    // held, and "001" let go since the last step.
    return Call(g_check, self, {Real(0), Real(32769)}) +
           Call(g_pressed, self, {Real(0), Real(32769)}) +
           Call(g_released, self, {Real(0), Real(32769)});
}

// Reads the pad first and changes it afterwards, so a change shows up one step later: the press
// made in step 1 reads "110" in step 2 and "100" in step 3, and the release made in step 3 reads
// "001" in step 4.
void OnStep(VKObjectBase* self, VKObjectBase*)
{
    // The counter goes up before the choice, so the first Step event is case 1.
    switch (++g_step)
    {
        case 1:
            g_seen.push_back("count " + Call(g_count, self, {}) + " connected " +
                             Call(g_connected, self, {Real(0)}) + " " +
                             Call(g_description, self, {Real(0)}) + " A " + ButtonA(self));
            // Pressed only after the line above was recorded, which is why step 1 still reports "A
            // 000".
            SDL_JoystickSetVirtualButton(g_pad, kVirtualA, 1);
            break;
        case 2:
            g_seen.push_back("A " + ButtonA(self));
            break;
        case 3:
            g_seen.push_back("A " + ButtonA(self));
            SDL_JoystickSetVirtualButton(g_pad, kVirtualA, 0);
            break;
        // Step 4 is the last: it records the final state with the count of joystick events so far,
        // then asks for the game to end.
        default:
            g_seen.push_back("A " + ButtonA(self) + " joystick button 3 ran " +
                             std::to_string(g_joystickButton3));
            g_pendingRoom = kPendingRoomGameEnd;
            break;
    }
}

// Turns the asynchronous event's map into one line, such as "system gamepad discovered 0". The map
// is reached through g_asyncLoadMapId, so it has to be read while the event runs.
void OnSystemEvent(VKObjectBase*, VKObjectBase*)
{
    CDS_Map* map = DS_MapGet(g_asyncLoadMapId);
    if (map == nullptr)
    {
        // Recorded rather than skipped, so an event without its map makes the comparison at the
        // end of the test fail.
        g_seen.push_back("system without a map");
        return;
    }
    std::string line = "system";
    // The order of the keys fixes the order of the words in the line: the event's type, then the
    // pad's index.
    for (const char* key : {"event_type", "pad_index"})
    {
        // The key is a temporary string value needed only for the lookup. The entry found belongs
        // to the map, so the key can be freed before the entry is read.
        RValue k = StringValue(key);
        const DSMapEntry* entry = map->Find(&k);
        FreeValue(&k);
        line += " " + (entry == nullptr ? std::string("<none>")
                       : GetValueKind(&entry->value) == kKindString
                           ? std::string(GetValueString(&entry->value))
                           : std::to_string(static_cast<int>(entry->value.real)));
    }
    // The audio system's status shares the event; only the pads' maps count here.
    if (line.find("gamepad") != std::string::npos)
    {
        // The test on the text works because the event type is part of the line: "gamepad
        // discovered" passes, and a map whose values lack the word is dropped.
        g_seen.push_back(line);
    }
}

// Only counts its runs. OnStep puts the total into the last line, which shows that a held button
// fires in every step and not just when it goes down.
void OnJoystickButton3(VKObjectBase*, VKObjectBase*)
{
    ++g_joystickButton3;
}

// Does nothing, but gives the Create event a function to run. The three games in this file share
// it.
void OnCreate(VKObjectBase*, VKObjectBase*)
{}

// The names repeat those in g_rows, and each row points at the slot with the same index, so the
// two arrays must stay in the same order.
NameIdSlot g_rowSlots[4] = {{"kfl_pad_Create", 100000},
                            {"kfl_pad_Step", 100001},
                            {"kfl_pad_System", 100002},
                            {"kfl_pad_Joystick", 100003}};
// The position in this array is what the event list in the test refers to: {kEventMouse, 23, 3}
// runs row 3, OnJoystickButton3. Moving a row means changing the event list too.
GameFunctionRow g_rows[4] = {
    {"kfl_pad_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_pad_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
    {"kfl_pad_System", AsGameFunction(OnSystemEvent), &g_rowSlots[2]},
    {"kfl_pad_Joystick", AsGameFunction(OnJoystickButton3), &g_rowSlots[3]},
};

// Handed to RunGameFile, which uses it to give the game its functions. The count must equal the
// number of rows in g_rows.
void FillTable(GameFunctionTable& table)
{
    table.codeCount = 4;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

// The second game looks once at slots 0 and 4 (after the first poll) and ends.
void OnLook(VKObjectBase* self, VKObjectBase*)
{
    g_seen.push_back("slot 0 " + Call(g_connected, self, {Real(0)}) + ", slot 4 " +
                     Call(g_connected, self, {Real(4)}) + " " +
                     Call(g_description, self, {Real(4)}) + " buttons " +
                     Call(g_buttons, self, {Real(4)}));
    // Ending in the first Step event leaves exactly one line in g_seen, which the test compares as
    // a whole.
    g_pendingRoom = kPendingRoomGameEnd;
}

// The ids start at 100000 again, as in the first game, because each game is run with its own
// table.
NameIdSlot g_lookSlots[2] = {{"kfl_look_Create", 100000}, {"kfl_look_Step", 100001}};
GameFunctionRow g_lookRows[2] = {
    {"kfl_look_Create", AsGameFunction(OnCreate), &g_lookSlots[0]},
    {"kfl_look_Step", AsGameFunction(OnLook), &g_lookSlots[1]},
};

void FillLookTable(GameFunctionTable& table)
{
    table.codeCount = 2;
    table.rows = g_lookRows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

// Follows one button through four steps while another is held from before the start, and checks
// the complete, ordered record of what the handlers saw.
TEST(GamepadGame, APluggedControllerIsAnnouncedAndReadStepByStep)
{
    // The hooks, the pending room and the handlers' counters are globals that outlive a game. An
    // earlier game leaves kPendingRoomGameEnd behind, so everything is put back before the run and
    // the shared runner state again after it.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_step = 0;
    g_joystickButton3 = 0;
    g_seen.clear();

    // SDL is started here so that the virtual device already exists when the runner looks for
    // pads. SDL counts these calls per subsystem, and the SDL_QuitSubSystem at the end balances
    // this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // The type makes SDL treat the device as a game controller, so it is found at pad 0. The other
    // two tests use SDL_JOYSTICK_TYPE_UNKNOWN to get a plain joystick.
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 6;
    desc.nbuttons = 15;
    desc.name = "game pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The virtual buttons are set through an open joystick, so the test keeps its own handle
    // beside whatever the runner opens.
    g_pad = SDL_JoystickOpen(index);
    // Held from before the first step and not released, so the joystick event has run four times
    // when step 4 records its count.
    SDL_JoystickSetVirtualButton(g_pad, kVirtualX, 1);

    // Each triple is an event, its subtype and the index of the row that handles it.
    const wadgen::Bytes bytes = runtest::OneObjectGame(
        "pad", g_rows,
        {{kEventCreate, 0, 0}, {kEventStep, 0, 1}, {kEventOther, 75, 2}, {kEventMouse, 23, 3}});
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "pad.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    // The order matters as much as the text: the discovery line stands second because its event
    // comes after the Step event of the same frame.
    const std::vector<std::string> expected = {
        // The controller found at start-up is announced in the first step's asynchronous stage,
        // after the step itself.
        "count 12 connected 1 XInput STANDARD GAMEPAD A 000",
        "system gamepad discovered 0",
        "A 110",
        "A 100",
        "A 001 joystick button 3 ran 4",
        // (the legacy joystick stage runs before the Step event, so step 4 counts its own run)
    };
    EXPECT_EQ(g_seen, expected);

    // Undone in the reverse order of the set-up: the handle is closed before its device is
    // detached, and SDL's joystick part is left last.
    SDL_JoystickClose(g_pad);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

// The same plain device would have no standard layout without a mapping, so the name and button
// count reported by the game show that the file was read and matched.
TEST(GamepadGame, TheMappingFileBesideTheGameMapsAPlainJoystick)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_seen.clear();

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    // Not a game controller to SDL, so pad 0 stays empty and the stick appears at pad 4, the two
    // slots OnLook asks about.
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.name = "plain stick";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // 32 hexadecimal digits and the terminating zero.
    char guid[33];
    // The GUID is taken from the attached device, because the mapping line has to carry the same
    // one to match it. Reading it by device index needs no open joystick, so this test has none to
    // close.
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);

    // The program folder's "gamecontrollerdb.txt" joins the database at start-up, so the stick
    // in the first pool slot takes its Linux line: its name, and 17 standard buttons (none of
    // its four raw buttons is left over).
    const std::string db = std::string("# pads\n") + guid +
                           ",Plain As Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
    const wadgen::Bytes bytes = runtest::CreateAndStepGame("look", g_lookRows);
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "look.win", &FillLookTable, &printed, nullptr,
                                          {{"gamecontrollerdb.txt", db}});
    EXPECT_EQ(code, 0) << printed;
    // Slot 0 reports 0 for not connected, slot 4 reports 1, followed by the name from the mapping
    // line instead of "plain stick".
    EXPECT_EQ(g_seen, std::vector<std::string>{"slot 0 0, slot 4 1 Plain As Pad buttons 17"});

    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

namespace
{

// The legacy joystick's directions at the edges of the middle band (positions 0..65535, the
// band 20000..44000 inclusive), one setting per step.
struct Tilt
{
    // SDL's signed axis value. Adding 32768 gives the position on the 0..65535 scale.
    int16_t x;
    int16_t y;
};
// The first four are the values on each side of the band's edges: -12769 is position 19999 and
// -12768 is 20000, 11232 is 44000 and 11233 is 44001. The last two are the ends of the vertical
// axis.
constexpr Tilt kTilts[] = {{-12769, 0}, {-12768, 0}, {11232, 0},
                           {11233, 0},  {0, -32768}, {0, 32767}};
SDL_Joystick* g_stick = nullptr;
// Collects the subtypes of the direction events run since the last Step event, so two directions
// in one step would both show.
std::string g_ran;

// A handler isn't told which event called it, so each subtype gets its own instance of the
// template, with the number built in.
template <int Subtype>
void OnDirection(VKObjectBase*, VKObjectBase*)
{
    g_ran += std::to_string(Subtype) + " ";
}

// Records what the previous step's tilt caused, then sets the next tilt. The joystick stage runs
// before the Step event, so a tilt set in step n has its events in g_ran when step n + 1 begins.
// Six tilts therefore need seven steps.
void OnTiltStep(VKObjectBase*, VKObjectBase*)
{
    const int step = g_step++;
    // No tilt had been set before step 0, so there is nothing to record yet.
    if (step > 0)
    {
        g_seen.push_back(g_ran);
    }
    // Also drops whatever was gathered before the first step, since the test itself doesn't clear
    // this string.
    g_ran.clear();
    if (step >= static_cast<int>(std::size(kTilts)))
    {
        g_pendingRoom = kPendingRoomGameEnd;
        return;
    }
    // Both axes are set each time, so a tilt doesn't carry over: after {11233, 0}, the entry {0,
    // -32768} brings x back to the middle and only "18 " is recorded.
    SDL_JoystickSetVirtualAxis(g_stick, 0, kTilts[step].x);
    SDL_JoystickSetVirtualAxis(g_stick, 1, kTilts[step].y);
}

NameIdSlot g_tiltSlots[6] = {{"kfl_tilt_Create", 100000}, {"kfl_tilt_Step", 100001},
                             {"kfl_tilt_Left", 100002},   {"kfl_tilt_Right", 100003},
                             {"kfl_tilt_Up", 100004},     {"kfl_tilt_Down", 100005}};
// Rows 2 to 5 hold subtypes 16 to 19, matching the Mouse entries of the event list in the test.
GameFunctionRow g_tiltRows[6] = {
    {"kfl_tilt_Create", AsGameFunction(OnCreate), &g_tiltSlots[0]},
    {"kfl_tilt_Step", AsGameFunction(OnTiltStep), &g_tiltSlots[1]},
    {"kfl_tilt_Left", AsGameFunction(OnDirection<16>), &g_tiltSlots[2]},
    {"kfl_tilt_Right", AsGameFunction(OnDirection<17>), &g_tiltSlots[3]},
    {"kfl_tilt_Up", AsGameFunction(OnDirection<18>), &g_tiltSlots[4]},
    {"kfl_tilt_Down", AsGameFunction(OnDirection<19>), &g_tiltSlots[5]},
};

void FillTiltTable(GameFunctionTable& table)
{
    table.codeCount = 6;
    table.rows = g_tiltRows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

// Checks that positions 20000 and 44000 still count as the middle while 19999 and 44001 run left
// and right. An empty string in the expected list is a step in which no direction event ran.
TEST(GamepadGame, TheLegacyJoystickRunsItsDirectionsOutsideTheMiddleBand)
{
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_step = 0;
    g_seen.clear();

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    // No button is pressed in this test, and the object has only direction events, so just the
    // axes can add to the record.
    desc.nbuttons = 8;
    desc.name = "old stick";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    g_stick = SDL_JoystickOpen(index);

    const wadgen::Bytes bytes = runtest::OneObjectGame("tilt", g_tiltRows,
                                                       {{kEventCreate, 0, 0},
                                                        {kEventStep, 0, 1},
                                                        {kEventMouse, 16, 2},
                                                        {kEventMouse, 17, 3},
                                                        {kEventMouse, 18, 4},
                                                        {kEventMouse, 19, 5}});
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "tilt.win", &FillTiltTable, &printed);
    EXPECT_EQ(code, 0) << printed;
    // Positions 19999, 20000, 44000, 44001, then up at 0 and down at 65535.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"16 ", "", "", "17 ", "18 ", "19 "}));

    SDL_JoystickClose(g_stick);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace gamepad_game_test
