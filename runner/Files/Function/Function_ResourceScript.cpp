// The script-execution and timeline built-ins: calling a built-in or a script chosen by its id,
// with the arguments one by one or from an array, the names of functions, and timelines made,
// filled and cleared at run time.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Debug/Profiler.h"
#include "Files/Function/Function_MathGroup.h"
#include "Files/Function/Function_ResourceInternal.h"
#include "Files/Script/Script_Main.h"
#include "Files/TimeLine/TimeLine_Main.h"

#include <vector>

namespace runner
{

namespace
{

const CScriptRef* MethodArgument(const RValue* value)
{
    // The kind is tested first because obj is meaningful for the object kind alone, then null,
    // then the object's own kind; the cast below rests on all three. Null means the value is not a
    // method, and the callers then read it as a number.
    if (GetValueKind(value) != kKindObject || value->obj == nullptr ||
        value->obj->objectKind != kObjectKindMethod)
    {
        return nullptr;
    }
    return static_cast<const CScriptRef*>(value->obj);
}

// Lets go of a block of counted copies, also when the call ends by an exception.
struct ValuesRelease
{
    std::vector<RValue>& values;
    ~ValuesRelease()
    {
        for (RValue& v : values)
        {
            FreeValue(&v);
        }
    }
};

bool IsBuiltinId(int32_t id)
{
    // Built-in ids lie below both kScriptIdBase and the number of built-ins; script ids start at
    // kScriptIdBase. The first test keeps a negative id away from GetBuiltinRecord.
    return id >= 0 && id < kScriptIdBase && id < GetBuiltinFunctionCount();
}

// Calls the built-in or the script that id names with count values; false when it names neither.
// A script runs on counted copies (it may let go of its arguments); its argument_count is count
// during the call. The result of a script replaces result.
bool ExecuteFunction(int32_t id, RValue* result, VKObjectBase* self, VKObjectBase* other, int count,
                     RValue* values)
{
    if (IsBuiltinId(id))
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int registeredArgc = 0;
        GetBuiltinRecord(id, &record, &function, &registeredArgc);
        // Both scopes live until the return, so the name and the profiler entry cover the whole
        // call.
        const BuiltinNameScope scope(GetBuiltinName(record));
        const ProfilerScope profiled(kProfilerBuiltin, id);
        CallBuiltinFunction(function, registeredArgc, result, self, other, count, values);
        return true;
    }
    // A script's index is its id less kScriptIdBase. A negative id, or one between the last
    // built-in and the base, gives a negative index here and is left to Script_Exists to refuse.
    if (!Script_Exists(id - kScriptIdBase))
    {
        return false;
    }
    std::vector<RValue> copies(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        SetUndefined(&copies[static_cast<size_t>(i)]);
        AssignValue(&copies[static_cast<size_t>(i)], &values[i]);
    }
    // Declared after copies, so it is destroyed first, while the vector still holds the values it
    // has to free.
    const ValuesRelease release{copies};
    RValue returned{};
    SetUndefined(&returned);
    // Script_Call takes the full id, not the index tested above. Without arguments the data
    // pointer is null and count is 0.
    Script_Call(id, self, other, count, &returned, copies.empty() ? nullptr : copies.data());
    // result keeps its old value until the script has returned, so an exception leaves it
    // untouched. The old value is freed before it is overwritten; returned is not freed, because
    // result takes over its reference.
    FreeValue(result);
    *result = returned;
    return true;
}

void F_ScriptExecute(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                     RValue* args)
{
    if (argc < 1)
    {
        ReportRuntimeError("Trying to execute non-existing script.");
        return;
    }
    const int32_t id = GetArgInt32(args, 0);
    // The id is not passed on: three arguments here make two for the called function, starting at
    // args + 1.
    if (!ExecuteFunction(id, result, self, other, argc - 1, args + 1))
    {
        ReportRuntimeError("Trying to execute non-existing script.");
    }
}

void F_ScriptExecuteExt(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                        RValue* args)
{
    if (argc < 1)
    {
        ReportRuntimeError("Trying to execute non-existing script.");
        return;
    }
    RValue* values = nullptr;
    int32_t n = 0;
    // values stays null unless argument 1 is an array with at least one element, and the null test
    // further down relies on that. The elements are then addressed from the first one as a
    // contiguous run.
    if (argc >= 2 && GetValueKind(&args[1]) == kKindArray && args[1].arr != nullptr &&
        args[1].arr->Length() > 0)
    {
        values = args[1].arr->ElementAt(0);
        n = args[1].arr->Length();
    }
    if (argc >= 3)
    {
        const int32_t offset = GetArgInt32(args, 2);
        // An offset equal to n is allowed and leaves no elements. The test comes before the
        // pointer moves, so values goes no further than one past the end.
        if (offset < 0 || offset > n)
        {
            ReportRuntimeError("array base offset %d is out of range 0..%d", offset, n);
            return;
        }
        if (values != nullptr)
        {
            values += offset;
        }
        n -= offset;
    }
    if (argc >= 4)
    {
        const int32_t count = GetArgInt32(args, 3);
        // The count can shorten the run but not stretch it: 5 elements with offset 2 leave 3, and
        // a count of 10 keeps those 3. A negative count becomes 0, a call without arguments,
        // instead of a huge vector size below.
        n = count < n ? count : n;
        n = n < 0 ? 0 : n;
    }
    if (values == nullptr)
    {
        ReportRuntimeError("script_execute_ext : argument 2 is not an array");
        return;
    }
    // The called function works on its own counted copies: it may change the array.
    std::vector<RValue> block(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
    {
        SetUndefined(&block[static_cast<size_t>(i)]);
        AssignValue(&block[static_cast<size_t>(i)], &values[i]);
    }
    const ValuesRelease release{block};
    const int32_t id = GetArgInt32(args, 0);
    // A built-in gets this block directly, while a script gets a second set of copies inside
    // ExecuteFunction.
    if (!ExecuteFunction(id, result, self, other, n, block.empty() ? nullptr : block.data()))
    {
        ReportRuntimeError("Trying to execute non-existing script.");
    }
}

void F_ScriptExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    int32_t id = GetArgInt32(args, 0);
    // Full ids and bare script indices are both accepted: kScriptIdBase + 3 and 3 both ask about
    // script 3.
    id = id >= kScriptIdBase ? id - kScriptIdBase : id;
    SetBoolResult(result, Script_Exists(id));
}

void F_ScriptGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (const CScriptRef* method = MethodArgument(&args[0]))
    {
        int32_t id = Method_GetScriptIndex(method);
        // A method with a compiled function but no script id is traced back: the script is found
        // by its function, and its place in the table then gives the id. If no script is found, id
        // keeps its value.
        if (id < kScriptIdBase && method->compiledFunction != nullptr)
        {
            const CScript* script =
                Script_FindByFunction(reinterpret_cast<GameFunction>(method->compiledFunction));
            for (int i = 0; script != nullptr && i < Script_GetCount(); ++i)
            {
                id = Script_Get(i) == script ? kScriptIdBase + i : id;
            }
        }
        if (id >= kScriptIdBase)
        {
            SetStringResult(result, Script_GetName(id));
        }
        else if (IsBuiltinId(id))
        {
            BuiltinFunctionRecord* record = nullptr;
            BuiltinFunction function = nullptr;
            int argc = 0;
            GetBuiltinRecord(id, &record, &function, &argc);
            SetStringResult(result, GetBuiltinName(record));
        }
        return;
    }
    const int32_t id = GetArgInt32(args, 0);
    if (id >= kScriptIdBase)
    {
        SetStringResult(result, Script_GetName(id));
        return;
    }
    if (IsBuiltinId(id))
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        int argc = 0;
        GetBuiltinRecord(id, &record, &function, &argc);
        SetStringResult(result, GetBuiltinName(record));
        return;
    }
    SetStringResult(result, "<unknown>");
}

