#include "Files/IO/IO_Gesture.h"
#include "Files/Instance/CInstance.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Run/EventPasses.h"
#include "Files/Run/GameData.h"
#include "Files/Sequence/SequenceInstance.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/ServiceCheck.h"

namespace runner
{

void EventPasses_FillServices(bool (*windowVisible)())
{
    EventPassHooks& hooks = g_eventPassHooks;
    hooks.windowVisible = windowVisible;
    // Gestures are recognised first in the mouse pass, in games of the new format only.
    hooks.gestureUpdate = [] {
        if (GameData().header.newFormat)
        {
            Gesture_Update();
        }
    };
    hooks.collisionPoint = [](CInstance* instance, float x, float y) {
        return instance->CollisionPoint(x, y, true);
    };
    hooks.spriteExists = [](int32_t sprite) { return Sprite_Exists(sprite); };
    hooks.sequenceRoomEvent = [](int32_t type, int32_t number) {
        Sequence_PerformRoomEvent(g_runningRoom.Layers(), type, number);
    };
}

std::string EventPasses_MissingServices()
{
    const EventPassHooks& hooks = g_eventPassHooks;
    ServiceCheck check("the event passes'");
    SERVICE_NEED(check, hooks, windowVisible);
    SERVICE_NEED(check, hooks, gestureUpdate);
    SERVICE_NEED(check, hooks, collisionPoint);
    SERVICE_NEED(check, hooks, spriteExists);
    SERVICE_NEED(check, hooks, sequenceRoomEvent);
    return check.Line();
}

}  // namespace runner
