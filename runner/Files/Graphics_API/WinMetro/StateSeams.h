// Stand-in for the render-state cache, the device state model with its built-in constant
// buffers, and the matrix store. The state-model module replaces this file (and StateSeams.cpp)
// with the full versions under the same names; only what the device start-up, the vertex batch,
// present and clear call is here, kept small.
//
// The built-in constant buffers are bound as the built-in shaders expect them (BuiltinShaders.h):
// vertex slot 0 the matrices, vertex slot 1 the vertex material, vertex slot 2 the lights, pixel
// slot 0 the pixel material. Main thread only.
#pragma once

#include "Files/Graphics/Matrix.h"

#include <cstdint>

namespace runner
{

// The five matrices, in the order the renderer keeps them.
enum : int
{
    kMatrixView = 0,
    kMatrixProjection = 1,
    kMatrixWorld = 2,
    kMatrixWorldView = 3,
    kMatrixWorldViewProjection = 4,
};

// Copies each given matrix (null leaves it), recomputes world-view when world or view was
// given and always world-view-projection; flushes the vertex batch first.
void GR_D3D_SetMatrices(const Matrix* world, const Matrix* view, const Matrix* projection);
// One of view, projection or world (0..2), recomputing both products.
void GR_D3D_SetMatrix(int type, const Matrix& m);
// The same, and marks the sprite-culling rectangle stale.
void GR_D3D_SetMatrixInvalidateCull(int type, const Matrix& m);
// Copies matrix type 0..4.
void GR_D3D_GetMatrix(int type, Matrix& out);

// The render-state cache: desired values wait until the batch flushes.
void RenderStateCache_SetRenderState(int id, int value);
int RenderStateCache_GetRenderState(int id);
// Non-zero while some desired value differs from the applied one.
uint64_t RenderStateCache_AnyDirty();
// Sends every dirty desired value to the state model.
void RenderStateCache_Flush();
// Every state back to its default, all marked dirty, nothing sent.
void RenderStateCache_Reset();
// Sends every value.
void RenderStateCache_ApplyAll();
// The function that flushes the vertex batch; called before a change that must not apply to
// vertices already waiting (matrices, state set directly on the model).
void RenderStateCache_SetFlushHook(void (*flush)());
// Default states on the model, blending on, interpolation as given, everything sent.
void GR_ResetRenderStates(bool interpolate);

// The device state model: set directly (bypassing the cache) by internal draws between a save
// and a restore.
void GR_D3D_SetRenderState(int id, int value);
void GR_D3D_SaveStateModel();
void GR_D3D_RestoreStateModel();
bool GR_D3D_GetLighting();
// Marks every state object and constant buffer for rebuilding (device creation).
void GR_D3D_MarkAllStatesDirty();
// Rebuilds the flagged state objects and, for the built-in shaders, uploads the flagged
// constant buffers; called by the draw after the shaders are bound.
void UpdateD3DStates(bool builtInShaders);
// Forgets every device object of the state model (device loss and shutdown).
void StateManager_Release();

}  // namespace runner
