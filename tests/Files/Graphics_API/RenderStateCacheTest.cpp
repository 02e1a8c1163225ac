// The render-state cache: dirty tracking, flush into the device state model, defaults, the GPU
// state stack and the state helpers.
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace render_state_cache_test
{

using namespace runner;

namespace
{

// Console text gathered during a test. It is a global because the sink is a plain function with no
// context argument.
std::string g_log;

void CaptureLog(const char* text)
{
    // Appends instead of replacing, so an exact comparison with one message also shows that the
    // message was printed once and nothing else was.
    g_log += text;
}

// Gives every test a cache whose defaults are already applied: Reset leaves all values dirty and
// the Flush after it sends them, so the dirty masks start at zero and any later bit comes from the
// test itself.
class RenderStateCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        SetDebugConsoleSink(CaptureLog);
        // The model is blanked before the flush, so what it holds afterwards came from this cache
        // and not from an earlier test.
        GR_D3D_GetStateModel() = D3DStateModel{};
        cache.Reset();
        cache.Flush();
    }
    // The sink is global and would otherwise go on writing into g_log after the test.
    void TearDown() override { SetDebugConsoleSink(nullptr); }

    RenderStateCache cache;
};

}  // namespace

TEST_F(RenderStateCacheTest, ResetGivesTheDefaultsAndKeepsStateZero)
{
    // A second cache that is never flushed, so it shows what Reset alone does.
    RenderStateCache fresh;
    // State 0 is written before the Reset, because the point is that its 7 survives while the
    // other states go to their defaults.
    fresh.SetRenderState(0, 7);
    fresh.Reset();
    EXPECT_EQ(fresh.GetRenderState(0), 7);
    EXPECT_EQ(fresh.GetRenderState(kRsBlendEnable), 1);
    EXPECT_EQ(fresh.GetRenderState(kRsZFunc), 4);
    EXPECT_EQ(fresh.GetRenderState(kRsColourWriteEnable), 15);
    EXPECT_EQ(fresh.GetRenderState(kRsStencilReadMask), -1);
    // Float states are stored as the bits of the float in an int32_t, so they are cast back before
    // comparing.
    EXPECT_EQ(std::bit_cast<float>(fresh.GetRenderState(kRsFogEnd)), 1.0f);
    EXPECT_EQ(std::bit_cast<float>(fresh.GetSamplerState(7, kSsMaxMip)), 16.0f);
    EXPECT_EQ(fresh.GetSamplerState(3, kSsMaxAniso), 16);
    EXPECT_EQ(fresh.GetAppliedSamplerState(5, kSsMipEnable), 2);
    // Everything is dirty and nothing was sent.
    EXPECT_EQ(fresh.RenderDirtyMask(), (uint64_t{1} << 36) - 1);
    // 8 stages of 10 states need 80 bits: 64 fill word 0 and the other 16 are the low bits of word
    // 1.
    EXPECT_EQ(fresh.SamplerDirtyMask(0), ~uint64_t{0});
    EXPECT_EQ(fresh.SamplerDirtyMask(1), (uint64_t{1} << 16) - 1);
    EXPECT_EQ(GR_D3D_GetStateModel().colourWriteMask, 15);  // from SetUp's flush only
}

TEST_F(RenderStateCacheTest, DirtyBitsFollowTheDifferenceFromApplied)
{
    cache.SetRenderState(kRsCullMode, 2);
    EXPECT_EQ(cache.RenderDirtyMask(), uint64_t{1} << kRsCullMode);
    EXPECT_EQ(cache.AnyDirty(), uint64_t{1} << kRsCullMode);
    // The same desired value again changes nothing.
    cache.SetRenderState(kRsCullMode, 2);
    EXPECT_EQ(cache.RenderDirtyMask(), uint64_t{1} << kRsCullMode);
    // Back to the applied value: clean, and the flush sends nothing for it.
    cache.SetRenderState(kRsCullMode, 0);
    // SetUp's flush applied 0, so asking for 0 again clears the bit that the 2 had set.
    EXPECT_EQ(cache.RenderDirtyMask(), 0u);
    EXPECT_EQ(cache.AnyDirty(), 0u);
    // Plants a value in the model behind the cache's back. A flush that still sent the cull mode
    // would overwrite the 99.
    GR_D3D_GetStateModel().cullMode = 99;
    cache.Flush();
    EXPECT_EQ(GR_D3D_GetStateModel().cullMode, 99);
}

