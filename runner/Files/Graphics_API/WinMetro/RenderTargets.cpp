/*
 * Binds the top level of the render-target stack on the device and copies between textures.
 * Changes follow one order: flush the vertex batch, change the records, then apply them, so
 * pending vertices still go to the targets they were made for. Device copies are made on demand,
 * when a target is bound or copied to.
 */
#include "Files/Graphics_API/WinMetro/RenderTargets.h"

#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/TextureStages.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

namespace runner
{

namespace
{

using namespace host;

// Makes sure a target's device copy exists for this device generation (single level).
TextureDeviceData* targetRecord(CTexture* t)
{
    // A copy from another device generation is released before a new one is set up. The result can
    // still be null, so callers test it.
    if (!t->device || t->device->generation != GR_D3D_GetDeviceGeneration())
    {
        GR_D3D_ReleaseTexture(t);
        SetupD3DTexture(t, -1);
    }
    return t->device.get();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The render-target stack

bool GR_D3D_PopRenderTarget()
{
    // At the base level nothing is lowered, but the batch is still flushed and the base targets
    // are bound again.
    VertexBatch_Flush();
    GR_D3D_LowerRenderTargetTop();
    GR_D3D_ApplyRenderTargets();
    return true;
}

bool GR_D3D_SetRenderTarget(int slot, CTexture* texture)
{
    VertexBatch_Flush();
    if (slot < 0 || slot >= kMaxColourTargets)
    {
        return false;
    }
    GR_D3D_StoreRenderTarget(slot, texture);
    GR_D3D_ApplyRenderTargets();
    return true;
}

// Does not flush the batch itself; callers do that before they change the stack.
void GR_D3D_ApplyRenderTargets()
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr)
    {
        return;
    }
    const RenderTargetLevel& level = GR_D3D_GetTopRenderTargetLevel();
    // Skipped slots keep an empty handle, so a texture in slot 2 stays at index 2 even when slot 1
    // is empty.
    std::array<TextureHandle, kMaxColourTargets> colours{};
    bool anyColour = false;
    for (int slot = 0; slot < kMaxColourTargets; ++slot)
    {
        CTexture* t = level.colour[static_cast<size_t>(slot)];
        if (t == nullptr)
        {
            continue;
        }
        TextureDeviceData* record = targetRecord(t);
        if (record == nullptr)
        {
            continue;
        }
        // Drawing into a multisampled target makes its resolved copy out of date, so it is marked
        // as soon as it is bound.
        if (record->flags & kDeviceMultisample)
        {
            record->flags |= kDeviceUnresolved;
        }
        colours[static_cast<size_t>(slot)] = record->texture;
        anyColour = anyColour || static_cast<bool>(record->texture);
        for (int stage = 0; stage < kTextureStages; ++stage)
        {
            // Direct3D does not allow a texture to be read by a shader while it is a render
            // target, so it is taken off every stage before the bind.
            if (GR_D3D_GetStageTexture(stage) == t)
            {
                GR_D3D_SetTextureStage(stage, nullptr, true);
            }
        }
    }
    TextureHandle depth;
    if (level.depth != nullptr)
    {
        if (TextureDeviceData* record = targetRecord(level.depth))
        {
            depth = record->depth;
        }
    }
    // Without any colour or depth handle, an empty list is passed instead of a list of empty
    // handles.
    Result<void> bound = (!anyColour && !depth) ? gpu->setRenderTargets({}, {})
                                                : gpu->setRenderTargets(colours, depth);
    if (!bound)
    {
        GR_D3D_CheckResult(bound.error(), "GR_D3D_Context->OMSetRenderTargets", __FILE__, __LINE__);
    }
}

bool GR_D3D_CopyTexture(CTexture* source, int width, int height, CTexture* target, int x, int y)
{
    return GR_D3D_CopyTexturePart(source, 0, 0, width, height, target, x, y);
}

bool GR_D3D_CopyTexturePart(CTexture* source, int left, int top, int width, int height,
                            CTexture* target, int x, int y)
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || source == nullptr)
    {
        return false;
    }
    // Pending vertices may draw into the source, so they have to land before it is copied.
    VertexBatch_Flush();
    GR_D3D_EnsureTexture(source, true, -1);
    const TextureHandle from = GR_D3D_TextureHandle(source);
    TextureHandle to{};
    if (target != nullptr)
    {
        const TextureDeviceData* record = targetRecord(target);
        // A multisampled target is refused, as is one without a device texture.
        if (record == nullptr || !record->texture || (record->flags & kDeviceMultisample) != 0)
        {
            return false;
        }
        to = record->texture;
    }
    // A null target reaches copyTexture as an empty handle, while an empty source handle returns
    // false without a copy.
    return from && gpu->copyTexture(from, Box{left, top, width, height}, to, x, y);
}

}  // namespace runner
