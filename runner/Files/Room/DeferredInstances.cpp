/*
 * Drains the global change lists one after another, emptying each list once it has been walked.
 * Activation changes go first because the depth pass, outside version 2, re-sorts only instances
 * that the active list holds by then. The last particle call runs on every flush, even when all
 * the lists are empty.
 */
#include "Files/Room/DeferredInstances.h"

#include "Files/Code/GameFormat.h"
#include "Files/Code/ProfilerScope.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Layer/RoomLayers.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/CGameRoom.h"

namespace runner
{

std::vector<int32_t> g_particleSystemDestroyList;

void SortDepthChanges()
{
    // In version 2 the layers take over the depth change, so the active list is not touched here.
    if (g_version2)
    {
        for (int32_t i = 0; i < g_depthChangeList.Count(); ++i)
        {
            RoomLayers_InstanceDepthChanged(g_runningRoom, g_depthChangeList[i]);
        }
        return;
    }
    if (g_runningRoom == nullptr)
    {
        return;
    }
    RoomInstanceList& active = g_runningRoom->active;
    // Only instances that the active list holds are re-sorted; each goes behind every instance
    // of equal depth.
    std::vector<CInstance*> moved;
    moved.reserve(static_cast<size_t>(g_depthChangeList.Count()));
    for (int32_t i = 0; i < g_depthChangeList.Count(); ++i)
    {
        CInstance* instance = g_depthChangeList[i];
        if (instance->IsDeactivated() ||
            (instance->instanceFlags & kInstanceInDeactivatedList) != 0 ||
            !RoomList_Holds(active, instance))
        {
            continue;
        }
        // All moved instances leave the list before any is put back, so no insertion compares
        // against one still at its old place. An instance noted twice is no longer held the second
        // time and is skipped.
        RoomList_Unlink(active, instance);
        moved.push_back(instance);
    }
    for (CInstance* instance : moved)
    {
        RoomList_InsertByDepth(active, instance);
    }
}

void ProcessDeferredInstances()
{
    if (g_activationChangeList.Count() > 0)
    {
        if (g_runningRoom != nullptr)
        {
            const ProfilerSectionScope section(kSectionUpdateActiveLists);
            g_runningRoom->ApplyActivationChanges();
        }
        // Cleared even without a running room, so pending activation changes are dropped, not
        // carried into the next room.
        g_activationChangeList.Clear();
    }
    if (g_objectChangeList.Count() > 0)
    {
        // The count is read again on each pass, so a change appended while another is applied is
        // still handled before the list is cleared.
        for (int32_t i = 0; i < g_objectChangeList.Count(); ++i)
        {
            CInstance* instance = g_objectChangeList[i];
            instance->ApplyObjectChange();
            instance->instanceFlags &= ~kInstanceObjectChangePending;
        }
        g_objectChangeList.Clear();
    }
    if (g_depthChangeList.Count() > 0)
    {
        SortDepthChanges();
        g_depthChangeList.Clear();
    }
    if (!g_particleSystemDestroyList.empty())
    {
        for (const int32_t id : g_particleSystemDestroyList)
        {
            ParticleSystem_Destroy(id);
        }
        g_particleSystemDestroyList.clear();
    }
    Particle_ProcessDeferredDepths();
}

}  // namespace runner
