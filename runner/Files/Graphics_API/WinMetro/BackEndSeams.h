// Stand-in for the texture table, the render-target stack and texture stages, surfaces, custom
// vertex formats, the debug overlay and the window operations, as far as the device start-up,
// present, clear, readback and the vertex batch use them. Their own modules replace this file
// (and BackEndSeams.cpp) under the same names; until then a texture here is just a device
// texture with its size and its pixels kept on the CPU side for a device rebuild. Main thread
// only.
#pragma once

#include "Host/Gpu/Gpu.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace runner
{

// A texture as the back end draws with it.
struct CTexture
{
    host::TextureHandle handle;  // the device copy; none until made (again) on the device
    host::TextureHandle depth;   // render targets: their depth-stencil texture
    int width = 0;
    int height = 0;
    bool renderTarget = false;
    std::vector<uint32_t> pixels;  // the CPU copy (plain textures), rows from the top
};

// The texture table.
int GR_Texture_CreateFromData(std::span<const uint32_t> pixels, int width, int height);
CTexture* GR_Texture_Get(int id);
void GR_Texture_Free(int id);
void GR_Texture_ResetTable();
// Drops every texture's device copy (force: render targets too); they are made again on use.
void GR_Texture_FlushAll(bool force);
// Makes the texture's device copy when it has none; false without a device or on failure.
bool GR_Texture_MakeCurrent(CTexture& texture);
void GR_D3D_SetMaxTextureSize(int size);

// The default stage texture (16 by 16 white) and the back-buffer texture (a render target of the
// frame size).
void GR_D3D_ResetDefaultTextures(int frameWidth, int frameHeight);
void GR_D3D_RecreateBackBufferTexture(int frameWidth, int frameHeight);
void GR_D3D_FreeDefaultTextures();
CTexture* GR_D3D_GetBackBufferTexture();

// Texture stages: a null texture binds the default stage texture. Tells the state model
// whenever a stage starts or stops holding a texture (GR_D3D_SetStageTextureBound).
void GR_D3D_SetTexture(int stage, CTexture* texture);
void GR_D3D_ResetTextureStages();
// Empties every stage that holds the texture (it is being freed).
void GR_D3D_ForgetStageTexture(const CTexture* texture);

// The render-target stack. Its top level holds up to four colour targets; with none bound the
// swap chain's buffer is the target.
void GR_D3D_SetRenderTarget(CTexture* target);
void GR_D3D_PushRenderTarget();
void GR_D3D_PopRenderTarget();
// Binds the swap chain's buffer (colour slots of the top level emptied).
void GR_D3D_UnbindRenderTargets();
// The colour targets of the top level by slot (null: slot empty).
std::array<CTexture*, host::kMaxColourTargets> GR_D3D_GetRenderTargets();

void Surface_FreeAll();

// Custom vertex formats: stride and usage mask (bit 1 position, 2 colour, 3 normal, 4 texcoord
// in the sense of the masks 6, 22 and 30), or null when the id names no format.
struct CustomVertexFormat
{
    int stride = 0;
    uint32_t usageMask = 0;
};
const CustomVertexFormat* VertexFormat_Find(uint32_t id);

void DebugOverlay_BeginFrame();
void DebugOverlay_Draw();
void DebugOverlay_Reset();

void GR_Window_ApplyPendingSize();

}  // namespace runner
