/*
 * Ties a host object to an effect description: parameter values live as ordinary properties on the
 * host, while the description says which names count as parameters and what defaults they have.
 * Defaults and typed values are converted on the way in, and script values are stored as given;
 * both end in Effect_SetProperty. The instance itself is a garbage-collected object that keeps its
 * host alive by marking it. Once the host is detached, the parameter methods do nothing or report
 * failure. The free functions at the end unwrap script values into instances and hosts, and call
 * methods found on a host.
 */
#include "Files/Room/EffectInstance.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ClassPrototype.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VariableNames.h"
#include "Files/Shader/EffectDescription.h"
#include "Files/Sprite/Sprite_Main.h"

#include <algorithm>
#include <limits>

namespace runner
{

namespace
{

constexpr int32_t kPlainProperty = kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable;

int32_t g_serialCounter = 0;
// Cached class prototypes, handed out by address through Effect_PrototypeCache; slot 1 serves the
// structs built by GetParameters.
VKObjectBase* g_prototypes[2] = {};

RValue Int32Value(int32_t n)
{
    RValue v{};
    v.i32 = n;
    v.kind = kKindInt32;
    return v;
}

// One value of a parameter type as the host holds it; undefined for an unknown type.
RValue ConvertValue(int32_t type, std::span<const double> numbers,
                    std::span<const std::string> texts, size_t i)
{
    RValue v{};
    SetUndefined(&v);
    switch (type)
    {
        case kEffectParamTypeFloat:
            if (i < numbers.size())
            {
                // The trip through float leaves the precision a 32-bit value has, so 0.1 is stored
                // as about 0.100000001.
                v.real = static_cast<double>(static_cast<float>(numbers[i]));
                v.kind = kKindReal;
            }
            break;
        case kEffectParamTypeInt:
            if (i < numbers.size())
            {
                // The cast cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
                v = Int32Value(static_cast<int32_t>(numbers[i]));
            }
            break;
        case kEffectParamTypeBool:
            if (i < numbers.size())
            {
                // Booleans are held as the integers 0 and 1; a value such as 0.5 counts as true.
                v = Int32Value(numbers[i] != 0 ? 1 : 0);
            }
            break;
        case kEffectParamTypeSampler:
            if (i < texts.size())
            {
                // A sampler's text is a sprite name, and the property holds what the sprite lookup
                // returns for it.
                v = Int32Value(Sprite_Find(texts[i].c_str()));
            }
            break;
        default:
            break;
    }
    return v;
}

// The host property name := count converted values: one value below 2, else an array.
void StoreTyped(VKObjectBase* host, const char* name, int32_t type, size_t count,
                std::span<const double> numbers, std::span<const std::string> texts)
{
    // The slot is reset first, so a count of zero or an unknown type still leaves the property on
    // the host, with the value undefined and no stale one behind it.
    RValue* slot = host->FindOrAddPropertyByName(name);
    FreeValue(slot);
    SetUndefined(slot);
    slot->flags = kPlainProperty;
    if (count == 0 || type == kEffectParamTypeUnknown)
    {
        return;
    }
    if (count < 2)
    {
        RValue v = ConvertValue(type, numbers, texts, 0);
        Effect_SetProperty(host, name, &v);
        return;
    }
    RValue array{};
    array.arr = CreateArrayObject();
    array.kind = kKindArray;
    array.arr->Grow(static_cast<int64_t>(count));
    // The count decides the array length, not the supplied lists: a count of 4 with three numbers
    // gives four elements, the last one undefined.
    for (size_t i = 0; i < count; ++i)
    {
        *array.arr->ElementAt(static_cast<int>(i)) = ConvertValue(type, numbers, texts, i);
    }
    Effect_SetProperty(host, name, &array);
    FreeValue(&array);
}

// Finds a parameter by exact name, the first match winning. Null also stands for a missing
// description or name, so callers need only one test.
const EffectParameter* Described(const EffectDescription* d, const char* name)
{
    if (d == nullptr || name == nullptr)
    {
        return nullptr;
    }
    for (const EffectParameter& p : d->parameters)
    {
        if (p.name == name)
        {
            return &p;
        }
    }
    return nullptr;
}

// The object's own property slot of that name, or null.
RValue* OwnProperty(VKObjectBase* object, const char* name)
{
    // Looks the property up without adding it, unlike FindOrAddPropertyByName, so a query leaves
    // the object unchanged.
    const int32_t id = LookupVariableId(name);
    if (id < 0)
    {
        return nullptr;
    }
    RValue* slot = object->FindProperty(id);
    // An unset slot counts as missing, but one holding undefined counts as present.
    return slot != nullptr && GetValueKind(slot) != kKindUnset ? slot : nullptr;
}

}  // namespace

void Effect_SetProperty(VKObjectBase* object, const char* name, const RValue* value)
{
    RValue* slot = object->FindOrAddPropertyByName(name);
    {
        // The owner scope covers just the assignment, so that the collector's write barrier knows
        // which object receives the value.
        BarrierOwnerScope owner(object);
        AssignValue(slot, value);
    }
    // Set after the assignment, so the property ends up with these flags whatever the slot had
    // before.
    slot->flags = kPlainProperty;
}

// Only forgets the cached pointers; the prototype objects are not freed here.
void Effect_ResetPrototypes()
{
    for (VKObjectBase*& cache : g_prototypes)
    {
        cache = nullptr;
    }
}

VKObjectBase** Effect_PrototypeCache(int slot)
{
    return slot >= 0 && slot < 2 ? &g_prototypes[slot] : nullptr;
}

// ------------------------------------------------------------------------------------------------
// EffectInstance
// ------------------------------------------------------------------------------------------------

EffectInstance::EffectInstance(VKObjectBase* hostObject, const EffectDescription* d)
    : host(hostObject), description(d)
{
    // EffectsManager_IsEffectInstance tests this tag, and the cast in
    // EffectsManager_GetEffectInstance depends on it.
    objectKind = kObjectKindEffectInstance;
    serial = g_serialCounter;
    // Wraps to 0 after the largest int32_t instead of overflowing, so serials can repeat after a
    // full round.
    g_serialCounter =
        g_serialCounter == std::numeric_limits<int32_t>::max() ? 0 : g_serialCounter + 1;
    RegisterNewObject(this);
    if (host != nullptr)
    {
        // The initialiser list stored the host directly, so the new reference has to be reported
        // to the collector here.
        WriteBarrier(this, host);
    }
}

bool EffectInstance::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    if (host != nullptr)
    {
        // The host is a C++ member, not a property, so it is pushed explicitly. Without this, a
        // host reachable only through its effect instance could be collected while still in use.
        host->PushMarkStack(false);
    }
    return true;
}

