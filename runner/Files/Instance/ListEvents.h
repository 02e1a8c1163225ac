// The list dispatch of one event: for each object type that has the event (own or inherited),
// the instances of exactly that type receive it, each successor taken before the instance is
// handled, destroyed and deactivated instances skipped.
//
// Every list pass takes a stamp of the event-pass counter (the current value, then the counter
// goes up by one) before it walks instances, and skips instances whose stamp is newer: an
// instance made while a pass runs waits for the next pass. The frame step's passes, the gestures,
// the joystick's mouse events and the sequences' broadcast messages all walk this way.
//
// Thread: main thread.
#pragma once

#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"

#include <cstdint>

namespace runner
{

// Takes a stamp: the current value of the event-pass counter, which then goes up by one.
inline int64_t EventPass_TakeStamp()
{
    return g_eventPassCounter++;
}

// True for an instance that a pass with this stamp leaves out.
inline bool EventPass_Skips(const CInstance* instance, int64_t stamp)
{
    return (instance->instanceFlags & (kInstanceDestroyed | kInstanceDeactivated)) != 0 ||
           instance->eventPassStamp > stamp;
}

// Calls visit(instance) for every instance of the object types listed for (type, number) that
// the stamp admits, each successor taken before the visit.
template <typename Visit>
void EventPass_WalkList(int32_t type, int32_t number, int64_t stamp, Visit&& visit)
{
    for (const int32_t objectIndex : ObjectLists_Get(type, number))
    {
        CGameObject* object = FindGameObject(objectIndex);
        if (object == nullptr)
        {
            continue;
        }
        auto* node = object->instances.First();
        while (node != nullptr)
        {
            auto* next = node->next;
            CInstance* instance = node->value;
            if (instance != nullptr && !EventPass_Skips(instance, stamp))
            {
                visit(instance);
            }
            node = next;
        }
    }
}

// The plain list dispatch of (type, number): a new stamp, then the event for every instance.
inline void PerformListEvent(int32_t type, int32_t number)
{
    const int64_t stamp = EventPass_TakeStamp();
    EventPass_WalkList(type, number, stamp, [&](CInstance* instance) {
        PerformInstanceEvent(instance, instance, type, number);
    });
}

}  // namespace runner
