/*
 * Resolves a variable id to a value slot and reads or writes it, for one object, for the instances
 * a selector picks, or for the global object. The selector functions ask the installed
 * InstanceSelectionSource for instances, filter them by their flag word, and hand them to a slot
 * helper or to GetObjectVariable and SetObjectVariable. Slot lookup goes through OwnSlot and
 * PrototypeSlot, and indexed reads go through ReadSlot, which publishes the slot's owner in
 * g_accessedObject. ArrayIndexError and g_variableNotFound carry the cause of a failure, so
 * GetVariableById and GetTargetVariable clear them before reading. The save functions move the
 * globals and the flag table through a buffer in one fixed order that writer and reader share.
 */
#include "Files/Code/VariableAccess.h"

#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/CCode.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMTypes.h"
#include "Files/Code/VariableNames.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace runner
{

VKObjectBase* GetGlobalObject()
{
    return g_globalObject;
}

bool g_variableNotFound = false;

namespace
{

InstanceSelectionSource* s_source = nullptr;

// Attributes of a global variable written for the first time.
constexpr int32_t kNewGlobalAttributes =
    kPropertyEnumerable | kPropertyConfigurable | kPropertyWritable;

// Valid means neither the destroyed nor the deactivated bit is set; other bits are ignored. Flags
// 0x4 give 0x4 & 0x3 = 0 and pass, while 0x6 gives 0x2 and fails.
bool IsValid(uint32_t flags)
{
    return (flags & (kSelectionFlagDestroyed | kSelectionFlagDeactivated)) == 0;
}

// Accepts 0 to 99999. Negative numbers are the special selectors and 100000 starts the instance
// ids, so a selector matches one of these three ranges.
bool IsObjectIndex(int32_t selector)
{
    return selector >= 0 && selector < kSelectorFirstInstanceId;
}

// The kinds SetTargetVariableChecked accepts as a selector. A string or undefined target is
// refused there instead of being converted to a number.
bool IsNumberLike(const RValue* value)
{
    const uint32_t kind = GetValueKind(value);
    return kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool;
}

// Releases the old value before its fields are overwritten, since afterwards nothing would refer
// to it any more. The unset kind left behind is what ReadFunctionIfUnset tests for.
void ResetOut(RValue* out)
{
    FreeValue(out);
    out->i64 = 0;
    out->flags = 0;
    out->kind = kKindUnset;
}

// Adapts a callable to the visitor interface. It keeps a reference, not a copy, so the callable
// must outlive the visitor; in ForEachInstance both live until the walk has returned.
template <typename F>
class LambdaVisitor : public SelectionVisitor
{
public:
    explicit LambdaVisitor(F& f) : f_(f) {}
    bool Visit(VKObjectBase* instance, uint32_t flags) override { return f_(instance, flags); }

private:
    F& f_;
};

// Walks a list of the instance layer; nothing without one.
template <typename F>
void ForEachInstance(SelectionList list, int32_t objectIndex, SelectionMatch match, F f)
{
    if (s_source == nullptr)
    {
        return;
    }
    LambdaVisitor<F> visitor(f);
    s_source->VisitInstances(list, objectIndex, match, visitor);
}

VKObjectBase* FirstValid(SelectionList list, int32_t objectIndex, SelectionMatch match)
{
    // Stays null when the list is empty, when it holds invalid instances alone, or when no source
    // is installed.
    VKObjectBase* found = nullptr;
    ForEachInstance(list, objectIndex, match, [&](VKObjectBase* instance, uint32_t flags) {
        if (IsValid(flags))
        {
            found = instance;
            // Stops the walk, so a later valid instance cannot replace the first one.
            return false;
        }
        return true;
    });
    return found;
}

// The flag word is zeroed before the lookup, so callers can test it even when no source is
// installed. A destroyed instance can be returned, which is why the variable reads and writes by
// id check that bit themselves. They do not check the deactivated bit: an instance with flags 0x2
// is reachable by id but skipped by FirstValid.
VKObjectBase* InstanceById(int32_t id, uint32_t* flags)
{
    *flags = 0;
    return s_source != nullptr ? s_source->FindInstanceById(id, flags) : nullptr;
}

bool HasRoom()
{
    return s_source != nullptr && s_source->HasCurrentRoom();
}

// The static struct of the code entry the interpreter is running, when it has one.
VKObjectBase* RunningCodeStatics()
{
    const VMExec* run = g_vmCurrentRun;
    return run != nullptr && run->code != nullptr ? run->code->staticStruct : nullptr;
}

// A global read that found nothing set: when the variable's name is a function's, out becomes a
// method value for that function and the read succeeds.
bool ReadFunctionIfUnset(int32_t id, RValue* out)
{
    // A variable that holds a value wins over a function of the same name.
    if (GetValueKind(out) != kKindUnset)
    {
        return false;
    }
    int function = -1;
    if (!FindFunctionId(GetVariableName(id), &function))
    {
        return false;
    }
    return MakeMethodFromFunctionId(g_globalObject, g_globalObject, function, out);
}

// The object's own slot for id: its slot array's element, else its property map's; null when
// it has none.
RValue* OwnSlot(VKObjectBase* object, int32_t id)
{
    // The sign test comes before the cast, because a negative id would turn into a huge unsigned
    // number. An array element is returned even when its kind is unset, so a non-null result means
    // that a slot exists, not that it holds a value.
    if (object->slots != nullptr && id >= 0 && static_cast<uint32_t>(id) < object->slotCount)
    {
        return &object->slots[id];
    }
    return object->FindProperty(id);
}

// Looks one level up and no further: the prototype's own prototype is not searched.
RValue* PrototypeSlot(VKObjectBase* object, int32_t id)
{
    return object->prototype != nullptr ? OwnSlot(object->prototype, id) : nullptr;
}

// Publishes the object whose slot is read (accessor getters read it) around one slot read.
class AccessedObjectScope
{
public:
    // The previous owner is saved before the new one is published. If a getter reads another
    // variable, the inner scope puts the outer owner back when it ends, and the outer read carries
    // on with the right object.
    explicit AccessedObjectScope(VKObjectBase* owner) : saved_(g_accessedObject)
    {
        g_accessedObject = owner;
    }
    ~AccessedObjectScope() { g_accessedObject = saved_; }
    AccessedObjectScope(const AccessedObjectScope&) = delete;
    AccessedObjectScope& operator=(const AccessedObjectScope&) = delete;

private:
    VKObjectBase* saved_;
};

// self and owner differ for inherited and static slots: self is the object the read was made on,
// owner is the object whose slot was found. The owner stays published until GetValueAtIndex has
// returned.
bool ReadSlot(RValue* out, RValue* slot, VKObjectBase* self, VKObjectBase* owner,
              int32_t arrayIndex, bool create, bool flag)
{
    const AccessedObjectScope accessed(owner);
    return GetValueAtIndex(out, slot, self, arrayIndex, create, flag);
}

// slot := a new empty array, with the write barrier told that owner refers to it.
void PutNewArray(VKObjectBase* owner, RValue* slot)
{
    // The old reference is released before the pointer is overwritten, otherwise it would be lost.
    // Kinds without a reference need no release.
    if (HoldsReference(slot->kind))
    {
        FreeValue(slot);
    }
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    slot->arr = array;
    slot->flags = 0;
    slot->kind = kKindArray;
    // Comes last, when the slot already refers to the array, so the collector is told about a
    // reference that exists.
    WriteBarrier(owner, array);
}

// The selector reads of instances: own slot, else the prototype's own slot, else (with create)
// a new empty array in an own slot. Built-in rows are not consulted.
bool ReadInstanceSlot(VKObjectBase* instance, int32_t id, int32_t arrayIndex, RValue* out,
                      bool create, bool flag)
{
    if (RValue* slot = OwnSlot(instance, id))
    {
        return ReadSlot(out, slot, instance, instance, arrayIndex, create, flag);
    }
    if (RValue* slot = PrototypeSlot(instance, id))
    {
        return ReadSlot(out, slot, instance, instance->prototype, arrayIndex, create, flag);
    }
    if (!create)
    {
        return false;
    }
    RValue* slot = instance->FindOrAddSlot(id);
    PutNewArray(instance, slot);
    return ReadSlot(out, slot, instance, instance, arrayIndex, create, flag);
}

// The selector writes of instances: the own slot, made when absent.
void WriteOwnSlot(VKObjectBase* instance, int32_t id, int32_t arrayIndex, const RValue* value)
{
    // Names the instance as the owner for write barriers while the value is stored, so it must be
    // in place before SetValueAtIndex runs.
    const BarrierOwnerScope owner(instance);
    // The prototype is not consulted: a write creates an own slot that hides an inherited value
    // from later reads and leaves the prototype unchanged.
    RValue* slot = OwnSlot(instance, id);
    if (slot == nullptr)
    {
        slot = instance->FindOrAddSlot(id);
    }
    SetValueAtIndex(slot, value, instance, arrayIndex);
}

// The result goes to a %s in error texts, so the fallback must not be null. It is used both when
// no source is installed and when the index names no object type.
const char* ObjectNameOr(int32_t objectIndex, const char* fallback)
{
    const char* name = s_source != nullptr ? s_source->ObjectName(objectIndex) : nullptr;
    return name != nullptr ? name : fallback;
}

// Puts the real instance id in the message in place of -1 when the current self is an instance. If
// self is an instance with id 100012, the text says 100012. For a struct, for no self or without a
// source, -1 stays.
int32_t SelfIdForMessage(int32_t selector)
{
    if (selector != kSelectorSelf)
    {
        return selector;
    }
    if (g_currentSelf != nullptr && g_currentSelf->objectKind == kObjectKindInstance &&
        s_source != nullptr)
    {
        return s_source->InstanceId(g_currentSelf);
    }
    return selector;
}

// The report of a selector read that read nothing.
void ReportFailedRead(int32_t selector, int32_t id, int32_t arrayIndex)
{
    // An index error is the most specific cause, so it is tested first. Its pending mark is
    // cleared before reporting, which keeps a later failed read from showing the same index again.
    if (ArrayIndexError.pending)
    {
        ArrayIndexError.pending = false;
        ReportRuntimeError("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)",
                           ArrayIndexError.index, ArrayIndexError.length, selector, id, id,
                           arrayIndex);
    }
    else if (g_variableNotFound)
    {
        ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", selector,
                           ObjectNameOr(selector, "<undefined>"));
    }
    else
    {
        ReportRuntimeError("Variable Get %d (%d, %d)", SelfIdForMessage(selector), id, arrayIndex);
    }
}

// A text shorter than the prefix gives false, because the comparison meets its terminating zero
// first.
bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

void SetInstanceSelectionSource(InstanceSelectionSource* source)
{
    s_source = source;
}

InstanceSelectionSource* GetInstanceSelectionSource()
{
    return s_source;
}

// ---- One object ---------------------------------------------------------------------------------

bool GetObjectVariable(VKObjectBase* object, int32_t id, int32_t arrayIndex, RValue* out,
                       bool create, bool flag)
{
    // Done before any early return, so a failed lookup leaves out unset and not holding the
    // caller's old value.
    ResetOut(out);
    if (object == nullptr)
    {
        return false;
    }
    // Ids from 0 up to the built-in count belong to built-in rows when the object is an instance.
    // The result is returned as it is: a failed built-in read does not go on to the slots. Structs
    // skip this test and use the same ids as ordinary slots.
    if (object->objectKind == kObjectKindInstance && id >= 0 &&
        id < GetBuiltinInstanceVariableCount())
    {
        return GetBuiltinVariable(object, id, arrayIndex, out);
    }
    if (RValue* slot = OwnSlot(object, id))
    {
        return ReadSlot(out, slot, object, object, arrayIndex, create, flag);
    }
    if (RValue* slot = PrototypeSlot(object, id))
    {
        return ReadSlot(out, slot, object, object->prototype, arrayIndex, create, flag);
    }
    // While the interpreter runs code, the static variables of that code entry.
    if (VKObjectBase* statics = RunningCodeStatics())
    {
        if (RValue* slot = OwnSlot(statics, id))
        {
            return ReadSlot(out, slot, object, statics, arrayIndex, create, flag);
        }
    }
    if (!create)
    {
        return false;
    }
    RValue* slot = object->FindOrAddSlot(id);
    PutNewArray(object, slot);
    return ReadSlot(out, slot, object, object, arrayIndex, create, flag);
}

bool SetObjectVariable(VKObjectBase* object, int32_t id, int32_t arrayIndex, const RValue* value)
{
    if (object == nullptr)
    {
        return false;
    }
    if (object->objectKind == kObjectKindInstance && id >= 0 &&
        id < GetBuiltinInstanceVariableCount())
    {
        // This branch always returns, so a built-in id never gets an ordinary slot on an instance.
        // A missing row and a read-only row are reported in the same way.
        const BuiltinVariableRecord* row = GetBuiltinVariableRecord(id);
        if (row != nullptr && row->writable != 0)
        {
            return row->setter(AsInstance(object), arrayIndex, value);
        }
        ReportRuntimeError("unable to set built in variable %s\n", GetBuiltinVariableName(id));
        return false;
    }
    const BarrierOwnerScope owner(object);
    RValue* slot = OwnSlot(object, id);
    if (slot == nullptr)
    {
        // An accessor on the prototype takes the write, with object passed as self, and no own
        // slot is made. A plain inherited value is left alone and a new own slot hides it from
        // then on.
        RValue* inherited = PrototypeSlot(object, id);
        if (inherited != nullptr && IsPropertyAccessorValue(inherited))
        {
            SetValueAtIndex(inherited, value, object, arrayIndex);
            return true;
        }
        slot = object->FindOrAddSlot(id);
    }
    SetValueAtIndex(slot, value, object, arrayIndex);
    return true;
}

// ---- Selectors ----------------------------------------------------------------------------------

bool FindFirstInstanceVariable(int32_t selector, int32_t id, int32_t arrayIndex, RValue* out,
                               bool create, bool flag)
{
    g_variableNotFound = false;
    VKObjectBase* instance = nullptr;
    if (selector == kSelectorAll)
    {
        instance =
            HasRoom() ? FirstValid(SelectionList::RoomActive, 0, SelectionMatch::Exact) : nullptr;
    }
    else if (IsObjectIndex(selector))
    {
        instance = FirstValid(SelectionList::Object, selector, SelectionMatch::Exact);
        if (instance == nullptr)
        {
            // The deferred lists are tried when the object's own list gave nothing valid, instance
            // changes before activation changes. Ancestry also matches instances whose type
            // descends from the selector's object.
            instance =
                FirstValid(SelectionList::InstanceChange, selector, SelectionMatch::Ancestry);
        }
        if (instance == nullptr)
        {
            instance =
                FirstValid(SelectionList::ActivationChange, selector, SelectionMatch::Ancestry);
        }
    }
    else if (selector >= kSelectorFirstInstanceId)
    {
        uint32_t flags = 0;
        instance = InstanceById(selector, &flags);
        if (instance != nullptr && (flags & kSelectionFlagDestroyed) != 0)
        {
            instance = nullptr;
        }
    }
    // Also reached for self, other, noone and global, which no branch above handles. out is reset
    // here because GetObjectVariable, which normally does it, is not called.
    if (instance == nullptr)
    {
        ResetOut(out);
        g_variableNotFound = true;
        return false;
    }
    // Goes through GetObjectVariable, so built-in rows and the running code's statics are found as
    // well, unlike in ReadInstanceSlot.
    return GetObjectVariable(instance, id, arrayIndex, out, create, flag);
}

bool GetVariableById(int32_t selector, int32_t id, int32_t arrayIndex, RValue* out, bool create,
                     bool flag)
{
    ResetOut(out);
    // Clears leftovers of an earlier read; otherwise ReportFailedRead could blame this failure on
    // an old index error.
    ArrayIndexError.pending = false;
    g_variableNotFound = false;
    bool read = false;
    if (selector == kSelectorAll)
    {
        if (HasRoom())
        {
            // Does not stop at the first hit: each valid instance that has the variable is read
            // into the same out, and read becomes true if at least one of these reads succeeds.
            // Instances without the variable are passed over, and create adds no slot to them.
            ForEachInstance(SelectionList::RoomActive, 0, SelectionMatch::Exact,
                            [&](VKObjectBase* instance, uint32_t flags) {
                                if (!IsValid(flags))
                                {
                                    return true;
                                }
                                if (RValue* slot = OwnSlot(instance, id))
                                {
                                    read |= ReadSlot(out, slot, instance, instance, arrayIndex,
                                                     create, flag);
                                }
                                else if (RValue* inherited = PrototypeSlot(instance, id))
                                {
                                    read |= ReadSlot(out, inherited, instance, instance->prototype,
                                                     arrayIndex, create, flag);
                                }
                                return true;
                            });
        }
    }
    else if (selector == kSelectorGlobal)
    {
        read = GetObjectVariable(g_globalObject, id, arrayIndex, out, create, flag);
    }
    else if (selector == kSelectorNoone)
    {
        // Reading from noone counts as a success with the value undefined, so nothing is reported.
        SetUndefined(out);
        return true;
    }
    else if (selector >= kSelectorFirstInstanceId)
    {
        uint32_t flags = 0;
        VKObjectBase* instance = InstanceById(selector, &flags);
        // A missing or destroyed instance leaves g_variableNotFound false, so it gets the general
        // "Variable Get" text. The text about finding no instance is for the object index branch
        // below, which sets the mark.
        if (instance != nullptr && (flags & kSelectionFlagDestroyed) == 0)
        {
            read = ReadInstanceSlot(instance, id, arrayIndex, out, create, flag);
        }
    }
    else if (IsObjectIndex(selector))
    {
        VKObjectBase* instance = FirstValid(SelectionList::Object, selector, SelectionMatch::Exact);
        if (instance == nullptr)
        {
            instance = FirstValid(SelectionList::InstanceChange, selector, SelectionMatch::Exact);
        }
        if (instance == nullptr)
        {
            instance = FirstValid(SelectionList::ActivationChange, selector, SelectionMatch::Exact);
        }
        if (instance == nullptr)
        {
            g_variableNotFound = true;
        }
        else
        {
            read = ReadInstanceSlot(instance, id, arrayIndex, out, create, flag);
        }
    }
    // Self and other have no branch above, so they arrive here with read still false and are
    // reported.
    if (!read)
    {
        ReportFailedRead(selector, id, arrayIndex);
    }
    return read;
}

bool SetVariableById(int32_t selector, int32_t id, int32_t arrayIndex, const RValue* value)
{
    if (selector == kSelectorAll)
    {
        ForEachInstance(SelectionList::RoomActive, 0, SelectionMatch::Exact,
                        [&](VKObjectBase* instance, uint32_t flags) {
                            if (IsValid(flags))
                            {
                                WriteOwnSlot(instance, id, arrayIndex, value);
                            }
                            return true;
                        });
        return true;
    }
    // All was handled above, so the remaining negative selectors, global among them, are refused
    // without writing.
    if (selector < 0)
    {
        return false;
    }
    if (selector >= kSelectorFirstInstanceId)
    {
        uint32_t flags = 0;
        VKObjectBase* instance = InstanceById(selector, &flags);
        if (instance != nullptr && (flags & kSelectionFlagDestroyed) == 0)
        {
            WriteOwnSlot(instance, id, arrayIndex, value);
        }
        // True means that the selector was of a usable form, not that something was written: an
        // unknown or destroyed id gives true as well.
        return true;
    }
    auto write = [&](VKObjectBase* instance, uint32_t flags) {
        if (IsValid(flags))
        {
            WriteOwnSlot(instance, id, arrayIndex, value);
        }
        return true;
    };
    // Both lists share one callback that always continues, so every valid match is written. No
    // match at all still gives true.
    ForEachInstance(SelectionList::Object, selector, SelectionMatch::Exact, write);
    ForEachInstance(SelectionList::InstanceChange, selector, SelectionMatch::Exact, write);
    return true;
}

bool SetVariableByIdChecked(int32_t selector, int32_t id, int32_t arrayIndex, const RValue* value)
{
    bool result = false;
    if (selector == kSelectorAll)
    {
        if (!HasRoom())
        {
            return false;
        }
        bool found = false;
        ForEachInstance(SelectionList::RoomActive, 0, SelectionMatch::Exact,
                        [&](VKObjectBase* instance, uint32_t flags) {
                            if (IsValid(flags))
                            {
                                // Counts valid instances alone, so a room whose active instances
                                // are all destroyed or deactivated is reported as having none.
                                found = true;
                                // Each write replaces the result of the one before: true, true,
                                // false over three instances gives false.
                                result = SetObjectVariable(instance, id, arrayIndex, value);
                            }
                            return true;
                        });
        if (!found)
        {
            ReportRuntimeError("Unable to find any instance for object index '%d'", selector);
        }
        return result;
    }
    if (selector >= kSelectorFirstInstanceId)
    {
        uint32_t flags = 0;
        VKObjectBase* instance = InstanceById(selector, &flags);
        if (instance == nullptr)
        {
            ReportRuntimeError("Unable to find any instance for object index '%d'", selector);
        }
        else if ((flags & kSelectionFlagDestroyed) == 0)
        {
            result = SetObjectVariable(instance, id, arrayIndex, value);
        }
        return result;
    }
    if (!IsObjectIndex(selector))
    {
        return false;
    }
    bool found = false;
    auto write = [&](VKObjectBase* instance, uint32_t flags) {
        // Set before the flags are tested, so an invalid match prevents the report below. If every
        // match is invalid, the caller gets false and no error text.
        found = true;
        if (IsValid(flags))
        {
            result = SetObjectVariable(instance, id, arrayIndex, value);
        }
        return true;
    };
    ForEachInstance(SelectionList::Object, selector, SelectionMatch::Exact, write);
    ForEachInstance(SelectionList::InstanceChange, selector, SelectionMatch::Ancestry, write);
    ForEachInstance(SelectionList::ActivationChange, selector, SelectionMatch::Ancestry, write);
    if (!found)
    {
        ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", selector,
                           ObjectNameOr(selector, "(null)"));
    }
    return result;
}