TEST_F(RenderStateCacheTest, SamplerBitsAreStageTimesTenPlusStateAndShowAsBitZero)
{
    struct Case
    {
        int stage;
        int state;
        int word;
        int bit;
    };
    // The middle cases sit on the word boundary: stage 6 state 3 is 6 * 10 + 3 = 63, the last bit
    // of word 0, and state 4 gives 64, which is bit 0 of word 1. Stage 7 state 9 is 79, so bit 15.
    const Case cases[] = {{0, 0, 0, 0}, {1, 3, 0, 13}, {6, 3, 0, 63}, {6, 4, 1, 0}, {7, 9, 1, 15}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " state " << c.state);
        cache.SetSamplerState(c.stage, c.state, 12345);
        EXPECT_EQ(cache.SamplerDirtyMask(c.word), uint64_t{1} << c.bit);
        EXPECT_EQ(cache.SamplerDirtyMask(1 - c.word), 0u);
        EXPECT_EQ(cache.RenderDirtyMask(), 0u);
        // AnyDirty folds sampler changes into bit 0, so a result of 1 here does not mean that
        // render state 0 is dirty.
        EXPECT_EQ(cache.AnyDirty(), 1u);
        // Cleans the cache so the next case again sees a single bit.
        cache.Flush();
        EXPECT_EQ(cache.GetAppliedSamplerState(c.stage, c.state), 12345);
        EXPECT_EQ(cache.AnyDirty(), 0u);
    }
}

TEST_F(RenderStateCacheTest, OutOfRangeIdsAreRefused)
{
    cache.SetRenderState(36, 1);
    cache.SetRenderState(-1, 1);
    cache.SetSamplerState(8, 0, 5);
    // Stage and state need separate range checks: 0 * 10 + 10 is a valid index, but it belongs to
    // stage 1 state 0.
    cache.SetSamplerState(0, 10, 5);
    cache.SetSamplerState(-1, 0, 5);
    EXPECT_EQ(cache.AnyDirty(), 0u);
    EXPECT_EQ(cache.SamplerDirtyMask(0) | cache.SamplerDirtyMask(1), 0u);
    // Reads outside the range give 0 instead of touching the arrays.
    EXPECT_EQ(cache.GetRenderState(36), 0);
    EXPECT_EQ(cache.GetSamplerState(8, 0), 0);
    EXPECT_EQ(cache.GetSamplerState(0, 10), 0);
    EXPECT_EQ(cache.GetAppliedSamplerState(0, -1), 0);
}

TEST_F(RenderStateCacheTest, FlushSendsDirtyValuesToTheStateModel)
{
    cache.SetRenderState(kRsSrcBlend, 3);
    cache.SetRenderState(kRsBlendEnable, 0);
    cache.SetRenderState(kRsFogStart, std::bit_cast<int32_t>(2.5f));
    cache.SetSamplerState(2, kSsAddressU, 0);
    // The sampler value must reach the model even though the stage is flagged as having no
    // texture.
    GR_D3D_SetStageTextureBound(2, false);
    cache.Flush();
    const D3DStateModel& m = GR_D3D_GetStateModel();
    EXPECT_EQ(m.colourSrcBlend, 3);
    EXPECT_EQ(m.blendEnable, 0);
    EXPECT_EQ(m.fogStart, 2.5f);
    EXPECT_EQ(m.addressU[2], 0);
    EXPECT_EQ(cache.RenderDirtyMask(), 0u);
    EXPECT_EQ(cache.GetAppliedRenderState(kRsSrcBlend), 3);
}

TEST_F(RenderStateCacheTest, ApplyAllSendsEveryValue)
{
    D3DStateModel& m = GR_D3D_GetStateModel();
    // The cache is clean at this point, so Flush would send nothing to the blanked model. ApplyAll
    // has to ignore the dirty bits to fill it.
    m = D3DStateModel{};
    cache.ApplyAll();
    EXPECT_EQ(m.colourSrcBlend, 5);
    EXPECT_EQ(m.alphaDestBlend, 6);
    EXPECT_EQ(m.blendEnable, 1);
    EXPECT_EQ(m.depthFunc, 4);
    EXPECT_EQ(m.stencilFunc, 8);
    EXPECT_EQ(m.stencilWriteMask, -1);
    EXPECT_EQ(m.fogEnd, 1.0f);
    for (int s = 0; s < kSamplerStageCount; ++s)
    {
        EXPECT_EQ(m.maxAnisotropy[static_cast<size_t>(s)], 16);
        // The model keeps maxMip as float bits, while fogEnd above is a real float.
        EXPECT_EQ(std::bit_cast<float>(m.maxMip[static_cast<size_t>(s)]), 16.0f);
    }
    EXPECT_EQ(cache.AnyDirty(), 0u);
}

TEST_F(RenderStateCacheTest, ThirtyOnePushesAreKeptAndTheThirtySecondIsNot)
{
    for (int i = 1; i <= 31; ++i)
    {
        // Each level stores its own number, so a pop shows which level it came from.
        cache.SetRenderState(kRsAlphaTestRef, i);
        cache.PushState();
    }
    EXPECT_EQ(cache.StackDepth(), 31);
    EXPECT_EQ(g_log, "");
    cache.SetRenderState(kRsAlphaTestRef, 32);
    cache.PushState();
    EXPECT_EQ(g_log, "GPU state stack has run out of space\n");
    EXPECT_EQ(cache.StackDepth(), 31);
    // A value that was never pushed, so the 31 read after the pop can come only from the stack.
    cache.SetRenderState(kRsAlphaTestRef, 99);
    cache.PopState();
    EXPECT_EQ(cache.GetRenderState(kRsAlphaTestRef), 31);
    for (int i = 30; i >= 1; --i)
    {
        cache.PopState();
        EXPECT_EQ(cache.GetRenderState(kRsAlphaTestRef), i);
    }
    EXPECT_EQ(cache.StackDepth(), 0);
}

