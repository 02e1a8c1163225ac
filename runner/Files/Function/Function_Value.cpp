// The built-ins of the maths group that work on the value model itself: the is_* type tests,
// typeof and instanceof, the bool, int64 and ptr conversions, method values and weak
// references, and vkAsm.
//
// Type tests never fail. Some look at the whole kind word, so a value carrying a data-structure
// mark in its top bits is no real to is_real; others look only at the low 24 bits.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/CCode.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/CWeakRef.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Function/Function_MathGroup.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/CInstanceIterator.h"
#include "Files/Script/Script_Main.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

// In instanceof's answer a class name loses the first prefix, while a name with the second is
// replaced as a whole by "struct".
constexpr char kScriptPrefix[] = "kfl_Script_";
constexpr char kStructPrefix[] = "___struct___";
// The self id that makes an unbound method instead of an error.
constexpr int32_t kUnboundSelfId = -16;
// Function ids with this bit name no built-in or script.
constexpr int32_t kNotAFunctionBit = 0x1000000;

// Only the prefix's length is compared, so a text equal to the prefix matches and a shorter text
// fails at its terminator. Neither pointer may be null.
bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The object of an object value (low kind 6), or null.
VKObjectBase* ObjectOf(const RValue* value)
{
    return GetValueKind(value) == kKindObject ? value->obj : nullptr;
}

// The cast is valid only because objectKind is tested first. Null stands for a value that is no
// object, an object value without an object, and an object of another kind, so callers need a
// single test.
CScriptRef* MethodOf(const RValue* value)
{
    VKObjectBase* object = ObjectOf(value);
    return object != nullptr && object->objectKind == kObjectKindMethod
               ? static_cast<CScriptRef*>(object)
               : nullptr;
}

// Works like MethodOf for weak references, with the same three cases behind a null answer.
CWeakRef* WeakRefOf(const RValue* value)
{
    VKObjectBase* object = ObjectOf(value);
    return object != nullptr && object->objectKind == kObjectKindWeakRef
               ? static_cast<CWeakRef*>(object)
               : nullptr;
}

// ---- Type tests ----------------------------------------------------------------------------

// A test of the whole kind word.
template <uint32_t Kind>
void IsKind(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    SetRealResult(result, a[0].kind == Kind ? 1.0 : 0.0);
}

void F_IsNumeric(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // The kind comes from GetValueKind here, so marks in the upper bits do not matter. Bool counts
    // as numeric, though is_matrix refuses it as an element.
    const uint32_t kind = GetValueKind(&a[0]);
    const bool numeric =
        kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool;
    SetRealResult(result, numeric ? 1.0 : 0.0);
}

// Answers 1 for a vec44 value or for a flat array of exactly 16 elements, each real, int32 or
// int64. A nested array of four rows has length 4 and answers 0.
void F_IsMatrix(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    constexpr int kMatrixElements = 16;
    const PaddedArgs<1> a(argc, args);
    bool matrix = GetValueKind(&a[0]) == kKindVec44;
    if (GetValueKind(&a[0]) == kKindArray && a[0].arr != nullptr &&
        a[0].arr->length == kMatrixElements)
    {
        matrix = true;
        // The flag starts true and also drives the loop, so the first element of another kind ends
        // it: a string at index 3 leaves the last twelve elements unread.
        for (int i = 0; i < kMatrixElements && matrix; ++i)
        {
            const uint32_t kind = GetValueKind(a[0].arr->ElementAt(i));
            matrix = kind == kKindReal || kind == kKindInt32 || kind == kKindInt64;
        }
    }
    SetRealResult(result, matrix ? 1.0 : 0.0);
}

void F_IsStruct(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // Every object that is not an instance counts, so method values and weak references answer 1
    // as well as plain structs.
    const bool isStruct = a[0].kind == kKindObject && a[0].obj != nullptr &&
                          a[0].obj->objectKind != kObjectKindInstance;
    SetRealResult(result, isStruct ? 1.0 : 0.0);
}

