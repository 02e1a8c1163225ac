/*
 * Implements the functions that compiled script code calls for literals, construction, exceptions,
 * operators and struct access, and registers them by name. They share one calling form: arguments
 * come in as an array with a count, and the answer goes into result, which several of them
 * overwrite without releasing. The exception functions act on the current run and on the pending
 * exception, so they make sense only while bytecode is executing. Stores into objects the
 * collector manages are made inside a BarrierOwnerScope naming the object written to, or are
 * paired with WriteBarrier; new code that stores references here must do the same.
 */
#include "Files/Code/VM/VMBuiltins.h"

#include "Platform/MemoryManager.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/ScriptTable.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMInternal.h"
#include "Files/Code/VM/VMTry.h"
#include "Files/Code/ValueText.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Platform/Console.h"

#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// The marker id that says a code entry's statics were copied into a prototype.
constexpr int32_t kStaticsMarkerId = 99999;
// Attributes of the properties of "@@NewObject@@": enumerable, configurable, writable.
constexpr int32_t kPlainPropertyAttributes = 7;

// Overwrites out without freeing what it held, so out must not own a value. A null object is
// allowed and still gives kind object.
void SetObject(RValue* out, VKObjectBase* object)
{
    out->obj = object;
    out->flags = 0;
    out->kind = kKindObject;
}

// A bool keeps its value in the real field, as 1.0 or 0.0.
void SetBool(RValue* out, bool value)
{
    out->real = value ? 1.0 : 0.0;
    out->flags = 0;
    out->kind = kKindBool;
}

// Tests the kind only: a value of kind object may still hold a null pointer, so callers check obj
// before using it.
bool IsObjectValue(const RValue* value)
{
    return GetValueKind(value) == kKindObject;
}

// The kinds that F_ExceptionUnhandledHandler accepts as a function id. Strings are not among them,
// even when they spell a number.
bool IsNumberLike(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindInt32:
        case kKindInt64:
        case kKindBool:
            return true;
        default:
            return false;
    }
}

// A new struct with the Object prototype, extensible, class "Object" and the standard hooks.
VKObjectBase* NewStruct()
{
    return VM_NewStruct(0, false, g_objectPrototype, "Object");
}

// Pointers to the arguments after the first, as the calls by value take them.
std::vector<RValue*> TailPointers(int argc, RValue* args)
{
    // The pointers refer into args itself, so they are valid only as long as that array is. With
    // argc 3 the result holds &args[1] and &args[2]; with argc 0 or 1 it is empty.
    std::vector<RValue*> pointers;
    for (int i = 1; i < argc; ++i)
    {
        pointers.push_back(&args[i]);
    }
    return pointers;
}

CScriptRef* AsMethod(const RValue* value)
{
    // The objectKind test is what makes the cast below valid; anything else, a null object
    // included, gives null.
    if (!IsObjectValue(value) || value->obj == nullptr ||
        value->obj->objectKind != kObjectKindMethod)
    {
        return nullptr;
    }
    return static_cast<CScriptRef*>(value->obj);
}

// True for -1 (no target) and for the start of an instruction of the run's code.
bool IsTryTarget(const VMExec* run, int32_t target)
{
    if (target == -1)
    {
        return true;
    }
    // Target 8 looks up offsetToIndex[2], which is -1 when that word is an operand, so a jump into
    // the middle of an instruction is refused. The range and alignment tests must come before the
    // lookup.
    return target >= 0 && target < run->codeLength && target % 4 == 0 &&
           run->offsetToIndex != nullptr && run->offsetToIndex[target / 4] >= 0;
}

// A getter or setter argument of @@NewProperty@@: a method, or nothing (undefined or unset).
bool IsAccessorFunction(const RValue* value)
{
    const uint32_t kind = GetValueKind(value);
    return kind == kKindUndefined || kind == kKindUnset || AsMethod(value) != nullptr;
}

// Pins or unpins the object of a handler value.
VKObjectBase* PinnedObjectOf(const RValue* value)
{
    // Gives the object to root or unroot, or null for values that hold no object; the caller does
    // the rooting.
    return IsObjectValue(value) ? value->obj : nullptr;
}

}  // namespace

