// The pad slots over SDL's virtual joysticks, headless: a virtual game controller fills a
// controller slot in the raw controller layout, a virtual plain joystick a pool slot; arrivals and
// removals come through the offscreen window's event pump as a real device would, and the reads
// go through the gamepad built-ins.
#include "Entry/ProgramEntry.h"
#include "Entry/StartUp.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Gamepad.h"
#include "Files/IO/Gamepad_Devices.h"
#include "Files/IO/Gamepad_Mapping.h"
#include "Files/IO/IO_Main.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Host/Window/Window.h"
#include "Platform/AppWindow.h"
#include "Platform/Console.h"
#include "Support/BuiltinCall.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace gamepad_devices_test
{

using namespace runner;
using runner::test::CallBuiltin;
using runner::test::Real;
using runner::test::StringValue;

namespace
{

// The virtual controller's buttons and axes in SDL's own controller order.
constexpr int kVirtualA = 0;
constexpr int kVirtualX = 2;
constexpr int kVirtualLeftY = 1;
constexpr int kVirtualLeftTrigger = 4;

// Numbers are written by std::to_string with six decimals, which is why the expected texts below
// look like "0.500000". The value is not freed.
std::string Text(const RValue& v)
{
    if (GetValueKind(&v) == kKindString)
    {
        return GetValueString(&v);
    }
    return std::to_string(v.real);
}

// Every posted System event so far as "type pad", oldest first; they are taken off the queue.
std::vector<std::string> TakePadEvents()
{
    // The loop empties the whole queue. Requests that are not of the wanted subtype add no line
    // but are still cleaned up and deleted, so one call leaves nothing behind for the next check.
    std::vector<std::string> seen;
    while (HTTP_REQ_CONTEXT* request = g_pHttpHead)
    {
        // The request is unlinked first, so the head moves on and the loop ends, and the list
        // never holds a deleted request.
        Async_RemoveRequest(request);
        const auto* data = static_cast<const AsyncEventData*>(request->m_pUserData);
        if (data != nullptr && data->subtype == 75)
        {
            std::string line;
            for (const char* key : {"event_type", "pad_index"})
            {
                RValue k = StringValue(key);
                const DSMapEntry* entry = DS_MapGet(data->map)->Find(&k);
                FreeValue(&k);
                line += (line.empty() ? "" : " ") +
                        (entry == nullptr ? std::string("<none>")
                         : GetValueKind(&entry->value) == kKindString
                             ? GetValueString(&entry->value)
                             : std::to_string(static_cast<int>(entry->value.real)));
            }
            seen.push_back(line);
        }
        // The line is already a copy of its own by now, so the request's data may go. The cleanup
        // runs before the delete because it takes the request itself.
        if (request->m_pCleanup != nullptr)
        {
            request->m_pCleanup(request);
        }
        delete request;
    }
    return seen;
}

// Each test gets a hidden window of its own, whose event pump delivers the arrival and removal of
// virtual devices. A test calls Start, attaches a device, pumps for the arrival, polls for the
// values and takes the posted events for comparison.
class GamepadDevices : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        InitGamepadFunctions();
        Gamepad_FreeMappings();
        // The controller back end must be loaded before a test calls Start. A failure here ends
        // SetUp, and the test body is not run.
        ASSERT_TRUE(Gamepad_LoadXInput());
        host::WindowDesc desc;
        desc.width = 64;
        desc.height = 64;
        desc.flags = host::kWindowHidden;
        auto window = host::makeWindow(desc);
        ASSERT_TRUE(window) << window.error().describe();
        GetRunnerGlobals().window = std::move(*window);
        SetAppWindow(GetRunnerGlobals().window.get());
        // Gamepad_Poll leaves the values alone while the window is not focused, so without this
        // line the tests would read zeros.
        SetAppWindowFocused(true);
        // Whatever was pending from before is handled and its pad events dropped, so that a test's
        // first TakePadEvents reports that test's devices alone.
        Pump();
        TakePadEvents();
    }

    void TearDown() override
    {
        // The test's own handles are closed before the devices behind them are detached.
        for (SDL_Joystick* j : opened_)
        {
            SDL_JoystickClose(j);
        }
        // The loop runs downwards because detaching a device moves the ones after it down by one
        // index; counting up would skip some.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
        {
            if (SDL_JoystickIsVirtual(i))
            {
                SDL_JoystickDetachVirtual(i);
            }
        }
        Gamepad_Shutdown();
        Gamepad_FreeMappings();
        // The removals caused by the detaching are pumped while the window still exists, since
        // Pump does nothing without one. The app window pointer is then cleared before the window
        // it points to is destroyed.
        Pump();
        SetAppWindow(nullptr);
        GetRunnerGlobals().window.reset();
        TakePadEvents();
        FreeBuiltinFunctions();
    }

    // The pool is created before the joystick back end starts. With false the back end stays off
    // and the four controller slots are all there is.
    static void Start(bool directInput)
    {
        Gamepad_CreateDInputPool();
        Gamepad_InitDirectInput(directInput);
    }

    // The window's pending events, handed to the input layer as the message pump does.
    static void Pump()
    {
        host::WindowEvent event;
        while (GetRunnerGlobals().window != nullptr && GetRunnerGlobals().window->poll(event))
        {
            IO_HandleWindowEvent(event);
        }
    }

    // A virtual device, opened here too so that the test can move its controls.
    SDL_Joystick* Attach(SDL_JoystickType type, int axes, int buttons, int hats, const char* name)
    {
        // The description is zeroed first so that the fields not set here, callbacks among them,
        // stay empty. SDL checks the version field before it accepts the rest.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        // The index is good just for this open, as it shifts when devices come and go. The handle
        // is what tests keep, and opened_ remembers it for TearDown.
        SDL_Joystick* j = SDL_JoystickOpen(index);
        opened_.push_back(j);
        return j;
    }

    // Six axes and fifteen buttons are the two sticks, the two triggers and SDL's controller
    // buttons from A to the right pad direction.
    SDL_Joystick* AttachController()
    {
        return Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0, "vpad");
    }

    // Detaching takes a device index while the test holds a handle, so the device is found again
    // by its instance id, which does not change. The handle stays open and is closed in TearDown.
    static void Detach(SDL_Joystick* j)
    {
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
        {
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
            {
                SDL_JoystickDetachVirtual(i);
            }
        }
    }

    // An error becomes part of the returned text, so a table can expect errors and values in the
    // same column. Arguments and result are both freed here, since the caller gets a copy as text.
    static std::string Call(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, args, &error);
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
        std::string text = error.empty() ? Text(result) : "error: " + error;
        FreeValue(&result);
        return text;
    }

    // For reads that must succeed: an error fails the test, and the number is returned unrounded
    // for EXPECT_NEAR, where Call would give six decimals.
    static double Number(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = CallBuiltin(name, args, &error);
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
        EXPECT_EQ(error, "") << name;
        return result.real;
    }

    std::vector<SDL_Joystick*> opened_;
};

