// What the instance built-ins need of the running room above them (g_runningRoom): an instance
// is made in the running room and enters its lists and layers there, and instance_create_layer
// finds its layer among the room's.
//
// Every entry is wiring: start-up fills them (RoomInstances_FillHooks) and
// InstanceRoomHooks_Missing checks them. A test that runs instances alone may leave them null: no
// instance is made then, as without a running room.
//
// Thread: main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

class CInstance;
struct CRoomLayer;

#define INSTANCE_ROOM_HOOKS_ENTRIES(WIRING, SEAM)                                              \
    /* Makes an instance of the object in the running room, at the depth or on one of its */   \
    /* layers, entered in the room's lists; null when the room makes none. */                  \
    WIRING(createAtDepth, CInstance* (*)(float x, float y, float depth, int32_t object))       \
    WIRING(createOnLayer, CInstance* (*)(float x, float y, CRoomLayer* layer, int32_t object)) \
    /* The running room's layer of the id or the name; null when it has none. */               \
    WIRING(findLayer, CRoomLayer* (*)(int32_t layerId))                                        \
    WIRING(findLayerByName, CRoomLayer* (*)(const char* name))                                 \
    /* Enters an instance made outside the room (a copy) in the running room's lists. */       \
    WIRING(addInstance, void (*)(CInstance*))
struct InstanceRoomHooks
{
    INSTANCE_ROOM_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern InstanceRoomHooks g_instanceRoomHooks;

// "the instance creation's services lack: ..." for the entries start-up has not filled; empty when
// none is missing.
std::string InstanceRoomHooks_Missing();

}  // namespace runner