void F_IsMethod(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // The object itself is asked through IsMethod, where MethodOf compares objectKind. The null
    // test has to come before that call.
    const bool isMethod = a[0].kind == kKindObject && a[0].obj != nullptr && a[0].obj->IsMethod();
    SetRealResult(result, isMethod ? 1.0 : 0.0);
}

void F_IsNan(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // The argument is converted to a real first, so the answer is about the converted number and
    // not about the value's kind.
    SetRealResult(result, std::isnan(GetArgReal(a.get(), 0)) ? 1.0 : 0.0);
}

void F_IsInfinity(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    SetRealResult(result, std::isinf(GetArgReal(a.get(), 0)) ? 1.0 : 0.0);
}

void F_TypeOf(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // Unset and undefined are different kinds: unset is an error that leaves the result alone,
    // while undefined goes on and gets its type name.
    if (GetValueKind(&a[0]) == kKindUnset)
    {
        ReportRuntimeError("typeof : argument is unset");
        return;
    }
    SetStringResult(result, GetValueTypeName(&a[0]));
}

// The name instanceof answers for a struct's class.
const char* StructClassName(const VKObjectBase* object)
{
    const char* name = object->className;
    if (name == nullptr)
    {
        // Of the objects without a class name only the global object gets a name of its own.
        return object == GetGlobalObject() ? "global" : "<unknown>";
    }
    if (StartsWith(name, kScriptPrefix))
    {
        // Points into the same string without a copy: "kfl_Script_Foo" is answered from its
        // twelfth character on, as "Foo". The pointer is good only as long as the class name is.
        return name + std::strlen(kScriptPrefix);
    }
    // A name such as "___struct___7" answers "struct", so the rest of the name never reaches the
    // script.
    return StartsWith(name, kStructPrefix) ? "struct" : name;
}

void F_InstanceOf(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // Zero arguments end here as well, which is what makes reading args[0] below valid.
    if (argc != 1)
    {
        ReportRuntimeError("too many arguments to instanceof");
        return;
    }
    VKObjectBase* object = ObjectOf(&args[0]);
    if (object == nullptr)
    {
        // Without an object the result stays as it was passed in, as it does for an object kind
        // that has no case below.
        return;
    }
    switch (object->objectKind)
    {
        case kObjectKindStruct:
            SetStringResult(result, StructClassName(object));
            break;
        case kObjectKindInstance:
            SetStringResult(result, "instance");
            break;
        case kObjectKindAccessor:
            SetStringResult(result, "accessor");
            break;
        case kObjectKindMethod:
            SetStringResult(result, "function");
            break;
        case kObjectKindWeakRef:
            SetStringResult(result, "weakref");
            break;
        default:
            break;
    }
}

// ---- Conversions ---------------------------------------------------------------------------

void F_Bool(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    SetBoolValueResult(result, ValueToBool(&a[0]));
}

void F_Int64(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // The conversion runs before the result is released, so nothing the argument refers to can be
    // lost in between. The fields are then written by hand: payload, cleared flags, kind.
    const int64_t value = ValueToInt64(&a[0]);
    FreeValue(result);
    result->i64 = value;
    result->flags = 0;
    result->kind = kKindInt64;
}

void F_Ptr(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // Keeps the order of F_Int64: convert, release the old result, then write. The payload goes in
    // i64 here too, and only the kind marks it as a pointer.
    const int64_t value = ValueToPointer(&a[0]);
    FreeValue(result);
    result->i64 = value;
    result->flags = 0;
    result->kind = kKindPtr;
}

void F_VkAsm(RValue*, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    // The text is read (so a wrong kind is reported) and nothing else happens.
    const PaddedArgs<1> a(argc, args);
    GetArgString(a.get(), 0);
}

// ---- Method values -------------------------------------------------------------------------

