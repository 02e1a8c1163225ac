// The miscellaneous built-ins: event_* and alarm_*, show_debug_message, show_debug_overlay,
// debug_event, the variable, collector and date rows in their places, game_set_speed,
// game_get_speed and extension_get_string.
#include "Files/Function/Function_Misc.h"

#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VM/VMInternal.h"
#include "Files/Code/ValueText.h"
#include "Files/Debug/DebugLink.h"
#include "Files/Debug/DebugOverlay.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Date.h"
#include "Files/Function/Function_Gif.h"
#include "Files/Function/Function_Window.h"
#include "Files/Graphics/Surface.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Object/CGameObject.h"
#include "Files/Option/OptionsIni.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Path/PathTable.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomTable.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Run/FrameTick.h"
#include "Files/Run/GameHeader.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Async_Requests.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Variable/GameClock.h"
#include "Platform/Console.h"
#include "Platform/MemoryManager.h"

#include <cstring>
#include <string>

namespace runner
{

namespace
{

// The kind check is what makes the static_cast valid. Null and objects of another kind, such as
// structs, both come back as null, so callers need one test for either.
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
    // The parent is looked up from the object type that owns the running event, not from self's
    // own type. In a handler that was itself inherited, the search therefore goes on upwards from
    // that handler's owner instead of starting again at self. Without an owner, or when the owner
    // has no existing parent, the call does nothing.
    const EventIdentity current = CurrentEvent();
    const CGameObject* owner = FindGameObject(current.owner);
    if (owner == nullptr || !Object_Exists(owner->parentIndex))
    {
        return;
    }
    PerformEvent(AsInstanceOrNull(self), AsInstanceOrNull(other), owner->parentIndex, current.type,
                 current.number);
}

void Misc_EventPerform(VKObjectBase* self, VKObjectBase* other, int32_t type, int32_t number)
{
    PerformInstanceEvent(AsInstanceOrNull(self), AsInstanceOrNull(other), type, number);
}

void Misc_EventUser(VKObjectBase* self, VKObjectBase* other, int32_t n)
{
    // The user events sit from number 10 on within the Other events: n = 3 runs Other event 13.
    // The range of n is not checked here.
    Misc_EventPerform(self, other, kEventOther, n + 10);
}

// ---- Debug text -----------------------------------------------------------------------------

namespace
{

// Text of up to 1,024 bytes goes out in one call. Longer text is cut into pieces of 1,023 bytes.
constexpr size_t kDebugLineLimit = 1024;
constexpr size_t kDebugPiece = 1023;

// The text must end with a null at text[length], because the whole text and the last piece are
// both printed up to their terminator. It is passed as an argument to "%s" and not as the format,
// so percent signs in it print as they are.
void PrintDebugText(const char* text, size_t length)
{
    Debug_NoteEvent(1, "%s", text);
    if (length <= kDebugLineLimit)
    {
        GetDebugConsole().Output("%s\n", text);
        return;
    }
    // The console cuts long lines, so the text goes out in pieces; only the last ends the line.
    const size_t pieces = (length - 1) / kDebugPiece;
    // Dividing length - 1 instead of length keeps the last piece from being empty. 3,000 bytes
    // give 2999 / 1023 = 2 full pieces and a tail of 954; 2,046 bytes give one full piece and a
    // tail of 1,023, not two pieces and a bare line end.
    std::string piece;
    for (size_t i = 0; i < pieces; ++i)
    {
        // Each piece is copied out because "%s" needs a terminator, and the text has none at the
        // cut. Cuts count bytes, so a multi-byte UTF-8 character can be split between two pieces.
        piece.assign(text + i * kDebugPiece, kDebugPiece);
        GetDebugConsole().Output("%s", piece.c_str());
    }
    GetDebugConsole().Output("%s\n", text + pieces * kDebugPiece);
}

}  // namespace

void Misc_ShowDebugText(const RValue* value)
{
    // A string is printed straight from its own storage; other kinds are first turned into text in
    // a temporary block.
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
    // The call gets the addresses of cursor, block and capacity, so it can put a larger block in
    // place of the first 256 bytes. The length and the Free below must therefore use the variables
    // as they stand afterwards, not a copy of the first pointer.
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
    // The type is read into a local first because C++ leaves the evaluation order of call
    // arguments open. This way the script's arguments are converted from left to right.
    const int32_t type = GetArgInt32(args, 0);
    Misc_EventPerform(self, other, type, GetArgInt32(args, 1));
}

void F_EventPerformAsync(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The script gives the subtype first, but Async_PostEvent takes it last, so the two swap
    // places here.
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
    // Both arguments are converted before self is looked at, so that happens even when self is no
    // instance and the call then sets nothing.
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
    // A self that is no instance, such as a struct, reads as -1 instead of raising an error.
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

void F_ShowDebugOverlay(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // The reference reaches the overlay's shared flag word. Only the timing bar's bit is set or
    // cleared, and the other bits keep their state.
    int32_t& flags = DebugOverlay_Flags();
    flags = GetArgBool(args, 0) ? flags | kDebugOverlayTimingBar : flags & ~kDebugOverlayTimingBar;
}

// An existing key is overwritten and a missing one added. The slot's old value is freed before the
// new number is written over it, because it may hold a reference.
void SetStructNumber(VKObjectBase* result, const char* key, double value)
{
    RValue* slot = result->FindOrAddPropertyByName(key);
    FreeValue(slot);
    slot->real = value;
    slot->flags = 0;
    slot->kind = kKindReal;
}

// The callback MemoryManager::ReportUsage is given; user is the struct F_DebugEvent passed along.
// Byte counts are stored as int64, which keeps them exact where a real would round above 2^53.
void NoteUsage(void* user, const char* key, int64_t bytes)
{
    RValue* slot = static_cast<VKObjectBase*>(user)->FindOrAddPropertyByName(key);
    FreeValue(slot);
    slot->i64 = bytes;
    slot->flags = 0;
    slot->kind = kKindInt64;
}

// "ResourceCounts": the live entries and table sizes of the handle tables, then the other
// resource counts, on the debug console; the handle-table figures also into the struct.
void PrintResourceCounts(VKObjectBase* result)
{
    tagIConsole& console = GetDebugConsole();
    console.Output("Resource Counts\n");
    // One row for each handle table: the console line, the two struct keys, and a function that
    // returns the live count and writes the table size through its pointer. Three live lists in a
    // table of eight give listCount 3 and listMaxIndex 8, so the second figure is a size and not
    // the highest index in use.
    struct Family
    {
        const char* line;
        const char* count;
        const char* maxIndex;
        int32_t (*live)(int32_t* size);
    };
    // The motion grids need a lambda because their count function takes the size as a plain
    // int32_t argument and not as a pointer. It captures nothing, which is what lets it convert to
    // the function pointer in Family.
    const Family families[] = {
        {"DS Lists: %d\n", "listCount", "listMaxIndex", &DS_CountLists},
        {"DS Maps: %d\n", "mapCount", "mapMaxIndex", &DS_CountMaps},
        {"DS Queues: %d\n", "queueCount", "queueMaxIndex", &DS_CountQueues},
        {"DS Grids: %d\n", "gridCount", "gridMaxIndex", &DS_CountGrids},
        {"DS Priority: %d\n", "priorityCount", "priorityMaxIndex", &DS_CountPriorities},
        {"DS Stacks: %d\n", "stackCount", "stackMaxIndex", &DS_CountStacks},
        {"MP Grids: %d\n", "mpGridCount", "mpGridMaxIndex",
         [](int32_t* size) { return MotionGrid_Count(*size); }},
    };
    for (const Family& family : families)
    {
        int32_t size = 0;
        const int32_t live = family.live(&size);
        console.Output(family.line, live);
        SetStructNumber(result, family.count, live);
        SetStructNumber(result, family.maxIndex, size);
    }
    // Between rooms there is no instance list to count, so the line is left out.
    if (g_runningRoom != nullptr)
    {
        console.Output("Instances: %d\n", g_runningRoom->active.count);
    }
    console.Output("Sprites: %d\n", Sprite_Count());
    console.Output("Surfaces: %d\n", Surface_Count());
    console.Output("Paths: %d\n", Path_Count());
    int32_t bufferSlots = 0;
    const int32_t buffers = Buffer_CountUsed(&bufferSlots);
    console.Output("Buffers: %d\n", buffers);
    SetStructNumber(result, "bufferCount", buffers);
    SetStructNumber(result, "bufferMaxIndex", bufferSlots);
    console.Output("Fonts: %d\n", Font_Count());
    console.Output("Rooms: %d\n", Room_CountExisting(Room_Table()));
    // The runner keeps no timelines: their count is 0.
    console.Output("Timelines: %d\n", 0);
    console.Output("Audio Emitters: %d\n", Audio_CountEmitters());
    console.Output("Particle Systems: %d\n", Particle_CountSystems());
    console.Output("Particle Types: %d\n", Particle_CountTypes());
    console.Output("Particle Emitters: %d\n", Particle_CountEmitters());
}

// A debug command, known by its first characters; the result is a new struct of its figures.
void F_DebugEvent(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    // A null string becomes an empty one, which matches no command; the caller still gets an empty
    // struct.
    const char* text = GetArgString(args, 0);
    text = text != nullptr ? text : "";
    MemoryManager::TraceEvent("%s", text);
    FreeValue(result);
    SetUndefined(result);
    // The struct is stored in result and figures points to it. DumpMemory and ResourceCounts fill
    // it; the other commands leave it empty and just switch a setting.
    VKObjectBase* figures = MakeStructValue(result);
    // Compares the given number of leading characters, case included, so text after them is
    // ignored. "DumpMemory" is known by "DumpMe" alone. The On and Off pairs need enough
    // characters to differ: "VMTraceOn" and "VMTraceOff" part at the ninth.
    const auto starts = [text](const char* command, size_t characters) {
        return std::strncmp(text, command, characters) == 0;
    };
    if (starts("DumpMemory", 6))
    {
        MemoryManager::ReportUsage(&NoteUsage, figures);
    }
    else if (starts("VMTraceOn", 9))
    {
        g_vmTrace = true;
    }
    else if (starts("VMTraceOff", 10))
    {
        g_vmTrace = false;
    }
    else if (starts("VMBadRefsIgnore", 15))
    {
        g_vmTolerateBadReferences = true;
    }
    else if (starts("VMBadRefsCrash", 14))
    {
        g_vmTolerateBadReferences = false;
    }
    else if (starts("MultithreadGCOn", 15))
    {
        GCSetThreadWanted(true);
    }
    else if (starts("MultithreadGCOff", 15))
    {
        GCSetThreadWanted(false);
    }
    else if (starts("OutputDebugOn", 13))
    {
        GetConsoleSettings().outputDebugString = true;
    }
    else if (starts("OutputDebugOff", 14))
    {
        GetConsoleSettings().outputDebugString = false;
    }
    else if (starts("BreakOnError", 12))
    {
        GetErrorDisplay().SetBreakOnError(true);
    }
    else if (starts("ResourceCounts", 14))
    {
        PrintResourceCounts(figures);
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
    // Zero is handled before the type is looked at, since the conversion for type 1 would divide
    // by it.
    if (value == 0)
    {
        g_gameClock.SetFPS(0, FrameTick_Now());
    }
    else if (type == 0)
    {
        g_gameClock.SetFPS(value, FrameTick_Now());
    }
    else if (type == 1)
    {
        // Type 1 gives the length of a frame in microseconds: 20000 becomes 1000000 / 20000 = 50
        // frames per second. A nonzero value with a type other than 0 or 1 leaves the clock alone.
        g_gameClock.SetFPS(1000000.0 / value, FrameTick_Now());
    }
}

void F_GameGetSpeed(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t type = GetArgInt32(args, 0);
    const double fps = g_gameClock.fixedFps;
    // A clock without a positive fixed rate reports 0 for either type. Otherwise type 0 gives
    // frames per second and other types microseconds per frame, so a rate of 50 reads as 20000.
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
    const OptionsIni* file = LoadedRunnerOptionsFile();
    // Stays false when no options file is loaded, so that case ends in the same "not found" error
    // as an unknown extension. Section names are compared exactly, case included.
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
    {"show_debug_overlay", F_ShowDebugOverlay, 1},
    {"debug_event", F_DebugEvent, 1},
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

// The calls run in the order the built-ins are to be registered, so moving one changes the
// positions of the rows after it.
void InitMiscFunctions()
{
    RegisterBuiltinRows(kEventRows);
    RegisterBuiltinRows(MiscExternalRows());
    RegisterBuiltinRows(WindowHandleFunctionRows());
    RegisterBuiltinRows(kDebugRows);
    // debug_get_callstack.
    RegisterVMFunctions();
    RegisterGifFunctions();
    RegisterBuiltinRows(kAlarmRows);
    RegisterBuiltinRows(MiscVariableRows());
    // The flag is read once, here, so it must have its final value before registration. When it is
    // false, the collector built-ins are left out.
    if (g_version2)
    {
        InitGCFunctions();
    }
    RegisterBuiltinRows(ClipboardFunctionRows());
    RegisterDateFunctions();
    RegisterBuiltinRows(kSpeedRows);
}

}  // namespace runner
