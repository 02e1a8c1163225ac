// The effects manager's pool of temporary surfaces through the real device headless: surfaces of
// equal size are reused once released, a surface unused for two frame steps is freed, and a
// surface that went away is dropped; in a game the runner's own frame step ages the pool.
#include "Files/Shader/TempSurfacePool.h"
#include "Files/Sprite/SpriteGame.h"
#include "SurfaceTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace temp_surface_pool_test
{

using namespace runner;

namespace
{

class TempSurfacePool : public surfacetest::SurfaceTest
{
protected:
    void TearDown() override
    {
        EffectsManager_FreeTempSurfaces();
        SurfaceTest::TearDown();
    }
};

}  // namespace

TEST_F(TempSurfacePool, SurfacesOfASizeAreReusedAndAgeOutAfterTwoSteps)
{
    // A surface made and freed before: the pool's surfaces take new ids, never a freed one.
    const int gone = Surface_Create(8, 8, -1);
    Surface_Free(gone, false);

    const int a = EffectsManager_AcquireTempSurface(8, 8);
    const int b = EffectsManager_AcquireTempSurface(8, 8);  // a is in use
    const int c = EffectsManager_AcquireTempSurface(4, 2);
    ASSERT_GE(a, 0);
    EXPECT_GT(a, gone);
    EXPECT_NE(b, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(Surface_GetWidth(c), 4);
    EXPECT_EQ(Surface_GetHeight(c), 2);

    EffectsManager_ReleaseTempSurface(a);
    const int d = EffectsManager_AcquireTempSurface(4, 4);  // a is free but of another size
    EXPECT_NE(d, a);
    EXPECT_EQ(EffectsManager_AcquireTempSurface(8, 8), a);  // reused in the same frame
    ASSERT_EQ(EffectsManager_TempSurfaces().size(), 4u);

    // a released at frame f stays through the steps that end f and f + 1, and goes after that;
    // surfaces in use stay however old.
    EffectsManager_ReleaseTempSurface(a);
    const int32_t released = EffectsManager_GetFrame();
    for (int step = 1; step <= 2; ++step)
    {
        EffectsManager_AgeTempSurfaces();
        EffectsManager_AdvanceFrame();
        EXPECT_TRUE(Surface_Exists(a)) << step;
    }
    EXPECT_EQ(EffectsManager_GetFrame() - released, 2);
    EffectsManager_AgeTempSurfaces();
    EXPECT_FALSE(Surface_Exists(a));
    EXPECT_EQ(EffectsManager_TempSurfaces().size(), 3u);
    EXPECT_TRUE(Surface_Exists(b));

    // Releasing a surface that is not in use only warns; a surface freed elsewhere is dropped.
    EffectsManager_ReleaseTempSurface(b);
    testing::internal::CaptureStdout();
    EffectsManager_ReleaseTempSurface(b);
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "Warning: temporary surface " + std::to_string(b) + " released but it was not in use\n");
    Surface_Free(c, false);
    EffectsManager_AgeTempSurfaces();
    EXPECT_EQ(EffectsManager_TempSurfaces().size(), 2u);
    const int again = EffectsManager_AcquireTempSurface(4, 2);
    EXPECT_NE(again, c);
    EXPECT_TRUE(Surface_Exists(again));
}

TEST(TempSurfacePoolGame, TheFrameStepAgesThePool)
{
    static int s_steps = 0;
    static int s_surface = -1;
    static int32_t s_firstFrame = 0;
    static int32_t s_lastFrame = 0;
    static std::vector<bool> s_exists;
    s_steps = 0;
    s_exists.clear();
    static NameIdSlot slot = {"kfl_pool_Step", 100000};
    spritegame::Game game;
    wadgen::ObjectType object;
    object.name = "obj_pool";
    object.events = {{kEventStep, 0, 0}};
    game.objects = {object};
    game.room.width = 16;
    game.room.height = 16;
    game.room.instances = {wadgen::RoomInstance{}};
    // Step 1 borrows a surface and gives it back; steps 2 to 4 look for it.
    game.rows = {{"kfl_pool_Step", AsGameFunction(+[](VKObjectBase*, VKObjectBase*) {
                      ++s_steps;
                      if (s_steps == 1)
                      {
                          s_firstFrame = EffectsManager_GetFrame();
                          s_surface = EffectsManager_AcquireTempSurface(4, 4);
                          EffectsManager_ReleaseTempSurface(s_surface);
                          return;
                      }
                      s_exists.push_back(Surface_Exists(s_surface));
                      if (s_steps == 4)
                      {
                          s_lastFrame = EffectsManager_GetFrame();
                          g_pendingRoom = -100;
                      }
                  }),
                  &slot}};
    std::string printed;
    EXPECT_EQ(spritegame::RunGame(game, &printed), 0) << printed;
    EXPECT_GE(s_surface, 0);
    EXPECT_EQ(s_lastFrame - s_firstFrame, 3);
    EXPECT_EQ(s_exists, (std::vector<bool>{true, true, false}));
    EffectsManager_FreeTempSurfaces();
}

}  // namespace temp_surface_pool_test
