// The collector's entry points as the object code calls them: through the hooks, which start out
// as the collector's own functions.
#include "Files/Code/GCSeams.h"

#include "Files/Code/VKObjectBase.h"

namespace runner
{

GCObjectState g_gcObjectState;
// Constant-initialised, so that objects made during static initialisation are registered too.
GCObjectHooks g_gcObjectHooks = {gc::RegisterObject, gc::ReleaseEntry, gc::PushMarkStack,
                                 gc::ExtendIndexRange};

int RegisterGCObject(VKObjectBase* object)
{
    return g_gcObjectHooks.registerObject != nullptr ? g_gcObjectHooks.registerObject(object) : -1;
}

void ReleaseGCObjectEntry(VKObjectBase* object)
{
    if (g_gcObjectHooks.releaseEntry != nullptr)
    {
        g_gcObjectHooks.releaseEntry(object);
    }
}

int GetGCAllocGeneration()
{
    return g_gcObjectState.allocGeneration;
}

void GCExtendIndexRange(int generation, int index)
{
    if (g_gcObjectHooks.extendIndexRange != nullptr)
    {
        g_gcObjectHooks.extendIndexRange(generation, index);
    }
}

void VKObjectBase::PushMarkStack(bool force)
{
    if (g_gcObjectHooks.pushMarkStack != nullptr)
    {
        g_gcObjectHooks.pushMarkStack(this, force);
    }
}

}  // namespace runner
