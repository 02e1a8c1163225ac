/*
 * Lets instance code create, find and add through whichever room is running. Each hook reads
 * g_runningRoom when called, so one fill outlasts a change of room.
 */
#include "Files/Room/RoomInstanceHooks.h"

#include "Files/Instance/InstanceRoomHooks.h"
#include "Files/Room/CGameRoom.h"

namespace runner
{

void RoomInstances_FillHooks()
{
    InstanceRoomHooks& hooks = g_instanceRoomHooks;
    hooks.createAtDepth = [](float x, float y, float depth, int32_t object) {
        // Without a running room both create hooks return null, which callers must expect.
        return g_runningRoom != nullptr ? g_runningRoom->CreateInstance(x, y, depth, object)
                                        : nullptr;
    };
    hooks.createOnLayer = [](float x, float y, CRoomLayer* layer, int32_t object) {
        return g_runningRoom != nullptr ? g_runningRoom->CreateInstanceOnLayer(x, y, layer, object)
                                        : nullptr;
    };
    hooks.findLayer = [](int32_t layerId) { return RoomLayers_FindLayer(g_runningRoom, layerId); };
    hooks.findLayerByName = [](const char* name) {
        return RoomLayers_FindLayerByName(g_runningRoom, name);
    };
    hooks.addInstance = [](CInstance* instance) {
        // Nothing is reported back, so a caller cannot tell that no room took the instance.
        if (g_runningRoom != nullptr)
        {
            g_runningRoom->AddInstance(instance);
        }
    };
}

}  // namespace runner
