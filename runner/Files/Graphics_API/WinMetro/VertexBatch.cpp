#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include "Files/Graphics_API/WinMetro/BackBufferClears.h"
#include "Files/Graphics_API/WinMetro/BuiltinShaders.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/FrameMarkers.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/HiddenQuads.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargetStack.h"
#include "Files/Graphics_API/WinMetro/StateManager.h"
#include "Files/Graphics_API/WinMetro/TextureStages.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"
#include "Platform/Console.h"
#include "Platform/Misc.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace runner
{

namespace
{

using namespace host;

struct DynamicVertexBuffer
{
    uint32_t usage = 2;  // dynamic
    BufferHandle buffer;
    uint32_t format = 0;
    int stride = 0;
    int writeOffset = 0;
    int size = 0;
    int64_t lastFrameUsed = -1;
};

struct VertexBatch
{
    int pendingType = -1;
    CTexture* pendingTexture = nullptr;
    uint32_t pendingFormat = 0;
    int stride = 16;
    int vertexCount = 0;
    std::vector<std::byte> staging;  // size is the capacity in bytes, a power of two
    int capacityVerts = 0;
    bool noAppend = false;
    // The ring, in creation order; current indexes it (-1: none yet).
    std::vector<DynamicVertexBuffer> ring;
    int current = -1;
    int64_t frame = 0;
    int allocations = 0;
    int draws = 0;
    int verticesDrawn = 0;
    std::vector<std::byte> expanded;  // fans turned into lists
    BuiltinShaderSet shaders;
    // Blending off, by colour write mask: for untinted runs of fully opaque textures.
    std::array<BlendStateHandle, 16> unblended{};
    GpuDevice* owner = nullptr;  // the device the objects above were made on
};

VertexBatch g;
VertexBatchObserver g_observer = nullptr;

// The most staging memory one run of same-state vertices grows to before it is drawn in parts.
constexpr size_t kVertexBatchRunBytes = size_t{1} << 22;

bool isBuiltinFormat(uint32_t format)
{
    return format == kVertexFormat16 || format == kVertexFormat24 || format == kVertexFormat36;
}

int resolveStride(uint32_t format)
{
    if (isBuiltinFormat(format))
    {
        return static_cast<int>(format);
    }
    if (const runner::VertexFormat* custom = VertexFormat_Find(static_cast<int32_t>(format));
        custom != nullptr && custom->stride > 0)
    {
        return custom->stride;
    }
    GetDebugConsole().Output("Invalid vertex format: 0x%x\n", format);
    return 1;
}

Topology topologyFor(int type)
{
    switch (type)
    {
        case 2:
            return Topology::LineList;
        case 3:
            return Topology::LineStrip;
        case 4:
            return Topology::TriangleList;
        case 5:
            return Topology::TriangleStrip;
        default:
            return Topology::PointList;
    }
}

// Picks the buffer and offset for bytes of the stride, making a new buffer when needed; -1 when
// no buffer can be had.
int chooseBuffer(GpuDevice& gpu, int bytes, int stride, uint32_t format, int& offset)
{
    if (g.current >= 0)
    {
        DynamicVertexBuffer& cur = g.ring[g.current];
        const int at = (cur.writeOffset + stride - 1) / stride * stride;
        if (at + bytes <= cur.size)
        {
            offset = at;
            return g.current;
        }
    }
    const int count = static_cast<int>(g.ring.size());
    for (int step = 1; step <= count; ++step)
    {
        const int i = (g.current + step) % count;
        DynamicVertexBuffer& b = g.ring[i];
        if (b.size >= bytes && b.lastFrameUsed < g.frame)
        {
            b.writeOffset = 0;
            offset = 0;
            g.current = i;
            return i;
        }
    }
    DynamicVertexBuffer made;
    made.size = std::max(kDynamicVertexBufferSize, bytes) / stride * stride;
    made.format = format;
    made.stride = stride;
    auto buffer = gpu.createBuffer(
        BufferDesc{static_cast<size_t>(made.size), BufferKind::Vertex, BufferUsage::Dynamic});
    if (!buffer)
    {
        GR_D3D_CheckResult(buffer.error(), "GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
        return -1;
    }
    made.buffer = *buffer;
    g.ring.push_back(made);
    g.current = static_cast<int>(g.ring.size()) - 1;
    offset = 0;
    return g.current;
}

// The vertices as the device draws them: a fan of n becomes the triangles (0, k, k + 1).
std::span<const std::byte> deviceVertices(int& count)
{
    const size_t stride = static_cast<size_t>(g.stride);
    if (g.pendingType != 6)
    {
        count = g.vertexCount;
        return {g.staging.data(), static_cast<size_t>(count) * stride};
    }
    const int n = g.vertexCount;
    count = n >= 3 ? 3 * (n - 2) : 0;
    g.expanded.resize(static_cast<size_t>(count) * stride);
    std::byte* out = g.expanded.data();
    for (int k = 1; k + 1 < n; ++k)
    {
        for (int v : {0, k, k + 1})
        {
            std::memcpy(out, g.staging.data() + v * stride, stride);
            out += stride;
        }
    }
    return {g.expanded.data(), g.expanded.size()};
}

// Whether every vertex of the pending textured run is opaque white, which the built-in textured
// shader then draws as the texel alone: the product with the colour 1.0 changes nothing.
bool pendingUntinted()
{
    if (g.pendingFormat != kVertexFormat24 || g.pendingTexture == nullptr)
    {
        return false;
    }
    constexpr size_t kColour = offsetof(Vertex24, colour);
    const std::byte* v = g.staging.data() + kColour;
    for (int i = 0; i < g.vertexCount; ++i, v += sizeof(Vertex24))
    {
        uint32_t colour;
        std::memcpy(&colour, v, sizeof colour);
        if (colour != 0xFFFFFFFFu)
        {
            return false;
        }
    }
    return true;
}

// Whether the pending run's texture is fully opaque on the device, so that its untinted texels
// all have alpha 1.
bool pendingOpaque(GpuDevice& gpu)
{
    return gpu.textureOpaque(GR_D3D_TextureHandle(g.pendingTexture));
}

// A blend that gives a source of alpha 1 as it is, on colour and alpha: the source factor one or
// the source alpha, the destination factor zero or one minus the source alpha, added.
bool keepsOpaqueSource(const TargetBlendDesc& t)
{
    namespace d3d = host::d3d11;
    auto source = [](int32_t f) { return f == d3d::kBlendOne || f == d3d::kBlendSrcAlpha; };
    auto destination = [](int32_t f) {
        return f == d3d::kBlendZero || f == d3d::kBlendInvSrcAlpha;
    };
    return source(t.srcBlend) && destination(t.destBlend) && source(t.srcBlendAlpha) &&
           destination(t.destBlendAlpha) && t.blendOp == d3d::kBlendOpAdd &&
           t.blendOpAlpha == d3d::kBlendOpAdd;
}

// Blending off with the given colour write mask, made on first use.
BlendStateHandle unblendedState(GpuDevice& gpu, uint8_t writeMask)
{
    BlendStateHandle& made = g.unblended[writeMask & 0xF];
    if (!made)
    {
        BlendDesc desc;
        desc.targets[0].blendEnable = false;
        desc.targets[0].writeMask = static_cast<uint8_t>(writeMask & 0xF);
        if (auto state = gpu.createBlendState(desc))
        {
            made = *state;
        }
    }
    return made;
}

void drawPrimitive(int primitiveType, int count, int byteOffset, uint32_t vertexFormat,
                   BufferHandle buffer, bool untinted, bool opaque = false);

// Whether the pending run, untinted vertices of a fully opaque texture, draws each pixel it
// covers as the texel alone whatever was there: a triangle list through the built-in textured
// shader without alpha test or fog, a blend that keeps an opaque source (or none), no depth or
// stencil test, both faces, solid, and samples from within the texture. The device states are
// brought up to date for it first.
bool pendingOverwrites(GpuDevice& gpu)
{
    const D3DStateModel& model = GR_D3D_GetStateModel();
    if (g.pendingType != 4 || Shader_GetBoundShader() != nullptr || model.alphaTestEnable != 0 ||
        model.fogEnable != 0 || &gpu != g.owner)
    {
        return false;
    }
    UpdateD3DStates(true);
    namespace d3d = host::d3d11;
    const StateManagerDescs& descs = StateManager_GetDescs();
    const TargetBlendDesc& blend = descs.blend.targets[0];
    const SamplerDesc& sampler =
        descs.samplers[static_cast<size_t>(Shader_GetBaseTextureStage()) % descs.samplers.size()];
    return (!blend.blendEnable || keepsOpaqueSource(blend)) && !descs.blend.alphaToCoverage &&
           !descs.depthStencil.depthEnable && !descs.depthStencil.stencilEnable &&
           descs.rasterizer.cullMode == d3d::kCullNone &&
           descs.rasterizer.fillMode == d3d::kFillSolid &&
           sampler.addressU != d3d::kAddressBorder && sampler.addressV != d3d::kAddressBorder;
}

// Whether the device knows which texels of the pending run's texture are opaque.
bool pendingTexelsKnown(GpuDevice& gpu)
{
    const TextureDesc* desc = gpu.textureDesc(GR_D3D_TextureHandle(g.pendingTexture));
    return desc != nullptr && desc->format == TextureFormat::Rgba8 && desc->mipLevels == 1 &&
           !desc->renderTarget;
}

// Whether the pending run is untinted vertices (known to be, or found so) of a texture with
// opaque texels (all of them, or those the device knows of) that overwrite what is under them.
bool pendingHidesTarget(bool untinted = false)
{
    GpuDevice* gpu = GR_GetDevice();
    return gpu != nullptr && (untinted || pendingUntinted()) &&
           (pendingOpaque(*gpu) || pendingTexelsKnown(*gpu)) && pendingOverwrites(*gpu);
}

// The offset of the colour in a vertex of a built-in format, or nothing for another format.
std::optional<size_t> colourOffset(uint32_t format)
{
    switch (format)
    {
        case kVertexFormat16:
            return offsetof(Vertex16, colour);
        case kVertexFormat24:
            return offsetof(Vertex24, colour);
        case kVertexFormat36:
            return offsetof(Vertex36, colour);
        default:
            return std::nullopt;
    }
}

bool transparentAt(const std::byte* vertex, size_t colour)
{
    uint32_t c;
    std::memcpy(&c, vertex + colour, sizeof c);
    return (c >> 24) == 0;
}

// Whether a pixel that the pending run draws at alpha 0 keeps every channel as it was: the
// built-in shaders (whose alpha is the texel's times the vertex colour's, lit or fogged or not;
// the alpha test only discards) over a texture of normalised texels, so that the source is
// finite; a blend that adds nothing of a source of alpha 0 (its factor zero or the source
// alpha) to all of the target (one or one minus the source alpha); no depth or stencil
// writes; one target. The device states are brought up to date for it first.
bool transparentSourceKeepsTarget(GpuDevice& gpu)
{
    if (Shader_GetBoundShader() != nullptr || &gpu != g.owner)
    {
        return false;
    }
    const auto targets = GR_D3D_GetRenderTargets();
    if (std::any_of(targets.begin() + 1, targets.end(), [](CTexture* t) { return t != nullptr; }))
    {
        return false;
    }
    if (g.pendingTexture != nullptr)
    {
        const TextureDesc* desc = gpu.textureDesc(GR_D3D_TextureHandle(g.pendingTexture));
        if (desc == nullptr ||
            (desc->format != TextureFormat::Rgba8 && desc->format != TextureFormat::R8 &&
             desc->format != TextureFormat::B5G6R5))
        {
            return false;
        }
    }
    UpdateD3DStates(true);
    namespace d3d = host::d3d11;
    const StateManagerDescs& descs = StateManager_GetDescs();
    const TargetBlendDesc& b = descs.blend.targets[0];
    auto source = [](int32_t f) { return f == d3d::kBlendZero || f == d3d::kBlendSrcAlpha; };
    auto destination = [](int32_t f) { return f == d3d::kBlendOne || f == d3d::kBlendInvSrcAlpha; };
    const DepthStencilDesc& ds = descs.depthStencil;
    return b.blendEnable && source(b.srcBlend) && destination(b.destBlend) &&
           source(b.srcBlendAlpha) && destination(b.destBlendAlpha) &&
           b.blendOp == d3d::kBlendOpAdd && b.blendOpAlpha == d3d::kBlendOpAdd &&
           (!ds.depthEnable || ds.depthWriteMask == d3d::kDepthWriteZero) && !ds.stencilEnable;
}

// Leaves out what the pending run draws at alpha 0 where that changes no pixel: of a triangle
// list of whole triangles, each triangle whose three vertices have alpha 0 (its every pixel then
// has alpha 0); of any other run, all of it when every vertex has alpha 0. `vertices` are the
// device's (a fan expanded into a list), kept in order at its front; returns how many are left.
int dropTransparent(std::byte* vertices, int count, GpuDevice& gpu)
{
    const auto colour = colourOffset(g.pendingFormat);
    if (!colour || count <= 0)
    {
        return count;
    }
    const size_t stride = static_cast<size_t>(g.stride);
    const bool list = (g.pendingType == 4 || g.pendingType == 6) && count % 3 == 0;
    const int unit = list ? 3 : count;
    // Found first without the states: most runs have no transparent vertex.
    bool any = false;
    for (int first = 0; first + unit <= count && !any; first += unit)
    {
        bool all = true;
        for (int v = first; v < first + unit && all; ++v)
        {
            all = transparentAt(vertices + static_cast<size_t>(v) * stride, *colour);
        }
        any = all;
    }
    if (!any || !transparentSourceKeepsTarget(gpu))
    {
        return count;
    }
    if (!list)
    {
        return 0;
    }
    const size_t triangle = 3 * stride;
    int kept = 0;
    for (int first = 0; first + 3 <= count; first += 3)
    {
        const std::byte* t = vertices + static_cast<size_t>(first) * stride;
        if (transparentAt(t, *colour) && transparentAt(t + stride, *colour) &&
            transparentAt(t + 2 * stride, *colour))
        {
            continue;
        }
        if (kept != first)
        {
            std::memmove(vertices + static_cast<size_t>(kept) * stride, t, triangle);
        }
        kept += 3;
    }
    return kept;
}

// The box of the bound targets' pixels that the pending run can cover: the corners of its
// vertices' bounding box through the built-in shaders' transform and the viewport, a pixel wider
// all round. Nothing when that is not known: a game shader (which places vertices its own way),
// a custom format, or a corner behind the eye or far off the grid.
std::optional<Box> pendingBounds(GpuDevice& gpu)
{
    size_t position = 0;
    switch (g.pendingFormat)
    {
        case kVertexFormat16:
            position = offsetof(Vertex16, x);
            break;
        case kVertexFormat24:
            position = offsetof(Vertex24, x);
            break;
        case kVertexFormat36:
            position = offsetof(Vertex36, x);
            break;
        default:
            return std::nullopt;
    }
    if (Shader_GetBoundShader() != nullptr || g.vertexCount <= 0)
    {
        return std::nullopt;
    }
    std::array<float, 3> low{FLT_MAX, FLT_MAX, FLT_MAX};
    std::array<float, 3> high{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    const std::byte* at = g.staging.data() + position;
    for (int i = 0; i < g.vertexCount; ++i, at += g.stride)
    {
        std::array<float, 3> p;
        std::memcpy(p.data(), at, sizeof p);
        for (size_t c = 0; c < 3; ++c)
        {
            low[c] = std::min(low[c], p[c]);
            high[c] = std::max(high[c], p[c]);
        }
    }
    const Matrix& m = GR_D3D_GetMatrices()[kMatrixWorldViewProjection];
    const Viewport viewport = gpu.viewport();
    constexpr double kFar = 1 << 24;
    double left = kFar;
    double top = kFar;
    double right = -kFar;
    double bottom = -kFar;
    for (int corner = 0; corner < 8; ++corner)
    {
        const double x = (corner & 1) != 0 ? high[0] : low[0];
        const double y = (corner & 2) != 0 ? high[1] : low[1];
        const double z = (corner & 4) != 0 ? high[2] : low[2];
        const double cx = x * m[0] + y * m[4] + z * m[8] + m[12];
        const double cy = x * m[1] + y * m[5] + z * m[9] + m[13];
        const double cw = x * m[3] + y * m[7] + z * m[11] + m[15];
        if (!(cw > 1e-6))
        {
            return std::nullopt;
        }
        const double px = viewport.x + (cx / cw + 1) * viewport.width / 2;
        const double py = viewport.y + (1 - cy / cw) * viewport.height / 2;
        if (!(std::abs(px) < kFar && std::abs(py) < kFar))
        {
            return std::nullopt;
        }
        left = std::min(left, px);
        top = std::min(top, py);
        right = std::max(right, px);
        bottom = std::max(bottom, py);
    }
    const int l = static_cast<int>(std::floor(left)) - 1;
    const int t = static_cast<int>(std::floor(top)) - 1;
    const int r = static_cast<int>(std::ceil(right)) + 1;
    const int b = static_cast<int>(std::ceil(bottom)) + 1;
    return Box{l, t, r - l, b - t};
}

void growStaging(size_t bytes)
{
    if (bytes > g.staging.size())
    {
        g.staging.resize(NextPowerOfTwo(static_cast<uint32_t>(bytes)));
    }
    g.capacityVerts = static_cast<int>(g.staging.size() / static_cast<size_t>(g.stride));
}

// The render-state reset leaves the batch's texture stage with nothing bound.
void resetBatchTextureStage()
{
    GR_D3D_SetTexture(kBatchTextureStage, nullptr);
}

}  // namespace

void* VertexBatch_Alloc(int primitiveType, CTexture* texture, uint32_t vertexFormat, int count)
{
    ++g.allocations;
    count = std::max(count, 0);
    int kept = 0;
    bool overflow = g.vertexCount + count > g.capacityVerts;
    const bool sameRun = texture == g.pendingTexture && primitiveType == g.pendingType &&
                         vertexFormat == g.pendingFormat && GetRenderStateCache().AnyDirty() == 0 &&
                         !g.noAppend;
    // An opaque run that outgrows the staging memory grows it, up to a bound, and stays one
    // draw, so that its hidden quads are found over the whole run.
    if (sameRun && overflow &&
        static_cast<size_t>(g.vertexCount + count) * static_cast<size_t>(g.stride) <=
            kVertexBatchRunBytes &&
        pendingHidesTarget())
    {
        growStaging(static_cast<size_t>(g.vertexCount + count) * static_cast<size_t>(g.stride));
        overflow = false;
    }
    if (!sameRun || overflow)
    {
        if (overflow && g.pendingType >= 0 && g.vertexCount + count <= kVertexBatchMaxVerts)
        {
            kept = g.vertexCount;
        }
        VertexBatch_Flush();
        g.pendingType = primitiveType;
        g.pendingTexture = texture;
        g.pendingFormat = vertexFormat;
        g.stride = resolveStride(vertexFormat);
        g.capacityVerts = static_cast<int>(g.staging.size() / static_cast<size_t>(g.stride));
        g.noAppend = primitiveType == 3 || primitiveType == 5 || primitiveType == 6;
    }
    growStaging(static_cast<size_t>(kept + g.vertexCount + count) * static_cast<size_t>(g.stride));
    void* out = g.staging.data() + static_cast<size_t>(g.vertexCount) * g.stride;
    g.vertexCount += count;
    return out;
}

void VertexBatch_Unalloc(int count)
{
    g.vertexCount = std::max(0, g.vertexCount - std::max(count, 0));
}

int VertexBatch_GetMaxVerts()
{
    return kVertexBatchMaxVerts;
}

void VertexBatch_Flush()
{
    GpuDevice* gpu = GR_GetDevice();
    if (g.pendingType >= 0)
    {
        FrameMarkers_CountBatchFlush();
        if (g_observer != nullptr)
        {
            g_observer(g.pendingType, g.pendingFormat, g.pendingTexture,
                       std::span<const std::byte>(g.staging.data(),
                                                  static_cast<size_t>(g.vertexCount) * g.stride),
                       g.vertexCount);
        }
        int count = 0;
        std::span<const std::byte> vertices = deviceVertices(count);
        const bool untinted = pendingUntinted();
        // Quads that later quads of the run cover wholly are left out, on a viewport of whole
        // pixels.
        if (untinted && pendingHidesTarget(true))
        {
            const Viewport viewport = gpu->viewport();
            const auto whole = [](float f) { return f == std::trunc(f) && std::abs(f) < 1e6f; };
            if (whole(viewport.x) && whole(viewport.y) && whole(viewport.width) &&
                whole(viewport.height))
            {
                // A texture that is not opaque throughout covers with its opaque texels alone.
                const TextureHandle handle = GR_D3D_TextureHandle(g.pendingTexture);
                const TextureDesc* desc = gpu->textureDesc(handle);
                const bool opaque = gpu->textureOpaque(handle);
                HiddenQuadTexels texels;
                if (desc != nullptr && !opaque)
                {
                    texels.width = desc->width;
                    texels.height = desc->height;
                    texels.opaque = [gpu, handle](int left, int top, int width, int height) {
                        return gpu->textureTexelsOpaque(handle, Box{left, top, width, height});
                    };
                }
                count = HiddenQuads_Drop(
                    std::span<Vertex24>(reinterpret_cast<Vertex24*>(g.staging.data()),
                                        static_cast<size_t>(count)),
                    GR_D3D_GetMatrices()[kMatrixWorldViewProjection],
                    static_cast<int>(viewport.width), static_cast<int>(viewport.height),
                    opaque ? nullptr : &texels);
                vertices = vertices.first(static_cast<size_t>(count) * sizeof(Vertex24));
            }
        }
        // What the run draws at alpha 0 where that leaves the target as it is never reaches the
        // device.
        if (gpu != nullptr && count > 0)
        {
            std::byte* own = g.pendingType == 6 ? g.expanded.data() : g.staging.data();
            count = dropTransparent(own, count, *gpu);
            vertices = vertices.first(static_cast<size_t>(count) * static_cast<size_t>(g.stride));
        }
        const int bytes = static_cast<int>(vertices.size());
        int offset = 0;
        const int chosen = gpu != nullptr && gpu == g.owner && count > 0
                               ? chooseBuffer(*gpu, bytes, g.stride, g.pendingFormat, offset)
                               : -1;
        if (chosen >= 0)
        {
            DynamicVertexBuffer& b = g.ring[chosen];
            b.lastFrameUsed = g.frame;
            auto mapped =
                gpu->mapBuffer(b.buffer, static_cast<size_t>(offset), static_cast<size_t>(bytes),
                               offset > 0 ? WriteMode::NoOverwrite : WriteMode::Discard);
            if (mapped)
            {
                std::memcpy(mapped->data(), vertices.data(), vertices.size());
                gpu->unmapBuffer(b.buffer);
                GR_D3D_SetTexture(Shader_GetBaseTextureStage(), g.pendingTexture);
                // Where a surface is drawn into, the device keeps the box its drawing stays in.
                const bool bounded = GR_D3D_GetRenderTargets()[0] != nullptr;
                if (bounded)
                {
                    gpu->setDrawBounds(pendingBounds(*gpu));
                }
                drawPrimitive(g.pendingType == 6 ? 4 : g.pendingType, count, offset,
                              g.pendingFormat, b.buffer, untinted, untinted && pendingOpaque(*gpu));
                if (bounded)
                {
                    gpu->setDrawBounds(std::nullopt);
                }
                b.writeOffset = offset + bytes;
                ++g.draws;
                g.verticesDrawn += count;
            }
            else
            {
                GR_D3D_CheckResult(mapped.error(), "", __FILE__, __LINE__);
            }
        }
        g.vertexCount = 0;
        g.pendingType = -1;
        g.noAppend = true;
    }
    GetRenderStateCache().Flush();
}

void VertexBatch_SetObserver(VertexBatchObserver observer)
{
    g_observer = observer;
}

void VertexBatch_EndFrame()
{
    ++g.frame;
    g.pendingType = -1;
    g.vertexCount = 0;
    g.allocations = 0;
    g.draws = 0;
    g.verticesDrawn = 0;
}

void VertexBatch_ForgetTexture(const CTexture* texture)
{
    if (texture != nullptr && g.pendingTexture == texture)
    {
        g.pendingTexture = nullptr;
    }
}

void GR_D3D_DrawPrimitive(int primitiveType, int count, int byteOffset, uint32_t vertexFormat,
                          BufferHandle buffer)
{
    drawPrimitive(primitiveType, count, byteOffset, vertexFormat, buffer, false);
}

namespace
{

void drawPrimitive(int primitiveType, int count, int byteOffset, uint32_t vertexFormat,
                   BufferHandle buffer, bool untinted, bool opaque)
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || gpu != g.owner)
    {
        return;
    }
    // Resolved also for the message a custom format that does not exist logs; the layout gives
    // the stride the device reads with.
    const int stride = resolveStride(vertexFormat);
    const BuiltinShaderSet& s = g.shaders;
    const D3DStateModel& model = GR_D3D_GetStateModel();
    // The built-in pairs without the alpha test and fog when both are off.
    const int form =
        model.alphaTestEnable == 0 && model.fogEnable == 0 ? kShaderPlain : kShaderFull;
    InputLayoutHandle layout = s.layout36;
    ShaderHandle shader = s.colourOnly[form];
    bool builtIn = true;
    // A game shader draws with its own program, constant buffers and layout for the format, and
    // leaves the built-in buffers flagged for the next built-in draw.
    CShader* game = Shader_GetBoundShader();
    if (game != nullptr)
    {
        layout = game->GetInputLayout(static_cast<int32_t>(vertexFormat));
        game->BindConstantBuffers();
        shader = game->program;
        GR_D3D_AddRebuildFlags(kRebuildGameShader);
        builtIn = false;
    }
    else
    {
        switch (vertexFormat)
        {
            case kVertexFormat16:
                layout = s.layout16;
                shader = s.colourOnly[form];
                break;
            case kVertexFormat24:
                layout = s.layout24;
                shader = untinted && form == kShaderPlain && s.untintedTextured
                             ? s.untintedTextured
                             : s.colourTextured[form];
                break;
            case kVertexFormat36:
                layout = s.layout36;
                shader = model.lighting != 0 ? s.litTextured[form] : s.unlitTextured[form];
                break;
            default:
                // Custom formats pick the built-in pair by their usage mask and draw through the
                // chosen vertex shader's layout cache, kept by the shader module. Other masks and
                // unknown formats have no layout: the 36-byte layout would read their bytes
                // wrongly.
                layout = {};
                if (const runner::VertexFormat* custom =
                        VertexFormat_Find(static_cast<int32_t>(vertexFormat)))
                {
                    BuiltinVertexShader vs = BuiltinVertexShader::None;
                    switch (custom->usageMask)
                    {
                        case 6:
                            vs = BuiltinVertexShader::C;
                            shader = s.colourOnly[form];
                            break;
                        case 22:
                            vs = BuiltinVertexShader::D;
                            shader = s.colourTextured[form];
                            break;
                        case 30:
                            vs = model.lighting != 0 ? BuiltinVertexShader::B
                                                     : BuiltinVertexShader::A;
                            shader = vs == BuiltinVertexShader::B ? s.litTextured[form]
                                                                  : s.unlitTextured[form];
                            break;
                        default:
                            break;
                    }
                    if (vs != BuiltinVertexShader::None)
                    {
                        layout =
                            GR_D3D_GetBuiltinInputLayout(vs, static_cast<int32_t>(vertexFormat));
                    }
                }
                break;
        }
    }
    if (!layout)
    {
        GetDebugConsole().Output("Draw failed due to invalid input layout\n");
        return;
    }
    GR_D3D_ResolveDeferredDepthStencilClear();
    // A run that starts on a whole vertex is drawn from its first vertex with the buffer bound
    // at its start, so the device keeps its vertex layout from one run to the next instead of
    // taking a new one per run.
    const bool whole = stride > 0 && byteOffset % stride == 0;
    const uint32_t first = whole ? static_cast<uint32_t>(byteOffset / stride) : 0;
    gpu->setVertexBuffer(buffer, whole ? 0 : static_cast<size_t>(byteOffset));
    gpu->setInputLayout(layout);
    gpu->setShader(shader);
    UpdateD3DStates(builtIn);
    // Opaque texels alone under a blend that keeps an opaque source: the same pixels without the
    // blend, which a software rasteriser spares reading and mixing the target for.
    const TargetBlendDesc& blend = StateManager_GetDescs().blend.targets[0];
    BlendStateHandle unblended{};
    if (opaque && shader == s.untintedTextured && blend.blendEnable && keepsOpaqueSource(blend))
    {
        unblended = unblendedState(*gpu, blend.writeMask);
        if (unblended)
        {
            gpu->setBlendState(unblended, {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFF);
        }
    }
    if (auto drawn = gpu->draw(topologyFor(primitiveType), static_cast<uint32_t>(count), first);
        !drawn)
    {
        GR_D3D_CheckResult(drawn.error(), "", __FILE__, __LINE__);
    }
    if (unblended)
    {
        StateManager_RebindBlendState();
    }
}

}  // namespace

void DeviceVertexBuffer::Create(uint32_t vertexFormat, int vertexCount, uint32_t bufferFlags)
{
    Release();
    format = vertexFormat;
    stride = resolveStride(vertexFormat);
    flags = bufferFlags;
    size = std::max(vertexCount, 0) * stride;
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || size <= 0)
    {
        return;
    }
    auto made =
        gpu->createBuffer(BufferDesc{static_cast<size_t>(size), BufferKind::Vertex,
                                     (flags & 2) ? BufferUsage::Dynamic : BufferUsage::Static});
    if (!made)
    {
        GR_D3D_CheckResult(made.error(), "GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
        return;
    }
    buffer = *made;
}

void DeviceVertexBuffer::Upload(std::span<const std::byte> bytes)
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || !buffer)
    {
        return;
    }
    const size_t n = std::min(bytes.size(), static_cast<size_t>(size));
    (void)gpu->updateBuffer(buffer, 0, bytes.first(n));
}

