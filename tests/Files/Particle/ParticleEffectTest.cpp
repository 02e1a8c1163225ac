// The built-in effects: the frame-rate factor, the recipes' particles (counts, speeds, lives,
// places, the black puff) and the two shared systems.
#include "ParticleFixture.h"

#include "Files/Variable/GameClock.h"
#include "Files/Variable/GameGlobals.h"

namespace particle_effect_test
{

using namespace runner;
using particletest::ParticleWorld;

namespace
{

class Effects : public ParticleWorld
{
protected:
    void SetUp() override
    {
        ParticleWorld::SetUp();
        savedFixed_ = g_gameClock.fixedFps;
        savedFps_ = g_gameGlobals.fps;
    }
    void TearDown() override
    {
        g_gameClock.fixedFps = savedFixed_;
        g_gameGlobals.fps = savedFps_;
        ParticleWorld::TearDown();
    }
    // A layered game at a fixed speed showing fps frames a second.
    void Speed(double rate, int32_t fps)
    {
        LayeredRoom();
        g_gameClock.fixedFps = rate;
        g_gameGlobals.fps = fps;
    }

private:
    double savedFixed_ = 0.0;
    int32_t savedFps_ = 0;
};

}  // namespace

TEST_F(Effects, TheSpeedFactorScalesFastGames)
{
    struct Case
    {
        double rate;
        int32_t fps;
        float f;
    };
    const Case cases[] = {
        {60, 60, 0.5f}, {60, 45, 30.0f / 45.0f}, {30, 30, 1.0f}, {60, 20, 1.0f}, {120, 110, 0.25f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.fps);
        Speed(c.rate, c.fps);
        EXPECT_FLOAT_EQ(Effect_SpeedFactor(), c.f);
        TearDown();
        SetUp();
    }
}

TEST_F(Effects, WeatherFillsTheRunningRoomAndAnOlderGameKeepsTheRoomsPace)
{
    // A game without layers paces its effects by the running room's speed.
    CGameRoom room;
    room.width = 400;
    room.height = 300;
    room.speed = 60;
    g_runningRoom = &room;
    RoomParticles_FillHooks();
    g_gameGlobals.fps = 60;
    EXPECT_FLOAT_EQ(Effect_SpeedFactor(), 0.5f);

    struct Case
    {
        int32_t kind, size, count;
        float left, right;  // where the drops start across the room
        int32_t life;       // a share of the room's height, at half speed
    };
    const Case cases[] = {{10, 2, 9, 0.0f, 480.0f, 120}, {11, 0, 1, -60.0f, 420.0f, 300}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Effect_Clear();
        Effect_Create(true, c.kind, 0, 0, c.size, 0);
        const int32_t above = Effect_AboveSystem();
        ASSERT_EQ(ParticleSystem_ParticleCount(above), c.count);
        for (int32_t i = 0; i < c.count; ++i)
        {
            EXPECT_GE(At(above, i).x, c.left);
            EXPECT_LT(At(above, i).x, c.right);
            EXPECT_GE(At(above, i).y, -30.0f);
            EXPECT_LT(At(above, i).y, -10.0f);
            EXPECT_EQ(At(above, i).life, c.life);
        }
    }

    // Without a running room, or with the room's services not wired (particles alone), there is
    // no room to fill and no room's pace to keep.
    for (const bool wired : {true, false})
    {
        SCOPED_TRACE(wired ? "no room" : "not wired");
        g_runningRoom = wired ? nullptr : &room;
        if (!wired)
        {
            g_particleRoomHooks = ParticleRoomHooks{};
        }
        Effect_Clear();
        Effect_Create(true, 10, 0, 0, 2, 0);
        EXPECT_EQ(ParticleSystem_ParticleCount(Effect_AboveSystem()), 0);
        EXPECT_FLOAT_EQ(Effect_SpeedFactor(), 1.0f);
    }
    g_runningRoom = nullptr;
}

TEST_F(Effects, ASmallExplosionAtSixtyFrames)
{
    Speed(60, 60);
    Effect_Create(false, 0, 100, 100, 0, 0x00FF00);
    const int32_t below = Effect_BelowSystem();
    ASSERT_TRUE(ParticleSystem_Exists(below));
    ASSERT_EQ(ParticleSystem_ParticleCount(below), 21);
    for (int32_t i = 0; i < 20; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(At(below, i).speed, 1.0f);
        EXPECT_GE(At(below, i).life, 20);
        EXPECT_LE(At(below, i).life, 30);
        EXPECT_EQ(At(below, i).colour, 0x00FF00u);
    }
    EXPECT_FLOAT_EQ(ParticleType_Get(At(below, 0).type)->speedIncrease, -0.05f);
    // The second type's puff is black whatever the colour asked for.
    EXPECT_EQ(At(below, 20).colour, 0u);
    EXPECT_EQ(At(below, 20).life, 30);
    EXPECT_EQ(Particle_CountTypes(), 35);
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_AboveSystem()), 0);
}

TEST_F(Effects, RecipesMakeTheirParticlesInTheirSystems)
{
    Speed(30, 30);
    Effect_Create(false, 4, 100, 100, 2, 0xFF);
    const int32_t below = Effect_BelowSystem();
    ASSERT_EQ(ParticleSystem_ParticleCount(below), 16);
    for (int32_t i = 0; i < 16; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GE(At(below, i).x, 70.0f);
        EXPECT_LE(At(below, i).x, 129.0f);
        EXPECT_GE(At(below, i).y, 70.0f);
        EXPECT_LE(At(below, i).y, 129.0f);
        EXPECT_EQ(At(below, i).life, 50);
    }
    Effect_Create(true, 3, 10, 10, 1, 0xFF);
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_AboveSystem()), 150);
    EXPECT_EQ(At(Effect_AboveSystem(), 0).type, Effect_CachedType(3, 1));

    // An unknown kind makes nothing; clearing empties both systems but keeps them.
    Effect_Create(true, 12, 0, 0, 1, 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_AboveSystem()), 150);
    Effect_Clear();
    EXPECT_EQ(ParticleSystem_ParticleCount(below), 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_AboveSystem()), 0);
    EXPECT_TRUE(ParticleSystem_Exists(below));

    // A destroyed system is made again; freed types are made again on the next call.
    ParticleSystem_Destroy(below);
    ParticleType_FreeAll();
    Effect_Create(false, 6, 0, 0, 0, 0);
    EXPECT_TRUE(ParticleSystem_Exists(Effect_BelowSystem()));
    EXPECT_EQ(Particle_CountTypes(), 35);
    ASSERT_EQ(ParticleSystem_ParticleCount(Effect_BelowSystem()), 1);
    EXPECT_FLOAT_EQ(At(Effect_BelowSystem(), 0).size, 0.4f);
}

TEST_F(Effects, TheSystemsSitAboveAndBelowTheRoom)
{
    Speed(30, 30);
    Effect_Create(true, 12, 0, 0, 1, 0);
    EXPECT_FLOAT_EQ(ParticleSystem_Get(Effect_BelowSystem())->depth, 50.0f);
    EXPECT_FLOAT_EQ(ParticleSystem_Get(Effect_AboveSystem())->depth, -15000.0f);
    Particle_ProcessDeferredDepths();
    ASSERT_NE(LayerOfSystem(Effect_AboveSystem()), nullptr);
    EXPECT_EQ(LayerOfSystem(Effect_AboveSystem())->depth, -15000);
}

}  // namespace particle_effect_test
