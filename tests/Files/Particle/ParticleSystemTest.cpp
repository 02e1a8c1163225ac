// Particle systems and emitters: slot reuse, particle creation and its messages, bursts with
// their regions and chances, streams, and the layer elements of layered rooms (depth changes
// after the flush, clearing, named layers across a room change).
#include "ParticleFixture.h"

#include "Files/Code/ValueTestSupport.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Room/DeferredInstances.h"

#include <cmath>
#include <string>

namespace particle_system_test
{

using namespace runner;
using particletest::ParticleWorld;

namespace
{

// Shares the fixture's SetUp, which empties the tables and seeds the generator with 1234. Handles
// therefore count up from 0 in each test, and the tests that count random outcomes repeat exactly.
class ParticleSystems : public ParticleWorld
{};

}  // namespace

TEST_F(ParticleSystems, SlotsAreReusedEmpty)
{
    const int32_t t = ParticleType_Create();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ParticleSystem_Create(-1, true), i);
    }
    // The particles and the emitter give slot 1 contents, so a reused slot that kept its old state
    // would show up below.
    ParticleSystem_CreateParticles(1, 0, 0, t, 5);
    EXPECT_EQ(ParticleEmitter_Create(1), 0);
    EXPECT_EQ(Particle_CountEmitters(), 1);
    ParticleSystem_Destroy(1);
    // Destroying the system takes its emitter with it: the total drops from 1 to 0 without a call
    // to ParticleEmitter_Destroy.
    EXPECT_EQ(Particle_CountSystems(), 2);
    EXPECT_EQ(Particle_CountEmitters(), 0);
    // Slots 0 and 2 are still live, so the hole at 1 is filled before the table grows to 3.
    EXPECT_EQ(ParticleSystem_Create(-1, true), 1);
    EXPECT_EQ(ParticleSystem_ParticleCount(1), 0);
    EXPECT_FALSE(ParticleEmitter_Exists(1, 0));

    // An emitter slot comes back with a zero region.
    EXPECT_EQ(ParticleEmitter_Create(1), 0);
    // Emitter 1 stays alive while 0 is destroyed, so the next create has to fill the gap at 0
    // rather than append.
    EXPECT_EQ(ParticleEmitter_Create(1), 1);
    ParticleEmitter_SetRegion(1, 0, 1, 2, 3, 4, 1, 2);
    ParticleEmitter_Destroy(1, 0);
    EXPECT_FALSE(ParticleEmitter_Exists(1, 0));
    EXPECT_EQ(ParticleEmitter_Create(1), 0);
    // The region set above had xMax 2 and shape 1, so zeros here mean the slot was reset and not
    // merely marked as live again.
    const ParticleEmitter& e = ParticleSystem_Get(1)->emitters[0];
    EXPECT_FLOAT_EQ(e.xMax, 0.0f);
    EXPECT_EQ(e.shape, 0);
    // Without a system 7 there is nothing to own the emitter, and the result is -1 instead of a
    // handle.
    EXPECT_EQ(ParticleEmitter_Create(7), -1);
}

TEST_F(ParticleSystems, CreationAppendsNewestLastAndLogsMissingHandles)
{
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t t = ParticleType_Create();
    ParticleSystem_CreateParticles(s, 1, 2, t, 150);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 150);
    // The array may be longer than the number of live particles, so only indices below
    // ParticleCount are meaningful.
    EXPECT_GE(ParticleSystem_Get(s)->particles.size(), 150u);
    // A negative count, an unknown type and an unknown system each add nothing; the count stays at
    // 150.
    ParticleSystem_CreateParticles(s, 0, 0, t, -4);
    ParticleSystem_CreateParticles(s, 0, 0, t + 1, 3);
    ParticleSystem_CreateParticles(s + 1, 0, 0, t, 3);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 150);
    EXPECT_EQ(ParticleSystem_ParticleCount(s + 1), 0);

    // The colour form draws the same numbers and then paints the particles.
    ParticleType_SetColourMix(t, 0x000000, 0xFFFFFF);
    // The open speed range makes the speed depend on a random draw, so equal speeds after equal
    // seeds show that both forms consume the generator alike.
    ParticleType_SetSpeed(t, 0, 10, 0, 0);
    Random_SetSeed(3);
    ParticleSystem_CreateParticles(s, 0, 0, t, 1);
    Random_SetSeed(3);
    ParticleSystem_CreateParticlesColour(s, 0, 0, t, 0x123456, 1);
    // The 150 earlier particles hold indices 0 to 149, so the plain particle is 150 and the
    // painted one 151.
    EXPECT_FLOAT_EQ(At(s, 150).speed, At(s, 151).speed);
    EXPECT_EQ(At(s, 151).colour, 0x123456u);
    EXPECT_NE(At(s, 150).colour, 0x123456u);
    ParticleSystem_ClearParticles(s);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 0);
}

