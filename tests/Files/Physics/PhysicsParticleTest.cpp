// The world's liquid particles: liquid poured into a box stays in it and settles, the group table
// and its queries, pending shapes, flags and categories, deletion, and the particle data written
// into a buffer, all in room pixels at a scale of 0.1 metres per pixel.
#include "Files/Buffer/IBuffer.h"
#include "Files/Physics/PhysicsWorld_Class.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace runner::physics_particle_test
{
namespace
{

constexpr float kScale = 0.1f;

class PhysicsParticles : public testing::Test
{
protected:
    // A group of one shape; its index.
    int32_t BoxGroup(float x, float y, float halfWidth, float halfHeight, int32_t category = 0,
                     uint32_t groupFlags = 0)
    {
        world.BeginParticleGroup(0, groupFlags, x, y, 0, 0, 0, 0, 0xFFFFFF, 1, 1, category);
        world.SetParticleGroupBox(halfWidth, halfHeight);
        return world.EndParticleGroup();
    }

    int32_t Count() const { return world.Particles().GetParticleCount(); }

    // A static open box in room pixels: walls from y -1000 down to the floor at `floor`, inner
    // faces at x = left and x = right.
    void Container(float left, float right, float floor)
    {
        b2BodyDef def;
        b2Body* body = world.World()->CreateBody(&def);
        b2PolygonShape wall;
        const float s = kScale;
        wall.SetAsBox(10 * s, (floor + 1000) * 0.5f * s,
                      b2Vec2((left - 10) * s, (floor - 1000) * 0.5f * s), 0);
        body->CreateFixture(&wall, 0);
        wall.SetAsBox(10 * s, (floor + 1000) * 0.5f * s,
                      b2Vec2((right + 10) * s, (floor - 1000) * 0.5f * s), 0);
        body->CreateFixture(&wall, 0);
        wall.SetAsBox((right - left) * 0.5f * s + 20 * s, 10 * s,
                      b2Vec2((left + right) * 0.5f * s, (floor + 10) * s), 0);
        body->CreateFixture(&wall, 0);
    }

    CPhysicsWorld world{kScale, 60};
};

struct Record
{
    uint32_t flags;
    float x, y, vx, vy;
    uint32_t colour;
    int32_t category;
};

// The records of all five fields, read back from the bytes a data call wrote.
std::vector<Record> Records(const IBuffer& buffer, size_t count)
{
    std::vector<Record> out(count);
    for (size_t i = 0; i < count; ++i)
    {
        static_assert(sizeof(Record) == 28);
        std::memcpy(&out[i], buffer.Data() + i * sizeof(Record), sizeof(Record));
    }
    return out;
}

TEST_F(PhysicsParticles, LiquidPouredIntoABoxStaysInsideAndSettles)
{
    world.SetGravity(0, 10);
    world.Particles().SetRadius(1.5f * kScale);
    Container(0, 100, 100);
    // A block of liquid dropped into the box, and a stream poured in from above for 100 frames.
    const int32_t block = BoxGroup(50, 30, 40, 20, 7);
    ASSERT_EQ(block, 0);
    const int32_t blockCount = world.GetParticleGroupCount(block);
    ASSERT_GT(blockCount, 500);
    int32_t outside = 0;
    for (int frame = 0; frame < 600; ++frame)
    {
        if (frame < 100)
        {
            world.CreateParticle(0, 50 + (frame % 5), 5, 0, 50, 0xFF0000, 1, 3);
        }
        world.Step(60, nullptr);
        const b2Vec2* p = world.Particles().GetPositionBuffer();
        for (int32_t i = 0; i < Count(); ++i)
        {
            const float x = p[i].x / kScale;
            const float y = p[i].y / kScale;
            outside += x > 0 && x < 100 && y < 100 ? 0 : 1;
        }
    }
    EXPECT_EQ(outside, 0) << "no particle ever went through a wall or the floor";
    ASSERT_EQ(Count(), blockCount + 100);
    // Settled: nothing moves faster than a few pixels a second, and it all lies at the bottom.
    for (int32_t i = 0; i < Count(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_LT(world.Particles().GetVelocityBuffer()[i].Length() / kScale, 10.0f);
        EXPECT_GT(world.Particles().GetPositionBuffer()[i].y / kScale, 55.0f);
    }
    EXPECT_EQ(world.GetParticleGroupCount(block), blockCount) << "the block kept its particles";

    // The group's data is the particles' state; its centre and velocity are their means.
    IBuffer buffer(28 * blockCount, kBufferFixed, 1);
    world.GetParticleGroupData(block, &buffer, 31);
    EXPECT_EQ(buffer.Position(), 0) << "the position is put back";
    const std::vector<Record> records = Records(buffer, static_cast<size_t>(blockCount));
    const int32_t first = world.ParticleGroup(block)->GetBufferIndex();
    double sx = 0;
    double sy = 0;
    double svy = 0;
    for (int32_t k = 0; k < blockCount; ++k)
    {
        SCOPED_TRACE(k);
        const Record& r = records[static_cast<size_t>(k)];
        const b2Vec2 p = world.Particles().GetPositionBuffer()[first + k];
        EXPECT_FLOAT_EQ(r.x, p.x / kScale);
        EXPECT_FLOAT_EQ(r.y, p.y / kScale);
        EXPECT_EQ(r.flags, 0u);
        EXPECT_EQ(r.colour, 0xFFFFFFFFu);
        EXPECT_EQ(r.category, 7);
        sx += r.x;
        sy += r.y;
        svy += r.vy;
    }
    EXPECT_NEAR(world.GetParticleGroupCentreX(block), sx / blockCount, 1e-2);
    EXPECT_NEAR(world.GetParticleGroupCentreY(block), sy / blockCount, 1e-2);
    EXPECT_NEAR(world.GetParticleGroupVelocityY(block), svy / blockCount, 1e-2);
    EXPECT_NEAR(world.GetParticleGroupCentreX(block), 50, 5) << "spread evenly over the floor";
}

TEST_F(PhysicsParticles, TheGroupTableReusesFreedSlotsAndGrowsByHalfAgain)
{
    world.Particles().SetRadius(0.5f * kScale);
    // Table sizes after each new group: 0 -> 1 -> 3 -> 6 -> 10.
    const size_t sizes[] = {1, 3, 3, 6, 6, 6, 10};
    for (int32_t g = 0; g < 7; ++g)
    {
        SCOPED_TRACE(g);
        EXPECT_EQ(BoxGroup(20.0f * g, 0, 2, 2, g + 1), g);
        EXPECT_EQ(static_cast<size_t>(world.ParticleGroupTableSize()), sizes[g]);
    }
    const int32_t counts[] = {world.GetParticleGroupCount(0), world.GetParticleGroupCount(2)};
    ASSERT_GT(counts[0], 0);
    world.DeleteParticleGroup(1);
    EXPECT_EQ(world.GetParticleGroupCount(1), 0);
    EXPECT_EQ(BoxGroup(200, 0, 2, 2, 9), 1) << "the freed slot is taken again";

    // Joining moves group 2's particles behind group 0's and frees slot 2.
    const int32_t total = Count();
    world.JoinParticleGroups(0, 2);
    world.JoinParticleGroups(0, 0);
    world.JoinParticleGroups(0, 99);
    EXPECT_EQ(world.ParticleGroup(2), nullptr);
    EXPECT_EQ(world.GetParticleGroupCount(0), counts[0] + counts[1]);
    EXPECT_EQ(Count(), total);
    IBuffer buffer(4 * (counts[0] + counts[1]), kBufferFixed, 1);
    world.GetParticleGroupData(0, &buffer, 16);
    for (int32_t k = 0; k < counts[0] + counts[1]; ++k)
    {
        int32_t category = 0;
        std::memcpy(&category, buffer.Data() + 4 * k, 4);
        EXPECT_EQ(category, k < counts[0] ? 1 : 3) << k;
    }
    // Every other group kept its own particles, wherever they now sit.
    IBuffer other(4 * world.GetParticleGroupCount(3), kBufferFixed, 1);
    world.GetParticleGroupData(3, &other, 16);
    int32_t category = 0;
    std::memcpy(&category, other.Data(), 4);
    EXPECT_EQ(category, 4);

    // A group whose particles are all deleted goes with them at the next step.
    world.DeleteParticlesInBox(60, 0, 5, 5);
    world.Step(60, nullptr);
    EXPECT_EQ(world.ParticleGroup(3), nullptr);
    EXPECT_EQ(world.GetParticleGroupCount(3), 0);
    EXPECT_NE(world.ParticleGroup(4), nullptr);
}

TEST_F(PhysicsParticles, PendingShapesFillTheirAreaOnTheParticleSpacing)
{
    // Radius 0.5 px: particles 0.75 px apart (0.075 m), on the world's grid.
    world.Particles().SetRadius(0.5f * kScale);
    struct Case
    {
        const char* what;
        void (*shape)(CPhysicsWorld&);
        int32_t count;  // -1: refused
    };
    const Case cases[] = {
        // Half extents 1 x 10 px: columns -0.75, 0, 0.75 and rows -9.75 .. 9.75.
        {"box (0, 10)", [](CPhysicsWorld& w) { w.SetParticleGroupBox(0, 10); }, 3 * 27},
        // Radius 1 px: the centre and its four nearest grid points; the diagonal ones lie
        // 1.06 px out.
        {"circle", [](CPhysicsWorld& w) { w.SetParticleGroupCircle(-1.0f); }, 5},
        {"a point on a circle does nothing",
         [](CPhysicsWorld& w) {
             w.SetParticleGroupCircle(1.0f);
             w.AddParticleGroupPoint(100, 100);
         },
         5},
        // The square -1 .. 1 px by its corners and side midpoints; a ninth point is ignored.
        {"polygon of 8 and a ninth",
         [](CPhysicsWorld& w) {
             w.SetParticleGroupPolygon();
             const float points[][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                        {1, 1},   {0, 1},  {-1, 1}, {-1, 0}};
             for (const auto& p : points)
             {
                 w.AddParticleGroupPoint(p[0], p[1]);
             }
             w.AddParticleGroupPoint(500, 500);
         },
         9},
        {"two points",
         [](CPhysicsWorld& w) {
             w.SetParticleGroupPolygon();
             w.AddParticleGroupPoint(0, 0);
             w.AddParticleGroupPoint(10, 0);
         },
         -1},
        {"three points on a line",
         [](CPhysicsWorld& w) {
             w.SetParticleGroupPolygon();
             for (int i = 0; i < 3; ++i)
             {
                 w.AddParticleGroupPoint(10.0f * i, 0);
             }
         },
         -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        world.BeginParticleGroup(0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0);
        c.shape(world);
        const int32_t before = Count();
        const int32_t tableSize = world.ParticleGroupTableSize();
        const char* refusal = nullptr;
        const int32_t group = world.EndParticleGroup(&refusal);
        if (c.count < 0)
        {
            EXPECT_EQ(group, -1);
            EXPECT_NE(refusal, nullptr);
            EXPECT_EQ(Count(), before) << "nothing was made";
            EXPECT_EQ(world.ParticleGroupTableSize(), tableSize);
            continue;
        }
        ASSERT_GE(group, 0);
        EXPECT_EQ(world.GetParticleGroupCount(group), c.count);
        world.DeleteParticleGroup(group);
        world.Step(60, nullptr);
    }

    // A shape that would hold more particles than a group may have is refused.
    world.BeginParticleGroup(0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0);
    world.SetParticleGroupBox(1e6f, 1e6f);
    EXPECT_EQ(world.EndParticleGroup(), -1);
    EXPECT_EQ(Count(), 0);
}

TEST_F(PhysicsParticles, AGroupsAngleIsStoredNegatedAndARigidGroupTurnsAsOne)
{
    world.SetGravity(0, 0);
    world.Particles().SetRadius(1.0f * kScale);
    // Begun at 90 degrees turning at 90 degrees a second, moving right at 30 px/s, centred on a
    // point of the particle grid (1.5 px apart).
    world.BeginParticleGroup(0, kParticleGroupRigid, 90, 90, 90, 30, 0, 90, 0x0000FF, 0.5f, 1, 0);
    world.SetParticleGroupBox(10, 5);
    const int32_t rigid = world.EndParticleGroup();
    ASSERT_EQ(rigid, 0);
    EXPECT_NEAR(world.GetParticleGroupAngle(rigid), -90, 1e-3) << "read back as stored";
    EXPECT_NEAR(world.GetParticleGroupAngularVelocity(rigid), 90, 1e-2);
    EXPECT_NEAR(world.GetParticleGroupVelocityX(rigid), 30, 0.05);
    EXPECT_NEAR(world.GetParticleGroupVelocityY(rigid), 0, 0.05);
    EXPECT_NEAR(world.GetParticleGroupX(rigid), 90, 1e-4);
    EXPECT_NEAR(world.GetParticleGroupY(rigid), 90, 1e-4);
    EXPECT_NEAR(world.GetParticleGroupCentreX(rigid), 90, 0.05);
    const float mass = world.GetParticleGroupMass(rigid);
    EXPECT_GT(mass, 0);
    EXPECT_GT(world.GetParticleGroupInertia(rigid), 0);
    // One second later it has turned a quarter and moved 30 px with its particles.
    for (int frame = 0; frame < 60; ++frame)
    {
        world.Step(60, nullptr);
    }
    EXPECT_NEAR(world.GetParticleGroupAngle(rigid), 0, 3);
    EXPECT_NEAR(world.GetParticleGroupX(rigid), 120, 2);
    EXPECT_NEAR(world.GetParticleGroupCentreX(rigid), 120, 2);
    EXPECT_NEAR(world.GetParticleGroupMass(rigid), mass, 1e-4);

    // Queries of an empty slot or an index outside the table answer 0.
    for (const int32_t bad : {-1, 1, 1000})
    {
        SCOPED_TRACE(bad);
        EXPECT_EQ(world.GetParticleGroupX(bad), 0);
        EXPECT_EQ(world.GetParticleGroupAngle(bad), 0);
        EXPECT_EQ(world.GetParticleGroupMass(bad), 0);
        EXPECT_EQ(world.GetParticleGroupCount(bad), 0);
        EXPECT_EQ(world.GetParticleGroupFlags(bad), 0u);
    }
    world.SetParticleGroupFlags(rigid, 5);
    EXPECT_EQ(world.GetParticleGroupFlags(rigid), 5u);
}

TEST_F(PhysicsParticles, FlagsCategoriesAndDeletionActOnTheParticlesTheyName)
{
    world.SetGravity(0, 10);
    world.Particles().SetRadius(0.5f * kScale);
    // Three lone particles far apart: categories 1, 2 and 2.
    EXPECT_EQ(world.CreateParticle(0, 0, 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(world.CreateParticle(0, 100, 0, 0, 0, 0, 1, 2), 1);
    EXPECT_EQ(world.CreateParticle(0, 200, 0, 0, 0, 0, 1, 2), 2);
    uint32_t* flags = world.Particles().GetFlagsBuffer();
    world.SetParticleCategoryFlags(2, 0x20);
    EXPECT_EQ(flags[0], 0u);
    EXPECT_EQ(flags[1], 0x20u);
    EXPECT_EQ(flags[2], 0x20u);
    world.SetParticleCategoryFlags(0, 0x40);
    EXPECT_EQ(flags[0], 0x40u) << "category 0 means every particle";
    EXPECT_EQ(flags[2], 0x40u);
    world.SetParticleFlags(3, 0x1);
    world.SetParticleFlags(-1, 0x1);
    world.SetParticleFlags(1, kParticleWall);
    EXPECT_EQ(flags[1], kParticleWall);

    // A wall particle stays where it is; the others fall.
    world.Step(60, nullptr);
    const b2Vec2* p = world.Particles().GetPositionBuffer();
    EXPECT_EQ(p[1], b2Vec2(10.0f, 0.0f));
    EXPECT_GT(p[0].y, 0);

    // Deleting by index takes effect at the next step; indices outside are ignored.
    world.DeleteParticle(0);
    world.DeleteParticle(3);
    world.DeleteParticle(-1);
    EXPECT_EQ(Count(), 3);
    world.Step(60, nullptr);
    EXPECT_EQ(Count(), 2);
    // The survivors keep their order: 100 then 200.
    EXPECT_FLOAT_EQ(world.Particles().GetPositionBuffer()[0].x, 10.0f);
    world.DeleteParticlesInCircle(200, 0, 5);
    world.Step(60, nullptr);
    EXPECT_EQ(Count(), 1);
    const float triangle[] = {90, -10, 110, -10, 100, 10, 500};
    EXPECT_TRUE(world.DeleteParticlesInPolygon(triangle));
    EXPECT_FALSE(world.DeleteParticlesInPolygon(std::span(triangle, 4))) << "two points";
    world.Step(60, nullptr);
    EXPECT_EQ(Count(), 0);

    // A full system refuses new particles.
    world.Particles().SetMaxParticleCount(1);
    EXPECT_EQ(world.CreateParticle(0, 0, 0, 0, 0, 0, 1, 0), 0);
    EXPECT_EQ(world.CreateParticle(0, 0, 0, 0, 0, 0, 1, 0), -1);
}

TEST_F(PhysicsParticles, ParticlesMadeOnOneSpotSpreadApart)
{
    world.SetGravity(0, 0);
    world.Particles().SetRadius(1.0f * kScale);
    for (int i = 0; i < 2000; ++i)
    {
        world.CreateParticle(0, 100, 100, 0, 0, 0, 1, 0);
    }
    for (int frame = 0; frame < 120; ++frame)
    {
        world.Step(60, nullptr);
    }
    // None is left on another: the pile has opened out to near its rest spacing.
    const b2Vec2* p = world.Particles().GetPositionBuffer();
    b2Vec2 low(1e9f, 1e9f);
    b2Vec2 high(-1e9f, -1e9f);
    for (int32_t i = 0; i < Count(); ++i)
    {
        ASSERT_TRUE(std::isfinite(p[i].x) && std::isfinite(p[i].y)) << i;
        low = b2Min(low, p[i]);
        high = b2Max(high, p[i]);
    }
    // 2000 particles 1.5 px apart cover a disc some 75 px across, in both directions.
    EXPECT_GT((high.x - low.x) / kScale, 30.0f);
    EXPECT_GT((high.y - low.y) / kScale, 30.0f);
    int32_t stacked = 0;
    for (int32_t i = 1; i < Count(); ++i)
    {
        stacked += (p[i] - p[i - 1]).Length() < 1e-4f ? 1 : 0;
    }
    EXPECT_LT(stacked, Count() / 10);
}

TEST_F(PhysicsParticles, ParticlesThatStrikeADynamicBodyPushItAlong)
{
    world.SetGravity(0, 0);
    world.Particles().SetRadius(1.0f * kScale);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(10, 10);
    b2Body* box = world.World()->CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(1, 1);
    box->CreateFixture(&shape, 1.0f);
    // A column of particles 30 px left of the box, moving right at 200 px/s.
    for (int i = 0; i < 10; ++i)
    {
        world.CreateParticle(0, 70, 92 + 1.5f * i, 200, 0, 0, 1, 0);
    }
    for (int frame = 0; frame < 30; ++frame)
    {
        world.Step(60, nullptr);
    }
    EXPECT_GT(box->GetLinearVelocity().x, 0.0f) << "the particles' momentum went into the box";
    const b2Vec2* p = world.Particles().GetPositionBuffer();
    for (int32_t i = 0; i < Count(); ++i)
    {
        EXPECT_LT(p[i].x, box->GetPosition().x - 1.0f) << "none went through it";
    }
}

TEST_F(PhysicsParticles, ParticleDataHoldsTheSelectedFieldsInRoomUnits)
{
    // Pure red at half alpha, at (100, 50) moving (20, -10) px/s, category -3.
    ASSERT_EQ(world.CreateParticle(0x10, 100, 50, 20, -10, 0x0000FF, 0.5f, -3), 0);
    const b2Vec2 p = world.Particles().GetPositionBuffer()[0];
    EXPECT_FLOAT_EQ(p.x, 10.0f);
    EXPECT_FLOAT_EQ(p.y, 5.0f);
    world.CreateParticle(0, 300, 50, 0, 0, 0, 1, 0);
    world.CreateParticle(0, 500, 50, 0, 0, 0, 1, 0);

    IBuffer buffer(64, kBufferFixed, 1);
    world.GetParticleDataParticle(0, &buffer, 31);
    const Record r = Records(buffer, 1)[0];
    EXPECT_EQ(r.flags, 0x10u);
    EXPECT_FLOAT_EQ(r.x, 100);
    EXPECT_FLOAT_EQ(r.y, 50);
    EXPECT_FLOAT_EQ(r.vx, 20);
    EXPECT_FLOAT_EQ(r.vy, -10);
    EXPECT_EQ(r.colour, 0x7FFF0000u) << "alpha 127, red 255 as 0xAARRGGBB";
    EXPECT_EQ(r.category, -3);

    // Position and category of three particles: 3 x 12 bytes from where the buffer stood.
    IBuffer many(64, kBufferGrow, 1);
    many.Seek(0, 4);
    world.GetParticleData(&many, 2 | 16);
    EXPECT_EQ(many.Position(), 4);
    many.Seek(0, 40);
    world.GetParticleData(&many, 2 | 16);
    float x = 0;
    std::memcpy(&x, many.Data() + 40 + 24, 4);
    EXPECT_FLOAT_EQ(x, 500) << "third record";

    // Ranges outside the particles write nothing.
    IBuffer untouched(16, kBufferFixed, 1);
    world.GetParticleDataParticle(3, &untouched, 31);
    world.GetParticleDataParticle(-1, &untouched, 31);
    world.GetParticleGroupData(0, &untouched, 31);
    world.WriteParticleData(&untouched, 31, 2, 1);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(untouched.Data()[i], 0) << i;
    }
}

}  // namespace
}  // namespace runner::physics_particle_test
