/*
 * Keeps the back-buffer size with a count of large clears, and postpones depth-stencil clears
 * through a flag on a texture's device record. A defer call only sets depthClearPending; the
 * resolve call turns the flag into one real clear, which is counted too. Several defers before one
 * resolve therefore cost a single clear.
 */
#include "Files/Graphics_API/WinMetro/BackBufferClears.h"

#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderTargetStack.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Host/Gpu/Gpu.h"

#include <algorithm>

namespace runner
{

namespace
{

int g_backWidth = 0;
int g_backHeight = 0;
int64_t g_windowSizedClears = 0;

// The device record of the texture whose depth buffer is bound; null for the window's own.
TextureDeviceData* boundDepthOwner()
{
    const CTexture* owner = GR_D3D_GetTopRenderTargetLevel().depth;
    // An owner without a device record or depth buffer gives null as well, so the callers treat it
    // like the window's own.
    return owner != nullptr && owner->device != nullptr && owner->device->depth
               ? owner->device.get()
               : nullptr;
}

}  // namespace

void GR_GetBackBufferSize(int& width, int& height)
{
    width = g_backWidth;
    height = g_backHeight;
}

void GR_StoreBackBufferSize(int width, int height)
{
    // Each side is clamped by itself: 1920 x 1080 against a 1280 x 1200 frame stores 1280 x 1080.
    g_backWidth = std::min(width, GR_D3D_GetFrameWidth());
    g_backHeight = std::min(height, GR_D3D_GetFrameHeight());
}

void GR_D3D_CountClear(int width, int height)
{
    // Both sides must reach the stored size: with 1280 x 720 stored, a 2048 x 512 target is not
    // counted.
    if (width >= g_backWidth && height >= g_backHeight)
    {
        ++g_windowSizedClears;
    }
}

int64_t GR_D3D_GetWindowSizedClears()
{
    return g_windowSizedClears;
}

bool GR_D3D_DeferBoundDepthStencilClear()
{
    TextureDeviceData* owner = boundDepthOwner();
    if (owner == nullptr)
    {
        return false;
    }
    owner->depthClearPending = true;
    return true;
}

void GR_D3D_DeferBackBufferDepthStencilClear()
{
    const CTexture* back = GR_D3D_GetBackBufferTexture();
    if (back != nullptr && back->device != nullptr && back->device->depth)
    {
        back->device->depthClearPending = true;
    }
}

void GR_D3D_ResolveDeferredDepthStencilClear()
{
    TextureDeviceData* owner = boundDepthOwner();
    if (owner == nullptr || !owner->depthClearPending)
    {
        return;
    }
    const D3DStateModel& model = GR_D3D_GetStateModel();
    host::GpuDevice* gpu = GR_GetDevice();
    // With both tests off the draw does not depend on the old contents, so the flag stays set for
    // a later draw.
    if ((model.depthEnable == 0 && model.stencilEnable == 0) || gpu == nullptr)
    {
        return;
    }
    owner->depthClearPending = false;
    GR_D3D_CountClear(owner->desc.width, owner->desc.height);
    gpu->clearDepthStencil(true, true, 1.0f, 0);
}

}  // namespace runner
