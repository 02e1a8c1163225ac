/*
 * Fills the hook table through which the event passes reach gestures, collision tests, sprites and
 * sequences, and checks that table for entries still to be filled. EventPasses_FillServices has to
 * run before the passes do.
 */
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
    // May be null: Mouse_Step tests the entry before calling it and otherwise carries on as for a
    // visible window.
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
        // The running room's layers are fetched at each call, so a room change needs no refill.
        Sequence_PerformRoomEvent(g_runningRoom.Layers(), type, number);
    };
}

std::string EventPasses_MissingServices()
{
    const EventPassHooks& hooks = g_eventPassHooks;
    ServiceCheck check("the event passes'");
    SERVICE_NEED_LIST(check, EVENT_PASS_HOOKS_ENTRIES, hooks);
    return check.Line();
}

}  // namespace runner
