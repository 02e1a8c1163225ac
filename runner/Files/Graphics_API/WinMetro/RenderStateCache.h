// The render-state cache: every drawing state that game logic and the runner change between
// draws (blending, depth, fog, alpha test, culling, stencil, texture filtering and addressing).
//
// For 36 render states and 8 sampler stages of 10 sampler states it keeps the value last sent
// to the device state model ("applied") and the value wanted for the next draw ("desired"), with
// a dirty bit wherever they differ. Setting a value only touches the cache. Dirty tracking is
// symmetric: a value set back to its applied value is clean again.
//
// For the vertex batch:
//   - before accepting vertices, test AnyDirty() (a sampler change shows as bit 0); when it is
//     non-zero, draw the pending vertices first, so they keep the state they were made under;
//   - end every flush with Flush(), which sends the dirty values to the device state model
//     (DeviceState.h); the model reaches the device at the next UpdateD3DStates;
//   - set the flush hook (RenderStateCache_SetFlushCallback) to VertexBatch_Flush: the cache and
//     the matrix store call it before changes that must not touch pending vertices.
//
// The cache also keeps the GPU state stack of gpu_push_state / gpu_pop_state: 32 entries of
// desired values, of which at most 31 are kept (the 32nd push overwrites a scratch entry and is
// never restored). Values are int32; the float states hold float bit patterns.
//
// One process-wide cache (GetRenderStateCache); tests may make their own. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace runner
{

constexpr int kRenderStateCount = 36;
constexpr int kSamplerStageCount = 8;
constexpr int kSamplerStatesPerStage = 10;
constexpr int kSamplerStateCount = kSamplerStageCount * kSamplerStatesPerStage;
constexpr int kGpuStateStackSize = 32;

// Render-state ids.
constexpr int kRsZTestEnable = 1;
constexpr int kRsFillMode = 2;
constexpr int kRsZWriteEnable = 4;
constexpr int kRsAlphaTestEnable = 5;
constexpr int kRsSrcBlend = 6;
constexpr int kRsDestBlend = 7;
constexpr int kRsCullMode = 8;
constexpr int kRsZFunc = 9;
constexpr int kRsAlphaTestRef = 10;
constexpr int kRsAlphaTestFunc = 11;
constexpr int kRsBlendEnable = 12;
constexpr int kRsFogEnable = 13;
constexpr int kRsFogColour = 15;
constexpr int kRsFogStart = 17;  // float
constexpr int kRsFogEnd = 18;    // float
constexpr int kRsLighting = 21;
constexpr int kRsColourWriteEnable = 24;
constexpr int kRsStencilEnable = 25;
constexpr int kRsStencilFail = 26;
constexpr int kRsStencilDepthFail = 27;
constexpr int kRsStencilPass = 28;
constexpr int kRsStencilFunc = 29;
constexpr int kRsStencilRef = 30;
constexpr int kRsStencilReadMask = 31;
constexpr int kRsStencilWriteMask = 32;
constexpr int kRsSepAlphaEnable = 33;
constexpr int kRsSrcBlendAlpha = 34;
constexpr int kRsDestBlendAlpha = 35;

// Sampler states of a stage.
constexpr int kSsMagFilter = 0;  // 0 point, 1 linear
constexpr int kSsMinFilter = 1;
constexpr int kSsAddressU = 2;  // 0 wrap, otherwise clamp
constexpr int kSsAddressV = 3;
constexpr int kSsMipFilter = 4;  // 0 point, 1 linear, 2 anisotropic
constexpr int kSsMinMip = 5;     // float
constexpr int kSsMaxMip = 6;     // float
constexpr int kSsMipBias = 7;    // float
constexpr int kSsMaxAniso = 8;
constexpr int kSsMipEnable = 9;  // read by the texture-stage code; not sent to the device

// The defaults every state gets from Reset (render state 0 keeps its value instead).
extern const std::array<int32_t, kRenderStateCount> kRenderStateDefaults;
extern const std::array<int32_t, kSamplerStatesPerStage> kSamplerStateDefaults;

// The name tables of gpu_get_state and gpu_set_state; states without a row have no name.
struct StateNameRow
{
    const char* name;
    int id;  // render-state id, or sampler state 0..9
    bool isFloat;
};
extern const std::array<StateNameRow, 18> kRenderStateNames;
extern const std::array<StateNameRow, 10> kSamplerStateNames;

class RenderStateCache
{
public:
    // Every value 0 and clean; Reset gives the defaults.
    RenderStateCache() = default;

    // Ids 0..35 only; others are refused.
    void SetRenderState(int id, int32_t value);
    // Stages above 7 and states above 9 (and negative ones) are ignored.
    void SetSamplerState(int stage, int state, int32_t value);
    // Desired values; 0 outside the ranges.
    int32_t GetRenderState(int id) const;
    int32_t GetSamplerState(int stage, int state) const;
    int32_t GetAppliedSamplerState(int stage, int state) const;
    int32_t GetAppliedRenderState(int id) const;

    // Sends every dirty value to the device state model (render states by id order, then
    // sampler bits 0..79), marks them applied and clears every dirty bit.
    void Flush();
    // Marks everything dirty and flushes: all 116 values are sent.
    void ApplyAll();
    // applied := desired := the defaults for every state but render state 0; everything
    // dirty; nothing is sent.
    void Reset();

    // Saves the desired values on the GPU state stack. Past 31 entries it logs
    // "GPU state stack has run out of space\n" and the state is not kept.
    void PushState();
    // Restores the desired values saved by the last kept push (dirty only where they differ from
    // applied). On an empty stack it logs "Attempting to drop below bottom of GPU state stack\n"
    // and leaves every state as it is.
    void PopState();
    int StackDepth() const { return depth_; }

    // Desired render states 1 to 35 into out (at least 35 values) for the debugger link;
    // returns 35 (0 when out is too small).
    int WriteRenderStates(std::span<int32_t> out) const;

    // Render dirty bits (bit i: render state i).
    uint64_t RenderDirtyMask() const { return renderDirty_; }
    // Sampler dirty bits: bit (stage x 10 + state) over two words.
    uint64_t SamplerDirtyMask(int word) const { return samplerDirty_[word & 1]; }
    // The batch's signal: the render dirty mask with bit 0 also set when any sampler is dirty.
    uint64_t AnyDirty() const { return anyDirty_; }

private:
    void RecomputeAnyDirty();
    void SetRenderBit(int id, bool dirty);
    void SetSamplerBit(int bit, bool dirty);

    uint64_t renderDirty_ = 0;
    std::array<uint64_t, 2> samplerDirty_{};
    std::array<int32_t, kRenderStateCount> appliedRender_{};
    std::array<int32_t, kSamplerStateCount> appliedSampler_{};
    std::array<int32_t, kRenderStateCount> desiredRender_{};
    std::array<int32_t, kSamplerStateCount> desiredSampler_{};
    uint64_t anyDirty_ = 0;

    struct StackEntry
    {
        std::array<int32_t, kRenderStateCount> render{};
        std::array<int32_t, kSamplerStateCount> sampler{};
    };
    std::array<StackEntry, kGpuStateStackSize> stack_{};
    int depth_ = 0;
};

// The process-wide cache.
RenderStateCache& GetRenderStateCache();

// ---- Hooks set by the vertex batch and the device start-up ----------------------------------

// The batch's flush (VertexBatch_Flush). Null: none.
using RenderStateFlushCallback = void (*)();
void RenderStateCache_SetFlushCallback(RenderStateFlushCallback callback);
// Calls the flush hook when one is set.
void RenderStateCache_FlushBatch();

// Makes stage 0 the batch's texture stage and binds nothing there (the texture-stage code's
// GR_D3D_SetTexture). Null: none.
using RenderStateTextureResetCallback = void (*)();
void RenderStateCache_SetTextureResetCallback(RenderStateTextureResetCallback callback);

// The device start-up's texture interpolation flag, read by GR_ResetRenderStates.
void GR_SetInterpolationFlag(bool linear);

// ---- State helpers on the process-wide cache ------------------------------------------------

// Blend factors by mode: 0 (and any other number) normal, 1 additive, 2 max, 3 subtract.
void GR_SetBlendMode(int mode);
// Render state 21.
void GR_SetLighting(bool enable);
// Magnification and minification of all 8 stages: linear or point.
void GR_SetTextureInterpolation(bool linear);
bool GR_GetTextureInterpolation();
// With a device: default device states, blending on, the batch's texture stage reset, the
// interpolation flag applied, the batch flushed, then every cached value sent again.
void GR_ResetRenderStates();

}  // namespace runner
