// The surface map and the surface target stack through the real device: ids never reused, the
// two stacks' depths and their texts, the view restored by a reset, each surface's clear of its
// own depth buffer, and the refusals for surfaces on the stack.
#include "SurfaceTestSupport.h"

namespace surface_stack_test
{

using namespace runner;

namespace
{

class SurfaceStack : public surfacetest::SurfaceTest
{};

constexpr const char* kLevelsFull =
    "surface stack is full - ensure surface_reset_target() is called for each "
    "surface_set_target().";
constexpr const char* kEntriesFull =
    "Surface stack is full - ensure surface_reset_target() is called for each "
    "surface_set_target().";
constexpr const char* kUnbalanced =
    "Unbalanced surface stack. you are trying to pop a surface that has not been set.";

}  // namespace

TEST_F(SurfaceStack, IdsCountUpAndAFreedIdIsNeverGivenAgain)
{
    EXPECT_EQ(Real("surface_create", {8, 4}), 0);
    EXPECT_EQ(Real("surface_create", {8, 4}), 1);
    Real("surface_free", {0});
    EXPECT_EQ(Real("surface_exists", {0}) != 0, false);
    EXPECT_EQ(Real("surface_create", {2, 2}), 2);
    EXPECT_EQ(Real("surface_get_width", {1}), 8);
    EXPECT_EQ(Real("surface_get_height", {1}), 4);
    EXPECT_EQ(Real("surface_get_width", {0}), -1);
    EXPECT_EQ(Real("surface_get_height", {7}), -1);
    // Sizes of zero or less are refused with the text; negative ids are ignored by surface_free.
    for (auto size : std::vector<std::vector<double>>{{0, 4}, {4, -1}})
    {
        EXPECT_EQ(Error("surface_create", size),
                  "Can't create a surface with either a width or height with a value less than "
                  "or equal to zero");
    }
    EXPECT_EQ(Error("surface_free", {-5}), "");
    EXPECT_EQ(Error("surface_free", {0}), "Trying to use non-existing surface.");
    EXPECT_EQ(Error("surface_create_ext", {0, 4, 4}), "surface_create_ext() not supported");
    EXPECT_EQ(Real("surface_create", {2, 2}), 3);
}

TEST_F(SurfaceStack, SettingTheBoundSurfaceAgainTakesAnEntryButNoLevel)
{
    for (int i = 0; i < 6; ++i)
    {
        Surface_Create(4, 4, -1);
    }
    EXPECT_TRUE(Surface_SetTargetExt(0, 5));
    EXPECT_TRUE(Surface_SetTargetExt(0, 5));
    EXPECT_EQ(Surface_GetStackDepth(), 2);
    EXPECT_EQ(GR_D3D_GetRenderTargetTop(), 1);
    EXPECT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Real("surface_get_target", {}), 5);
    EXPECT_EQ(GR_D3D_GetRenderTargetTop(), 1);
    EXPECT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Real("surface_get_target", {}), -1);
    EXPECT_EQ(GR_D3D_GetRenderTargetTop(), 0);
    EXPECT_EQ(GR_D3D_GetRenderTargets()[0], GR_D3D_GetBackBufferTexture());
    EXPECT_EQ(Error("surface_reset_target", {}), kUnbalanced);
}

TEST_F(SurfaceStack, EachStackRefusesOneMoreThanItHolds)
{
    struct Case
    {
        bool distinct;  // every call binds a surface other than the bound one
        int failingCall;
        const char* text;
        int depthAfter;  // the refused call leaves no entry behind
    };
    for (const Case& c : {Case{true, 9, kLevelsFull, 8}, Case{false, 18, kEntriesFull, 17}})
    {
        SCOPED_TRACE(c.text);
        std::vector<int> ids;
        for (int i = 0; i < 9; ++i)
        {
            ids.push_back(Surface_Create(2, 2, -1));
        }
        for (int call = 1; call < c.failingCall; ++call)
        {
            const double id = c.distinct ? ids[static_cast<size_t>(call - 1)] : ids[0];
            ASSERT_EQ(Error("surface_set_target", {id}), "") << call;
        }
        const double last = c.distinct ? ids[8] : ids[0];
        EXPECT_EQ(Error("surface_set_target", {last}), c.text);
        EXPECT_EQ(Surface_GetStackDepth(), c.depthAfter);
        EXPECT_EQ(GR_D3D_GetRenderTargetTop(), c.distinct ? 8 : 1);
        // Every entry pops again, and both stacks come back to their base together.
        for (int i = 0; i < c.depthAfter; ++i)
        {
            ASSERT_EQ(Error("surface_reset_target", {}), "") << i;
        }
        EXPECT_EQ(GR_D3D_GetRenderTargetTop(), 0);
        EXPECT_EQ(Error("surface_reset_target", {}), kUnbalanced);
        for (int id : ids)
        {
            Surface_Free(id, false);
        }
    }
}

