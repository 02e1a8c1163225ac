/*
 * Keeps objects alive for native code by holding them in the set of one container that the
 * collector marks. AddGCRoot and RemoveGCRoot edit that set through the global pointer and do
 * nothing until CreateRootContainer has set it, so an object offered earlier is not pinned.
 */
#include "Files/Code/GCObjectContainer.h"

#include "Files/Code/GarbageCollector.h"

namespace runner
{

GCObjectContainer* g_gcRootContainer = nullptr;
UnpinInstanceHook g_unpinInstanceHook = nullptr;

GCObjectContainer::GCObjectContainer()
{
    objectKind = kObjectKindContainer;
    objects = new ObjectSet(8);
    RegisterNewObject(this);
}

GCObjectContainer::~GCObjectContainer()
{
    delete objects;
    // Tests for this container, so that deleting an older one leaves a newer root in place.
    if (g_gcRootContainer == this)
    {
        g_gcRootContainer = nullptr;
    }
}

bool GCObjectContainer::MarkDeep(uint32_t* bitmap, int bitCount)
{
    // When the base class declines the mark, the pinned objects are not pushed either.
    if (!VKObjectBase::MarkDeep(bitmap, bitCount))
    {
        return false;
    }
    for (const auto& entry : *objects)
    {
        entry.key->PushMarkStack(false);
    }
    return true;
}

void GCObjectContainer::FreeContents(bool)
{
    DetachWeakRefs();
    FreeValues(false, nullptr);
    // The container deletes itself, so the caller must not touch it after this call.
    delete this;
}

void GCObjectContainer::FreeContentsOnGCThread(GCDeferredRelease* deferred)
{
    FreeValues(true, deferred);
    delete this;
}

GCObjectContainer* CreateRootContainer(VKObjectBase* globalObject)
{
    g_gcRootContainer = new GCObjectContainer();
    if (globalObject != nullptr)
    {
        globalObject->AddPropertyObject("ObjectContainer", g_gcRootContainer, 0);
    }
    return g_gcRootContainer;
}

void AddGCRoot(VKObjectBase* object)
{
    if (g_gcRootContainer == nullptr || object == nullptr)
    {
        return;
    }
    g_gcRootContainer->objects->Insert(object, object);
    // Tells the collector about the new reference from the container to the object.
    WriteBarrier(g_gcRootContainer, object);
}

void RemoveGCRoot(VKObjectBase* object)
{
    if (g_gcRootContainer == nullptr || object == nullptr)
    {
        return;
    }
    // The hook runs while the instance is still pinned, and also for an instance that was not in
    // the set.
    if (object->objectKind == kObjectKindInstance && g_unpinInstanceHook != nullptr)
    {
        g_unpinInstanceHook(object);
    }
    GCObjectContainer::ObjectSet& set = *g_gcRootContainer->objects;
    set.Remove(object);
    if (set.Count() < set.Capacity() / 4)
    {
        int capacity = 8;
        // With capacity 64 and 15 objects left, 15 is below 16 and the target is about 25, so the
        // set shrinks to 32. At capacity 8 the result is 8 again and nothing is rebuilt.
        while (capacity < set.Count() * 1.6666666)
        {
            capacity *= 2;
        }
        if (capacity < set.Capacity())
        {
            set.Rebuild(capacity);
        }
    }
}

}  // namespace runner
