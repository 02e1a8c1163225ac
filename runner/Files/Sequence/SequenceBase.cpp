/*
 * Hands out change stamps for sequence objects and keeps the shared cache of their script-class
 * prototypes. The constructor and MarkChanged take the counter's current value and then advance
 * it, so consecutive changes get different stamps, and ChangedSince measures against such a stamp
 * after letting the children raise it. The prototype slots are plain pointers:
 * Sequence_ResetPrototypes nulls them and frees nothing.
 */
#include "Files/Sequence/SequenceBase.h"

#include "Files/Code/ClassPrototype.h"
namespace runner
{

int32_t SequenceChangeCounter = 1;

namespace
{

// Prototype caches: slot 0 is "[[Object]]", the others belong to the sequence classes.
constexpr int32_t kPrototypeSlots = 32;
VKObjectBase* g_prototypes[kPrototypeSlots] = {};

}  // namespace

VKObjectBase** SequencePrototypeCache(int32_t slot)
{
    return slot >= 0 && slot < kPrototypeSlots ? &g_prototypes[slot] : nullptr;
}

void Sequence_ResetPrototypes()
{
    for (VKObjectBase*& cache : g_prototypes)
    {
        cache = nullptr;
    }
}

void SetObjectPrototype(VKObjectBase* object, const char* className)
{
    InitClassPrototype(object, &g_prototypes[0], className, "[[Object]]", nullptr, 0);
}

void Struct_SetObjectPrototype(RValue* value)
{
    if (value == nullptr || (value->kind & kKindMask) != kKindObject || value->obj == nullptr)
    {
        return;
    }
    SetObjectPrototype(value->obj, "Object");
}

CSequenceBaseClass::CSequenceBaseClass()
{
    RegisterNewObject(this);
    stampCheckedAt = SequenceChangeCounter;
    changeStamp = SequenceChangeCounter;
    ++SequenceChangeCounter;
}

void CSequenceBaseClass::FreeContents(bool)
{
    DetachWeakRefs();
    FreeValues(false, nullptr);
    delete this;
}

void CSequenceBaseClass::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    FreeValues(true, deferred);
    delete this;
}

void CSequenceBaseClass::UpdateChangeStamp(int32_t)
{}

bool CSequenceBaseClass::ChangedSince(int32_t since)
{
    // With the counter at 7 and the last check at 5, the children are asked once and the check
    // moves to 7; until something else takes a stamp, further calls skip the walk and only
    // compare.
    if (stampCheckedAt < SequenceChangeCounter)
    {
        UpdateChangeStamp(since);
        stampCheckedAt = SequenceChangeCounter;
    }
    return since < changeStamp;
}

int32_t CSequenceBaseClass::MarkChanged()
{
    changeStamp = SequenceChangeCounter;
    return ++SequenceChangeCounter;
}

bool IsObjectOfKind(const RValue* value, int32_t kind)
{
    return value != nullptr && (value->kind & kKindMask) == kKindObject && value->obj != nullptr &&
           value->obj->objectKind == kind;
}

}  // namespace runner
