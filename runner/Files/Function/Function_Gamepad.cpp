/*
 * Exposes the pad slots to scripts as built-in functions, turning each call into work on one
 * CGamepad. A handler finds its pad from argument 0 through PadArg and gives a neutral answer when
 * that yields null. Button and axis readings then pass their code through the translate functions,
 * since a standard code sits elsewhere on controller slots than on the other slots. Handlers that
 * need live input or output first call WarnNoXInput, whose shared flag limits the console line to
 * one per initialisation. InitGamepadFunctions comes first: it registers the table, resets that
 * flag, then prepares the mappings and the back end.
 */
#include "Files/Function/Function_Gamepad.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RuntimeError.h"
#include "Files/IO/Gamepad_Devices.h"
#include "Files/IO/Gamepad_Mapping.h"
#include "Platform/Console.h"

namespace runner
{

namespace
{

// The standard codes form two adjoining ranges, 16 buttons and then 4 axes. Their lengths must
// match kControllerButtons and kControllerAxes, because the translate functions index those arrays
// with code minus the first code of the range.
constexpr int32_t kStandardFirst = 32769;
constexpr int32_t kStandardButtonLast = 32784;
constexpr int32_t kStandardAxisFirst = 32785;
constexpr int32_t kStandardAxisLast = 32788;
constexpr int kBuiltinFlag = 1;
// The back end the warning names when it could not start.
constexpr char kControllerSupportName[] = "SDL game controller support";

// The controller slots' raw button for each standard button code, a to pad right.
constexpr int32_t kControllerButtons[] = {12, 13, 14, 15, 8, 9, 10, 11, 5, 4, 6, 7, 0, 1, 2, 3};
// The controller slots' axis code for each standard axis code; the vertical axes inverted.
constexpr int32_t kControllerAxes[] = {0, kGamepadInvertedAxis + 1, 2, kGamepadInvertedAxis + 3};

// Set once the warning has been printed and cleared by InitGamepadFunctions, so scripts that poll
// a pad every frame do not flood the console.
bool g_warned = false;

// Prints only; the caller carries on afterwards, so slots that do not depend on this back end
// still answer.
void WarnNoXInput()
{
    if (!Gamepad_IsXInputLoaded() && !g_warned)
    {
        g_warned = true;
        GetDebugConsole().Output("!!!!! %s not found. Gamepad support disabled",
                                 kControllerSupportName);
    }
}

// The pad at argument 0, or null for an index outside the slot table.
CGamepad* PadArg(RValue* args, int* slot = nullptr)
{
    const int32_t index = GetArgInt32(args, 0);
    // The index is handed back even when the lookup yields null, so the caller can translate codes
    // for the slot or name it in a message.
    if (slot != nullptr)
    {
        *slot = index;
    }
    return Gamepad_Slot(index);
}

void F_IsSupported(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Gamepad_IsXInputLoaded() ? 1.0 : 0.0);
}

void F_GetDeviceCount(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, Gamepad_SlotCount());
}

void F_IsConnected(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGamepad* pad = PadArg(args);
    // An index outside the table and a slot with nothing connected both read as 0, so scripts
    // cannot tell them apart here.
    SetRealResult(result, pad != nullptr && pad->connected() ? 1.0 : 0.0);
}

void F_GetDescription(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGamepad* pad = PadArg(args);
    // The pointer from c_str() must be used up within this statement: if description() returns its
    // text by value, that text dies at the end of it.
    SetStringResult(result, pad != nullptr ? pad->description().c_str() : "");
}

void F_GetButtonThreshold(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGamepad* pad = PadArg(args);
    SetRealResult(result, pad != nullptr ? pad->threshold : 0.0);
}

