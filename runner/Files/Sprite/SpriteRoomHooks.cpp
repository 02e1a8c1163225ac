/*
 * Defines the one table through which sprites reach the running room, and names its unfilled
 * entries.
 */
#include "Files/Sprite/SpriteRoomHooks.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

SpriteRoomHooks g_spriteRoomHooks;

std::string SpriteRoomHooks_Missing()
{
    ServiceCheck check("the sprites'");
    SERVICE_NEED_LIST(check, SPRITE_ROOM_HOOKS_ENTRIES, g_spriteRoomHooks);
    return check.Line();
}

}  // namespace runner
