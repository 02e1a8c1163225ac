// Letting go of textures: a texture's device copy, or its whole record, goes only after
// everything that names it forgot it (the vertex batch's pending draw, the render-target stack,
// the texture stages), so that nothing binds a texture that is gone. Also the renewal and the
// freeing of the two default textures, which the device start-up and rebuild make. Main thread
// only.
#pragma once

namespace runner
{

struct CTexture;

// Drops the device copy after the batch, the render-target stack and the stages forgot the
// texture.
void GR_D3D_FlushTexture(CTexture* texture);
// Frees the record. A colour target of the render-target stack is refused with a runtime error
// and kept; returns whether the record is gone.
bool GR_D3D_FreeTexture(CTexture* texture);

// The default textures (TexturesM.h): a new back-buffer texture in place of the old one, both
// freed, and both freed and made again.
void GR_D3D_RecreateBackBufferTexture();
void GR_D3D_FreeDefaultTextures();
void GR_D3D_ResetDefaultTextures();

}  // namespace runner
