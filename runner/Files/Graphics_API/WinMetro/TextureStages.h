// The texture stages: which texture each of the 8 stages the pixel shader reads holds, or none;
// an empty stage has the default stage texture bound on the device. A texture that the top level
// of a pushed render-target stack draws into is never bound as an input. Every shader-resource
// bind counts one on the bind counter, which the debug overlay shows. Main thread only.
#pragma once

#include <cstdint>

namespace runner
{

struct CTexture;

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
