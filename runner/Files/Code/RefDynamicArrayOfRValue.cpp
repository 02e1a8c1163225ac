#include "Files/Code/RefDynamicArrayOfRValue.h"

#include "Files/Code/GCState.h"
#include "Files/Code/ValueRefOps.h"
#include "Platform/MemoryManager.h"

#include <cstdint>

namespace runner
{

bool g_arrayCopyOnWrite = true;

namespace
{

// What a value's copy and release do to its array.
void ShareArrayValue(RefDynamicArrayOfRValue* array)
{
    array->IncRef();
    array->SetOwnerIfNone();
    WriteBarrier(BarrierTopOwner(), array);
}

void ReleaseArrayValue(RefDynamicArrayOfRValue* array)
{
    array->DecRef();
    array->SetOwnerIfNone();
}

[[maybe_unused]] const bool g_arrayValueOpsFilled = [] {
    g_valueRefOps.arrayShared = &ShareArrayValue;
    g_valueRefOps.arrayReleased = &ReleaseArrayValue;
    return true;
}();

}  // namespace

RefDynamicArrayOfRValue::RefDynamicArrayOfRValue()
{
    objectKind = kObjectKindArray;
    RegisterNewObject(this);
}

RefDynamicArrayOfRValue::~RefDynamicArrayOfRValue()
{
    for (int32_t i = 0; i < length; ++i)
    {
        FreeValue(&items[i]);
    }
    RUNNER_FREE(items);
    items = nullptr;
    length = 0;
}

bool RefDynamicArrayOfRValue::Grow(int64_t newLength)
{
    if (newLength <= length)
    {
        return true;
    }
    if (newLength > INT32_MAX)
    {
        return false;
    }
    // Reallocation keeps the elements and zero-fills the growth: new elements are the number 0.
    // A failed one leaves the old store valid, so nothing is stored until it succeeded.
    void* store = RUNNER_REALLOC(items, sizeof(RValue) * static_cast<uint64_t>(newLength));
    if (store == nullptr)
    {
        return false;
    }
    items = static_cast<RValue*>(store);
    length = static_cast<int32_t>(newLength);
    return true;
}

bool RefDynamicArrayOfRValue::MarkDeep(uint32_t* bitmap, int bitCount)
{
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    for (int32_t i = 0; i < length; ++i)
    {
        MarkValue(&items[i]);
    }
    return true;
}

void RefDynamicArrayOfRValue::FreeContents(bool)
{
    DetachWeakRefs();
    FreeValues(false, nullptr);
    delete this;
}

void RefDynamicArrayOfRValue::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    if (deferred != nullptr)
    {
        deferred->MakeRoom(
            static_cast<size_t>(length) +
                static_cast<size_t>(propertyMap != nullptr ? propertyMap->Count() : 0),
            1);
    }
    FreeValues(true, deferred);
    for (int32_t i = 0; i < length; ++i)
    {
        RValue* element = &items[i];
        const uint32_t kind = GetValueKind(element);
        if (deferred != nullptr && (kind == kKindString || kind == kKindArray))
        {
            deferred->values.push_back({element, 0});
            continue;
        }
        FreeValue(element);
        SetUndefined(element);
    }
    if (deferred == nullptr)
    {
        length = 0;
        delete this;
        return;
    }
    // The queued elements still live in the store: the main thread releases them and then
    // deletes the array, whose destructor finds no elements left to release.
    length = 0;
    deferred->arrays.push_back(this);
}

RefDynamicArrayOfRValue* CreateArrayObject()
{
    // Arrays belong to the collector, which deletes them.
    auto* array = new RefDynamicArrayOfRValue();
    array->refCount = 1;
    return array;
}

RefDynamicArrayOfRValue* CopyArray(RefDynamicArrayOfRValue* source, VKObjectBase* newOwner)
{
    auto* copy = new RefDynamicArrayOfRValue();
    copy->refCount = 1;
    copy->owner = newOwner;
    if (source->length > 0)
    {
        copy->items = static_cast<RValue*>(
            RUNNER_ALLOC_CLEAR(sizeof(RValue) * static_cast<uint64_t>(source->length)));
        copy->length = source->length;
        BarrierPushOwner(copy);
        for (int32_t i = 0; i < source->length; ++i)
        {
            AssignValue(&copy->items[i], &source->items[i]);
        }
        BarrierPopOwners(1);
    }
    source->DecRef();
    return copy;
}

}  // namespace runner
