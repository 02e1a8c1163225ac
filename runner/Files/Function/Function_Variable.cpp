// The variable_* built-ins: variables of the global object, of instances and of structs read,
// written, tested, listed and removed by name.
//
// A name resolves to a built-in variable row first, then to a user variable id. Built-in rows
// below the mark (the first global row) are instance variables; rows from the mark on are the
// global built-ins. The target of an instance or struct built-in is the object argument 0
// holds, else the first active instance its selector picks.
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/Function_GameInternal.h"
#include "Files/Function/Function_Misc.h"
#include "Platform/MemoryManager.h"

#include <cstring>
#include <vector>

namespace runner
{

namespace
{

// The count of instance rows is also the id of the first global row: with 100 of them, ids 0 to 99
// belong to instances and 100 starts the globals.
int32_t Mark()
{
    return GetBuiltinInstanceVariableCount();
}

// The upper bound is inclusive and takes in instance and global rows alike, so a caller still
// compares with Mark() to tell them apart.
bool IsBuiltinRow(int32_t id)
{
    return id >= 0 && id <= kLastBuiltinVariableId;
}

// The name's id: a built-in row, else a user id (-1 when unknown, or made when create is set).
int32_t ResolveName(const char* name, bool create)
{
    if (name == nullptr)
    {
        return -1;
    }
    // The built-in table is asked first, so create never makes a user id for a name that table
    // already has.
    const int32_t row = FindBuiltinVariable(name);
    if (row >= 0)
    {
        return row;
    }
    // Only the setters pass create. A read or an existence test of an unknown name gets -1 and
    // adds no id.
    return create ? FindOrAddVariableId(name) : LookupVariableId(name);
}

// The object argument 0 holds, or the first active instance its selector picks; null for none.
VKObjectBase* Target(VKObjectBase* self, VKObjectBase* other, const RValue* args)
{
    if (GetValueKind(&args[0]) == kKindObject)
    {
        // This can be null when the value carries no object, so callers test the target before
        // using it.
        return args[0].obj;
    }
    const int32_t selector = GetArgInt32(args, 0);
    // The global object is answered without the iterator, and it too may be null.
    if (selector == kSelectorGlobal)
    {
        return g_globalObject;
    }
    VKObjectBase* found = nullptr;
    CInstanceIterator it;
    it.Init(selector, self, other, false);
    // Ends as soon as an object is found. Inactive instances are passed over, and objects of other
    // kinds are taken without an activity test.
    for (; it.CurrentObject() != nullptr && found == nullptr; it.Next())
    {
        VKObjectBase* object = it.CurrentObject();
        if (object->objectKind != kObjectKindInstance ||
            GameInstanceActive(static_cast<CInstance*>(object)))
        {
            found = object;
        }
    }
    return found;
}

bool IsSet(const RValue* value)
{
    return GetValueKind(value) != kKindUnset;
}

// The own slot of id on the object, else its prototype's.
RValue* OwnOrPrototypeSlot(VKObjectBase* object, int32_t id)
{
    // An own slot that holds undefined still hides the prototype's. Either object may lack a
    // property map, so each map is tested before the lookup.
    RValue* slot = object->propertyMap != nullptr ? object->FindProperty(id) : nullptr;
    if (slot == nullptr && object->prototype != nullptr &&
        object->prototype->propertyMap != nullptr)
    {
        slot = object->prototype->FindProperty(id);
    }
    return slot;
}

// out := the variable id of object (unset when it has none).
void ReadVariable(VKObjectBase* object, int32_t id, RValue* out)
{
    if (object == g_globalObject && IsBuiltinRow(id))
    {
        // Global built-ins read through their getters; instance rows have no global value.
        if (id >= Mark())
        {
            GetBuiltinVariable(object, id, kNoArrayIndex, out);
        }
        return;
    }
    // The general getter serves the global object's user variables and the low ids of other
    // objects. The ids that remain are looked up in the slots directly.
    if (object == g_globalObject || id <= Mark())
    {
        GetObjectVariable(object, id, kNoArrayIndex, out, false, false);
        return;
    }
    // Without a slot, out keeps what the caller put there, which is why the callers set it to
    // undefined beforehand.
    if (const RValue* slot = OwnOrPrototypeSlot(object, id))
    {
        AssignValue(out, slot);
    }
}

void WriteVariable(VKObjectBase* object, int32_t id, const RValue* value)
{
    if (object == g_globalObject && IsBuiltinRow(id))
    {
        // Writing an instance built-in on the global object is dropped without an error, matching
        // ReadVariable, which reads nothing for such an id.
        if (id >= Mark())
        {
            SetBuiltinVariable(object, id, kNoArrayIndex, value);
        }
        return;
    }
    SetObjectVariable(object, id, kNoArrayIndex, value);
}

// True when the object holds a set value for the name's id.
bool ObjectHas(VKObjectBase* object, int32_t id, const char* name)
{
    // Instances and the global object are judged by reading the value, so a variable holding
    // undefined counts as absent. For other objects the slot alone is enough, whatever it holds.
    if (object->objectKind == kObjectKindInstance || object == g_globalObject)
    {
        RValue value{};
        SetUndefined(&value);
        ReadVariable(object, id, &value);
        const bool set = IsSet(&value) && GetValueKind(&value) != kKindUndefined;
        // The temporary is released only after the answer has been worked out from it.
        FreeValue(&value);
        return set;
    }
    if (OwnOrPrototypeSlot(object, id) != nullptr)
    {
        return true;
    }
    // A struct may hold a name that is also a built-in row under a user id, so that id is tried
    // when the row's id finds no slot.
    const int32_t user = IsBuiltinRow(id) ? LookupVariableId(name) : -1;
    return user >= 0 && OwnOrPrototypeSlot(object, user) != nullptr;
}

// Moves the value: the result takes over whatever it owns, so the caller must not free it
// afterwards. An unset value becomes undefined first, so scripts never receive unset from here.
void ResultFrom(RValue* result, RValue* value)
{
    if (!IsSet(value))
    {
        FreeValue(value);
        SetUndefined(value);
    }
    FreeValue(result);
    *result = *value;
}

// Reports the error itself, so the caller only has to return. "@@x" is refused, "@x" passes, and a
// null name is not refused here.
bool InternalName(const char* name)
{
    if (name != nullptr && std::strncmp(name, "@@", 2) == 0)
    {
        ReportRuntimeError("illegal to use internal names (names that start with @@)");
        return true;
    }
    return false;
}

// ---- Global variables -----------------------------------------------------------------------

void F_VariableGlobalExists(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const char* name = GetArgString(args, 0);
    const int32_t id = ResolveName(name, false);
    SetBoolResult(result,
                  id >= 0 && g_globalObject != nullptr && ObjectHas(g_globalObject, id, name));
}

void F_VariableGlobalGet(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const int32_t id = ResolveName(GetArgString(args, 0), false);
    RValue value{};
    SetUndefined(&value);
    // An unknown name or a missing global object is no error; the result is undefined.
    if (id >= 0 && g_globalObject != nullptr)
    {
        ReadVariable(g_globalObject, id, &value);
    }
    ResultFrom(result, &value);
}

void F_VariableGlobalSet(RValue*, VKObjectBase*, VKObjectBase*, int, RValue* args)
{
    const char* name = GetArgString(args, 0);
    // Tested before ResolveName runs with create set, so a refused name never gets an id.
    if (InternalName(name) || g_globalObject == nullptr)
    {
        return;
    }
    WriteVariable(g_globalObject, ResolveName(name, true), &args[1]);
}

// ---- Instance and struct variables ----------------------------------------------------------

void F_VariableExists(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    const char* name = GetArgString(args, 1);
    const int32_t id = ResolveName(name, false);
    bool found = false;
    // An object value is asked directly, with no iterator and no activity test, so a deactivated
    // instance passed as an object can still answer.
    if (id >= 0 && GetValueKind(&args[0]) == kKindObject)
    {
        found = args[0].obj != nullptr && ObjectHas(args[0].obj, id, name);
    }
    else if (id >= 0)
    {
        // Every selected instance is tried; the first that holds the variable answers.
        CInstanceIterator it;
        it.Init(GetArgInt32(args, 0), self, other, false);
        for (; it.CurrentObject() != nullptr && !found; it.Next())
        {
            VKObjectBase* object = it.CurrentObject();
            // Evaluated first, so the variables of an inactive instance are never read.
            const bool usable = object->objectKind != kObjectKindInstance ||
                                GameInstanceActive(static_cast<CInstance*>(object));
            found = usable && ObjectHas(object, id, name);
        }
    }
    SetBoolResult(result, found);
}

void F_VariableGet(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    VKObjectBase* target = Target(self, other, args);
    const int32_t id = ResolveName(GetArgString(args, 1), false);
    RValue value{};
    SetUndefined(&value);
    // A missing target and an unknown name both give undefined, the same answer as for a variable
    // that holds undefined.
    if (target != nullptr && id >= 0)
    {
        ReadVariable(target, id, &value);
    }
    ResultFrom(result, &value);
}

void SetNamed(VKObjectBase* self, VKObjectBase* other, RValue* args)
{
    const char* name = GetArgString(args, 1);
    if (InternalName(name))
    {
        return;
    }
    // The id is made only once there is a target, so a set that reaches no object leaves no new
    // name behind.
    if (VKObjectBase* target = Target(self, other, args))
    {
        WriteVariable(target, ResolveName(name, true), &args[2]);
    }
}

void F_VariableSet(RValue*, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    SetNamed(self, other, args);
}

void F_VariableSetPre(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    SetNamed(self, other, args);
    FreeValue(result);
    SetUndefined(result);
    // The result is a copy of the argument and is not read back from the object, so it is the same
    // even when nothing was written.
    AssignValue(result, &args[2]);
}

void F_VariableSetPost(RValue* result, VKObjectBase* self, VKObjectBase* other, int argc,
                       RValue* args)
{
    // The read must come before the write, since the result is the value the variable had until
    // now, or undefined when it had none.
    F_VariableGet(result, self, other, argc, args);
    SetNamed(self, other, args);
}

void F_VariableGetNames(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    VKObjectBase* target = Target(self, other, args);
    // Made before the tests below, so a missing target or one without variables gives an empty
    // array.
    RefDynamicArrayOfRValue* names = NewArrayResult(result);
    if (target == nullptr || target->propertyMap == nullptr)
    {
        return;
    }
    std::vector<const char*> texts;
    for (const auto& entry : *target->propertyMap)
    {
        texts.push_back(GetVariableName(entry.key));
    }
    // The names are gathered first so that the array grows once, to its final size, before its
    // elements are filled.
    names->Grow(static_cast<int64_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
    {
        RValue* element = names->ElementAt(static_cast<int>(i));
        // The element is given a defined kind before MakeStringValue writes the text. An id
        // without a name becomes an empty string, which keeps the count right.
        SetUndefined(element);
        MakeStringValue(element, texts[i] != nullptr ? texts[i] : "");
    }
}

void F_VariableNamesCount(RValue* result, VKObjectBase* self, VKObjectBase* other, int,
                          RValue* args)
{
    const VKObjectBase* target = Target(self, other, args);
    if (target == nullptr)
    {
        // -1 means no target, as distinct from 0 for an object without variables.
        SetRealResult(result, -1);
        return;
    }
    SetRealResult(result, target->propertyMap != nullptr ? target->propertyMap->Count() : 0);
}

void F_VariableStructRemove(RValue*, VKObjectBase* self, VKObjectBase* other, int, RValue* args)
{
    VKObjectBase* target = Target(self, other, args);
    const char* name = GetArgString(args, 1);
    int32_t id = ResolveName(name, false);
    if (target == nullptr || id < 0 || target->propertyMap == nullptr)
    {
        return;
    }
    // Only the target's own map is searched, so a prototype's variable is not removed. If the name
    // resolved to a built-in row the map does not hold, the user id of the same name is tried.
    if (target->propertyMap->Find(id) == nullptr)
    {
        id = LookupVariableId(name);
        if (id < 0 || target->propertyMap->Find(id) == nullptr)
        {
            return;
        }
    }
    // The value is released and its slot goes back to the slot pool with the key.
    RValue* slot = target->propertyMap->Find(id)->value;
    FreeValue(slot);
    SetUndefined(slot);
    // The slot was fetched before this, as the map cannot find it once the key is gone. The key
    // goes before the slot is given back, so the map never points at a slot open for reuse.
    target->propertyMap->Remove(id);
    ReleaseValueSlot(slot);
}

// Instance and struct names share their functions, since the helpers tell the kinds of object
// apart. The pre and post setters and remove exist under struct names only.
constexpr BuiltinRow kVariableRows[] = {
    {"variable_global_exists", F_VariableGlobalExists, 1},
    {"variable_global_get", F_VariableGlobalGet, 1},
    {"variable_global_set", F_VariableGlobalSet, 2},
    {"variable_instance_exists", F_VariableExists, 2},
    {"variable_instance_get", F_VariableGet, 2},
    {"variable_instance_set", F_VariableSet, 3},
    {"variable_instance_get_names", F_VariableGetNames, 1},
    {"variable_instance_names_count", F_VariableNamesCount, 1},
    {"variable_struct_exists", F_VariableExists, 2},
    {"variable_struct_get", F_VariableGet, 2},
    {"variable_struct_set", F_VariableSet, 3},
    {"variable_struct_set_pre", F_VariableSetPre, 3},
    {"variable_struct_set_post", F_VariableSetPost, 3},
    {"variable_struct_get_names", F_VariableGetNames, 1},
    {"variable_struct_names_count", F_VariableNamesCount, 1},
    {"variable_struct_remove", F_VariableStructRemove, 2},
};

}  // namespace

std::span<const BuiltinRow> MiscVariableRows()
{
    return kVariableRows;
}

}  // namespace runner
