/*
 * Keeps the current device and window as two plain pointers, which are replaced together and never
 * deleted here.
 */
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"

namespace runner
{

namespace
{

host::GpuDevice* g_device = nullptr;
host::Window* g_window = nullptr;

}  // namespace

host::GpuDevice* GR_GetDevice()
{
    return g_device;
}

host::Window* GR_GetWindow()
{
    return g_window;
}

void GR_SetDevice(host::GpuDevice* device, host::Window* window)
{
    g_device = device;
    g_window = window;
}

}  // namespace runner
