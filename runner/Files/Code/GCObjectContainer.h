// GCObjectContainer: the collector's root container. The objects the runner keeps alive outside
// script references (static structs, class prototypes, objects of running subsystems) are pinned
// in its set; marking the container pushes every one of them. There is one, held by the global
// object's property "ObjectContainer".
#pragma once

#include "Files/Code/GCState.h"
#include "Files/Code/VKObjectBase.h"

namespace runner
{

class GCObjectContainer : public VKObjectBase
{
public:
    using ObjectSet = OpenHashMap<VKObjectBase*, VKObjectBase*>;

    GCObjectContainer();
    ~GCObjectContainer() override;

    bool MarkDeep(uint32_t* bitmap, int bitCount) override;
    void FreeContents(bool keepMap) override;
    void FreeContentsOnGCThread(GCDeferredRelease* deferred) override;

    ObjectSet* objects = nullptr;  // pinned objects, keyed by pointer; capacity 8 at first
};

// The one root container, or null before the game data made it.
extern GCObjectContainer* g_gcRootContainer;
// Makes the root container and stores it in globalObject's "ObjectContainer" (when given).
GCObjectContainer* CreateRootContainer(VKObjectBase* globalObject);

// Pins object in the root container (nothing when there is none, or for null).
void AddGCRoot(VKObjectBase* object);
// Unpins an object that AddGCRoot pinned in the root container (nothing when there is none).
void RemoveGCRoot(VKObjectBase* object);
// Called by RemoveGCRoot for an instance before it is unpinned: the instance layer deletes the
// instance's physics object there. Null until that layer sets it.
using UnpinInstanceHook = void (*)(VKObjectBase* instance);
extern UnpinInstanceHook g_unpinInstanceHook;

}  // namespace runner