TEST_F(GamepadDevices, TheSlotTableHasTwelveSlotsOrFourWithoutTheJoystickBackEnd)
{
    struct Case
    {
        bool directInput;
        double count;
    };
    // The four controller slots are there in both cases, and the joystick back end adds eight pool
    // slots: 4 + 8 = 12.
    for (const Case c : {Case{true, 12.0}, Case{false, 4.0}})
    {
        SCOPED_TRACE(c.directInput);
        Start(c.directInput);
        EXPECT_EQ(Number("gamepad_get_device_count", {}), c.count);
        EXPECT_EQ(Number("gamepad_is_supported", {}), 1.0);
        // After the shutdown no slot is left, so the back end is loaded again for the next pass.
        Gamepad_Shutdown();
        EXPECT_EQ(Number("gamepad_get_device_count", {}), 0.0);
        ASSERT_TRUE(Gamepad_LoadXInput());
    }
}

TEST_F(GamepadDevices, AControllerFillsSlotZeroInTheRawLayoutWithYUp)
{
    Start(true);
    SDL_Joystick* pad = AttachController();
    Pump();
    EXPECT_EQ(TakePadEvents(), std::vector<std::string>{"gamepad discovered 0"})
        << "a controller is found in a controller slot and never in a pool slot";
    EXPECT_EQ(Call("gamepad_get_description", {Real(0)}), "XInput STANDARD GAMEPAD");
    EXPECT_EQ(Call("gamepad_get_guid", {Real(0)}), "none");
    // The counts are those of the raw layout and not of the device, which has 15 buttons and 6
    // axes. The triggers read as buttons here, leaving the four stick axes.
    EXPECT_EQ(Number("gamepad_button_count", {Real(0)}), 16.0);
    EXPECT_EQ(Number("gamepad_axis_count", {Real(0)}), 4.0);
    for (int slot = 4; slot < 12; ++slot)
    {
        EXPECT_EQ(Number("gamepad_is_connected", {Real(slot)}), 0.0) << slot;
    }

    // Left stick fully down: the raw value is up-positive -1, the standard vertical code is
    // down-positive 1; raw button 12 is A.
    SDL_JoystickSetVirtualAxis(pad, kVirtualLeftY, 32767);
    // SDL turns the full range of a trigger axis into 0..32767, so the 200 set below, just past
    // the middle, reads as (200 + 32768) / 2 = 16484, about half.
    SDL_JoystickSetVirtualButton(pad, kVirtualA, 1);
    // The trigger half pulled: 128 of 256.
    SDL_JoystickSetVirtualAxis(pad, kVirtualLeftTrigger, 200);
    Gamepad_Poll();
    // Code 1 reads the raw axis as it is. The standard code 32786 is translated to 32769, which is
    // axis 1 with the invert flag 32768, hence the opposite sign.
    EXPECT_NEAR(Number("gamepad_axis_value", {Real(0), Real(1)}), -1.0, 1e-4);
    EXPECT_NEAR(Number("gamepad_axis_value", {Real(0), Real(32786)}), 1.0, 1e-4);
    EXPECT_EQ(Number("gamepad_button_check", {Real(0), Real(12)}), 1.0);
    EXPECT_EQ(Number("gamepad_button_check_pressed", {Real(0), Real(32769)}), 1.0);
    // The value 0.5 just reaches the default threshold of 0.5, so the trigger counts as down.
    // Raising the threshold to 0.6 lets it go with no poll in between, because the threshold is
    // applied when the button is read.
    EXPECT_DOUBLE_EQ(Number("gamepad_button_value", {Real(0), Real(32775)}), 0.5);
    EXPECT_EQ(Number("gamepad_button_check", {Real(0), Real(32775)}), 1.0);
    EXPECT_EQ(Call("gamepad_set_button_threshold", {Real(0), Real(0.6)}), "0.000000");
    EXPECT_EQ(Number("gamepad_button_check", {Real(0), Real(32775)}), 0.0);

    // Held: no longer pressed; let go: released for one poll.
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_button_check_pressed", {Real(0), Real(32769)}), 0.0);
    SDL_JoystickSetVirtualButton(pad, kVirtualA, 0);
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_button_check_released", {Real(0), Real(32769)}), 1.0);
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_button_check_released", {Real(0), Real(32769)}), 0.0);

    // An inactive window keeps the last values.
    SDL_JoystickSetVirtualButton(pad, kVirtualX, 1);
    // The button is already down on the device, but the poll without focus must not pick it up.
    // The first poll after the focus returns does.
    SetAppWindowFocused(false);
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_button_check", {Real(0), Real(32771)}), 0.0);
    SetAppWindowFocused(true);
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_button_check", {Real(0), Real(32771)}), 1.0);

    // The pump alone reports the loss; no poll is needed. The slot then answers as an empty one,
    // with no description and no buttons.
    Detach(pad);
    Pump();
    EXPECT_EQ(TakePadEvents(), std::vector<std::string>{"gamepad lost 0"});
    EXPECT_EQ(Call("gamepad_get_description", {Real(0)}), "");
    EXPECT_EQ(Number("gamepad_button_count", {Real(0)}), 0.0);
}

