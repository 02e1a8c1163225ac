/*
 * Implements the script-facing built-ins for dialogs, high scores, keyboard and mouse, and
 * registers them in tables of name, function and argument count. Handlers read their arguments,
 * call the input, score, dialog or window layer, and write a result when they have one. Key tests
 * go through KeyCheck and button tests through Interaction_MouseCheck, which both treat "any" and
 * "none" as a scan over the flags. The flags live in the input core, and much of the dialog and
 * clear code wipes them so that old presses do not reach later checks. The game header must be
 * loaded before registration, because it decides which tables are added.
 */
#include "Files/Function/Function_Interaction.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueText.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Font/Text.h"
#include "Files/Function/ProgramServices.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/IO/IO_Gesture.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/GameData.h"
#include "Files/Run/Run_Score.h"
#include "Host/Window/KeyMap.h"
#include "Host/Window/Window.h"
#include "Platform/AppWindow.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"
#include "Platform/OsQueries.h"
#include "Platform/Utf8.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace runner
{

bool g_deviceMouseDoubleClick = false;

namespace
{

constexpr int kKeyNone = 0;
constexpr int kKeyAny = 1;
// Buttons use -1 for "any" where keys use 1, because 1 is a real mouse button.
constexpr int kButtonAny = -1;
constexpr int kButtonNone = 0;
// keyboard_check_direct's "any key" scans these codes of the live state.
constexpr int kDirectAnyFirst = 8;
// The bounds are inclusive and apply to the "any key" scan alone. A single code from 2 to 7 can
// still be asked for by itself, but holding it does not make "any key" true.
constexpr int kDirectAnyLast = 254;

// These values are also the kind argument of the public Interaction_MouseCheck, so renumbering
// them would change what its callers ask for.
enum MouseFlag : int
{
    kMouseFlagDown = 0,
    kMouseFlagPressed = 1,
    kMouseFlagReleased = 2,
};

// May be null, so the callers below test the pointer and read a missing window as "nothing down"
// or drop the request.
host::Window* MainWindow()
{
    return AppWindow();
}

// The window's pending events, taken before an input table is cleared.
void PumpMessages()
{
    // The service is optional. Without it the clear that follows works on the flags as they stand.
    if (SERVICE_FILLED(g_programServices, processMessages))
    {
        g_programServices.processMessages();
    }
}

// keyboard_check and its pressed and released forms over one flag table.
bool KeyCheck(bool (*flag)(int), int key)
{
    // Both special codes share one scan that stops at the first set flag. With the pressed table,
    // key 0 means "no key was pressed", so it is true while a key is merely held: its down flag is
    // set but its pressed flag is not.
    if (key == kKeyNone || key == kKeyAny)
    {
        bool any = false;
        for (int k = 0; k < kKeyCount && !any; ++k)
        {
            any = flag(k);
        }
        return key == kKeyAny ? any : !any;
    }
    // Tests the range before calling flag, so a negative code or one at or past kKeyCount gives
    // false without reaching the input table.
    return key > kKeyAny && key < kKeyCount && flag(key);
}

// Reads one flag of one button. Codes -1 and 0 are resolved by Interaction_MouseCheck before it
// gets here, and a kind other than down or pressed reads the released flag.
bool MouseFlagOf(int kind, int button, int device)
{
    switch (kind)
    {
        case kMouseFlagDown:
            return IO_MouseButtonDown(button, device);
        case kMouseFlagPressed:
            return IO_MouseButtonPressed(button, device);
        default:
            return IO_MouseButtonReleased(button, device);
    }
}

// A value's text with '#' read as a line break, as the dialogs show it.
std::string DialogText(const RValue* value)
{
    // These three locals are the state of one growing text buffer, which the append calls update
    // through their addresses. A null value appends nothing more than the empty text.
    char* block = nullptr;
    char* cursor = nullptr;
    int capacity = 0;
    AppendText(&cursor, &block, &capacity, "");
    if (value != nullptr)
    {
        AppendValueText(&cursor, &block, &capacity, value);
    }
    ConvertHashToNewline(block, GameData().header.version2);
    // The text is copied into the string before the block is freed. This function owns the block,
    // so an early return added above the Free would leak it.
    std::string text = block != nullptr ? block : "";
    MemoryManager::Free(block);
    return text;
}

std::string ArgText(RValue* args, int i)
{
    // A null pointer becomes an empty string here, since building a std::string from null is
    // undefined behaviour.
    const char* text = GetArgString(args, i);
    return text != nullptr ? text : "";
}

void F_ShowMessage(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    ShowMessage(DialogText(argc > 0 ? &args[0] : nullptr).c_str());
    // Clearing after the dialog call drops the key or click that closed it, which the game's next
    // input check could otherwise take as its own. The other dialog handlers that end in IO_Clear
    // do it for the same reason.
    IO_Clear();
}

void F_ShowQuestion(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const std::string text = DialogText(argc > 0 ? &args[0] : nullptr);
    // The answer is written as 1 or 0. The text is built before the dialog opens, and a call
    // without arguments shows an empty question.
    SetRealResult(result, InputQuery_Question(ModalDialogCaption(), text) ? 1.0 : 0.0);
    IO_Clear();
}

void F_ShowMessageAsync(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const std::string text = DialogText(argc > 0 ? &args[0] : nullptr);
    // The result is the number the queue call returns, not an answer.
    SetRealResult(result, InputQuery_QueueMessage(ModalDialogCaption(), text));
    IO_Clear();
}

void F_ShowQuestionAsync(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const std::string text = DialogText(argc > 0 ? &args[0] : nullptr);
    SetRealResult(result, InputQuery_QueueQuestion(ModalDialogCaption(), text));
    IO_Clear();
}

// The text is the error's message as it is, never a format; the abort flag is read and has
// nothing to change (every such error is abortable).
void F_ShowError(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string text = ArgText(args, 0);
    (void)GetArgBool(args, 1);
    RaiseErrorText(text.c_str());
}

void F_GetInteger(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string prompt = ArgText(args, 0);
    // The prompt is read as a string argument, while the default goes through DialogText. A
    // default given as a number is therefore turned into text, and a '#' is converted in the
    // default but not in the prompt.
    const std::string defaultText = DialogText(&args[1]);
    // The result is written only when the dialog gives back text. Otherwise it stays as the caller
    // passed it, unlike get_string, which writes an empty string.
    if (const auto text = InputQuery_GetString(ModalDialogCaption(), prompt, defaultText))
    {
        SetRealResult(result, InputQuery_TextValue(text->c_str()));
    }
    IO_Clear();
}

void F_GetString(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string prompt = ArgText(args, 0);
    const std::string defaultText = DialogText(&args[1]);
    const auto text = InputQuery_GetString(ModalDialogCaption(), prompt, defaultText);
    SetStringResult(result, text ? text->c_str() : "");
    IO_Clear();
}

// get_string_async and get_integer_async: the same request; the map has both forms.
void F_GetStringAsync(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string prompt = ArgText(args, 0);
    const std::string defaultText = DialogText(&args[1]);
    SetRealResult(result, InputQuery_QueueString(ModalDialogCaption(), prompt, defaultText));
}

void F_GetLoginAsync(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    std::string user = ArgText(args, 0);
    std::string password = ArgText(args, 1);
    SetRealResult(result, InputQuery_QueueLogin(user, password));
    // The overwrite has to come after the queue call, which reads the same string. It touches this
    // local copy and not the script's own value.
    std::fill(password.begin(), password.end(), '\0');
}

// The file built-ins: (filter, file name) or (filter, file name, folder, title).
template <bool Save, bool Ext>
void F_FileName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const std::string filter = ArgText(args, 0);
    const std::string name = ArgText(args, 1);
    const std::string folder = Ext ? ArgText(args, 2) : std::string();
    const std::string title = Ext ? ArgText(args, 3) : std::string();
    // The short forms pass null for folder and title, so the dialog can tell "not given" from
    // "given but empty". The pointers refer to the local strings above, which must stay alive
    // until the dialog returns.
    const char* folderArg = Ext ? folder.c_str() : nullptr;
    const char* titleArg = Ext ? title.c_str() : nullptr;
    const auto path = Save ? FileDialog_Save(filter, name, folderArg, titleArg)
                           : FileDialog_Open(filter, name, folderArg, titleArg);
    // An empty string tells the script that no path was chosen.
    SetStringResult(result, path ? path->c_str() : "");
    IO_Clear();
}

// Information files are not supported on this platform.
void F_ShowInfo(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    GetDebugConsole().Output("show_info(str) not supported\n");
    IO_Clear();
}

void F_LoadInfo(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    GetDebugConsole().Output("load_info(str) not supported\n");
    // Unlike show_info, this one has a result, so the script gets 0 instead of a leftover value.
    SetRealResult(result, 0.0);
}

// ---- High scores ----

void F_HighscoreClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    Score_Clear();
}

