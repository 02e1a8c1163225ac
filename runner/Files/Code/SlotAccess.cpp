/*
 * Carries out reads and writes of variable slots, including array elements and properties that run
 * a getter or setter. SetValueAtIndex and PrepareArrayWrite turn a slot into an array where
 * needed, copy a shared array, refuse immutable ones and grow the store before an element is
 * touched; GetValueAtIndex does the reading, and with forWrite it yields a pointer to an inner
 * array for the next index. A bad index is noted in ArrayIndexError and the call returns normally.
 * Stored references are announced to the collector through write barriers, which use the owner
 * stack, the accessed object or the global object as the holder.
 */
#include "Files/Code/SlotAccess.h"

#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VKObjectBase.h"

namespace runner
{

ArrayIndexErrorRecord ArrayIndexError;
VKObjectBase* g_accessedObject = nullptr;
VKObjectBase* g_globalObject = nullptr;
RefDynamicArrayOfRValue* g_arrayWriteOwner = nullptr;

// Only fills the record and reports nothing itself. Index 7 on an array of 5 leaves index 7 and
// length 5 with pending set.
void SetArrayIndexError(int32_t index, int32_t length)
{
    ArrayIndexError.pending = true;
    ArrayIndexError.index = index;
    ArrayIndexError.index2 = 0;
    ArrayIndexError.length = length;
    ArrayIndexError.sentinel = -1;
}

namespace
{

// Slots of a native property accessor.
constexpr int kAccessorContext = 0;
constexpr int kAccessorGetter = 1;
constexpr int kAccessorSetter = 2;

// The object assumed to hold a slot being written: the innermost owner on the barrier stack, or
// the global object when the stack gives none.
VKObjectBase* TopOwnerOrGlobal()
{
    VKObjectBase* owner = BarrierTopOwner();
    return owner != nullptr ? owner : g_globalObject;
}

VKObjectBase* AccessedOrGlobal()
{
    return g_accessedObject != nullptr ? g_accessedObject : g_globalObject;
}

bool IsArrayValue(const RValue* value)
{
    return GetValueKind(value) == kKindArray;
}

// Drops the reference but does not prepare the slot for reuse; callers write a new value and kind
// into it afterwards.
void ReleaseSlot(RValue* slot)
{
    if (HoldsReference(slot->kind))
    {
        FreeValue(slot);
    }
}

// slot := an array value holding a new array (count 1, no owner).
RefDynamicArrayOfRValue* MakeArrayInSlot(RValue* slot)
{
    ReleaseSlot(slot);
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    slot->arr = array;
    slot->flags = 0;
    slot->kind = kKindArray;
    return array;
}

// The copy on write of a write through value: a private copy for the current self when another
// self owns the array and other values share it.
void ApplyCopyOnWrite(RValue* value)
{
    RefDynamicArrayOfRValue* array = value->arr;
    // An array owned by instance A and shared by two values is copied when B writes to it. With a
    // reference count of 1, or when A itself writes, it is changed in place.
    if (g_arrayCopyOnWrite && array->owner != g_currentSelf && array->refCount != 1)
    {
        value->arr = CopyArray(array, g_currentSelf);
        // The copy was put into the value directly, so the collector is told about it here.
        WriteBarrier(TopOwnerOrGlobal(), value->arr);
    }
}

// A cell that a refused element write hands to compiled code, which then assigns into it. What
// it holds is released before each reuse and never read.
RValue* DiscardSlot()
{
    // One cell serves every refused write, so a pointer to it is good only until the next refusal.
    static RValue discard = {};
    ReleaseSlot(&discard);
    SetUndefined(&discard);
    return &discard;
}

// Reads an accessor through its getter with argument index (an int64 value).
void CallAccessorGetter(VKObjectBase* accessor, VKObjectBase* self, RValue* out, int32_t index)
{
    auto getter = reinterpret_cast<CompiledScriptFunction>(accessor->slots[kAccessorGetter].ptr);
    auto* context = static_cast<VKObjectBase*>(accessor->slots[kAccessorContext].ptr);
    if (getter == nullptr)
    {
        ReportRuntimeError("Unable to get property");
        return;
    }
    // A stored context binds the accessor to that object; without one the getter runs on the
    // object the access was made through.
    VKObjectBase* target = context != nullptr ? context : self;
    if (target == nullptr)
    {
        ReportRuntimeError("Dynamically bound property called with NULL self");
        return;
    }
    RValue argument{};
    // The index is passed even for a read without one, in which case the getter receives
    // kNoArrayIndex.
    argument.i64 = index;
    argument.kind = kKindInt64;
    RValue* arguments[1] = {&argument};
    getter(target, target, out, 1, arguments);
    // The getter wrote its result straight into out, so a result that refers to an array or object
    // needs its barrier here.
    const uint32_t kind = GetValueKind(out);
    if (kind == kKindArray || kind == kKindObject || kind == kKindAccessor)
    {
        WriteBarrier(BarrierTopOwner(), kind == kKindArray ? out->arr : out->obj);
    }
}

}  // namespace

bool IsPropertyAccessorValue(const RValue* value)
{
    return value->kind == kKindObject && value->obj != nullptr &&
           value->obj->objectKind == kObjectKindProperty;
}

VKObjectBase* CreatePropertyAccessor(VKObjectBase* context, CompiledScriptFunction getter,
                                     CompiledScriptFunction setter)
{
    VKObjectBase* accessor = AllocateObject(3, kKindUnset, kObjectKindProperty, true);
    accessor->className = "Property";
    accessor->prototype = nullptr;
    // No property hooks and no prototype: its properties take the standard ones.
    accessor->flags |= kObjectFlagExtensible;
    // The order has to match kAccessorContext, kAccessorGetter and kAccessorSetter, by which the
    // slots are read back.
    void* pointers[3] = {context, reinterpret_cast<void*>(getter), reinterpret_cast<void*>(setter)};
    for (int i = 0; i < 3; ++i)
    {
        accessor->slots[i].ptr = pointers[i];
        accessor->slots[i].flags = 0;
        accessor->slots[i].kind = kKindPtr;
    }
    return accessor;
}

// ------------------------------------------------------------------------------------------------
// Writes
// ------------------------------------------------------------------------------------------------

void AssignToSlot(RValue* slot, const RValue* source, VKObjectBase* self, int32_t index)
{
    // An accessor in the slot is not overwritten: the write becomes a call of its setter, and the
    // slot keeps the accessor.
    if (IsPropertyAccessorValue(slot))
    {
        VKObjectBase* accessor = slot->obj;
        auto setter =
            reinterpret_cast<CompiledScriptFunction>(accessor->slots[kAccessorSetter].ptr);
        auto* context = static_cast<VKObjectBase*>(accessor->slots[kAccessorContext].ptr);
        if (setter == nullptr)
        {
            ReportRuntimeError("Unable to set property");
            return;
        }
        VKObjectBase* target = context != nullptr ? context : self;
        if (target == nullptr)
        {
            ReportRuntimeError("Dynamically bound property called with NULL self");
            return;
        }
        // The source is borrowed for the call, as built-in arguments are.
        RValue arguments[2] = {*source, {}};
        arguments[1].i64 = index;
        arguments[1].kind = kKindInt64;
        RValue* pointers[2] = {&arguments[0], &arguments[1]};
        RValue result{};
        result.kind = kKindUndefined;
        setter(target, target, &result, 1, pointers);
        // The setter's return value is not used, but it may hold a reference that has to be
        // dropped.
        ReleaseSlot(&result);
        return;
    }
    // Source and slot can be the same cell, and then there is nothing to assign.
    if (slot != source)
    {
        AssignValue(slot, source);
    }
}

// Returns the cell the caller is to assign into, and never null: refused writes get the discard
// cell. The pointer leads into the array's store, so it must be used before anything can grow that
// array.
RValue* PrepareArrayWrite(RValue* value, int32_t index)
{
    // Any value that is not an array is lost here: indexing a variable that held 5 replaces the 5
    // with a new array.
    if (!IsArrayValue(value) || value->arr == nullptr)
    {
        ReleaseSlot(value);
        // Clears the pointer just released, because MakeArrayInSlot runs ReleaseSlot on the same
        // slot again.
        value->ptr = nullptr;
        RefDynamicArrayOfRValue* array = MakeArrayInSlot(value);
        array->owner = g_currentSelf;
        WriteBarrier(TopOwnerOrGlobal(), array);
    }
    else
    {
        ApplyCopyOnWrite(value);
    }
    RefDynamicArrayOfRValue* array = value->arr;
    // Tested after the copy on write, so the flag examined is that of the array about to be
    // changed.
    if ((array->flags & kArrayFlagImmutable) != 0)
    {
        ReportRuntimeError("Unable to write to immutable array");
        return DiscardSlot();
    }
    if (index < 0)
    {
        // Compiled code assigns into what it gets: a negative index must not give null.
        SetArrayIndexError(index, array->length);
        return DiscardSlot();
    }
    // Index 5 on an array of 3 asks for 6 elements. The sum is made in 64 bits because the largest
    // int32 index plus 1 would overflow.
    if (index >= array->length && !array->Grow(int64_t{index} + 1))
    {
        return DiscardSlot();
    }
    return &array->items[index];
}

void SetValueAtIndex(RValue* slot, const RValue* source, VKObjectBase* self, int32_t index)
{
    // kNoArrayIndex stands for the slot as a whole; any other value, negative ones included, is
    // treated as an element index.
    const bool indexed = index != kNoArrayIndex;
    if (!indexed && !IsArrayValue(slot))
    {
        AssignToSlot(slot, source, self, index);
        return;
    }
    // Must come before the array is made below, or an indexed write would replace the accessor
    // with an array and its setter would not run.
    if (IsPropertyAccessorValue(slot))
    {
        AssignToSlot(slot, source, self, index);
        return;
    }
    if (!indexed)
    {
        // An array stored whole is claimed for the current self if nobody owns it yet, since the
        // owner decides later whether a write copies it.
        if (IsArrayValue(source) && source->arr != nullptr && source->arr->owner == nullptr)
        {
            source->arr->owner = g_currentSelf;
        }
        AssignValue(slot, source);
        return;
    }

    if (!IsArrayValue(slot) || slot->arr == nullptr)
    {
        RefDynamicArrayOfRValue* array = MakeArrayInSlot(slot);
        WriteBarrier(BarrierTopOwner(), array);
        array->owner = g_currentSelf;
    }
    else
    {
        ApplyCopyOnWrite(slot);
        // After the copy on write, because that step compares the owner the array had before this
        // write.
        slot->arr->SetOwnerIfNone();
    }
    RefDynamicArrayOfRValue* array = slot->arr;
    if ((array->flags & kArrayFlagImmutable) != 0)
    {
        ReportRuntimeError("Unable to write to immutable array");
        return;
    }
    if (index >= array->length)
    {
        // A source inside the old store moves with it.
        const RValue* oldItems = array->items;
        // For a[10] = a[2] the source lies in the store that is about to grow. Its offset, 2, is
        // kept and applied to the new store, as the old address may no longer be valid.
        const bool inside =
            oldItems != nullptr && source >= oldItems && source < oldItems + array->length;
        const ptrdiff_t offset = inside ? source - oldItems : 0;
        if (!array->Grow(int64_t{index} + 1))
        {
            return;
        }
        if (inside)
        {
            source = array->items + offset;
        }
    }
    // A negative index is below any length, so it passed the growth step without effect and is
    // refused here.
    if (index < 0)
    {
        SetArrayIndexError(index, array->length);
        return;
    }
    // While the array is on the owner stack, it is the holder that barriers see for the stored
    // element. Each push needs its matching pop, or later stores would be credited to this array.
    BarrierPushOwner(array);
    AssignToSlot(&array->items[index], source, self, index);
    BarrierPopOwners(1);
}

// Writes to the array as it stands, with no copy on write, so other values sharing it see the
// change. The kind is not checked: the caller must pass an array value. A null array is left alone
// without a report.
void SetArrayElement(RValue* arrayValue, const RValue* source, VKObjectBase* self, int32_t index)
{
    RefDynamicArrayOfRValue* array = arrayValue->arr;
    if (array == nullptr)
    {
        return;
    }
    if ((array->flags & kArrayFlagImmutable) != 0)
    {
        ReportRuntimeError("Unable to write to immutable array");
        return;
    }
    if (index < 0)
    {
        SetArrayIndexError(index, array->length);
        return;
    }
    if (index >= array->length && !array->Grow(int64_t{index} + 1))
    {
        return;
    }
    BarrierPushOwner(array);
    AssignToSlot(&array->items[index], source, self, index);
    BarrierPopOwners(1);
}

// ------------------------------------------------------------------------------------------------
// Reads
// ------------------------------------------------------------------------------------------------

namespace
{

// Reads one element into out or, with forWrite, leaves there a pointer to the element after making
// sure it is an array. False means the index was refused; out then holds 0.0, so the caller still
// has a number to go on with.
bool ReadArraySlot(RValue* out, RValue* slot, VKObjectBase* self, int32_t index, bool forWrite,
                   bool grow)
{
    RefDynamicArrayOfRValue* array = slot->arr;
    if (array != nullptr)
    {
        array->SetOwnerIfNone();
    }
    // Without an index the whole array value is assigned to out and no element is looked at.
    if (index == kNoArrayIndex)
    {
        AssignValue(out, slot);
        return true;
    }
    if (array != nullptr && forWrite && grow)
    {
        // A store that cannot grow leaves the index out of range: the read below refuses it.
        if (index >= array->length)
        {
            (void)array->Grow(int64_t{index} + 1);
        }
        if (g_arrayCopyOnWrite && array->owner != g_currentSelf)
        {
            slot->arr = CopyArray(array, g_currentSelf);
            array = slot->arr;
            WriteBarrier(AccessedOrGlobal(), array);
        }
    }
    if (array != nullptr && index >= 0 && index < array->length)
    {
        RValue* element = &array->items[index];
        if (!forWrite)
        {
            if (IsPropertyAccessorValue(element))
            {
                CallAccessorGetter(element->obj, self, out, index);
            }
            else
            {
                AssignValue(out, element);
            }
            // A plain read ends any pending nested write, so no owner from an earlier step may
            // remain.
            g_arrayWriteOwner = nullptr;
            return true;
        }
        // For a[2][3] = x this step handles the 2. Element 2 has to be an array before index 3 can
        // be applied, so any other content is replaced with a new one.
        if (!IsArrayValue(element))
        {
            RefDynamicArrayOfRValue* inner = MakeArrayInSlot(element);
            WriteBarrier(array, inner);
        }
        ReleaseSlot(out);
        // out borrows the element's address and is no copy, so it holds only as long as the store
        // stays where it is. g_arrayWriteOwner records the array that contains it.
        out->ptr = element;
        out->flags = 0;
        out->kind = kKindPtr;
        g_arrayWriteOwner = array;
        return true;
    }
    SetArrayIndexError(index, array != nullptr ? array->length : 0);
    ReleaseSlot(out);
    out->real = 0.0;
    out->flags = 0;
    out->kind = kKindReal;
    return false;
}

}  // namespace

bool GetValueAtIndex(RValue* out, RValue* slot, VKObjectBase* self, int32_t index, bool forWrite,
                     bool grow)
{
    if (IsArrayValue(slot))
    {
        return ReadArraySlot(out, slot, self, index, forWrite, grow);
    }
    // An indexed read made for writing turns the slot into an array first, releasing what it held.
    if (index != kNoArrayIndex && forWrite)
    {
        MakeArrayInSlot(slot);
        WriteBarrier(AccessedOrGlobal(), slot->arr);
        return ReadArraySlot(out, slot, self, index, forWrite, grow);
    }
    const bool accessor = IsPropertyAccessorValue(slot);
    // Unlike a bad index, this is reported as a runtime error, and neither out nor ArrayIndexError
    // is changed.
    if (index != kNoArrayIndex && !accessor)
    {
        ReportRuntimeError("trying to index a variable which is not an array");
        return false;
    }
    if (accessor)
    {
        CallAccessorGetter(slot->obj, self, out, index);
        return true;
    }
    AssignValue(out, slot);
    return true;
}

// Gives a borrowed pointer into the array's store, with no copy and no change of owner. A wrong
// kind or an index out of range gives null without an ArrayIndexError record; only an unset value
// is reported.
const RValue* ArrayElementForRead(const RValue* value, int32_t index)
{
    const uint32_t kind = GetValueKind(value);
    if (kind == kKindUnset)
    {
        ReportRuntimeError("ARRAY argument is unset");
        return nullptr;
    }
    if (kind != kKindArray || value->arr == nullptr || index < 0 || index >= value->arr->length)
    {
        return nullptr;
    }
    return &value->arr->items[index];
}

}  // namespace runner
