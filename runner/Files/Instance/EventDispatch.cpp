#include "Files/Instance/EventDispatch.h"

#include "Files/Code/CCode.h"
#include "Files/Code/GameFormat.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Object/CGameObject.h"
#include "Files/Object/PendingRoom.h"
#include "Platform/Console.h"
#include "Platform/Timing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace runner
{

CollisionPairSet g_collisionPairs;
int32_t g_eventDepth = 0;

namespace
{

// The events set at each depth by SetCurrentEvent; at start every one (-1, 0, 0).
std::array<EventIdentity, kMaxEventDepth + 1> g_setEvents;

template <size_t... Depths>
constexpr std::array<const EventIdentity*, sizeof...(Depths)> SetEventEntries(
    std::index_sequence<Depths...>)
{
    return {&g_setEvents[Depths]...};
}

size_t CurrentDepthEntry()
{
    const auto depth = static_cast<uint32_t>(g_eventDepth);
    return depth <= static_cast<uint32_t>(kMaxEventDepth) ? depth : 0;
}

bool RunsDuringRoomChange(int32_t type)
{
    return type == kEventCreate || type == kEventDestroy || type == kEventAlarm ||
           type == kEventOther || type == kEventPreCreate;
}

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
                            g_runningRoom.Instances()->persistent;
    return RunsDuringRoomChange(type) && persistent;
}

// The dispatch with every lookup: the record (from the object table too) and the handler (from
// the event map too). Stale handlers by event are built again first, for the dispatches after.
[[gnu::noinline]] void RunEvent(CInstance* self, CInstance* other, int32_t objectIndex,
                                int32_t type, int32_t number)
{
    EventHandlerRows_Refresh();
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
    if (event->type == type && event->number == number)
    {
        dispatch_detail::RunHandler(event, self, other);
        return;
    }
    // A record stored under another event too: the current event is a copy with this one's.
    const EventIdentity current{event->owner, type, number};
    dispatch_detail::RunHandlerAs(event, &current, self, other);
}

}  // namespace

constinit std::array<const EventIdentity*, kMaxEventDepth + 1> g_eventStack =
    SetEventEntries(std::make_index_sequence<kMaxEventDepth + 1>{});

void SetCurrentEvent(EventIdentity event)
{
    const size_t entry = CurrentDepthEntry();
    g_setEvents[entry] = event;
    g_eventStack[entry] = &g_setEvents[entry];
}

void ResetCurrentEvent()
{
    g_eventDepth = 0;
    SetCurrentEvent(EventIdentity{});
}

namespace dispatch_detail
{

void ReportDepthFailure()
{
    ReportRuntimeError(
        "PerformEvent recursion depth failure - check for infinite loops, check objects for "
        "parenting");
}

bool ExecuteThroughHook(ExecuteCodeHook::Function execute, CInstance* self, CInstance* other,
                        CCode* code)
{
    // Undefined, payload and flags 0: flags and kind are one word, so two stores make it.
    RValue result;
    result.i64 = 0;
    const uint64_t flagsAndKind = uint64_t{kKindUndefined} << 32;
    static_assert(offsetof(RValue, kind) == offsetof(RValue, flags) + sizeof(int32_t));
    std::memcpy(&result.flags, &flagsAndKind, sizeof flagsAndKind);
    const bool ok = execute(self, other, code, &result, 1);
    if (result.kind != kKindUndefined)
    {
        FreeValue(&result);
    }
    return ok;
}

void PerformEventChecked(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type,
                         int32_t number)
{
    if (!EventAllowed(self, type))
    {
        return;
    }
    RunEvent(self, other, objectIndex, type, number);
}

}  // namespace dispatch_detail

// Execute past its usual case: `argument_relative` saved, cleared and restored around the run,
// the entry run through the hook (the loaded game's plain case inline, as RunCode would).
bool CObjectEvent::ExecuteOther(CInstance* self, CInstance* other)
{
    // Clear for the handler and restored after it, also when it throws the script exception.
    // Both writes happen only when the flag differs: the flag is almost always clear, and a
    // store of the saved value every time would chain each event to the one before it through
    // memory (the next event's read waits for the store).
    struct RelativeFlagScope
    {
        RelativeFlagScope()
        {
            if (saved) [[unlikely]]
            {
                g_argumentRelative = false;
            }
        }
        ~RelativeFlagScope()
        {
            if (g_argumentRelative != saved) [[unlikely]]
            {
                g_argumentRelative = saved;
            }
        }
        RelativeFlagScope(const RelativeFlagScope&) = delete;
        RelativeFlagScope& operator=(const RelativeFlagScope&) = delete;
        const bool saved = g_argumentRelative;
    } scope;
    const ExecuteCodeHook::Function execute = g_eventCodeHooks.executeCode;
    // The loaded game's hook is ExecuteCode on the entry. Its plain case, the call of a compiled
    // event row, runs here without the calls through the hook and ExecuteCode, and without a
    // result value, which that case never sets.
    if (execute == &ExecuteEventCode)
    {
        if (RunPlainEventCode(self, other, code))
        {
            return true;
        }
    }
    else if (execute == nullptr || code == nullptr)
    {
        return true;
    }
    return dispatch_detail::ExecuteThroughHook(execute, self, other, code);
}

