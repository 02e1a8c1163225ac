// Render targets and texture stages: which textures the device draws into and which the pixel
// shader reads, kept apart so that a texture being drawn into is never bound as an input.
//
// The render-target stack's records are in RenderTargetStack.h and the stages in
// TextureStages.h, both below the vertex batch; here is what binds the top level on the device
// and changes it, each after flushing the vertex batch. The base level's slot 0 holds the
// back-buffer texture from every frame start. A level with no target at all draws into the swap
// chain's buffer with its own depth buffer. Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/RenderTargetStack.h"
#include "Files/Graphics_API/WinMetro/TextureStages.h"

namespace runner
{

struct CTexture;

// Flushes the batch, goes down one level (the base stays) and binds the top level.
bool GR_D3D_PopRenderTarget();
// Flushes the batch; false for a slot outside 0..3. Slot 0 also sets the depth slot.
bool GR_D3D_SetRenderTarget(int slot, CTexture* texture);
// Binds the top level on the device.
void GR_D3D_ApplyRenderTargets();
// Copies the top-left width x height texels of a colour texture into a target (nullptr: the
// window's back buffer) with their top-left at (x, y), texel for texel, after the draws queued
// before it: what a draw of them at 1:1 with blending off, every channel written and no game
// shader leaves there. False, with nothing copied, where the device cannot copy them (a
// multisampled target, another format, a box outside either); the caller then draws them.
bool GR_D3D_CopyTexture(CTexture* source, int width, int height, CTexture* target, int x, int y);
// The same for the width x height texels from (left, top) of the source.
bool GR_D3D_CopyTexturePart(CTexture* source, int left, int top, int width, int height,
                            CTexture* target, int x, int y);

}  // namespace runner
