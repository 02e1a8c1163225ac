// The miscellaneous built-ins: event_* and alarm_*, show_debug_message, the collector and date
// rows in their places, game_set_speed, game_get_speed and extension_get_string.
#include "Files/Function/Function_Misc.h"

#include "Entry/StartUp.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/ValueText.h"
#include "Files/Function/FunctionResults.h"
#include "Files/Function/Function_Date.h"
#include "Files/Function/Function_Gif.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceSeams.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/EventDispatch.h"
#include "Files/Option/OptionsIni.h"
#include "Files/Run/FrameTick.h"
#include "Files/Support/Async_Requests.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <cstring>
#include <string>

namespace runner
{

namespace
{

CInstance* AsInstanceOrNull(VKObjectBase* object)
{
    return object != nullptr && object->objectKind == kObjectKindInstance
               ? static_cast<CInstance*>(object)
               : nullptr;
}

}  // namespace

// ---- Events ---------------------------------------------------------------------------------

void Misc_EventInherited(VKObjectBase* self, VKObjectBase* other)
{
    const CGameObject* owner = FindGameObject(g_currentEventObject);
    if (owner == nullptr || !Object_Exists(owner->parentIndex))
    {
        return;
    }
    PerformEvent(AsInstanceOrNull(self), AsInstanceOrNull(other), owner->parentIndex,
                 g_currentEventType, g_currentEventNumber);
}

void Misc_EventPerform(VKObjectBase* self, VKObjectBase* other, int32_t type, int32_t number)
{
    PerformInstanceEvent(AsInstanceOrNull(self), AsInstanceOrNull(other), type, number);
}

void Misc_EventUser(VKObjectBase* self, VKObjectBase* other, int32_t n)
{
    Misc_EventPerform(self, other, kEventOther, n + 10);
}

// ---- Debug text -----------------------------------------------------------------------------

namespace
{

constexpr size_t kDebugLineLimit = 1024;
constexpr size_t kDebugPiece = 1023;

void PrintDebugText(const char* text, size_t length)
{
    if (length <= kDebugLineLimit)
    {
        GetDebugConsole().Output("%s\n", text);
        return;
    }
    // The console cuts long lines, so the text goes out in pieces; only the last ends the line.
    const size_t pieces = (length - 1) / kDebugPiece;
    std::string piece;
    for (size_t i = 0; i < pieces; ++i)
    {
        piece.assign(text + i * kDebugPiece, kDebugPiece);
        GetDebugConsole().Output("%s", piece.c_str());
    }
    GetDebugConsole().Output("%s\n", text + pieces * kDebugPiece);
}

}  // namespace

void Misc_ShowDebugText(const RValue* value)
{
    if (GetValueKind(value) == kKindString)
    {
        const char* text = GetValueString(value);
        text = text != nullptr ? text : "";
        PrintDebugText(text, std::strlen(text));
        return;
    }
    int capacity = 256;
    auto* block = static_cast<char*>(
        MemoryManager::Allocate(static_cast<uint64_t>(capacity), __FILE__, __LINE__, false));
    char* cursor = block;
    *block = '\0';
    AppendValueText(&cursor, &block, &capacity, value);
    PrintDebugText(block, static_cast<size_t>(cursor - block));
    MemoryManager::Free(block);
}

namespace
{

// ---- Event and alarm built-ins --------------------------------------------------------------

void F_EventInherited(RValue*, VKObjectBase* self, VKObjectBase* other, int, RValue*)
{
    Misc_EventInherited(self, other);
}

void F_EventPerform(RValue*, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    const int32_t type = GetArgInt32(args, 0);
    Misc_EventPerform(self, other, type, GetArgInt32(args, 1));
}

void F_EventPerformAsync(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t subtype = GetArgInt32(args, 0);
    Async_PostEvent(GetArgInt32(args, 1), subtype);
}

void F_EventUser(RValue*, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    Misc_EventUser(self, other, GetArgInt32(args, 0));
}

// The handler the named object type has, run on self as if self were of that type. A script
// error in it reaches the caller's own handlers.
void F_EventPerformObject(RValue*, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    const int32_t objectIndex = GetArgInt32(args, 0);
    const int32_t type = GetArgInt32(args, 1);
    const int32_t number = GetArgInt32(args, 2);
    PerformEvent(AsInstanceOrNull(self), AsInstanceOrNull(other), objectIndex, type, number);
}

void F_AlarmSet(RValue*, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    const int32_t value = GetArgInt32(args, 1);
    if (CInstance* instance = AsInstanceOrNull(self))
    {
        instance->SetAlarm(index, value);
    }
}

void F_AlarmGet(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue* args)
{
    const int32_t index = GetArgInt32(args, 0);
    const CInstance* instance = AsInstanceOrNull(self);
    SetRealResult(result, instance != nullptr ? instance->GetAlarm(index) : -1);
}

// ---- Debug ----------------------------------------------------------------------------------

void F_ShowDebugMessage(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc > 0)
    {
        Misc_ShowDebugText(&args[0]);
    }
}

// ---- Game speed and extension options -------------------------------------------------------

void F_GameSetSpeed(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const double value = GetArgReal(args, 0);
    const int32_t type = GetArgInt32(args, 1);
    if (value < 0)
    {
        ReportRuntimeError("game_set_speed() - game time can't run backwards");
        return;
    }
    if (value == 0)
    {
        g_gameClock.SetFPS(0);
    }
    else if (type == 0)
    {
        g_gameClock.SetFPS(value);
    }
    else if (type == 1)
    {
        g_gameClock.SetFPS(1000000.0 / value);
    }
}

void F_GameGetSpeed(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t type = GetArgInt32(args, 0);
    const double fps = g_gameClock.fixedFps;
    if (fps <= 0)
    {
        SetRealResult(result, 0);
        return;
    }
    SetRealResult(result, type == 0 ? g_gameClock.GetFPS() : 1000000.0 / g_gameClock.GetFPS());
}

void F_ExtensionGetString(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc != 2)
    {
        ReportRuntimeError("extension_get_string() - should be passed two parameters");
        return;
    }
    const std::string extension = GetArgString(args, 0);
    const std::string option = GetArgString(args, 1);
    const OptionsIni* file = GetRunnerGlobals().optionsFile.get();
    bool listed = false;
    if (file != nullptr)
    {
        for (const std::string& section : file->sections())
        {
            listed = listed || section == extension;
        }
    }
    if (!listed)
    {
        ReportRuntimeError(
            "extension_get_string() - Extension not found, extension name not listed with options");
        return;
    }
    const std::optional<std::string> value = file->get(extension, option);
    SetStringResult(result, value ? value->c_str() : "<none>");
}