// ---- Target values ------------------------------------------------------------------------------

bool GetTargetVariable(const RValue* target, int32_t id, int32_t arrayIndex, RValue* out,
                       bool create, bool flag)
{
    if (GetValueKind(target) != kKindObject)
    {
        // The selector read reports its own failures.
        return GetVariableById(ValueToInt32(target), id, arrayIndex, out, create, flag);
    }
    // The object path does not pass through GetVariableById, so the shared error state has to be
    // cleared here.
    ArrayIndexError.pending = false;
    g_variableNotFound = false;
    if (GetObjectVariable(target->obj, id, arrayIndex, out, create, flag))
    {
        return true;
    }
    if (ArrayIndexError.pending)
    {
        ArrayIndexError.pending = false;
        ReportRuntimeError("Variable Index [%d] out of range [%d] - %d.%d(%d,%d)",
                           ArrayIndexError.index, ArrayIndexError.length, kSelectorSelf, id, id,
                           arrayIndex);
    }
    else
    {
        // The interpreter's current self would be named here; no interpreter code runs.
        ReportRuntimeError("Unable to get variable %s from object %p\n", GetVariableName(id),
                           static_cast<void*>(nullptr));
    }
    return false;
}

void SetTargetVariable(const RValue* target, int32_t id, int32_t arrayIndex, const RValue* value)
{
    // An object is written directly; any other kind is converted to a number and used as a
    // selector. The results of both writes are dropped, so a caller who needs to know must use
    // SetTargetVariableChecked.
    if (GetValueKind(target) == kKindObject)
    {
        SetObjectVariable(target->obj, id, arrayIndex, value);
        return;
    }
    SetVariableById(ValueToInt32(target), id, arrayIndex, value);
}

