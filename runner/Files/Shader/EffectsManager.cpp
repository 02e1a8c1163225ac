/*
 * Copies each effect layer's requested state to the one in use, then ages temporary surfaces
 * before advancing the frame, so a surface released this frame is first judged at age 0.
 */
#include "Files/Shader/EffectsManager.h"

#include "Files/Room/CGameRoom.h"
#include "Files/Room/RoomLayers.h"
#include "Files/Shader/TempSurfacePool.h"

namespace runner
{

void EffectsManager_Step(CGameRoom* room)
{
    if (room == nullptr)
    {
        room = g_runningRoom;
    }
    if (room == nullptr)
    {
        return;
    }
    for (const int32_t id : room->effectLayerIds)
    {
        if (CRoomLayer* layer = RoomLayers_FindLayer(room, id))
        {
            layer->fxActive = layer->fxEnabled;
        }
    }
    EffectsManager_AgeTempSurfaces();
    EffectsManager_AdvanceFrame();
}

}  // namespace runner