// ---- Literals and construction ---------------------------------------------------------------

void F_NewKFLObject(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    VKObjectBase* object = NewStruct();
    // Stored first, so the error returns below leave the new struct in result.
    SetObject(result, object);

    RValue constructor{};
    SetUndefined(&constructor);
    if (argc > 0 && IsObjectValue(&args[0]))
    {
        // A plain copy that takes no reference, like the one from the global slot below; that is
        // why constructor is not freed at the end.
        constructor = args[0];
    }
    else if (argc > 0 && GetValueKind(&args[0]) == kKindUnset)
    {
        ThrowReferenceError("Trying to find a constructor which does not exist");
        return;
    }
    else if (argc > 0)
    {
        // The constructor came as a function id. Its method object is kept in the global object
        // under the script's name: the first construction makes it and later ones find it there.
        // An id of kScriptIdBase + 7 stands for script 7. An id that names no script leaves
        // constructor undefined, which is reported below.
        const int32_t id = GetArgInt32(args, 0);
        const int32_t index = id - kScriptIdBase;
        VKObjectBase* global = GetGlobalObject();
        if (id >= kScriptIdBase && Script_Exists(index) && global != nullptr)
        {
            const char* name = Script_GetName(index);
            RValue* slot = global->FindOrAddPropertyByName(name);
            if (GetValueKind(slot) == kKindUnset)
            {
                RValue made{};
                MakeMethodFromFunctionId(self, self, id, &made);
                {
                    // The slot belongs to the global object, so that is the owner named for this
                    // store.
                    BarrierOwnerScope owner(global);
                    AssignValue(slot, &made);
                }
                // The slot has its own reference by now; this drops the temporary one.
                FreeValue(&made);
            }
            constructor = *slot;
        }
    }

    CScriptRef* method = AsMethod(&constructor);
    if (method == nullptr)
    {
        ReportRuntimeError("Trying to construct something that isn't a function");
        return;
    }
    // The prototype has to be in place before the constructor runs, so that its code can already
    // reach inherited members through the new struct.
    object->prototype = method->constructPrototype;
    WriteBarrier(object, method->constructPrototype);
    {
        // A bound constructor runs on the new struct.
        BarrierOwnerScope owner(object);
        RValue bound{};
        SetObject(&bound, object);
        AssignValue(&method->boundSelf, &bound);
        method->boundToInstance = false;
        WriteBarrier(method, object);
    }
    if (method->script != nullptr && method->script->name != nullptr)
    {
        object->className = method->script->name;
    }
    if ((method->flags & kObjectFlagConstructor) == 0)
    {
        ReportRuntimeError("target function for 'new' must be a constructor");
        return;
    }
    // What the constructor returns is thrown away: the value of the expression is the struct
    // already in result. argc is at least 1 here, because without arguments there was no method
    // and the function has returned, so argc - 1 cannot be negative.
    RValue returned{};
    SetUndefined(&returned);
    std::vector<RValue*> pointers = TailPointers(argc, args);
    CallMethodValue(object, self, &returned, argc - 1, &constructor, pointers.data());
    FreeValue(&returned);
}

void F_NewKFLArray(RValue* result, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    // g_currentSelf is null while the array grows and is put back before the function ends. An
    // early return added in between would have to restore it too.
    VKObjectBase* savedOwner = g_currentSelf;
    g_currentSelf = nullptr;
    if (argc > 0 && array->Grow(argc))
    {
        BarrierOwnerScope owner(self);
        // Copies from the last element to the first; element i still gets args[i]. If there are no
        // arguments or Grow fails, the array is returned as it was created.
        for (int i = argc - 1; i >= 0; --i)
        {
            AssignValue(array->ElementAt(i), &args[i]);
        }
    }
    g_currentSelf = savedOwner;
    result->arr = array;
    result->flags = 0;
    result->kind = kKindArray;
}

void F_This(RValue* result, VKObjectBase* self, VKObjectBase*, int, RValue*)
{
    SetObject(result, self);
}

void F_Global(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetObject(result, GetGlobalObject());
}

