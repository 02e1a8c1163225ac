// The particle update (ageing, death and step particles, motion with gravity, looks over the
// life) and the drawing into the vertex batch (quad corners, colour words, draw order, the pass
// that stops at a bad shape).
#include "ParticleFixture.h"

#include "Files/Code/ValueTestSupport.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace particle_update_test
{

using namespace runner;
using particletest::ParticleWorld;

namespace
{

class ParticleUpdate : public ParticleWorld
{};

std::vector<Vertex24> g_seen;

void Observe(int, uint32_t format, const CTexture*, std::span<const std::byte> bytes, int count)
{
    if (format != kVertexFormat24)
    {
        return;
    }
    const size_t at = g_seen.size();
    g_seen.resize(at + static_cast<size_t>(count));
    std::memcpy(&g_seen[at], bytes.data(), static_cast<size_t>(count) * sizeof(Vertex24));
}

// The vertices a system's draw sends to the batch.
std::vector<Vertex24> DrawnVertices(int32_t system)
{
    g_seen.clear();
    VertexBatch_SetObserver(&Observe);
    ParticleSystem_DrawIt(system);
    VertexBatch_Flush();
    VertexBatch_SetObserver(nullptr);
    return g_seen;
}

}  // namespace

TEST_F(ParticleUpdate, ParticlesAgeAndLeaveTheirDeathParticles)
{
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t a = ParticleType_Create();
    const int32_t b = ParticleType_Create();
    ParticleType_SetLife(a, 1, 1);
    ParticleType_SetSpeed(a, 3, 3, 0, 0);
    ParticleType_SetDeath(a, 3, b);
    ParticleSystem_CreateParticles(s, 10, 20, a, 2);
    // A life of 1 ends in the first update, before the particle moves.
    ParticleSystem_Update(s);
    ASSERT_EQ(ParticleSystem_ParticleCount(s), 6);
    for (int32_t i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(At(s, i).type, b);
        EXPECT_FLOAT_EQ(At(s, i).x, 10.0f);
        EXPECT_FLOAT_EQ(At(s, i).y, 20.0f);
        // Born during the pass: aged from the next update on.
        EXPECT_EQ(At(s, i).age, 0);
    }
    ParticleSystem_Update(s);
    EXPECT_EQ(At(s, 0).age, 1);

    // A life of 0 dies in the first update as well; a destroyed type's particles still age.
    const int32_t c = ParticleType_Create();
    ParticleType_SetLife(c, 0, 0);
    ParticleSystem_ClearParticles(s);
    ParticleType_SetLife(b, 2, 2);
    ParticleSystem_CreateParticles(s, 0, 0, c, 1);
    ParticleSystem_CreateParticles(s, 0, 0, b, 1);
    ParticleType_Destroy(b);
    ParticleSystem_Update(s);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 1);
    ParticleSystem_Update(s);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 0);
}

TEST_F(ParticleUpdate, ATypeThatStepsIntoItselfIsRefused)
{
    ParticleSystem_FreeAll();
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t t = ParticleType_Create();
    ParticleType_SetLife(t, 10, 10);
    ParticleType_SetStep(t, 1, t);
    ParticleSystem_CreateParticles(s, 0, 0, t, 3);
    EXPECT_EQ(test::ErrorOf([&] { ParticleSystem_Update(s); }),
              "Error: a particle cannot spawn another of the same type");
    // The pass ends at the error without spawning; the particles it did not reach live on.
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 3);
    ParticleType_Destroy(t);
}

TEST_F(ParticleUpdate, ATypeThatDiesIntoItselfIsAnEndlessEffect)
{
    // Each particle lives one step and dies into two of its own type, which start ageing in the
    // next update: the count doubles at every update, and no error is raised.
    ParticleSystem_FreeAll();
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t t = ParticleType_Create();
    ParticleType_SetLife(t, 1, 1);
    ParticleType_SetDeath(t, 2, t);
    ParticleSystem_CreateParticles(s, 0, 0, t, 3);
    for (const int32_t expected : {6, 12, 24})
    {
        SCOPED_TRACE(expected);
        EXPECT_EQ(test::ErrorOf([&] { ParticleSystem_Update(s); }), "");
        EXPECT_EQ(ParticleSystem_ParticleCount(s), expected);
    }
    ParticleType_Destroy(t);
}

TEST_F(ParticleUpdate, NegativeStepNumbersAreAChance)
{
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t a = ParticleType_Create();
    const int32_t b = ParticleType_Create();
    ParticleType_SetLife(b, 1, 1);
    ParticleType_SetStep(a, -10, b);
    ParticleSystem_CreateParticles(s, 0, 0, a, 1000);
    ParticleSystem_Update(s);
    EXPECT_NEAR(ParticleSystem_ParticleCount(s) - 1000, 100, 35);
}

TEST_F(ParticleUpdate, GravityIsAbsorbedIntoSpeedAndDirection)
{
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t t = ParticleType_Create();
    ParticleType_SetSpeed(t, 2, 2, 0, 0);
    ParticleType_SetGravity(t, 0.5f, 270);
    ParticleSystem_CreateParticles(s, 0, 0, t, 1);
    ParticleSystem_Update(s);
    const Particle& p = At(s, 0);
    EXPECT_NEAR(p.speed, std::sqrt(4.25), 1e-5);
    EXPECT_NEAR(p.direction, 360.0 - std::atan2(0.5, 2.0) * 180.0 / 3.14159265358979, 1e-3);
    EXPECT_NEAR(p.direction, 345.96, 0.01);
    EXPECT_GT(p.x, 1.9f);
    EXPECT_GT(p.y, 0.4f);  // down the screen

    // A speed decrease stops at 0: no backwards motion.
    const int32_t slow = ParticleType_Create();
    ParticleType_SetSpeed(slow, 0.5f, 0.5f, -1, 0);
    ParticleSystem_CreateParticles(s, 5, 5, slow, 1);
    ParticleSystem_Update(s);
    EXPECT_FLOAT_EQ(At(s, 1).speed, 0.0f);
    EXPECT_FLOAT_EQ(At(s, 1).x, 5.0f);
}