bool SetTargetVariableChecked(const RValue* target, int32_t id, int32_t arrayIndex,
                              const RValue* value)
{
    if (IsNumberLike(target))
    {
        return SetVariableByIdChecked(ValueToInt32(target), id, arrayIndex, value);
    }
    if (GetValueKind(target) == kKindObject)
    {
        return SetObjectVariable(target->obj, id, arrayIndex, value);
    }
    return false;
}

VKObjectBase* FindFirstInstance(int32_t n)
{
    if (IsObjectIndex(n))
    {
        VKObjectBase* first = FirstValid(SelectionList::Object, n, SelectionMatch::Exact);
        if (first != nullptr)
        {
            // When the object's own list has a valid instance, the deferred lists can replace it:
            // an activation change wins over an instance change, which wins over the first one
            // found.
            if (VKObjectBase* changed =
                    FirstValid(SelectionList::InstanceChange, n, SelectionMatch::Ancestry))
            {
                first = changed;
            }
            if (VKObjectBase* activated =
                    FirstValid(SelectionList::ActivationChange, n, SelectionMatch::Ancestry))
            {
                return activated;
            }
            return first;
        }
    }
    uint32_t flags = 0;
    // Also tried for an object index whose own list had no valid instance. The flags are not
    // looked at, so the instance found by id may be destroyed or deactivated.
    if (VKObjectBase* instance = InstanceById(n, &flags))
    {
        return instance;
    }
    ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", n,
                       ObjectNameOr(n, "(null)"));
    return nullptr;
}

