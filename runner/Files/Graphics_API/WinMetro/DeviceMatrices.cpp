/*
 * Holds the world, view and projection matrices together with their two products, which are
 * refreshed on each accepted change. A setter flushes the pending batch, stores its input, then
 * has MatricesChanged recompute the products, pass the whole array to the upload hook and raise
 * the rebuild flag. Without a device the setters drop their input.
 */
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"

#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Platform/Misc.h"

namespace runner
{

namespace
{

std::array<Matrix, kMatrixCount> g_matrices = {kMatrixIdentity, kMatrixIdentity, kMatrixIdentity,
                                               kMatrixIdentity, kMatrixIdentity};
MatrixUploadHook g_uploadHook = nullptr;

// After the given matrices were stored: the products, the game-shader upload and the flag.
void MatricesChanged(bool worldOrView)
{
    auto& m = g_matrices;
    if (worldOrView)
    {
        Matrix_Multiply(m[kMatrixWorldView], m[kMatrixWorld], m[kMatrixView]);
    }
    // Reads the world-view product, so it must come after the step above; a projection-only change
    // reuses the stored one.
    Matrix_Multiply(m[kMatrixWorldViewProjection], m[kMatrixWorldView], m[kMatrixProjection]);
    if (g_uploadHook != nullptr)
    {
        g_uploadHook(m);
    }
    GR_D3D_AddRebuildFlags(kRebuildMatrices);
}

}  // namespace

void GR_D3D_SetMatrices(const Matrix* world, const Matrix* view, const Matrix* projection)
{
    if (GR_GetDevice() == nullptr)
    {
        return;
    }
    // Pending vertices were made under the old matrices.
    RenderStateCache_FlushBatch();
    if (world != nullptr)
    {
        g_matrices[kMatrixWorld] = *world;
        // Object-space cull bounds come from the inverse world matrix.
        InvalidateCullRect();
    }
    if (view != nullptr)
    {
        g_matrices[kMatrixView] = *view;
    }
    if (projection != nullptr)
    {
        g_matrices[kMatrixProjection] = *projection;
    }
    MatricesChanged(world != nullptr || view != nullptr);
}

void GR_D3D_SetMatrix(int type, const Matrix& m)
{
    if (type < kMatrixView || type > kMatrixWorld || GR_GetDevice() == nullptr)
    {
        return;
    }
    RenderStateCache_FlushBatch();
    g_matrices[static_cast<size_t>(type)] = m;
    if (type == kMatrixWorld)
    {
        InvalidateCullRect();
    }
    // True even for a projection, which merely recomputes an unchanged world-view product.
    MatricesChanged(true);
}

void GR_D3D_SetMatrixInvalidateCull(int type, const Matrix& m)
{
    GR_D3D_SetMatrix(type, m);
    // Runs even when the call above ignored the matrix.
    InvalidateCullRect();
}

// Needs no device, and leaves out untouched when type is out of range.
bool GR_D3D_GetMatrix(int type, Matrix& out)
{
    if (type < 0 || type >= kMatrixCount)
    {
        return false;
    }
    out = g_matrices[static_cast<size_t>(type)];
    return true;
}

const std::array<Matrix, kMatrixCount>& GR_D3D_GetMatrices()
{
    return g_matrices;
}

void GR_D3D_SetMatrixUploadHook(MatrixUploadHook hook)
{
    g_uploadHook = hook;
}

void GR_D3D_ResetMatrices()
{
    // Identity inputs give identity products, so all entries stay consistent; the hook is not
    // called and no rebuild flag is raised.
    g_matrices.fill(kMatrixIdentity);
}

}  // namespace runner
