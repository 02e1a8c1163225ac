#include "Files/Graphics_API/WinMetro/DeviceState.h"

#include "Files/Code/GameFormat.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics_API/WinMetro/BuiltinConstantBuffers.h"
#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"

#include <bit>
#include <cstring>
#include <span>

namespace runner
{

namespace d3d = runner::host::d3d11;
using runner::host::GpuDevice;

namespace
{

D3DStateModel g_model;
D3DStateModel g_savedModel;
LightingRecord g_lighting;
uint32_t g_rebuildFlags = 0;
uint32_t g_stagesWithTexture = 0;

// The objects the manager made, the device and generation they were made under, and the
// descriptions they were made from.
struct StateManager
{
    GpuDevice* device = nullptr;
    int32_t generation = 0;
    runner::host::BlendStateHandle blend;
    runner::host::DepthStencilStateHandle depthStencil;
    runner::host::RasterizerStateHandle rasterizer;
    std::array<runner::host::SamplerHandle, kSamplerStages> samplers{};
    std::array<runner::host::BufferHandle, 4> buffers{};
    StateManagerDescs descs;
};
StateManager g_manager;

bool SameSampler(const runner::host::SamplerDesc& a, const runner::host::SamplerDesc& b)
{
    return a.filter == b.filter && a.addressU == b.addressU && a.addressV == b.addressV &&
           a.addressW == b.addressW && a.mipLodBias == b.mipLodBias &&
           a.maxAnisotropy == b.maxAnisotropy && a.comparisonFunc == b.comparisonFunc &&
           a.borderColour == b.borderColour && a.minLod == b.minLod && a.maxLod == b.maxLod;
}

void DefaultFailureHook(const char* call, const char* message)
{
    DebugPrintf("%s failed: %s\n", call, message);
}
StateManagerFailureHook g_failureHook = DefaultFailureHook;

// The new-format flag of the game data (major version 2 or more).
bool NewFormat()
{
    return g_version2;
}

float BitsToFloat(int32_t bits)
{
    return std::bit_cast<float>(bits);
}

// Objects made on another device, or under an earlier device generation, belonged to a device
// that is gone: forget them (they must not be destroyed on the new device) and remake all.
void ForgetStaleObjects(GpuDevice* device)
{
    const int32_t generation = GR_D3D_GetDeviceGeneration();
    if (g_manager.device == device && g_manager.generation == generation)
    {
        return;
    }
    const StateManagerDescs descs = g_manager.descs;
    g_manager = StateManager{};
    g_manager.descs = descs;
    g_manager.device = device;
    g_manager.generation = generation;
    g_rebuildFlags |= kRebuildAll;
}

// Uploads one built-in buffer's byte image, making the buffer first when it does not exist, and
// binds it at its stage and slot.
void UploadBuffer(GpuDevice& device, BuiltinBuffer which, std::span<const std::byte> image)
{
    const size_t index = static_cast<size_t>(which);
    runner::host::BufferHandle& buffer = g_manager.buffers[index];
    if (!buffer)
    {
        auto made = device.createBuffer(
            runner::host::BufferDesc{image.size(), runner::host::BufferKind::Constant,
                                     runner::host::BufferUsage::Static},
            image);
        if (!made.ok())
        {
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
    const BuiltinBufferBinding& binding = kBuiltinBufferBindings[index];
    device.setConstantBuffer(binding.stage, binding.slot, buffer);
}

void UpdateBlendState(GpuDevice& device)
{
    runner::host::BlendDesc desc;
    desc.alphaToCoverage = false;
    desc.independentBlend = false;
    runner::host::TargetBlendDesc& t = desc.targets[0];
    t.blendEnable = g_model.blendEnable != 0;
    t.srcBlend = MapColourBlend(g_model.colourSrcBlend);
    t.destBlend = MapColourBlend(g_model.colourDestBlend);
    t.blendOp = d3d::kBlendOpAdd;
    t.srcBlendAlpha = MapAlphaBlend(g_model.alphaSrcBlend);
    t.destBlendAlpha = MapAlphaBlend(g_model.alphaDestBlend);
    t.blendOpAlpha = d3d::kBlendOpAdd;
    t.writeMask = static_cast<uint8_t>(g_model.colourWriteMask & 0xF);
    // Targets 1..3 keep valid defaults: with independent blending off only target 0 counts.
    auto made = device.createBlendState(desc);
    if (!made.ok())
    {
        g_failureHook("GR_D3D_Device->CreateBlendState", made.error().message.c_str());
        return;
    }
    if (g_manager.blend)
    {
        device.destroyBlendState(g_manager.blend);
    }
    g_manager.blend = *made;
    g_manager.descs.blend = desc;
    device.setBlendState(g_manager.blend, {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFF);
}

void UpdateDepthStencilState(GpuDevice& device)
{
    runner::host::DepthStencilDesc desc;
    desc.depthEnable = g_model.depthEnable != 0;
    desc.depthWriteMask = g_model.depthWrite != 0 ? d3d::kDepthWriteAll : d3d::kDepthWriteZero;
    desc.depthFunc = MapComparison(g_model.depthFunc);
    desc.stencilEnable = g_model.stencilEnable != 0;
    desc.stencilReadMask = static_cast<uint8_t>(g_model.stencilReadMask & 0xFF);
    desc.stencilWriteMask = static_cast<uint8_t>(g_model.stencilWriteMask & 0xFF);
    runner::host::StencilFaceDesc face;
    face.failOp = MapStencilOp(g_model.stencilFailOp);
    face.depthFailOp = MapStencilOp(g_model.stencilDepthFailOp);
    face.passOp = MapStencilOp(g_model.stencilPassOp);
    face.func = MapComparison(g_model.stencilFunc);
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
    g_manager.descs.stencilRef = static_cast<uint32_t>(g_model.stencilRef);
    device.setDepthStencilState(g_manager.depthStencil, g_manager.descs.stencilRef);
}

void UpdateRasterizerState(GpuDevice& device)
{
    runner::host::RasterizerDesc desc;
    desc.fillMode =
        (g_model.fillMode == 1 || g_model.fillMode == 2) ? d3d::kFillWireframe : d3d::kFillSolid;
    switch (g_model.cullMode)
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
    runner::host::SamplerDesc desc;
    if (g_model.mipFilter[s] == 2)
    {
        desc.filter = d3d::kFilterAnisotropic;
    }
    else
    {
        desc.filter = (g_model.minFilter[s] != 0 ? d3d::kFilterMinLinear : 0) |
                      (g_model.magFilter[s] != 0 ? d3d::kFilterMagLinear : 0) |
                      (g_model.mipFilter[s] == 1 ? d3d::kFilterMipLinear : 0);
    }
    desc.addressU = g_model.addressU[s] == 0 ? d3d::kAddressWrap : d3d::kAddressClamp;
    desc.addressV = g_model.addressV[s] == 0 ? d3d::kAddressWrap : d3d::kAddressClamp;
    desc.addressW = d3d::kAddressClamp;
    desc.mipLodBias = BitsToFloat(g_model.mipBias[s]);
    desc.maxAnisotropy = g_model.maxAnisotropy[s];
    desc.comparisonFunc = d3d::kComparisonNever;
    desc.borderColour = {0.0f, 0.0f, 0.0f, 0.0f};
    desc.minLod = BitsToFloat(g_model.minMip[s]);
    // The GL device always keeps the largest mip level asked for (no low feature levels).
    desc.maxLod = BitsToFloat(g_model.maxMip[s]);
    return desc;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Value maps

int32_t MapColourBlend(int32_t value)
{
    if ((value >= 2 && value <= 11) || value == 14 || value == 15)
    {
        return value;
    }
    return d3d::kBlendZero;
}

int32_t MapAlphaBlend(int32_t value)
{
    switch (value)
    {
        case 2:
            return d3d::kBlendOne;
        case 3:
        case 5:
            return d3d::kBlendSrcAlpha;
        case 4:
        case 6:
            return d3d::kBlendInvSrcAlpha;
        case 7:
        case 9:
            return d3d::kBlendDestAlpha;
        case 8:
        case 10:
            return d3d::kBlendInvDestAlpha;
        case 11:
        case 14:
        case 15:
            return value;
        default:
            return d3d::kBlendZero;
    }
}

int32_t MapComparison(int32_t value)
{
    return value >= 1 && value <= 7 ? value : d3d::kComparisonAlways;
}

int32_t MapStencilOp(int32_t value)
{
    return value >= 2 && value <= 8 ? value : d3d::kStencilKeep;
}

// ---------------------------------------------------------------------------------------------
// The model

D3DStateModel& GR_D3D_GetStateModel()
{
    return g_model;
}

const LightingRecord& GR_D3D_GetLightingRecord()
{
    return g_lighting;
}

uint32_t GR_D3D_GetRebuildFlags()
{
    return g_rebuildFlags;
}

void GR_D3D_AddRebuildFlags(uint32_t flags)
{
    g_rebuildFlags |= flags;
}

void GR_D3D_ResetStateModel()
{
    g_model = D3DStateModel{};
    g_savedModel = D3DStateModel{};
    g_lighting = LightingRecord{};
    g_rebuildFlags = 0;
    g_stagesWithTexture = 0;
}

void GR_D3D_SetDefaultStates()
{
    g_model.colourSrcBlend = d3d::kBlendOne;
    g_model.colourDestBlend = d3d::kBlendZero;
    g_model.alphaSrcBlend = d3d::kBlendOne;
    g_model.alphaDestBlend = d3d::kBlendZero;
    g_model.cullMode = 0;
    g_model.lighting = 1;
    g_model.blendEnable = 0;
    g_model.depthEnable = 1;
    g_model.fillMode = 3;
    g_rebuildFlags |= kRebuildStatesAndMaterials;
}

void GR_D3D_SetRenderState(int id, int32_t value)
{
    D3DStateModel& m = g_model;
    const uint8_t on = value != 0 ? 1 : 0;
    switch (id)
    {
        case 1:
            m.depthEnable = on;
            if (!NewFormat())
            {
                m.depthWrite = on;
            }
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 2:
            m.fillMode = value;
            g_rebuildFlags |= kRebuildRasterizer;
            break;
        case 4:
            m.depthWrite = on;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 5:
            m.alphaTestEnable = on;
            g_rebuildFlags |= kRebuildPixelMaterial;
            break;
        case 6:
            m.colourSrcBlend = value;
            g_rebuildFlags |= kRebuildBlend;
            break;
        case 7:
            m.colourDestBlend = value;
            g_rebuildFlags |= kRebuildBlend;
            break;
        case 8:
            m.cullMode = value;
            g_rebuildFlags |= kRebuildRasterizer;
            break;
        case 9:
            m.depthFunc = value;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 10:
            m.alphaRef = value;
            g_rebuildFlags |= kRebuildPixelMaterial;
            break;
        case 12:
            m.blendEnable = on;
            g_rebuildFlags |= kRebuildBlend;
            break;
        case 13:
            m.fogEnable = on;
            g_rebuildFlags |= kRebuildPixelMaterial | kRebuildVertexMaterial;
            break;
        case 15:
            m.fogColour = value;
            g_rebuildFlags |= kRebuildPixelMaterial;
            break;
        case 17:
            m.fogStart = BitsToFloat(value);
            g_rebuildFlags |= kRebuildVertexMaterial;
            break;
        case 18:
            m.fogEnd = BitsToFloat(value);
            g_rebuildFlags |= kRebuildVertexMaterial;
            break;
        case 21:
            m.lighting = on;
            g_rebuildFlags |= kRebuildVertexMaterial;
            break;
        case 24:
            m.colourWriteMask = value;
            g_rebuildFlags |= kRebuildBlend;
            break;
        case 25:
            m.stencilEnable = on;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 26:
            m.stencilFailOp = value;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 27:
            m.stencilDepthFailOp = value;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 28:
            m.stencilPassOp = value;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 29:
            m.stencilFunc = value;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 30:
            m.stencilRef = value;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 31:
            m.stencilReadMask = value;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 32:
            m.stencilWriteMask = value;
            g_rebuildFlags |= kRebuildDepthStencil;
            break;
        case 34:
            m.alphaSrcBlend = value;
            g_rebuildFlags |= kRebuildBlend;
            break;
        case 35:
            m.alphaDestBlend = value;
            g_rebuildFlags |= kRebuildBlend;
            break;
        default:
            break;
    }
}

void GR_D3D_SetSamplerState(int stage, int state, int32_t value)
{
    if (stage < 0 || stage >= kSamplerStages)
    {
        return;
    }
    const size_t s = static_cast<size_t>(stage);
    D3DStateModel& m = g_model;
    switch (state)
    {
        case 0:
            m.magFilter[s] = value;
            break;
        case 1:
            m.minFilter[s] = value;
            break;
        case 2:
            m.addressU[s] = value;
            break;
        case 3:
            m.addressV[s] = value;
            break;
        case 4:
            m.mipFilter[s] = value;
            break;
        case 5:
            m.minMip[s] = value;
            break;
        case 6:
            m.maxMip[s] = value;
            break;
        case 7:
            m.mipBias[s] = value;
            break;
        case 8:
            m.maxAnisotropy[s] = value;
            break;
        default:
            return;
    }
    if ((g_stagesWithTexture >> stage) & 1)
    {
        g_rebuildFlags |= kRebuildSampler0 << stage;
    }
}

void GR_D3D_SetStageTextureBound(int stage, bool bound)
{
    if (stage < 0 || stage >= kSamplerStages)
    {
        return;
    }
    if (bound)
    {
        g_stagesWithTexture |= 1u << stage;
        g_rebuildFlags |= kRebuildSampler0 << stage;
    }
    else
    {
        g_stagesWithTexture &= ~(1u << stage);
    }
}

bool GR_D3D_IsStageTextureBound(int stage)
{
    return stage >= 0 && stage < kSamplerStages && ((g_stagesWithTexture >> stage) & 1) != 0;
}

void GR_D3D_SaveStateModel()
{
    g_savedModel = g_model;
}

void GR_D3D_RestoreStateModel()
{
    g_model = g_savedModel;
    g_rebuildFlags |= kRebuildStatesAndMaterials;
}

// ---------------------------------------------------------------------------------------------
// Lights

namespace
{

std::array<float, 4> ColourOf(uint32_t colour)
{
    return {static_cast<float>(colour & 0xFF) / 255.0f,
            static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
            static_cast<float>((colour >> 16) & 0xFF) / 255.0f, 1.0f};
}

}  // namespace

void GR_D3D_SetDirectionalLight(int index, float dx, float dy, float dz, uint32_t colour)
{
    if (index < 0 || index >= kLightCount)
    {
        return;
    }
    LightRecord& light = g_lighting.lights[static_cast<size_t>(index)];
    light.kind = kLightDirectional;
    light.position = {dx, dy, dz};
    light.colour = ColourOf(colour);
    g_rebuildFlags |= kRebuildLighting;
}

void GR_D3D_SetPointLight(int index, float x, float y, float z, float range, uint32_t colour)
{
    if (index < 0 || index >= kLightCount)
    {
        return;
    }
    LightRecord& light = g_lighting.lights[static_cast<size_t>(index)];
    light.kind = kLightPoint;
    light.position = {x, y, z};
    light.range = range;
    light.colour = ColourOf(colour);
    g_rebuildFlags |= kRebuildLighting;
}

void GR_D3D_SetLightEnable(int index, bool enable)
{
    if (index < 0 || index >= kLightCount)
    {
        return;
    }
    g_lighting.lights[static_cast<size_t>(index)].enabled = enable ? 1 : 0;
    g_rebuildFlags |= kRebuildLighting;
}

void GR_D3D_SetAmbientLight(uint32_t colour)
{
    g_lighting.ambient = ColourOf(colour);
    g_rebuildFlags |= kRebuildLighting;
}

// ---------------------------------------------------------------------------------------------
// The state manager

void UpdateD3DStates(bool builtInShaders)
{
    GpuDevice* device = GR_GetDevice();
    if (device == nullptr)
    {
        return;
    }
    ForgetStaleObjects(device);
    if (g_rebuildFlags == 0)
    {
        return;
    }
    if (builtInShaders)
    {
        if (g_rebuildFlags & kRebuildMatrices)
        {
            const auto& m = GR_D3D_GetMatrices();
            const MatricesBufferImage image =
                BuildMatricesBuffer(m[kMatrixWorld], m[kMatrixWorldView], m[kMatrixProjection]);
            UploadBuffer(*device, BuiltinBuffer::Matrices, image);
        }
        if (g_rebuildFlags & kRebuildVertexMaterial)
        {
            const VertexMaterialBufferImage image = BuildVertexMaterialBuffer(g_model);
            UploadBuffer(*device, BuiltinBuffer::VertexMaterial, image);
        }
        if (g_rebuildFlags & kRebuildLighting)
        {
            const LightingBufferImage image = BuildLightingBuffer(g_lighting);
            UploadBuffer(*device, BuiltinBuffer::Lighting, image);
        }
        if (g_rebuildFlags & kRebuildPixelMaterial)
        {
            const PixelMaterialBufferImage image = BuildPixelMaterialBuffer(g_model);
            UploadBuffer(*device, BuiltinBuffer::PixelMaterial, image);
        }
    }
    if (g_rebuildFlags & kRebuildBlend)
    {
        UpdateBlendState(*device);
    }
    if (g_rebuildFlags & kRebuildDepthStencil)
    {
        UpdateDepthStencilState(*device);
    }
    if (g_rebuildFlags & kRebuildRasterizer)
    {
        UpdateRasterizerState(*device);
    }
    if (g_rebuildFlags & kRebuildSamplers)
    {
        const int n = StateManager_UpdateSamplers();
        for (int stage = 0; stage < n; ++stage)
        {
            device->setSampler(stage, g_manager.samplers[static_cast<size_t>(stage)]);
        }
    }
    g_rebuildFlags &= builtInShaders ? kRebuildSamplers : kRebuildGameShader;
}

int StateManager_UpdateSamplers()
{
    GpuDevice* device = GR_GetDevice();
    if (device == nullptr)
    {
        return 0;
    }
    ForgetStaleObjects(device);
    int count = 0;
    for (int stage = 0; stage < kSamplerStages; ++stage)
    {
        const uint32_t flag = kRebuildSampler0 << stage;
        if ((g_rebuildFlags & flag) == 0)
        {
            continue;
        }
        const size_t s = static_cast<size_t>(stage);
        const runner::host::SamplerDesc desc = SamplerDescForStage(s);
        // A stage flagged without a change keeps its sampler.
        if (g_manager.samplers[s] && SameSampler(desc, g_manager.descs.samplers[s]))
        {
            g_rebuildFlags &= ~flag;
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
        g_rebuildFlags &= ~flag;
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
    g_manager = StateManager{};
}

void StateManager_RebindBlendState()
{
    GpuDevice* device = GR_GetDevice();
    if (device != nullptr && device == g_manager.device && g_manager.blend)
    {
        device->setBlendState(g_manager.blend, {0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFF);
    }
}

const StateManagerDescs& StateManager_GetDescs()
{
    return g_manager.descs;
}

runner::host::BufferHandle StateManager_GetBuffer(BuiltinBuffer which)
{
    return g_manager.buffers[static_cast<size_t>(which)];
}

runner::host::SamplerHandle StateManager_GetSampler(int stage)
{
    return stage >= 0 && stage < kSamplerStages ? g_manager.samplers[static_cast<size_t>(stage)]
                                                : runner::host::SamplerHandle{};
}

void StateManager_SetFailureHook(StateManagerFailureHook hook)
{
    g_failureHook = hook != nullptr ? hook : DefaultFailureHook;
}

}  // namespace runner
