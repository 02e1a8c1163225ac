/*
 * Runs object types' event handlers and builds the tables of which types handle which events. A
 * dispatch passes the room rules, a lookup by object index, type and number, the depth guard and
 * the current-event globals before the handler's code runs. Those globals let an inherited call
 * find the parent's version of the running event, and scope objects put them back when a handler
 * returns or throws. The lists and collision pairs come from a scan of the object table, so
 * changes there show only after ObjectLists_Build runs again. The pause event is a separate
 * two-flag state advanced by PauseEvent_Update.
 */
#include "Files/Object/EventDispatch.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceSeams.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/EventSeams.h"
#include "Files/Room/CGameRoom.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <array>

namespace runner
{

int32_t g_currentEventObject = -1;
int32_t g_currentEventType = 0;
int32_t g_currentEventNumber = 0;
int32_t g_eventDepth = 0;
CollisionPairSet g_collisionPairs;

namespace
{

// Saves the current event, sets it for one handler and restores it on every way out.
class CurrentEventScope
{
public:
    // The initializer list copies the old values before the body overwrites them. Nested scopes
    // therefore keep the outer events on the C++ stack, and each one hands back exactly what it
    // found.
    CurrentEventScope(int32_t object, int32_t type, int32_t number)
        : object_(g_currentEventObject), type_(g_currentEventType), number_(g_currentEventNumber)
    {
        g_currentEventObject = object;
        g_currentEventType = type;
        g_currentEventNumber = number;
    }
    ~CurrentEventScope()
    {
        g_currentEventObject = object_;
        g_currentEventType = type_;
        g_currentEventNumber = number_;
    }
    CurrentEventScope(const CurrentEventScope&) = delete;
    CurrentEventScope& operator=(const CurrentEventScope&) = delete;

private:
    int32_t object_;
    int32_t type_;
    int32_t number_;
};

// Counts one running dispatch for its lifetime. The destructor also covers the early return on the
// depth failure and an exception from the handler, so the count cannot drift.
class EventDepthScope
{
public:
    EventDepthScope() { ++g_eventDepth; }
    ~EventDepthScope() { --g_eventDepth; }
    EventDepthScope(const EventDepthScope&) = delete;
    EventDepthScope& operator=(const EventDepthScope&) = delete;
};

bool RunsDuringRoomChange(int32_t type)
{
    return type == kEventCreate || type == kEventDestroy || type == kEventAlarm ||
           type == kEventOther || type == kEventPreCreate;
}

// The order of the tests matters: Clean Up is decided before the pending room is looked at, so a
// room change does not hold it back, only a pending error does. With a room pending, an alarm runs
// for a persistent instance or in a persistent room, while a step event is refused even then. A
// null self leaves only the room's flag to count.
bool EventAllowed(const CInstance* self, int32_t type)
{
    if (g_runningRoom == nullptr)
    {
        return false;
    }
    if (type == kEventCleanUp)
    {
        return !g_errorPending;
    }
    if (g_pendingRoom == -1)
    {
        return true;
    }
    const bool persistent = (self != nullptr && (self->instanceFlags & kInstancePersistent) != 0) ||
                            g_runningRoom->persistent;
    return RunsDuringRoomChange(type) && persistent;
}

}  // namespace

void PerformEventUnchecked(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type,
                           int32_t number)
{
    const CGameObject* object = FindGameObject(objectIndex);
    if (object == nullptr)
    {
        return;
    }
    CObjectEvent* event = object->GetEvent(type, number);
    if (event == nullptr)
    {
        return;
    }
    // The count goes up before the test, so 32 nested handlers run and the 33rd attempt (count 33
    // > 32) is reported and dropped.
    EventDepthScope depth;
    if (g_eventDepth > kMaxEventDepth)
    {
        ReportRuntimeError(
            "PerformEvent recursion depth failure - check for infinite loops, check objects for "
            "parenting");
        return;
    }
    // The owner is recorded, not objectIndex. If type 7 inherits the handler from type 4, whose
    // parent is 2, the current object is 4 and an inherited call goes on to 2; with 7 recorded it
    // would find type 4's handler again.
    CurrentEventScope current(event->owner, type, number);
    event->Execute(self, other);
}

void PerformEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type,
                  int32_t number)
{
    if (!EventAllowed(self, type))
    {
        return;
    }
    PerformEventUnchecked(self, other, objectIndex, type, number);
}

