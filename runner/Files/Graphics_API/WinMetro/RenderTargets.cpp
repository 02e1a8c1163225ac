#include "Files/Graphics_API/WinMetro/RenderTargets.h"

#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Platform/Console.h"

namespace runner
{

namespace
{

using namespace host;

struct TargetState
{
    std::array<RenderTargetLevel, kRenderTargetLevels> levels{};
    int top = 0;
    std::array<CTexture*, kTextureStages> stages{};
    int32_t bindCount = 0;
};

TargetState g;

// Makes sure a target's device copy exists for this device generation (single level).
TextureDeviceData* targetRecord(CTexture* t)
{
    if (!t->device || t->device->generation != GR_D3D_GetDeviceGeneration())
    {
        GR_D3D_ReleaseTexture(t);
        SetupD3DTexture(t, -1);
    }
    return t->device.get();
}

void bindDefault(GpuDevice& gpu, int stage)
{
    CTexture* d = GR_D3D_GetStageDefaultTexture();
    GR_D3D_EnsureTexture(d, true, -1);
    gpu.setTexture(stage, GR_D3D_TextureHandle(d));
    ++g.bindCount;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The render-target stack

bool GR_D3D_PushRenderTarget()
{
    if (g.top >= kRenderTargetLevels - 1)
    {
        return false;
    }
    g.levels[static_cast<size_t>(g.top + 1)] = g.levels[static_cast<size_t>(g.top)];
    ++g.top;
    return true;
}

bool GR_D3D_PopRenderTarget()
{
    VertexBatch_Flush();
    if (g.top > 0)
    {
        --g.top;
    }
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
    RenderTargetLevel& level = g.levels[static_cast<size_t>(g.top)];
    level.colour[static_cast<size_t>(slot)] = texture;
    if (slot == 0)
    {
        level.depth = texture;
    }
    GR_D3D_ApplyRenderTargets();
    return true;
}

void GR_D3D_ApplyRenderTargets()
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr)
    {
        return;
    }
    const RenderTargetLevel& level = g.levels[static_cast<size_t>(g.top)];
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
        if (record->flags & kDeviceMultisample)
        {
            record->flags |= kDeviceUnresolved;
        }
        colours[static_cast<size_t>(slot)] = record->texture;
        anyColour = anyColour || static_cast<bool>(record->texture);
        for (int stage = 0; stage < kTextureStages; ++stage)
        {
            if (g.stages[static_cast<size_t>(stage)] == t)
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
    Result<void> bound = (!anyColour && !depth) ? gpu->setRenderTargets({}, {})
                                                : gpu->setRenderTargets(colours, depth);
    if (!bound)
    {
        GR_D3D_CheckResult(bound.error(), "GR_D3D_Context->OMSetRenderTargets", __FILE__, __LINE__);
    }
}

std::array<CTexture*, kMaxColourTargets> GR_D3D_GetRenderTargets()
{
    return g.levels[static_cast<size_t>(g.top)].colour;
}

const RenderTargetLevel& GR_D3D_GetTopRenderTargetLevel()
{
    return g.levels[static_cast<size_t>(g.top)];
}

int GR_D3D_GetRenderTargetTop()
{
    return g.top;
}

bool GR_D3D_IsColourTargetAnywhere(const CTexture* texture)
{
    if (texture == nullptr)
    {
        return false;
    }
    // Only the levels in use: a popped level keeps its old slots until it is pushed again.
    for (int i = 0; i <= g.top; ++i)
    {
        for (const CTexture* t : g.levels[static_cast<size_t>(i)].colour)
        {
            if (t == texture)
            {
                return true;
            }
        }
    }
    return false;
}

void GR_D3D_ForgetRenderTarget(const CTexture* texture)
{
    if (texture == nullptr)
    {
        return;
    }
    for (RenderTargetLevel& level : g.levels)
    {
        for (CTexture*& t : level.colour)
        {
            if (t == texture)
            {
                t = nullptr;
            }
        }
        if (level.depth == texture)
        {
            level.depth = nullptr;
        }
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
    VertexBatch_Flush();
    GR_D3D_EnsureTexture(source, true, -1);
    const TextureHandle from = GR_D3D_TextureHandle(source);
    TextureHandle to{};
    if (target != nullptr)
    {
        const TextureDeviceData* record = targetRecord(target);
        if (record == nullptr || !record->texture || (record->flags & kDeviceMultisample) != 0)
        {
            return false;
        }
        to = record->texture;
    }
    return from && gpu->copyTexture(from, Box{left, top, width, height}, to, x, y);
}

void GR_D3D_ResetRenderTargetStack()
{
    g.levels = {};
    g.top = 0;
}

// ---------------------------------------------------------------------------------------------
// Texture stages

void GR_D3D_SetTextureStage(int stage, CTexture* texture, bool force)
{
    if (stage < 0 || stage >= kTextureStages)
    {
        return;
    }
    CTexture*& held = g.stages[static_cast<size_t>(stage)];
    if (!force)
    {
        if (held == texture)
        {
            return;
        }
        if (g.top > 0 && texture != nullptr)
        {
            const RenderTargetLevel& level = g.levels[static_cast<size_t>(g.top)];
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
    if (gpu == nullptr)
    {
        return;
    }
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
    ++g.bindCount;
}

void GR_D3D_SetTexture(int stage, CTexture* texture)
{
    GR_D3D_SetTextureStage(stage, texture, false);
}

CTexture* GR_D3D_GetStageTexture(int stage)
{
    return stage >= 0 && stage < kTextureStages ? g.stages[static_cast<size_t>(stage)] : nullptr;
}

void GR_D3D_ResetTextureStages()
{
    GpuDevice* gpu = GR_GetDevice();
    for (int stage = 0; stage < kTextureStages; ++stage)
    {
        g.stages[static_cast<size_t>(stage)] = nullptr;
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
        if (g.stages[static_cast<size_t>(stage)] == texture)
        {
            GR_D3D_SetTextureStage(stage, nullptr, false);
            // Without a device the stage still lets go of a texture that is going away.
            g.stages[static_cast<size_t>(stage)] = nullptr;
        }
    }
}

void GR_D3D_TextureStageHook(int)
{}

int32_t GR_D3D_GetTextureBindCount()
{
    return g.bindCount;
}

void GR_D3D_ResetTextureBindCount()
{
    g.bindCount = 0;
}

}  // namespace runner
