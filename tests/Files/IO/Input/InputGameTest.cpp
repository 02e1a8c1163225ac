// Input as a player gives it: a data file from wadgen started by the real program entry, whose
// Step handler injects keys through keyboard_key_press (the window's own event queue) and pushes
// text and mouse events into the offscreen window's SDL queue; the next steps read them back
// through the built-ins and built-in variables bound by name, as compiled game code does.
#include "Files/Code/GameFunctionTable.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Run/FrameStep.h"
#include "Files/Run/FrameTick.h"
#include "Support/BoundGame.h"
#include "Support/RunGameFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace input_game_test
{

using namespace runner;
using runner::test::Real;

namespace
{

// Plays a three-step game in which each step first writes down what the input built-ins report and
// then injects the input that the next step should see. OnStep chooses its work by g_step and
// appends lines to g_seen, which the test compares with the expected text once the program has
// ended. The built-ins are reached through these name slots, which FillTable hands to the runner
// together with the two event rows.
NameIdSlot g_check{"keyboard_check", 0};
NameIdSlot g_pressed{"keyboard_check_pressed", 0};
NameIdSlot g_released{"keyboard_check_released", 0};
NameIdSlot g_press{"keyboard_key_press", 0};
NameIdSlot g_release{"keyboard_key_release", 0};
NameIdSlot g_mousePressed{"mouse_check_button_pressed", 0};
NameIdSlot g_mouseReleased{"mouse_check_button_released", 0};
NameIdSlot g_deviceButton{"device_mouse_check_button", 0};
// FillTable passes no length for this list; the null entry marks its end.
NameIdSlot* g_builtinSlots[] = {&g_check,         &g_pressed,      &g_released,
                                &g_press,         &g_release,      &g_mousePressed,
                                &g_mouseReleased, &g_deviceButton, nullptr};

// The step count and the lines seen are file-scope state that outlives a run, so the test resets
// both before it starts the game.
int g_step = 0;
std::vector<std::string> g_seen;

// A result that is not a real becomes -1, which Key would show as a set flag because it only
// compares with 0.
double Call(const NameIdSlot& slot, VKObjectBase* self, std::vector<RValue> args)
{
    RValue result = runtest::CallBound(slot, self, args);
    return GetValueKind(&result) == kKindReal ? result.real : -1.0;
}

// Strings are put in quotes and numbers are cut to whole ones. The text is copied before
// FreeValue, because the characters belong to the value.
std::string Variable(const char* name)
{
    RValue v{};
    SetUndefined(&v);
    GetBuiltinVariable(nullptr, FindBuiltinVariable(name), kNoArrayIndex, &v);
    std::string text;
    if (GetValueKind(&v) == kKindString)
    {
        text = "\"" + std::string(GetValueString(&v)) + "\"";
    }
    else
    {
        text = std::to_string(static_cast<int>(v.real));
    }
    FreeValue(&v);
    return std::string(name) + "=" + text;
}

// SDL_strlcpy cuts the text to the event's fixed array and ends it with a zero. SDL_PushEvent
// copies the event, so a local one is enough.
void PushText(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    SDL_PushEvent(&e);
}

void PushButton(bool down, int x, int y)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// keyboard_check of key, its pressed and its released form, as "k:dpr".
std::string Key(VKObjectBase* self, int key)
{
    std::string s = std::to_string(key) + ":";
    s += Call(g_check, self, {Real(key)}) != 0.0 ? "d" : "-";
    s += Call(g_pressed, self, {Real(key)}) != 0.0 ? "p" : "-";
    s += Call(g_released, self, {Real(key)}) != 0.0 ? "r" : "-";
    return s;
}

// Reading comes before injecting in each case, so a line describes the input injected one step
// earlier. Step 3 lands in the default case, which also ends the game; a further step would add
// lines and fail the comparison.
void OnStep(VKObjectBase* self, VKObjectBase*)
{
    switch (++g_step)
    {
        case 1:
            // Code 0 asks for "no key" and code 1 for "any key", so an idle keyboard gives 0:dpr
            // and 1:---.
            g_seen.push_back("idle " + Key(self, 0) + " " + Key(self, 1));
            Call(g_press, self, {Real('A')});
            Call(g_press, self, {Real(0xA0)});  // left Shift
            // Two characters in three bytes. keyboard_lastchar is expected to hold both bytes of
            // the second one, so the last character is not simply the last byte.
            PushText("h\xC3\xA9");
            PushButton(true, 10, 20);
            break;
        case 2:
            g_seen.push_back(Key(self, 'A') + " " + Key(self, 0) + " " + Key(self, 1));
            // Pressing left Shift (160) must also set the general code 16, but not right Shift
            // (161).
            g_seen.push_back("shift " + Key(self, 16) + " " + Key(self, 0xA0) + " " +
                             Key(self, 0xA1));
            g_seen.push_back(Variable("keyboard_string") + " " + Variable("keyboard_lastkey") +
                             " " + Variable("keyboard_lastchar"));
            g_seen.push_back("mouse " + std::to_string(Call(g_mousePressed, self, {Real(1)})) +
                             " " + std::to_string(Call(g_deviceButton, self, {Real(0), Real(1)})) +
                             " " + Variable("mouse_x") + " " + Variable("mouse_y"));
            // Before step 3 the button goes up, down and up again. That step is expected to report
            // a release but no press, and button 0, "no button released", reads 0 because there
            // was a release.
            Call(g_release, self, {Real('A')});
            Call(g_release, self, {Real(0xA0)});
            PushButton(false, 10, 20);
            PushButton(true, 11, 21);
            PushButton(false, 11, 21);
            break;
        default:
            g_seen.push_back(Key(self, 'A') + " " + Key(self, 0) + " " + Key(self, 0xA0));
            g_seen.push_back("click " + std::to_string(Call(g_mousePressed, self, {Real(1)})) +
                             " " + std::to_string(Call(g_mouseReleased, self, {Real(1)})) + " " +
                             std::to_string(Call(g_mouseReleased, self, {Real(0)})));
            g_pendingRoom = kPendingRoomGameEnd;
            break;
    }
}

void OnCreate(VKObjectBase*, VKObjectBase*)
{}

// g_rows keeps pointers to these slots, so they have to live as long as the run.
NameIdSlot g_rowSlots[2] = {{"kfl_in_Create", 100000}, {"kfl_in_Step", 100001}};
GameFunctionRow g_rows[2] = {
    {"kfl_in_Create", AsGameFunction(OnCreate), &g_rowSlots[0]},
    {"kfl_in_Step", AsGameFunction(OnStep), &g_rowSlots[1]},
};

void FillTable(GameFunctionTable& table)
{
    // Must equal the number of entries in g_rows.
    table.codeCount = 2;
    table.rows = g_rows;
    table.builtinNameSlots = g_builtinSlots;
}

}  // namespace

TEST(InputGame, InjectedKeysTextAndClicksReachTheNextStepsThroughTheWindow)
{
    // The hooks and the pending room are globals of the whole process. They are reset here so that
    // an earlier game cannot affect this one, and again at the end for the tests that follow.
    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
    g_step = 0;
    g_seen.clear();

    const wadgen::Bytes bytes = runtest::CreateAndStepGame("input", g_rows);
    ASSERT_FALSE(bytes.empty());
    std::string printed;
    const int code = runtest::RunGameFile(bytes, "input.win", &FillTable, &printed);

    EXPECT_EQ(code, 0) << printed;
    // In "65:dp- 0:--r 1:dp-" the key A is down and newly pressed, "no key" holds only for
    // releases, and "any key" follows A. One step later A shows only its release, so 0 turns into
    // dp-.
    const std::vector<std::string> expected = {
        "idle 0:dpr 1:---",
        "65:dp- 0:--r 1:dp-",
        "shift 16:dp- 160:dp- 161:---",
        "keyboard_string=\"h\xC3\xA9\" keyboard_lastkey=16 keyboard_lastchar=\"\xC3\xA9\"",
        // mouse_x and mouse_y are room coordinates: the window's (10, 20) through the room's
        // view mapping.
        "mouse 1.000000 1.000000 mouse_x=6 mouse_y=12",
        "65:--r 0:dp- 160:--r",
        "click 0.000000 1.000000 0.000000",
    };
    EXPECT_EQ(g_seen, expected);

    g_frameTickHooks = FrameTickHooks{};
    g_frameStepHooks = FrameStepHooks{};
    g_pendingRoom = -1;
}

}  // namespace input_game_test
