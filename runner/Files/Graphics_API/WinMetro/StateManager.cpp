/*
 * Turns flagged groups of the state model into bound GPU state before a draw, keeping the
 * resulting handles and descriptions in one file-level record. UpdateD3DStates first drops handles
 * from another device or generation, then reads the flags and hands each flagged group to a helper
 * that builds a description, creates the object and binds it. Samplers take a separate path:
 * StateManager_UpdateSamplers makes them and clears their flags, and its caller does the binding.
 * Failures go through a replaceable hook and leave the earlier handle in place. The staleness
 * check has to precede the flag read, because it raises flags itself.
 */
#include "Files/Graphics_API/WinMetro/StateManager.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Graphics_API/WinMetro/BuiltinConstantBuffers.h"
#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"

#include <bit>
#include <span>

namespace runner
{

namespace d3d = runner::host::d3d11;
using runner::host::GpuDevice;

namespace
{

// The objects the manager made, the device and generation they were made under, and the
// descriptions they were made from.
struct StateManager
{
    // Together with generation this says whose handles these are. Null until the first update and
    // again after StateManager_Release, so the next update with a device takes the stale path and
    // raises the full set of rebuild flags.
    GpuDevice* device = nullptr;
    int32_t generation = 0;
    runner::host::BlendStateHandle blend;
    runner::host::DepthStencilStateHandle depthStencil;
    runner::host::RasterizerStateHandle rasterizer;
    std::array<runner::host::SamplerHandle, kSamplerStages> samplers{};
    // Indexed by the numeric value of BuiltinBuffer, as is kBuiltinBufferBindings, so the enum
    // order, this array and that table have to change together.
    std::array<runner::host::BufferHandle, 4> buffers{};
    StateManagerDescs descs;
};
StateManager g_manager;

bool SameSampler(const runner::host::SamplerDesc& a, const runner::host::SamplerDesc& b)
{
    // Floats are compared with ==, so 0.0 and -0.0 count as the same, while a NaN bias or level
    // never matches and its sampler is remade each time the stage is flagged.
    return a.filter == b.filter && a.addressU == b.addressU && a.addressV == b.addressV &&
           a.addressW == b.addressW && a.mipLodBias == b.mipLodBias &&
           a.maxAnisotropy == b.maxAnisotropy && a.comparisonFunc == b.comparisonFunc &&
           a.borderColour == b.borderColour && a.minLod == b.minLod && a.maxLod == b.maxLod;
}

void DefaultFailureHook(const char* call, const char* message)
{
    DebugPrintf("%s failed: %s\n", call, message);
}
// Never null: StateManager_SetFailureHook swaps null for the default, which lets the failure paths
// call it unchecked.
StateManagerFailureHook g_failureHook = DefaultFailureHook;

float BitsToFloat(int32_t bits)
{
    // The model keeps these floats as raw integer bits, so this reinterprets and does not convert:
    // 0x3F800000 gives 1.0f, where a numeric cast would give 1065353216.0f.
    return std::bit_cast<float>(bits);
}

// Objects made on another device, or under an earlier device generation, belonged to a device
// that is gone: forget them (they must not be destroyed on the new device) and remake all.
void ForgetStaleObjects(GpuDevice* device)
{
    const int32_t generation = GR_D3D_GetDeviceGeneration();
    // Both must match: the same pointer with a moved generation still means the handles are dead.
    if (g_manager.device == device && g_manager.generation == generation)
    {
        return;
    }
    // Descriptions outlive the handles here, so StateManager_GetDescs keeps answering until the
    // remake. They cannot mislead the sampler comparison, which also requires a handle, and those
    // are now empty.
    const StateManagerDescs descs = g_manager.descs;
    g_manager = StateManager{};
    g_manager.descs = descs;
    g_manager.device = device;
    g_manager.generation = generation;
    GR_D3D_AddRebuildFlags(kRebuildAll);
}

// Uploads one built-in buffer's byte image, making the buffer first when it does not exist, and
// binds it at its stage and slot.
void UploadBuffer(GpuDevice& device, BuiltinBuffer which, std::span<const std::byte> image)
{
    const size_t index = static_cast<size_t>(which);
    runner::host::BufferHandle& buffer = g_manager.buffers[index];
    if (!buffer)
    {
        // The image goes in as the initial contents, so a new buffer needs no update call. The
        // first image also fixes the size; later ones are written from offset 0 and must fit.
        auto made = device.createBuffer(
            runner::host::BufferDesc{image.size(), runner::host::BufferKind::Constant,
                                     runner::host::BufferUsage::Static},
            image);
        if (!made.ok())
        {
            // Returning here skips the bind and leaves the handle empty, so the next upload tries
            // creation again.
            g_failureHook("GR_D3D_Device->CreateBuffer", made.error().message.c_str());
            return;
        }
        buffer = *made;
    }
    else
    {
        auto updated = device.updateBuffer(buffer, 0, image);
        if (!updated.ok())
        {
            g_failureHook("GR_D3D_Device->UpdateSubresource", updated.error().message.c_str());
            return;
        }
    }
    // The bind is repeated after an update as well, because a game shader may have put its own
    // buffer in the slot since.
    const BuiltinBufferBinding& binding = kBuiltinBufferBindings[index];
    device.setConstantBuffer(binding.stage, binding.slot, buffer);
}

void UpdateBlendState(GpuDevice& device)
{
    const D3DStateModel& model = GR_D3D_GetStateModel();
    runner::host::BlendDesc desc;
    desc.alphaToCoverage = false;
    desc.independentBlend = false;
    runner::host::TargetBlendDesc& t = desc.targets[0];
    t.blendEnable = model.blendEnable != 0;
    t.srcBlend = MapColourBlend(model.colourSrcBlend);
    t.destBlend = MapColourBlend(model.colourDestBlend);
    t.blendOp = d3d::kBlendOpAdd;
    t.srcBlendAlpha = MapAlphaBlend(model.alphaSrcBlend);
    t.destBlendAlpha = MapAlphaBlend(model.alphaDestBlend);
    t.blendOpAlpha = d3d::kBlendOpAdd;
    // Only the low four bits, one per colour channel, are kept: 0x1F becomes 0xF.
    t.writeMask = static_cast<uint8_t>(model.colourWriteMask & 0xF);
    // Targets 1..3 keep valid defaults: with independent blending off only target 0 counts.
    auto made = device.createBlendState(desc);
    if (!made.ok())
    {
        g_failureHook("GR_D3D_Device->CreateBlendState", made.error().message.c_str());
        return;
    }
    // The old state is destroyed only once its replacement exists; a failed creation has already
    // returned with the old handle, description and binding untouched.
    if (g_manager.blend)
    {
        device.destroyBlendState(g_manager.blend);
    }
    g_manager.blend = *made;
    g_manager.descs.blend = desc;
    // StateManager_RebindBlendState repeats this blend factor and sample mask, so change both
    // calls together.
    device.setBlendState(g_manager.blend, {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFF);
}

void UpdateDepthStencilState(GpuDevice& device)
{
    const D3DStateModel& model = GR_D3D_GetStateModel();
    runner::host::DepthStencilDesc desc;
    desc.depthEnable = model.depthEnable != 0;
    desc.depthWriteMask = model.depthWrite != 0 ? d3d::kDepthWriteAll : d3d::kDepthWriteZero;
    desc.depthFunc = MapComparison(model.depthFunc);
    desc.stencilEnable = model.stencilEnable != 0;
    desc.stencilReadMask = static_cast<uint8_t>(model.stencilReadMask & 0xFF);
    desc.stencilWriteMask = static_cast<uint8_t>(model.stencilWriteMask & 0xFF);
    // The model holds one set of stencil settings, so one face description serves front and back.
    runner::host::StencilFaceDesc face;
    face.failOp = MapStencilOp(model.stencilFailOp);
    face.depthFailOp = MapStencilOp(model.stencilDepthFailOp);
    face.passOp = MapStencilOp(model.stencilPassOp);
    face.func = MapComparison(model.stencilFunc);
    desc.frontFace = face;
    desc.backFace = face;
    auto made = device.createDepthStencilState(desc);
    if (!made.ok())
    {
        g_failureHook("GR_D3D_Device->CreateDepthStencilState", made.error().message.c_str());
        return;
    }
    if (g_manager.depthStencil)
    {
        device.destroyDepthStencilState(g_manager.depthStencil);
    }
    g_manager.depthStencil = *made;
    g_manager.descs.depthStencil = desc;
    // The reference value is not part of the state object but is passed at bind time, so it is
    // stored beside the description.
    g_manager.descs.stencilRef = static_cast<uint32_t>(model.stencilRef);
    device.setDepthStencilState(g_manager.depthStencil, g_manager.descs.stencilRef);
}

void UpdateRasterizerState(GpuDevice& device)
{
    const D3DStateModel& model = GR_D3D_GetStateModel();
    runner::host::RasterizerDesc desc;
    desc.fillMode =
        (model.fillMode == 1 || model.fillMode == 2) ? d3d::kFillWireframe : d3d::kFillSolid;
    // With frontCounterClockwise false, clockwise triangles are the front: 1 drops those, 2 drops
    // counter-clockwise ones, and other values cull nothing.
    switch (model.cullMode)
    {
        case 1:
            desc.cullMode = d3d::kCullFront;
            break;
        case 2:
            desc.cullMode = d3d::kCullBack;
            break;
        default:
            desc.cullMode = d3d::kCullNone;
            break;
    }
    desc.frontCounterClockwise = false;
    desc.depthBias = 0;
    desc.slopeScaledDepthBias = 0.0f;
    desc.depthClipEnable = true;
    // Scissoring stays on, so drawing is limited to whatever scissor rectangle the device
    // currently has.
    desc.scissorEnable = true;
    auto made = device.createRasterizerState(desc);
    if (!made.ok())
    {
        g_failureHook("GR_D3D_Device->CreateRasterizerState", made.error().message.c_str());
        return;
    }
    if (g_manager.rasterizer)
    {
        device.destroyRasterizerState(g_manager.rasterizer);
    }
    g_manager.rasterizer = *made;
    g_manager.descs.rasterizer = desc;
    device.setRasterizerState(g_manager.rasterizer);
}

runner::host::SamplerDesc SamplerDescForStage(size_t s)
{
    const D3DStateModel& model = GR_D3D_GetStateModel();
    runner::host::SamplerDesc desc;
    // Mip filter 2 selects anisotropic filtering and overrides the min and mag choices. Otherwise
    // independent bits are ORed: min 1, mag 0, mip 1 gives kFilterMinLinear | kFilterMipLinear,
    // and a zero setting contributes no bit.
    if (model.mipFilter[s] == 2)
    {
        desc.filter = d3d::kFilterAnisotropic;
    }
    else
    {
        desc.filter = (model.minFilter[s] != 0 ? d3d::kFilterMinLinear : 0) |
                      (model.magFilter[s] != 0 ? d3d::kFilterMagLinear : 0) |
                      (model.mipFilter[s] == 1 ? d3d::kFilterMipLinear : 0);
    }
    // Zero wraps and any other value clamps; W is fixed to clamp.
    desc.addressU = model.addressU[s] == 0 ? d3d::kAddressWrap : d3d::kAddressClamp;
    desc.addressV = model.addressV[s] == 0 ? d3d::kAddressWrap : d3d::kAddressClamp;
    desc.addressW = d3d::kAddressClamp;
    desc.mipLodBias = BitsToFloat(model.mipBias[s]);
    desc.maxAnisotropy = model.maxAnisotropy[s];
    desc.comparisonFunc = d3d::kComparisonNever;
    desc.borderColour = {0.0f, 0.0f, 0.0f, 0.0f};
    desc.minLod = BitsToFloat(model.minMip[s]);
    // The GL device always keeps the largest mip level asked for (no low feature levels).
    desc.maxLod = BitsToFloat(model.maxMip[s]);
    return desc;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The state manager

void UpdateD3DStates(bool builtInShaders)
{
    GpuDevice* device = GR_GetDevice();
    // The flags stay raised, so the work waits for the first update that has a device.
    if (device == nullptr)
    {
        return;
    }
    ForgetStaleObjects(device);
    const uint32_t flags = GR_D3D_GetRebuildFlags();
    if (flags == 0)
    {
        return;
    }
    // Skipped for a game shader, since binding these buffers could displace the ones it has bound
    // itself.
    if (builtInShaders)
    {
        if (flags & kRebuildMatrices)
        {
            const auto& m = GR_D3D_GetMatrices();
            const MatricesBufferImage image =
                BuildMatricesBuffer(m[kMatrixWorld], m[kMatrixWorldView], m[kMatrixProjection]);
            UploadBuffer(*device, BuiltinBuffer::Matrices, image);
        }
        if (flags & kRebuildVertexMaterial)
        {
            const VertexMaterialBufferImage image =
                BuildVertexMaterialBuffer(GR_D3D_GetStateModel());
            UploadBuffer(*device, BuiltinBuffer::VertexMaterial, image);
        }
        if (flags & kRebuildLighting)
        {
            const LightingBufferImage image = BuildLightingBuffer(GR_D3D_GetLightingRecord());
            UploadBuffer(*device, BuiltinBuffer::Lighting, image);
        }
        if (flags & kRebuildPixelMaterial)
        {
            const PixelMaterialBufferImage image = BuildPixelMaterialBuffer(GR_D3D_GetStateModel());
            UploadBuffer(*device, BuiltinBuffer::PixelMaterial, image);
        }
    }
    if (flags & kRebuildBlend)
    {
        UpdateBlendState(*device);
    }
    if (flags & kRebuildDepthStencil)
    {
        UpdateDepthStencilState(*device);
    }
    if (flags & kRebuildRasterizer)
    {
        UpdateRasterizerState(*device);
    }
    if (flags & kRebuildSamplers)
    {
        // Stages below the last flagged one are rebound even if unflagged: with only stage 2
        // flagged, n is 3 and stages 0, 1 and 2 are set.
        const int n = StateManager_UpdateSamplers();
        for (int stage = 0; stage < n; ++stage)
        {
            device->setSampler(stage, g_manager.samplers[static_cast<size_t>(stage)]);
        }
    }
    // The argument names the bits to drop, so the inverted mask names those kept. After a
    // game-shader draw the kRebuildGameShader bits survive for a later built-in draw; after a
    // built-in draw only sampler bits are exempt, and StateManager_UpdateSamplers has cleared
    // those itself.
    GR_D3D_ClearRebuildFlags(~(builtInShaders ? kRebuildSamplers : kRebuildGameShader));
}

int StateManager_UpdateSamplers()
{
    GpuDevice* device = GR_GetDevice();
    if (device == nullptr)
    {
        return 0;
    }
    // Repeated because this function can be called on its own; inside UpdateD3DStates this second
    // check returns at once.
    ForgetStaleObjects(device);
    const uint32_t flags = GR_D3D_GetRebuildFlags();
    int count = 0;
    for (int stage = 0; stage < kSamplerStages; ++stage)
    {
        // Relies on the sampler flags being consecutive bits starting at kRebuildSampler0.
        const uint32_t flag = kRebuildSampler0 << stage;
        if ((flags & flag) == 0)
        {
            continue;
        }
        const size_t s = static_cast<size_t>(stage);
        const runner::host::SamplerDesc desc = SamplerDescForStage(s);
        // A stage flagged without a change keeps its sampler.
        if (g_manager.samplers[s] && SameSampler(desc, g_manager.descs.samplers[s]))
        {
            // The stage is counted although nothing was made, so the caller binds the kept sampler
            // again.
            GR_D3D_ClearRebuildFlags(flag);
            count = stage + 1;
            continue;
        }
        auto made = device->createSampler(desc);
        if (made.ok())
        {
            if (g_manager.samplers[s])
            {
                device->destroySampler(g_manager.samplers[s]);
            }
            g_manager.samplers[s] = *made;
            g_manager.descs.samplers[s] = desc;
        }
        else
        {
            g_failureHook("GR_D3D_Device->CreateSamplerState", made.error().message.c_str());
        }
        // Cleared after a failure too, so the stage is not retried until it is flagged again; its
        // earlier handle, if any, is what gets bound.
        GR_D3D_ClearRebuildFlags(flag);
        count = stage + 1;
    }
    return count;
}

void StateManager_Release()
{
    GpuDevice* device = GR_GetDevice();
    // Objects of another device (or an earlier generation) are only forgotten.
    if (device != nullptr && device == g_manager.device &&
        g_manager.generation == GR_D3D_GetDeviceGeneration())
    {
        if (g_manager.blend)
        {
            device->destroyBlendState(g_manager.blend);
        }
        if (g_manager.depthStencil)
        {
            device->destroyDepthStencilState(g_manager.depthStencil);
        }
        if (g_manager.rasterizer)
        {
            device->destroyRasterizerState(g_manager.rasterizer);
        }
        for (const auto& sampler : g_manager.samplers)
        {
            if (sampler)
            {
                device->destroySampler(sampler);
            }
        }
        for (const auto& buffer : g_manager.buffers)
        {
            if (buffer)
            {
                device->destroyBuffer(buffer);
            }
        }
    }
    // Runs even when nothing could be destroyed. Descriptions are reset too, unlike in
    // ForgetStaleObjects.
    g_manager = StateManager{};
}

void StateManager_RebindBlendState()
{
    GpuDevice* device = GR_GetDevice();
    // Only a bind: no object is made and no flag is read or cleared, so a pending blend change
    // still waits for UpdateD3DStates.
    if (device != nullptr && device == g_manager.device && g_manager.blend)
    {
        device->setBlendState(g_manager.blend, {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFF);
    }
}

const StateManagerDescs& StateManager_GetDescs()
{
    // A reference to live storage: later updates and StateManager_Release change what the caller
    // sees, so copy it to keep a snapshot.
    return g_manager.descs;
}

runner::host::BufferHandle StateManager_GetBuffer(BuiltinBuffer which)
{
    return g_manager.buffers[static_cast<size_t>(which)];
}

runner::host::SamplerHandle StateManager_GetSampler(int stage)
{
    // Stages outside 0 to kSamplerStages - 1 give an empty handle instead of reading past the
    // array.
    return stage >= 0 && stage < kSamplerStages ? g_manager.samplers[static_cast<size_t>(stage)]
                                                : runner::host::SamplerHandle{};
}

void StateManager_SetFailureHook(StateManagerFailureHook hook)
{
    g_failureHook = hook != nullptr ? hook : DefaultFailureHook;
}

}  // namespace runner