TEST_F(GamepadDevices, AJoystickFillsAPoolSlotWithItsRawElementsAndComesBack)
{
    Start(true);
    // A joystick of unknown type has no controller mapping, so it goes to the first pool slot, 4,
    // although all controller slots are free.
    SDL_Joystick* stick = Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 5, 2, "vstick");
    Pump();
    Gamepad_Poll();
    EXPECT_EQ(TakePadEvents(), std::vector<std::string>{"gamepad discovered 4"});
    EXPECT_EQ(Call("gamepad_get_description", {Real(4)}), "vstick");
    // A GUID is 16 bytes, written as 32 hexadecimal digits.
    EXPECT_EQ(Call("gamepad_get_guid", {Real(4)}).size(), 32u);
    EXPECT_EQ(Call("gamepad_get_mapping", {Real(4)}), "no mapping");
    EXPECT_EQ(Number("gamepad_button_count", {Real(4)}), 5.0);
    EXPECT_EQ(Number("gamepad_axis_count", {Real(4)}), 3.0);
    EXPECT_EQ(Number("gamepad_hat_count", {Real(4)}), 2.0);

    // Each hat reads its own value; up-right is 3, centred 0.
    SDL_JoystickSetVirtualHat(stick, 1, SDL_HAT_RIGHTUP);
    SDL_JoystickSetVirtualButton(stick, 3, 1);
    Gamepad_Poll();
    EXPECT_EQ(Number("gamepad_hat_value", {Real(4), Real(0)}), 0.0);
    EXPECT_EQ(Number("gamepad_hat_value", {Real(4), Real(1)}), 3.0);
    EXPECT_EQ(Number("gamepad_button_check", {Real(4), Real(32772)}), 1.0)
        << "standard y is button 3 of a pool slot";

    // The dead zone 0.2 over the device's own axis 1 (the standard vertical code reads it as it
    // is on a pool slot).
    EXPECT_EQ(Call("gamepad_set_axis_deadzone", {Real(4), Real(0.2)}), "0.000000");
    struct Case
    {
        int16_t raw;
        double expected;
    };
    // The raw values are shares of 32767: 3277 is about 0.1 and falls inside the dead zone, while
    // 19661 is about 0.6 and gives (0.6 - 0.2) / 0.8 = 0.5. The lowest value, -32768, must come
    // out as -1 and not beyond it.
    const Case cases[] = {{3277, 0.0}, {19661, 0.5}, {-32768, -1.0}, {-19661, -0.5}, {0, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.raw);
        SDL_JoystickSetVirtualAxis(stick, 1, c.raw);
        Gamepad_Poll();
        EXPECT_NEAR(Number("gamepad_axis_value", {Real(4), Real(32786)}), c.expected, 1e-4);
    }

    // Pulled out: lost, its values read 0; plugged in again: found again.
    Detach(stick);
    Pump();
    EXPECT_EQ(TakePadEvents(), std::vector<std::string>{"gamepad lost 4"});
    EXPECT_EQ(Number("gamepad_hat_value", {Real(4), Real(1)}), 0.0);
    EXPECT_EQ(Number("gamepad_button_count", {Real(4)}), 0.0);
    // This is a new device to SDL, with a new instance id, and it must still land in slot 4 again.
    // Its handle joins the old one in opened_.
    Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 5, 2, "vstick");
    Pump();
    Gamepad_Poll();
    EXPECT_EQ(TakePadEvents(), std::vector<std::string>{"gamepad discovered 4"})
        << "the returned record is the next one taken";
}