// ---- Exceptions ------------------------------------------------------------------------------

void F_TryHook(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    VMExec* run = g_vmCurrentRun;
    if (run == nullptr || run->frame == nullptr || argc < 2)
    {
        return;
    }
    // Verified code holds no try block (the verifier refuses one by id): a record made for it
    // would resume at a stack the verifier never saw.
    if (run->verified)
    {
        ReportRuntimeError("@@try_hook@@ cannot be called from this code");
        return;
    }
    const int32_t catchTarget = GetArgInt32(args, 0);
    const int32_t finallyTarget = GetArgInt32(args, 1);
    // Both targets are checked before the record is pushed, so a bad one leaves the run's try
    // records untouched.
    for (const int32_t target : {catchTarget, finallyTarget})
    {
        if (!IsTryTarget(run, target))
        {
            ReportRuntimeError("@@try_hook@@ target %d is no instruction of the code", target);
            return;
        }
    }
    // The record resumes 32 bytes above the two arguments, where the stack stood before they
    // were pushed. Arguments handed over in a copy give no such position: a try begins a
    // statement, whose working stack starts at the frame.
    const auto* argBytes = reinterpret_cast<const uint8_t*>(args);
    const uint8_t* stackTop = reinterpret_cast<const uint8_t*>(run->frame);
    // Tells arguments on the run's own stack from a copy elsewhere. With 16-byte values, arguments
    // at stack + 64 give a top of stack + 96.
    if (argBytes >= run->stack && argBytes + 2 * sizeof(RValue) <= run->StackEnd())
    {
        stackTop = argBytes + 2 * sizeof(RValue);
    }
    PushTryRecord(run, catchTarget, finallyTarget, stackTop);
}

void F_TryUnhook(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // Counterpart of F_TryHook on the same run; script code has to call the two in pairs.
    PopTryRecord(g_vmCurrentRun);
}

void F_Throw(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Without an argument, undefined is thrown. The local is a plain copy of args[0] and owns
    // nothing, so it is not freed here.
    RValue thrown{};
    SetUndefined(&thrown);
    if (argc > 0)
    {
        thrown = args[0];
    }
    ThrowValue(&thrown);
}

void F_FinishCatch(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    FinishCatch();
}

void F_FinishFinally(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // With nothing pending, the finally block was reached in the normal way, and the script
    // carries on with result untouched. Otherwise the exception that the block interrupted is
    // raised again.
    if (!g_vmExceptionPending)
    {
        return;
    }
    VM_ThrowPending();
    AssignValue(result, &g_vmPendingException);
}

// ---- Test-harness reports --------------------------------------------------------------------

void F_Print(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc < 1)
    {
        return;
    }
    // AppendValueText allocates the block and grows it as needed; the caller owns it and frees it
    // through the MemoryManager. A block that is still null prints as empty text.
    char* cursor = nullptr;
    char* block = nullptr;
    int capacity = 0;
    AppendValueText(&cursor, &block, &capacity, &args[0]);
    WriteDebugConsole(block != nullptr ? block : "");
    MemoryManager::Free(block);
}

void F_Fail(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    std::string text;
    if (argc > 0)
    {
        char* cursor = nullptr;
        char* block = nullptr;
        int capacity = 0;
        AppendValueText(&cursor, &block, &capacity, &args[0]);
        // The text is copied so that the block is already released when RaiseErrorText is called,
        // whatever that call does with the flow of control.
        text = block != nullptr ? block : "";
        MemoryManager::Free(block);
    }
    RaiseErrorText(text.c_str());
}

// ---- Operators -------------------------------------------------------------------------------

const char* TypeOfText(const RValue* value)
{
    // Undefined and unset share one answer, and null counts as "object". Kinds without a case,
    // arrays among them, give "[[unknown]]". The results are literals, so nobody frees them.
    switch (GetValueKind(value))
    {
        case kKindReal:
        case kKindInt32:
        case kKindInt64:
            return "number";
        case kKindString:
            return "string";
        case kKindUndefined:
        case kKindUnset:
            return "undefined";
        case kKindObject:
            return value->obj != nullptr && value->obj->objectKind == kObjectKindMethod ? "function"
                                                                                        : "object";
        case kKindNull:
            return "object";
        case kKindBool:
            return "boolean";
        default:
            return "[[unknown]]";
    }
}