TEST_F(ParticleUpdate, LooksFollowTheLife)
{
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t t = ParticleType_Create();
    ParticleType_SetLife(t, 100, 100);
    ParticleType_SetColour3(t, 0x000000, 0x0000C8, 0x00C8C8);
    ParticleType_SetAlpha3(t, 1.0f, 0.5f, 0.0f);
    ParticleType_SetSize(t, 1, 1, -0.3f, 0);
    const int32_t mix = ParticleType_Create();
    ParticleType_SetColourMix(mix, 0x000000, 0xFFFFFF);
    ParticleSystem_CreateParticles(s, 0, 0, t, 1);
    ParticleSystem_CreateParticles(s, 0, 0, mix, 1);
    const uint32_t born = At(s, 1).colour;
    for (int step = 1; step <= 75; ++step)
    {
        ParticleSystem_Update(s);
        if (step == 25)
        {
            EXPECT_EQ(At(s, 0).colour, 0x000064u);  // halfway from start to middle
            EXPECT_FLOAT_EQ(At(s, 0).alpha, 0.75f);
            EXPECT_FLOAT_EQ(At(s, 0).size, 0.0f);
        }
    }
    EXPECT_EQ(At(s, 0).colour, 0x0064C8u);  // halfway from middle to end
    EXPECT_FLOAT_EQ(At(s, 0).alpha, 0.25f);
    EXPECT_EQ(At(s, 1).colour, born);
}

TEST_F(ParticleUpdate, AShapeQuadCoversItsTruncatedCentre)
{
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t t = ParticleType_Create();
    ParticleType_SetColour1(t, 0x336699);
    ParticleType_SetAlpha1(t, 0.5f);
    ParticleSystem_SetPosition(s, 10, 10);
    ParticleSystem_CreateParticles(s, 5.7f, 3.2f, t, 1);
    const std::vector<Vertex24> v = DrawnVertices(s);
    ASSERT_EQ(v.size(), 6u);
    const float xs[6] = {-17, 47, 47, 47, -17, -17};
    const float ys[6] = {-19, -19, 45, 45, 45, -19};
    const float us[6] = {0, 1, 1, 1, 0, 0};
    const float vs[6] = {0, 0, 1, 1, 1, 0};
    for (int k = 0; k < 6; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(v[k].x, xs[k]);
        EXPECT_FLOAT_EQ(v[k].y, ys[k]);
        EXPECT_FLOAT_EQ(v[k].u, us[k]);
        EXPECT_FLOAT_EQ(v[k].v, vs[k]);
        EXPECT_EQ(v[k].colour, 0x7F336699u);
    }
    // A quarter turn swaps the quad's axes about the centre.
    ParticleType_SetOrientation(t, 90, 90, 0, 0, false);
    ParticleType_SetScale(t, 1, 0.5f);
    ParticleSystem_ClearParticles(s);
    ParticleSystem_CreateParticles(s, 5.7f, 3.2f, t, 1);
    const std::vector<Vertex24> turned = DrawnVertices(s);
    ASSERT_EQ(turned.size(), 6u);
    EXPECT_NEAR(turned[0].x, 15 - 16, 1e-3);  // top-left (-32, -16) turned
    EXPECT_NEAR(turned[0].y, 13 + 32, 1e-3);
}

TEST_F(ParticleUpdate, DrawOrderAndABadShapeStopThePass)
{
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t t = ParticleType_Create();
    ParticleSystem_CreateParticles(s, 100, 0, t, 1);
    ParticleSystem_CreateParticles(s, 200, 0, t, 1);
    EXPECT_FLOAT_EQ(DrawnVertices(s).at(0).x, 100 - 32);
    ParticleSystem_SetDrawOrder(s, false);
    EXPECT_FLOAT_EQ(DrawnVertices(s).at(0).x, 200 - 32);

    const int32_t bad = ParticleType_Create();
    ParticleType_SetShape(bad, 20);
    ParticleSystem_SetDrawOrder(s, true);
    ParticleSystem_CreateParticles(s, 300, 0, bad, 1);
    ParticleSystem_CreateParticles(s, 400, 0, t, 1);
    EXPECT_EQ(DrawnVertices(s).size(), 12u);
}

TEST_F(ParticleUpdate, TheDepthWalkVisitsDrawnSystemsFromTheDeepest)
{
    const int32_t a = ParticleSystem_Create(-1, true);
    const int32_t b = ParticleSystem_Create(-1, true);
    const int32_t c = ParticleSystem_Create(-1, true);
    ParticleSystem_SetDepth(a, 5);
    ParticleSystem_SetDepth(b, 50);
    ParticleSystem_SetDepth(c, 500);
    ParticleSystem_SetAutomaticDraw(c, false);
    EXPECT_FLOAT_EQ(Particle_GetMaxDepth(), 50.0f);
    EXPECT_FLOAT_EQ(Particle_GetNextDepthBelow(50), 5.0f);
    EXPECT_FLOAT_EQ(Particle_GetNextDepthBelow(5), kNoParticleDepth);
    Particle_ProcessDeferredDepths();
}

}  // namespace particle_update_test
