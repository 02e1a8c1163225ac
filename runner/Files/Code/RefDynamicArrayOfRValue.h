// RefDynamicArrayOfRValue: a script array, shared by the array values that point at it and
// counted by them. Reaching a count of 0 does not free the array: the garbage collector reclaims
// an unreachable array and releases its elements.
//
// Arrays are copied on write: the owner is the self (instance or struct) that claimed the array;
// a write from the code of another self, while more than one value shares the array, first makes
// a private copy for the writer (see SlotAccess.h). The copy-on-write switch turns this off.
//
// Thread: main thread; the collector's thread only frees arrays nothing reaches.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"

#include <cstdint>

namespace runner
{

constexpr int32_t kArrayFlagImmutable = 1;

class RefDynamicArrayOfRValue : public VKObjectBase
{
public:
    // Every own field zero; object kind 5; registered with the collector.
    RefDynamicArrayOfRValue();
    // Releases the elements and frees their store.
    ~RefDynamicArrayOfRValue() override;

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;

    void IncRef() { ++refCount; }
    void DecRef() { --refCount; }
    // The array is claimed by the code that runs now when nobody owns it yet.
    void SetOwnerIfNone()
    {
        if (owner == nullptr)
        {
            owner = g_currentSelf;
        }
    }
    RValue* ElementAt(int i) { return &items[i]; }
    int Length() const { return length; }
    // Grows the store to exactly newLength elements (new ones the number 0). False when the
    // store cannot be had (a length past the int32 range, or no memory: the memory manager has
    // reported it); the array then keeps its old store and length.
    bool Grow(int64_t newLength);

    int32_t refCount = 0;           // array values sharing the array
    int32_t flags = 0;              // bit 0: immutable
    RValue* items = nullptr;        // element store, length values; null while empty
    VKObjectBase* owner = nullptr;  // the self that claimed the array
    int32_t reserved = 0;
    int32_t length = 0;
};

// The copy-on-write switch: on at start, set from the game's options.
extern bool g_arrayCopyOnWrite;

// A new array: count 1, no owner, empty.
RefDynamicArrayOfRValue* CreateArrayObject();
// A copy of source for newOwner (count 1, counted copies of the elements); source's count - 1.
RefDynamicArrayOfRValue* CopyArray(RefDynamicArrayOfRValue* source, VKObjectBase* newOwner);

}  // namespace runner
