#include "Files/Graphics_API/WinMetro/BackEndSeams.h"

#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <array>
#include <memory>

namespace runner
{

namespace
{

using namespace host;

using TargetLevel = std::array<CTexture*, host::kMaxColourTargets>;

struct Seams
{
    std::vector<std::unique_ptr<CTexture>> table;
    CTexture defaultStage;
    CTexture backBuffer;
    std::vector<TargetLevel> targets{TargetLevel{}};
    std::array<CTexture*, kTextureStages> stages{};  // none: the default stage texture
    int maxTextureSize = 0;
};

Seams g;

void dropDeviceCopy(CTexture& t)
{
    if (GpuDevice* gpu = GR_GetDevice())
    {
        gpu->destroyTexture(t.handle);
        gpu->destroyTexture(t.depth);
    }
    t.handle = {};
    t.depth = {};
}

void makeWhite(CTexture& t, int width, int height, bool renderTarget)
{
    dropDeviceCopy(t);
    t.width = width;
    t.height = height;
    t.renderTarget = renderTarget;
    t.pixels.assign(renderTarget ? 0 : static_cast<size_t>(width) * height, 0xFFFFFFFFu);
    GR_Texture_MakeCurrent(t);
}

void bindTop()
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr)
    {
        return;
    }
    std::array<TextureHandle, kMaxColourTargets> colours{};
    TextureHandle depth;
    bool any = false;
    for (int slot = 0; slot < kMaxColourTargets; ++slot)
    {
        if (CTexture* t = g.targets.back()[slot]; t != nullptr && GR_Texture_MakeCurrent(*t))
        {
            colours[slot] = t->handle;
            if (!any)
            {
                depth = t->depth;
            }
            any = true;
        }
    }
    if (any)
    {
        (void)gpu->setRenderTargets(colours, depth);
    }
    else
    {
        (void)gpu->setRenderTargets({}, {});
    }
}

}  // namespace

int GR_Texture_CreateFromData(std::span<const uint32_t> pixels, int width, int height)
{
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height)
    {
        return -1;
    }
    auto t = std::make_unique<CTexture>();
    t->width = width;
    t->height = height;
    t->pixels.assign(pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(width) * height);
    for (size_t id = 0; id < g.table.size(); ++id)
    {
        if (!g.table[id])
        {
            g.table[id] = std::move(t);
            return static_cast<int>(id);
        }
    }
    g.table.push_back(std::move(t));
    return static_cast<int>(g.table.size() - 1);
}

CTexture* GR_Texture_Get(int id)
{
    return id >= 0 && static_cast<size_t>(id) < g.table.size() ? g.table[id].get() : nullptr;
}

void GR_Texture_Free(int id)
{
    if (CTexture* t = GR_Texture_Get(id))
    {
        VertexBatch_ForgetTexture(t);
        GR_D3D_ForgetStageTexture(t);
        dropDeviceCopy(*t);
        g.table[id].reset();
    }
}

void GR_Texture_ResetTable()
{
    for (size_t id = 0; id < g.table.size(); ++id)
    {
        GR_Texture_Free(static_cast<int>(id));
    }
    g.table.clear();
}

void GR_Texture_FlushAll(bool force)
{
    for (auto& t : g.table)
    {
        if (t && (force || !t->renderTarget))
        {
            // The device copy may belong to a device already gone: forget it without asking.
            t->handle = {};
            t->depth = {};
        }
    }
}

bool GR_Texture_MakeCurrent(CTexture& t)
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr)
    {
        return false;
    }
    if (t.handle && gpu->textureDesc(t.handle) != nullptr)
    {
        return true;
    }
    TextureDesc desc{t.width, t.height, TextureFormat::Rgba8, 1, t.renderTarget, 1};
    auto colour = gpu->createTexture(
        desc, t.renderTarget ? std::span<const std::byte>{} : std::as_bytes(std::span(t.pixels)));
    if (!colour)
    {
        return false;
    }
    t.handle = *colour;
    if (t.renderTarget)
    {
        desc.format = TextureFormat::Depth24Stencil8;
        if (auto depth = gpu->createTexture(desc))
        {
            t.depth = *depth;
        }
    }
    return true;
}

