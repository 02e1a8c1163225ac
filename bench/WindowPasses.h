// The window-sized passes the runner draws, as a benchmark counts them: clears of a whole target
// at least the back buffer's size (the runner's own count) and quads over the whole viewport of
// such a target (seen by the vertex batch's observer, triangle lists of the runner's two vertex
// formats whose six corners reach the viewport's edges in clip space).
#pragma once

#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace bench
{

// Window-sized quads drawn since start: a quad of a triangle list that covers the whole
// viewport, with the viewport and its target at least as large as the back buffer.
inline int64_t g_windowQuads = 0;

inline void CountWindowQuads(int primitiveType, uint32_t vertexFormat, const runner::CTexture*,
                             std::span<const std::byte> vertices, int count)
{
    int stride = 0;
    int position = 0;
    if (vertexFormat == runner::kVertexFormat16)
    {
        stride = sizeof(runner::Vertex16);
        position = offsetof(runner::Vertex16, x);
    }
    else if (vertexFormat == runner::kVertexFormat24)
    {
        stride = sizeof(runner::Vertex24);
        position = offsetof(runner::Vertex24, x);
    }
    if (primitiveType != 4 || stride == 0)
    {
        return;
    }
    int backWidth = 0;
    int backHeight = 0;
    runner::GR_GetBackBufferSize(backWidth, backHeight);
    const runner::CTexture* target = runner::GR_D3D_GetRenderTargets()[0];
    const int targetWidth = target != nullptr ? target->width : runner::GR_D3D_GetSwapChainWidth();
    const int targetHeight =
        target != nullptr ? target->height : runner::GR_D3D_GetSwapChainHeight();
    const runner::IntRect viewport = runner::GR_D3D_GetStoredViewport();
    if (targetWidth < backWidth || targetHeight < backHeight || viewport.x != 0 ||
        viewport.y != 0 || viewport.width < targetWidth || viewport.height < targetHeight)
    {
        return;
    }
    runner::Matrix wvp{};
    runner::GR_D3D_GetMatrix(runner::kMatrixWorldViewProjection, wvp);
    constexpr float kEdge = 0.999f;
    for (int q = 0; q + 6 <= count; q += 6)
    {
        float left = 2, right = -2, top = -2, bottom = 2;
        for (int v = q; v < q + 6; ++v)
        {
            float xyz[3];
            std::memcpy(xyz, vertices.data() + static_cast<size_t>(v) * stride + position,
                        sizeof xyz);
            const auto clip = runner::Matrix_TransformVertex(wvp, xyz[0], xyz[1], xyz[2]);
            left = std::min(left, clip[0]);
            right = std::max(right, clip[0]);
            bottom = std::min(bottom, clip[1]);
            top = std::max(top, clip[1]);
        }
        if (left <= -kEdge && right >= kEdge && bottom <= -kEdge && top >= kEdge)
        {
            ++g_windowQuads;
        }
    }
}

// Counts the window-sized passes from Begin on while it lives.
class WindowPasses
{
public:
    WindowPasses() { runner::VertexBatch_SetObserver(&CountWindowQuads); }
    ~WindowPasses() { runner::VertexBatch_SetObserver(nullptr); }
    WindowPasses(const WindowPasses&) = delete;
    WindowPasses& operator=(const WindowPasses&) = delete;
    void Begin()
    {
        clears_ = runner::GR_D3D_GetWindowSizedClears();
        quads_ = g_windowQuads;
    }
    int64_t Clears() const { return runner::GR_D3D_GetWindowSizedClears() - clears_; }
    int64_t Quads() const { return g_windowQuads - quads_; }

private:
    int64_t clears_ = 0;
    int64_t quads_ = 0;
};

}  // namespace bench
