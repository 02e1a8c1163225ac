/*
 * Setters compare a new value with the desired copy and derive its dirty bit from the applied
 * copy; Flush hands the values with set bits to the GR_D3D_ setters and records them as applied.
 * Push and pop work on desired values, and a pop goes through the same setters, so a restored
 * state still waits for the next Flush. The free functions after the class act on the process-wide
 * cache and on two hooks and a flag held in file globals. A new cache holds only zeros, so Reset
 * has to run before the defaults apply.
 */
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"

#include "Files/Code/RuntimeError.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"

#include <bit>

namespace runner
{

namespace
{

// Float states share the int32 arrays, so they are kept as bit patterns and not converted: 1.0f is
// stored as 1065353216, not 1.
constexpr int32_t FloatBits(float f)
{
    return std::bit_cast<int32_t>(f);
}

// Both hooks may stay null; each is tested before it is called.
RenderStateFlushCallback g_flushCallback = nullptr;
RenderStateTextureResetCallback g_textureResetCallback = nullptr;
// Setting this flag changes no sampler state by itself; it takes effect when GR_ResetRenderStates
// next reads it.
bool g_interpolationFlag = false;

}  // namespace

// Indexed by render-state id, so the entries without a name must keep their places too. Entry 0
// only fills the slot: Reset starts at id 1 and does not read it.
const std::array<int32_t, kRenderStateCount> kRenderStateDefaults = {
    0,                // 0
    0,                // 1 ztestenable
    3,                // 2 fill mode
    2,                // 3
    1,                // 4 zwriteenable
    0,                // 5 alphatestenable
    5,                // 6 srcblend
    6,                // 7 destblend
    0,                // 8 cullmode
    4,                // 9 zfunc
    0,                // 10 alphatestref
    5,                // 11 alphatestfunc
    1,                // 12 blendenable
    0,                // 13 fogenable
    0,                // 14
    0,                // 15 fogcolor
    1,                // 16
    FloatBits(0.0f),  // 17 fogstart
    FloatBits(1.0f),  // 18 fogend
    0,                // 19
    0,                // 20
    0,                // 21 lighting
    0,                // 22
    3,                // 23
    15,               // 24 colorwriteenable
    0,                // 25 stencil enable
    1,                // 26 stencil fail operation
    1,                // 27 stencil depth-fail operation
    1,                // 28 stencil pass operation
    8,                // 29 stencil function
    0,                // 30 stencil reference
    -1,               // 31 stencil read mask 0xFFFFFFFF
    -1,               // 32 stencil write mask 0xFFFFFFFF
    0,                // 33 sepalphaenable
    5,                // 34 srcblendalpha
    6,                // 35 destblendalpha
};

// One stage's worth, indexed by the kSs ids. Reset repeats it for each stage through b % 10, so
// sampler 47 (stage 4, state 7) takes entry 7, the mip bias.
const std::array<int32_t, kSamplerStatesPerStage> kSamplerStateDefaults = {
    1,                 // magfilter
    1,                 // minfilter
    1,                 // addressu
    1,                 // addressv
    1,                 // mipfilter
    FloatBits(0.0f),   // mipmip
    FloatBits(16.0f),  // maxmip
    FloatBits(0.0f),   // mipbias
    16,                // maxaniso
    2,                 // mipenable
};

// Rows are not in id order (row 0 is state 12), so a lookup has to use the row's id and not its
// position. isFloat marks values that must be reinterpreted as float bits, not converted.
const std::array<StateNameRow, 18> kRenderStateNames = {{
    {"blendenable", kRsBlendEnable, false},
    {"ztestenable", kRsZTestEnable, false},
    {"zfunc", kRsZFunc, false},
    {"zwriteenable", kRsZWriteEnable, false},
    {"fogenable", kRsFogEnable, false},
    {"fogcolor", kRsFogColour, false},
    {"fogstart", kRsFogStart, true},
    {"fogend", kRsFogEnd, true},
    {"cullmode", kRsCullMode, false},
    {"srcblend", kRsSrcBlend, false},
    {"destblend", kRsDestBlend, false},
    {"srcblendalpha", kRsSrcBlendAlpha, false},
    {"destblendalpha", kRsDestBlendAlpha, false},
    {"sepalphaenable", kRsSepAlphaEnable, false},
    {"colorwriteenable", kRsColourWriteEnable, false},
    {"alphatestenable", kRsAlphaTestEnable, false},
    {"alphatestref", kRsAlphaTestRef, false},
    {"alphatestfunc", kRsAlphaTestFunc, false},
}};

// The ids count within one stage, so a stage number is needed as well to reach a cached value. The
// key for kSsMinMip is spelled mipmip.
const std::array<StateNameRow, 10> kSamplerStateNames = {{
    {"magfilter", kSsMagFilter, false},
    {"minfilter", kSsMinFilter, false},
    {"mipfilter", kSsMipFilter, false},
    {"addressu", kSsAddressU, false},
    {"addressv", kSsAddressV, false},
    {"mipmip", kSsMinMip, true},
    {"maxmip", kSsMaxMip, true},
    {"mipbias", kSsMipBias, true},
    {"maxaniso", kSsMaxAniso, false},
    {"mipenable", kSsMipEnable, false},
}};

// ---------------------------------------------------------------------------------------------
// Setters and getters

void RenderStateCache::RecomputeAnyDirty()
{
    // Bit 0 is shared by render state 0 and all the samplers, so it cannot tell which of them
    // changed; bits 1 to 35 still name their render state.
    anyDirty_ = renderDirty_;
    if ((samplerDirty_[0] | samplerDirty_[1]) != 0)
    {
        anyDirty_ |= 1;
    }
}

// The shifted one is 64 bits wide because ids reach 35, past the width of a 32-bit int. anyDirty_
// is not updated here, so the caller runs RecomputeAnyDirty afterwards.
void RenderStateCache::SetRenderBit(int id, bool dirty)
{
    const uint64_t bit = uint64_t{1} << id;
    renderDirty_ = dirty ? (renderDirty_ | bit) : (renderDirty_ & ~bit);
}

void RenderStateCache::SetSamplerBit(int b, bool dirty)
{
    // Stage 6, state 5 is bit 65, which is word 1, bit 1. The range is not checked here;
    // SetSamplerState does that before it forms the index.
    uint64_t& word = samplerDirty_[static_cast<size_t>(b / 64)];
    const uint64_t bit = uint64_t{1} << (b % 64);
    word = dirty ? (word | bit) : (word & ~bit);
}

void RenderStateCache::SetRenderState(int id, int32_t value)
{
    if (id < 0 || id >= kRenderStateCount)
    {
        return;
    }
    const size_t i = static_cast<size_t>(id);
    // Leaving early also leaves the dirty bit alone, so a state that Reset marked for sending
    // stays marked when it is set to the same default.
    if (desiredRender_[i] == value)
    {
        return;
    }
    desiredRender_[i] = value;
    // The comparison is with the applied value, not the previous desired one. With 1 applied,
    // setting 0 marks the state dirty, and setting 1 again before a flush cleans it, so nothing is
    // sent.
    SetRenderBit(id, value != appliedRender_[i]);
    RecomputeAnyDirty();
}

void RenderStateCache::SetSamplerState(int stage, int state, int32_t value)
{
    // Stage and state are checked separately because a bad pair can still form a valid index:
    // stage 0, state 12 would land on stage 1, state 2.
    if (stage < 0 || stage >= kSamplerStageCount || state < 0 || state >= kSamplerStatesPerStage)
    {
        return;
    }
    const int b = stage * kSamplerStatesPerStage + state;
    const size_t i = static_cast<size_t>(b);
    if (desiredSampler_[i] == value)
    {
        return;
    }
    desiredSampler_[i] = value;
    SetSamplerBit(b, value != appliedSampler_[i]);
    RecomputeAnyDirty();
}

int32_t RenderStateCache::GetRenderState(int id) const
{
    // This is the desired value, which the device state model may not have received yet.
    return id >= 0 && id < kRenderStateCount ? desiredRender_[static_cast<size_t>(id)] : 0;
}

int32_t RenderStateCache::GetAppliedRenderState(int id) const
{
    return id >= 0 && id < kRenderStateCount ? appliedRender_[static_cast<size_t>(id)] : 0;
}

int32_t RenderStateCache::GetSamplerState(int stage, int state) const
{
    if (stage < 0 || stage >= kSamplerStageCount || state < 0 || state >= kSamplerStatesPerStage)
    {
        return 0;
    }
    return desiredSampler_[static_cast<size_t>(stage * kSamplerStatesPerStage + state)];
}

int32_t RenderStateCache::GetAppliedSamplerState(int stage, int state) const
{
    if (stage < 0 || stage >= kSamplerStageCount || state < 0 || state >= kSamplerStatesPerStage)
    {
        return 0;
    }
    return appliedSampler_[static_cast<size_t>(stage * kSamplerStatesPerStage + state)];
}

// ---------------------------------------------------------------------------------------------
// Flush, apply, reset

void RenderStateCache::Flush()
{
    // The loop does not change renderDirty_, so the test on it only skips the walk when no render
    // state is dirty.
    for (int id = 0; id < kRenderStateCount && renderDirty_ != 0; ++id)
    {
        if ((renderDirty_ >> id) & 1)
        {
            const size_t i = static_cast<size_t>(id);
            GR_D3D_SetRenderState(id, desiredRender_[i]);
            // Later setters compare against this copy, so it has to follow each value that is
            // sent.
            appliedRender_[i] = desiredRender_[i];
        }
    }
    renderDirty_ = 0;
    if ((samplerDirty_[0] | samplerDirty_[1]) != 0)
    {
        for (int b = 0; b < kSamplerStateCount; ++b)
        {
            if ((samplerDirty_[static_cast<size_t>(b / 64)] >> (b % 64)) & 1)
            {
                const size_t i = static_cast<size_t>(b);
                // Splits the index back into its pair: 65 becomes stage 6, state 5.
                GR_D3D_SetSamplerState(b / kSamplerStatesPerStage, b % kSamplerStatesPerStage,
                                       desiredSampler_[i]);
                appliedSampler_[i] = desiredSampler_[i];
            }
        }
        samplerDirty_ = {};
    }
    // Both masks are zero by now, so the summary can be cleared without RecomputeAnyDirty.
    anyDirty_ = 0;
}

// Sends the desired values even where they equal the applied ones, which brings the device state
// model back in line if it was changed without going through the cache.
void RenderStateCache::ApplyAll()
{
    // Sets bits 0 to 35. This form needs a count below 64, since shifting by the full width is
    // undefined.
    renderDirty_ = (uint64_t{1} << kRenderStateCount) - 1;
    samplerDirty_[0] = ~uint64_t{0};
    // The 80 sampler states leave 16 for the second word, giving 0xFFFF.
    samplerDirty_[1] = (uint64_t{1} << (kSamplerStateCount - 64)) - 1;
    RecomputeAnyDirty();
    Flush();
}

void RenderStateCache::Reset()
{
    // State 0 keeps its values, but its dirty bit is set below with the rest, so the next Flush
    // sends the kept value.
    for (int id = 1; id < kRenderStateCount; ++id)
    {
        const size_t i = static_cast<size_t>(id);
        appliedRender_[i] = desiredRender_[i] = kRenderStateDefaults[i];
    }
    for (int b = 0; b < kSamplerStateCount; ++b)
    {
        const size_t i = static_cast<size_t>(b);
        appliedSampler_[i] = desiredSampler_[i] =
            kSamplerStateDefaults[static_cast<size_t>(b % kSamplerStatesPerStage)];
    }
    // The applied copy now holds values that have not been sent. Comparing it with desired would
    // find no difference, so every bit is set directly.
    renderDirty_ = (uint64_t{1} << kRenderStateCount) - 1;
    samplerDirty_[0] = ~uint64_t{0};
    samplerDirty_[1] = (uint64_t{1} << (kSamplerStateCount - 64)) - 1;
    RecomputeAnyDirty();
}

// ---------------------------------------------------------------------------------------------
// The GPU state stack

void RenderStateCache::PushState()
{
    // The entry is written before the space test, and depth_ never passes 31, so the index stays
    // in range. At depth 30 the push is kept and the depth becomes 31; at depth 31 entry 31 is
    // written but the depth stays, so the next pop restores entry 30.
    StackEntry& entry = stack_[static_cast<size_t>(depth_)];
    entry.render = desiredRender_;
    entry.sampler = desiredSampler_;
    if (depth_ > kGpuStateStackSize - 2)
    {
        DebugPrintf("GPU state stack has run out of space\n");
        return;
    }
    ++depth_;
}

void RenderStateCache::PopState()
{
    // An empty stack has nothing to restore: entry 0 may never have been written, and applying
    // it would zero every state (blending off, nothing written to the colour channels).
    if (depth_ < 1)
    {
        DebugPrintf("Attempting to drop below bottom of GPU state stack\n");
        return;
    }
    --depth_;
    const StackEntry& entry = stack_[static_cast<size_t>(depth_)];
    // The setters work out the dirty bits against the applied values, which may have changed since
    // the push. Copying the arrays straight into desired would leave the masks out of step.
    for (int id = 0; id < kRenderStateCount; ++id)
    {
        SetRenderState(id, entry.render[static_cast<size_t>(id)]);
    }
    for (int b = 0; b < kSamplerStateCount; ++b)
    {
        SetSamplerState(b / kSamplerStatesPerStage, b % kSamplerStatesPerStage,
                        entry.sampler[static_cast<size_t>(b)]);
    }
}

int RenderStateCache::WriteRenderStates(std::span<int32_t> out) const
{
    constexpr int kWritten = kRenderStateCount - 1;
    // Tested before the first write, so a span that is too short is left untouched.
    if (out.size() < static_cast<size_t>(kWritten))
    {
        return 0;
    }
    for (int id = 1; id < kRenderStateCount; ++id)
    {
        // State 0 is left out, so each id moves down by one: kRsFogStart (17) goes to out[16].
        out[static_cast<size_t>(id - 1)] = desiredRender_[static_cast<size_t>(id)];
    }
    return kWritten;
}

RenderStateCache& GetRenderStateCache()
{
    static RenderStateCache cache;
    return cache;
}

// ---------------------------------------------------------------------------------------------
// Hooks and helpers

void RenderStateCache_SetFlushCallback(RenderStateFlushCallback callback)
{
    g_flushCallback = callback;
}

void RenderStateCache_FlushBatch()
{
    if (g_flushCallback != nullptr)
    {
        g_flushCallback();
    }
}

void RenderStateCache_SetTextureResetCallback(RenderStateTextureResetCallback callback)
{
    g_textureResetCallback = callback;
}

void GR_SetInterpolationFlag(bool linear)
{
    g_interpolationFlag = linear;
}

void GR_SetBlendMode(int mode)
{
    // These two values serve mode 0 and unknown numbers. The source and destination pairs are 5
    // and 6 here, 5 and 2 for mode 1, 5 and 4 for mode 2, and 1 and 4 for mode 3.
    int32_t src = 5;
    int32_t dest = 6;
    switch (mode)
    {
        case 1:
            dest = 2;
            break;
        case 2:
            dest = 4;
            break;
        case 3:
            src = 1;
            dest = 4;
            break;
        default:
            break;
    }
    RenderStateCache& cache = GetRenderStateCache();
    // Colour and alpha get the same factors, so alpha factors set separately before are
    // overwritten. kRsSepAlphaEnable is not touched.
    cache.SetRenderState(kRsSrcBlend, src);
    cache.SetRenderState(kRsSrcBlendAlpha, src);
    cache.SetRenderState(kRsDestBlend, dest);
    cache.SetRenderState(kRsDestBlendAlpha, dest);
}

void GR_SetLighting(bool enable)
{
    GetRenderStateCache().SetRenderState(kRsLighting, enable ? 1 : 0);
}

void GR_SetTextureInterpolation(bool linear)
{
    RenderStateCache& cache = GetRenderStateCache();
    for (int stage = 0; stage < kSamplerStageCount; ++stage)
    {
        // The mip filter is a separate state and keeps its value.
        cache.SetSamplerState(stage, kSsMagFilter, linear ? 1 : 0);
        cache.SetSamplerState(stage, kSsMinFilter, linear ? 1 : 0);
    }
}

bool GR_GetTextureInterpolation()
{
    // Stage 0's magnification answers for all stages, so a different filter set on another stage
    // does not show here.
    return GetRenderStateCache().GetSamplerState(0, kSsMagFilter) == 1;
}

void GR_ResetRenderStates()
{
    // Without a device the cached values stay as they are too.
    if (GR_GetDevice() == nullptr)
    {
        return;
    }
    RenderStateCache& cache = GetRenderStateCache();
    GR_D3D_SetDefaultStates();
    cache.SetRenderState(kRsBlendEnable, 1);
    if (g_textureResetCallback != nullptr)
    {
        g_textureResetCallback();
    }
    GR_SetTextureInterpolation(g_interpolationFlag);
    // Pending vertices are drawn through the hook before ApplyAll sends the states again.
    RenderStateCache_FlushBatch();
    // A full send is needed because dirty bits only follow changes made through the cache; any
    // state the default-state call changed in the model gets its cached value back.
    cache.ApplyAll();
}

}  // namespace runner
