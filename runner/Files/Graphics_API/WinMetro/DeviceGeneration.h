// The device generation: a counter that tells device objects made on the current device from
// those made before the device was last created or recreated.
//
// Device start-up increments it every time it makes a device (first creation and every
// recreation after a loss or display reset). Whatever keeps device objects (state objects,
// constant buffers, textures) records the generation it made them under and treats them as
// stale, to be made again, when the generation has moved on. Stale handles are forgotten, not
// destroyed: they belonged to the old device. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

// The current generation; 0 before the first device.
int32_t GR_D3D_GetDeviceGeneration();
// Starts a new generation; called by device start-up right after each device is made.
void GR_D3D_NextDeviceGeneration();

}  // namespace runner
