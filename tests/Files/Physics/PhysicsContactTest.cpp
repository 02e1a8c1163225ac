// Contacts of a stepping world turned into Collision events: sensors once when they begin, and
// fixtures removed by a Collision event leaving no pending record behind.
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventCodeBinding.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Support/DebugConsoleLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace runner::physics_contact_test
{
namespace
{

struct Seen
{
    std::vector<std::pair<int32_t, int32_t>> events;  // (self id, other id)
    std::vector<int32_t> points;                      // the self's contact points
    CPhysicsWorld* world = nullptr;
    CInstance* remover = nullptr;  // removes its fixture 0 in its first Collision event
} g_seen;

int g_code = 0;

// Object 0 and object 1 have Collision events with each other.
class PhysicsContacts : public testing::Test
{
protected:
    void SetUp() override
    {
        g_seen = Seen{};
        g_eventCodeHooks.createCode = [](int32_t) { return reinterpret_cast<CCode*>(&g_code); };
        g_eventCodeHooks.executeCode = [](CInstance* self, CInstance* other, CCode*, RValue*, int) {
            g_seen.events.emplace_back(self->id, other->id);
            g_seen.points.push_back(g_seen.world->GetCollisionPointCount(self));
            if (self == g_seen.remover)
            {
                EXPECT_TRUE(self->physicsObject->RemoveFixture(0));
                g_seen.remover = nullptr;
            }
            return true;
        };
        event_.Load(0);
        Object_Init();
        for (int32_t i = 0; i < 2; ++i)
        {
            CGameObject* object = Object_Create(i);
            object->SetEvent(kEventCollision, 1 - i, &event_);
            // Pairs are kept for games whose object types use physics.
            object->physics.usesPhysics = true;
        }
        CreateColPairs();
        // Events run only in a running room.
        g_runningRoom = &room;
        world = std::make_unique<CPhysicsWorld>(0.1f, 60);
        world->SetGravity(0, 0);
        g_seen.world = world.get();
    }

    void TearDown() override
    {
        instances.clear();
        world.reset();
        g_runningRoom = nullptr;
        Object_Free();
        g_collisionPairs = CollisionPairSet();
        g_eventCodeHooks = EventCodeHooks{};
    }

    // An instance with a 20 x 20 pixel box.
    CInstance* Box(float x, float y, int32_t objectIndex, bool sensor = false)
    {
        instances.push_back(std::make_unique<CInstance>(
            x, y, kFirstInstanceId + static_cast<int32_t>(instances.size()), objectIndex, false));
        CPhysicsFixture* fixture = CPhysicsFixture::Create();
        fixture->SetBoxShape(1.0f, 1.0f);
        fixture->def.density = 1.0f;
        fixture->def.isSensor = sensor;
        EXPECT_EQ(world->BindFixture(fixture, instances.back().get(), 0, 0, false), 0);
        CPhysicsFixture::Delete(fixture->id);
        return instances.back().get();
    }

    CObjectEvent event_{0, 0};
    CGameRoom room;
    std::unique_ptr<CPhysicsWorld> world;
    std::vector<std::unique_ptr<CInstance>> instances;  // freed before the world
};

TEST_F(PhysicsContacts, ASensorRaisesOneEventEachWhenTheOverlapBegins)
{
    CInstance* sensor = Box(0, 0, 0, true);
    CInstance* solid = Box(5, 0, 1);
    world->Step(60, nullptr);
    EXPECT_EQ(g_seen.events, (std::vector<std::pair<int32_t, int32_t>>{{sensor->id, solid->id},
                                                                       {solid->id, sensor->id}}));
    EXPECT_EQ(g_seen.points, (std::vector<int32_t>{0, 0}));
    g_seen.events.clear();
    world->Step(60, nullptr);
    world->Step(60, nullptr);
    EXPECT_TRUE(g_seen.events.empty()) << "no more while the overlap lasts";
    EXPECT_EQ(world->contacts.Count(), 0);
}

TEST_F(PhysicsContacts, AFixtureRemovedInAnEventTakesItsPendingRecordsAlong)
{
    // One box overlapping two others: two records in the frame, both naming its fixture.
    CInstance* middle = Box(0, 0, 0);
    Box(15, 0, 1);
    Box(-15, 0, 1);
    g_seen.remover = middle;
    world->Step(60, nullptr);
    // The first record still gives both instances their events; the second is skipped.
    ASSERT_EQ(g_seen.events.size(), 2u);
    EXPECT_EQ(g_seen.events[0].first, middle->id);
    EXPECT_EQ(g_seen.events[1].second, middle->id);
    EXPECT_EQ(g_seen.points[1], 0) << "the record lost its fixture: no points any more";
    EXPECT_EQ(world->contacts.Count(), 0);
}

TEST_F(PhysicsContacts, APairKeepsAtMostEightManifoldsAFrame)
{
    // Ten library steps in the frame, each solving the box resting on the floor.
    world->updateSpeed = 600;
    world->SetGravity(0, 10);
    CInstance* floor = Box(0, 20, 1);
    floor->physicsObject->body->SetType(b2_staticBody);
    CInstance* box = Box(0, 0, 0);
    const runtest::DebugConsoleLog log;
    world->Step(60, nullptr);
    ASSERT_EQ(g_seen.events.size(), 2u) << "one record, one event each";
    EXPECT_EQ(g_seen.events[0].first + g_seen.events[1].first, box->id + floor->id);
    EXPECT_EQ(g_seen.points[0], 16) << "eight manifolds of two points";
    EXPECT_NE(log.Text().find("WARNING: Too many manifolds in collision\n"), std::string::npos);
}

}  // namespace
}  // namespace runner::physics_contact_test