TEST_F(ParticleSystems, BurstsFillTheirRegions)
{
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t t = ParticleType_Create();
    const int32_t e = ParticleEmitter_Create(s);
    struct Case
    {
        int32_t shape, distribution;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{1, 2}, Case{2, 1}, Case{3, 0}, Case{3, 2}})
    {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " dist " << c.distribution);
        ParticleSystem_ClearParticles(s);
        ParticleEmitter_SetRegion(s, e, 0, 100, 0, 50, c.shape, c.distribution);
        ParticleEmitter_Burst(s, e, t, 400);
        // An ASSERT, because the loop below indexes 400 particles and must not run on a shorter
        // list.
        ASSERT_EQ(ParticleSystem_ParticleCount(s), 400);
        for (int32_t i = 0; i < 400; ++i)
        {
            // Scales the 100 x 50 region to -0.5..0.5 on both axes, so one formula per shape is
            // enough: x = 75 gives u = 0.25 and y = 25 gives v = 0.
            const float u = At(s, i).x / 100.0f - 0.5f;
            const float v = At(s, i).y / 50.0f - 0.5f;
            ASSERT_GE(At(s, i).x, 0.0f);
            ASSERT_LE(At(s, i).x, 100.0f);
            if (c.shape == 1)
            {
                // An ellipse touching the region's sides has radius 0.5 here, so the squared
                // distance is at most 0.25; the rest is slack for float rounding.
                ASSERT_LE(u * u + v * v, 0.2501f);
            }
            else if (c.shape == 2)
            {
                // The diamond joins the midpoints of the sides: x = 75, y = 37.5 gives 0.25 + 0.25
                // and lies just on its edge.
                ASSERT_LE(std::fabs(u) + std::fabs(v), 0.5001f);
            }
            else if (c.shape == 3)
            {
                // The line runs from (0, 0) to (100, 50), so x = 60 must come with y = 30.
                ASSERT_NEAR(At(s, i).y, At(s, i).x / 2.0f, 1e-3f);
            }
        }
    }
}

TEST_F(ParticleSystems, ANegativeBurstIsAOneInNChance)
{
    const int32_t s = ParticleSystem_Create(-1, true);
    const int32_t t = ParticleType_Create();
    const int32_t e = ParticleEmitter_Create(s);
    for (int i = 0; i < 4000; ++i)
    {
        ParticleEmitter_Burst(s, e, t, -4);
    }
    // 4000 tries at one in four average 1000 with a standard deviation of about 27, so 120 leaves
    // more than four deviations of room.
    EXPECT_NEAR(ParticleSystem_ParticleCount(s), 1000, 120);
    // A destroyed emitter neither bursts nor streams, though its stream can still be set.
    ParticleSystem_ClearParticles(s);
    ParticleEmitter_Destroy(s, e);
    ParticleEmitter_Burst(s, e, t, 5);
    ParticleEmitter_Stream(s, e, t, 5);
    // The destroyed emitter's slot remains in the array, which is why it can still be read by
    // index and its number written.
    EXPECT_EQ(ParticleSystem_Get(s)->emitters[0].number, 5);
    // Streams emit during the update, so this is the step that would produce five particles if the
    // emitter were live.
    ParticleSystem_Update(s);
    EXPECT_EQ(ParticleSystem_ParticleCount(s), 0);
}

TEST_F(ParticleSystems, ADepthChangeMovesTheElementAtTheFlush)
{
    // Must precede the creation: it turns on layered mode and fills the hooks through which a new
    // system gets its layer element.
    LayeredRoom();
    const int32_t s = ParticleSystem_Create(-1, true);
    ASSERT_NE(LayerOfSystem(s), nullptr);
    EXPECT_EQ(LayerOfSystem(s)->depth, 0);
    EXPECT_TRUE(LayerOfSystem(s)->managed);

    ParticleSystem_SetDepth(s, 10.7f);
    EXPECT_FLOAT_EQ(ParticleSystem_Get(s)->depth, 10.7f);
    // The system's own depth changes at once, but its element stays on the old layer until the
    // deferred work runs.
    EXPECT_EQ(LayerOfSystem(s)->depth, 0);
    ProcessDeferredInstances();
    ASSERT_NE(LayerOfSystem(s), nullptr);
    // Layer depths are whole numbers, so 10.7 becomes 10 here while the system keeps its fraction.
    EXPECT_EQ(LayerOfSystem(s)->depth, 10);
    EXPECT_FLOAT_EQ(ParticleSystem_Get(s)->depth, 10.7f);
    EXPECT_EQ(ParticleSystem_GetLayer(s), LayerOfSystem(s)->id);
}