// ---- Timelines ---------------------------------------------------------------------------------

CTimeLine* TimelineArgument(const RValue* args)
{
    return TimeLine_Get(GetArgInt32(args, 0));
}

void F_TimelineAdd(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetRealResult(result, TimeLine_Add());
}

void F_TimelineDelete(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetRealResult(result, 0);
    const int32_t timeline = GetArgInt32(args, 0);
    if (!TimeLine_Exists(timeline))
    {
        ReportRuntimeError("Trying to delete non-existing timeline.");
        return;
    }
    SetBoolResult(result, TimeLine_Delete(timeline));
}

void F_TimelineExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetBoolResult(result, TimeLine_Exists(GetArgInt32(args, 0)));
}

void F_TimelineGetName(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    SetStringResult(result, TimeLine_GetName(GetArgInt32(args, 0)));
}

void F_TimelineClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CTimeLine* timeline = TimelineArgument(args))
    {
        timeline->Clear();
    }
}

void F_TimelineSize(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CTimeLine* timeline = TimelineArgument(args);
    SetRealResult(result, timeline != nullptr ? timeline->GetMomentCount() : -1);
}

void F_TimelineMaxMoment(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const CTimeLine* timeline = TimelineArgument(args);
    if (timeline == nullptr)
    {
        SetRealResult(result, -1);
        return;
    }
    // The last moment is taken as the latest, which relies on the timeline keeping its moments in
    // ascending time. An empty timeline gives 0; -1 is kept for a missing one.
    const int32_t count = timeline->GetMomentCount();
    SetRealResult(result, count > 0 ? timeline->GetMomentTime(count - 1) : 0);
}

