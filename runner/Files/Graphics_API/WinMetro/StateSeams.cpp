/*
 * Keeps matrices, a render-state cache and a device state model in one shared record, and turns
 * that record into bound GPU objects at draw time. Values set on the cache wait as desired values
 * until RenderStateCache_Flush passes the dirty ones to GR_D3D_SetRenderState, which writes the
 * model and raises bits in a rebuild mask. UpdateD3DStates reads that mask, makes and binds the
 * flagged objects, and lowers the handled bits. Matrix setters skip the cache: they run the flush
 * hook, store the matrix and raise the matrix bit.
 */
#include "Files/Graphics_API/WinMetro/StateSeams.h"

#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Host/Gpu/Gpu.h"
#include "Platform/Misc.h"

#include <array>
#include <bit>
#include <cstring>

namespace runner
{

namespace
{

using namespace host;

constexpr int kRenderStates = 36;

// Indexed by the state id that GR_D3D_SetRenderState switches on, so positions matter. Float
// states hold raw bits, as entry 18 does for the fog end of 1.0f.
constexpr std::array<int, kRenderStates> kRenderDefaults = {
    0, 0, 3, 2, 1, 0,  5, 6, 0, 4, 0, 5, 1,  0,  0, 0, 1, 0, std::bit_cast<int>(1.0f),
    0, 0, 0, 3, 0, 15, 0, 1, 1, 1, 8, 0, -1, -1, 0, 5, 6};

// Holds the states that have a case in GR_D3D_SetRenderState, plus interpolate, which has no id
// and is set by GR_ResetRenderStates.
struct StateModel
{
    int srcBlend = 2;
    int destBlend = 1;
    int srcBlendAlpha = 2;
    int destBlendAlpha = 1;
    int writeMask = 15;
    bool blendEnable = false;
    bool depthEnable = true;
    int depthFunc = 4;
    bool depthWrite = true;
    bool lighting = true;
    int cullMode = 0;
    bool alphaTest = false;
    int alphaRef = 0;
    bool fogEnable = false;
    int fogColour = 0;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    bool interpolate = false;
};

struct Seams
{
    std::array<Matrix, 5> matrices{kMatrixIdentity, kMatrixIdentity, kMatrixIdentity,
                                   kMatrixIdentity, kMatrixIdentity};
    std::array<int, kRenderStates> applied = kRenderDefaults;
    std::array<int, kRenderStates> desired = kRenderDefaults;
    // One bit per state id; 36 ids need more than 32 bits.
    uint64_t dirty = 0;
    void (*flushHook)() = nullptr;
    StateModel model;
    StateModel saved;
    // Bits: 0x1 matrix buffer, 0x2 blend, 0x4 depth, 0x8 rasterizer, 0xFF0 samplers, 0x1000 pixel
    // material buffer, 0x2000 vertex material buffer, 0x4000 lights buffer. Together they make
    // 0x7FFF, so the first draws build the lot; 0x3FFE leaves out matrices and lights, and 0x7001
    // is the four buffers.
    uint32_t rebuild = 0x7FFF;
    BufferHandle buffers[4];
    BlendStateHandle blend;
    DepthStencilStateHandle depth;
    RasterizerStateHandle raster;
    SamplerHandle sampler;
    GpuDevice* owner = nullptr;  // the device the objects above belong to
};

Seams g;

void flushBatch()
{
    if (g.flushHook != nullptr)
    {
        g.flushHook();
    }
}

void recomputeProducts()
{
    // World-view has to come first, since the second product reads it. Both are redone whichever
    // matrix changed.
    Matrix_Multiply(g.matrices[kMatrixWorldView], g.matrices[kMatrixWorld],
                    g.matrices[kMatrixView]);
    Matrix_Multiply(g.matrices[kMatrixWorldViewProjection], g.matrices[kMatrixWorldView],
                    g.matrices[kMatrixProjection]);
    g.rebuild |= 0x1;
}

void upload(GpuDevice& gpu, int index, ShaderStage stage, int slot, const void* data, size_t size)
{
    if (!g.buffers[index])
    {
        // Made once, with the size of the first upload, so each index must keep the same size from
        // call to call. A failed creation returns before the bind and leaves the handle empty, to
        // be tried at the next upload.
        auto made = gpu.createBuffer(BufferDesc{size, BufferKind::Constant, BufferUsage::Static});
        if (!made)
        {
            return;
        }
        g.buffers[index] = *made;
    }
    (void)gpu.updateBuffer(g.buffers[index], 0,
                           std::span<const std::byte>(static_cast<const std::byte*>(data), size));
    gpu.setConstantBuffer(stage, slot, g.buffers[index]);
}

int colourFactor(int v)
{
    // Accepts the Direct3D 11 blend codes 2 to 11, 14 and 15; anything else, including the
    // unassigned 12 and 13, becomes 1, the zero factor.
    return (v >= 2 && v <= 11) || v == 14 || v == 15 ? v : 1;
}

int alphaFactor(int v)
{
    // Direct3D 11 does not accept colour factors in the alpha equation, so each is replaced by its
    // alpha counterpart: 3 (source colour) becomes 5 (source alpha), and 10 (inverse destination
    // colour) becomes 8 (inverse destination alpha).
    switch (v)
    {
        case 2:
            return 2;
        case 3:
        case 5:
            return 5;
        case 4:
        case 6:
            return 6;
        case 7:
        case 9:
            return 7;
        case 8:
        case 10:
            return 8;
        case 11:
        case 14:
        case 15:
            return v;
        default:
            return 1;
    }
}

}  // namespace

void GR_D3D_SetMatrices(const Matrix* world, const Matrix* view, const Matrix* projection)
{
    // Without a device the matrices are not stored at all, so a caller has to set them again once
    // one exists.
    if (GR_GetDevice() == nullptr)
    {
        return;
    }
    flushBatch();
    if (world != nullptr)
    {
        g.matrices[kMatrixWorld] = *world;
        InvalidateCullRect();
    }
    if (view != nullptr)
    {
        g.matrices[kMatrixView] = *view;
    }
    if (projection != nullptr)
    {
        g.matrices[kMatrixProjection] = *projection;
    }
    recomputeProducts();
}

void GR_D3D_SetMatrix(int type, const Matrix& m)
{
    // Types 3 and 4 are refused because they are derived: recomputeProducts would overwrite them.
    if (type < 0 || type > kMatrixWorld || GR_GetDevice() == nullptr)
    {
        return;
    }
    flushBatch();
    g.matrices[type] = m;
    if (type == kMatrixWorld)
    {
        InvalidateCullRect();
    }
    recomputeProducts();
}

void GR_D3D_SetMatrixInvalidateCull(int type, const Matrix& m)
{
    GR_D3D_SetMatrix(type, m);
    // Runs for view and projection too, and even when GR_D3D_SetMatrix returned early.
    InvalidateCullRect();
}

void GR_D3D_GetMatrix(int type, Matrix& out)
{
    // An out-of-range type leaves the caller's matrix untouched.
    if (type >= 0 && type <= kMatrixWorldViewProjection)
    {
        out = g.matrices[type];
    }
}

void RenderStateCache_SetRenderState(int id, int value)
{
    if (id < 0 || id >= kRenderStates || g.desired[id] == value)
    {
        return;
    }
    g.desired[id] = value;
    const uint64_t bit = uint64_t{1} << id;
    // Going back to the applied value withdraws the change: with 5 applied, setting 2 raises the
    // bit and setting 5 again lowers it, so nothing is sent.
    g.dirty = value != g.applied[id] ? g.dirty | bit : g.dirty & ~bit;
}

int RenderStateCache_GetRenderState(int id)
{
    // Reports the desired value, which the model may not have received yet.
    return id >= 0 && id < kRenderStates ? g.desired[id] : 0;
}

uint64_t RenderStateCache_AnyDirty()
{
    return g.dirty;
}

void RenderStateCache_Flush()
{
    // Ascending id order matters: state 1 writes both depth test and depth write, and state 4 then
    // sets depth write alone. With both dirty, 1 set to 1 and 4 set to 0 ends as test on, write
    // off.
    for (int id = 0; id < kRenderStates && g.dirty != 0; ++id)
    {
        if ((g.dirty >> id) & 1)
        {
            GR_D3D_SetRenderState(id, g.desired[id]);
            g.applied[id] = g.desired[id];
        }
    }
    g.dirty = 0;
}

void RenderStateCache_Reset()
{
    // State 0 survives the reset; the rest return to kRenderDefaults.
    const int keep = g.desired[0];
    g.applied = kRenderDefaults;
    g.desired = kRenderDefaults;
    g.applied[0] = g.desired[0] = keep;
    // Sets the low 36 bits. Desired equals applied here, but the model may still hold older
    // values, so the bits are forced on to make the next flush send them.
    g.dirty = (uint64_t{1} << kRenderStates) - 1;
}

void RenderStateCache_ApplyAll()
{
    // Forces out even values the cache believes are applied, which is needed when the model was
    // changed behind it, as in GR_ResetRenderStates.
    g.dirty = (uint64_t{1} << kRenderStates) - 1;
    RenderStateCache_Flush();
}

void RenderStateCache_SetFlushHook(void (*flush)())
{
    g.flushHook = flush;
}

void GR_ResetRenderStates(bool interpolate)
{
    g.model = StateModel{};
    // Has to follow the model reset, which would clear it. No state id carries it, so
    // RenderStateCache_ApplyAll leaves it alone, while states with a case end up with the cache's
    // desired values.
    g.model.interpolate = interpolate;
    g.rebuild |= 0x3FFE;
    RenderStateCache_SetRenderState(12, 1);
    flushBatch();
    RenderStateCache_ApplyAll();
}

void GR_D3D_SetRenderState(int id, int value)
{
    StateModel& m = g.model;
    switch (id)
    {
        case 1:
            m.depthEnable = m.depthWrite = value != 0;
            g.rebuild |= 0x4;
            break;
        case 4:
            m.depthWrite = value != 0;
            g.rebuild |= 0x4;
            break;
        case 5:
            m.alphaTest = value != 0;
            g.rebuild |= 0x1000;
            break;
        case 6:
            m.srcBlend = value;
            g.rebuild |= 0x2;
            break;
        case 7:
            m.destBlend = value;
            g.rebuild |= 0x2;
            break;
        case 8:
            m.cullMode = value;
            g.rebuild |= 0x8;
            break;
        case 9:
            m.depthFunc = value;
            g.rebuild |= 0x4;
            break;
        case 10:
            m.alphaRef = value;
            g.rebuild |= 0x1000;
            break;
        case 12:
            m.blendEnable = value != 0;
            g.rebuild |= 0x2;
            break;
        case 13:
            m.fogEnable = value != 0;
            // Both the pixel and the vertex material buffer carry the fog switch, hence two bits.
            g.rebuild |= 0x3000;
            break;
        case 15:
            m.fogColour = value;
            g.rebuild |= 0x1000;
            break;
        case 17:
            // Arrives as raw float bits: 0x3F800000 means 1.0f.
            m.fogStart = std::bit_cast<float>(value);
            g.rebuild |= 0x2000;
            break;
        case 18:
            m.fogEnd = std::bit_cast<float>(value);
            g.rebuild |= 0x2000;
            break;
        case 21:
            m.lighting = value != 0;
            g.rebuild |= 0x2000;
            break;
        case 24:
            m.writeMask = value;
            g.rebuild |= 0x2;
            break;
        case 34:
            m.srcBlendAlpha = value;
            g.rebuild |= 0x2;
            break;
        case 35:
            m.destBlendAlpha = value;
            g.rebuild |= 0x2;
            break;
        default:
            // Ids without a case change neither the model nor the rebuild mask, though the cache
            // still records them.
            break;
    }
}

void GR_D3D_SaveStateModel()
{
    // There is one slot, so a second save before the restore replaces the first.
    g.saved = g.model;
}

void GR_D3D_RestoreStateModel()
{
    g.model = g.saved;
    // The built objects may no longer match the restored values. Matrices and lights are not in
    // the model, so their bits stay as they were, and the cache's applied and desired values are
    // not touched.
    g.rebuild |= 0x3FFE;
}

bool GR_D3D_GetLighting()
{
    return g.model.lighting;
}

void GR_D3D_MarkAllStatesDirty()
{
    g.rebuild |= 0x7FFF;
}

void UpdateD3DStates(bool builtInShaders)
{
    GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr || g.rebuild == 0)
    {
        return;
    }
    if (gpu != g.owner)
    {
        // The owner is not the current device, so this forgets the handles without destroying
        // them. It also nulls the owner, which is why the new one is stored afterwards.
        StateManager_Release();
        g.owner = gpu;
        g.rebuild = 0x7FFF;
    }
    const StateModel& m = g.model;
    if (builtInShaders)
    {
        if (g.rebuild & 0x1)
        {
            // Three matrices of 16 floats, 64 bytes each and 192 in total: world, world-view, then
            // world-view-projection.
            float mvp[48];
            std::memcpy(mvp, g.matrices[kMatrixWorld].data(), 64);
            std::memcpy(mvp + 16, g.matrices[kMatrixWorldView].data(), 64);
            std::memcpy(mvp + 32, g.matrices[kMatrixWorldViewProjection].data(), 64);
            upload(*gpu, 0, ShaderStage::Vertex, 0, mvp, sizeof(mvp));
        }
        if (g.rebuild & 0x2000)
        {
            // The buffer carries the reciprocal of the fog range: start 100 and end 300 give 1/200
            // = 0.005. An empty or reversed range gives 1.0, which avoids dividing by zero.
            const float range = m.fogEnd - m.fogStart;
            const uint32_t vertex[4] = {
                m.lighting ? 1u : 0u, m.fogEnable ? 1u : 0u, std::bit_cast<uint32_t>(m.fogStart),
                std::bit_cast<uint32_t>(range > 0.0f ? 1.0f / range : 1.0f)};
            upload(*gpu, 1, ShaderStage::Vertex, 1, vertex, sizeof(vertex));
        }
        if (g.rebuild & 0x4000)
        {
            // Four leading floats stay zero, then come 16 slots of eight: 4 + 16 * 8 = 132.
            float lights[132] = {};
            for (int slot = 0; slot < 16; ++slot)
            {
                lights[4 + slot * 8 + 1] = 1.0f;  // {0, 1, 0, 1, 0, 0, 0, 0}: no light
                lights[4 + slot * 8 + 3] = 1.0f;
            }
            upload(*gpu, 2, ShaderStage::Vertex, 2, lights, sizeof(lights));
        }
        if (g.rebuild & 0x1000)
        {
            // Colour bytes are taken lowest first: 0x0080FF becomes 1.0, about 0.502 and 0.0. The
            // two trailing zeros pad the block to 32 bytes, as Direct3D 11 sizes constant buffers
            // in multiples of 16.
            const uint32_t pixel[8] = {
                m.fogEnable ? 1u : 0u,
                std::bit_cast<uint32_t>((m.fogColour & 0xFF) / 255.0f),
                std::bit_cast<uint32_t>(((m.fogColour >> 8) & 0xFF) / 255.0f),
                std::bit_cast<uint32_t>(((m.fogColour >> 16) & 0xFF) / 255.0f),
                m.alphaTest ? 1u : 0u,
                std::bit_cast<uint32_t>(static_cast<float>(m.alphaRef) / 255.0f),
                0,
                0};
            upload(*gpu, 3, ShaderStage::Pixel, 0, pixel, sizeof(pixel));
        }
    }
    if (g.rebuild & 0x2)
    {
        BlendDesc desc;
        TargetBlendDesc& t = desc.targets[0];
        t.blendEnable = m.blendEnable;
        t.srcBlend = colourFactor(m.srcBlend);
        t.destBlend = colourFactor(m.destBlend);
        t.srcBlendAlpha = alphaFactor(m.srcBlendAlpha);
        t.destBlendAlpha = alphaFactor(m.destBlendAlpha);
        t.writeMask = static_cast<uint8_t>(m.writeMask & 0xF);
        // The old object goes before the new one is made, so a failed creation leaves an empty
        // handle, and that is what gets bound. Depth, rasterizer and sampler below follow the same
        // order.
        gpu->destroyBlendState(g.blend);
        g.blend = {};
        if (auto made = gpu->createBlendState(desc))
        {
            g.blend = *made;
        }
        gpu->setBlendState(g.blend, {0, 0, 0, 0});
    }
    if (g.rebuild & 0x4)
    {
        DepthStencilDesc desc;
        desc.depthEnable = m.depthEnable;
        desc.depthWriteMask = m.depthWrite ? d3d11::kDepthWriteAll : d3d11::kDepthWriteZero;
        // Codes outside 1 to 7 become 8, the Direct3D 11 comparison that always passes.
        desc.depthFunc = m.depthFunc >= 1 && m.depthFunc <= 7 ? m.depthFunc : 8;
        gpu->destroyDepthStencilState(g.depth);
        g.depth = {};
        if (auto made = gpu->createDepthStencilState(desc))
        {
            g.depth = *made;
        }
        gpu->setDepthStencilState(g.depth, 0);
    }
    if (g.rebuild & 0x8)
    {
        RasterizerDesc desc;
        desc.cullMode = m.cullMode == 1   ? d3d11::kCullFront
                        : m.cullMode == 2 ? d3d11::kCullBack
                                          : d3d11::kCullNone;
        desc.scissorEnable = true;
        gpu->destroyRasterizerState(g.raster);
        g.raster = {};
        if (auto made = gpu->createRasterizerState(desc))
        {
            g.raster = *made;
        }
        gpu->setRasterizerState(g.raster);
    }
    // Any one of the eight bits is enough: a single sampler is shared, so it is remade and bound
    // to the whole range of stages.
    if (g.rebuild & 0xFF0)
    {
        SamplerDesc desc;
        desc.filter = m.interpolate ? d3d11::kFilterMinMagMipLinear : d3d11::kFilterMinMagMipPoint;
        gpu->destroySampler(g.sampler);
        g.sampler = {};
        if (auto made = gpu->createSampler(desc))
        {
            g.sampler = *made;
        }
        for (int stage = 0; stage < kTextureStages; ++stage)
        {
            gpu->setSampler(stage, g.sampler);
        }
    }
    // Samplers are rebuilt whenever flagged here, so a built-in draw leaves nothing pending; a
    // game shader's draw leaves the built-in constant buffers for the next built-in draw.
    g.rebuild = builtInShaders ? 0u : g.rebuild & 0x7001u;
}

void StateManager_Release()
{
    // Destroy calls go only to the device that made the objects; otherwise the handles are just
    // cleared below. Matrices, model and cache survive, and the full mask set at the end lets
    // later draws rebuild from them.
    if (GpuDevice* gpu = g.owner; gpu != nullptr && gpu == GR_GetDevice())
    {
        for (BufferHandle& b : g.buffers)
        {
            gpu->destroyBuffer(b);
        }
        gpu->destroyBlendState(g.blend);
        gpu->destroyDepthStencilState(g.depth);
        gpu->destroyRasterizerState(g.raster);
        gpu->destroySampler(g.sampler);
    }
    for (BufferHandle& b : g.buffers)
    {
        b = {};
    }
    g.blend = {};
    g.depth = {};
    g.raster = {};
    g.sampler = {};
    g.owner = nullptr;
    g.rebuild = 0x7FFF;
}

}  // namespace runner
