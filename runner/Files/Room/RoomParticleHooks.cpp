/*
 * Gives the particle code its access to rooms as functions stored in g_particleRoomHooks. They
 * look up the running or target room when called, so one fill stays valid across room changes.
 */
#include "Files/Room/RoomParticleHooks.h"

#include "Files/Particle/ParticleRoomHooks.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomTable.h"

namespace runner
{

void RoomParticles_FillHooks()
{
    ParticleRoomHooks& hooks = g_particleRoomHooks;
    // The target room may differ from the running room, which the element functions below work on.
    hooks.targetLayers = [] { return RoomLayersOf(RoomLayers_GetTargetRoom()); };
    hooks.addElement = [](CRoomLayer* layer, CLayerElement* element) {
        return RoomLayers_AddElement(g_runningRoom, layer, element, true);
    };
    hooks.addElementAtDepth = [](int32_t depth, CLayerElement* element) {
        return RoomLayers_AddElementAtDepth(g_runningRoom, depth, element, true, true);
    };
    hooks.deleteElement = [](int32_t elementId) {
        RoomLayers_DeleteElement(g_runningRoom, elementId, true, false);
    };
    // Without a running room the result is false and both outputs stay unwritten.
    hooks.runningRoomSize = [](int32_t* width, int32_t* height) {
        if (g_runningRoom == nullptr)
        {
            return false;
        }
        *width = g_runningRoom->width;
        *height = g_runningRoom->height;
        return true;
    };
    hooks.runningRoomSpeed = [] { return g_runningRoom != nullptr ? g_runningRoom->speed : 0; };
}

}  // namespace runner