// The object deletes itself, so nothing may touch it after this returns. The host and the
// description are not freed here.
void EffectInstance::FreeContents(bool)
{
    DetachWeakRefs();
    FreeValues(false, nullptr);
    delete this;
}

// The collector-thread variant passes the deferred list on to FreeValues and, unlike FreeContents,
// does not call DetachWeakRefs.
void EffectInstance::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    FreeValues(true, deferred);
    delete this;
}

void EffectInstance::DetachWeakRefs()
{
    // A null host is what the parameter methods check first, so after this they return early and
    // never reach a host that may be gone.
    host = nullptr;
    VKObjectBase::DetachWeakRefs();
}

void EffectInstance::SetDefaultParameters()
{
    if (host == nullptr || description == nullptr)
    {
        return;
    }
    for (const EffectParameter& p : description->parameters)
    {
        if (p.name.empty() || !p.defaults.present)
        {
            continue;
        }
        // The clamp keeps a negative count from turning into a huge size_t; -1 becomes 0, which
        // stores undefined.
        const auto count = static_cast<size_t>(std::max(0, p.ValueCount()));
        StoreTyped(host, p.name.c_str(), p.type, count, p.defaults.numbers, p.defaults.texts);
    }
}

// The name is not checked against the description and the type is the caller's, so this can also
// set properties that are not described parameters. The count comes from the list that fits the
// type: three floats become an array of three, one float a plain value, and an empty list
// undefined.
void EffectInstance::SetTypedValue(const char* name, int32_t type, std::span<const double> numbers,
                                   std::span<const std::string> texts)
{
    if (host == nullptr || name == nullptr)
    {
        return;
    }
    const size_t count = type == kEffectParamTypeSampler ? texts.size() : numbers.size();
    StoreTyped(host, name, type, count, numbers, texts);
}

bool EffectInstance::GetParameterNames(RValue* out)
{
    if (host == nullptr || description == nullptr || description->parameters.empty())
    {
        return false;
    }
    // The old value is released only after the checks, so a false return leaves out as it was.
    FreeValue(out);
    out->arr = CreateArrayObject();
    out->flags = 0;
    out->kind = kKindArray;
    const auto& parameters = description->parameters;
    out->arr->Grow(static_cast<int64_t>(parameters.size()));
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        SetStringValue(out->arr->ElementAt(static_cast<int>(i)), parameters[i].name.c_str());
    }
    return true;
}

