#include "Files/Room/RoomParticleHooks.h"

#include "Files/Particle/ParticleRoomHooks.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomTable.h"

namespace runner
{

void RoomParticles_FillHooks()
{
    ParticleRoomHooks& hooks = g_particleRoomHooks;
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
}

}  // namespace runner