constexpr BuiltinRow kEventRows[] = {
    {"event_inherited", F_EventInherited, 0},          {"event_perform", F_EventPerform, 2},
    {"event_perform_async", F_EventPerformAsync, 2},   {"event_user", F_EventUser, 1},
    {"event_perform_object", F_EventPerformObject, 3},
};

constexpr BuiltinRow kDebugRows[] = {
    {"show_debug_message", F_ShowDebugMessage, 1},
};

constexpr BuiltinRow kAlarmRows[] = {
    {"alarm_set", F_AlarmSet, 2},
    {"alarm_get", F_AlarmGet, 1},
};

constexpr BuiltinRow kSpeedRows[] = {
    {"game_set_speed", F_GameSetSpeed, 2},
    {"game_get_speed", F_GameGetSpeed, 2},
    {"extension_get_string", F_ExtensionGetString, 2},
};

}  // namespace

void InitMiscFunctions()
{
    RegisterBuiltinRows(kEventRows);
    RegisterBuiltinRows(kDebugRows);
    // debug_get_callstack.
    RegisterVMFunctions();
    RegisterGifFunctions();
    RegisterBuiltinRows(kAlarmRows);
    if (g_version2)
    {
        InitGCFunctions();
    }
    RegisterDateFunctions();
    RegisterBuiltinRows(kSpeedRows);
}

}  // namespace runner