void F_TypeOf(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // A call without arguments is answered as for undefined.
    RValue undefined{};
    SetUndefined(&undefined);
    MakeStringValue(result, TypeOfText(argc > 0 ? &args[0] : &undefined));
}

void F_New(RValue* result, VKObjectBase*, VKObjectBase* other, int argc, RValue* args)
{
    if (argc >= 1 && IsObjectValue(&args[0]))
    {
        // Unlike F_NewKFLObject, which makes the struct itself and then runs a script on it, this
        // leaves the whole construction to the method's construct function. args[0] is the method;
        // the rest are passed on, with a null array when there are none.
        CScriptRef* method = AsMethod(&args[0]);
        if (method == nullptr)
        {
            ReportRuntimeError("Trying to construct something that isn't a function");
            return;
        }
        if (method->construct == nullptr)
        {
            ReportRuntimeError("Trying to construct something that does not have a constructor");
            return;
        }
        BarrierOwnerScope owner(method);
        method->construct(result, method, other, argc - 1, argc > 1 ? args + 1 : nullptr);
        return;
    }
    if (argc >= 1 && GetValueKind(&args[0]) == kKindUnset)
    {
        ThrowReferenceError("Trying to find a constructor which does not exist");
        return;
    }
    ReportRuntimeError("Trying to construct something which isn't an object");
}

void F_Delete(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc < 1)
    {
        return;
    }
    // Acts on the argument slot itself. Leaving undefined there means that a later release of the
    // same slot has nothing to free.
    FreeValue(&args[0]);
    SetUndefined(&args[0]);
}

void F_ExceptionUnhandledHandler(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                                 RValue* args)
{
    RValue handler{};
    SetUndefined(&handler);
    if (argc > 0)
    {
        // An owned copy, so from here on each path must either free it or hand it over to the
        // global.
        InitValueCopy(&handler, &args[0]);
    }
    if (IsNumberLike(&handler))
    {
        const int32_t n = GetArgInt32(&handler, 0);
        // Two id ranges name a function: 0 up to the builtin count, and script ids above 99999
        // whose script exists. Ids in the gap between them are refused.
        const bool builtin = n >= 0 && n < GetBuiltinFunctionCount();
        const bool script = n > 99999 && Script_Exists(n - kScriptIdBase);
        if (!builtin && !script)
        {
            ReportRuntimeError("attempting to call invalid function with script index %d", n);
            return;
        }
        // Replaces the number in handler with a method object, so that what is stored is either
        // callable or undefined. Passing undefined removes the handler.
        MakeMethodFromFunctionId(self, other, n, &handler);
    }
    else if (GetValueKind(&handler) != kKindUndefined && !JS_IsCallable(&handler))
    {
        // A refused argument returns before the globals are touched, so the previous handler stays
        // in force.
        FreeValue(&handler);
        ReportRuntimeError("argument needs to be callable");
        return;
    }

    // The old object has to be unrooted while the global still names it. Each root added below is
    // matched by the removal here on the next call.
    if (VKObjectBase* previous = PinnedObjectOf(&g_unhandledExceptionHandler))
    {
        RemoveGCRoot(previous);
    }
    if (VKObjectBase* next = PinnedObjectOf(&handler))
    {
        AddGCRoot(next);
    }
    // The result takes the previous handler's reference; the handler takes the new copy's.
    FreeValue(result);
    *result = g_unhandledExceptionHandler;
    g_unhandledExceptionHandler = handler;
}