// By the time the catch block runs, unwinding has already restored the outer current event and
// depth. Exceptions of other types pass through to the caller.
void PerformInstanceEvent(CInstance* instance, CInstance* other, int32_t type, int32_t number)
{
    if (instance == nullptr)
    {
        return;
    }
    try
    {
        PerformEvent(instance, other, instance->objectIndex, type, number);
    }
    catch (const VKKFLException& exception)
    {
        HandleUnhandledException(exception);
    }
}

// The pending room is tested once, before the walk. If a handler requests a room change midway,
// the walk goes on and PerformEvent applies the stricter rules to the remaining instances. A
// script exception is not caught here and ends the walk.
void PerformEventAll(int32_t type, int32_t number)
{
    if (g_pendingRoom != -1 || g_runningRoom == nullptr)
    {
        return;
    }
    CInstance* instance = g_runningRoom->active.first;
    while (instance != nullptr)
    {
        // Taken before the handler runs, because the handler may change this instance's links.
        CInstance* next = instance->activeNext;
        if (!instance->IsDestroyed() && !instance->IsDeactivated())
        {
            PerformEvent(instance, instance, instance->objectIndex, type, number);
        }
        instance = next;
    }
}

void PerformTimelineMoment(CInstance* instance, CInstance* other, int32_t timeline, int32_t moment)
{
    if (g_pendingRoom != -1 || g_timelineHooks.getMoment == nullptr)
    {
        return;
    }
    uintptr_t word = 0;
    int32_t time = 0;
    if (!g_timelineHooks.getMoment(timeline, moment, &word, &time) || word == 0)
    {
        return;
    }
    // The timeline index stands in the object slot and the moment's time in the number slot. No
    // depth scope is opened, so the moment itself does not count towards the nesting limit.
    CurrentEventScope current(timeline, kTimelineEventType, time);
    // The low bit tells the two kinds of word apart: set means a script index in the bits above it
    // (13 gives script 6), clear means a CObjectEvent pointer, whose alignment keeps that bit
    // zero.
    if ((word & 1) != 0)
    {
        if (g_timelineHooks.callScript != nullptr)
        {
            g_timelineHooks.callScript(static_cast<int32_t>(word >> 1), instance, other);
        }
        return;
    }
    reinterpret_cast<CObjectEvent*>(word)->Execute(instance, other);
}

// Steps up from the type that defined the running handler, so a chain of inherited calls climbs
// one definer at a time and ends at a type without a parent. The call goes through PerformEvent,
// so the room rules apply again.
void PerformInheritedEvent(CInstance* self, CInstance* other)
{
    const CGameObject* owner = FindGameObject(g_currentEventObject);
    if (owner == nullptr || owner->parentIndex < 0)
    {
        return;
    }
    PerformEvent(self, other, owner->parentIndex, g_currentEventType, g_currentEventNumber);
}

// ------------------------------------------------------------------------------------------------
// Per-event object lists and collision pairs
// ------------------------------------------------------------------------------------------------

namespace
{

using EventLists = std::array<std::array<std::vector<int32_t>, kEventNumberCount>, kEventTypeCount>;

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialized.
EventLists& Lists()
{
    static EventLists lists;
    return lists;
}

// Scanning by ascending index keeps the list in index order. Type and number are not range-checked
// here; callers must pass values inside the table.
void BuildList(int32_t type, int32_t number)
{
    std::vector<int32_t>& list = Lists()[static_cast<size_t>(type)][static_cast<size_t>(number)];
    list.clear();
    for (int32_t i = 0; i < g_objectCount; ++i)
    {
        const CGameObject* object = FindGameObject(i);
        if (object != nullptr && object->HasEvent(type, number))
        {
            list.push_back(i);
        }
    }
}

void ClearType(int32_t type)
{
    for (auto& list : Lists()[static_cast<size_t>(type)])
    {
        list.clear();
    }
}

}  // namespace

// The reference is to the live list, so a rebuild changes what the caller sees; do not hold an
// iterator across one.
const std::vector<int32_t>& ObjectLists_Get(int32_t type, int32_t number)
{
    static const std::vector<int32_t> kEmpty;
    if (type < 0 || type >= kEventTypeCount || number < 0 || number >= kEventNumberCount)
    {
        return kEmpty;
    }
    return Lists()[static_cast<size_t>(type)][static_cast<size_t>(number)];
}