void F_HighscoreAdd(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const char* name = GetArgString(args, 0);
    Score_Add(name, GetArgInt32(args, 1));
}

void F_HighscoreValue(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Score_GetValue(GetArgInt32(args, 0)));
}

void F_HighscoreName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, Score_GetName(GetArgInt32(args, 0)).c_str());
}

// The ten places in rows of (y2 - y1) / 10 pixels: names from x1, scores ending at x2, in the
// current font, colour and alignment.
void F_DrawHighscore(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t x1 = GetArgInt32(args, 0);
    const int32_t y1 = GetArgInt32(args, 1);
    const int32_t x2 = GetArgInt32(args, 2);
    const int32_t y2 = GetArgInt32(args, 3);
    // Integer division drops the remainder. With y1 = 100 and y2 = 305 the step is 20, the rows
    // start at 100, 120 and so on to 280, and the last 5 pixels stay unused. If y2 is above y1 the
    // step is negative and the rows run upwards.
    const int32_t step = (y2 - y1) / kScorePlaces;
    for (int place = 1; place <= kScorePlaces; ++place)
    {
        const float y = static_cast<float>(y1 + (place - 1) * step);
        GR_Text_Draw(static_cast<float>(x1), y, Score_GetName(place).c_str(), -1, -1);
        const std::string score = std::to_string(Score_GetValue(place));
        // The width is measured first so that the score can end at x2: with x2 = 400 and a text 37
        // pixels wide, drawing starts at 363. This holds while the current alignment draws text
        // rightwards from its x position.
        const int32_t w = GR_Text_StringWidth(score.c_str(), -1, -1);
        GR_Text_Draw(static_cast<float>(x2 - w), y, score.c_str(), -1, -1);
    }
}

