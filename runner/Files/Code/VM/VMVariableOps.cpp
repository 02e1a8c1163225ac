// The variable operations of the interpreter: push and pop of variables of every scope, the
// local, global and built-in pushes and the fast local store.
#include "Files/Code/VM/VMInternal.h"

#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/CCode.h"
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/ObjectIndex.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Code/VM/VMExec.h"
#include "Files/Code/VariableAccess.h"
#include "Files/Code/VariableNames.h"

#include <cstring>

namespace runner
{

// When set, a reference whose target cannot be resolved is quietly accepted instead of reported:
// ReadStackTarget then yields undefined and succeeds, and the two stack stores drop the value
// without a message. ReadStackElement does not consult it.
bool g_vmTolerateBadReferences = false;

namespace
{

// Gives error messages a printable name for any id. Negative ids are kept away from the lookup,
// for example the -1 that VM_DecodeVarRef sets when the instruction has no operand, and the result
// is never null, so it can go straight to a %s.
const char* VarName(int32_t id)
{
    const char* name = id >= 0 ? GetVariableName(id) : nullptr;
    return name != nullptr ? name : "<unknown variable>";
}

// Finds the number that stands for self in the push error message. Without a selection source, or
// when self is null or not an instance, the scope constant itself is returned, so the message
// still has a number to print.
int32_t SelfId(VKObjectBase* self)
{
    InstanceSelectionSource* source = GetInstanceSelectionSource();
    if (source != nullptr && self != nullptr && self->objectKind == kObjectKindInstance)
    {
        return source->InstanceId(self);
    }
    return kInstSelf;
}

bool IsNumberKind(uint32_t kind)
{
    return kind == kKindReal || kind == kKindInt32 || kind == kKindInt64 || kind == kKindBool;
}

// A value of object kind may still hold a null pointer. That case gives null here just like a
// value of another kind, so one test in the callers covers both.
VKObjectBase* ObjectOf(const RValue* value)
{
    return GetValueKind(value) == kKindObject ? value->obj : nullptr;
}

// Reads the -9 target: an object, or a number naming instances.
bool ReadStackTarget(VMExec* exec, const RValue* target, const VMVarRef& ref, RValue* out,
                     bool create, bool flag)
{
    // Numbers and strings are both turned into an int32 and used to look up the first matching
    // instance, so the string "12" reads from the same instance as the number 12.
    const uint32_t kind = GetValueKind(target);
    if (IsNumberKind(kind) || kind == kKindString)
    {
        const int32_t n = ValueToInt32(target);
        VKObjectBase* instance = FindFirstInstance(n);
        if (instance == nullptr)
        {
            ReportRuntimeError("Unable to find instance for object index %d", n);
            return false;
        }
        return GetObjectVariable(instance, ref.id, ref.index, out, create, flag);
    }
    if (VKObjectBase* object = ObjectOf(target))
    {
        return GetObjectVariable(object, ref.id, ref.index, out, create, flag);
    }
    // Object kind can only get here with a null pointer, since ObjectOf has already handled the
    // live ones. It is treated like undefined: tolerated or reported, depending on the global
    // switch.
    if (kind == kKindUndefined || kind == kKindUnset || kind == kKindObject)
    {
        if (g_vmTolerateBadReferences)
        {
            SetUndefined(out);
            return true;
        }
        ReportRuntimeError("Variable %s.%s(%d, %d) cannot be resolved.",
                           GetTargetObjectName(exec->self, exec->other, ref.instance),
                           VarName(ref.id), ref.id, ref.index);
        return false;
    }
    ReportRuntimeError("Unable to get object for index %d\n", ValueToInt32(target));
    return false;
}

// Reads container[key] for -10.
bool ReadStackElement(VMExec* exec, RValue* container, const RValue* key, const VMVarRef& ref,
                      RValue* out)
{
    const uint32_t kind = GetValueKind(container);
    if (kind == kKindArray)
    {
        // The key goes through a real and is then cut towards zero, so key 2.7 reads element 2.
        // Both flags to GetValueAtIndex are false because this path is a plain read.
        const int32_t index = static_cast<int32_t>(ValueToReal(key));
        return GetValueAtIndex(out, container, exec->self, index, false, false);
    }
    if (VKObjectBase* object = ObjectOf(container))
    {
        // Objects of class "Array" are read by index with the key as it stands. Every other object
        // is read by property name, so the key is first made into a string, and that temporary
        // must be freed after the lookup.
        if (object->className != nullptr && std::strcmp(object->className, "Array") == 0)
        {
            JS_GetIndexed(container, key, out);
        }
        else
        {
            RValue text{{0}, 0, kKindUndefined};
            JS_ToString(&text, key);
            JS_GetValue(object, out, GetValueString(&text));
            FreeValue(&text);
        }
        // A missing property comes back unset. It is made undefined here, so VM_PushVariable does
        // not raise its "not set before reading it" error for an absent key on an object.
        if (GetValueKind(out) == kKindUnset)
        {
            SetUndefined(out);
        }
        return true;
    }
    if (kind == kKindUndefined || kind == kKindUnset)
    {
        ReportRuntimeError("Variable %s.%s(%d, %d) cannot be resolved.",
                           GetTargetObjectName(exec->self, exec->other, ref.instance),
                           VarName(ref.id), ref.id, ref.index);
        return false;
    }
    // For the remaining kinds the container names an instance and the key is a variable id, not an
    // array index. With container 5 and key 12, variable 12 of the first instance found for 5 is
    // read, with no array index.
    VKObjectBase* instance = FindFirstInstance(ValueToInt32(container));
    if (instance == nullptr)
    {
        ReportRuntimeError("Unable to get object for index %d\n", ValueToInt32(container));
        return false;
    }
    return GetObjectVariable(instance, ValueToInt32(key), kNoArrayIndex, out, false, false);
}

// A slot whose value is no array gets a new empty array (a read for a following write).
void MakeArrayIn(RValue* slot, VKObjectBase* owner)
{
    // An existing array must be kept, because the write that follows changes one of its elements.
    // Any other value is released and lost, as it cannot hold elements.
    if (GetValueKind(slot) == kKindArray)
    {
        return;
    }
    FreeValue(slot);
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    // The owner is set before the array is put in the slot, so the slot never holds an array
    // without one.
    array->owner = owner;
    slot->arr = array;
    slot->flags = 0;
    slot->kind = kKindArray;
}

// The argument slot of a reference on the arguments scope: "argument" with its index, or one of
// the ids registered after it (argument0, argument1, ...). False for any other id.
bool ArgumentsSlot(const VMVarRef& ref, int32_t* slot)
{
    // Worked example with argumentId 40: id 40 takes the slot from ref.index, id 41 gives 41 - 40
    // - 1 = 0, and id 43 gives 2. Ids below 40 are refused, and so is every id when the lookup of
    // "argument" gives a negative result.
    const int32_t argumentId = VM_ArgumentId();
    if (argumentId < 0 || ref.id < argumentId)
    {
        return false;
    }
    *slot = ref.id == argumentId ? ref.index : ref.id - argumentId - 1;
    return true;
}

bool ReadArgument(VMExec* exec, int32_t slot, RValue* out)
{
    if (slot < 0)
    {
        return false;
    }
    // An argument the caller did not pass reads as undefined and counts as success. With argCount
    // 2, slot 1 copies the second argument and slot 2 gives undefined. Only a negative slot fails.
    // StoreArgument is stricter and refuses both ends.
    if (slot >= exec->argCount)
    {
        SetUndefined(out);
        return true;
    }
    AssignValue(out, &exec->args[slot]);
    return true;
}

// The read by scope; true when something was read.
bool ReadScope(VMExec* exec, const VMVarRef& ref, RValue* out, RValue* target, RValue* key)
{
    // The two flags come from the operand, not from the scope. The first says that a write
    // follows, so missing containers may be created; the second says that this write goes to an
    // element. Scopes that cannot create anything ignore them.
    const bool create = (ref.operand & kVarRefForWrite) != 0;
    const bool elementWrite = VM_VarRefIsElementWrite(ref.operand);
    switch (ref.instance)
    {
        case kInstSelf:
            return GetObjectVariable(exec->self, ref.id, ref.index, out, create, elementWrite);
        case kInstOther:
            return GetObjectVariable(exec->other, ref.id, ref.index, out, create, elementWrite);
        case kInstGlobal:
            return GetGlobalVariable(ref.id, ref.index, out, create);
        case kInstBuiltin:
            // The order of the tests matters. A global-flagged id goes to the globals even if its
            // number lies in the built-in range. Next, ids outside the range from
            // argument_relative to kLastBuiltinVariableId are taken as variables of self, and only
            // what is left reaches the built-in table.
            if (IsGlobalFlagged(ref.id))
            {
                return GetGlobalVariable(ref.id, ref.index, out, create);
            }
            if (ref.id < VM_ArgumentRelativeId() || ref.id > kLastBuiltinVariableId)
            {
                return GetObjectVariable(exec->self, ref.id, ref.index, out, create, elementWrite);
            }
            return GetBuiltinVariable(exec->self, ref.id, ref.index, out);
        case kInstLocal:
        {
            RValue* slot = VM_LocalSlot(exec, ref.id);
            if (slot == nullptr)
            {
                return false;
            }
            // The slot must hold an array before GetValueAtIndex runs, since a read for a write
            // wants the container and not the old scalar. MakeArrayIn therefore changes the local
            // itself, not just the result.
            if (create)
            {
                MakeArrayIn(slot, exec->self);
            }
            return GetValueAtIndex(out, slot, exec->self, ref.index, elementWrite, elementWrite);
        }
        case kInstSelfOrLocal:
            // Locals are tried first, through FindProperty, which is used here in place of
            // VM_LocalSlot so that a mere look does not add a slot. A missing slot, an unset one
            // or a failed index read all fall through to the variable of self.
            if (ref.id >= kVarRefUserBase && exec->locals != nullptr)
            {
                if (RValue* slot = exec->locals->FindProperty(ref.id))
                {
                    if (GetValueKind(slot) != kKindUnset &&
                        GetValueAtIndex(out, slot, exec->self, ref.index, false, false))
                    {
                        return true;
                    }
                }
            }
            return GetObjectVariable(exec->self, ref.id, ref.index, out, create, elementWrite);
        case kInstStackTarget:
            return ReadStackTarget(exec, target, ref, out, create, elementWrite);
        case kInstStackElement:
            return ReadStackElement(exec, target, key, ref, out);
        case kInstGlobalChain:
            return GetScopedVariable(ref.id, ref.index, out);
        case kInstCaptured:
        {
            // Captured ids carry kVarRefUserBase, so the slot number is the id minus that base.
            // The walk starts at the current locals and follows previous outwards; unset slots are
            // passed over, so the nearest scope with a set value wins. If none has one, the read
            // fails.
            const int32_t slot = ref.id - kVarRefUserBase;
            for (VKObjectBase* locals = exec->locals; locals != nullptr; locals = locals->previous)
            {
                if (slot >= 0 && static_cast<uint32_t>(slot) < locals->slotCount &&
                    locals->slots != nullptr && GetValueKind(&locals->slots[slot]) != kKindUnset)
                {
                    return GetValueAtIndex(out, &locals->slots[slot], exec->self, ref.index, false,
                                           false);
                }
            }
            return false;
        }
        case kInstArgumentScope:
            // The argument number is in the low byte and the next byte must be zero. Id 0x0003
            // reads argument 3, while 0x0103 is refused.
            if (((ref.id >> 8) & 0xFF) != 0)
            {
                return false;
            }
            return ReadArgument(exec, ref.id & 0xFF, out);
        // Succeeds and leaves the result unset on purpose. VM_PushVariable exempts this scope from
        // its check for unset values, so an unset value can be pushed.
        case kInstUnset:
            return true;
        case kInstArguments:
        {
            int32_t slot = 0;
            return ArgumentsSlot(ref, &slot) && ReadArgument(exec, slot, out);
        }
        case kInstStatic:
            if (exec->code == nullptr)
            {
                return false;
            }
            return GetObjectVariable(exec->code->GetStatics(), ref.id, ref.index, out, create,
                                     elementWrite);
        case kInstNoone:
            // Raises the flag that tells "no such instance" apart from "instance found, variable
            // missing". VM_PushVariable clears it before each read.
            g_variableNotFound = true;
            return false;
        default:
            // A non-negative instance is an object index or an instance id, and the read is left
            // to the instance lookup. Any other negative scope fails, and the caller words the
            // error.
            if (ref.instance >= 0)
            {
                return FindFirstInstanceVariable(ref.instance, ref.id, ref.index, out, create,
                                                 elementWrite);
            }
            return false;
    }
}

}  // namespace

// Decodes the reference and pops what it needs, returning the new stack pointer. The index lies on
// top of the instance, so it has to be read first. A target or key value is left on the stack for
// the caller. ref->index is written only when the operand says that an index is present; otherwise
// it keeps what the struct held.
uint8_t* VM_DecodeVarRef(uint32_t word, const uint8_t* operand, uint8_t* sp, VMVarRef* ref)
{
    ref->instance = VM_Immediate(word);
    if (!VM_HasOperand(word))
    {
        ref->id = -1;
        ref->operand = 0;
        return sp;
    }
    const uint32_t op = VM_Read<uint32_t>(operand);
    ref->operand = op;
    ref->id = VM_VarRefId(op);
    if (VM_VarRefHasIndex(op))
    {
        ref->index = VM_Read<int32_t>(sp);
        sp += 4;
    }
    // Without the immediate flag the instance taken from the instruction word is replaced by the
    // one on the stack.
    if ((op & kVarRefImmediate) == 0)
    {
        ref->instance = VM_Read<int32_t>(sp);
        sp += 4;
    }
    // Shifts a small number into the instance id range, so 7 becomes kVarRefUserBase + 7. It comes
    // after the stack read because it must apply to whichever instance was chosen in the end.
    if ((op & kVarRefInstanceId) != 0)
    {
        ref->instance += kVarRefUserBase;
    }
    return sp;
}

// Adds the slot when it does not exist yet, so even a read can grow the locals. Null comes back
// only when there are no locals or the slot number is negative; callers must test for both.
RValue* VM_LocalSlot(VMExec* exec, int32_t slot)
{
    if (exec->locals == nullptr || slot < 0)
    {
        return nullptr;
    }
    return exec->locals->FindOrAddSlot(slot);
}

int32_t VM_ArgumentRelativeId()
{
    static int32_t id = -2;
    // Both -2 (not looked up yet) and -1 count as unresolved, so the search is repeated until the
    // name is found and is cached from then on.
    if (id == -2 || id == -1)
    {
        id = FindBuiltinVariable("argument_relative");
    }
    // The fallback lies one past the last built-in id. In the built-in scope every id is then
    // either below this value or above the last id, so the range is empty and all such ids go to
    // self.
    return id < 0 ? kLastBuiltinVariableId + 1 : id;
}

int32_t VM_ArgumentId()
{
    return FindBuiltinVariable("argument");
}

// ---- Push of a variable
// --------------------------------------------------------------------------

uint8_t* VM_PushVariable(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    VMVarRef ref;
    sp = VM_DecodeVarRef(word, operand, sp, &ref);
    RValue* target = nullptr;
    RValue* key = nullptr;
    RValue* slot = nullptr;
    // For the two stack scopes the operands stay on the stack during the read, and target and key
    // point straight into it. The target is on top and the key one RValue further. slot marks the
    // place that will receive the result.
    if (ref.instance == kInstStackTarget)
    {
        target = VM_AsValue(sp);
        slot = target;
    }
    else if (ref.instance == kInstStackElement)
    {
        target = VM_AsValue(sp);
        key = VM_AsValue(sp + sizeof(RValue));
        slot = key;
    }
    // Starts as unset so that a read which claims success but writes nothing can be noticed below.
    // The not-found flag and the pending index error are shared state and must be cleared first,
    // or an earlier failure would be reported for this read.
    RValue result{{0}, 0, kKindUnset};
    g_variableNotFound = false;
    ArrayIndexError.pending = false;
    const bool ok = ReadScope(exec, ref, &result, target, key);
    if (ref.instance == kInstStackElement && ObjectOf(target) != nullptr &&
        GetValueKind(&result) == kKindUnset)
    {
        SetUndefined(&result);
    }
    if (ok && GetValueKind(&result) == kKindUnset && ref.instance != kInstUnset)
    {
        VMError(exec, "Variable %s.%s(%d, %d) not set before reading it.",
                GetTargetObjectName(exec->self, exec->other, ref.instance), VarName(ref.id), ref.id,
                ref.index);
    }
    else if (!ok)
    {
        if (ArrayIndexError.pending)
        {
            ArrayIndexError.pending = false;
            VMError(
                exec,
                "Push :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
                ArrayIndexError.index, ArrayIndexError.length, ref.instance, VarName(ref.id),
                ref.id, ref.index);
        }
        else if (ref.instance == kInstNoone ||
                 (ref.instance >= 0 && ref.instance < kVarRefUserBase && g_variableNotFound))
        {
            // Instances from 0 up to kVarRefUserBase are object indexes, which may have a name;
            // noone is negative, so it gets no name lookup and prints as "<undefined>".
            InstanceSelectionSource* source = GetInstanceSelectionSource();
            const char* name =
                source != nullptr && ref.instance >= 0 ? source->ObjectName(ref.instance) : nullptr;
            VMError(exec, "Unable to find any instance for object index '%d' name '%s'",
                    ref.instance, name != nullptr ? name : "<undefined>");
        }
        else
        {
            VMError(exec, "Push :: Execution Error - Variable Get %d.%s(%d, %d)",
                    ref.instance == kInstSelf ? SelfId(exec->self) : ref.instance, VarName(ref.id),
                    ref.id, ref.index);
        }
    }
    if (slot != nullptr)
    {
        // The result overwrites an operand instead of being pushed. For a target alone sp stays
        // put. For target and key the target is freed, sp moves up one RValue and the key's place
        // takes the result: two values go and one remains. The old value must be freed before the
        // copy.
        if (key != nullptr)
        {
            FreeValue(target);
            sp += sizeof(RValue);
        }
        FreeValue(slot);
        std::memcpy(slot, &result, sizeof result);
        return sp;
    }
    // The stack grows downwards, so a push subtracts first. The bytes are moved and result is not
    // freed afterwards, since the stack entry now owns whatever it refers to.
    sp -= sizeof(RValue);
    std::memcpy(sp, &result, sizeof result);
    return sp;
}

uint8_t* DoPushLocal(uint32_t, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    const int32_t slotIndex = VM_VarRefId(VM_Read<uint32_t>(operand));
    RValue value{{0}, 0, kKindUnset};
    if (RValue* slot = VM_LocalSlot(exec, slotIndex))
    {
        // Takes a proper copy, so the pushed value and the local can be released independently.
        // The raw memcpy at the end then hands that copy to the stack.
        InitValueCopy(&value, slot);
    }
    if (GetValueKind(&value) == kKindUnset)
    {
        VMError(exec, "local variable %s(%d) not set before reading it.", VarName(slotIndex),
                slotIndex);
        // If VMError returns, the stack still receives one entry, and it is undefined rather than
        // unset.
        SetUndefined(&value);
    }
    sp -= sizeof(RValue);
    std::memcpy(sp, &value, sizeof value);
    return sp;
}

uint8_t* DoPushGlobal(uint32_t, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    const int32_t slotIndex = VM_VarRefId(VM_Read<uint32_t>(operand));
    RValue value{{0}, 0, kKindUnset};
    // With no global object the value stays unset and takes the same error path as a global that
    // was never assigned. FindOrAddSlot may add the slot during this read.
    if (VKObjectBase* global = GetGlobalObject())
    {
        InitValueCopy(&value, global->FindOrAddSlot(slotIndex));
    }
    if (GetValueKind(&value) == kKindUnset)
    {
        VMError(exec, "global variable name '%s' index (%d) not set before reading it.",
                VarName(slotIndex), slotIndex);
        SetUndefined(&value);
    }
    sp -= sizeof(RValue);
    std::memcpy(sp, &value, sizeof value);
    return sp;
}

uint8_t* DoPushBuiltin(uint32_t, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    const int32_t row = VM_VarRefId(VM_Read<uint32_t>(operand));
    RValue value{{0}, 0, kKindUndefined};
    if (row < GetBuiltinVariableCount())
    {
        // Read without a self and without an array index, so this push is for built-ins that need
        // neither. An index past the table reports an error and pushes the initial undefined,
        // which keeps the stack depth the same on every path.
        GetBuiltinVariable(nullptr, row, kNoArrayIndex, &value);
        if (GetValueKind(&value) == kKindUnset)
        {
            SetUndefined(&value);
        }
    }
    else
    {
        VMError(exec, "DoPushBuiltin :: variable index is out of range %d max is %d", row,
                GetBuiltinVariableCount());
    }
    sp -= sizeof(RValue);
    std::memcpy(sp, &value, sizeof value);
    return sp;
}

// ---- Pop
// -----------------------------------------------------------------------------------------

namespace
{

bool StoreStackTarget(VMExec* exec, const RValue* target, const VMVarRef& ref, const RValue* value)
{
    const uint32_t kind = GetValueKind(target);
    // Only number kinds name instances here; a string target, which ReadStackTarget would convert,
    // is treated as unresolved.
    if (IsNumberKind(kind))
    {
        return SetVariableByIdChecked(ValueToInt32(target), ref.id, ref.index, value);
    }
    if (VKObjectBase* object = ObjectOf(target))
    {
        return SetObjectVariable(object, ref.id, ref.index, value);
    }
    if (!g_vmTolerateBadReferences)
    {
        ReportRuntimeError("Variable %s.%s(%d, %d) cannot be resolved.",
                           GetTargetObjectName(exec->self, exec->other, ref.instance),
                           VarName(ref.id), ref.id, ref.index);
    }
    // Returns true although nothing was stored. The problem was already reported or is tolerated,
    // and false would make DoPop add a second message about a read-only variable.
    return true;
}

bool StoreStackElement(VMExec* exec, RValue* container, const RValue* key, const VMVarRef& ref,
                       const RValue* value)
{
    if (GetValueKind(container) == kKindArray)
    {
        SetValueAtIndex(container, value, exec->self, static_cast<int32_t>(ValueToReal(key)));
        return true;
    }
    if (VKObjectBase* object = ObjectOf(container))
    {
        RValue text{{0}, 0, kKindUndefined};
        if (JS_ToString(&text, key) != kConvertDone)
        {
            FreeValue(&text);
            ReportRuntimeError("could not convert array-style access key to a string");
            return true;
        }
        const char* name = GetValueString(&text);
        RValue* existing = object->FindProperty(LookupVariableId(name));
        // A byte copy, because the calls below take a non-const value. It owns nothing of its own
        // and is not freed here; DoPop releases the original.
        RValue stored;
        std::memcpy(&stored, value, sizeof stored);
        // An accessor property must run its setter. A plain put is used only when the property is
        // missing or holds an ordinary value.
        if (existing != nullptr && GetValueKind(existing) == kKindAccessor)
        {
            JS_CallSetter(object, &stored, existing);
        }
        else
        {
            JS_Put(object, &stored, name, false);
        }
        FreeValue(&text);
        return true;
    }
    if (!g_vmTolerateBadReferences)
    {
        // The key is converted only to print it in the message.
        RValue text{{0}, 0, kKindUndefined};
        JS_ToString(&text, key);
        ReportRuntimeError("Variable %s[%s](%d, %d) cannot be resolved.",
                           GetTargetObjectName(exec->self, exec->other, ref.instance),
                           GetValueString(&text), ref.id, ref.index);
        FreeValue(&text);
    }
    (void)ref;
    return true;
}

bool StoreArgument(VMExec* exec, int32_t slot, const RValue* value)
{
    if (slot < 0 || slot >= exec->argCount)
    {
        return false;
    }
    AssignValue(&exec->args[slot], value);
    return true;
}

// The store by scope; false when the store failed. An invalid scope reports itself.
bool StoreScope(VMExec* exec, const VMVarRef& ref, const RValue* value, RValue* target, RValue* key)
{
    switch (ref.instance)
    {
        case kInstSelf:
            return SetObjectVariable(exec->self, ref.id, ref.index, value);
        case kInstOther:
            return SetObjectVariable(exec->other, ref.id, ref.index, value);
        case kInstGlobal:
            SetGlobalVariable(ref.id, ref.index, value);
            return true;
        case kInstBuiltin:
            if (IsGlobalFlagged(ref.id))
            {
                SetGlobalVariable(ref.id, ref.index, value);
                return true;
            }
            if (ref.id < VM_ArgumentRelativeId() || ref.id > kLastBuiltinVariableId)
            {
                return SetObjectVariable(exec->self, ref.id, ref.index, value);
            }
            {
                // Within the built-in range, a missing record or one marked not writable is
                // reported here by name. Returning true keeps DoPop from reporting the same
                // failure again.
                const BuiltinVariableRecord* record = GetBuiltinVariableRecord(ref.id);
                if (record == nullptr || record->writable == 0)
                {
                    ReportRuntimeError("unable to set built in variable %s\n", VarName(ref.id));
                    return true;
                }
            }
            return SetBuiltinVariable(exec->self, ref.id, ref.index, value);
        case kInstLocal:
        {
            RValue* slot = VM_LocalSlot(exec, ref.id);
            if (slot == nullptr)
            {
                return false;
            }
            SetValueAtIndex(slot, value, exec->self, ref.index);
            return true;
        }
        case kInstSelfOrLocal:
            if (IsGlobalFlagged(ref.id))
            {
                SetGlobalVariable(ref.id, ref.index, value);
                return true;
            }
            return SetObjectVariable(exec->self, ref.id, ref.index, value);
        case kInstStackTarget:
            return StoreStackTarget(exec, target, ref, value);
        case kInstStackElement:
            return StoreStackElement(exec, target, key, ref, value);
        case kInstGlobalChain:
            SetScopedVariable(ref.id, ref.index, value);
            return true;
        case kInstCaptured:
        {
            // Same walk as the captured read: the nearest scope with a set slot is changed. An
            // unset slot is never filled, so a store cannot create a captured variable and fails
            // if no scope has it.
            const int32_t slot = ref.id - kVarRefUserBase;
            for (VKObjectBase* locals = exec->locals; locals != nullptr; locals = locals->previous)
            {
                if (slot >= 0 && static_cast<uint32_t>(slot) < locals->slotCount &&
                    locals->slots != nullptr && GetValueKind(&locals->slots[slot]) != kKindUnset)
                {
                    SetValueAtIndex(&locals->slots[slot], value, exec->self, ref.index);
                    return true;
                }
            }
            return false;
        }
        case kInstArgumentScope:
            if (((ref.id >> 8) & 0xFF) != 0)
            {
                // The error prints the argument number and the second byte separately, so id
                // 0x0103 shows as '3 / 1'. True is returned because it has been reported.
                VMError(exec, "Unable to find any instance for argument scope '%d / %d'",
                        ref.id & 0xFF, (ref.id >> 8) & 0xFF);
                return true;
            }
            return StoreArgument(exec, ref.id & 0xFF, value);
        case kInstArguments:
        {
            int32_t slot = 0;
            return ArgumentsSlot(ref, &slot) && StoreArgument(exec, slot, value);
        }
        case kInstStatic:
            if (exec->code == nullptr)
            {
                return false;
            }
            return SetObjectVariable(exec->code->GetStatics(), ref.id, ref.index, value);
        default:
            if (ref.instance >= 0)
            {
                return SetVariableByIdChecked(ref.instance, ref.id, ref.index, value);
            }
            VMError(exec, "Pop :: Execution Error - Variable references invalid object (%d).%s",
                    ref.instance, VarName(ref.id));
            return true;
    }
}

// Delete mode: pushes a bool value.
uint8_t* PopDelete(VMExec* exec, const VMVarRef& ref, uint8_t* sp, RValue* target, RValue* key)
{
    // The answer has bool kind but is kept in the real field as 1.0 or 0.0. It begins as false, so
    // a case that deletes nothing needs no further work.
    RValue result{{0}, 0, kKindBool};
    result.real = 0.0;
    switch (ref.instance)
    {
        case kInstStackTarget:
        case kInstStackElement:
            if (GetValueKind(target) == kKindUnset)
            {
                ThrowReferenceError("Cannot find variable to delete");
                return sp;
            }
            // Only an element of an object can be deleted here. A container of another kind, and
            // the target scope without a key, leave the answer at false.
            if (ref.instance == kInstStackElement && ObjectOf(target) != nullptr)
            {
                RValue text{{0}, 0, kKindUndefined};
                JS_ToString(&text, key);
                RValue deleted{{0}, 0, kKindUndefined};
                DeletePropertyOf(target->obj, &deleted, GetValueString(&text), false);
                result.real = ValueToBool(&deleted) ? 1.0 : 0.0;
                FreeValue(&deleted);
                FreeValue(&text);
            }
            break;
        case kInstCaptured:
        {
            const int32_t slot = ref.id - kVarRefUserBase;
            for (VKObjectBase* locals = exec->locals; locals != nullptr; locals = locals->previous)
            {
                if (slot >= 0 && static_cast<uint32_t>(slot) < locals->slotCount &&
                    locals->slots != nullptr && GetValueKind(&locals->slots[slot]) != kKindUnset)
                {
                    RValue* found = &locals->slots[slot];
                    // Only a slot with flag bit 2 may be deleted. It becomes undefined, not unset,
                    // so later walks still find it. The search ends at this slot either way, so an
                    // outer variable with the same id is never touched.
                    if ((found->flags & 2) != 0)
                    {
                        FreeValue(found);
                        SetUndefined(found);
                        result.real = 1.0;
                    }
                    break;
                }
            }
            break;
        }
        case kInstGlobalChain:
            result.real = DeleteScopedVariable(ref.id) ? 1.0 : 0.0;
            break;
        case kInstLocal:
        {
            RValue* slot = VM_LocalSlot(exec, ref.id);
            // Nothing is removed from the locals; the answer is true only if the slot already
            // holds undefined.
            result.real = slot != nullptr && GetValueKind(slot) == kKindUndefined ? 1.0 : 0.0;
            break;
        }
        case kInstArgumentScope:
            break;
        default:
            VMError(exec, "Pop :: Execution Error - Variable references invalid object (%d).%s",
                    ref.instance, VarName(ref.id));
            break;
    }
    // Operands are freed only now because the cases above read them in place. Afterwards the
    // single bool is pushed, so an element delete takes two values and leaves one.
    if (target != nullptr)
    {
        FreeValue(target);
        sp += sizeof(RValue);
    }
    if (key != nullptr)
    {
        FreeValue(key);
        sp += sizeof(RValue);
    }
    sp -= sizeof(RValue);
    std::memcpy(sp, &result, sizeof result);
    return sp;
}

// The pops' value conversion; false for a type with no value form.
bool PopValue(uint32_t type, bool variableForm, uint8_t*& sp, RValue* value)
{
    // Each case must advance sp by exactly the size it read, or all later pops go wrong. On an
    // unknown type neither sp nor value is touched.
    switch (type)
    {
        case kVMTypeDouble:
            *value = VM_Real(VM_Read<double>(sp));
            sp += 8;
            return true;
        case kVMTypeInt32:
            *value = VM_Real(VM_Read<int32_t>(sp));
            sp += 4;
            return true;
        case kVMTypeInt64:
            // The variable form keeps all 64 bits as an int64 value. The other form turns it into
            // a double, which is exact only up to 2^53 in magnitude.
            if (variableForm)
            {
                value->i64 = VM_Read<int64_t>(sp);
                value->flags = 0;
                value->kind = kKindInt64;
            }
            else
            {
                *value = VM_Real(static_cast<double>(VM_Read<int64_t>(sp)));
            }
            sp += 8;
            return true;
        case kVMTypeBool:
            *value = VM_Real(VM_Read<int32_t>(sp) != 0 ? 1.0 : 0.0);
            value->kind = kKindBool;
            sp += 4;
            return true;
        case kVMTypeString:
            // The pointer moves from the stack into the value with no new reference taken here, so
            // freeing the value later also settles the stack's share.
            value->str = VM_Read<StringRef*>(sp);
            value->flags = 0;
            value->kind = kKindString;
            sp += 8;
            return true;
        case kVMTypeVariable:
            std::memcpy(value, sp, sizeof(RValue));
            sp += sizeof(RValue);
            return true;
        default:
            return false;
    }
}

}  // namespace

uint8_t* DoPop(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    const uint32_t form = VM_FirstType(word);
    const uint32_t valueType = VM_SecondType(word);
    // This form rearranges the stack and touches no variable. The top item of s bytes is lifted
    // out, the next k bytes slide down to sp, and the item is put behind them. With a 16-byte item
    // and low byte 4, k is 16 and two 16-byte items trade places. The second byte then moves sp in
    // steps of 4. An item must fit the 16 bytes of saved.
    if (form == kVMTypeShort)
    {
        const int32_t s = VM_ItemSize(valueType);
        const int32_t k = 4 * static_cast<int8_t>(word & 0xFF);
        uint8_t saved[16];
        std::memcpy(saved, sp, static_cast<size_t>(s));
        if (k > 0)
        {
            std::memmove(sp, sp + s, static_cast<size_t>(k));
        }
        std::memcpy(sp + k, saved, static_cast<size_t>(s));
        return sp + 4 * static_cast<int8_t>((word >> 8) & 0xFF);
    }
    if (form != kVMTypeVariable && form != kVMTypeInt32)
    {
        VMError(exec, "Pop :: Execution Error - Instruction malformed");
        return sp;
    }
    VMVarRef ref;
    RValue value{{0}, 0, kKindUndefined};
    RValue* target = nullptr;
    RValue* key = nullptr;
    RValue targetCopy{{0}, 0, kKindUndefined};
    RValue keyCopy{{0}, 0, kKindUndefined};
    bool deleteMode = false;
    // The two forms differ in stack order. Here the reference parts (index, instance, target, key)
    // lie on top and the value beneath them; in the int32 form the value is on top and must be
    // popped before the reference can be decoded.
    if (form == kVMTypeVariable)
    {
        sp = VM_DecodeVarRef(word, operand, sp, &ref);
        if (ref.instance == kInstStackTarget || ref.instance == kInstStackElement)
        {
            target = VM_AsValue(sp);
            if (ref.instance == kInstStackElement)
            {
                key = VM_AsValue(sp + sizeof(RValue));
            }
        }
        // Delete and clear have no value to store, so they must branch off before PopValue would
        // take bytes that belong to something else.
        if (valueType == kVMTypeDelete)
        {
            return PopDelete(exec, ref, sp, target, key);
        }
        if (valueType == kVMTypeClear)
        {
            if (ref.instance == kInstCaptured && ref.id != kVarRefUserBase &&
                exec->locals != nullptr)
            {
                RValue* slot = exec->locals->FindOrAddSlot(ref.id);
                FreeValue(slot);
                SetUndefined(slot);
            }
            return sp;
        }
        if (target != nullptr)
        {
            // Moves the operands into local copies, so sp can go past them to the value while
            // StoreScope can still use them. The stack entries are dead after this, and the copies
            // are freed at the end.
            std::memcpy(&targetCopy, target, sizeof targetCopy);
            sp += sizeof(RValue);
            if (key != nullptr)
            {
                std::memcpy(&keyCopy, key, sizeof keyCopy);
                sp += sizeof(RValue);
            }
        }
        if (valueType > kVMTypeClear || valueType == kVMTypeFloat ||
            valueType == kVMTypeDebugString || !PopValue(valueType, true, sp, &value))
        {
            VMError(exec, "Pop :: Execution Engine");
            return sp;
        }
    }
    else
    {
        if (valueType > kVMTypeString || valueType == kVMTypeFloat ||
            !PopValue(valueType, false, sp, &value))
        {
            VMError(exec, "Pop :: Execution Engine");
            return sp;
        }
        sp = VM_DecodeVarRef(word, operand, sp, &ref);
        if (ref.instance == kInstStackTarget || ref.instance == kInstStackElement)
        {
            std::memcpy(&targetCopy, sp, sizeof targetCopy);
            sp += sizeof(RValue);
            if (ref.instance == kInstStackElement)
            {
                std::memcpy(&keyCopy, sp, sizeof keyCopy);
                sp += sizeof(RValue);
            }
        }
    }
    (void)deleteMode;
    const bool hasTarget = ref.instance == kInstStackTarget || ref.instance == kInstStackElement;
    // Cleared so that a failure below is described as an index error only if this very store
    // caused it.
    ArrayIndexError.pending = false;
    const bool ok = StoreScope(exec, ref, &value, hasTarget ? &targetCopy : nullptr,
                               ref.instance == kInstStackElement ? &keyCopy : nullptr);
    if (!ok)
    {
        if (ArrayIndexError.pending)
        {
            ArrayIndexError.pending = false;
            VMError(exec,
                    "Pop :: Execution Error - Variable Index [%d] out of range [%d] - %d.%s(%d,%d)",
                    ArrayIndexError.index, ArrayIndexError.length, ref.instance, VarName(ref.id),
                    ref.id, ref.index);
        }
        else
        {
            VMError(exec, "Pop :: Execution Error - Variable set failed %s - read only variable?",
                    VarName(ref.id));
        }
    }
    // The popped values belong to this function, so they are released whether or not the store
    // succeeded. In scopes without stack operands the two copies are still the undefined values
    // they started as.
    FreeValue(&value);
    FreeValue(&targetCopy);
    FreeValue(&keyCopy);
    return sp;
}

// Short path for a store to a local whose value lies on the stack as a full RValue. It skips the
// type conversion and scope choice of DoPop, so it must only be used where that layout is certain.
uint8_t* PopLocalFast(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExec* exec)
{
    const uint32_t op = VM_Read<uint32_t>(operand);
    int32_t index = kVMNoIndex;
    if (VM_VarRefHasIndex(op))
    {
        index = VM_Read<int32_t>(sp);
        sp += 4;
    }
    // DoPop decodes the operand again from the start, so an index already popped has to be given
    // back: 4 bytes were added to sp above, and the same 4 are taken off before the call.
    if ((op & kVarRefImmediate) == 0)
    {
        // The instance is on the stack: the general form decides the scope.
        sp -= VM_VarRefHasIndex(op) ? 4 : 0;
        return DoPop(word, sp, operand, exec);
    }
    RValue value;
    std::memcpy(&value, sp, sizeof value);
    sp += sizeof(RValue);
    // Without a slot the value is dropped with no error, but it has still been popped and is still
    // freed, so the stack stays balanced.
    if (RValue* slot = VM_LocalSlot(exec, VM_VarRefId(op)))
    {
        SetValueAtIndex(slot, &value, exec->self, index);
    }
    FreeValue(&value);
    return sp;
}

}  // namespace runner
