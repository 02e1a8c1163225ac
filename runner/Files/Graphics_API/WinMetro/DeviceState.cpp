/*
 * Keeps the drawing state as plain values in one file-local model, beside a word of bits that
 * tells which groups of values have changed. A setter writes its field and raises the group's bit,
 * so several changes to one group before the bits are handled share one bit. Setters store blend,
 * comparison and stencil codes unchecked; the value maps are pure functions that bound them later.
 * The lighting record and the bits for stages with a texture lie outside the model, so saving and
 * restoring leaves them alone.
 */
#include "Files/Graphics_API/WinMetro/DeviceState.h"

#include "Files/Code/GameFormat.h"

#include <bit>
#include <cstring>

namespace runner
{

namespace d3d = runner::host::d3d11;

namespace
{

D3DStateModel g_model;
// Starts as an empty model, so a restore without an earlier save brings back zeros.
D3DStateModel g_savedModel;
LightingRecord g_lighting;
uint32_t g_rebuildFlags = 0;
// Bit s is set while stage s has a texture. It decides whether a sampler change raises a rebuild
// flag.
uint32_t g_stagesWithTexture = 0;

// The new-format flag of the game data (major version 2 or more).
bool NewFormat()
{
    return g_version2;
}

float BitsToFloat(int32_t bits)
{
    // Reinterprets the bits and does not convert the number: 0x3F800000 gives 1.0f, where a cast
    // would give 1065353216.0f.
    return std::bit_cast<float>(bits);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Value maps

int32_t MapColourBlend(int32_t value)
{
    // Direct3D 11 has no factors 12 and 13, hence the gap. The 0 of an empty model also ends up as
    // the zero factor.
    if ((value >= 2 && value <= 11) || value == 14 || value == 15)
    {
        return value;
    }
    return d3d::kBlendZero;
}

int32_t MapAlphaBlend(int32_t value)
{
    // Direct3D 11 does not accept colour factors in the alpha equation, so each one shares a case
    // with its alpha counterpart: source colour (3) and source alpha (5) both give source alpha.
    // Factors 11, 14 and 15 need no counterpart and pass through.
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
    // An empty model's 0 becomes "always", so a test with no function set rejects nothing. The
    // value 8 takes the same path and keeps its meaning.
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
    // The reference is writable, but a write through it raises no rebuild flag. A caller that
    // changes a field this way must add the group's flag itself.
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

void GR_D3D_ClearRebuildFlags(uint32_t flags)
{
    // Lowers only the bits it is given, so other groups stay pending: with 0x6 raised, clearing
    // 0x2 leaves 0x4.
    g_rebuildFlags &= ~flags;
}

namespace
{
// This switch and the observer are not part of the model, and GR_D3D_ResetStateModel leaves both
// as they are.
bool g_drawsAsAsked = false;
ClearObserver g_clearObserver = nullptr;
}  // namespace

void GR_D3D_SetDrawsAsAsked(bool asked)
{
    g_drawsAsAsked = asked;
}

bool GR_D3D_DrawsAsAsked()
{
    return g_drawsAsAsked;
}

void GR_D3D_SetClearObserver(ClearObserver observer)
{
    g_clearObserver = observer;
}

ClearObserver GR_D3D_GetClearObserver()
{
    return g_clearObserver;
}

void GR_D3D_ResetStateModel()
{
    g_model = D3DStateModel{};
    g_savedModel = D3DStateModel{};
    g_lighting = LightingRecord{};
    g_rebuildFlags = 0;
    // With these bits gone, sampler changes raise no flag until a texture is bound to the stage
    // again.
    g_stagesWithTexture = 0;
}

void GR_D3D_SetDefaultStates()
{
    // Only the nine fields written here change. Others, such as depth write, the depth function
    // and the stencil values, keep what they held, so a full restart needs GR_D3D_ResetStateModel
    // first.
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
    // Reduces on/off states to 0 or 1 before they go into 8-bit fields. Storing the value directly
    // would turn 256 into 0, which is off.
    const uint8_t on = value != 0 ? 1 : 0;
    switch (id)
    {
        case 1:
            m.depthEnable = on;
            // For older game data the depth test carries depth write along, so order matters: id 4
            // set to 0 and then id 1 set to 1 leaves writing on. With newer data the two are
            // independent.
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
            // Direct3D 11 has no fixed alpha test. The pixel shader has to do it, so this and the
            // reference value flag the pixel material and no state object.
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
            // Fog is split between the shaders: its start and end flag the vertex buffer, its
            // colour the pixel buffer. The switch therefore flags both.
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
    // The stage is both an array index and a shift count below, so it must be in range before
    // either use.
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
            // Leaves before the flag test, so an unknown state causes no sampler rebuild.
            return;
    }
    // A value for a stage without a texture is still stored. It is not lost, because binding a
    // texture later raises the flag. For stage 2 the flag is 0x10 << 2, or 0x40.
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
        // Raised even if the stage already had a texture. Unbinding does not lower it, so a
        // sampler rebuild that is already pending stays pending.
        g_rebuildFlags |= kRebuildSampler0 << stage;
    }
    else
    {
        g_stagesWithTexture &= ~(1u << stage);
    }
}

bool GR_D3D_IsStageTextureBound(int stage)
{
    // The range tests come first, so that short-circuiting keeps an invalid stage out of the
    // shift.
    return stage >= 0 && stage < kSamplerStages && ((g_stagesWithTexture >> stage) & 1) != 0;
}

void GR_D3D_SaveStateModel()
{
    g_savedModel = g_model;
}

void GR_D3D_RestoreStateModel()
{
    g_model = g_savedModel;
    // The two models are not compared, so every group counts as changed, including the samplers of
    // stages without a texture.
    g_rebuildFlags |= kRebuildStatesAndMaterials;
}

// ---------------------------------------------------------------------------------------------
// Lights

namespace
{

// Red is the lowest byte and the top byte is dropped: 0x00FF8000 gives red 0, green 128 / 255
// (about 0.502), blue 1.0 and alpha 1.0.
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
    // Redefining a slot keeps its enabled state, and also the range left by an earlier point
    // light, which means nothing for a directional one. The direction is stored as given, without
    // being normalised.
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
    // Defining a light does not switch it on; this is the only writer of the enabled field apart
    // from the reset. Enabling and defining can come in either order.
    g_lighting.lights[static_cast<size_t>(index)].enabled = enable ? 1 : 0;
    g_rebuildFlags |= kRebuildLighting;
}

void GR_D3D_SetAmbientLight(uint32_t colour)
{
    g_lighting.ambient = ColourOf(colour);
    g_rebuildFlags |= kRebuildLighting;
}

}  // namespace runner