// ---- Keyboard ----

void F_KeyboardCheck(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, KeyCheck(&IO_KeyDown, GetArgInt32(args, 0)) ? 1.0 : 0.0);
}

void F_KeyboardCheckPressed(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, KeyCheck(&IO_KeyPressed, GetArgInt32(args, 0)) ? 1.0 : 0.0);
}

void F_KeyboardCheckReleased(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, KeyCheck(&IO_KeyReleased, GetArgInt32(args, 0)) ? 1.0 : 0.0);
}

// The live key state of the system, not the latched one. The window only knows its keys while
// it has the focus; without it nothing reads as down.
void F_KeyboardCheckDirect(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int key = GetArgInt32(args, 0);
    host::Window* window = MainWindow();
    bool down = false;
    // Code 0 matches neither branch below, so keyboard_check_direct(0) is false even when no key
    // is down. That differs from keyboard_check(0), which is then true.
    if (window != nullptr && window->hasFocus())
    {
        if (key == kKeyAny)
        {
            for (int k = kDirectAnyFirst; k <= kDirectAnyLast && !down; ++k)
            {
                down = window->keyDown(k);
            }
        }
        else if (key > kKeyAny && key < kKeyCount)
        {
            down = window->keyDown(key);
        }
    }
    SetRealResult(result, down ? 1.0 : 0.0);
}

// Injected keys go through the window's own event queue, so they reach the game by the same
// path as real ones and never reach another program.
void InjectKey(int key, bool down)
{
    if (host::Window* window = MainWindow())
    {
        // A failed injection is written to the debug console and goes no further, since the script
        // functions that call this return nothing. The message is passed through "%s" so that a
        // percent sign in it is not read as a format.
        if (auto injected = window->injectKey(key, down); !injected)
        {
            GetDebugConsole().Output("%s\n", injected.error().describe().c_str());
        }
    }
}

void F_KeyboardKeyPress(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    InjectKey(GetArgInt32(args, 0), true);
}

void F_KeyboardKeyRelease(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    InjectKey(GetArgInt32(args, 0), false);
}

void F_KeyboardGetNumlock(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    host::Window* window = MainWindow();
    // The null test must come first. Without a window the state reads as off.
    const bool on = window != nullptr && (window->modifiers() & host::kModNumLock) != 0;
    SetRealResult(result, on ? 1.0 : 0.0);
}

// A program cannot toggle the system's Num Lock from its own event queue: a synthetic Num Lock
// press would only change the runner's view of it. The request is accepted and changes nothing.
void F_KeyboardSetNumlock(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    (void)GetArgBool(args, 0);
}

void F_KeyboardSetMap(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    IO_SetKeyMap(GetArgInt32(args, 0), GetArgInt32(args, 1));
}

void F_KeyboardGetMap(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, IO_MapKey(GetArgInt32(args, 0)));
}

void F_KeyboardUnsetMap(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    IO_ResetKeyMap();
}

void F_KeyboardClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int key = GetArgInt32(args, 0);
    // Pending events are handled before the flag is cleared. In the other order, a key press still
    // waiting in the queue would set the flag again right after the clear.
    PumpMessages();
    IO_ClearKey(key);
}