// The bound self of method(): *self the object (null unbound); false after an error.
bool MethodSelf(const RValue* value, VKObjectBase* self, VKObjectBase* other, VKObjectBase** out)
{
    *out = nullptr;
    // Undefined and the id -16 both mean "no bound self" and succeed with a null *out. A caller
    // must therefore test the return value, not the pointer, to notice an error.
    if (GetValueKind(value) == kKindUndefined)
    {
        return true;
    }
    if (GetValueKind(value) == kKindObject && value->obj != nullptr)
    {
        *out = value->obj;
        return true;
    }
    // The parameter points at one value, so index 0 is that value itself, whichever argument the
    // caller took it from.
    const int32_t id = GetArgInt32(value, 0);
    if (id == kUnboundSelfId)
    {
        return true;
    }
    CInstanceIterator it;
    // The id may be a selector that depends on the calling self and other, so both are handed to
    // the iterator. The first usable object is bound and the others are ignored.
    it.Init(id, self, other, false);
    for (; it.CurrentObject() != nullptr; it.Next())
    {
        const CInstance* instance = it.Current();
        // Destroyed and deactivated instances are passed over. An object for which Current() gives
        // null is taken without that test. If nothing usable is left, the loop ends in the error
        // below.
        if (instance == nullptr || (!instance->IsDestroyed() && !instance->IsDeactivated()))
        {
            *out = it.CurrentObject();
            return true;
        }
    }
    ReportRuntimeError("Unable to find instance for id %d", id);
    return false;
}

// The script a method runs: its record, or the script whose row runs its compiled function.
CScript* ScriptOfMethod(const CScriptRef* method)
{
    // The record wins over the compiled function. A method that has neither, such as one holding
    // only a native function, has no script and answers null.
    if (method->script != nullptr)
    {
        return method->script;
    }
    if (method->compiledFunction != nullptr)
    {
        return Script_FindByFunction(reinterpret_cast<GameFunction>(method->compiledFunction));
    }
    return nullptr;
}

void F_Method(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc, RValue* args)
{
    const PaddedArgs<2> a(argc, args);
    VKObjectBase* bound = nullptr;
    // MethodSelf has already reported the error, so the result is just left untouched.
    if (!MethodSelf(&a[0], self, other, &bound))
    {
        return;
    }

    CScript* script = nullptr;
    // Given a method value, the new method runs the same script with the new self. The self the
    // given method was bound to is not consulted.
    if (const CScriptRef* given = MethodOf(&a[1]))
    {
        script = ScriptOfMethod(given);
    }
    else
    {
        const int32_t id = GetArgInt32(a.get(), 1);
        if (id == -1)
        {
            return;
        }
        // Built-in ids must be tested first, since the choice further down would send an id below
        // kScriptIdBase to Script_FindByCode. From kScriptIdBase up the id is an index:
        // kScriptIdBase + 3 is script 3.
        if (id >= 0 && id < GetBuiltinFunctionCount())
        {
            // A built-in becomes a function object of its own, never bound.
            BuiltinFunctionRecord* record = nullptr;
            BuiltinFunction function = nullptr;
            int builtinArgc = 0;
            GetBuiltinRecord(id, &record, &function, &builtinArgc);
            SetObjectResult(result, CreateFunctionObject(function, builtinArgc, false));
            return;
        }
        // Small negative ids end here too: -2 is 0xFFFFFFFE, which has this bit set.
        if ((id & kNotAFunctionBit) != 0)
        {
            return;
        }
        script = id < kScriptIdBase ? Script_FindByCode(id) : Script_Get(id - kScriptIdBase);
    }
    // An id or method without a script is no error; the result simply stays as it was passed in.
    if (script == nullptr)
    {
        return;
    }

    auto* method = new CScriptRef();
    method->className = "method";
    method->prototype = Script_GetMethodPrototype();
    // An object stored in the new method is reported with WriteBarrier, here for the prototype and
    // below for the bound self. Another object field set here would need the same call.
    WriteBarrier(method, method->prototype);
    // A compiled script runs its row's function; the record keeps its name and statics.
    if (script->code == nullptr && script->row != nullptr && script->row->function != nullptr)
    {
        method->compiledFunction = reinterpret_cast<CompiledScriptFunction>(script->row->function);
    }
    // The script record, its static struct and, for a constructor, the flag and the prototype
    // that what it constructs receives.
    GiveScriptToMethod(method, script);
    // For an unbound method boundSelf is not touched, and method_get_self then finds no object in
    // it.
    if (bound != nullptr)
    {
        method->boundSelf.obj = bound;
        method->boundSelf.flags = 0;
        method->boundSelf.kind = kKindObject;
        // Recorded from the same object as boundSelf, so the two must be changed together.
        method->boundToInstance = bound->objectKind == kObjectKindInstance;
        WriteBarrier(method, bound);
    }
    SetObjectResult(result, method);
}

