// Placeholder collector entry points: they call the hooks the collector installs.
#include "Files/Code/GCSeams.h"

#include "Files/Code/VKObjectBase.h"

namespace runner
{

GCObjectState g_gcObjectState;
GCObjectHooks g_gcObjectHooks;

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
