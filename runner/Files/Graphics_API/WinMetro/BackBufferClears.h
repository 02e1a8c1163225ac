// The back-buffer size and the clears measured against it: the clears that fill a whole target
// at least as large as the back buffer (the window-sized clears the frame budget counts), and
// the deferred depth-stencil clear of a texture target, made only when a draw into it next tests
// depth or stencil. The vertex batch resolves the deferred clear before each draw; the viewport's
// clear defers it. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

// The back-buffer size as the viewport last stored it.
void GR_GetBackBufferSize(int& width, int& height);
// Stores the size, clamped to the frame size, without touching the device (start-up).
void GR_StoreBackBufferSize(int width, int height);

// Counts a clear of a width x height target when it is at least as large as the back buffer.
void GR_D3D_CountClear(int width, int height);
// The clears since start that filled a whole target at least as large as the back buffer.
int64_t GR_D3D_GetWindowSizedClears();

// Defers the clear of the bound depth buffer of a texture target; false when the bound depth
// buffer is the window's own, which the caller clears at once.
bool GR_D3D_DeferBoundDepthStencilClear();
// The back buffer's depth and stencil clear, deferred, for a frame whose back-buffer colour is
// drawn over whole, so that a clear of its colour would never be seen.
void GR_D3D_DeferBackBufferDepthStencilClear();
// Makes the bound depth buffer's deferred clear now when the draw about to be made needs it.
void GR_D3D_ResolveDeferredDepthStencilClear();

}  // namespace runner