TEST_F(GamepadDevices, AJoystickWithADatabaseMappingReadsTheStandardLayout)
{
    // The mapping names the device by its GUID with the name-checksum bytes zeroed, as SDL's
    // mapping files store Linux GUIDs; twelve raw buttons of which the mapping uses eleven.
    SDL_Joystick* stick = Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 4, 12, 1, "mapped stick");
    // The stick is attached before Start because its GUID is needed to write the mapping line, and
    // the mapping must be known by the time the pad is found.
    SDL_JoystickGUID guid = SDL_JoystickGetGUID(stick);
    guid.data[2] = 0;
    guid.data[3] = 0;
    // Room for 32 digits and the closing zero.
    char text[33];
    SDL_JoystickGetGUIDString(guid, text, sizeof text);
    const std::string line = std::string(text) +
                             ",Mapped Pad,a:b1,b:b2,x:b0,y:b3,back:b8,start:b9,leftshoulder:b4,"
                             "rightshoulder:b5,lefttrigger:b6,righttrigger:b7,leftstick:b10,"
                             "dpup:h0.1,dpdown:h0.4,leftx:a0,lefty:a1,platform:Linux,";
    Gamepad_AddMappingFromString(line);
    Start(true);
    Pump();
    // Raw button 1 and the hat's up direction are the sources the mapping names for a (b1) and
    // dpup (h0.1), so the standard codes below must read them as down.
    SDL_JoystickSetVirtualButton(stick, 1, 1);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_UP);
    Gamepad_Poll();
    EXPECT_EQ(Call("gamepad_get_description", {Real(4)}), "Mapped Pad");
    // The mapping uses raw buttons 0 to 10 of the twelve, so button 11 is left over and follows
    // the 17 standard ones. Likewise leftx and lefty use axes 0 and 1, and axes 2 and 3 are
    // appended.
    EXPECT_EQ(Number("gamepad_button_count", {Real(4)}), 18.0) << "17 standard + raw button 11";
    EXPECT_EQ(Number("gamepad_axis_count", {Real(4)}), 6.0) << "4 standard + raw axes 2 and 3";
    EXPECT_EQ(Number("gamepad_hat_count", {Real(4)}), 0.0) << "a mapped pad reports no hats";
    EXPECT_EQ(Number("gamepad_button_check", {Real(4), Real(32769)}), 1.0) << "a is raw b1";
    EXPECT_EQ(Number("gamepad_button_check", {Real(4), Real(32781)}), 1.0) << "pad up is hat bit 1";
    const std::string mapping = Call("gamepad_get_mapping", {Real(4)});
    // rfind with position 0 tests for a prefix. The text is written anew and not echoed: the
    // platform entry, last in the line that was added, comes before the buttons and in lower case.
    EXPECT_EQ(mapping.rfind(std::string(text) + ",Mapped Pad,platform:linux,a:b1,", 0), 0u)
        << mapping;

    // A mapping of the pad's own replaces it, and removing leaves none.
    Call("gamepad_test_mapping",
         {Real(4), StringValue((std::string(text) + ",Own,a:b5,").c_str())});
    EXPECT_EQ(Call("gamepad_get_mapping", {Real(4)}).rfind(std::string(text) + ",Own,", 0), 0u);
    // Removing does not bring back the "Mapped Pad" entry that was added from the string; the pad
    // is left with no mapping at all.
    Call("gamepad_remove_mapping", {Real(4)});
    EXPECT_EQ(Call("gamepad_get_mapping", {Real(4)}), "no mapping");
}