void ObjectLists_Build()
{
    for (int32_t type : {kEventCreate, kEventDestroy, kEventPreCreate})
    {
        ClearType(type);
        BuildList(type, 0);
    }
    struct Range
    {
        int32_t type;
        int32_t last;
    };
    // The last number is inclusive: an alarm entry of 12 builds 13 lists, 0 to 12. It must stay
    // below kEventNumberCount.
    constexpr Range kRanges[] = {
        {kEventAlarm, 12},       {kEventStep, 16},     {kEventKeyboard, 128},
        {kEventMouse, 128},      {kEventOther, 128},   {kEventKeyPress, 128},
        {kEventKeyRelease, 128}, {kEventGesture, 128}, {kEventDraw, 77},
    };
    for (const Range& range : kRanges)
    {
        ClearType(range.type);
        for (int32_t number = 0; number <= range.last; ++number)
        {
            BuildList(range.type, number);
        }
    }
    // Collision lists stay empty, since a collision event's number is the other type's index;
    // CreateColPairs handles those events instead.
    ClearType(kEventCollision);
    CreateColPairs();
}

void ObjectLists_Free()
{
    for (int32_t type = 0; type < kEventTypeCount; ++type)
    {
        for (auto& list : Lists()[static_cast<size_t>(type)])
        {
            // Swapping with a temporary releases the memory, which clear() would keep as capacity.
            std::vector<int32_t>().swap(list);
        }
    }
    g_collisionPairs = CollisionPairSet{};
}

void CreateColPairs()
{
    const int64_t start = GetTimeMicroseconds();
    bool anyPhysics = false;
    for (int32_t i = 0; i < g_objectCount && !anyPhysics; ++i)
    {
        const CGameObject* object = FindGameObject(i);
        anyPhysics = object != nullptr && object->physics.usesPhysics;
    }
    // Pairs are stored only when this bit is set or some object type uses physics. The member
    // flags below are set in either case.
    const bool makePairs = ((g_functionClassificationMask >> 57) & 1) != 0 || anyPhysics;
    int32_t typesWithCollisions = 0;
    for (int32_t i = 0; i < g_objectCount; ++i)
    {
        CGameObject* object = FindGameObject(i);
        if (object == nullptr)
        {
            continue;
        }
        bool hasCollision = false;
        for (const auto& entry : object->events)
        {
            if (EventKeyType(entry.key) != kEventCollision)
            {
                continue;
            }
            hasCollision = true;
            object->flags |= kObjectFlagCollisionMember;
            const int32_t otherIndex = EventKeyNumber(entry.key);
            CGameObject* other = FindGameObject(otherIndex);
            if (other == nullptr)
            {
                continue;
            }
            // The other type is marked too, even if it has no collision event of its own.
            other->flags |= kObjectFlagCollisionMember;
            if (makePairs)
            {
                // The key ignores order, so 3 meeting 8 and 8 meeting 3 both give (8 << 32) | 3
                // and share one entry.
                g_collisionPairs.Insert(CollisionPairKey(i, otherIndex), 1);
            }
        }
        typesWithCollisions += hasCollision ? 1 : 0;
    }
    const int64_t elapsed = GetTimeMicroseconds() - start;
    GetDebugConsole().Output(
        "CreateColPairs took %lfs %lld usecs for %d object types obj_col_numb=%d "
        "physobjcount=%d resizes %d final size %d\n",
        static_cast<double>(elapsed / 1000) / 1000.0, static_cast<long long>(elapsed),
        g_objectCount, 0, typesWithCollisions, 0, g_collisionPairs.Count());
}

// ------------------------------------------------------------------------------------------------
// Pause event
// ------------------------------------------------------------------------------------------------

namespace
{

// A request waiting for the next update; g_paused is the state that update publishes.
bool g_pauseRegistered = false;
bool g_paused = false;

}  // namespace

void PauseEvent_Register()
{
    g_pauseRegistered = true;
}

// A request made before update N makes the game paused from N until update N + 1, which clears it
// unless another request came in between. Several requests between two updates count as one.
void PauseEvent_Update()
{
    if (g_pauseRegistered)
    {
        GetDebugConsole().Output("Pause event has been registered for this frame\n");
        g_paused = true;
        g_pauseRegistered = false;
    }
    else if (g_paused)
    {
        GetDebugConsole().Output("Pause event has been unregistered\n");
        g_paused = false;
    }
}

bool PauseEvent_IsPaused()
{
    return g_paused;
}

double OS_GetType()
{
    return 0.0;
}

}  // namespace runner
