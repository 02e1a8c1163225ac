/*
 * Sets the viewport, the 2D view and the culling rectangles, clears render targets, and copies
 * pixel regions between memory and textures. Setting a view stores its rectangle, builds the
 * matrices and marks the cull bounds dirty; GR_UpdateCullRect later converts them to object space.
 * The single state g records what was last set, and clearing compares its stored viewport with the
 * target to choose between a device clear and a drawn quad. Pixel reads and writes flush the
 * vertex batch first, so they keep their order with earlier drawing.
 */
#include "Files/Graphics_API/WinMetro/Viewport.h"

#include "Files/Graphics_API/WinMetro/BackBufferClears.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/ShaderResource.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Host/Gpu/Gpu.h"
#include "Platform/Misc.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace runner
{

bool g_spriteCullingOff = false;

namespace
{

using namespace host;

// Reads and writes larger than this many pixels are refused rather than attempted.
constexpr int64_t kMaxTransferPixels = int64_t{1} << 28;

struct ViewportState
{
    // What the device viewport was last asked to be, kept even without a device.
    IntRect stored;
    // Changes only through GR_SetViewport and GR_SetBackBufferSize; direct GR_D3D_SetViewport
    // calls leave it alone.
    IntRect game;
    ViewRect view;
    CullRect cull;
    // The cull rectangle carried back through the world matrix into object space; up to date only
    // after GR_UpdateCullRect.
    CullRect objectCull;
    bool orthographic = true;
    float zNear = 1.0f;
    float zFar = 32000.0f;
    int verticalSign = 1;
};

ViewportState g;

// The part of a width x height region at (x, y) that lies inside the texture.
struct Clip
{
    int x0 = 0;
    int y0 = 0;
    int width = 0;
    int height = 0;
    int column = 0;  // where the clipped part starts in the region
    int row = 0;
};

// Returns false when nothing overlaps. For a texture 100 wide, x = -10 with w = 30 gives x0 0,
// width 20 and column 10, while x = 90 gives x0 90, width 10 and column 0.
bool clipRegion(const CTexture& t, int x, int y, int w, int h, Clip& out)
{
    out.x0 = std::max(x, 0);
    out.y0 = std::max(y, 0);
    out.width = std::min(t.width - out.x0, w + std::min(x, 0));
    out.height = std::min(t.height - out.y0, h + std::min(y, 0));
    out.column = -std::min(x, 0);
    out.row = -std::min(y, 0);
    return out.width > 0 && out.height > 0;
}

// Makes sure the texture's device copy exists (with resolve, multisampled drawing is copied
// into it); false without one.
bool makeCurrent(CTexture* t, bool resolve = true)
{
    GR_D3D_EnsureTexture(t, resolve, -1);
    return static_cast<bool>(GR_D3D_TextureHandle(t));
}

bool transferSizeOk(int w, int h)
{
    return w > 0 && h > 0 && int64_t{w} * h <= kMaxTransferPixels;
}

// Covers the whole viewport once the three matrices are identity, as -1 to 1 then spans clip
// space. The flush draws the quad at once, under the states and target the caller has just set and
// is about to change back.
void addQuad16(float depth, uint32_t colour)
{
    auto* v = static_cast<Vertex16*>(VertexBatch_Alloc(5, nullptr, kVertexFormat16, 4));
    v[0] = Vertex16{-1.0f, -1.0f, depth, colour};
    v[1] = Vertex16{-1.0f, 1.0f, depth, colour};
    v[2] = Vertex16{1.0f, -1.0f, depth, colour};
    v[3] = Vertex16{1.0f, 1.0f, depth, colour};
    VertexBatch_Flush();
}

}  // namespace

void GR_D3D_SetViewport(int x, int y, int width, int height)
{
    g.stored = IntRect{x, y, width, height};
    if (GpuDevice* gpu = GR_GetDevice())
    {
        gpu->setViewport(Viewport{static_cast<float>(x), static_cast<float>(y),
                                  static_cast<float>(width), static_cast<float>(height), 0.0f,
                                  1.0f});
        gpu->setScissorRect(ScissorRect{x, y, x + width, y + height});
    }
}

IntRect GR_D3D_GetStoredViewport()
{
    return g.stored;
}

void GR_SetViewport(int x, int y, int width, int height)
{
    if (GR_GetDevice() == nullptr)
    {
        return;
    }
    // Vertices already batched belong to the old viewport, so they must be drawn before it
    // changes.
    VertexBatch_Flush();
    g.game = IntRect{x, y, width, height};
    GR_D3D_SetViewport(x, y, width, height);
}

IntRect GR_GetGameViewport()
{
    return g.game;
}

void GR_SetBackBufferSize(int width, int height)
{
    width = std::min(width, GR_D3D_GetFrameWidth());
    height = std::min(height, GR_D3D_GetFrameHeight());
    int backWidth = 0;
    int backHeight = 0;
    GR_GetBackBufferSize(backWidth, backHeight);
    if (width == backWidth && height == backHeight)
    {
        return;
    }
    GR_StoreBackBufferSize(width, height);
    if (GR_GetDevice() != nullptr)
    {
        VertexBatch_Flush();
        g.game = IntRect{0, 0, width, height};
        GR_D3D_SetViewport(0, 0, width, height);
    }
    GR_SetView2D(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f);
}

void GR_BuildView2D(float x, float y, float width, float height, float angle, Matrix& view,
                    Matrix& projection)
{
    const float cx = x + width / 2.0f;
    const float cy = y + height / 2.0f;
    const float radians = angle * kMatrixDegToRad;
    // The eye sits at z = -16000 looking towards positive z, so with planes 1 and 32000 the
    // visible depths run from -15999 to 16000. The up vector turns with the angle, (0, 1) at 0
    // degrees and (-1, 0) at 90, which rotates the view about its centre.
    Matrix_BuildLookAt(view, MatrixVec3{cx, cy, -16000.0f}, MatrixVec3{cx, cy, 0.0f},
                       MatrixVec3{std::sin(-radians), std::cos(-radians), 0.0f});
    // With a vertical sign of 1 the height goes in negative, which makes y grow downwards on the
    // screen.
    Matrix_BuildOrtho(projection, width, static_cast<float>(g.verticalSign) * -height, 1.0f,
                      32000.0f);
}

void GR_SetView2D(float x, float y, float width, float height, float angle)
{
    g.view = ViewRect{x, y, width, height, angle};
    GR_SetViewCullRect(x, y, width, height, angle);
    Matrix view{};
    Matrix projection{};
    GR_BuildView2D(x, y, width, height, angle, view, projection);
    g.orthographic = true;
    // These repeat the planes GR_BuildView2D passes to Matrix_BuildOrtho and must be kept equal to
    // them.
    g.zNear = 1.0f;
    g.zFar = 32000.0f;
    GR_D3D_SetMatrices(nullptr, &view, &projection);
}

void GR_SetViewCullRect(float x, float y, float w, float h, float angle)
{
    if (std::fabs(angle) < 0.001f)
    {
        g.cull = CullRect{x - 0.999f, y - 0.999f, x + w + 0.999f, y + h + 0.999f};
    }
    else
    {
        const float radians = angle * kMatrixDegToRad;
        const float c = std::fabs(std::cos(radians));
        const float s = std::fabs(std::sin(radians));
        // Width and height of the upright box around the turned view, centred on the same point. A
        // 640 by 480 view at (0, 0) turned 90 degrees has c 0 and s 1, so m is 480 and n is 640,
        // giving 80 to 560 across and -80 to 560 down.
        const float m = c * w + s * h;
        const float n = s * w + c * h;
        g.cull = CullRect{x + (w - m) / 2.0f, y + (h - n) / 2.0f, x + (w + m) / 2.0f,
                          y + (h + n) / 2.0f};
    }
    InvalidateCullRect();
}

void GR_SetCullRect(const CullRect& rect)
{
    g.cull = rect;
    InvalidateCullRect();
}

void GR_UpdateCullRect()
{
    if (!IsCullRectDirty())
    {
        return;
    }
    Matrix inverse = kMatrixIdentity;
    GR_D3D_GetMatrix(kMatrixWorld, inverse);
    (void)Matrix_Invert(inverse);
    const float xs[4] = {g.cull.left, g.cull.right, g.cull.left, g.cull.right};
    const float ys[4] = {g.cull.top, g.cull.top, g.cull.bottom, g.cull.bottom};
    for (int i = 0; i < 4; ++i)
    {
        // Corners are taken at z = 0, so the matrix's third row is not needed. With a world
        // translation of 100 in x, edges -0.999 and 640.999 become -100 and 540 after truncation.
        const float ox = std::trunc(xs[i] * inverse[0] + ys[i] * inverse[4] + inverse[12]);
        const float oy = std::trunc(xs[i] * inverse[1] + ys[i] * inverse[5] + inverse[13]);
        if (i == 0)
        {
            // Seeding with the first corner drops the previous bounds; the min and max below then
            // widen to all four, as a rotation can change which corner is leftmost.
            g.objectCull = CullRect{ox, oy, ox, oy};
        }
        g.objectCull.left = std::min(g.objectCull.left, ox);
        g.objectCull.top = std::min(g.objectCull.top, oy);
        g.objectCull.right = std::max(g.objectCull.right, ox);
        g.objectCull.bottom = std::max(g.objectCull.bottom, oy);
    }
    ClearCullRectDirty();
}

ViewRect GR_GetViewRect()
{
    return g.view;
}

CullRect GR_GetCullRect()
{
    return g.cull;
}

CullRect GR_GetObjectCullBounds()
{
    return g.objectCull;
}

bool GR_IsProjectionOrthographic()
{
    return g.orthographic;
}

float GR_GetProjectionNear()
{
    return g.zNear;
}

float GR_GetProjectionFar()
{
    return g.zFar;
}

int GR_GetVerticalSign()
{
    return g.verticalSign;
}

// Uses device clears when the stored viewport covers the whole target, because a device clear
// takes no account of the viewport. A smaller viewport is cleared by drawing a quad, which stays
// inside it. Without flags or a device nothing happens.
void GR_D3D_Clear(uint32_t colour, float depth, int stencil, int flags)
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || flags == 0)
    {
        return;
    }
    const auto targets = GR_D3D_GetRenderTargets();
    int colourCount = 0;
    int targetWidth = GR_D3D_GetSwapChainWidth();
    int targetHeight = GR_D3D_GetSwapChainHeight();
    bool hasDepth = true;  // the swap chain's buffer has its own depth-stencil buffer
    for (CTexture* t : targets)
    {
        if (t != nullptr && makeCurrent(t, false))
        {
            if (colourCount == 0)
            {
                targetWidth = t->width;
                targetHeight = t->height;
                hasDepth = static_cast<bool>(t->device->depth);
            }
            ++colourCount;
        }
    }

    if (g.stored == IntRect{0, 0, targetWidth, targetHeight})
    {
        GR_D3D_CountClear(targetWidth, targetHeight);
        // Earlier drawing has to reach the target before the clear, or it would appear on top of
        // it.
        VertexBatch_Flush();
        GR_D3D_SaveStateModel();
        GR_D3D_SetRenderState(24, 15);
        if (flags & kClearColour)
        {
            // Red is the lowest byte: 0xFF0000FF becomes red 1, green 0, blue 0, alpha 1.
            const std::array<float, 4> rgba = {static_cast<float>(colour & 0xFF) / 255.0f,
                                               static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                                               static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                                               static_cast<float>((colour >> 24) & 0xFF) / 255.0f};
            if (ClearObserver observer = GR_D3D_GetClearObserver())
            {
                observer(rgba);
            }
            for (int slot = 0; slot < kMaxColourTargets; ++slot)
            {
                if (colourCount == 0 || targets[slot] != nullptr)
                {
                    gpu->clearColour(slot, rgba);
                }
            }
        }
        if ((flags & kClearDepthStencil) && hasDepth)
        {
            if (!GR_D3D_DeferBoundDepthStencilClear())
            {
                gpu->clearDepthStencil(true, true, 1.0f, 0);
            }
        }
        GR_D3D_RestoreStateModel();
        return;
    }

    // Only the viewport's part of the target: a quad over the whole viewport.
    (void)stencil;
    Matrix saved[3];
    for (int type = 0; type < 3; ++type)
    {
        GR_D3D_GetMatrix(type, saved[type]);
        GR_D3D_SetMatrixInvalidateCull(type, kMatrixIdentity);
    }
    GR_D3D_SaveStateModel();
    GR_D3D_SetRenderState(8, 0);
    GR_D3D_SetRenderState(5, 0);
    GR_D3D_SetRenderState(12, 0);
    GR_D3D_SetRenderState(24, (flags & kClearColour) ? 15 : 0);
    if (flags & kClearDepthStencil)
    {
        GR_D3D_SetRenderState(1, 1);
        GR_D3D_SetRenderState(9, 8);
        GR_D3D_SetRenderState(4, 1);
    }
    else
    {
        GR_D3D_SetRenderState(1, 0);
    }
    // The quad is the clear's own: a game shader would draw it with its own program (or not at
    // all, when the shader has no input for this format).
    CShaderResource* const gameShader = Shader_GetBound();
    CShaderResource* const requested = Shader_GetRequested();
    const bool suspendShader = gameShader != nullptr && !gameShader->hasError;
    if (suspendShader)
    {
        Shader_Request(nullptr);
        Shader_Apply();
    }
    // Each bound target takes its turn in slot 0 and gets its own quad; the push and pop bring the
    // full set of targets back.
    if (colourCount > 1)
    {
        GR_D3D_PushRenderTarget();
        for (CTexture* t : targets)
        {
            if (t != nullptr)
            {
                GR_D3D_SetRenderTarget(0, t);
                addQuad16(depth, colour);
            }
        }
        GR_D3D_PopRenderTarget();
    }
    else
    {
        addQuad16(depth, colour);
    }
    for (int type = 0; type < 3; ++type)
    {
        GR_D3D_SetMatrixInvalidateCull(type, saved[type]);
    }
    GR_D3D_RestoreStateModel();
    if (suspendShader)
    {
        // The shader that was bound is applied first, then the earlier request is put back without
        // applying, so a shader that was requested but not yet bound stays pending.
        Shader_Request(gameShader);
        Shader_Apply();
        Shader_Request(requested);
    }
}

