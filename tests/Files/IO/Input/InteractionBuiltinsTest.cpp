// The keyboard and mouse built-ins over a latched input state: the "no key" and "any key" codes,
// the button rules shared by the device forms, the ranges that read 0, the key map, the
// high-score rows and the texts of the unsupported information built-ins.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Vesk_Functions.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Score.h"
#include "Platform/Console.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace interaction_builtins_test
{

using namespace runner;
using runner::test::Real;

namespace
{

using runner::test::StringValue;

// Feeds key, text and mouse events straight into the input module, latches them with IO_Update and
// asks the built-ins by name what they see. Events count as held or pressed only after that latch,
// so the tests call IO_Update between injecting and checking. SetUp registers both families of
// built-ins and latches an empty state. TearDown also resets the key map and the high scores,
// which the tests change and which would otherwise carry over.
class InteractionBuiltins : public testing::Test
{
protected:
    void SetUp() override
    {
        FreeBuiltinFunctions();
        RegisterInteractionFunctions();
        InitVeskFunctions();
        IO_Clear();
        IO_ResetKeyMap();
        IO_Update();
    }
    void TearDown() override
    {
        FreeBuiltinFunctions();
        IO_Clear();
        IO_ResetKeyMap();
        Score_Init();
    }

    // Fails the test on an error or on a result that is not a real. It does not free the
    // arguments, so a caller that passes a string frees it afterwards.
    static double Number(const char* name, std::vector<RValue> args)
    {
        std::string error;
        RValue result = runner::test::CallBuiltin(name, std::move(args), &error);
        EXPECT_EQ(error, "") << name;
        EXPECT_EQ(GetValueKind(&result), kKindReal) << name;
        return result.real;
    }
};

}  // namespace

TEST_F(InteractionBuiltins, KeyboardChecksKnowNoKeyAndAnyKey)
{
    struct Case
    {
        const char* name;
        int key;
        double idle;  // nothing held
        double held;  // 'K' pressed this step
    };
    // Key 0 means "no key" and key 1 "any key", so their answers swap once K is held. The released
    // form of 0 stays 1 in both passes, because K is pressed but not released. Codes outside the
    // key range, such as -5 and 300, read 0 both times.
    const Case cases[] = {
        {"keyboard_check", 0, 1, 0},          {"keyboard_check", 1, 0, 1},
        {"keyboard_check", 'K', 0, 1},        {"keyboard_check", -5, 0, 0},
        {"keyboard_check", 300, 0, 0},        {"keyboard_check_pressed", 0, 1, 0},
        {"keyboard_check_pressed", 1, 0, 1},  {"keyboard_check_pressed", 300, 0, 0},
        {"keyboard_check_released", 0, 1, 1}, {"keyboard_check_released", 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.key));
        EXPECT_EQ(Number(c.name, {Real(c.key)}), c.idle);
    }
    IO_OnKeyDown('K', false);
    IO_Update();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.key) + " held");
        EXPECT_EQ(Number(c.name, {Real(c.key)}), c.held);
    }
    EXPECT_TRUE(Interaction_KeyboardCheck(1));
    EXPECT_TRUE(Interaction_KeyboardCheck('K'));
    EXPECT_FALSE(Interaction_KeyboardCheck(0));
    EXPECT_FALSE(Interaction_KeyboardCheck(0xFFFFFFFFu)) << "a larger code is false";

    IO_OnKeyDown(0, false);  // code 0 counts for "any key" like every other code
    // With K released, code 0 is the only key still down, so the "any key" answer below can come
    // only from it.
    IO_OnKeyUp('K');
    IO_Update();
    EXPECT_EQ(Number("keyboard_check", {Real(1)}), 1.0);
    EXPECT_EQ(Number("keyboard_check", {Real(0)}), 0.0);
}