TEST_F(RenderStateCacheTest, PopRestoresDesiredValuesAndDirtiesOnlyDifferences)
{
    cache.SetRenderState(kRsCullMode, 1);
    cache.SetSamplerState(4, kSsMipFilter, 2);
    // The push happens before the flush, so it saves desired values that are not yet applied.
    cache.PushState();
    cache.Flush();  // cull 1 and the mip filter are now applied
    cache.SetRenderState(kRsCullMode, 2);
    cache.SetRenderState(kRsZTestEnable, 1);
    cache.SetSamplerState(4, kSsMipFilter, 0);
    cache.PopState();
    EXPECT_EQ(cache.GetRenderState(kRsCullMode), 1);
    EXPECT_EQ(cache.GetRenderState(kRsZTestEnable), 0);
    EXPECT_EQ(cache.GetSamplerState(4, kSsMipFilter), 2);
    // The restored values equal the applied ones, so the pop has to work out the dirty bits again;
    // keeping those of the changes in between would leave the cache dirty.
    EXPECT_EQ(cache.AnyDirty(), 0u);
}

TEST_F(RenderStateCacheTest, PopOnAnEmptyStackLogsAndChangesNothing)
{
    // Blend enable is already 1 and stays clean, while the colour mask below becomes dirty, so the
    // failed pop has a pending change it must not lose.
    cache.SetRenderState(kRsBlendEnable, 1);
    cache.SetRenderState(kRsColourWriteEnable, 7);
    const uint64_t dirtyBefore = cache.AnyDirty();
    cache.PopState();
    EXPECT_EQ(g_log, "Attempting to drop below bottom of GPU state stack\n");
    EXPECT_EQ(cache.StackDepth(), 0);
    EXPECT_EQ(cache.GetRenderState(kRsBlendEnable), 1);
    EXPECT_EQ(cache.GetRenderState(kRsColourWriteEnable), 7);
    EXPECT_EQ(cache.GetRenderState(kRsSrcBlend), 5);
    EXPECT_EQ(cache.AnyDirty(), dirtyBefore);
}

TEST_F(RenderStateCacheTest, WriteRenderStatesGivesStatesOneToThirtyFive)
{
    cache.SetRenderState(kRsDestBlendAlpha, 9);
    std::array<int32_t, 35> out{};
    // State 0 is left out, so out[i] holds state i + 1.
    EXPECT_EQ(cache.WriteRenderStates(out), 35);
    EXPECT_EQ(out[0], cache.GetRenderState(1));
    EXPECT_EQ(out[11], 1);  // state 12, blend enable
    EXPECT_EQ(out[34], 9);
    std::array<int32_t, 34> small{};
    // One element too few gives 0 written, not a partial copy.
    EXPECT_EQ(cache.WriteRenderStates(small), 0);
}

TEST(RenderStateHelpers, BlendModesSetBothFactorPairs)
{
    struct Case
    {
        int mode;
        int32_t src;
        int32_t dest;
    };
    // Modes 7 and -1 are unknown and fall back to the 5, 6 pair of mode 0. Mode 7 runs after mode
    // 3, so its values cannot be left over from the case before.
    const Case cases[] = {{0, 5, 6}, {1, 5, 2}, {2, 5, 4}, {3, 1, 4}, {7, 5, 6}, {-1, 5, 6}};
    // The helpers write to this shared cache, not to one owned by a fixture, so the test resets it
    // before and after use.
    RenderStateCache& cache = GetRenderStateCache();
    cache.Reset();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        GR_SetBlendMode(c.mode);
        EXPECT_EQ(cache.GetRenderState(kRsSrcBlend), c.src);
        EXPECT_EQ(cache.GetRenderState(kRsSrcBlendAlpha), c.src);
        EXPECT_EQ(cache.GetRenderState(kRsDestBlend), c.dest);
        EXPECT_EQ(cache.GetRenderState(kRsDestBlendAlpha), c.dest);
    }
    cache.Reset();
}

TEST(RenderStateHelpers, TextureInterpolationCoversEveryStage)
{
    RenderStateCache& cache = GetRenderStateCache();
    cache.Reset();
    GR_SetTextureInterpolation(false);
    EXPECT_FALSE(GR_GetTextureInterpolation());
    for (int s = 0; s < kSamplerStageCount; ++s)
    {
        EXPECT_EQ(cache.GetSamplerState(s, kSsMagFilter), 0);
        EXPECT_EQ(cache.GetSamplerState(s, kSsMinFilter), 0);
        // The mip filter is not zeroed along with the other two filters.
        EXPECT_EQ(cache.GetSamplerState(s, kSsMipFilter), 1);
    }
    GR_SetTextureInterpolation(true);
    EXPECT_TRUE(GR_GetTextureInterpolation());
    GR_SetLighting(true);
    EXPECT_EQ(cache.GetRenderState(kRsLighting), 1);
    cache.Reset();
}

}  // namespace render_state_cache_test
