/*
 * Keeps a table of the texture held by each stage and brings the device's bindings in line with
 * it. Setting a stage drops repeats and render-target conflicts, readies the device copy, then
 * binds it, or binds the default texture when there is none to show. Resetting and forgetting
 * empty stages through the same table, and device binds of both kinds raise one shared counter.
 */
#include "Files/Graphics_API/WinMetro/TextureStages.h"

#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargetStack.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Host/Gpu/Gpu.h"
#include "Platform/Console.h"

#include <array>

namespace runner
{

namespace
{

using namespace host;

struct StageState
{
    std::array<CTexture*, kTextureStages> stages{};
    int32_t bindCount = 0;
};

StageState g_stageState;

void bindDefault(GpuDevice& gpu, int stage)
{
    CTexture* d = GR_D3D_GetStageDefaultTexture();
    // Mip mode -1 accepts the copy with or without a mip chain, so it is remade only when stale.
    GR_D3D_EnsureTexture(d, true, -1);
    gpu.setTexture(stage, GR_D3D_TextureHandle(d));
    ++g_stageState.bindCount;
}

}  // namespace

void GR_D3D_SetTextureStage(int stage, CTexture* texture, bool force)
{
    if (stage < 0 || stage >= kTextureStages)
    {
        return;
    }
    CTexture*& held = g_stageState.stages[static_cast<size_t>(stage)];
    if (!force)
    {
        if (held == texture)
        {
            return;
        }
        // Null is exempt because it would compare equal to a null target slot, and clearing a
        // stage must go through. A refused texture leaves the stage as it was.
        if (GR_D3D_GetRenderTargetTop() > 0 && texture != nullptr)
        {
            const RenderTargetLevel& level = GR_D3D_GetTopRenderTargetLevel();
            if (level.depth == texture)
            {
                GetDebugConsole().Output(
                    "Trying to set texture that is also bound as depth buffer - bailing...\n");
                return;
            }
            for (const CTexture* t : level.colour)
            {
                if (t == texture)
                {
                    GetDebugConsole().Output(
                        "Trying to set texture that is also bound as surface - bailing...\n");
                    return;
                }
            }
        }
    }
    GpuDevice* gpu = GR_GetDevice();
    // Returning before held changes means the same request is not skipped as a repeat once a
    // device exists.
    if (gpu == nullptr)
    {
        return;
    }
    // The bound flag is written only when it changes: from empty to A sets it, from A to B leaves
    // it set, and null clears it.
    if (held != nullptr || texture == nullptr)
    {
        held = texture;
        if (texture == nullptr)
        {
            GR_D3D_SetStageTextureBound(stage, false);
            bindDefault(*gpu, stage);
            return;
        }
    }
    else
    {
        held = texture;
        GR_D3D_SetStageTextureBound(stage, true);
    }
    // This may replace the device copy, so the handle is read only afterwards.
    GR_D3D_EnsureTexture(texture, true,
                         GetRenderStateCache().GetAppliedSamplerState(stage, kSsMipEnable));
    const TextureHandle handle = GR_D3D_TextureHandle(texture);
    if (!handle)
    {
        // Its device copy could not be made: the stage shows the default stage texture.
        held = nullptr;
        GR_D3D_SetStageTextureBound(stage, false);
        bindDefault(*gpu, stage);
        return;
    }
    gpu->setTexture(stage, handle);
    FrameMarkers_CountTextureBind();
    ++g_stageState.bindCount;
}

void GR_D3D_SetTexture(int stage, CTexture* texture)
{
    GR_D3D_SetTextureStage(stage, texture, false);
}

CTexture* GR_D3D_GetStageTexture(int stage)
{
    return stage >= 0 && stage < kTextureStages ? g_stageState.stages[static_cast<size_t>(stage)]
                                                : nullptr;
}

void GR_D3D_ResetTextureStages()
{
    GpuDevice* gpu = GR_GetDevice();
    for (int stage = 0; stage < kTextureStages; ++stage)
    {
        // Written directly, since an unforced null on an empty stage would return early and leave
        // the default unbound.
        g_stageState.stages[static_cast<size_t>(stage)] = nullptr;
        GR_D3D_SetStageTextureBound(stage, false);
        if (gpu != nullptr)
        {
            bindDefault(*gpu, stage);
        }
    }
}

void GR_D3D_ForgetStageTexture(const CTexture* texture)
{
    if (texture == nullptr)
    {
        return;
    }
    for (int stage = 0; stage < kTextureStages; ++stage)
    {
        if (g_stageState.stages[static_cast<size_t>(stage)] == texture)
        {
            // Several stages can hold the same texture, so the loop runs on after a match.
            GR_D3D_SetTextureStage(stage, nullptr, false);
            // Without a device the stage still lets go of a texture that is going away.
            g_stageState.stages[static_cast<size_t>(stage)] = nullptr;
        }
    }
}

void GR_D3D_TextureStageHook(int)
{}

int32_t GR_D3D_GetTextureBindCount()
{
    return g_stageState.bindCount;
}

void GR_D3D_ResetTextureBindCount()
{
    g_stageState.bindCount = 0;
}

}  // namespace runner