TEST_F(SurfaceStack, AResetGivesBackTheViewportAndViewOfTheFrame)
{
    // The frame looks at room (100, 100) .. (116, 132) through a viewport of its right half.
    GR_SetViewport(16, 0, 16, 32);
    GR_SetView2D(100, 100, 16, 32, 0);
    const int id = Surface_Create(8, 8, -1);
    ASSERT_TRUE(Surface_SetTargetExt(0, id));
    EXPECT_EQ(GR_GetGameViewport(), (IntRect{0, 0, 8, 8}));
    GR_D3D_Clear(gfxtest::kRed, 1.0f, 0, kClearColour | kClearDepthStencil);
    // Surface pixels from the top: a green row 0 reads back as row 0.
    rect16(0, 0, 8, 1, gfxtest::kGreen);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(GR_GetGameViewport(), (IntRect{16, 0, 16, 32}));
    const ViewRect view = GR_GetViewRect();
    EXPECT_EQ(view.x, 100);
    EXPECT_EQ(view.width, 16);
    EXPECT_EQ(Surface_ReadPixels(id, 3, 0, 1, 1), std::vector<uint32_t>{gfxtest::kGreen});
    EXPECT_EQ(Surface_ReadPixels(id, 3, 7, 1, 1), std::vector<uint32_t>{gfxtest::kRed});
    // Room (100, 100) is the viewport's top-left pixel again: (16, 0) of the frame.
    rect16(100, 100, 101, 101, gfxtest::kBlue);
    VertexBatch_Flush();
    const auto px = frame();
    EXPECT_EQ(at(px, 16, 0), gfxtest::kBlue);
    EXPECT_EQ(at(px, 17, 0), gfxtest::kBlack);
    EXPECT_EQ(at(px, 16, 1), gfxtest::kBlack);
}

// Each surface's clear resets its own depth for the draws that test it, however late they come:
// after untested draws, after other targets, and not again after the first of them.
TEST_F(SurfaceStack, AClearResetsTheDepthOfItsOwnSurfaceForTheDrawsThatTestIt)
{
    RenderStateCache& cache = GetRenderStateCache();
    const auto depthTest = [&](bool on) {
        cache.SetRenderState(kRsZTestEnable, on ? 1 : 0);
        cache.SetRenderState(kRsZWriteEnable, on ? 1 : 0);
    };
    cache.SetRenderState(kRsZFunc, 2);  // less: a second draw at the same depth is hidden
    const auto clear = [] {
        GR_D3D_Clear(gfxtest::kBlack, 1.0f, 0, kClearColour | kClearDepthStencil);
    };
    const auto pixel = [](int id, int x) { return Surface_ReadPixels(id, x, 3, 1, 1).at(0); };
    const int a = Surface_Create(8, 8, -1);
    const int b = Surface_Create(8, 8, -1);

    // a: the first draw after the clear passes, the second at its depth does not.
    ASSERT_TRUE(Surface_SetTargetExt(0, a));
    clear();
    depthTest(true);
    rect16(0, 0, 8, 8, gfxtest::kRed);
    rect16(0, 0, 8, 8, gfxtest::kGreen);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(pixel(a, 2), gfxtest::kRed);

    // b: an untested draw after the clear leaves the clear for the tested one after it.
    ASSERT_TRUE(Surface_SetTargetExt(0, b));
    clear();
    depthTest(false);
    rect16(0, 0, 8, 8, gfxtest::kBlue);
    depthTest(true);
    rect16(0, 0, 4, 8, gfxtest::kGreen);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(pixel(b, 2), gfxtest::kGreen);
    EXPECT_EQ(pixel(b, 6), gfxtest::kBlue);

    // a cleared again takes a draw at the old depth; b, not cleared, keeps the depth its green
    // wrote and only the right half, which the test never wrote, takes red.
    ASSERT_TRUE(Surface_SetTargetExt(0, a));
    clear();
    rect16(0, 0, 8, 8, gfxtest::kGreen);
    ASSERT_TRUE(Surface_ResetTarget());
    ASSERT_TRUE(Surface_SetTargetExt(0, b));
    rect16(0, 0, 8, 8, gfxtest::kRed);
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(pixel(a, 2), gfxtest::kGreen);
    EXPECT_EQ(pixel(b, 2), gfxtest::kGreen);
    EXPECT_EQ(pixel(b, 6), gfxtest::kRed);

    for (int state : {kRsZTestEnable, kRsZWriteEnable, kRsZFunc})
    {
        cache.SetRenderState(state, kRenderStateDefaults[static_cast<size_t>(state)]);
    }
}

