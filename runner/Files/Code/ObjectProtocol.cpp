/*
 * Reads, writes, defines and deletes named properties of script objects, and runs the methods
 * stored in them. A read walks the prototype chain and asks each object through its get hook; a
 * write first asks JS_CanPut, then ends in a setter call, an element store or the define hook.
 * Lookups report a missing property as an unset value, and property attributes travel in the
 * value's own flag word, so a value's flags must be right before it is handed to a define. An out
 * parameter must hold a valid value on entry, because its old reference is released before the new
 * content goes in. Method calls try the interpreter first and fall back to native forms.
 */
#include "Files/Code/ObjectProtocol.h"

#include "Files/Code/BuiltinCall.h"
#include "Files/Code/CodeServices.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VariableNames.h"

#include <cstring>
#include <vector>

namespace runner
{

VKObjectBase* g_objectPrototype = nullptr;
VKObjectBase* g_functionPrototype = nullptr;

namespace
{

constexpr int kElementStoreSlot = 1;
constexpr int kFunctionPrototypeSlot = 0;
// The bits that count when attributes are compared: 1 + 2 + 4 = 7. Other bits of a flag word play
// no part in the redefinition rules.
constexpr int32_t kAttributeMask = kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable;

// Unset is the answer for "no such property" and makes JS_Get go on to the prototype. Undefined is
// a value that was found, and it ends that walk.
RValue UnsetValue()
{
    RValue value{};
    value.kind = kKindUnset;
    return value;
}

RValue UndefinedValue()
{
    RValue value{};
    value.kind = kKindUndefined;
    return value;
}

// A method of bytecode runs in the interpreter, which the script runtime reaches through its
// services; true when the method was one. Without the services no method runs as bytecode.
bool RunBytecodeMethod(CScriptRef* method, VKObjectBase* self, VKObjectBase* other, RValue* result,
                       int argc, RValue* args)
{
    // The test for a filled service comes first, so an empty service yields false without a call
    // and the caller goes on to its native forms.
    return SERVICE_FILLED(g_codeServices, runMethod) &&
           g_codeServices.runMethod(method, self, other, result, argc, args);
}

void Release(RValue* value)
{
    if (HoldsReference(value->kind))
    {
        FreeValue(value);
    }
}

// For cells that stay in use after the release, such as deleted elements, which must still read as
// a valid value.
void ReleaseToUndefined(RValue* value)
{
    Release(value);
    SetUndefined(value);
}

bool IsUnset(const RValue* value)
{
    return GetValueKind(value) == kKindUnset;
}

// Wider than IsUnset: undefined counts as absent too. JS_CanPut uses it to see whether an accessor
// has a setter, and the standard define hook to decide whether a property exists yet.
bool IsAbsent(const RValue* value)
{
    const uint32_t kind = GetValueKind(value);
    return kind == kKindUnset || kind == kKindUndefined;
}

bool IsScriptAccessor(const RValue* value)
{
    return GetValueKind(value) == kKindAccessor && value->obj != nullptr;
}

// Compares class names by their bytes, so two copies of the same text match. An object with no
// class name matches nothing.
bool HasClass(const VKObjectBase* object, const char* name)
{
    return object->className != nullptr && std::strcmp(object->className, name) == 0;
}

bool IsArrayLike(const VKObjectBase* object)
{
    return HasClass(object, "Array") || HasClass(object, "Arguments");
}

// The number of a name made only of digits; false for any other name (and for numbers past the
// int32 range, which no element store reaches).
bool ParseIndexName(const char* name, int32_t* index)
{
    // An empty name is not a number; without this test the loop would be skipped and the name
    // would pass as index 0.
    if (name == nullptr || *name == '\0')
    {
        return false;
    }
    // The sum is 64 bits wide and is checked after each digit, so it cannot overflow however long
    // the name is. "2147483647" is accepted; "2147483648" exceeds the limit at its last digit and
    // is refused. Leading zeros are accepted, so "007" gives 7.
    int64_t n = 0;
    for (const char* c = name; *c != '\0'; ++c)
    {
        if (*c < '0' || *c > '9')
        {
            return false;
        }
        n = n * 10 + (*c - '0');
        if (n > INT32_MAX)
        {
            return false;
        }
    }
    *index = static_cast<int32_t>(n);
    return true;
}

}  // namespace

VKObjectBase* JS_ElementStore(VKObjectBase* object)
{
    // Slot 1 exists only when there are at least two slots, so an object with one internal slot
    // has no element store.
    if (object->slots == nullptr || object->slotCount <= kElementStoreSlot)
    {
        return nullptr;
    }
    const RValue* slot = &object->slots[kElementStoreSlot];
    return GetValueKind(slot) == kKindObject ? slot->obj : nullptr;
}

namespace
{

// Filling all three hooks makes the chain search stop at the object itself, so hooks further up
// its prototypes are not used for it.
void SetDefaultHooks(VKObjectBase* object)
{
    object->getOwnProperty = JS_DefaultGetOwnProperty;
    object->deleteProperty = JS_DefaultDeleteProperty;
    object->defineOwnProperty = JS_DefaultDefineOwnProperty;
}

// A plain struct with the Object prototype, extensible, class "Object" and the standard hooks;
// slotCount internal slots when given.
VKObjectBase* NewPlainObject(uint32_t slotCount)
{
    VKObjectBase* object = AllocateObject(slotCount, kKindUnset, kObjectKindStruct, slotCount > 0);
    object->prototype = g_objectPrototype;
    WriteBarrier(object, g_objectPrototype);
    object->flags |= kObjectFlagExtensible;
    object->className = "Object";
    SetDefaultHooks(object);
    return object;
}

// Stores a copy of value into slot with the given attributes, object as barrier owner.
void StoreValue(VKObjectBase* object, RValue* slot, const RValue* value, int32_t attributes)
{
    BarrierOwnerScope owner(object);
    AssignValue(slot, value);
    // Written after the assignment, so the requested attributes win over whatever flags the copy
    // left in the slot.
    slot->flags = attributes;
}

// A method's declared argument count: its "length" through the hooks and the prototype chain.
int DeclaredLength(CScriptRef* method)
{
    // Reads with JS_Get rather than JS_GetValue, so an accessor stored as "length" is not run. It
    // is not a numeric kind, and the count is then 0.
    RValue length = UnsetValue();
    JS_Get(method, &length, "length");
    int result = 0;
    const uint32_t kind = GetValueKind(&length);
    if (kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool)
    {
        result = ValueToInt32(&length);
    }
    Release(&length);
    return result;
}

// Runs the getter or setter method held in an accessor's slot.
void CallAccessorMethod(VKObjectBase* self, RValue* value, const RValue* function, bool setter)
{
    // An accessor pair and the functions inside it share one kind, so IsMethod is what tells a
    // callable function here. A pair made without a getter or setter has an unset slot and ends
    // here, with value left as the caller prepared it.
    if (GetValueKind(function) != kKindAccessor || function->obj == nullptr ||
        !function->obj->IsMethod())
    {
        return;
    }
    auto* method = static_cast<CScriptRef*>(function->obj);
    const int argc = setter ? 1 : 0;
    // value serves both directions: for a setter it is the single argument and the method's result
    // goes to a local that is dropped; for a getter there are no arguments and value receives the
    // result.
    RValue* args = setter ? value : nullptr;
    RValue getterResult = UndefinedValue();
    RValue* result = setter ? &getterResult : value;
    if (RunBytecodeMethod(method, self, self, result, argc, args))
    {
        // The interpreter ran it.
    }
    else if (method->nativeFunction != nullptr)
    {
        CallBuiltinFunction(method->nativeFunction, method->nativeArgc, result, self, self, argc,
                            args);
    }
    else
    {
        RValue call = UnsetValue();
        // Last resort for a method with neither bytecode nor a native function: its own property
        // of this name holds a raw function pointer. The standard hook is called directly, so
        // prototypes are not searched.
        JS_DefaultGetOwnProperty(method, &call, "[[Call_Cpp_Builtin]]");
        if (GetValueKind(&call) == kKindPtr && call.ptr != nullptr)
        {
            reinterpret_cast<CppBuiltinAccessor>(call.ptr)(self, nullptr, value);
        }
    }
    Release(&getterResult);
}

}  // namespace

bool JS_SameValue(const RValue* a, const RValue* b)
{
    const uint32_t kind = GetValueKind(a);
    // Kinds must match exactly, so a real 1 and an int32 1 differ. Kinds above null, bools among
    // them, never compare as the same.
    if (kind != GetValueKind(b) || kind > kKindNull)
    {
        return false;
    }
    switch (kind)
    {
        case kKindReal:
            // Plain equality: 0.0 and -0.0 are the same, and NaN differs even from itself.
            return a->real == b->real;
        case kKindInt32:
            return a->i32 == b->i32;
        case kKindInt64:
            return a->i64 == b->i64;
        case kKindString:
            return std::strcmp(GetValueString(a), GetValueString(b)) == 0;
        case kKindUndefined:
        case kKindNull:
            return true;
        case kKindObject:
            return a->obj == b->obj;
        default:
            return false;
    }
}

// ------------------------------------------------------------------------------------------------
// Hook chain
// ------------------------------------------------------------------------------------------------

void GetOwnPropertyOf(VKObjectBase* object, RValue* out, const char* name)
{
    // The walk looks for a hook, not for the property. The hook found is given the object the
    // search began with, so an inherited hook still works on that object's own properties.
    for (VKObjectBase* o = object; o != nullptr; o = o->prototype)
    {
        if (o->getOwnProperty != nullptr)
        {
            o->getOwnProperty(object, out, name);
            return;
        }
    }
    JS_DefaultGetOwnProperty(object, out, name);
}

int DefineOwnPropertyOf(VKObjectBase* object, const char* name, RValue* value, bool throwOnReject)
{
    for (VKObjectBase* o = object; o != nullptr; o = o->prototype)
    {
        if (o->defineOwnProperty != nullptr)
        {
            return o->defineOwnProperty(object, name, value, throwOnReject);
        }
    }
    return JS_DefaultDefineOwnProperty(object, name, value, throwOnReject);
}

void DeletePropertyOf(VKObjectBase* object, RValue* out, const char* name, bool strict)
{
    for (VKObjectBase* o = object; o != nullptr; o = o->prototype)
    {
        if (o->deleteProperty != nullptr)
        {
            o->deleteProperty(object, out, name, strict);
            return;
        }
    }
    JS_DefaultDeleteProperty(object, out, name, strict);
}

// ------------------------------------------------------------------------------------------------
// Property protocol
// ------------------------------------------------------------------------------------------------

void JS_DefaultGetOwnProperty(VKObjectBase* object, RValue* out, const char* name)
{
    // A name not met before gets an id here even though this is only a read; the delete hook uses
    // the lookup that adds nothing.
    const int32_t id = FindOrAddVariableId(name);
    const RValue* slot = object->FindProperty(id);
    if (slot == nullptr)
    {
        Release(out);
        *out = UnsetValue();
        return;
    }
    AssignValue(out, slot);
}

void JS_Get(VKObjectBase* object, RValue* out, const char* name)
{
    // Only unset continues the walk: a property holding undefined hides one of the same name
    // further up. An accessor is returned as it is, without running its getter. A null object
    // skips the loop and gives unset.
    for (VKObjectBase* o = object; o != nullptr; o = o->prototype)
    {
        GetOwnPropertyOf(o, out, name);
        if (!IsUnset(out))
        {
            return;
        }
    }
    Release(out);
    *out = UnsetValue();
}

void JS_GetValue(VKObjectBase* object, RValue* out, const char* name)
{
    JS_Get(object, out, name);
    if (IsScriptAccessor(out))
    {
        // The accessor is copied aside and out is blanked because JS_CallGetter clears out before
        // it looks at the accessor. The getter runs with object as self, even when the accessor
        // was found on a prototype.
        const RValue accessor = *out;
        *out = UndefinedValue();
        JS_CallGetter(object, out, &accessor);
    }
}

// Returns 1 when the property now stands as requested, 0 for a quiet refusal and 2 for a refusal
// when throwOnReject is set. The 2 only informs the caller; the flag raises no error here.
int JS_DefaultDefineOwnProperty(VKObjectBase* object, const char* name, RValue* value,
                                bool throwOnReject)
{
    const int reject = throwOnReject ? 2 : 0;
    const int32_t requested = value->flags & kAttributeMask;
    RValue current = UnsetValue();
    GetOwnPropertyOf(object, &current, name);

    // A property holding undefined is treated like a missing one: its old attributes set no
    // limits, and the extensible flag alone decides.
    if (IsAbsent(&current))
    {
        Release(&current);
        if ((object->flags & kObjectFlagExtensible) == 0)
        {
            return reject;
        }
        RValue* slot = object->FindOrAddProperty(FindOrAddVariableId(name));
        StoreValue(object, slot, value, value->flags);
        return 1;
    }

    // Everything needed from current is taken before its release, since the comparison reads the
    // string or object it refers to.
    const int32_t currentAttributes = current.flags & kAttributeMask;
    const bool same = JS_SameValue(&current, value);
    const bool currentAccessor = IsScriptAccessor(&current);
    const bool requestAccessor = IsScriptAccessor(value);
    Release(&current);

    if (!IsUnset(value) && same && currentAttributes == requested)
    {
        return 1;
    }
    const bool configurable = (currentAttributes & kPropertyConfigurable) != 0;
    // A non-configurable property cannot become configurable or turn enumerable. With current
    // attributes 4, a request for 6 fails the first test and a request for 5 fails the second.
    if (!configurable)
    {
        if ((requested & kPropertyConfigurable) != 0)
        {
            return reject;
        }
        if ((requested & kPropertyEnumerable) != 0 &&
            (requested & kPropertyEnumerable) != (currentAttributes & kPropertyEnumerable))
        {
            return reject;
        }
    }
    int32_t attributes = requested;
    if (currentAccessor != requestAccessor)
    {
        if (!configurable)
        {
            return reject;
        }
        // A change between data and accessor takes only the writable bit from the request and
        // keeps the other two. Current 3 with a request for 4 gives 4 | 3 = 7.
        attributes = (attributes & kPropertyWritable) |
                     (currentAttributes & (kPropertyEnumerable | kPropertyConfigurable));
    }
    else if (currentAccessor && requestAccessor)
    {
        ReportRuntimeError("these are both accessors i guess??");
        return reject;
    }
    else if (!configurable && (currentAttributes & kPropertyWritable) == 0 &&
             ((requested & kPropertyWritable) != 0 || !same))
    {
        return reject;
    }

    // A get hook can answer for a name that has no id, as the arguments hook does for element
    // names. The property is then added by name instead of by id.
    const int32_t id = LookupVariableId(name);
    if (id < 0)
    {
        object->AddPropertyValue(name, value, attributes);
        return 1;
    }
    StoreValue(object, object->FindOrAddProperty(id), value, attributes);
    return 1;
}

void JS_DefaultDeleteProperty(VKObjectBase* object, RValue* out, const char* name, bool strict)
{
    // Frees the old content of out before overwriting it. The bool is stored as a real, 1.0 or
    // 0.0.
    auto answer = [out](bool result) {
        Release(out);
        out->real = result ? 1.0 : 0.0;
        out->flags = 0;
        out->kind = kKindBool;
    };
    int32_t index = 0;
    if (IsArrayLike(object) && ParseIndexName(name, &index))
    {
        VKObjectBase* store = JS_ElementStore(object);
        if (store == nullptr || static_cast<uint32_t>(index) >= store->slotCount)
        {
            answer(false);
            return;
        }
        // Deleting an element blanks it but keeps the slot count. In a store of three, deleting
        // "1" leaves three elements with undefined in the middle, while "3" is out of range and
        // answers false.
        ReleaseToUndefined(&store->slots[index]);
        answer(true);
        return;
    }
    RValue* slot = object->FindProperty(LookupVariableId(name));
    if (slot == nullptr || IsUnset(slot))
    {
        answer(true);
        return;
    }
    if ((slot->flags & kPropertyConfigurable) == 0)
    {
        // The answer is written before the report, so out is already set should the report unwind.
        answer(false);
        if (strict)
        {
            ReportRuntimeError(
                "Trying to delete a non-configurable variable in a strict mode script.");
        }
        return;
    }
    ReleaseToUndefined(slot);
    // The property keeps its slot, but as unset it reads as missing, so a later read goes on to
    // the prototype. A later define finds it absent and stores into it with fresh attributes.
    slot->kind = kKindUnset;
    answer(true);
}

bool JS_CanPut(VKObjectBase* object, const char* name)
{
    const bool extensible = (object->flags & kObjectFlagExtensible) != 0;
    RValue own = UnsetValue();
    GetOwnPropertyOf(object, &own, name);
    if (!IsUnset(&own))
    {
        bool result = false;
        if (IsScriptAccessor(&own))
        {
            // Slot 1 of the pair is the setter; an accessor without one cannot be written.
            result = !IsAbsent(&own.obj->slots[1]);
        }
        else
        {
            result = (own.flags & kPropertyWritable) != 0;
        }
        Release(&own);
        return result;
    }
    if (object->prototype == nullptr)
    {
        return extensible;
    }
    RValue inherited = UnsetValue();
    JS_Get(object->prototype, &inherited, name);
    bool result = extensible;
    // An inherited data property that is read-only blocks the write, although the object has no
    // such property itself. For an inherited accessor or no property at all, the extensible flag
    // decides.
    if (!IsUnset(&inherited) && !IsScriptAccessor(&inherited))
    {
        result = (inherited.flags & kPropertyWritable) != 0;
    }
    Release(&inherited);
    return result;
}

void JS_Put(VKObjectBase* object, RValue* value, const char* name, bool throwOnReject)
{
    if (!JS_CanPut(object, name))
    {
        if (throwOnReject)
        {
            ReportRuntimeError("NoMessage");
        }
        return;
    }
    RValue own = UnsetValue();
    GetOwnPropertyOf(object, &own, name);
    // An own accessor and a missing own property share this path because JS_Get finds an accessor
    // in either place. When there is one, its setter takes the value and nothing is stored on
    // object by this function.
    if (IsUnset(&own) || IsScriptAccessor(&own))
    {
        Release(&own);
        RValue found = UnsetValue();
        JS_Get(object, &found, name);
        if (IsScriptAccessor(&found))
        {
            JS_CallSetter(object, value, &found);
            Release(&found);
            return;
        }
        Release(&found);
        // A shallow copy whose flags can change without touching the caller's value. It owns no
        // reference of its own, so it is not released. A property created by a plain write gets
        // all three attributes.
        RValue data = *value;
        data.flags = kAttributeMask;
        DefineOwnPropertyOf(object, name, &data, throwOnReject);
        return;
    }
    RValue data = *value;
    // An existing property keeps its attributes when its value changes; the flags that came with
    // value are ignored.
    data.flags = own.flags;
    Release(&own);
    if (HasClass(object, "Array"))
    {
        JS_ArrayPut(object, &data, name);
    }
    else if (HasClass(object, "Arguments"))
    {
        JS_ArgumentsPut(object, &data, name);
    }
    else
    {
        DefineOwnPropertyOf(object, name, &data, throwOnReject);
    }
}

// The result is true on all paths, also for a negative index, which is ignored.
bool JS_ArraySetElement(VKObjectBase* store, int32_t index, const RValue* value)
{
    if (index < 0)
    {
        return true;
    }
    const uint32_t at = static_cast<uint32_t>(index);
    if (at >= store->slotCapacity)
    {
        // Grows by half, or to just fit the index if that is more. Capacity 8 with index 8 gives
        // max(12, 9) = 12; capacity 2 with index 9 gives max(3, 10) = 10.
        const uint32_t grown = store->slotCapacity * 3 / 2;
        const uint32_t capacity = grown > at + 1 ? grown : at + 1;
        store->slots =
            static_cast<RValue*>(RUNNER_REALLOC(store->slots, sizeof(RValue) * uint64_t{capacity}));
        // Reallocated memory past the old capacity has no defined content, and a later assignment
        // into a cell needs a valid old value there.
        for (uint32_t i = store->slotCapacity; i < capacity; ++i)
        {
            store->slots[i] = UnsetValue();
        }
        store->slotCapacity = capacity;
    }
    if (at >= store->slotCount)
    {
        // Cells skipped by a write past the end become undefined, so they read as elements and not
        // as missing. With count 2 and index 5, cells 2 to 4 are filled and the count becomes 6.
        for (uint32_t i = store->slotCount; i < at; ++i)
        {
            if (IsUnset(&store->slots[i]))
            {
                store->slots[i] = UndefinedValue();
            }
        }
        store->slotCount = at + 1;
    }
    // Elements get fixed attributes, configurable and writable but not enumerable, whatever flags
    // value carries.
    StoreValue(store, &store->slots[at], value, kPropertyConfigurable | kPropertyWritable);
    return true;
}

void JS_ArrayPut(VKObjectBase* arrayObject, RValue* value, const char* name)
{
    int32_t index = 0;
    VKObjectBase* store = JS_ElementStore(arrayObject);
    if (store != nullptr && ParseIndexName(name, &index))
    {
        JS_ArraySetElement(store, index, value);
        return;
    }
    // Names that are not element numbers, and arrays without a store, are defined as ordinary
    // properties. Only the array's own hook is considered here, not one from its prototypes.
    if (arrayObject->defineOwnProperty != nullptr)
    {
        arrayObject->defineOwnProperty(arrayObject, name, value, false);
        return;
    }
    JS_DefaultDefineOwnProperty(arrayObject, name, value, false);
}

void JS_ArgumentsGetOwnProperty(VKObjectBase* object, RValue* out, const char* name)
{
    int32_t index = 0;
    VKObjectBase* store = JS_ElementStore(object);
    // Elements take precedence over named properties. A number at or past the slot count falls
    // through to the ordinary lookup.
    if (store != nullptr && ParseIndexName(name, &index) &&
        static_cast<uint32_t>(index) < store->slotCount)
    {
        AssignValue(out, &store->slots[index]);
        return;
    }
    JS_DefaultGetOwnProperty(object, out, name);
}

void JS_ArgumentsPut(VKObjectBase* object, RValue* value, const char* name)
{
    int32_t index = 0;
    if (ParseIndexName(name, &index))
    {
        // Only elements that exist are written; the store never grows here.
        VKObjectBase* store = JS_ElementStore(object);
        if (store != nullptr && static_cast<uint32_t>(index) < store->slotCount)
        {
            // The value's flags are kept, and JS_Put has set them to the element's current ones,
            // so a write through it leaves the attributes as they were.
            StoreValue(store, &store->slots[index], value, value->flags);
        }
        return;
    }
    DefineOwnPropertyOf(object, name, value, false);
}

// ------------------------------------------------------------------------------------------------
// Accessors and calls
// ------------------------------------------------------------------------------------------------

VKObjectBase* CreateScriptAccessor(const RValue* getter, const RValue* setter)
{
    // Slot 0 holds the getter and slot 1 the setter; JS_CanPut and the two call functions rely on
    // this order. The slots are new, so they are initialised by copy rather than assigned over an
    // old value.
    VKObjectBase* accessor = AllocateObject(2, kKindUnset, kObjectKindAccessor, true);
    BarrierOwnerScope owner(accessor);
    InitValueCopy(&accessor->slots[0], getter);
    InitValueCopy(&accessor->slots[1], setter);
    return accessor;
}

void JS_CallGetter(VKObjectBase* self, RValue* out, const RValue* accessorValue)
{
    // out is undefined from here on, so a value that is no accessor, or a pair without a getter,
    // reads as undefined.
    Release(out);
    *out = UndefinedValue();
    if (!IsScriptAccessor(accessorValue) || accessorValue->obj->slots == nullptr)
    {
        return;
    }
    CallAccessorMethod(self, out, &accessorValue->obj->slots[0], false);
}

void JS_CallSetter(VKObjectBase* self, RValue* value, const RValue* accessorValue)
{
    if (!IsScriptAccessor(accessorValue) || accessorValue->obj->slots == nullptr)
    {
        return;
    }
    CallAccessorMethod(self, value, &accessorValue->obj->slots[1], true);
}

int CallMethodIfCallable(VKObjectBase* self, RValue* result, const RValue* function, int argc,
                         RValue* args)
{
    // Methods must arrive under the plain object kind here, unlike the functions inside an
    // accessor pair. On 1, result has not been touched.
    if (GetValueKind(function) != kKindObject || function->obj == nullptr ||
        !function->obj->IsMethod())
    {
        return 1;
    }
    return CallMethodObject(self, self, result, static_cast<CScriptRef*>(function->obj), argc,
                            args);
}

int CallMethodObject(VKObjectBase* self, VKObjectBase* other, RValue* result, CScriptRef* method,
                     int argc, RValue* args)
{
    // A bound self replaces the self passed in, for all three ways of running the method; other
    // stays as given.
    if (GetValueKind(&method->boundSelf) == kKindObject && method->boundSelf.obj != nullptr)
    {
        self = method->boundSelf.obj;
    }
    if (RunBytecodeMethod(method, self, other, result, argc, args))
    {
        // The interpreter ran it.
    }
    else if (method->nativeFunction != nullptr)
    {
        BarrierOwnerScope owner(self);
        CallBuiltinFunction(method->nativeFunction, method->nativeArgc, result, self, other, argc,
                            args);
    }
    else if (method->compiledFunction != nullptr)
    {
        // Compiled functions take an array of pointers to the arguments. The pointers refer to the
        // caller's cells, so a write through them changes args itself. A zero or negative argc
        // gives an empty array.
        std::vector<RValue*> pointers(static_cast<size_t>(argc > 0 ? argc : 0));
        for (int i = 0; i < argc; ++i)
        {
            pointers[static_cast<size_t>(i)] = &args[i];
        }
        BarrierOwnerScope owner(self);
        method->compiledFunction(self, other, result, argc, pointers.data());
    }
    return IsScriptExceptionPending() ? 2 : 0;
}

void CreateArgumentsObject(RValue* out, CScriptRef* method, int argc, const RValue* args,
                           bool omitCallee)
{
    VKObjectBase* arguments = NewPlainObject(kElementStoreSlot + 1);
    arguments->className = "Arguments";
    // The standard get hook knows nothing of the element store, so this one replaces it. The
    // define and delete hooks stay standard, and the delete hook recognises the object by its
    // class name.
    arguments->getOwnProperty = JS_ArgumentsGetOwnProperty;
    arguments->AddPropertyInt("length", argc, kPropertyConfigurable | kPropertyWritable);

    const int declared = method != nullptr ? DeclaredLength(method) : 0;
    // The store covers declared parameters that were not passed. With 3 declared and 1 passed it
    // has 3 elements, the last two undefined, while "length" is 1.
    const int count = declared > argc ? declared : argc;
    VKObjectBase* store = AllocateObject(static_cast<uint32_t>(count > 0 ? count : 0),
                                         kKindUndefined, kObjectKindStruct, true);
    RValue* storeSlot = &arguments->slots[kElementStoreSlot];
    // The slot is filled by hand and not through StoreValue, so the write barrier has to be called
    // explicitly afterwards.
    storeSlot->obj = store;
    storeSlot->flags = 0;
    storeSlot->kind = kKindObject;
    WriteBarrier(arguments, store);
    for (int i = argc - 1; i >= 0; --i)
    {
        StoreValue(store, &store->slots[i], &args[i], kAttributeMask);
    }

    if (!omitCallee && method != nullptr)
    {
        RValue callee{};
        callee.obj = method;
        callee.flags = kPropertyConfigurable | kPropertyWritable;
        callee.kind = kKindObject;
        DefineOwnPropertyOf(arguments, "callee", &callee, false);
    }
    // Released only after the arguments are copied, so the old content of out stays valid while
    // the object is being built.
    Release(out);
    out->obj = arguments;
    out->flags = 0;
    out->kind = kKindObject;
}

// ------------------------------------------------------------------------------------------------
// Function objects
// ------------------------------------------------------------------------------------------------

namespace
{

int HasInstanceHook(CScriptRef* method, const RValue* value, VKObjectBase*, int)
{
    return Function_HasInstance(method, value);
}

// The function and its arguments are ignored: construction through this hook only yields a fresh
// plain object.
void ConstructHookFunction(RValue* result, CScriptRef*, VKObjectBase*, int, RValue*)
{
    Function_Construct(result);
}

}  // namespace

// Wraps a native function as an extensible method object. Slot 0, the prototype object that
// Function_HasInstance looks for, is not filled here.
CScriptRef* CreateFunctionObject(BuiltinFunction function, int argc, bool constructible)
{
    // Method objects belong to the collector, which deletes them.
    auto* method = new CScriptRef();
    method->prototype = g_functionPrototype;
    WriteBarrier(method, g_functionPrototype);
    method->flags |= kObjectFlagExtensible;
    method->className = "Function";
    SetDefaultHooks(method);
    method->nativeFunction = function;
    method->nativeArgc = argc;
    method->instanceOf = HasInstanceHook;
    if (constructible)
    {
        method->construct = ConstructHookFunction;
    }
    // Attributes 0 fix the count: the standard define hook refuses a different value.
    // DeclaredLength reads it when an arguments object is built.
    method->AddPropertyInt("length", argc, 0);
    return method;
}

// Returns 1 for an instance, 0 for none and 2 when the function has no prototype object to compare
// with. The value is tested first, so a non-object gives 0 even for such a function.
int Function_HasInstance(CScriptRef* function, const RValue* value)
{
    if (GetValueKind(value) != kKindObject || value->obj == nullptr)
    {
        return 0;
    }
    if (function->slots == nullptr || function->slotCount <= kFunctionPrototypeSlot ||
        GetValueKind(&function->slots[kFunctionPrototypeSlot]) != kKindObject ||
        function->slots[kFunctionPrototypeSlot].obj == nullptr)
    {
        return 2;
    }
    const VKObjectBase* target = function->slots[kFunctionPrototypeSlot].obj;
    // Starts at the value's prototype, so the function's prototype object is not counted as an
    // instance of itself.
    for (const VKObjectBase* o = value->obj->prototype; o != nullptr; o = o->prototype)
    {
        if (o == target)
        {
            return 1;
        }
    }
    return 0;
}

void Function_Construct(RValue* out)
{
    VKObjectBase* object = NewPlainObject(0);
    Release(out);
    out->obj = object;
    out->flags = 0;
    out->kind = kKindObject;
}

void ObjectProtocol_FillCodeServices()
{
    g_codeServices.callMethod = &CallMethodIfCallable;
}

}  // namespace runner
