#include "Files/Sprite/SpriteRoomHooks.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

SpriteRoomHooks g_spriteRoomHooks;

std::string SpriteRoomHooks_Missing()
{
    ServiceCheck check("the sprites'");
    SERVICE_NEED(check, g_spriteRoomHooks, roomSpeed);
    SERVICE_NEED(check, g_spriteRoomHooks, invalidateInstanceBoxes);
    SERVICE_NEED(check, g_spriteRoomHooks, activeCameraNot2D);
    return check.Line();
}

}  // namespace runner