TEST_F(SurfaceStack, SlotsOneToThreeChangeTheLevelAndComeBackWithTheEntry)
{
    const int a = Surface_Create(4, 4, -1);
    const int b = Surface_Create(4, 4, -1);
    ASSERT_TRUE(Surface_SetTargetExt(0, a));
    ASSERT_TRUE(Surface_SetTargetExt(1, b));
    EXPECT_EQ(Surface_GetStackDepth(), 1);
    EXPECT_EQ(Real("surface_get_target_ext", {1}), b);
    EXPECT_EQ(Real("surface_get_target_ext", {4}), -1);
    EXPECT_EQ(GR_D3D_GetRenderTargets()[1], GR_Texture_GetCTexture(Surface_GetTexture(b)));
    EXPECT_FALSE(Surface_SetTargetExt(4, b));
    EXPECT_TRUE(Surface_IsOnTargetStack(b));
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Surface_GetTargetExt(1), -1);
    EXPECT_EQ(GR_D3D_GetRenderTargets()[1], nullptr);
    EXPECT_FALSE(Surface_IsOnTargetStack(b));
}

TEST_F(SurfaceStack, ASurfaceOnTheStackIsNeitherFreedNorResized)
{
    const int outer = Surface_Create(4, 4, -1);
    const int inner = Surface_Create(4, 4, -1);
    ASSERT_TRUE(Surface_SetTargetExt(0, outer));
    ASSERT_TRUE(Surface_SetTargetExt(0, inner));
    // The outer one is saved in the inner one's entry; the inner one is bound.
    for (int id : {outer, inner})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(Error("surface_free", {double(id)}),
                  "Surface in use via surface_set_target(). It can not be freed until it has been "
                  "removed from the surface stack.");
        EXPECT_EQ(Error("surface_resize", {double(id), 8, 8}),
                  "Surface in use via surface_set_target(). It can not be resized until it has "
                  "been removed from the surface stack.");
        EXPECT_TRUE(Surface_Exists(id));
        EXPECT_EQ(Surface_GetWidth(id), 4);
    }
    ASSERT_TRUE(Surface_ResetTarget());
    ASSERT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Real("surface_resize", {double(inner), 6, 3}), 1);
    EXPECT_EQ(Surface_GetWidth(inner), 6);
    EXPECT_EQ(Surface_GetHeight(inner), 3);
    EXPECT_EQ(Pixels(inner).size(), 18u);
    Real("surface_free", {double(outer)});
    EXPECT_FALSE(Surface_Exists(outer));
}

TEST_F(SurfaceStack, ResizeChecksItsSizesAndDefersTheApplicationSurface)
{
    const int id = Surface_Create(4, 4, -1);
    for (auto size : std::vector<std::pair<double, double>>{{8193, 4}, {4, 0}, {0, 4}, {4, 8193}})
    {
        SCOPED_TRACE(size.first);
        EXPECT_EQ(Error("surface_resize", {double(id), size.first, size.second}),
                  "Invalid surface dimensions");
    }
    EXPECT_EQ(Error("surface_resize", {9, 4, 4}), "Surface does not exist");
    // The application surface only records the size for the room draw.
    const int app = Surface_CreateApplicationSurface(16, 8);
    EXPECT_EQ(app, g_gameGlobals.applicationSurface);
    EXPECT_EQ(Real("surface_resize", {double(app), 20, 10}), 1);
    EXPECT_TRUE(g_applicationSurfaceResize.pending);
    EXPECT_EQ(g_applicationSurfaceResize.width, 20);
    EXPECT_EQ(g_applicationSurfaceResize.height, 10);
    EXPECT_EQ(Surface_GetWidth(app), 16);
    // surface_free leaves the application surface alone; a forced free does not.
    Real("surface_free", {double(app)});
    EXPECT_TRUE(Surface_Exists(app));
    EXPECT_TRUE(Surface_Resize(app, 20, 10));
    EXPECT_EQ(Surface_GetWidth(app), 20);
    Surface_Free(app, true);
    EXPECT_FALSE(Surface_Exists(app));
}

TEST_F(SurfaceStack, FreeAllForgetsTheApplicationSurfaceAndIdsGoOn)
{
    Surface_Create(4, 4, -1);
    EXPECT_EQ(Surface_CreateApplicationSurface(4, 4), 1);
    Surface_FreeAll();
    EXPECT_EQ(g_gameGlobals.applicationSurface, kNoApplicationSurface);
    EXPECT_FALSE(Surface_Exists(0));
    EXPECT_FALSE(Surface_Exists(1));
    EXPECT_EQ(Surface_Create(4, 4, -1), 2);
    // An existing id gets a new texture; an id without a record gets none.
    EXPECT_EQ(Surface_Create(6, 6, 2), 2);
    EXPECT_EQ(Surface_GetWidth(2), 6);
    EXPECT_EQ(Surface_Create(6, 6, 7), -1);
}

TEST_F(SurfaceStack, MissingSurfacesAreReportedByTheirOwnTexts)
{
    EXPECT_EQ(Error("surface_set_target", {3}),
              "Trying to set a surface target that does not exist.");
    for (const char* name : {"draw_surface", "surface_getpixel", "surface_get_texture"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Error(name, {3, 0, 0}), "Trying to use non-existing surface.");
    }
    EXPECT_EQ(Surface_GetStackDepth(), 0);
}

}  // namespace surface_stack_test
