// The template part of InstanceQueries.h.
#pragma once

#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/RunningRoom.h"

namespace runner
{

template <typename Visit>
void ForEachTargetInstance(int32_t target, Visit&& visit)
{
    const auto usable = [](const CInstance* instance) {
        // The null check covers an id that the instance map does not find.
        return instance != nullptr && !instance->IsDestroyed() && !instance->IsDeactivated();
    };
    if (target == kSelectAll)
    {
        const RoomInstances* room = g_runningRoom.Instances();
        if (room == nullptr)
        {
            return;
        }
        CInstance* instance = room->active.first;
        while (instance != nullptr)
        {
            // The link is read before the visit, because a visitor such as the one in
            // PositionDestroy or PositionChange may act on the instance and alter its links.
            CInstance* next = instance->activeNext;
            if (usable(instance) && !visit(instance))
            {
                return;
            }
            instance = next;
        }
        return;
    }
    if (target >= kFirstInstanceId)
    {
        CInstance* instance = g_instanceMap.Find(target);
        if (usable(instance))
        {
            // The result of the visit is ignored, since an id names one instance and there is
            // nothing left to stop.
            visit(instance);
        }
        return;
    }
    CGameObject* object = FindGameObject(target);
    if (object == nullptr)
    {
        return;
    }
    auto* node = object->instancesWithDescendants.First();
    while (node != nullptr)
    {
        // Read ahead for the same reason as in the active list: a visitor that changes the
        // instance's object may take this node out of the list.
        auto* next = node->next;
        if (usable(node->value) && !visit(node->value))
        {
            return;
        }
        node = next;
    }
}

}  // namespace runner
