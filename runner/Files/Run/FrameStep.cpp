/*
 * Runs one step of the running room as a fixed sequence of numbered stages: time and input, the
 * event passes, motion, collisions, particles, drawing, scrolling and garbage collection.
 * FrameStep drives it on a caller-supplied time, and the helpers above it walk the room's active
 * list or wrap the hooks. An early walk saves positions and notes whether timelines or paths are
 * in use, and later stages rely on those notes. After most stages that can run events, deferred
 * instances are processed and a pending room change ends the step. Progress is kept in globals
 * that outlive the step.
 */
#include "Files/Run/FrameStep.h"

#include "Files/Code/GarbageCollector.h"
#include "Files/Debug/Profiler.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"
#include "Files/IO/IO_Main.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Instance/ListEvents.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/DeferredInstances.h"
#include "Files/Room/RoomStart.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/GameHeader.h"
#include "Files/Variable/GameClock.h"
#include "Files/Variable/GameGlobals.h"

namespace runner
{

// Indexed by the number given to Stage, so the order must match the calls in FrameStep: Stage(16)
// reports "Motion". A stage added in the middle shifts every later number.
const char* const kFrameStageNames[kFrameStageCount] = {
    "DeltaTime",       "QueuedLoad", "Input",   "FreezeCheck",      "Update", "PreviousPositions",
    "LayerScroll",     "BeginStep",  "Network", "Timelines",        "Alarms", "Keyboard",
    "Joystick",        "Mouse",      "Step",    "SequenceMessages", "Motion", "Other",
    "Async",           "Collisions", "EndStep", "Particles",        "Draw",   "Scroll",
    "GarbageCollector"};

FrameStepHooks g_frameStepHooks;
bool g_drawEventsEnabled = true;
int64_t g_stepCounter = 0;
int64_t g_previousStepStart = 0;

namespace
{

constexpr uint32_t kMarkerGarbageCollector = 0xFFFF0000;
constexpr uint32_t kMarkerInput = 0xFF00FF00;
constexpr uint32_t kMarkerUpdate = 0xFF0000FF;
constexpr uint32_t kMarkerDraw = 0xFF00FFFF;
constexpr uint32_t kMarkerScroll = 0xFF008080;
constexpr int32_t kOtherPathEnd = 8;
// The numbers are not in running order: Begin Step (1) runs first, then Step (0), then End Step
// (2).
constexpr int32_t kStepNormal = 0;
constexpr int32_t kStepBegin = 1;
constexpr int32_t kStepEnd = 2;

void Stage(int index)
{
    // A seam: told of every stage when set.
    if (g_frameStepHooks.stageTrace != nullptr)
    {
        g_frameStepHooks.stageTrace(kFrameStageNames[index]);
    }
}

void Push(const char* name, uint32_t colour)
{
    FrameMarkers_Push(colour, name);
}

void Pop()
{
    FrameMarkers_Pop();
}

void SequenceEvent(int32_t type, int32_t number)
{
    SERVICE_CALL(g_frameStepHooks, sequenceRoomEvent, type, number);
}

// Flush, then true when the step must stop because a room change is pending.
bool FlushAndCheck()
{
    // Flushing comes before the test, so deferred work is done even when the step is about to
    // stop. A pending room of -1 means that no change is waiting.
    ProcessDeferredInstances();
    return g_pendingRoom != -1;
}

struct UpdateNotes
{
    // Gathered before Begin Step and not refreshed: if no timeline was running at that walk,
    // Timeline_Step is skipped this step even when a Begin Step event starts one.
    bool anyTimeline = false;
    bool anyPath = false;
};

UpdateNotes RememberPositionsAndAnimate(CGameRoom& room)
{
    UpdateNotes notes;
    CInstance* instance = room.active.first;
    while (instance != nullptr)
    {
        CInstance* next = instance->activeNext;
        // Saved before anything moves the instance in this step. With x = 100 and hspeed = 4,
        // after plain motion x is 104 and xPrevious is still 100.
        instance->xPrevious = instance->x;
        instance->yPrevious = instance->y;
        if (instance->pathTimeline != nullptr)
        {
            instance->pathTimeline->pathPositionPrevious = instance->pathTimeline->pathPosition;
        }
        instance->AdvanceAnimation();
        if ((instance->instanceFlags & kInstanceTimelineRunning) != 0)
        {
            notes.anyTimeline = true;
        }
        // Index 0 is a real path; only a negative index means none.
        if (instance->PathTimeline().pathIndex >= 0)
        {
            notes.anyPath = true;
        }
        instance = next;
    }
    return notes;
}

void MoveInstances(CGameRoom& room)
{
    const int64_t stamp = EventPass_TakeStamp();
    CInstance* instance = room.active.first;
    while (instance != nullptr)
    {
        CInstance* next = instance->activeNext;
        instance->ApplyFrictionGravity();
        // StepPath must stay on the left of the test, because it has to run for every instance.
        // The stamp holds back only the event: with a stamp of 10, an instance stamped 11 still
        // moves but gets no path end event.
        if (instance->StepPath() && instance->eventPassStamp <= stamp)
        {
            PerformInstanceEvent(instance, instance, kEventOther, kOtherPathEnd);
        }
        // The speeds are read last, so changes made to them by friction, gravity or the path end
        // event count in this same step.
        instance->SetPosition(instance->x + instance->hspeed, instance->y + instance->vspeed);
        instance = next;
    }
}

}  // namespace

// The version 2 branch takes the clock's rate as a whole number, dropping any fraction. Otherwise
// the room's speed counts, with 60 when there is no room and 1 for a speed of zero or less.
int32_t FrameStep_GameSpeed()
{
    if (g_version2)
    {
        return static_cast<int32_t>(g_gameClock.GetFPS());
    }
    if (g_runningRoom == nullptr)
    {
        return 60;
    }
    return g_runningRoom->speed > 0 ? g_runningRoom->speed : 1;
}

void FrameStep(int64_t now)
{
    const FrameStepHooks& hooks = g_frameStepHooks;
    // A step needs a room: with none there is nothing to step, draw or collect for.
    if (g_runningRoom == nullptr)
    {
        return;
    }

    Stage(0);
    // Updated before the freeze check, so a frozen step still moves the start time on and the
    // first step after a freeze does not measure the whole pause.
    g_gameGlobals.deltaTime = now - g_previousStepStart;
    g_previousStepStart = now;
    Push("Garbage Collector", kMarkerGarbageCollector);
    Pop();

    Stage(1);
    SERVICE_CALL(hooks, applyQueuedLoad);

    Stage(2);
    Push("IO&Vesk", kMarkerInput);
    IO_Update();
    PauseEvent_Update();
    Pop();

    Stage(3);
    // A frozen step has already read input, but runs no events, draws nothing and is not counted.
    if (SERVICE_CALL(hooks, frozen))
    {
        return;
    }
    // A loaded game may have replaced the room.
    if (g_runningRoom == nullptr)
    {
        return;
    }

    Stage(4);
    Push("Update", kMarkerUpdate);
    // Every return below leaves the "Update" marker open; close it on the way out.
    struct UpdateMarker
    {
        bool open = true;
        ~UpdateMarker()
        {
            if (open)
            {
                Pop();
            }
        }
    } update;

    Stage(5);
    const UpdateNotes notes = RememberPositionsAndAnimate(*g_runningRoom);

    Stage(6);
    g_runningRoom->UpdateLayers();

    Stage(7);
    SequenceEvent(kEventStep, kStepBegin);
    {
        const ProfilerSectionScope section(kSectionHandleStep);
        PerformStepEvents(kStepBegin);
    }
    // Leaving here, as at the later checks, skips the rest of the step, including drawing, the
    // step counter and garbage collection.
    if (FlushAndCheck())
    {
        return;
    }

    Stage(8);
    SERVICE_CALL(hooks, networkPoll);
    if (FlushAndCheck())
    {
        return;
    }

    Stage(9);
    if (notes.anyTimeline)
    {
        Timeline_Step();
    }
    if (FlushAndCheck())
    {
        return;
    }

    Stage(10);
    {
        const ProfilerSectionScope section(kSectionHandleAlarm);
        Alarm_Step();
    }
    if (FlushAndCheck())
    {
        return;
    }

    Stage(11);
    Keyboard_Step();
    if (FlushAndCheck())
    {
        return;
    }

    Stage(12);
    SERVICE_CALL(hooks, joystickUpdate);
    if (FlushAndCheck())
    {
        return;
    }

    Stage(13);
    {
        const ProfilerSectionScope section(kSectionHandleMouse);
        Mouse_Step();
    }
    if (FlushAndCheck())
    {
        return;
    }

    Stage(14);
    SERVICE_CALL(hooks, layerEffectsStep);
    SERVICE_CALL(hooks, sequenceUpdateAll);
    SequenceEvent(kEventStep, kStepNormal);
    {
        const ProfilerSectionScope section(kSectionHandleStep);
        PerformStepEvents(kStepNormal);
    }
    if (FlushAndCheck())
    {
        return;
    }

    Stage(15);
    SERVICE_CALL(hooks, sequenceBroadcasts);

    Stage(16);
    if (CPhysicsWorld* world = g_runningRoom->physicsWorld)
    {
        const ProfilerSectionScope section(kSectionPhysicsWorldUpdate);
        // The world gets the head of the active list only when the earlier walk found an instance
        // on a path; otherwise it gets null. MoveInstances does not run in a room with a physics
        // world.
        world->Step(FrameStep_GameSpeed(), notes.anyPath ? g_runningRoom->active.first : nullptr);
    }
    else
    {
        const ProfilerSectionScope section(kSectionHandleInstanceMovement);
        MoveInstances(*g_runningRoom);
    }
    if (FlushAndCheck())
    {
        return;
    }

    Stage(17);
    {
        const ProfilerSectionScope section(kSectionHandleOther);
        Other_Step();
    }
    if (FlushAndCheck())
    {
        return;
    }

    Stage(18);
    Async_Step();
    if (FlushAndCheck())
    {
        return;
    }

    Stage(19);
    // The collision hook is only for rooms without a physics world.
    if (g_runningRoom->physicsWorld == nullptr)
    {
        const ProfilerSectionScope section(kSectionHandleCollision);
        SERVICE_CALL(hooks, processCollisionEvents);
    }
    if (FlushAndCheck())
    {
        return;
    }

    Stage(20);
    SequenceEvent(kEventStep, kStepEnd);
    {
        const ProfilerSectionScope section(kSectionHandleStep);
        PerformStepEvents(kStepEnd);
    }
    if (FlushAndCheck())
    {
        return;
    }

    Stage(21);
    {
        const ProfilerSectionScope section(kSectionParticleSystemUpdateAll);
        SERVICE_CALL(hooks, particleUpdateAll);
    }
    // Cleared before the explicit Pop, so the destructor does not pop a second time when FrameStep
    // ends.
    update.open = false;
    Pop();

    Stage(22);
    Push("Draw", kMarkerDraw);
    // From here on a pending room no longer stops the step: a change requested while drawing still
    // lets scrolling, counting and collection finish.
    Room_RemoveDeadInstances();
    if (g_drawEventsEnabled)
    {
        const ProfilerSectionScope section(kSectionDrawRoom);
        SERVICE_CALL(hooks, roomDraw);
        ProcessDeferredInstances();
    }
    Pop();

    Stage(23);
    Push("Scroll", kMarkerScroll);
    g_runningRoom->ScrollBackgrounds();
    SERVICE_CALL(hooks, emptyStepHook);
    ProcessDeferredInstances();
    // Counts only steps that got this far; frozen steps and those cut short by a room change leave
    // it as it was.
    ++g_stepCounter;
    Pop();

    Stage(24);
    // A gcCollect hook, when set, replaces GCCollect rather than running beside it.
    Push("Garbage Collector", kMarkerGarbageCollector);
    (hooks.gcCollect != nullptr ? hooks.gcCollect : &GCCollect)(-1);
    Pop();
}

}  // namespace runner