void F_IoClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    PumpMessages();
    IO_Clear();
}

// The on-screen keyboard of touch platforms: this platform has none.
void F_NoVirtualKeyboard(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{}

// ---- Mouse ----

void F_MouseCheckButton(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Interaction_MouseCheckButton(GetArgInt32(args, 0)) ? 1.0 : 0.0);
}

void F_MouseCheckButtonPressed(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Interaction_MouseCheckButtonPressed(GetArgInt32(args, 0)) ? 1.0 : 0.0);
}

void F_MouseCheckButtonReleased(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, Interaction_MouseCheckButtonReleased(GetArgInt32(args, 0)) ? 1.0 : 0.0);
}

void F_MouseWheelUp(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, IO_WheelUp(0) ? 1.0 : 0.0);
}

void F_MouseWheelDown(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, IO_WheelDown(0) ? 1.0 : 0.0);
}

void F_MouseClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int button = GetArgInt32(args, 0);
    PumpMessages();
    // "Any" clears the buttons from 1 to kMouseButtonMax one by one. Another value, 0 included, is
    // handed to the input core as it is. Both paths act on device 0 alone.
    if (button == kButtonAny)
    {
        for (int b = 1; b <= kMouseButtonMax; ++b)
        {
            IO_ClearMouseButton(b, 0);
        }
        return;
    }
    IO_ClearMouseButton(button, 0);
}

void F_DeviceMouseDbclickEnable(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The row for this function declares no arguments, so argc is checked before args[0] is read.
    // A call without one leaves the flag unchanged.
    if (argc > 0)
    {
        g_deviceMouseDoubleClick = GetArgBool(args, 0);
    }
}

void F_BrowserInputCapture(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{}

void DeviceMouseCheck(RValue* result, int kind, RValue* args)
{
    // Scripts pass the device first and the button second, while Interaction_MouseCheck takes the
    // button before the device. Keep the swap when editing either side.
    const int device = GetArgInt32(args, 0);
    const int button = GetArgInt32(args, 1);
    SetRealResult(result, Interaction_MouseCheck(kind, button, device) ? 1.0 : 0.0);
}

// The device's position in room coordinates: the room-view mapping when the room draw gives
// one, else the window position.
double DeviceMouseRoom(int device, bool y)
{
    // The service table is read on every call, so a mapping filled in or removed later takes
    // effect at once. Each axis is tested by itself.
    const VariableServices& services = g_variableServices;
    if (const auto map = y ? services.mouseRoomY : services.mouseRoomX; map != nullptr)
    {
        // Truncation goes toward zero: 12.7 becomes 12 and -3.7 becomes -3, where rounding down
        // would give -4.
        return std::trunc(map(device));
    }
    return y ? IO_GetMouseY(device) : IO_GetMouseX(device);
}

// Each row gives the script name, its handler and the argument count. The handlers that read args
// without looking at argc rely on these counts, so change the two together.
constexpr BuiltinRow kInteractionFunctions[] = {
    {"show_message", F_ShowMessage, 1},
    {"show_question", F_ShowQuestion, 1},
    {"show_message_async", F_ShowMessageAsync, 1},
    {"show_question_async", F_ShowQuestionAsync, 1},
    {"show_error", F_ShowError, 2},
    {"show_info", F_ShowInfo, 0},
    {"load_info", F_LoadInfo, 1},
    {"highscore_clear", F_HighscoreClear, 0},
    {"highscore_add", F_HighscoreAdd, 2},
    {"highscore_value", F_HighscoreValue, 1},
    {"highscore_name", F_HighscoreName, 1},
    {"draw_highscore", F_DrawHighscore, 4},
    {"get_integer", F_GetInteger, 2},
    {"get_integer_async", F_GetStringAsync, 2},
    {"get_string", F_GetString, 2},
    {"get_string_async", F_GetStringAsync, 2},
    {"get_login_async", F_GetLoginAsync, 2},
    {"get_open_filename", F_FileName<false, false>, 2},
    {"get_save_filename", F_FileName<true, false>, 2},
    {"get_open_filename_ext", F_FileName<false, true>, 4},
    {"get_save_filename_ext", F_FileName<true, true>, 4},
    {"keyboard_get_numlock", F_KeyboardGetNumlock, 0},
    {"keyboard_set_numlock", F_KeyboardSetNumlock, 1},
    {"keyboard_key_press", F_KeyboardKeyPress, 1},
    {"keyboard_key_release", F_KeyboardKeyRelease, 1},
    {"keyboard_set_map", F_KeyboardSetMap, 2},
    {"keyboard_get_map", F_KeyboardGetMap, 1},
    {"keyboard_unset_map", F_KeyboardUnsetMap, 0},
    {"keyboard_check", F_KeyboardCheck, 1},
    {"keyboard_check_pressed", F_KeyboardCheckPressed, 1},
    {"keyboard_check_released", F_KeyboardCheckReleased, 1},
    {"keyboard_check_direct", F_KeyboardCheckDirect, 1},
    {"mouse_check_button", F_MouseCheckButton, 1},
    {"mouse_check_button_pressed", F_MouseCheckButtonPressed, 1},
    {"mouse_check_button_released", F_MouseCheckButtonReleased, 1},
    {"mouse_wheel_up", F_MouseWheelUp, 0},
    {"mouse_wheel_down", F_MouseWheelDown, 0},
};

// Only games of the new format have these.
constexpr BuiltinRow kVirtualKeyboardFunctions[] = {
    {"keyboard_virtual_show", F_NoVirtualKeyboard, 4},
    {"keyboard_virtual_hide", F_NoVirtualKeyboard, 0},
    {"keyboard_virtual_status", F_NoVirtualKeyboard, 0},
    {"keyboard_virtual_height", F_NoVirtualKeyboard, 0},
};

// Separate from the first table so that the virtual keyboard rows can be registered between the
// two, which keeps the registration order.
constexpr BuiltinRow kClearFunctions[] = {
    {"keyboard_clear", F_KeyboardClear, 1},
    {"mouse_clear", F_MouseClear, 1},
    {"io_clear", F_IoClear, 0},
    {"device_mouse_dbclick_enable", F_DeviceMouseDbclickEnable, 0},
    {"browser_input_capture", F_BrowserInputCapture, 1},
};

}  // namespace

