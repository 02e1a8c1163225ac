// The renderer's five transform matrices: 0 view, 1 projection, 2 world, and the derived
// 3 world-view (world x view) and 4 world-view-projection (world-view x projection).
//
// Every change flushes the vertex batch first (through the render-state cache's flush hook), so
// pending vertices are drawn with the matrices they were made under, recomputes the products,
// hands all five to the game-shader upload hook (the shader system sends them to the current
// game shader's `kf_Matrices`) and raises the matrices rebuild flag, so the next built-in draw
// uploads ModelViewProjectionConstantBuffer. All start as identity. Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/Matrix.h"

#include <array>

namespace runner
{

constexpr int kMatrixView = 0;
constexpr int kMatrixProjection = 1;
constexpr int kMatrixWorld = 2;
constexpr int kMatrixWorldView = 3;
constexpr int kMatrixWorldViewProjection = 4;
constexpr int kMatrixCount = 5;

// Sets any of the three given (null keeps it). Nothing without a device. A world change marks
// the sprite-culling rectangle stale.
void GR_D3D_SetMatrices(const Matrix* world, const Matrix* view, const Matrix* projection);
// Sets one of view, projection, world (other types are ignored). Nothing without a device.
void GR_D3D_SetMatrix(int type, const Matrix& m);
// GR_D3D_SetMatrix, and marks the sprite-culling rectangle stale even without a device.
void GR_D3D_SetMatrixInvalidateCull(int type, const Matrix& m);
// Copies matrix type 0..4 into out; false (out unchanged) for other types.
bool GR_D3D_GetMatrix(int type, Matrix& out);
// All five, in the order above.
const std::array<Matrix, kMatrixCount>& GR_D3D_GetMatrices();

// Called after every change with all five matrices. The shader system sets it and uploads them
// when a game shader is active. Null: none.
using MatrixUploadHook = void (*)(const std::array<Matrix, kMatrixCount>& matrices);
void GR_D3D_SetMatrixUploadHook(MatrixUploadHook hook);

// Back to five identities (tests and full graphics restarts).
void GR_D3D_ResetMatrices();

}  // namespace runner