const char* GetTargetObjectName(VKObjectBase* self, VKObjectBase* other, int32_t selector)
{
    VKObjectBase* object = nullptr;
    uint32_t flags = 0;
    // Picks the object first and names it afterwards by its kind. Noone matches no case and
    // neither range in the default branch, so it ends as "<unknown_object>".
    switch (selector)
    {
        case kSelectorSelf:
            object = self;
            break;
        case kSelectorOther:
            object = other;
            break;
        case kSelectorAll:
            object = FirstValid(SelectionList::RoomActive, 0, SelectionMatch::Exact);
            break;
        case kSelectorGlobal:
            object = g_globalObject;
            break;
        default:
            if (IsObjectIndex(selector))
            {
                object = FirstValid(SelectionList::Object, selector, SelectionMatch::Exact);
            }
            else if (selector >= kSelectorFirstInstanceId)
            {
                object = InstanceById(selector, &flags);
            }
            break;
    }
    const char* name = nullptr;
    if (object != nullptr)
    {
        switch (object->objectKind)
        {
            case kObjectKindInstance:
                name = s_source != nullptr ? s_source->InstanceObjectName(object) : nullptr;
                break;
            case kObjectKindAccessor:
                name = "accessor";
                break;
            case kObjectKindMethod:
                name = "function";
                break;
            default:
                name = object->className;
                // A class name beginning with "___struct___" is shown as plain "struct". For
                // "kfl_Script_", the pointer moves past the prefix, so "kfl_Script_jump" is shown
                // as "jump". That result points into the class name itself and must not be freed
                // or outlive it.
                if (name != nullptr && StartsWith(name, "___struct___"))
                {
                    name = "struct";
                }
                else if (name != nullptr && StartsWith(name, "kfl_Script_"))
                {
                    name += std::strlen("kfl_Script_");
                }
                break;
        }
    }
    if (name == nullptr)
    {
        g_variableNotFound = true;
        return "<unknown_object>";
    }
    return name;
}

