// The effects manager's pool of temporary surfaces through the real device headless: surfaces of
// equal size are reused once released, a surface unused for two frame steps is freed, and a
// surface that went away is dropped.
#include "Files/Shader/TempSurfacePool.h"
#include "SurfaceTestSupport.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Warning: temporary surface " + std::to_string(b) +
                  " released but it was not in use\n");
    Surface_Free(c, false);
    EffectsManager_AgeTempSurfaces();
    EXPECT_EQ(EffectsManager_TempSurfaces().size(), 2u);
    const int again = EffectsManager_AcquireTempSurface(4, 2);
    EXPECT_NE(again, c);
    EXPECT_TRUE(Surface_Exists(again));
}