TEST_F(GamepadDevices, TheBuiltinsAnswerTheirTextsForBadIndicesAndRanges)
{
    // No device is attached, so indices 0 to 11 are valid but empty slots, and 12 is the first
    // index out of range.
    Start(true);
    struct Case
    {
        const char* name;
        std::vector<double> args;
        std::string expected;
    };
    // The rows run in order, and the later reads of dead zone and threshold prove that the refused
    // settings changed nothing. Threshold 5 on slot 12 gives 0 and no error, so a bad index is
    // answered before the range is looked at.
    const Case cases[] = {
        {"gamepad_get_guid", {99}, "device index out of range"},
        {"gamepad_get_guid", {-1}, "device index out of range"},
        {"gamepad_get_guid", {0}, "none"},
        {"gamepad_get_mapping", {12}, "device index out of range"},
        {"gamepad_get_mapping", {0}, "no mapping"},
        {"gamepad_get_description", {12}, ""},
        {"gamepad_is_connected", {12}, "0.000000"},
        {"gamepad_get_button_threshold", {0}, "0.500000"},
        {"gamepad_get_button_threshold", {12}, "0.000000"},
        {"gamepad_get_axis_deadzone", {0}, "0.000000"},
        {"gamepad_set_axis_deadzone",
         {0, 1.5},
         "error: Axis dead zone is outside the accepted range"},
        {"gamepad_set_axis_deadzone",
         {0, -0.1},
         "error: Axis dead zone is outside the accepted range"},
        {"gamepad_set_button_threshold",
         {0, 1.01},
         "error: Button threshold is outside the accepted range"},
        {"gamepad_set_button_threshold", {12, 5}, "0.000000"},
        {"gamepad_get_axis_deadzone", {0}, "0.000000"},
        {"gamepad_get_button_threshold", {0}, "0.500000"},
        {"gamepad_set_option", {0, 0, 1}, "0.000000"},
        {"gamepad_axis_value", {0, 32790}, "0.000000"},
        {"gamepad_button_count", {3}, "0.000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<RValue> args;
        for (double a : c.args)
        {
            args.push_back(Real(a));
        }
        EXPECT_EQ(Call(c.name, std::move(args)), c.expected);
    }
    EXPECT_EQ(Gamepad_Slot(0)->deadZone, 0.0f) << "a refused dead zone keeps the old one";
    std::string error;
    RValue option = StringValue("led");
    // This goes past Call because the kind of the result matters here: the answer must be
    // undefined, which a text made from a number would not show.
    RValue result = CallBuiltin("gamepad_get_option", {Real(0), option}, &error);
    FreeValue(&option);
    EXPECT_EQ(GetValueKind(&result), kKindUndefined);
    // The strengths are clamped and stored even though no pad is connected: 2 becomes 1 and -1
    // becomes 0.
    EXPECT_EQ(Call("gamepad_set_vibration", {Real(0), Real(2), Real(-1)}), "0.000000");
    EXPECT_EQ(Gamepad_Slot(0)->leftMotor(), 1.0f);
    EXPECT_EQ(Gamepad_Slot(0)->rightMotor(), 0.0f);
}

TEST_F(GamepadDevices, OptionsAreNeverFoundAndAMissingBackEndIsReportedOnce)
{
    Start(true);
    // Runs the calls with debug output switched on and returns what they printed. The settings are
    // restored before returning, so the switch does not leak into other tests.
    const auto logged = [](const std::function<void()>& calls) {
        testing::internal::CaptureStdout();
        const ConsoleSettings saved = GetConsoleSettings();
        GetConsoleSettings().debugOutput = true;
        calls();
        GetConsoleSettings() = saved;
        return testing::internal::GetCapturedStdout();
    };
    // Slots 2 and 5 are valid but empty, and each logs its own message. Index 12 is refused
    // earlier and adds no line.
    EXPECT_EQ(logged([] {
                  Call("gamepad_set_option", {Real(2), StringValue("led"), Real(1)});
                  Call("gamepad_get_option", {Real(5), StringValue("led")});
                  Call("gamepad_get_option", {Real(12), StringValue("led")});
              }),
              "Failed to set option 'led' for gamepad 2.\n"
              "Could not get option 'led' for gamepad 5.\n")
        << "a bad index logs nothing";

    // Without the controller back end the marked built-ins warn, once per run.
    Gamepad_Shutdown();
    EXPECT_EQ(Number("gamepad_is_supported", {}), 0.0);
    // Three calls, and the text is expected a single time, with no line break after it.
    EXPECT_EQ(logged([] {
                  Call("gamepad_button_check", {Real(0), Real(0)});
                  Call("gamepad_axis_value", {Real(0), Real(0)});
                  Call("gamepad_is_connected", {Real(0)});
              }),
              "!!!!! SDL game controller support not found. Gamepad support disabled");
    // Loaded again so that TearDown shuts down a running back end, as it does for the other tests.
    ASSERT_TRUE(Gamepad_LoadXInput());
}

// Slots below 4 use the controller table and the others the pool table. Every code is put through
// both translations, so a row also shows what a button code gives as an axis and the other way
// round.
TEST(GamepadCodes, StandardCodesTranslatePerSlotKind)
{
    struct Case
    {
        int slot;
        int32_t code;
        int32_t button;
        int32_t axis;
    };
    // In a controller slot a standard code with no meaning for the question gives 0, as 40000
    // does; a pool slot returns it unchanged. Pool buttons count on from 32769, so 32784 is 15.
    // Vertical axes carry the invert flag in controller slots (32788 gives 32768 + 3) but not in
    // pool slots, where 32786 is plain 1. Small codes and the 4096 forms pass through.
    const Case cases[] = {
        {0, 32769, 12, 0},
        {0, 32772, 15, 0},
        {0, 32775, 10, 0},
        {0, 32777, 5, 0},
        {0, 32778, 4, 0},
        {0, 32781, 0, 0},
        {0, 32784, 3, 0},
        {0, 32785, 0, 0},
        {0, 32786, 0, 32769},
        {0, 32788, 0, 32771},
        {3, 32787, 0, 2},
        {0, 40000, 0, 0},
        {0, 7, 7, 7},
        {4, 32769, 0, 32769},
        {4, 32784, 15, 32784},
        {4, 32786, 32786, 1},
        {11, 32768, 32768, 32768},
        {4, 32790, 32790, 32790},
        {4, 4096 + 2, 4098, 4098},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.slot << " " << c.code);
        EXPECT_EQ(Gamepad_TranslateButtonCode(c.slot, c.code), c.button);
        EXPECT_EQ(Gamepad_TranslateAxisCode(c.slot, c.code), c.axis);
    }
}

}  // namespace

}  // namespace gamepad_devices_test
