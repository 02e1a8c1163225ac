// What every data-structure family shares: the precision, the collector proxy and the value
// store under the proxy.
#include "Files/Support/Support_Data_Structures.h"

#include "Files/Code/GCObjectContainer.h"
#include "Files/Code/GarbageCollector.h"

#include <cmath>

namespace runner
{

double DS_Precision = 1e-8;
bool g_indexChecking = true;

void DS_SetPrecision(double x)
{
    DS_Precision = std::fabs(x);
}

// ---- Collector proxy -------------------------------------------------------------------------

DS_GCProxy::DS_GCProxy(int32_t familyIn, void* structureIn)
    : VKObjectBase(0, kKindUnset), family(familyIn), structure(structureIn)
{
    RegisterNewObject(this);
    objectKind = kObjectKindContainer;
    AddGCRoot(this);
}

namespace
{

void MarkValues(const RValue* values, int64_t count)
{
    for (int64_t i = 0; values != nullptr && i < count; ++i)
    {
        MarkValue(&values[i]);
    }
}

}  // namespace

bool DS_GCProxy::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    switch (family)
    {
        case kDSFamilyMap:
            static_cast<const CDS_Map*>(structure)->ForEachEntry([](const DSMapEntry* entry) {
                MarkValue(&entry->key);
                MarkValue(&entry->value);
            });
            break;
        case kDSFamilyList:
        {
            const auto* list = static_cast<const CDS_List*>(structure);
            MarkValues(list->items, list->count);
            break;
        }
        case kDSFamilyStack:
        {
            const auto* stack = static_cast<const CDS_Stack*>(structure);
            MarkValues(stack->items, stack->count);
            break;
        }
        case kDSFamilyQueue:
        {
            const auto* queue = static_cast<const CDS_Queue*>(structure);
            MarkValues(queue->items, queue->capacity);
            break;
        }
        case kDSFamilyGrid:
        {
            const auto* grid = static_cast<const CDS_Grid*>(structure);
            if (grid->width > 0 && grid->height > 0)
            {
                MarkValues(grid->cells, int64_t{grid->width} * grid->height);
            }
            break;
        }
        case kDSFamilyPriority:
        {
            const auto* priority = static_cast<const CDS_Priority*>(structure);
            MarkValues(priority->values, priority->valueCapacity);
            MarkValues(priority->priorities, priority->priorityCapacity);
            break;
        }
        default:
            break;
    }
    return true;
}

void DS_GCProxy::FreeContents(bool)
{
    DetachWeakRefs();
    FreeValues(false, nullptr);
    delete this;
}

void DS_GCProxy::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    FreeValues(true, deferred);
    delete this;
}

void DS_DetachProxy(DS_GCProxy*& proxy)
{
    if (proxy == nullptr)
    {
        return;
    }
    proxy->family = kDSFamilyDetached;
    RemoveGCRoot(proxy);
    proxy = nullptr;
}

// ---- Stores ----------------------------------------------------------------------------------

bool DS_IsCollected(const RValue* value)
{
    const uint32_t kind = GetValueKind(value);
    return kind == kKindArray || kind == kKindObject || kind == kKindAccessor;
}

void DS_PrepareProxy(DS_GCProxy*& proxy, int32_t family, void* structure, const RValue* value)
{
    if (proxy == nullptr && DS_IsCollected(value))
    {
        proxy = new DS_GCProxy(family, structure);
    }
}

void DS_ShareProxy(DS_GCProxy*& proxy, const DS_GCProxy* sourceProxy, int32_t family,
                   void* structure)
{
    if (sourceProxy != nullptr && proxy == nullptr)
    {
        proxy = new DS_GCProxy(family, structure);
    }
}

void DS_StoreCopy(RValue* slot, const RValue* value, DS_GCProxy* proxy)
{
    if (proxy != nullptr)
    {
        BarrierOwnerScope owner(proxy);
        AssignValue(slot, value);
    }
    else
    {
        AssignValue(slot, value);
    }
}

}  // namespace runner