void F_SetButtonThreshold(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The result is set before any check, so each early return below already leaves a defined
    // value. It stays 0 on success too.
    SetRealResult(result, 0.0);
    CGamepad* pad = PadArg(args);
    if (pad == nullptr)
    {
        return;
    }
    const float value = GetArgFloat(args, 1);
    // Both ends are accepted: 0.0 and 1.0 are stored, while 1.01 raises the error and the earlier
    // threshold stays in force.
    if (value < 0.0f || value > 1.0f)
    {
        ReportRuntimeError("Button threshold is outside the accepted range");
        return;
    }
    pad->threshold = value;
}

void F_GetAxisDeadzone(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGamepad* pad = PadArg(args);
    SetRealResult(result, pad != nullptr ? pad->deadZone : 0.0);
}

void F_SetAxisDeadzone(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0.0);
    CGamepad* pad = PadArg(args);
    if (pad == nullptr)
    {
        return;
    }
    const float value = GetArgFloat(args, 1);
    // Same inclusive 0 to 1 range as the button threshold; a refused value leaves the pad's dead
    // zone as it was.
    if (value < 0.0f || value > 1.0f)
    {
        ReportRuntimeError("Axis dead zone is outside the accepted range");
        return;
    }
    pad->deadZone = value;
}

void F_ButtonCount(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGamepad* pad = PadArg(args);
    SetRealResult(result, pad != nullptr ? pad->GetButtonCount() : 0);
}

void F_AxisCount(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGamepad* pad = PadArg(args);
    SetRealResult(result, pad != nullptr ? pad->GetAxisCount() : 0);
}

void F_HatCount(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGamepad* pad = PadArg(args);
    SetRealResult(result, pad != nullptr ? pad->GetHatCount() : 0);
}

// The three button tests share their shape: warn, check the pad, translate, read.
template <bool (CGamepad::*Test)(int32_t) const>
void F_ButtonTest(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WarnNoXInput();
    int slot = 0;
    const CGamepad* pad = PadArg(args, &slot);
    // The null check must come first: only then is the slot known to be in the table, and only
    // then is the code translated and the test run. Test is a template argument, so each of the
    // three tests becomes a plain function that fits a table row.
    const bool on =
        pad != nullptr && (pad->*Test)(Gamepad_TranslateButtonCode(slot, GetArgInt32(args, 1)));
    SetRealResult(result, on ? 1.0 : 0.0);
}

void F_ButtonValue(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WarnNoXInput();
    int slot = 0;
    const CGamepad* pad = PadArg(args, &slot);
    // The code is translated only for a pad that exists; otherwise the answer is 0.0 and argument
    // 1 is not read.
    SetRealResult(result, pad != nullptr ? pad->GetButtonValue(Gamepad_TranslateButtonCode(
                                               slot, GetArgInt32(args, 1)))
                                         : 0.0);
}

void F_AxisValue(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WarnNoXInput();
    int slot = 0;
    const CGamepad* pad = PadArg(args, &slot);
    SetRealResult(result, pad != nullptr ? pad->GetAxisValue(Gamepad_TranslateAxisCode(
                                               slot, GetArgInt32(args, 1)))
                                         : 0.0);
}

void F_HatValue(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WarnNoXInput();
    const CGamepad* pad = PadArg(args);
    // Hats have no standard codes, so the argument goes to the pad untranslated.
    SetRealResult(result, pad != nullptr ? pad->GetHatValue(GetArgInt32(args, 1)) : 0);
}

void F_RemoveMapping(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // A null pad makes this a silent no-op, and the result is never written, so the script sees
    // whatever the caller put there beforehand.
    if (CGamepad* pad = PadArg(args))
    {
        pad->RemoveMapping();
    }
}

void F_TestMapping(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CGamepad* pad = PadArg(args))
    {
        pad->SetMappingFromString(GetArgString(args, 1));
    }
}