void F_InstanceOf(RValue* result, VKObjectBase*, VKObjectBase* other, int argc, RValue* args)
{
    // args[1] is the value being tested and args[0] the function, so the left-hand side of the
    // expression comes second. A missing argument is reported like an unset left-hand side.
    if (argc < 2 || GetValueKind(&args[1]) == kKindUnset)
    {
        ThrowReferenceError("lhs of instanceof does not exist");
        return;
    }
    if (GetValueKind(&args[0]) == kKindUnset)
    {
        ThrowReferenceError("rhs of instanceof does not exist");
        return;
    }
    // Set before the remaining checks, so the paths that return early below answer false.
    SetBool(result, false);
    if (!IsObjectValue(&args[0]))
    {
        ReportRuntimeError("Trying to look for instances of something which isn't an object");
        return;
    }
    if (args[0].obj == nullptr)
    {
        return;
    }
    CScriptRef* method = AsMethod(&args[0]);
    if (method == nullptr)
    {
        ReportRuntimeError("Trying to find instances of something which isn't a function (2)");
        return;
    }
    if (method->instanceOf == nullptr)
    {
        ReportRuntimeError("Trying to find instances of something which isn't a function (1)");
        return;
    }
    // The method's own instanceOf decides: 1 means yes, 2 means that the tested value is no object
    // and is an error, and other answers mean no.
    const int answer = method->instanceOf(method, &args[1], other, argc);
    if (answer == 2)
    {
        ReportRuntimeError("Left-hand side of instanceof is not an object");
        return;
    }
    SetBool(result, answer == 1);
}

// ---- Objects ---------------------------------------------------------------------------------

void F_Null(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // A value of kind null, not the same as the object-kind value with a null pointer that
    // F_NullObject makes. F_TypeOf answers "object" for both.
    result->i64 = 0;
    result->flags = 0;
    result->kind = kKindNull;
}

void F_NullObject(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    SetObject(result, nullptr);
}

void F_Other(RValue* result, VKObjectBase*, VKObjectBase* other, int, RValue*)
{
    SetObject(result, other);
}

void F_GetInstance(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    // The default answer, kept when the argument is missing and for negative selectors other than
    // -1 (self) and -2 (other).
    SetObject(result, nullptr);
    if (argc < 1)
    {
        return;
    }
    const int32_t selector = GetArgInt32(args, 0);
    if (selector == -1)
    {
        SetObject(result, self);
        return;
    }
    if (selector == -2)
    {
        SetObject(result, other);
        return;
    }
    if (selector < 0)
    {
        return;
    }
    // No instance is an object value holding nothing, not an error.
    SuppressedErrorScope quiet;
    SetObject(result, FindFirstInstance(selector));
}

void F_GlobalScope(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    // The global scope chain starts at the global object.
    SetObject(result, GetGlobalObject());
}

void F_NewObject(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    VKObjectBase* object = NewStruct();
    SetObject(result, object);
    BarrierOwnerScope owner(object);
    // Arguments come as name and value pairs. With argc 5 the pairs start at 0 and 2, and args[4],
    // a name without a value, is ignored. A name given twice ends up with its later value.
    for (int i = 0; i + 1 < argc; i += 2)
    {
        const int32_t id = FindOrAddVariableId(GetValueString(&args[i]));
        RValue* slot = object->FindOrAddProperty(id);
        AssignValue(slot, &args[i + 1]);
        // Written after the assignment, so the property has these attributes whatever flags the
        // value brought along.
        slot->flags = kPlainPropertyAttributes;
    }
}

void F_NewProperty(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // args[0] is the setter, args[1] the getter: each a method or nothing, as for every caller.
    for (int i = 0; i < argc && i < 2; ++i)
    {
        if (!IsAccessorFunction(&args[i]))
        {
            ReportRuntimeError("%s argument %d incorrect type (%s) expecting a Method",
                               "@@NewProperty@@", i + 1, GetValueTypeName(&args[i]));
            return;
        }
    }
    // Both halves start as unset and become accessors only when a method was given, so a property
    // may have just a getter or just a setter. The method pointers are copied without taking a
    // reference.
    RValue getter{};
    RValue setter{};
    getter.kind = kKindUnset;
    setter.kind = kKindUnset;
    if (argc > 1 && AsMethod(&args[1]) != nullptr)
    {
        getter.obj = args[1].obj;
        getter.kind = kKindAccessor;
    }
    if (argc > 0 && AsMethod(&args[0]) != nullptr)
    {
        setter.obj = args[0].obj;
        setter.kind = kKindAccessor;
    }
    VKObjectBase* accessor = CreateScriptAccessor(&getter, &setter);
    // The new accessor refers to both methods, so the collector is told about each of them.
    WriteBarrier(accessor, getter.kind == kKindAccessor ? getter.obj : nullptr);
    WriteBarrier(accessor, setter.kind == kKindAccessor ? setter.obj : nullptr);
    result->obj = accessor;
    result->flags = 0;
    result->kind = kKindAccessor;
}