// ---- Global variables ---------------------------------------------------------------------------

bool GetGlobalVariable(int32_t id, int32_t arrayIndex, RValue* out, bool create)
{
    ResetOut(out);
    VKObjectBase* global = g_globalObject;
    if (global == nullptr)
    {
        return false;
    }
    // Even a plain read adds the slot when it is absent, unlike GetScopedVariable, which leaves
    // the global object as it is.
    RValue* slot = global->FindOrAddSlot(id);
    // With create, whatever the slot holds is replaced by an empty array unless it is an array
    // already, so the indexed read has an array to work on.
    if (create && GetValueKind(slot) != kKindArray)
    {
        PutNewArray(global, slot);
    }
    const bool read = ReadSlot(out, slot, global, global, arrayIndex, create, create);
    // The function lookup has to be evaluated first: a read of an unset slot may itself report
    // success, and testing read first would then skip the lookup.
    return ReadFunctionIfUnset(id, out) || read;
}

void SetGlobalVariable(int32_t id, int32_t arrayIndex, const RValue* value)
{
    VKObjectBase* global = g_globalObject;
    if (global == nullptr)
    {
        return;
    }
    const BarrierOwnerScope owner(global);
    RValue* slot = global->FindOrAddSlot(id);
    // Kind and attributes are taken before the store, which may change both. Afterwards a first
    // write gets the default attributes and a later write gets back the ones the slot had. A
    // variable cleared by DeleteScopedVariable is unset, so its next write counts as a first one.
    const bool wasUnset = GetValueKind(slot) == kKindUnset;
    const int32_t attributes = slot->flags;
    SetValueAtIndex(slot, value, global, arrayIndex);
    slot->flags = wasUnset ? kNewGlobalAttributes : attributes;
}