TEST_F(ParticleSystems, ClearAndLayerMovesInALayeredRoom)
{
    CGameRoom& room = LayeredRoom();
    CRoomLayer* deep = RoomLayers_CreateLayer(&room, 100, "Deep");
    const int32_t s = ParticleSystem_Create(deep->id, false);
    ASSERT_GE(s, 0);
    EXPECT_EQ(LayerOfSystem(s), deep);
    // A system made on a given layer takes over that layer's depth.
    EXPECT_FLOAT_EQ(ParticleSystem_Get(s)->depth, 100.0f);
    // An unknown layer id makes the creation fail; there is no fallback to a managed layer as in
    // SetLayer below.
    EXPECT_EQ(ParticleSystem_Create(deep->id + 50, true), -1);

    // Clearing sends it back to a managed layer at depth 0.
    ParticleSystem_Clear(s, true);
    EXPECT_FLOAT_EQ(ParticleSystem_Get(s)->depth, 0.0f);
    ASSERT_NE(LayerOfSystem(s), nullptr);
    EXPECT_TRUE(LayerOfSystem(s)->managed);
    EXPECT_EQ(LayerOfSystem(s)->depth, 0);

    ParticleSystem_SetLayer(s, deep->id);
    // No flush is needed here, unlike after a depth change. The move also sets the depth back to
    // 100, which the last check relies on.
    EXPECT_EQ(LayerOfSystem(s), deep);
    // A layer that does not exist leaves it on a managed layer at its depth.
    ParticleSystem_SetLayer(s, 999);
    ASSERT_NE(LayerOfSystem(s), nullptr);
    EXPECT_TRUE(LayerOfSystem(s)->managed);
    EXPECT_EQ(LayerOfSystem(s)->depth, 100);
}

TEST_F(ParticleSystems, WithoutTheRoomsServicesASystemKeepsNoElement)
{
    CGameRoom& room = LayeredRoom();
    CRoomLayer* deep = RoomLayers_CreateLayer(&room, 100, "Deep");
    // Particles alone: the room's layer lifecycle is not wired, as between rooms.
    g_particleRoomHooks = ParticleRoomHooks{};
    const int32_t s = ParticleSystem_Create(-1, true);
    // The system itself is still created; it just has no element, marked by -1.
    ASSERT_GE(s, 0);
    EXPECT_EQ(ParticleSystem_Get(s)->layerElement, -1);
    // No room is the layer built-ins' target, so no layer of it is found.
    EXPECT_EQ(ParticleSystem_Create(deep->id, true), -1);
    // These calls go through the layer move, the queued depth change with its flush, and the
    // clear; none of them may attach an element while the hooks are empty.
    ParticleSystem_SetLayer(s, deep->id);
    ParticleSystem_SetDepth(s, 10.0f);
    Particle_ProcessDeferredDepths();
    ParticleSystem_Clear(s, true);
    EXPECT_EQ(ParticleSystem_Get(s)->layerElement, -1);
    EXPECT_EQ(ParticleSystem_GetLayer(s), -1);
    EXPECT_EQ(deep->elementCount, 0);
    ParticleSystem_Destroy(s);
    EXPECT_FALSE(ParticleSystem_Exists(s));
}

TEST_F(ParticleSystems, NamedLayersCarrySystemsAcrossARoomChange)
{
    CGameRoom& room = LayeredRoom();
    CRoomLayer* fx = RoomLayers_CreateLayer(&room, 40, "FX");
    const int32_t kept = ParticleSystem_Create(fx->id, true);
    // The last argument decides survival: true keeps the system across the room change, false lets
    // it end with the room.
    const int32_t lost = ParticleSystem_Create(fx->id, false);
    const int32_t managed = ParticleSystem_Create(-1, true);
    ParticleSystem_SetDepth(managed, -5);
    Particle_ProcessDeferredDepths();

    // Runs before the layers are cleared: it removes the non-persistent system and detaches the
    // kept one, which then holds no element of the old room.
    Particle_RoomEnd();
    EXPECT_FALSE(ParticleSystem_Exists(lost));
    EXPECT_EQ(ParticleSystem_Get(kept)->layerElement, -1);
    // The same room object now plays the next room. The old layer is gone, so fx must not be used
    // from here on.
    RoomLayers_ClearRoom(&room);

    // The next room has no layer named FX: it is made at the system's depth.
    Particle_RoomStart();
    CRoomLayer* made = LayerOfSystem(kept);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->name.has_value());
    EXPECT_EQ(*made->name, "FX");
    // The 40 comes from the system, which took it from the first FX layer when it was created.
    EXPECT_EQ(made->depth, 40);
    ASSERT_NE(LayerOfSystem(managed), nullptr);
    EXPECT_TRUE(LayerOfSystem(managed)->managed);
    EXPECT_EQ(LayerOfSystem(managed)->depth, -5);
}

}  // namespace particle_system_test