void F_CopyStatic(RValue*, VKObjectBase* self, VKObjectBase*, int argc, RValue* args)
{
    if (argc < 1 || self == nullptr)
    {
        return;
    }
    int32_t index = GetArgInt32(args, 0);
    // Takes a script id or a bare index: kScriptIdBase + 5 and 5 both select script 5.
    if (index >= kScriptIdBase)
    {
        index -= kScriptIdBase;
    }
    CScript* script = Script_Get(index);
    VKObjectBase* statics =
        script != nullptr && script->code != nullptr ? script->code->staticStruct : nullptr;
    VKObjectBase* prototype = self->prototype;
    if (statics == nullptr || prototype == nullptr || statics->propertyMap == nullptr)
    {
        return;
    }
    // A marker with a value on the prototype says that the statics are already there. Copying
    // again would overwrite what scripts have changed on the prototype since.
    const RValue* marker = prototype->FindProperty(kStaticsMarkerId);
    if (marker != nullptr && GetValueKind(marker) != kKindUnset)
    {
        return;
    }
    // The ids are collected first so that no property is added while the map is being walked,
    // which would invalidate the walk if both objects were the same. The marker is not copied like
    // an ordinary static.
    std::vector<int32_t> ids;
    for (const auto& entry : *statics->propertyMap)
    {
        if (entry.key != kStaticsMarkerId)
        {
            ids.push_back(entry.key);
        }
    }
    BarrierOwnerScope owner(prototype);
    for (const int32_t id : ids)
    {
        const RValue* source = statics->FindProperty(id);
        if (source == nullptr)
        {
            continue;
        }
        // A property of the same id that the prototype already has is overwritten.
        RValue* slot = prototype->FindOrAddProperty(id);
        AssignValue(slot, source);
    }
}

// ---- Registration ----------------------------------------------------------------------------

void InitScriptRuntimeFunctions()
{
    // The last column is the argument count; -1 stands on functions that work from argc. Several
    // names may share one function, as the four failure reports do with F_Fail.
    static const BuiltinRow kRows[] = {
        {"@@NewKFLObject@@", F_NewKFLObject, -1},
        {"@@NewKFLArray@@", F_NewKFLArray, -1},
        {"@@This@@", F_This, 0},
        {"@@Global@@", F_Global, 0},
        {"@@try_hook@@", F_TryHook, 2},
        {"@@try_unhook@@", F_TryUnhook, 0},
        {"@@throw@@", F_Throw, 1},
        {"@@finish_catch@@", F_FinishCatch, 0},
        {"@@finish_finally@@", F_FinishFinally, 0},
        {"$PRINT", F_Print, 1},
        {"$FAIL", F_Fail, 1},
        {"$ERROR", F_Fail, 1},
        {"ERROR", F_Fail, 1},
        {"testFailed", F_Fail, 1},
        {"@@typeof@@", F_TypeOf, 1},
        {"@@new@@", F_New, -1},
        {"@@delete@@", F_Delete, 1},
        {"exception_unhandled_handler", F_ExceptionUnhandledHandler, 1},
        {"@@instanceof@@", F_InstanceOf, 2},
        {"@@Null@@", F_Null, 0},
        {"@@NullObject@@", F_NullObject, 0},
        {"@@Other@@", F_Other, 0},
        {"@@GetInstance@@", F_GetInstance, 1},
        {"@@GlobalScope@@", F_GlobalScope, 0},
        {"@@NewObject@@", F_NewObject, -1},
        {"@@NewProperty@@", F_NewProperty, 2},
        {"@@CopyStatic@@", F_CopyStatic, 1},
    };
    RegisterBuiltinRows(kRows);
}

}  // namespace runner