void GR_D3D_SetMaxTextureSize(int size)
{
    g.maxTextureSize = size;
}

void GR_D3D_ResetDefaultTextures(int frameWidth, int frameHeight)
{
    // A new device: every stage starts empty.
    for (int stage = 0; stage < kTextureStages; ++stage)
    {
        g.stages[static_cast<size_t>(stage)] = nullptr;
        GR_D3D_SetStageTextureBound(stage, false);
    }
    makeWhite(g.defaultStage, 16, 16, false);
    makeWhite(g.backBuffer, frameWidth, frameHeight, true);
}

void GR_D3D_RecreateBackBufferTexture(int frameWidth, int frameHeight)
{
    makeWhite(g.backBuffer, frameWidth, frameHeight, true);
    bindTop();
}

void GR_D3D_FreeDefaultTextures()
{
    dropDeviceCopy(g.defaultStage);
    dropDeviceCopy(g.backBuffer);
}

CTexture* GR_D3D_GetBackBufferTexture()
{
    return g.backBuffer.handle ? &g.backBuffer : nullptr;
}

void GR_D3D_SetTexture(int stage, CTexture* texture)
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || stage < 0 || stage >= kTextureStages)
    {
        return;
    }
    // A texture without a device copy (its creation failed) leaves the stage empty.
    if (texture != nullptr && !GR_Texture_MakeCurrent(*texture))
    {
        texture = nullptr;
    }
    CTexture*& held = g.stages[static_cast<size_t>(stage)];
    // The state model makes a stage's sampler only while it holds a texture; an empty stage
    // that gets one has its sampler made before the next draw.
    if ((held == nullptr) != (texture == nullptr))
    {
        GR_D3D_SetStageTextureBound(stage, texture != nullptr);
    }
    held = texture;
    CTexture* shown = texture != nullptr ? texture : &g.defaultStage;
    gpu->setTexture(stage, GR_Texture_MakeCurrent(*shown) ? shown->handle : TextureHandle{});
}

void GR_D3D_ResetTextureStages()
{
    for (int stage = 0; stage < kTextureStages; ++stage)
    {
        GR_D3D_SetTexture(stage, nullptr);
    }
}

void GR_D3D_ForgetStageTexture(const CTexture* texture)
{
    for (int stage = 0; stage < kTextureStages; ++stage)
    {
        if (texture != nullptr && g.stages[static_cast<size_t>(stage)] == texture)
        {
            g.stages[static_cast<size_t>(stage)] = nullptr;
            GR_D3D_SetStageTextureBound(stage, false);
        }
    }
}

void GR_D3D_SetRenderTarget(CTexture* target)
{
    VertexBatch_Flush();
    g.targets.back()[0] = target;
    bindTop();
}

void GR_D3D_PushRenderTarget()
{
    VertexBatch_Flush();
    g.targets.push_back(g.targets.back());
}

void GR_D3D_PopRenderTarget()
{
    VertexBatch_Flush();
    if (g.targets.size() > 1)
    {
        g.targets.pop_back();
    }
    bindTop();
}

void GR_D3D_UnbindRenderTargets()
{
    VertexBatch_Flush();
    g.targets.back() = TargetLevel{};
    bindTop();
}

std::array<CTexture*, kMaxColourTargets> GR_D3D_GetRenderTargets()
{
    return g.targets.back();
}

void Surface_FreeAll()
{}

const CustomVertexFormat* VertexFormat_Find(uint32_t)
{
    return nullptr;
}

void DebugOverlay_BeginFrame()
{}
void DebugOverlay_Draw()
{}
void DebugOverlay_Reset()
{}

void GR_Window_ApplyPendingSize()
{}

}  // namespace runner
