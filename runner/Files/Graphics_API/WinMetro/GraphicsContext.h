// The graphics back end's handle on the current device and window.
//
// The device start-up code sets these when it creates the device and clears them when it
// destroys it; every other part of the back end (state model, vertex batch, textures, shaders)
// reaches the device through them. Tests set them to a device of their own. Main thread only.
#pragma once

namespace runner
{

namespace host
{
class GpuDevice;
class Window;
}  // namespace host

// The device that draws, or null before graphics start and after shutdown.
host::GpuDevice* GR_GetDevice();
// The window the device presents to, or null.
host::Window* GR_GetWindow();
// Sets (or, with nulls, clears) the current device and window; the caller keeps ownership.
void GR_SetDevice(host::GpuDevice* device, host::Window* window);

}  // namespace runner
