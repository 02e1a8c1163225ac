// What script objects need of the garbage collector. The collector (GarbageCollector.h) owns this
// state and these entry points:
// - the collector state that marking reads (collection number, marking generation, force flag,
//   touched counter) and the birth generation of new objects;
// - the object table, reached through GCObjectHooks, which start out as the collector's own
//   functions (registering an object, releasing its entry, pushing on the mark stack, widening a
//   generation's index range). Object tests swap in stand-ins. With a null hook an object is
//   simply not registered (object-table index -1) and pushes go nowhere;
// - the deferred-release list that the collector's thread fills while it frees the contents of
//   dead objects, and the per-kind free lists that recycled objects go back to.
//
// Thread: main thread, except FreeContentsOnGCThread and the deferred list it fills.
#pragma once

#include "Files/Code/RValue.h"
#include "Platform/MemoryManager.h"

#include <cstdint>
#include <vector>

namespace runner
{

// Number of collector generations and of the marking generation meaning "not marking".
constexpr int kGCGenerationCount = 5;
constexpr int kGCNotMarking = 5;

struct GCObjectState
{
    uint32_t collectionNumber = 1;          // + 1 at the start of every collection
    int allocGeneration = 0;                // generation of new objects (4 while loading)
    int markingGeneration = kGCNotMarking;  // generation being marked
    bool forceMark = false;                 // mark the next object whatever its generation
    int touched = 0;                        // objects marked in this collection
};
extern GCObjectState g_gcObjectState;

// Entry points of the collector's object table and mark stack. Null hooks do nothing.
struct GCObjectHooks
{
    // Gives the object an entry and returns its index (stored by the caller).
    int (*registerObject)(VKObjectBase* object) = nullptr;
    // Empties the object's entry (its index back on the free-index stack).
    void (*releaseEntry)(VKObjectBase* object) = nullptr;
    // Pushes the object on the mark stack (the collector's own tests of generation and marks).
    void (*pushMarkStack)(VKObjectBase* object, bool force) = nullptr;
    // Widens the index range of a generation to hold index.
    void (*extendIndexRange)(int generation, int index) = nullptr;
};
extern GCObjectHooks g_gcObjectHooks;

// The collector's functions behind the hooks.
namespace gc
{
int RegisterObject(VKObjectBase* object);
void ReleaseEntry(VKObjectBase* object);
void PushMarkStack(VKObjectBase* object, bool force);
void ExtendIndexRange(int generation, int index);
}  // namespace gc

// Gives object an entry in the object table: -1 when there is no table.
int RegisterGCObject(VKObjectBase* object);
// Removes object from the object table (entry emptied, index back to the free stack).
void ReleaseGCObjectEntry(VKObjectBase* object);
int GetGCAllocGeneration();
void GCExtendIndexRange(int generation, int index);

// Values and arrays whose release the collector's thread leaves to the main thread, and the
// property slots it returned; the main thread empties it after each hand-off. The main thread
// fills it too when it frees dead arrays itself, so that every count held by a dead object is
// dropped before any dead array is deleted.
struct GCDeferredRelease
{
    struct QueuedValue
    {
        RValue* value;
        uint8_t returnSlot;  // 1: value is a property slot to return after the release
    };
    ValueSlotChain slots;
    std::vector<QueuedValue> values;
    std::vector<RefDynamicArrayOfRValue*> arrays;
};

}  // namespace runner
