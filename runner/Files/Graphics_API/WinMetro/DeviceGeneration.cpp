/*
 * Keeps one process-wide counter that starts at 0 and goes up by one per call.
 */
#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"

namespace runner
{

namespace
{

int32_t g_deviceGeneration = 0;

}  // namespace

int32_t GR_D3D_GetDeviceGeneration()
{
    return g_deviceGeneration;
}

void GR_D3D_NextDeviceGeneration()
{
    ++g_deviceGeneration;
}

}  // namespace runner