uint32_t GR_GetBackBufferPixel(int x, int y)
{
    const std::vector<uint32_t> pixel = GR_D3D_ReadBackBufferRegion(x, y, 1, 1);
    // A failed read and a pixel outside the back buffer both give 0, the same as a black pixel
    // with zero alpha.
    return pixel.empty() ? 0 : pixel[0];
}

std::vector<uint32_t> GR_D3D_ReadBackBufferRegion(int x, int y, int width, int height)
{
    VertexBatch_Flush();
    return GR_D3D_ReadTextureRegion(GR_D3D_GetBackBufferTexture(), x, y, width, height);
}

std::vector<uint32_t> GR_D3D_ReadTextureRegion(CTexture* texture, int x, int y, int width,
                                               int height)
{
    VertexBatch_Flush();
    Clip clip;
    GpuDevice* gpu = GR_GetDevice();
    // The region test comes before makeCurrent, so a request that misses the texture does not
    // create a device copy.
    if (gpu == nullptr || texture == nullptr || !transferSizeOk(width, height) ||
        !clipRegion(*texture, x, y, width, height, clip) || !makeCurrent(texture))
    {
        return {};
    }
    auto read = gpu->readPixels(GR_D3D_TextureHandle(texture),
                                Box{clip.x0, clip.y0, clip.width, clip.height});
    if (!read)
    {
        GR_D3D_CheckResult(read.error(), "GR_D3D_Context->Map", __FILE__, __LINE__);
        return {};
    }
    // The result has the requested size, with 0 wherever the region lies outside the texture. A
    // region 4 wide at x = -2 fills columns 2 and 3 of the rows that overlap.
    std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0u);
    for (int row = 0; row < clip.height; ++row)
    {
        const uint8_t* src = read->data() + static_cast<size_t>(row) * clip.width * 4;
        uint32_t* dst = out.data() + static_cast<size_t>(row + clip.row) * width + clip.column;
        for (int col = 0; col < clip.width; ++col, src += 4)
        {
            dst[col] = uint32_t{src[0]} | uint32_t{src[1]} << 8 | uint32_t{src[2]} << 16 |
                       uint32_t{src[3]} << 24;
        }
    }
    return out;
}