void PerformEventUnchecked(CInstance* self, CInstance* other, int32_t objectIndex, int32_t type,
                           int32_t number)
{
    if (!dispatch_detail::RunIndexedEvent(self, other, objectIndex, type, number))
    {
        RunEvent(self, other, objectIndex, type, number);
    }
}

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

void PerformEventAll(int32_t type, int32_t number)
{
    if (g_pendingRoom != -1 || g_runningRoom == nullptr ||
        EventHandlerRows_NoneHandles(type, number))
    {
        return;
    }
    CInstance* instance = g_runningRoom.Instances()->active.first;
    while (instance != nullptr)
    {
        CInstance* next = instance->activeNext;
        if (!instance->IsDestroyed() && !instance->IsDeactivated())
        {
            PerformEvent(instance, instance, instance->objectIndex, type, number);
        }
        instance = next;
    }
}

void PerformInheritedEvent(CInstance* self, CInstance* other)
{
    const EventIdentity current = CurrentEvent();
    const CGameObject* owner = FindGameObject(current.owner);
    if (owner == nullptr || owner->parentIndex < 0)
    {
        return;
    }
    PerformEvent(self, other, owner->parentIndex, current.type, current.number);
}

// ------------------------------------------------------------------------------------------------
// Per-event object lists and collision pairs
// ------------------------------------------------------------------------------------------------

namespace
{

using EventLists = std::array<std::array<std::vector<int32_t>, kEventNumberCount>, kEventTypeCount>;

EventLists& Lists()
{
    static EventLists lists;
    return lists;
}

// The object types by index, null for an absent index: one walk of the object table, so the
// builders below look types up in constant time however many there are.
std::vector<CGameObject*> ObjectsByIndex()
{
    std::vector<CGameObject*> objects(static_cast<size_t>(std::max(g_objectCount, 0)), nullptr);
    if (g_objectTable != nullptr)
    {
        // A bucket is walked from its newest node, the one a lookup of the index finds.
        g_objectTable->ForEach([&](int index, CGameObject* object) {
            if (index >= 0 && static_cast<size_t>(index) < objects.size() &&
                objects[static_cast<size_t>(index)] == nullptr)
            {
                objects[static_cast<size_t>(index)] = object;
            }
        });
    }
    return objects;
}

void ClearType(int32_t type)
{
    for (auto& list : Lists()[static_cast<size_t>(type)])
    {
        list.clear();
    }
}

}  // namespace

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
    struct Range
    {
        int32_t type;
        int32_t last;  // lists are built for the numbers 0 to last
    };
    constexpr Range kRanges[] = {
        {kEventCreate, 0},     {kEventDestroy, 0},      {kEventPreCreate, 0}, {kEventAlarm, 12},
        {kEventStep, 16},      {kEventKeyboard, 128},   {kEventMouse, 128},   {kEventOther, 128},
        {kEventKeyPress, 128}, {kEventKeyRelease, 128}, {kEventGesture, 128}, {kEventDraw, 77},
    };
    std::array<int32_t, kEventTypeCount> last{};
    last.fill(-1);
    for (const Range& range : kRanges)
    {
        ClearType(range.type);
        last[static_cast<size_t>(range.type)] = range.last;
    }
    ClearType(kEventCollision);

    // One walk over every object type's events, in object index order, so each list comes out
    // in that order.
    const std::vector<CGameObject*> objects = ObjectsByIndex();
    for (size_t i = 0; i < objects.size(); ++i)
    {
        if (objects[i] == nullptr)
        {
            continue;
        }
        for (const auto& entry : objects[i]->events)
        {
            const int32_t type = EventKeyType(entry.key);
            const int32_t number = EventKeyNumber(entry.key);
            if (type >= 0 && type < kEventTypeCount && number >= 0 &&
                number <= last[static_cast<size_t>(type)])
            {
                Lists()[static_cast<size_t>(type)][static_cast<size_t>(number)].push_back(
                    static_cast<int32_t>(i));
            }
        }
    }
    CreateColPairs();
}

void ObjectLists_Free()
{
    for (int32_t type = 0; type < kEventTypeCount; ++type)
    {
        for (auto& list : Lists()[static_cast<size_t>(type)])
        {
            std::vector<int32_t>().swap(list);
        }
    }
    g_collisionPairs = CollisionPairSet{};
}

void CreateColPairs()
{
    const int64_t start = GetTimeMicroseconds();
    const std::vector<CGameObject*> objects = ObjectsByIndex();
    bool anyPhysics = false;
    for (const CGameObject* object : objects)
    {
        anyPhysics = anyPhysics || (object != nullptr && object->physics.usesPhysics);
    }
    const bool makePairs = ((g_functionClassificationMask >> 57) & 1) != 0 || anyPhysics;
    int32_t typesWithCollisions = 0;
    for (int32_t i = 0; i < static_cast<int32_t>(objects.size()); ++i)
    {
        CGameObject* object = objects[static_cast<size_t>(i)];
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
            CGameObject* other =
                otherIndex >= 0 && otherIndex < static_cast<int32_t>(objects.size())
                    ? objects[static_cast<size_t>(otherIndex)]
                    : nullptr;
            if (other == nullptr)
            {
                continue;
            }
            other->flags |= kObjectFlagCollisionMember;
            if (makePairs)
            {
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

bool g_pauseRegistered = false;
bool g_paused = false;

}  // namespace

void PauseEvent_Register()
{
    g_pauseRegistered = true;
}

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
