/*
 * Takes textures out of use in a fixed order. Flushing has the batch, target stack and stages let
 * go before the device copy is released, and keeps the record, so a copy can be made again later.
 * Freeing flushes and then deletes the record, and the default-texture functions build on freeing.
 */
#include "Files/Graphics_API/WinMetro/TextureRelease.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Graphics_API/WinMetro/RenderTargetStack.h"
#include "Files/Graphics_API/WinMetro/TextureStages.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

namespace runner
{

void GR_D3D_FlushTexture(CTexture* t)
{
    if (t == nullptr)
    {
        return;
    }
    VertexBatch_ForgetTexture(t);
    GR_D3D_ForgetRenderTarget(t);
    // A stage that still names the texture would skip binding its new device copy.
    GR_D3D_ForgetStageTexture(t);
    GR_D3D_ReleaseTexture(t);
}

bool GR_D3D_FreeTexture(CTexture* t)
{
    if (t == nullptr)
    {
        return true;
    }
    // The back-buffer texture skips this check, so it can be replaced even while it is a colour
    // target.
    if (t != GR_D3D_GetBackBufferTexture() && GR_D3D_IsColourTargetAnywhere(t))
    {
        ReportRuntimeError(
            "Cannot free this surface - call surface_reset_target before calling surface_free\n");
        return false;
    }
    GR_D3D_FlushTexture(t);
    // This also nulls the default-texture pointer that names t, so the getters below stop
    // returning it.
    GR_D3D_DeleteTexture(t);
    return true;
}

void GR_D3D_RecreateBackBufferTexture()
{
    if (CTexture* back = GR_D3D_GetBackBufferTexture())
    {
        GR_D3D_FreeTexture(back);
    }
    GR_D3D_CreateBackBufferTexture();
}

void GR_D3D_FreeDefaultTextures()
{
    if (CTexture* stage = GR_D3D_GetStageDefaultTexture())
    {
        GR_D3D_FreeTexture(stage);
    }
    if (CTexture* back = GR_D3D_GetBackBufferTexture())
    {
        GR_D3D_FreeTexture(back);
    }
}

void GR_D3D_ResetDefaultTextures()
{
    GR_D3D_FreeDefaultTextures();
    GR_D3D_CreateStageDefaultTexture();
    GR_D3D_CreateBackBufferTexture();
}

}  // namespace runner