bool GetScopedVariable(int32_t id, int32_t arrayIndex, RValue* out)
{
    ResetOut(out);
    VKObjectBase* global = g_globalObject;
    if (global == nullptr)
    {
        return false;
    }
    RValue* slot = OwnSlot(global, id);
    // A slot left unset counts as absent, so a function with that name can still be found.
    if (slot == nullptr || GetValueKind(slot) == kKindUnset)
    {
        return ReadFunctionIfUnset(id, out);
    }
    if (GetValueKind(slot) == kKindAccessor)
    {
        // The getter is called directly with the global object as self, and arrayIndex plays no
        // part.
        JS_CallGetter(global, out, slot);
        return true;
    }
    return ReadSlot(out, slot, global, global, arrayIndex, false, false);
}

void SetScopedVariable(int32_t id, int32_t arrayIndex, const RValue* value)
{
    VKObjectBase* global = g_globalObject;
    if (global == nullptr)
    {
        return;
    }
    RValue* slot = OwnSlot(global, id);
    if (slot != nullptr && GetValueKind(slot) == kKindAccessor)
    {
        // The setter takes a non-const argument, so it is given a local value instead of the
        // caller's const one.
        RValue copy = *value;
        JS_CallSetter(global, &copy, slot);
        return;
    }
    SetGlobalVariable(id, arrayIndex, value);
}