void DeviceVertexBuffer::Release()
{
    if (GpuDevice* gpu = GR_GetDevice(); gpu != nullptr && buffer)
    {
        gpu->destroyBuffer(buffer);
    }
    buffer = {};
}

bool VertexBatch_DeviceDrawsType(int primitiveType)
{
    return primitiveType != 6;
}

void GR_D3D_DrawVertexBuffer(int primitiveType, int count, int byteOffset, uint32_t vertexFormat,
                             CTexture* texture, const DeviceVertexBuffer& vertexBuffer)
{
    VertexBatch_Flush();
    GR_D3D_SetTexture(Shader_GetBaseTextureStage(), texture);
    GR_D3D_DrawPrimitive(primitiveType, count, byteOffset, vertexFormat, vertexBuffer.buffer);
    ++g.draws;
    g.verticesDrawn += count;
}

void VertexBuilder_Init()
{
    VertexBuilder_Release();
    GpuDevice* gpu = GR_GetDevice();
    RenderStateCache_SetFlushCallback(&VertexBatch_Flush);
    RenderStateCache_SetTextureResetCallback(&resetBatchTextureStage);
    if (gpu == nullptr)
    {
        return;
    }
    auto made = BuiltinShaders_Create(*gpu);
    if (!made)
    {
        GR_D3D_CheckResult(made.error(), "GR_D3D_Device->CreateInputLayout", __FILE__, __LINE__);
        return;
    }
    g.shaders = *made;
    g.owner = gpu;
}

void VertexBuilder_Release()
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu != nullptr && gpu == g.owner)
    {
        for (DynamicVertexBuffer& b : g.ring)
        {
            gpu->destroyBuffer(b.buffer);
        }
        BuiltinShaders_Destroy(*gpu, g.shaders);
        for (BlendStateHandle& state : g.unblended)
        {
            if (state)
            {
                gpu->destroyBlendState(state);
            }
        }
    }
    g.unblended = {};
    GR_D3D_ReleaseBuiltinLayoutCaches();
    g.ring.clear();
    g.current = -1;
    g.shaders = BuiltinShaderSet{};
    g.owner = nullptr;
    g.pendingType = -1;
    g.vertexCount = 0;
}

VertexBatchStats VertexBatch_GetStats()
{
    return VertexBatchStats{g.allocations, g.draws, g.verticesDrawn,
                            static_cast<int>(g.ring.size()), g.frame};
}

}  // namespace runner
