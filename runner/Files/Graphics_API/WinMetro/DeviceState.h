// The device state model: the values the device's state objects and the built-in shaders'
// constant buffers are made from, grouped the way the device groups them, with one rebuild flag
// per group. The state manager (StateManager.h) turns flagged groups into device objects before
// a draw.
//
// Layering: game logic and the runner change drawing state through the render-state cache
// (Files/Graphics/RenderStateCache.h). The cache's flush sends changed values here through
// GR_D3D_SetRenderState and GR_D3D_SetSamplerState, which only write model fields and raise
// rebuild flags. Nothing reaches the device until the draw path calls UpdateD3DStates.
//
// All values are Direct3D 11 codes (Host/Gpu/D3d11Codes.h); Host/Gpu translates them to GL.
// Main thread only.
#pragma once

#include "Host/Gpu/Gpu.h"

#include <array>
#include <cstdint>

namespace runner
{

constexpr int kSamplerStages = 8;

// Rebuild flags.
constexpr uint32_t kRebuildMatrices = 0x1;           // ModelViewProjectionConstantBuffer
constexpr uint32_t kRebuildBlend = 0x2;              // blend state
constexpr uint32_t kRebuildDepthStencil = 0x4;       // depth-stencil state
constexpr uint32_t kRebuildRasterizer = 0x8;         // rasterizer state
constexpr uint32_t kRebuildSampler0 = 0x10;          // sampler of stage s: kRebuildSampler0 << s
constexpr uint32_t kRebuildSamplers = 0xFF0;         // every sampler stage
constexpr uint32_t kRebuildPixelMaterial = 0x1000;   // pixel MaterialConstantBuffer
constexpr uint32_t kRebuildVertexMaterial = 0x2000;  // vertex MaterialConstantBuffer
constexpr uint32_t kRebuildLighting = 0x4000;        // LightingConstantBuffer
// Every state object and the two material buffers (not the matrices, not the lighting buffer).
constexpr uint32_t kRebuildStatesAndMaterials = 0x3FFE;
// Everything.
constexpr uint32_t kRebuildAll = 0x7FFF;
// What a game-shader draw leaves pending for the next built-in draw.
constexpr uint32_t kRebuildGameShader = 0x7001;

// The model. Blend factors, comparisons and stencil operations use the render-state cache's
// numbering, which is Direct3D 11's; the value maps below turn out-of-range values into safe
// ones. Sampler values are indexed by stage; the three mip values hold float bit patterns.
struct D3DStateModel
{
    int32_t colourSrcBlend = 0;
    int32_t colourDestBlend = 0;
    int32_t alphaSrcBlend = 0;
    int32_t alphaDestBlend = 0;
    int32_t colourWriteMask = 0;  // low 4 bits: red, green, blue, alpha
    uint8_t blendEnable = 0;
    uint8_t depthEnable = 0;
    int32_t depthFunc = 0;
    uint8_t depthWrite = 0;
    uint8_t lighting = 0;
    int32_t cullMode = 0;  // 0 none, 1 front, 2 back
    int32_t fillMode = 0;  // 1 and 2 wireframe, others solid
    std::array<int32_t, kSamplerStages> magFilter{};
    std::array<int32_t, kSamplerStages> minFilter{};
    std::array<int32_t, kSamplerStages> mipFilter{};
    std::array<int32_t, kSamplerStages> addressU{};
    std::array<int32_t, kSamplerStages> addressV{};
    std::array<int32_t, kSamplerStages> minMip{};   // float bits
    std::array<int32_t, kSamplerStages> maxMip{};   // float bits
    std::array<int32_t, kSamplerStages> mipBias{};  // float bits
    std::array<int32_t, kSamplerStages> maxAnisotropy{};
    uint8_t alphaTestEnable = 0;
    int32_t alphaRef = 0;  // 0..255
    uint8_t fogEnable = 0;
    int32_t fogColour = 0;  // 0x00BBGGRR
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    uint8_t stencilEnable = 0;
    int32_t stencilRef = 0;
    int32_t stencilReadMask = 0;
    int32_t stencilWriteMask = 0;
    int32_t stencilFunc = 0;
    int32_t stencilFailOp = 0;
    int32_t stencilDepthFailOp = 0;
    int32_t stencilPassOp = 0;
};

// The lighting record the built-in shaders' lighting buffer is filled from. The light
// built-ins write it through the four writers below.
constexpr int kLightCount = 8;
constexpr int32_t kLightDirectional = 0;
constexpr int32_t kLightPoint = 1;

struct LightRecord
{
    std::array<float, 4> colour{};    // red, green, blue (bytes / 255), alpha 1.0
    std::array<float, 3> position{};  // point lights: position; directional: unit direction
    float range = 0.0f;               // point lights only
    int32_t kind = kLightDirectional;
    uint8_t enabled = 0;
};

struct LightingRecord
{
    std::array<float, 4> ambient{};  // red, green, blue (bytes / 255), 1.0; zero until defined
    std::array<LightRecord, kLightCount> lights{};
};

// ---- Value maps (cache numbering to the Direct3D 11 value handed to the device) -------------

// Blend factors 2..11, 14 and 15 as they are; anything else zero (1).
int32_t MapColourBlend(int32_t value);
// The alpha factor of the same meaning: colour factors become their alpha counterparts.
int32_t MapAlphaBlend(int32_t value);
// Comparisons 1..7 as they are; anything else always (8).
int32_t MapComparison(int32_t value);
// Stencil operations 2..8 as they are; anything else keep (1).
int32_t MapStencilOp(int32_t value);

// ---- The model ------------------------------------------------------------------------------

D3DStateModel& GR_D3D_GetStateModel();
const LightingRecord& GR_D3D_GetLightingRecord();
uint32_t GR_D3D_GetRebuildFlags();
void GR_D3D_AddRebuildFlags(uint32_t flags);
// Lowers the given flags (the state manager, once it has handled them).
void GR_D3D_ClearRebuildFlags(uint32_t flags);

// A frame recorded draw by draw (a benchmark's recording, for another engine to draw the same
// picture): while draws are taken as asked, no copy stands in for a draw and no clear is left out
// or made in a draw's place, so that the vertex batch's runs (VertexBatch_SetObserver) and the
// whole clears hold the frame; the clear observer is told of each whole clear of colour. Off, and
// no observer, unless set.
void GR_D3D_SetDrawsAsAsked(bool asked);
bool GR_D3D_DrawsAsAsked();
using ClearObserver = void (*)(const std::array<float, 4>& rgba);
void GR_D3D_SetClearObserver(ClearObserver observer);
ClearObserver GR_D3D_GetClearObserver();

// Back to the empty model: every field, the saved copy, the lighting record, the rebuild flags
// and the stages with textures cleared (graphics restarts and tests; objects are not touched).
void GR_D3D_ResetStateModel();

// Factors one, zero, one, zero; cull none; lighting on; blending off; depth test on; solid
// fill; every state object and both material buffers flagged.
void GR_D3D_SetDefaultStates();
// Writes the model field of a render-state id (the cache's ids) and raises its flag; other ids
// are ignored. Depth enable (id 1) also sets depth write unless the game data has the
// new-format flag.
void GR_D3D_SetRenderState(int id, int32_t value);
// Writes a sampler value of a stage (states 0..8 in the cache's numbering); the stage's flag is
// raised only while a texture is bound there. Other stages and states are ignored.
void GR_D3D_SetSamplerState(int stage, int state, int32_t value);
// Called by the texture-stage code whenever it binds (or unbinds) a texture at a stage. Binding
// a texture also raises the stage's sampler flag, so its sampler is made before the next draw.
void GR_D3D_SetStageTextureBound(int stage, bool bound);
bool GR_D3D_IsStageTextureBound(int stage);

// Copy the model to and from its single saved copy (not a stack); restoring flags every state
// object and both material buffers.
void GR_D3D_SaveStateModel();
void GR_D3D_RestoreStateModel();

// The lighting record's writers; each raises the lighting buffer's flag. Indexes above 7 (and
// negative ones) are ignored. Colours are 0x..BBGGRR words.
void GR_D3D_SetDirectionalLight(int index, float dx, float dy, float dz, uint32_t colour);
void GR_D3D_SetPointLight(int index, float x, float y, float z, float range, uint32_t colour);
void GR_D3D_SetLightEnable(int index, bool enable);
void GR_D3D_SetAmbientLight(uint32_t colour);

}  // namespace runner
