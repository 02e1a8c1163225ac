#include "Files/Graphics/GraphicsRoomHooks.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

GraphicsRoomHooks g_graphicsRoomHooks;

std::string GraphicsRoomHooks_Missing()
{
    ServiceCheck check("the drawing's");
    SERVICE_NEED(check, g_graphicsRoomHooks, activeCameraNot2D);
    SERVICE_NEED(check, g_graphicsRoomHooks, saveActiveCamera);
    SERVICE_NEED(check, g_graphicsRoomHooks, restoreActiveCamera);
    SERVICE_NEED(check, g_graphicsRoomHooks, setDefaultView);
    SERVICE_NEED(check, g_graphicsRoomHooks, inGuiPass);
    SERVICE_NEED(check, g_graphicsRoomHooks, setupGuiView);
    SERVICE_NEED(check, g_graphicsRoomHooks, runningRoomSize);
    SERVICE_NEED(check, g_graphicsRoomHooks, viewDrawsToScreen);
    SERVICE_NEED(check, g_graphicsRoomHooks, cameraMatrix);
    return check.Line();
}

}  // namespace runner
