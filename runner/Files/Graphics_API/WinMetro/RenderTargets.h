// Render targets and texture stages: which textures the device draws into and which the pixel
// shader reads, kept apart so that a texture being drawn into is never bound as an input.
//
// The render-target stack has a base level and at most 8 levels pushed above it; each level has
// colour slots 0..3 and a depth slot (the depth buffer of the texture in it). The base level's
// slot 0 holds the back-buffer texture from every frame start. A level with no target at all
// draws into the swap chain's buffer with its own depth buffer.
//
// The 8 texture stages each hold a texture or none; an empty stage has the default stage
// texture bound on the device. Every shader-resource bind counts one on the bind counter, which
// the debug overlay shows. Whatever changes bound targets flushes the vertex batch first.
// Main thread only.
#pragma once

#include "Host/Gpu/Gpu.h"

#include <array>
#include <cstdint>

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
// Flushes the batch, goes down one level (the base stays) and binds the top level.
bool GR_D3D_PopRenderTarget();
// Flushes the batch; false for a slot outside 0..3. Slot 0 also sets the depth slot.
bool GR_D3D_SetRenderTarget(int slot, CTexture* texture);
// Binds the top level on the device.
void GR_D3D_ApplyRenderTargets();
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
// Copies the top-left width x height texels of a colour texture into a target (nullptr: the
// window's back buffer) with their top-left at (x, y), texel for texel, after the draws queued
// before it: what a draw of them at 1:1 with blending off, every channel written and no game
// shader leaves there. False, with nothing copied, where the device cannot copy them (a
// multisampled target, another format, a box outside either); the caller then draws them.
bool GR_D3D_CopyTexture(CTexture* source, int width, int height, CTexture* target, int x, int y);
// The same for the width x height texels from (left, top) of the source.
bool GR_D3D_CopyTexturePart(CTexture* source, int left, int top, int width, int height,
                            CTexture* target, int x, int y);

// Binds a texture (none: the default stage texture) to a stage; stages outside 0..7 are ignored.
// Unless forced, the same texture again does nothing, and while a level is pushed a texture that
// is one of the top level's targets is refused with a log line.
void GR_D3D_SetTextureStage(int stage, CTexture* texture, bool force);
// GR_D3D_SetTextureStage not forced: the vertex batch, the shader code and texture_set_stage.
void GR_D3D_SetTexture(int stage, CTexture* texture);
CTexture* GR_D3D_GetStageTexture(int stage);
// Frame start: every stage empty with the default stage texture bound.
void GR_D3D_ResetTextureStages();
// Sets every stage that holds the texture to none (not forced).
void GR_D3D_ForgetStageTexture(const CTexture* texture);
// Called when render states are reset; nothing to do here.
void GR_D3D_TextureStageHook(int value);

int32_t GR_D3D_GetTextureBindCount();
void GR_D3D_ResetTextureBindCount();

}  // namespace runner