TEST_F(InteractionBuiltins, MouseButtonRulesAreSharedByTheDeviceForms)
{
    IO_OnMouseButtonDown(kMouseButtonMiddle, 0, 0);
    IO_Update();
    struct Case
    {
        const char* name;
        std::vector<double> args;  // button, or device and button
        double expected;
    };
    // Button 3 is the middle one held here, -1 asks for any button and 0 for none. A 0 query is
    // true when no flag is set, so device 12 answers 1 for button 0 but 0 for button 3. Button 6
    // is out of range and reads 0.
    const Case cases[] = {
        {"mouse_check_button", {3}, 1},
        {"mouse_check_button", {-1}, 1},
        {"mouse_check_button", {0}, 0},
        {"mouse_check_button", {1}, 0},
        {"mouse_check_button", {6}, 0},
        {"mouse_check_button_pressed", {3}, 1},
        {"mouse_check_button_released", {0}, 1},  // no release this step
        {"mouse_check_button_released", {-1}, 0},
        {"device_mouse_check_button", {0, 3}, 1},
        {"Vesk_MouseCheckButton", {0, -1}, 1},
        {"device_mouse_check_button", {12, 3}, 0},
        {"device_mouse_check_button", {12, 0}, 1},  // every flag of a missing device reads 0
        {"device_mouse_check_button_pressed", {0, 3}, 1},
        {"Vesk_MouseCheckButtonReleased", {0, 3}, 0},
        {"mouse_wheel_up", {}, 0},
    };
    for (const Case& c : cases)
    {
        // The trace shows only the last argument, the button. The empty check is needed because
        // mouse_wheel_up takes no arguments and back() on an empty vector is undefined.
        SCOPED_TRACE(c.name + (c.args.empty() ? "" : " " + std::to_string(c.args.back())));
        std::vector<RValue> args;
        for (const double a : c.args)
        {
            args.push_back(Real(a));
        }
        EXPECT_EQ(Number(c.name, args), c.expected);
    }

    std::string error;
    runner::test::CallBuiltin("mouse_clear", {Real(-1)}, &error);
    // No IO_Update comes between, so mouse_clear acts on the latched state at once.
    EXPECT_EQ(Number("mouse_check_button", {Real(0)}), 1.0) << "-1 clears every button";
    IO_OnMouseMove(33, 44);
    IO_Update();
    EXPECT_EQ(Number("device_mouse_x", {Real(0)}), 33.0);
    EXPECT_EQ(Number("Vesk_MouseY", {Real(0)}), 44.0);
    // A missing device reads 0, not the 33 of device 0.
    EXPECT_EQ(Number("device_mouse_x", {Real(12)}), 0.0);
}

TEST_F(InteractionBuiltins, KeyMapClearsAndHighScores)
{
    std::string error;
    runner::test::CallBuiltin("keyboard_set_map", {Real('A'), Real(0x25)}, &error);
    // Code 300 is outside the map: nothing is stored, and reading it gives back 300 itself, not
    // 'B'.
    runner::test::CallBuiltin("keyboard_set_map", {Real(300), Real('B')}, &error);
    EXPECT_EQ(Number("keyboard_get_map", {Real('A')}), 0x25);
    EXPECT_EQ(Number("keyboard_get_map", {Real(300)}), 300.0);
    IO_OnKeyDown('A', false);
    IO_OnKeyDown('Z', false);
    IO_Update();
    // The A key was injected, but its mapped code 0x25 is what reads as held.
    EXPECT_EQ(Number("keyboard_check", {Real(0x25)}), 1.0);
    runner::test::CallBuiltin("keyboard_unset_map", {}, &error);
    EXPECT_EQ(Number("keyboard_get_map", {Real('A')}), 'A');

    runner::test::CallBuiltin("keyboard_clear", {Real('Z')}, &error);
    EXPECT_EQ(Number("keyboard_check", {Real('Z')}), 0.0);
    // This also holds after keyboard_unset_map, so removing the map does not change keys that are
    // already latched.
    EXPECT_EQ(Number("keyboard_check", {Real(0x25)}), 1.0) << "one key only";
    IO_SetKeyboardString("abc");
    // io_clear empties the typed text as well as the keys, which is why a string is set first.
    runner::test::CallBuiltin("io_clear", {}, &error);
    EXPECT_EQ(Number("keyboard_check", {Real(1)}), 0.0);
    EXPECT_STREQ(IO_GetKeyboardString(), "");

    runner::test::CallBuiltin("highscore_clear", {}, &error);
    RValue ann = StringValue("ann");
    runner::test::CallBuiltin("highscore_add", {ann, Real(50)}, &error);
    // The caller's string is released before the name is read back, so the score table must not
    // depend on it.
    FreeValue(&ann);
    EXPECT_EQ(Number("highscore_value", {Real(1)}), 50.0);
    RValue name = runner::test::CallBuiltin("highscore_name", {Real(1)}, &error);
    EXPECT_STREQ(GetValueString(&name), "ann");
    FreeValue(&name);
}

TEST_F(InteractionBuiltins, InformationFilesAreNotSupported)
{
    ConsoleSettings& settings = GetConsoleSettings();
    // A copy, because settings refers to the shared object itself. Everything up to the restore
    // uses EXPECT checks, which do not leave the test early, so the old settings are always put
    // back.
    const ConsoleSettings saved = settings;
    // The "not supported" lines are compared below, so debug output is turned on before the
    // built-ins run.
    settings.debugOutput = true;
    testing::internal::CaptureStdout();
    IO_SetKeyboardString("kept?");
    std::string error;
    runner::test::CallBuiltin("show_info", {}, &error);
    EXPECT_STREQ(IO_GetKeyboardString(), "") << "show_info clears the input";
    RValue file = StringValue("x.txt");
    EXPECT_EQ(Number("load_info", {file}), 0.0);
    FreeValue(&file);
    const std::string printed = testing::internal::GetCapturedStdout();
    settings = saved;
    EXPECT_EQ(printed, "show_info(str) not supported\nload_info(str) not supported\n");
}

}  // namespace interaction_builtins_test