bool Interaction_KeyboardCheck(uint32_t key)
{
    // The bound is checked while the key is still unsigned, so a negative code converted by a
    // caller, such as -1 turned into 4294967295, is rejected before the cast to int.
    return key < static_cast<uint32_t>(kKeyCount) && KeyCheck(&IO_KeyDown, static_cast<int>(key));
}

bool Interaction_MouseCheck(int kind, int button, int device)
{
    // One scan answers both special buttons. With only button 2 down and kind 0, the loop stops at
    // 2, so button -1 gives true and button 0 gives false.
    if (button == kButtonNone || button == kButtonAny)
    {
        bool any = false;
        for (int b = 1; b <= kMouseButtonMax && !any; ++b)
        {
            any = MouseFlagOf(kind, b, device);
        }
        return button == kButtonAny ? any : !any;
    }
    return MouseFlagOf(kind, button, device);
}

bool Interaction_MouseCheckButton(int button)
{
    // The forms without a device argument all ask about device 0.
    return Interaction_MouseCheck(kMouseFlagDown, button, 0);
}

bool Interaction_MouseCheckButtonPressed(int button)
{
    return Interaction_MouseCheck(kMouseFlagPressed, button, 0);
}

bool Interaction_MouseCheckButtonReleased(int button)
{
    return Interaction_MouseCheck(kMouseFlagReleased, button, 0);
}

void F_DeviceMouseCheckButton(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    DeviceMouseCheck(result, kMouseFlagDown, args);
}

void F_DeviceMouseCheckButtonPressed(RValue* result, VKObjectBase*, VKObjectBase*, int,
                                     RValue* args)
{
    DeviceMouseCheck(result, kMouseFlagPressed, args);
}

void F_DeviceMouseCheckButtonReleased(RValue* result, VKObjectBase*, VKObjectBase*, int,
                                      RValue* args)
{
    DeviceMouseCheck(result, kMouseFlagReleased, args);
}

void F_DeviceMouseX(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The flag picks the axis: false for x and true for y.
    SetRealResult(result, DeviceMouseRoom(GetArgInt32(args, 0), false));
}

void F_DeviceMouseY(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, DeviceMouseRoom(GetArgInt32(args, 0), true));
}

// Reads the game header, so it has to run after the game data is loaded. The order of the calls is
// the registration order, which is why the new-format test appears twice: once between the two
// common tables and once at the end for the gesture functions.
void RegisterInteractionFunctions()
{
    // The dialogs are titled with the game's display name until the window caption changes.
    SetModalDialogCaption(DialogCaption());
    RegisterBuiltinRows(kInteractionFunctions);
    if (GameData().header.newFormat)
    {
        RegisterBuiltinRows(kVirtualKeyboardFunctions);
    }
    RegisterBuiltinRows(kClearFunctions);
    if (GameData().header.newFormat)
    {
        RegisterGestureFunctions();
    }
}

}  // namespace runner