// True means that the variable is not there afterwards, which includes one that never existed. The
// slot is not removed but emptied to unset, which GetScopedVariable treats as absent. A slot
// without the configurable attribute is kept and gives false.
bool DeleteScopedVariable(int32_t id)
{
    VKObjectBase* global = g_globalObject;
    RValue* slot = global != nullptr ? OwnSlot(global, id) : nullptr;
    if (slot == nullptr || GetValueKind(slot) == kKindUnset)
    {
        return true;
    }
    if ((slot->flags & kPropertyConfigurable) == 0)
    {
        return false;
    }
    FreeValue(slot);
    slot->i64 = 0;
    slot->flags = 0;
    slot->kind = kKindUnset;
    return true;
}

// ---- Saved games --------------------------------------------------------------------------------

namespace
{

void WriteNumber(GlobalVariableBuffer& buffer, double number)
{
    RValue value{};
    value.real = number;
    value.kind = kKindReal;
    buffer.WriteValue(&value);
}

// A whole number in [0, limit] read as a real value.
bool ReadCount(GlobalVariableBuffer& buffer, int64_t limit, int64_t* count)
{
    RValue value{};
    SetUndefined(&value);
    if (!buffer.ReadValue(&value))
    {
        return false;
    }
    // The kind is checked before the number is used. With limit 255, the value 255 passes, 256 and
    // -1 fail the range and 12.5 fails the floor test. NaN fails too, since its comparisons are
    // false.
    const bool ok = GetValueKind(&value) == kKindReal && value.real >= 0 && value.real <= limit &&
                    value.real == std::floor(value.real);
    if (ok)
    {
        *count = static_cast<int64_t>(value.real);
    }
    FreeValue(&value);
    return ok;
}

// Values read from a save, released unless handed on.
class ReadValues
{
public:
    // Runs on every way out of LoadGlobalVariables once the values exist, so the early returns for
    // a damaged save need no cleanup of their own.
    ~ReadValues()
    {
        for (RValue& value : values)
        {
            FreeValue(&value);
        }
    }
    std::vector<RValue> values;
};

}  // namespace