// Returns the host's own slot, not a copy, so writing through it changes the parameter. A
// described parameter the host lacks is added as undefined; null means no host or an undescribed
// name.
RValue* EffectInstance::GetParameter(const char* name)
{
    if (host == nullptr || Described(description, name) == nullptr)
    {
        return nullptr;
    }
    RValue* slot = host->FindOrAddPropertyByName(name);
    if (GetValueKind(slot) == kKindUnset)
    {
        SetUndefined(slot);
        slot->flags = kPlainProperty;
    }
    return slot;
}

// Builds a new struct with one property per described parameter. Reading goes through
// GetParameter, so parameters missing on the host are added there as undefined. A description
// without parameters gives an empty struct and true, where GetParameterNames returns false.
bool EffectInstance::GetParameters(RValue* out)
{
    if (host == nullptr || description == nullptr)
    {
        return false;
    }
    FreeValue(out);
    VKObjectBase* values = MakeStructValue(out);
    InitClassPrototype(values, Effect_PrototypeCache(1), "EffectParameterObject",
                       "[[EffectParameterObject]]", nullptr, 0);
    for (const EffectParameter& p : description->parameters)
    {
        if (RValue* slot = GetParameter(p.name.c_str()))
        {
            Effect_SetProperty(values, p.name.c_str(), slot);
        }
    }
    return true;
}

bool EffectInstance::SetParameter(const char* name, const RValue* value)
{
    if (host == nullptr || Described(description, name) == nullptr)
    {
        return false;
    }
    // The value is stored as given, without the conversion to the parameter's type that StoreTyped
    // makes.
    Effect_SetProperty(host, name, value);
    return true;
}

bool EffectInstance::SetParameters(VKObjectBase* values)
{
    if (host == nullptr || description == nullptr || values == nullptr ||
        description->parameters.empty())
    {
        return false;
    }
    // Walks the description rather than the struct: undescribed properties in values are ignored,
    // and parameters that values lacks keep their current value on the host.
    for (const EffectParameter& p : description->parameters)
    {
        if (const RValue* slot = OwnProperty(values, p.name.c_str()))
        {
            // Read out before the write, so the assignment does not read through a slot of values
            // while the host changes; both may be the same object.
            const RValue copy = *slot;
            Effect_SetProperty(host, p.name.c_str(), &copy);
        }
    }
    return true;
}

// Reads any property of the host, described or not, and never adds one.
RValue* EffectInstance::GetSingleLayer(const char* name)
{
    return host != nullptr && name != nullptr ? OwnProperty(host, name) : nullptr;
}

// ------------------------------------------------------------------------------------------------
// Values and hosts
// ------------------------------------------------------------------------------------------------

bool EffectsManager_IsEffectInstance(const RValue* value)
{
    // The kind is tested before obj is read, because the pointer means something only for an
    // object value.
    return value != nullptr && GetValueKind(value) == kKindObject && value->obj != nullptr &&
           value->obj->objectKind == kObjectKindEffectInstance;
}

EffectInstance* EffectsManager_GetEffectInstance(const RValue* value)
{
    return EffectsManager_IsEffectInstance(value) ? static_cast<EffectInstance*>(value->obj)
                                                  : nullptr;
}

VKObjectBase* EffectsManager_GetFilterHost(const RValue* value)
{
    EffectInstance* instance = EffectsManager_GetEffectInstance(value);
    // Null covers both a value that is no effect instance and an instance whose host was detached.
    return instance != nullptr ? instance->host : nullptr;
}

bool FilterHost_HasMethod(VKObjectBase* host, const char* name)
{
    if (host == nullptr || name == nullptr)
    {
        return false;
    }
    const RValue* slot = OwnProperty(host, name);
    // A property of that name is not enough; it must hold an object that is a method.
    return slot != nullptr && GetValueKind(slot) == kKindObject && slot->obj != nullptr &&
           slot->obj->IsMethod();
}

void FilterHost_CallMethod(VKObjectBase* host, const char* name, int argc, RValue* args)
{
    // A missing method is silently skipped, so callers can invoke optional methods without asking
    // first. The check also guarantees that the lookup below finds a slot.
    if (!FilterHost_HasMethod(host, name))
    {
        return;
    }
    // The method value is copied out: the call may replace the property.
    RValue method{};
    InitValueCopy(&method, OwnProperty(host, name));
    RValue result{};
    SetUndefined(&result);
    CallMethodIfCallable(host, &result, &method, argc, args);
    // The call's result is discarded; it and the copied method are released only after the call
    // has finished.
    FreeValue(&result);
    FreeValue(&method);
}

}  // namespace runner
