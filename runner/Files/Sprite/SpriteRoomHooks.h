// What sprites and skeletons need of the running room and its cameras above them: the room's
// speed, which paces an older game's skeleton animations; the boxes of the room's instances that
// show a sprite whose frames changed; and whether the active camera is other than 2D, when a
// draw outside the view rectangle is still made.
//
// Every entry is wiring: start-up fills them and SpriteRoomHooks_Missing checks them. A test
// that runs sprites alone may leave them null: an older game's animations then run at 30 frames
// a second (the rate without a room), no instance box is marked and every camera counts as 2D.
//
// Thread: main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <cstdint>
#include <string>

namespace runner
{

#define SPRITE_ROOM_HOOKS_ENTRIES(WIRING, SEAM)                                                  \
    /* The running room's speed; 30 without a running room. */                                   \
    WIRING(roomSpeed, float (*)())                                                               \
    /* Marks the boxes of the running room's instances, active and deactivated, that show the */ \
    /* sprite dirty. */                                                                          \
    WIRING(invalidateInstanceBoxes, void (*)(int32_t sprite))                                    \
    WIRING(activeCameraNot2D, bool (*)())
struct SpriteRoomHooks
{
    SPRITE_ROOM_HOOKS_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern SpriteRoomHooks g_spriteRoomHooks;

// "the sprites' services lack: ..." for the entries start-up has not filled; empty when none is
// missing.
std::string SpriteRoomHooks_Missing();

}  // namespace runner