void GR_D3D_WriteTextureRegion(std::span<const uint32_t> pixels, CTexture* texture, int x, int y,
                               int width, int height)
{
    VertexBatch_Flush();
    Clip clip;
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || texture == nullptr || !transferSizeOk(width, height) ||
        pixels.size() < static_cast<size_t>(width) * height ||
        !clipRegion(*texture, x, y, width, height, clip) || !makeCurrent(texture))
    {
        return;
    }
    // An unclipped region has x and y of at least 0, so they can be used directly and all rows go
    // in one update.
    if (clip.width == width && clip.height == height)
    {
        const auto bytes = std::as_bytes(pixels.first(static_cast<size_t>(width) * height));
        if (auto written = gpu->updateTexture(GR_D3D_TextureHandle(texture), 0,
                                              Box{x, y, width, height}, bytes, width * 4);
            !written)
        {
            GR_D3D_CheckResult(written.error(), "", __FILE__, __LINE__);
        }
        return;
    }
    for (int row = 0; row < clip.height; ++row)
    {
        // Source rows stay width pixels apart even though fewer are used: with width 4, x = -2 and
        // y = 0, row r starts at pixel r * 4 + 2 and takes 2.
        const auto source =
            pixels.subspan(static_cast<size_t>(row + clip.row) * width + clip.column, clip.width);
        if (auto written = gpu->updateTexture(GR_D3D_TextureHandle(texture), 0,
                                              Box{clip.x0, clip.y0 + row, clip.width, 1},
                                              std::as_bytes(source));
            !written)
        {
            GR_D3D_CheckResult(written.error(), "", __FILE__, __LINE__);
            // Stops at the first failure; the rows before it are already written.
            return;
        }
    }
}

}  // namespace runner