void F_GetMapping(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGamepad* pad = PadArg(args);
    if (pad == nullptr)
    {
        SetStringResult(result, "device index out of range");
        return;
    }
    // Three different texts can come back: the index error above, "no mapping" for a pad without
    // one, or the mapping itself. Scripts can only tell them apart by comparing strings.
    SetStringResult(result,
                    pad->mapping() != nullptr ? pad->GetMappingText().c_str() : "no mapping");
}

void F_GetGuid(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CGamepad* pad = PadArg(args);
    if (pad == nullptr)
    {
        SetStringResult(result, "device index out of range");
        return;
    }
    SetStringResult(result, pad->hasGUID() ? pad->GetGUID().c_str() : "none");
}

void F_SetVibration(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WarnNoXInput();
    SetRealResult(result, 0.0);
    if (CGamepad* pad = PadArg(args))
    {
        pad->SetVibration(GetArgFloat(args, 1), GetArgFloat(args, 2));
    }
}

void F_AddMappingFromString(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // Argument 0 is the mapping line here, not a slot: this changes the shared database, whereas
    // F_TestMapping changes a single pad.
    if (const char* line = GetArgString(args, 0))
    {
        Gamepad_AddMappingFromString(line);
    }
}

void F_AddMappingFromFile(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const char* name = GetArgString(args, 0);
    // A missing name gives 0 without the loader being called; otherwise the loader's own return
    // value is the answer.
    SetRealResult(result, name != nullptr ? Gamepad_AddMappingsFromFile(name) : 0);
}

void F_GetHardwareMappings(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetStringResult(result, Gamepad_MappingsToString().c_str());
}

void F_SetColour(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WarnNoXInput();
    SetRealResult(result, 0.0);
    if (CGamepad* pad = PadArg(args))
    {
        // The low 24 bits carry the colour and bit 24 is always set on top. Colour 255 is passed
        // as 0x10000FF, and colour 0 as 0x1000000, so the pad never receives plain zero.
        pad->SetColour((static_cast<uint32_t>(GetArgInt32(args, 1)) & 0xFFFFFFu) | 0x1000000u);
    }
}

// Gives null when argument 1 is not a string, which callers treat as an unknown option. It reads
// args[1] unchecked, so it suits only built-ins registered with two or more arguments.
const char* OptionName(RValue* args)
{
    return GetValueKind(&args[1]) == kKindString ? GetArgString(args, 1) : nullptr;
}

void F_SetOption(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WarnNoXInput();
    // False is stored first and replaced only when the pad accepts the option, so a bad slot, a
    // name that is not a string and a refused option all answer false.
    SetBoolKindResult(result, false);
    int slot = 0;
    CGamepad* pad = PadArg(args, &slot);
    if (pad == nullptr)
    {
        return;
    }
    const char* name = OptionName(args);
    // The name is tested before the call, so SetOption never receives null and argument 2 is read
    // only for a usable name.
    if (name != nullptr && pad->SetOption(name, GetArgFloat(args, 2)))
    {
        SetBoolKindResult(result, true);
        return;
    }
    GetDebugConsole().Output("Failed to set option '%s' for gamepad %d.\n",
                             name != nullptr ? name : "", slot);
}

void F_GetOption(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    WarnNoXInput();
    int slot = 0;
    const CGamepad* pad = PadArg(args, &slot);
    // A slot outside the table returns without a console line; the message below is for existing
    // slots.
    if (pad == nullptr)
    {
        return;
    }
    // No option is ever found here, so the answer stays undefined.
    const char* name = OptionName(args);
    GetDebugConsole().Output("Could not get option '%s' for gamepad %d.\n",
                             name != nullptr ? name : "", slot);
}

