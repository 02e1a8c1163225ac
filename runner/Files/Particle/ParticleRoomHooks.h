// What the particle systems need of the rooms above them: in a layered room each system is drawn
// through an element of the running room's layers, which the room's layer lifecycle adds and
// deletes; part_system_layer and a system made on a layer look that layer up in the room the
// layer built-ins work on; the built-in weather effects fill the running room and keep its pace.
//
// Every entry is wiring: start-up fills them (RoomParticles_FillHooks) and
// ParticleRoomHooks_Missing checks them. A test that runs particles alone may leave them null:
// no element is added then (a system keeps no element, as between rooms), no room is the layer
// built-ins' target and the effects see no running room.
//
// Thread: main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

struct CLayerElement;
struct CRoomLayer;
struct RoomLayerState;

#define PARTICLE_ROOM_HOOKS_ENTRIES(WIRING, SEAM)                                              \
    /* The layer list of the room the layer built-ins work on (the running room unless one */  \
    /* was set); null when there is none. */                                                   \
    WIRING(targetLayers, RoomLayerState* (*)())                                                \
    /* Gives the element the running room's next element id and makes it live, on the layer */ \
    /* or on a managed layer of the depth (made when missing); the id, -1 when the running */  \
    /* room takes none. */                                                                     \
    WIRING(addElement, int32_t (*)(CRoomLayer*, CLayerElement*))                               \
    WIRING(addElementAtDepth, int32_t (*)(int32_t depth, CLayerElement*))                      \
    /* Takes the element of the id out of the running room's layers and frees it, with its */  \
    /* managed layer once that is empty. */                                                    \
    WIRING(deleteElement, void (*)(int32_t elementId))                                         \
    /* The running room's width and height (false without a running room) and its speed in */  \
    /* steps a second (0 without one), which the built-in weather effects fill and follow. */  \
    WIRING(runningRoomSize, bool (*)(int32_t*, int32_t*))                                      \
    WIRING(runningRoomSpeed, int32_t (*)())
struct ParticleRoomHooks
{
    PARTICLE_ROOM_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern ParticleRoomHooks g_particleRoomHooks;

// "the particle systems' services lack: ..." for the entries start-up has not filled; empty when
// none is missing.
std::string ParticleRoomHooks_Missing();

}  // namespace runner
