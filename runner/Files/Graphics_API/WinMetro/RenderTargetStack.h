// The render-target stack as records: which textures each level names for its colour slots and
// its depth slot, with no device work. The stack has a base level and at most 8 levels pushed
// above it; each level has colour slots 0..3 and a depth slot (the depth buffer of the texture in
// it). What binds a level on the device, and flushes the vertex batch before a change, is in
// RenderTargets.h. Main thread only.
#pragma once

#include "Host/Gpu/Gpu.h"

#include <array>

namespace runner
{

struct CTexture;

constexpr int kRenderTargetLevels = 9;  // the base and 8 pushed levels

struct RenderTargetLevel
{
    std::array<CTexture*, host::kMaxColourTargets> colour{};
    CTexture* depth = nullptr;
};

// False when 8 levels are already pushed; otherwise copies the top level into a new top.
// Nothing is rebound.
bool GR_D3D_PushRenderTarget();
// Goes down one level (the base stays). Nothing is rebound.
void GR_D3D_LowerRenderTargetTop();
// Names the texture in a colour slot (0..3) of the top level; slot 0 also sets the depth slot.
// Nothing is rebound.
void GR_D3D_StoreRenderTarget(int slot, CTexture* texture);
// The top level's colour targets by slot, and the whole top level.
std::array<CTexture*, host::kMaxColourTargets> GR_D3D_GetRenderTargets();
const RenderTargetLevel& GR_D3D_GetTopRenderTargetLevel();
int GR_D3D_GetRenderTargetTop();
// True when a colour slot of any level holds the texture.
bool GR_D3D_IsColourTargetAnywhere(const CTexture* texture);
// Empties every colour and depth slot of every level that holds the texture.
void GR_D3D_ForgetRenderTarget(const CTexture* texture);
// Back to the base level with every slot empty (device start-up and shutdown).
void GR_D3D_ResetRenderTargetStack();

}  // namespace runner
