// The built-in variable table's registration, and the global rows of the running script's
// arguments, the constants and the game's identity and folders.
#include "Files/Function/Variable_BuiltIn.h"

#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Function/VariableConvert.h"
#include "Files/Function/Variable_GlobalRows.h"
#include "Files/Function/Vesk_Functions.h"
#include "Files/Instance/CInstance.h"
#include "Files/Run/GameData.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/SaveArea.h"
#include "Files/Support/Support_FileM.h"
#include "Files/Variable/GameGlobals.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"
#include "Platform/Utf8.h"

#include <bit>
#include <limits>
#include <string>

namespace runner
{

namespace
{

constexpr int kNameMapCapacity = 128;
constexpr const char* kArgumentNotProvided =
    "illegal access of argument, argument is not provided to script";
constexpr const char* kDefaultDisplayName = "Made with Kilnforge: Wrenly";
constexpr const char* kWorkingDirectoryRule =
    "#########################################################################\n";

// The argument slot a write goes to, or null after raising the error: the argument array holds
// exactly argument_count values, so a write beyond them has nowhere to go.
RValue* WritableArgument(int argument)
{
    if (argument < 0 || argument >= g_scriptArgumentCount || g_scriptArguments == nullptr)
    {
        RaiseErrorText(kArgumentNotProvided);
        return nullptr;
    }
    return &g_scriptArguments[argument];
}

template <int K>
bool GV_ArgumentK(CInstance* self, int32_t index, RValue* out)
{
    if (g_scriptArgumentCount <= K || g_scriptArguments == nullptr)
    {
        FreeValue(out);
        SetUndefined(out);
        return true;
    }
    return GetValueAtIndex(out, &g_scriptArguments[K], self, index, false, false);
}

template <int K>
bool SV_ArgumentK(CInstance* self, int32_t index, const RValue* value)
{
    RValue* argument = WritableArgument(K);
    if (argument == nullptr)
    {
        return false;
    }
    SetValueAtIndex(argument, value, self, index);
    return true;
}

const std::string& ExecutablePath()
{
    static const std::string path = host::executablePath();
    return path;
}

struct GlobalRow
{
    const char* name;
    BuiltinVariableGetter getter;
    BuiltinVariableSetter setter;
};

// The global rows in registration order: a row's position fixes its id. argument_relative comes
// first, so the ids from it up are the global rows, and argument0 to argument15 follow argument
// directly, so that argumentK has the id of argument + 1 + K.
constexpr GlobalRow kGlobalRows[] = {
    {"argument_relative", GV_ArgumentRelative, nullptr},
    {"argument", GV_Argument, SV_Argument},
    {"argument0", GV_ArgumentK<0>, SV_ArgumentK<0>},
    {"argument1", GV_ArgumentK<1>, SV_ArgumentK<1>},
    {"argument2", GV_ArgumentK<2>, SV_ArgumentK<2>},
    {"argument3", GV_ArgumentK<3>, SV_ArgumentK<3>},
    {"argument4", GV_ArgumentK<4>, SV_ArgumentK<4>},
    {"argument5", GV_ArgumentK<5>, SV_ArgumentK<5>},
    {"argument6", GV_ArgumentK<6>, SV_ArgumentK<6>},
    {"argument7", GV_ArgumentK<7>, SV_ArgumentK<7>},
    {"argument8", GV_ArgumentK<8>, SV_ArgumentK<8>},
    {"argument9", GV_ArgumentK<9>, SV_ArgumentK<9>},
    {"argument10", GV_ArgumentK<10>, SV_ArgumentK<10>},
    {"argument11", GV_ArgumentK<11>, SV_ArgumentK<11>},
    {"argument12", GV_ArgumentK<12>, SV_ArgumentK<12>},
    {"argument13", GV_ArgumentK<13>, SV_ArgumentK<13>},
    {"argument14", GV_ArgumentK<14>, SV_ArgumentK<14>},
    {"argument15", GV_ArgumentK<15>, SV_ArgumentK<15>},
    {"argument_count", GV_ArgumentCount, nullptr},
    {"debug_mode", GV_DebugMode, nullptr},
    {"pointer_invalid", GV_PointerInvalid, nullptr},
    {"pointer_null", GV_PointerNull, nullptr},
    {"undefined", GV_Undefined, nullptr},
    {"NaN", GV_NaN, nullptr},
    {"infinity", GV_Infinity, nullptr},
    {"room", GV_Room, SV_Room},
    {"room_first", GV_RoomFirst, nullptr},
    {"room_last", GV_RoomLast, nullptr},
    {"transition_kind", GV_TransitionKind, SV_TransitionKind},
    {"transition_steps", GV_TransitionSteps, SV_TransitionSteps},
    {"score", GV_Score, SV_Score},
    {"lives", GV_Lives, SV_Lives},
    {"health", GV_Health, SV_Health},
    {"game_id", GV_GameId, nullptr},
    {"game_display_name", GV_GameDisplayName, nullptr},
    {"game_project_name", GV_GameProjectName, nullptr},
    {"game_save_id", GV_GameSaveId, nullptr},
    {"working_directory", GV_WorkingDirectory, nullptr},
    {"temp_directory", GV_TempDirectory, nullptr},
    {"program_directory", GV_ProgramDirectory, nullptr},
    {"instance_count", GV_InstanceCount, nullptr},
    {"instance_id", GV_InstanceId, nullptr},
    {"room_width", GV_RoomWidth, SV_RoomWidth},
    {"room_height", GV_RoomHeight, SV_RoomHeight},
    {"room_caption", GV_RoomCaption, SV_RoomCaption},
    {"room_speed", GV_RoomSpeed, SV_RoomSpeed},
    {"room_persistent", GV_RoomPersistent, SV_RoomPersistent},
    {"background_color", GV_BackgroundColor, SV_BackgroundColor},
    {"background_showcolor", GV_BackgroundShowcolor, SV_BackgroundShowcolor},
    {"background_colour", GV_BackgroundColor, SV_BackgroundColor},
    {"background_showcolour", GV_BackgroundShowcolor, SV_BackgroundShowcolor},
    {"background_visible", GV_BackgroundVisible, SV_BackgroundVisible},
    {"background_foreground", GV_BackgroundForeground, SV_BackgroundForeground},
    {"background_index", GV_BackgroundIndex, SV_BackgroundIndex},
    {"background_x", GV_BackgroundX, SV_BackgroundX},
    {"background_y", GV_BackgroundY, SV_BackgroundY},
    {"background_width", GV_BackgroundWidth, nullptr},
    {"background_height", GV_BackgroundHeight, nullptr},
    {"background_htiled", GV_BackgroundHtiled, SV_BackgroundHtiled},
    {"background_vtiled", GV_BackgroundVtiled, SV_BackgroundVtiled},
    {"background_xscale", GV_BackgroundXscale, SV_BackgroundXscale},
    {"background_yscale", GV_BackgroundYscale, SV_BackgroundYscale},
    {"background_hspeed", GV_BackgroundHspeed, SV_BackgroundHspeed},
    {"background_vspeed", GV_BackgroundVspeed, SV_BackgroundVspeed},
    {"background_blend", GV_BackgroundBlend, SV_BackgroundBlend},
    {"background_alpha", GV_BackgroundAlpha, SV_BackgroundAlpha},
    {"view_enabled", GV_ViewEnabled, SV_ViewEnabled},
    {"view_current", GV_ViewCurrent, nullptr},
    {"view_visible", GV_ViewVisible, SV_ViewVisible},
    {"view_xview", GV_ViewXview, SV_ViewXview},
    {"view_yview", GV_ViewYview, SV_ViewYview},
    {"view_wview", GV_ViewWview, SV_ViewWview},
    {"view_hview", GV_ViewHview, SV_ViewHview},
    {"view_xport", GV_ViewXport, SV_ViewXport},
    {"view_yport", GV_ViewYport, SV_ViewYport},
    {"view_wport", GV_ViewWport, SV_ViewWport},
    {"view_hport", GV_ViewHport, SV_ViewHport},
    {"view_angle", GV_ViewAngle, SV_ViewAngle},
    {"view_hborder", GV_ViewHborder, SV_ViewHborder},
    {"view_vborder", GV_ViewVborder, SV_ViewVborder},
    {"view_hspeed", GV_ViewHspeed, SV_ViewHspeed},
    {"view_vspeed", GV_ViewVspeed, SV_ViewVspeed},
    {"view_object", GV_ViewObject, SV_ViewObject},
    {"view_surface_id", GV_ViewSurfaceId, SV_ViewSurfaceId},
    {"view_camera", GV_ViewCamera, SV_ViewCamera},
    {"mouse_x", GV_MouseX, nullptr},
    {"mouse_y", GV_MouseY, nullptr},
    {"mouse_button", GV_MouseButton, SV_MouseButton},
    {"mouse_lastbutton", GV_MouseLastbutton, SV_MouseLastbutton},
    {"keyboard_key", GV_KeyboardKey, SV_KeyboardKey},
    {"keyboard_lastkey", GV_KeyboardLastkey, SV_KeyboardLastkey},
    {"keyboard_lastchar", GV_KeyboardLastchar, SV_KeyboardLastchar},
    {"keyboard_string", GV_KeyboardString, SV_KeyboardString},
    {"cursor_sprite", GV_CursorSprite, SV_CursorSprite},
    {"show_score", GV_ShowScore, SV_ShowScore},
    {"show_lives", GV_ShowLives, SV_ShowLives},
    {"show_health", GV_ShowHealth, SV_ShowHealth},
    {"caption_score", GV_CaptionScore, SV_CaptionScore},
    {"caption_lives", GV_CaptionLives, SV_CaptionLives},
    {"caption_health", GV_CaptionHealth, SV_CaptionHealth},
    {"fps", GV_Fps, nullptr},
    {"fps_real", GV_FpsReal, nullptr},
    {"current_time", GV_CurrentTime, nullptr},
    {"current_year", GV_CurrentYear, nullptr},
    {"current_month", GV_CurrentMonth, nullptr},
    {"current_day", GV_CurrentDay, nullptr},
    {"current_weekday", GV_CurrentWeekday, nullptr},
    {"current_hour", GV_CurrentHour, nullptr},
    {"current_minute", GV_CurrentMinute, nullptr},
    {"current_second", GV_CurrentSecond, nullptr},
    {"event_type", GV_EventType, nullptr},
    {"event_number", GV_EventNumber, nullptr},
    {"event_object", GV_EventObject, nullptr},
    {"event_action", GV_EventAction, nullptr},
    {"error_occurred", GV_ErrorOccurred, SV_ErrorOccurred},
    {"error_last", GV_ErrorLast, SV_ErrorLast},
    {"application_surface", GV_ApplicationSurface, nullptr},
    {"font_texture_page_size", GV_FontTexturePageSize, SV_FontTexturePageSize},
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------------------------

void BuiltinVariables_Init()
{
    ClearBuiltinVariableTable(kNameMapCapacity);
    BuiltinVariables_RegisterInstance();
    BuiltinVariables_RegisterGlobal();
}

void BuiltinVariables_RegisterGlobal()
{
    SetBuiltinInstanceVariableCount(GetBuiltinVariableCount());
    for (const GlobalRow& row : kGlobalRows)
    {
        RegisterBuiltinVariable(row.name, row.getter, row.setter);
    }
    InitOSVariables();
}

// ---------------------------------------------------------------------------------------------
// Arguments of the running script and constants
// ---------------------------------------------------------------------------------------------

bool GV_ArgumentRelative(CInstance*, int32_t, RValue* out)
{
    SetVariableReal(out, g_argumentRelative ? 1.0 : 0.0);
    return true;
}

bool GV_Argument(CInstance*, int32_t index, RValue* out)
{
    if (index < 0 || index >= g_scriptArgumentCount || g_scriptArguments == nullptr)
    {
        RaiseErrorText(kArgumentNotProvided);
        return false;
    }
    AssignValue(out, &g_scriptArguments[index]);
    return true;
}

bool SV_Argument(CInstance*, int32_t index, const RValue* value)
{
    // Without an index, or with a negative one, the write goes to argument 0.
    RValue* argument = WritableArgument(index < 0 ? 0 : index);
    if (argument == nullptr)
    {
        return false;
    }
    AssignValue(argument, value);
    return true;
}

bool GV_ArgumentCount(CInstance*, int32_t, RValue* out)
{
    SetVariableReal(out, g_scriptArgumentCount);
    return true;
}

bool GV_DebugMode(CInstance*, int32_t, RValue* out)
{
    SetVariableReal(out, (GameData().header.debuggerOff & 1) == 0 ? 1.0 : 0.0);
    return true;
}

bool GV_PointerInvalid(CInstance*, int32_t, RValue* out)
{
    FreeValue(out);
    out->i64 = -1;
    out->flags = 0;
    out->kind = kKindPtr;
    return true;
}

bool GV_PointerNull(CInstance*, int32_t, RValue* out)
{
    FreeValue(out);
    out->i64 = 0;
    out->flags = 0;
    out->kind = kKindPtr;
    return true;
}

bool GV_Undefined(CInstance*, int32_t, RValue* out)
{
    FreeValue(out);
    SetUndefined(out);
    return true;
}

bool GV_NaN(CInstance*, int32_t, RValue* out)
{
    SetVariableReal(out, std::bit_cast<double>(uint64_t{0xFFF8000000000000ull}));
    return true;
}

bool GV_Infinity(CInstance*, int32_t, RValue* out)
{
    SetVariableReal(out, std::numeric_limits<double>::infinity());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Identity and folders
// ---------------------------------------------------------------------------------------------

bool GV_GameId(CInstance*, int32_t, RValue* out)
{
    SetVariableReal(out, static_cast<int32_t>(GameData().header.gameId));
    return true;
}

bool GV_GameDisplayName(CInstance*, int32_t, RValue* out)
{
    const std::optional<std::string>& name = GameData().header.displayName;
    SetStringValue(out, name.has_value() ? name->c_str() : kDefaultDisplayName);
    return true;
}

bool GV_GameProjectName(CInstance*, int32_t, RValue* out)
{
    SetStringValue(out, GameData().header.gameName.c_str());
    return true;
}

bool GV_GameSaveId(CInstance*, int32_t, RValue* out)
{
    SetDirectoryValue(out, GetSavePrePend().c_str());
    return true;
}

bool GV_WorkingDirectory(CInstance*, int32_t, RValue* out)
{
    SetDirectoryValue(out, g_gameGlobals.workingDirectory.c_str());
    return true;
}

bool GV_TempDirectory(CInstance*, int32_t, RValue* out)
{
    const std::string copy = Directory_GetTemp();
    SetDirectoryValue(out, copy.c_str());
    return true;
}

bool GV_ProgramDirectory(CInstance*, int32_t, RValue* out)
{
    const ManagedText folder = ExtractDirectory(ExecutablePath().c_str(), false);
    SetDirectoryValue(out, folder.get());
    return true;
}

void InitWorkingDirectory()
{
    if (g_gameGlobals.workingDirectorySet)
    {
        return;
    }
    const std::string& path = GameData().gamePath;
    size_t separator = path.rfind('/');
    if (separator == std::string::npos)
    {
        separator = path.rfind('\\');
    }
    const size_t n = separator == std::string::npos ? 0 : separator;
    g_gameGlobals.workingDirectorySet = true;
    if (n == 0)
    {
        g_gameGlobals.workingDirectory.clear();
        return;
    }
    g_gameGlobals.workingDirectory = path.substr(0, n + 1);
    // A note for whoever debugs the game, not for its player: "-debugoutput" shows it.
    tagIConsole& console = GetDebugConsole();
    console.Output("%s", kWorkingDirectoryRule);
    console.Output("####!!!!$$$$$$ pwd - %s\n", g_gameGlobals.workingDirectory.c_str());
    console.Output("%s", kWorkingDirectoryRule);
}

void SetDirectoryValue(RValue* out, const char* path)
{
    // An empty folder stays empty: a lone separator would name the root of the file system,
    // while the empty text leaves relative names relative to the current folder.
    const std::string text = path != nullptr ? path : "";
    if (text.empty() || text.back() == '/' || text.back() == '\\')
    {
        SetStringValue(out, text.c_str());
        return;
    }
    SetStringValue(out, (text + '/').c_str());
}

}  // namespace runner