void F_TimelineMomentClear(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    if (CTimeLine* timeline = TimelineArgument(args))
    {
        timeline->DeleteMoment(GetArgInt32(args, 1));
    }
}

void F_TimelineMomentAddScript(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    CTimeLine* timeline = TimelineArgument(args);
    if (timeline == nullptr)
    {
        return;
    }
    const int32_t step = GetArgInt32(args, 1);
    const CScriptRef* method = MethodArgument(&args[2]);
    // The script may come as a method value or as a number; a method is turned into its index, so
    // the timeline is handed an integer either way.
    const int32_t script = method != nullptr ? Method_GetScriptIndex(method) : GetArgInt32(args, 2);
    // -1 means the step has no moment yet, so one is added; otherwise the existing moment is given
    // the new script. Setting script 4 and then 6 at step 30 leaves 6 there.
    if (timeline->FindMoment(step) == -1)
    {
        timeline->AddMoment(step, script);
    }
    else
    {
        timeline->SetMoment(step, script);
    }
}

void F_TimelineMomentAdd(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    DebugPrintf("timeline_moment_add :: deprecated function\n");
}

// -1 marks a variable argument count, so the two execute handlers test argc themselves before they
// read args; the other handlers rely on the fixed count.
constexpr BuiltinRow kScriptFunctions[] = {
    {"script_execute", F_ScriptExecute, -1},
    {"script_execute_ext", F_ScriptExecuteExt, -1},
    {"script_exists", F_ScriptExists, 1},
    {"script_get_name", F_ScriptGetName, 1},
    {"timeline_add", F_TimelineAdd, 0},
    {"timeline_delete", F_TimelineDelete, 1},
    {"timeline_exists", F_TimelineExists, 1},
    {"timeline_get_name", F_TimelineGetName, 1},
    {"timeline_clear", F_TimelineClear, 1},
    {"timeline_size", F_TimelineSize, 1},
    {"timeline_max_moment", F_TimelineMaxMoment, 1},
    {"timeline_moment_clear", F_TimelineMomentClear, 2},
    {"timeline_moment_add_script", F_TimelineMomentAddScript, 3},
    {"timeline_moment_add", F_TimelineMomentAdd, 3},
};

}  // namespace

std::span<const BuiltinRow> ScriptResourceRows()
{
    return kScriptFunctions;
}

}  // namespace runner
