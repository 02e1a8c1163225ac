/*
 * Sets up a 2D pixel space over the back buffer for the lifetime of a WindowPass and puts the
 * game's drawing state back afterwards. The constructor saves each piece of state before
 * overwriting it, and the destructor writes the saved members back. Both flush the vertex batch
 * first, so that quads queued under one state are not drawn under the other.
 */
#include "Files/Graphics/WindowPass.h"

#include "Files/Graphics/DrawState.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <utility>

namespace runner
{

WindowPass::WindowPass(int width, int height)
{
    VertexBatch_Flush();
    // With every target level in use there is nowhere to draw without losing the game's.
    pushed_ = GR_D3D_PushRenderTarget();
    if (!pushed_)
    {
        // Nothing has been saved yet, and the destructor skips its restore on the same flag.
        return;
    }
    shader_ = Shader_GetRequested();
    Shader_Request(nullptr);
    GR_D3D_SetRenderTarget(0, GR_D3D_GetBackBufferTexture());
    for (int slot = 1; slot < host::kMaxColourTargets; ++slot)
    {
        GR_D3D_SetRenderTarget(slot, nullptr);
    }
    // Read before GR_SetView2D below replaces the matrices.
    for (int type = 0; type < 3; ++type)
    {
        GR_D3D_GetMatrix(type, matrices_[static_cast<size_t>(type)]);
    }
    view_ = GR_GetViewRect();
    viewport_ = GR_D3D_GetStoredViewport();
    GR_D3D_SaveStateModel();
    const std::array<std::pair<int, int32_t>, 12> states = {{
        {kRsBlendEnable, 1},
        {kRsSrcBlend, 5},
        {kRsDestBlend, 6},
        {kRsSepAlphaEnable, 0},
        {kRsZTestEnable, 0},
        {kRsZWriteEnable, 0},
        {kRsAlphaTestEnable, 0},
        {kRsCullMode, 0},
        {kRsFogEnable, 0},
        {kRsLighting, 0},
        {kRsStencilEnable, 0},
        {kRsColourWriteEnable, 15},
    }};
    for (const auto& [id, value] : states)
    {
        GR_D3D_SetRenderState(id, value);
    }
    depth_ = GR_GetDrawDepth();
    alpha_ = Graphics_DrawGetAlpha();
    GR_SetDrawDepth(0.0f);
    Graphics_DrawSetAlpha(1.0f);
    GR_D3D_SetViewport(0, 0, width, height);
    GR_SetView2D(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
    GR_D3D_SetMatrix(kMatrixWorld, kMatrixIdentity);
}

WindowPass::~WindowPass()
{
    if (!pushed_)
    {
        return;
    }
    VertexBatch_Flush();
    Graphics_DrawSetAlpha(alpha_);
    GR_SetDrawDepth(depth_);
    // An empty saved rectangle describes no view that could be set again.
    if (view_.width > 0.0f && view_.height > 0.0f)
    {
        GR_SetView2D(view_.x, view_.y, view_.width, view_.height, view_.angle);
    }
    // Comes after GR_SetView2D so that the saved matrices have the last word, even where they did
    // not come from a 2D view. The arguments are types 2, 0 and 1 of the constructor's loop.
    GR_D3D_SetMatrices(&matrices_[2], &matrices_[0], &matrices_[1]);
    GR_D3D_RestoreStateModel();
    GR_D3D_SetViewport(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    GR_D3D_PopRenderTarget();
    Shader_Request(shader_);
}

}  // namespace runner
