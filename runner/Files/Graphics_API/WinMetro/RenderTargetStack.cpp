/*
 * Keeps the render-target levels in one fixed array with the index of the current top, and reads
 * or changes only these records. A push copies the top level upwards, so stores made after it
 * leave the level below intact for the return. The texture pointers are not owned, so a texture
 * that goes away has to be passed to GR_D3D_ForgetRenderTarget first.
 */
#include "Files/Graphics_API/WinMetro/RenderTargetStack.h"

namespace runner
{

namespace
{

struct StackState
{
    std::array<RenderTargetLevel, kRenderTargetLevels> levels{};
    int top = 0;
};

StackState g_stack;

RenderTargetLevel& topLevel()
{
    return g_stack.levels[static_cast<size_t>(g_stack.top)];
}

}  // namespace

bool GR_D3D_PushRenderTarget()
{
    // top runs from 0 to 8, so the ninth push in a row is refused.
    if (g_stack.top >= kRenderTargetLevels - 1)
    {
        return false;
    }
    g_stack.levels[static_cast<size_t>(g_stack.top + 1)] = topLevel();
    ++g_stack.top;
    return true;
}

void GR_D3D_LowerRenderTargetTop()
{
    if (g_stack.top > 0)
    {
        --g_stack.top;
    }
}

void GR_D3D_StoreRenderTarget(int slot, CTexture* texture)
{
    // slot is used as an index unchecked; GR_D3D_SetRenderTarget checks it first. A null texture
    // in slot 0 clears the depth slot too.
    RenderTargetLevel& level = topLevel();
    level.colour[static_cast<size_t>(slot)] = texture;
    if (slot == 0)
    {
        level.depth = texture;
    }
}

std::array<CTexture*, host::kMaxColourTargets> GR_D3D_GetRenderTargets()
{
    return topLevel().colour;
}

const RenderTargetLevel& GR_D3D_GetTopRenderTargetLevel()
{
    return topLevel();
}

int GR_D3D_GetRenderTargetTop()
{
    return g_stack.top;
}

bool GR_D3D_IsColourTargetAnywhere(const CTexture* texture)
{
    if (texture == nullptr)
    {
        return false;
    }
    // Only the levels in use: a popped level keeps its old slots until it is pushed again.
    for (int i = 0; i <= g_stack.top; ++i)
    {
        for (const CTexture* t : g_stack.levels[static_cast<size_t>(i)].colour)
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
    // Covers popped levels as well, so no old pointer stays behind in them.
    for (RenderTargetLevel& level : g_stack.levels)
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

void GR_D3D_ResetRenderTargetStack()
{
    g_stack.levels = {};
    g_stack.top = 0;
}

}  // namespace runner
