/*
 * Links a weak reference and its target both ways: the reference holds a plain pointer, and the
 * target's list holds the reference. Unbind undoes both sides, so a reference freed through
 * FreeContents leaves no stale pointer in a live target. GetRef reads the pointer for scripts and
 * gives undefined once it is null.
 */
#include "Files/Code/CWeakRef.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableNames.h"

namespace runner
{

CWeakRef::CWeakRef()
{
    objectKind = kObjectKindWeakRef;
    className = "WeakRef";
    RValue* ref = FindOrAddSlot(FindOrAddVariableId("ref"));
    ref->obj = CreatePropertyAccessor(nullptr, GetRef, nullptr);
    ref->flags = 0;
    ref->kind = kKindObject;
    RegisterNewObject(this);
}

bool CWeakRef::MarkDeep(uint32_t* bitmap, int bitCount)
{
    // The target is not marked: the reference does not keep it alive.
    return VKObjectBase::MarkDeep(bitmap, bitCount);
}

void CWeakRef::Unbind()
{
    if (target == nullptr)
    {
        return;
    }
    for (uint32_t i = 0; i < target->weakRefCount; ++i)
    {
        if (target->weakRefs[i] == this)
        {
            // The last element fills the gap, so order is not kept: removing B from A, B, C, D
            // leaves A, D, C and a count of 3.
            target->weakRefs[i] = target->weakRefs[target->weakRefCount - 1];
            --target->weakRefCount;
            break;
        }
    }
    target = nullptr;
}

void CWeakRef::SetTarget(VKObjectBase* newTarget)
{
    if (target != nullptr && target != newTarget)
    {
        Unbind();
    }
    target = newTarget;
}

void CWeakRef::DetachWeakRefs()
{
    Unbind();
    VKObjectBase::DetachWeakRefs();
}

void CWeakRef::FreeContents(bool)
{
    DetachWeakRefs();
    FreeValues(false, nullptr);
    delete this;
}

void CWeakRef::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    // Nothing is detached here, so the target's list must already have dropped this reference;
    // otherwise it would keep a pointer to deleted memory.
    FreeValues(true, deferred);
    delete this;
}

RValue* CWeakRef::GetRef(VKObjectBase* self, VKObjectBase*, RValue* result, int argc, RValue** args)
{
    if (argc > 0 && args != nullptr && args[0]->i64 != kNoArrayIndex)
    {
        ReportRuntimeError("trying to index a property which is not an array");
        return result;
    }
    auto* ref = self != nullptr && self->objectKind == kObjectKindWeakRef
                    ? static_cast<CWeakRef*>(self)
                    : nullptr;
    // The result may still hold an older value, which is released before being overwritten.
    FreeValue(result);
    if (ref == nullptr || ref->target == nullptr)
    {
        SetUndefined(result);
        return result;
    }
    result->obj = ref->target;
    result->flags = 0;
    result->kind = kKindObject;
    return result;
}

}  // namespace runner