void F_MethodGetIndex(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    // A value that is no method leaves the result unwritten, while a method whose function cannot
    // be found gives -1.
    if (const CScriptRef* method = MethodOf(&a[0]))
    {
        SetRealResult(result, Method_GetScriptIndex(method));
    }
}

void F_MethodGetSelf(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    const PaddedArgs<1> a(argc, args);
    const CScriptRef* method = MethodOf(&a[0]);
    if (method == nullptr || GetValueKind(&method->boundSelf) != kKindObject ||
        method->boundSelf.obj == nullptr)
    {
        return;
    }
    VKObjectBase* bound = method->boundSelf.obj;
    // An instance is answered by its id as a real. Another bound object is answered by reference,
    // so a struct comes back as the very object that was bound.
    if (bound->objectKind == kObjectKindInstance)
    {
        SetRealResult(result, static_cast<CInstance*>(bound)->id);
        return;
    }
    SetObjectResult(result, bound);
}

// ---- Weak references -----------------------------------------------------------------------

void F_WeakRefCreate(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc != 1)
    {
        ReportRuntimeError("incorrect number of arguments to weak_ref_create");
        return;
    }
    // Null covers both a value that is no object and an object value without one, so the error
    // below serves both.
    VKObjectBase* target = ObjectOf(&args[0]);
    if (target == nullptr)
    {
        ReportRuntimeError("invalid argument passed to weak_ref_create");
        return;
    }
    auto* ref = new CWeakRef();
    // The link is made in both directions: the reference holds its target and the target is told
    // of the reference. Both calls are needed before the reference is handed out.
    ref->SetTarget(target);
    target->AddWeakRef(ref);
    SetObjectResult(result, ref);
}

void F_WeakRefAlive(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc != 1)
    {
        ReportRuntimeError("incorrect number of arguments to weak_ref_alive");
        return;
    }
    // A value that is no weak reference leaves the result unwritten instead of answering false.
    if (const CWeakRef* ref = WeakRefOf(&args[0]))
    {
        SetBoolValueResult(result, ref->target != nullptr);
    }
}