// Each row is a script name, its handler and its argument count. Handlers index args without
// checking argc, so a row's count must cover the highest argument its handler reads. Both
// spellings of colour share one handler.
constexpr BuiltinRow kGamepadFunctions[] = {
    {"gamepad_is_supported", F_IsSupported, 0},
    {"gamepad_get_device_count", F_GetDeviceCount, 0},
    {"gamepad_is_connected", F_IsConnected, 1},
    {"gamepad_get_description", F_GetDescription, 1},
    {"gamepad_get_button_threshold", F_GetButtonThreshold, 1},
    {"gamepad_set_button_threshold", F_SetButtonThreshold, 2},
    {"gamepad_get_axis_deadzone", F_GetAxisDeadzone, 1},
    {"gamepad_set_axis_deadzone", F_SetAxisDeadzone, 2},
    {"gamepad_button_count", F_ButtonCount, 1},
    {"gamepad_button_check", F_ButtonTest<&CGamepad::ButtonDown>, 2},
    {"gamepad_button_check_pressed", F_ButtonTest<&CGamepad::ButtonPressed>, 2},
    {"gamepad_button_check_released", F_ButtonTest<&CGamepad::ButtonReleased>, 2},
    {"gamepad_button_value", F_ButtonValue, 2},
    {"gamepad_axis_count", F_AxisCount, 1},
    {"gamepad_axis_value", F_AxisValue, 2},
    {"gamepad_hat_value", F_HatValue, 2},
    {"gamepad_hat_count", F_HatCount, 1},
    {"gamepad_remove_mapping", F_RemoveMapping, 1},
    {"gamepad_test_mapping", F_TestMapping, 2},
    {"gamepad_get_mapping", F_GetMapping, 1},
    {"gamepad_get_guid", F_GetGuid, 1},
    {"gamepad_set_vibration", F_SetVibration, 3},
    {"gamepad_add_hardware_mapping_from_string", F_AddMappingFromString, 1},
    {"gamepad_add_hardware_mapping_from_file", F_AddMappingFromFile, 1},
    {"gamepad_get_hardware_mappings", F_GetHardwareMappings, 0},
    {"gamepad_set_color", F_SetColour, 2},
    {"gamepad_set_colour", F_SetColour, 2},
    {"gamepad_set_option", F_SetOption, 3},
    {"gamepad_get_option", F_GetOption, 2},
};

}  // namespace

int32_t Gamepad_TranslateButtonCode(int slot, int32_t code)
{
    if (code < kGamepadInvertedAxis)
    {
        return code;
    }
    const bool standard = code >= kStandardFirst && code <= kStandardButtonLast;
    // Slots below kControllerSlots use the controller layout and the rest the joystick one. On
    // slot 0, code 32769 becomes kControllerButtons[0], which is 12; on a joystick slot it becomes
    // 0.
    if (slot < kControllerSlots)
    {
        // Any other high code, an axis code for example, comes out as button 0 on a controller
        // slot, while a joystick slot gets it back unchanged.
        return standard ? kControllerButtons[code - kStandardFirst] : 0;
    }
    return standard ? code - kStandardFirst : code;
}

int32_t Gamepad_TranslateAxisCode(int slot, int32_t code)
{
    if (code < kGamepadInvertedAxis)
    {
        return code;
    }
    const bool standard = code >= kStandardAxisFirst && code <= kStandardAxisLast;
    if (slot < kControllerSlots)
    {
        // Code 32786 gives entry 1, kGamepadInvertedAxis + 1, so the inversion travels inside the
        // returned code. On a joystick slot the same code is simply axis 1.
        return standard ? kControllerAxes[code - kStandardAxisFirst] : 0;
    }
    return standard ? code - kStandardAxisFirst : code;
}

void InitGamepadFunctions()
{
    for (const BuiltinRow& row : kGamepadFunctions)
    {
        RegisterBuiltinFunction(row.name, row.function, row.argc, kBuiltinFlag);
    }
    // Cleared so that a new initialisation can warn again if the back end is still absent.
    g_warned = false;
    // The old mappings are dropped before the sources are read again, so a repeated initialisation
    // starts from an empty database.
    Gamepad_FreeMappings();
    Gamepad_InitMappings();
    Gamepad_LoadXInput();
}

}  // namespace runner
