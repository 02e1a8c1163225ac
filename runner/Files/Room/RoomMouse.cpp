/*
 * Converts mouse positions from window to room coordinates and registers the two device readers
 * for the built-in variables. The device readers let the point choose the view, while the view
 * readers use a given record and device 0.
 */
#include "Files/Room/RoomMouse.h"

#include "Files/Graphics/WindowViews.h"
#include "Files/IO/IO_Main.h"
#include "Files/Room/CGameRoom.h"
#include "Platform/ServiceCheck.h"

namespace runner
{

void VariableServices_Fill()
{
    g_variableServices.mouseRoomX = &GR_Window_GetDeviceMouseRoomX;
    g_variableServices.mouseRoomY = &GR_Window_GetDeviceMouseRoomY;
}

std::string VariableServices_Missing()
{
    ServiceCheck check("the built-in variables'");
    SERVICE_NEED_LIST(check, VARIABLE_SERVICES_ENTRIES, g_variableServices);
    return check.Line();
}

// Devices outside 0 to 9 give 0. Without a running room there is nothing to convert to, so the
// window position is returned as it is.
float GR_Window_GetDeviceMouseRoomX(int device)
{
    if (device < 0 || device > 9)
    {
        return 0.0f;
    }
    if (g_runningRoom == nullptr)
    {
        return static_cast<float>(IO_GetMouseX(device));
    }
    int rx = 0;
    int ry = 0;
    // Both coordinates go in even though one is returned, because the view under the point depends
    // on both.
    GR_Window_WindowToRoomUnderPoint(IO_GetMouseX(device), IO_GetMouseY(device), &rx, &ry);
    return static_cast<float>(rx);
}

float GR_Window_GetDeviceMouseRoomY(int device)
{
    if (device < 0 || device > 9)
    {
        return 0.0f;
    }
    if (g_runningRoom == nullptr)
    {
        return static_cast<float>(IO_GetMouseY(device));
    }
    int rx = 0;
    int ry = 0;
    GR_Window_WindowToRoomUnderPoint(IO_GetMouseX(device), IO_GetMouseY(device), &rx, &ry);
    return static_cast<float>(ry);
}

// Neither the record nor the running room is checked here; both are left to
// GR_Window_WindowToRoom.
float GR_Window_GetViewMouseX(int record)
{
    int rx = 0;
    int ry = 0;
    GR_Window_WindowToRoom(record, IO_GetMouseX(0), IO_GetMouseY(0), &rx, &ry);
    return static_cast<float>(rx);
}

float GR_Window_GetViewMouseY(int record)
{
    int rx = 0;
    int ry = 0;
    GR_Window_WindowToRoom(record, IO_GetMouseX(0), IO_GetMouseY(0), &rx, &ry);
    return static_cast<float>(ry);
}

}  // namespace runner