void F_WeakRefAnyAlive(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    if (argc < 1 || argc > 3)
    {
        ReportRuntimeError("incorrect number of arguments to weak_ref_any_alive");
        return;
    }
    if (GetValueKind(&args[0]) != kKindArray)
    {
        ReportRuntimeError("first argument to weak_ref_any_alive is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = args[0].arr;
    if (array == nullptr || array->items == nullptr)
    {
        ReportRuntimeError("array passed to weak_ref_any_alive is invalid");
        return;
    }
    // The range is worked out in 64 bits, so d + len cannot overflow even when both arguments are
    // near the int32 limits.
    const int64_t n = array->length;
    const int64_t d = argc > 1 ? GetArgInt32(args, 1) : 0;
    const int64_t len = argc > 2 ? GetArgInt32(args, 2) : n;
    const int64_t start = std::max<int64_t>(d, 0);
    // An empty array or a start past the end leaves the result unwritten, not false; so does a
    // count of zero or less below.
    if (start >= n)
    {
        return;
    }
    // A negative offset eats into the length: with n 5, d -2 and len 4 the start is 0 and the
    // count 4 - 2 = 2, elements 0 and 1. A range running past the end is cut: d 3 and len 10 give
    // 5 - 3 = 2, elements 3 and 4.
    const int64_t count = d + len < n ? len + std::min<int64_t>(d, 0) : n - start;
    if (count <= 0)
    {
        return;
    }
    SetBoolValueResult(result, false);
    bool anyAlive = false;
    for (int64_t i = start; i < start + count && i < n; ++i)
    {
        const CWeakRef* ref = WeakRefOf(&array->items[i]);
        if (ref == nullptr)
        {
            // One element that is no weak reference makes the answer undefined.
            SetUndefinedResult(result);
            return;
        }
        // The loop does not stop at the first live target, because a later element that is no weak
        // reference must still turn the answer into undefined.
        anyAlive = anyAlive || ref->target != nullptr;
    }
    SetBoolValueResult(result, anyAlive);
}

// The plain kind tests are instances of one template. Only weak_ref_any_alive, with its optional
// start and length, has the count -1, and it checks argc itself.
const BuiltinRow kValueRows[] = {
    {"is_real", IsKind<kKindReal>, 1},
    {"is_string", IsKind<kKindString>, 1},
    {"is_array", IsKind<kKindArray>, 1},
    {"is_ptr", IsKind<kKindPtr>, 1},
    {"is_vec3", IsKind<kKindVec3>, 1},
    {"is_undefined", IsKind<kKindUndefined>, 1},
    {"is_int32", IsKind<kKindInt32>, 1},
    {"is_vec4", IsKind<kKindVec4>, 1},
    {"is_int64", IsKind<kKindInt64>, 1},
    {"is_bool", IsKind<kKindBool>, 1},
    {"is_numeric", F_IsNumeric, 1},
    {"is_matrix", F_IsMatrix, 1},
    {"is_struct", F_IsStruct, 1},
    {"is_method", F_IsMethod, 1},
    {"is_nan", F_IsNan, 1},
    {"is_infinity", F_IsInfinity, 1},
    {"typeof", F_TypeOf, 1},
    {"instanceof", F_InstanceOf, 1},
    {"bool", F_Bool, 1},
    {"int64", F_Int64, 1},
    {"ptr", F_Ptr, 1},
    {"vkAsm", F_VkAsm, 1},
    {"method", F_Method, 2},
    {"method_get_index", F_MethodGetIndex, 1},
    {"method_get_self", F_MethodGetSelf, 1},
    {"weak_ref_create", F_WeakRefCreate, 1},
    {"weak_ref_alive", F_WeakRefAlive, 1},
    {"weak_ref_any_alive", F_WeakRefAnyAlive, -1},
};

}  // namespace

// Method_GetScriptIndex: the function id of what a method runs, searched from the last script
// (or built-in) down; -1 when nothing matches.
int32_t Method_GetScriptIndex(const CScriptRef* method)
{
    if (method->script != nullptr || method->compiledFunction != nullptr)
    {
        const auto compiled = reinterpret_cast<GameFunction>(method->compiledFunction);
        // Counting down means that when several scripts match, the one with the highest index is
        // answered.
        for (int i = Script_GetCount() - 1; i >= 0; --i)
        {
            const CScript* script = Script_Get(i);
            if (script == nullptr)
            {
                continue;
            }
            // The two tests exclude each other: a method with a record matches that record alone,
            // and one without matches a script that has no code and whose row holds the same
            // function.
            const bool byRecord = method->script != nullptr && script == method->script;
            const bool byFunction = method->script == nullptr && script->code == nullptr &&
                                    script->row != nullptr && script->row->function == compiled;
            if (byRecord || byFunction)
            {
                return kScriptIdBase + i;
            }
        }
        // A method that has a script or a compiled function is never looked up among the
        // built-ins.
        return -1;
    }
    if (method->nativeFunction != nullptr)
    {
        for (int i = GetBuiltinFunctionCount() - 1; i >= 0; --i)
        {
            BuiltinFunctionRecord* record = nullptr;
            BuiltinFunction function = nullptr;
            int builtinArgc = 0;
            GetBuiltinRecord(i, &record, &function, &builtinArgc);
            if (function == method->nativeFunction)
            {
                // The bare index is the form F_Method reads back as a built-in id, whereas a
                // script's answer carries kScriptIdBase.
                return i;
            }
        }
    }
    return -1;
}

// The table is static, so the span stays valid for the whole run.
std::span<const BuiltinRow> MathValueRows()
{
    return kValueRows;
}

}  // namespace runner