void SaveGlobalVariables(GlobalVariableBuffer& buffer)
{
    const int count = GetGlobalVariableCount();
    WriteNumber(buffer, count);
    RValue unset{};
    unset.kind = kKindUnset;
    for (int k = 0; k < count; ++k)
    {
        const RValue* slot =
            g_globalObject != nullptr ? OwnSlot(g_globalObject, kFirstUserVariableId + k) : nullptr;
        // A variable without a slot is written as unset and not left out, because the reader finds
        // variables by position. With 2 globals and 3 flag bytes, the buffer receives 1 + 2 + 1 +
        // 3 = 7 values.
        buffer.WriteValue(slot != nullptr ? slot : &unset);
    }
    const int length = GetGlobalFlagTableLength();
    WriteNumber(buffer, length);
    const uint8_t* flags = GetGlobalFlagTable();
    for (int i = 0; i < length; ++i)
    {
        WriteNumber(buffer, flags[i]);
    }
}

bool LoadGlobalVariables(GlobalVariableBuffer& buffer)
{
    RValue first{};
    SetUndefined(&first);
    if (!buffer.ReadValue(&first))
    {
        return false;
    }
    const bool number = GetValueKind(&first) == kKindReal;
    // Taken before the value is released. It means something only when number is true, which the
    // test below checks first.
    const double savedCount = first.real;
    FreeValue(&first);
    if (!number || savedCount != GetGlobalVariableCount())
    {
        ReportRuntimeError("Save game format has changed");
        return false;
    }
    // Everything is read before anything changes, so a damaged save leaves the game as it was.
    ReadValues read;
    const int count = GetGlobalVariableCount();
    read.values.resize(static_cast<size_t>(count));
    // Gives each element a proper value before reading starts, so the destructor can release all
    // of them even if the buffer ends halfway.
    for (RValue& value : read.values)
    {
        SetUndefined(&value);
    }
    for (RValue& value : read.values)
    {
        if (!buffer.ReadValue(&value))
        {
            return false;
        }
    }
    int64_t length = 0;
    // The length is limited to the table's size before it sizes the vector and the copy below, so
    // a damaged length cannot cause an oversized allocation or write.
    if (!ReadCount(buffer, kGlobalFlagTableSize, &length))
    {
        return false;
    }
    std::vector<uint8_t> flags(static_cast<size_t>(length));
    for (uint8_t& flag : flags)
    {
        int64_t byte = 0;
        if (!ReadCount(buffer, 255, &byte))
        {
            return false;
        }
        flag = static_cast<uint8_t>(byte);
    }
    // The first change to the game's state: every read that can fail lies above this point.
    // Element k goes back to id kFirstUserVariableId + k, the same order SaveGlobalVariables used.
    for (int k = 0; k < count; ++k)
    {
        SetGlobalVariable(kFirstUserVariableId + k, kNoArrayIndex, &read.values[k]);
    }
    // The table is set to the saved length before its pointer is fetched, so the copy goes into
    // the table as it is after the reset. A zero length skips the copy, as an empty vector's data
    // pointer may be null.
    ResetGlobalFlagTable(static_cast<int>(length));
    if (length > 0)
    {
        std::memcpy(GetGlobalFlagTable(), flags.data(), flags.size());
    }
    return true;
}

}  // namespace runner
