/*
 * Holds the single shared table of room entries and reports, as one line, those still unfilled.
 */
#include "Files/Graphics/GraphicsRoomHooks.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

GraphicsRoomHooks g_graphicsRoomHooks;

std::string GraphicsRoomHooks_Missing()
{
    ServiceCheck check("the drawing's");
    SERVICE_NEED_LIST(check, GRAPHICS_ROOM_HOOKS_ENTRIES, g_graphicsRoomHooks);
    return check.Line();
}

}  // namespace runner
