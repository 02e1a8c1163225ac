// The physics world over the library's world: sub-steps, pause, gravity, write-back, the
// clean-up of destroyed instances, contact queries, categories, binding and fixture definitions.
#include "Entry/TempFolder.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ValueTestSupport.h"
#include "Files/Debug/Profiler.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Path/CPath.h"
#include "Files/Path/PathFollow.h"
#include "Files/Path/PathTable.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace runner::physics_world_test
{
namespace
{

// Gives each test a bare world and instances that belong to no room, so these tests pass nullptr
// where the room tests pass the head of their active list. Write-back, clean-up and gravity still
// work then, because the world reaches an instance through the body bound to it.
class PhysicsWorldTest : public testing::Test
{
protected:
    // Objects 0 to 2 get the names obj_0 to obj_2, which the expected error texts below quote. The
    // collision pairs and the two error flags are globals, so they are reset here and again in
    // TearDown to keep one test's state out of the next.
    void SetUp() override
    {
        Object_Init();
        for (int32_t i = 0; i < 3; ++i)
        {
            Object_Create(i)->SetName(("obj_" + std::to_string(i)).c_str());
        }
        g_collisionPairs = CollisionPairSet();
        g_errorSuppressed = false;
        g_errorPending = false;
    }

    void TearDown() override
    {
        // The order matters: the instances go while the world that holds their bodies still
        // exists, then the world, and the object table last.
        instances.clear();
        world.reset();
        g_collisionPairs = CollisionPairSet();
        Object_Free();
        g_errorSuppressed = false;
        g_errorPending = false;
    }

    CInstance* Make(float x, float y, int32_t objectIndex = 0)
    {
        // Ids count up from kFirstInstanceId by the vector's size, so they are distinct until the
        // vector is cleared. The vector owns the instance; the returned pointer survives later
        // calls because growth moves only the unique_ptrs.
        instances.push_back(std::make_unique<CInstance>(
            x, y, kFirstInstanceId + static_cast<int32_t>(instances.size()), objectIndex, false));
        return instances.back().get();
    }

    // A box definition of half extents in metres.
    static CPhysicsFixture* Box(float density, float halfWidth = 1.0f, float halfHeight = 1.0f)
    {
        // The definition is registered under its own id and lives until CPhysicsFixture::Delete is
        // called with that id, independently of the bodies it is bound to.
        CPhysicsFixture* fixture = CPhysicsFixture::Create();
        fixture->SetBoxShape(halfWidth, halfHeight);
        fixture->def.density = density;
        return fixture;
    }

    // The message a call raises, "" when it raises nothing.
    template <typename F>
    static std::string Raised(F&& call)
    {
        return test::ErrorOf(std::forward<F>(call));
    }

    // At 0.1 metres per pixel, 1 m is 10 px: a default Box with half extents of 1 m is 20 px wide
    // and high.
    std::unique_ptr<CPhysicsWorld> world = std::make_unique<CPhysicsWorld>(0.1f, 60);
    std::vector<std::unique_ptr<CInstance>> instances;  // freed before the world
};

// A frame lasts 1 / stepsPerSecond and is cut into library steps no longer than 1 / updateSpeed,
// with a shorter last step for any remainder. The test repeats the integration by hand for the
// expected steps and compares velocity and position with the body's.
TEST_F(PhysicsWorldTest, AFrameAdvancesOneOverTheStepRateInStepsOfAtMostOneOverTheUpdateSpeed)
{
    struct Case
    {
        int32_t updateSpeed;
        int32_t stepsPerSecond;
        std::vector<float> steps;  // the library steps of one frame, seconds
    };
    // At 90 and 60, the frame of 1/60 s takes one full step of 1/90 s and leaves 1/60 - 1/90 =
    // 1/180 s. At 50 and 60 the limit of 1/50 s is longer than the frame, so a single step of 1/60
    // s covers it. An update speed of 0 gives no step.
    const Case cases[] = {
        {60, 60, {1.0f / 60}}, {60, 30, {1.0f / 60, 1.0f / 60}},
        {50, 60, {1.0f / 60}}, {90, 60, {1.0f / 90, 1.0f / 180}},
        {0, 60, {}},
    };
    for (const Case& c : cases)
    {
        // Replacing the world destroys the previous round's world first, which takes the bodies
        // away from the old instances, so the clear that follows frees instances without a body.
        world = std::make_unique<CPhysicsWorld>(0.1f, c.updateSpeed);
        instances.clear();
        CInstance* falling = Make(0, 0);
        CPhysicsFixture* box = Box(1.0f);
        ASSERT_EQ(world->BindFixture(box, falling, 0, 0, false), 0);
        // The definition can go as soon as it is bound: the body has its own library fixture and
        // still falls in the step below.
        CPhysicsFixture::Delete(box->id);
        world->Step(c.stepsPerSecond, nullptr);

        // The library's integration: velocity by gravity (10 down), then position.
        float v = 0.0f;
        float y = 0.0f;
        for (float h : c.steps)
        {
            // Velocity must be updated before position, as the library does it. Two steps of 1/60
            // s give v = 0.1667 then 0.3333 and y = 0.5 / 60 = 0.00833 m, while one step of 1/30 s
            // would end at the same v but y = 0.0111 m, so the position shows how the frame was
            // divided.
            v += h * 10.0f;
            y += h * v;
        }
        const b2Body* body = falling->physicsObject->body;
        EXPECT_NEAR(body->GetLinearVelocity().y, v, 1e-6f)
            << c.updateSpeed << "/" << c.stepsPerSecond;
        EXPECT_NEAR(body->GetPosition().y, y, 1e-7f) << c.updateSpeed << "/" << c.stepsPerSecond;
        EXPECT_NEAR(falling->y, y / 0.1f, 1e-5f) << "written back in pixels";
    }
    // A rate of 0 or less does nothing at all.
    const float before = instances.back()->physicsObject->body->GetPosition().y;
    world->Step(0, nullptr);
    EXPECT_EQ(instances.back()->physicsObject->body->GetPosition().y, before);
}

TEST_F(PhysicsWorldTest, APausedWorldNeitherMovesBodiesNorWritesBack)
{
    CInstance* falling = Make(50, 50);
    ASSERT_EQ(world->BindFixture(Box(1.0f), falling, 0, 0, false), 0);
    world->paused = true;
    // Moves the instance away from its body, so that a write-back during the pause would show as x
    // jumping from 500 to 50.
    falling->x = 500;
    world->Step(60, nullptr);
    EXPECT_EQ(falling->physicsObject->body->GetPosition(), b2Vec2(5.0f, 5.0f));
    EXPECT_EQ(falling->x, 500);
    world->paused = false;
    world->Step(60, nullptr);
    EXPECT_EQ(falling->x, 50) << "the write-back puts the instance on its body again";
    EXPECT_GT(falling->y, 50);
}

TEST_F(PhysicsWorldTest, OnlyANonZeroGravityWakesTheDynamicBodies)
{
    CInstance* sleeper = Make(0, 0);
    ASSERT_EQ(world->BindFixture(Box(1.0f), sleeper, 0, 0, false), 0);
    b2Body* body = sleeper->physicsObject->body;
    // A new body starts awake, so it has to be put to sleep before the calls can show whether they
    // wake it.
    body->SetAwake(false);
    // Zero gravity is still stored in the library's world, as the check after it shows; only the
    // waking is left out.
    world->SetGravity(0.0f, 0.0f);
    EXPECT_FALSE(body->IsAwake());
    EXPECT_EQ(world->World()->GetGravity(), b2Vec2(0.0f, 0.0f));
    world->SetGravity(0.0f, 0.5f);
    EXPECT_TRUE(body->IsAwake());
    // A copy takes the gravity the source has now, and nothing else.
    const CPhysicsWorld copy(*world);
    EXPECT_EQ(copy.World()->GetGravity(), b2Vec2(0.0f, 0.5f));
    // The sleeper's body stays with the source world: a copy starts without bodies.
    EXPECT_EQ(copy.World()->GetBodyCount(), 0);
    EXPECT_EQ(copy.updateSpeed, 60);
}

TEST_F(PhysicsWorldTest, TheWriteBackTurnsTheOffsetWithTheBody)
{
    // The offset makes the body's origin 10 pixels left of the instance.
    CInstance* turned = Make(100, 100);
    // The body's origin is the instance's position minus the offset: 100 - 10 = 90 px, or 9 m.
    // With density 0 and no kinematic flag the body does not fall, so only the rotation below
    // changes the result.
    ASSERT_EQ(world->BindFixture(Box(0.0f), turned, 10, 0, true), 0);
    CPhysicsObject* object = turned->physicsObject;
    EXPECT_NEAR(object->body->GetPosition().x, 9.0f, 1e-6f);
    object->SetRotation(90);
    world->Step(60, nullptr);
    // The instance's angle is the body's rotation negated. The offset (10, 0) turned by 90 degrees
    // with y pointing down becomes (0, 10), and added to the origin at (90, 100) it gives (90,
    // 110).
    EXPECT_NEAR(turned->angle, -90.0f, 1e-4f);
    EXPECT_NEAR(turned->x, 90.0f, 1e-4f);
    EXPECT_NEAR(turned->y, 110.0f, 1e-4f) << "10 pixels below the body's origin";
}

TEST_F(PhysicsWorldTest, ADestroyedInstanceLosesItsBodyInTheNextStep)
{
    CInstance* doomed = Make(0, 0);
    CInstance* kept = Make(100, 0);
    ASSERT_EQ(world->BindFixture(Box(1.0f), doomed, 0, 0, false), 0);
    ASSERT_EQ(world->BindFixture(Box(1.0f), kept, 0, 0, false), 0);
    // Setting the flag does not touch the body. The step finds the flagged instance, destroys its
    // body and clears its physicsObject, which leaves only the other instance's body in the world.
    doomed->instanceFlags |= kInstanceDestroyed;
    world->Step(60, nullptr);
    EXPECT_EQ(doomed->physicsObject, nullptr);
    EXPECT_NE(kept->physicsObject, nullptr);
    EXPECT_EQ(world->World()->GetBodyCount(), 1);
}

TEST_F(PhysicsWorldTest, DestroyingTheWorldTakesTheBodiesOfEveryInstanceInIt)
{
    CInstance* inactive = Make(0, 0);
    ASSERT_EQ(world->BindFixture(Box(1.0f), inactive, 0, 0, false), 0);
    inactive->instanceFlags |= kInstanceDeactivated;
    // Destruction has to reach deactivated instances as well; one that was passed over would keep
    // a physicsObject pointing into a world that is gone.
    world.reset();
    EXPECT_EQ(inactive->physicsObject, nullptr);
}

// Points are numbered through all manifolds of the record in turn, and either instance of the pair
// may ask for them. The record is filled in by hand and the world is never stepped, so the
// positions of the three boxes play no part.
TEST_F(PhysicsWorldTest, ContactPointsAreFoundAcrossTheManifoldsOfTheCurrentRecord)
{
    CInstance* a = Make(0, 0);
    CInstance* b = Make(0, 30);
    CInstance* stranger = Make(0, 90);
    ASSERT_EQ(world->BindFixture(Box(1.0f), a, 0, 0, false), 0);
    ASSERT_EQ(world->BindFixture(Box(1.0f), b, 0, 0, false), 0);
    ASSERT_EQ(world->BindFixture(Box(1.0f), stranger, 0, 0, false), 0);

    PhysicsContactRecord record;
    record.manifoldCount = 2;
    // Each body has exactly one fixture, so the head of its list is that fixture. The queries
    // match an instance to the record through these two.
    record.fixtureA = a->physicsObject->body->GetFixtureList();
    record.fixtureB = b->physicsObject->body->GetFixtureList();
    record.manifolds[0].pointCount = 2;
    record.manifolds[1].pointCount = 1;
    record.worldManifolds[0] = {b2Vec2(0, 1), {b2Vec2(1, 2), b2Vec2(3, 4)}};
    // Only the first point counts here, since pointCount of this manifold is 1; the (0, 0) is
    // filler and must not turn up as a fourth point.
    record.worldManifolds[1] = {b2Vec2(1, 0), {b2Vec2(5, 6), b2Vec2(0, 0)}};

    float x = -1;
    float y = -1;
    EXPECT_EQ(world->GetCollisionPointCount(a), 0) << "no record outside a dispatch";
    EXPECT_FALSE(world->GetCollisionPoint(a, 0, &x, &y));
    // Queries read the record through this pointer and answer 0 or false while it is null, as the
    // two checks above show.
    world->currentContact = &record;
    EXPECT_EQ(world->GetCollisionPointCount(a), 3);
    EXPECT_EQ(world->GetCollisionPointCount(b), 3);
    EXPECT_EQ(world->GetCollisionPointCount(stranger), 0);
    struct Point
    {
        int32_t index;
        bool found;
        float x, y, normalX, normalY;
    };
    // Index 2 passes the two points of manifold 0 and lands on point 0 of manifold 1: (5, 6) m
    // becomes (50, 60) px, with that manifold's normal (1, 0). Normals are directions and are not
    // scaled. Index 3 is past the last point and -1 is before the first, so both are refused.
    const Point points[] = {
        {0, true, 10, 20, 0, 1}, {1, true, 30, 40, 0, 1}, {2, true, 50, 60, 1, 0},
        {3, false, 0, 0, 0, 0},  {-1, false, 0, 0, 0, 0},
    };
    for (const Point& p : points)
    {
        float px = 0, py = 0, nx = 0, ny = 0;
        ASSERT_EQ(world->GetCollisionPoint(b, p.index, &px, &py), p.found) << p.index;
        ASSERT_EQ(world->GetCollisionNormal(b, p.index, &nx, &ny), p.found) << p.index;
        if (p.found)
        {
            EXPECT_NEAR(px, p.x, 1e-4f);
            EXPECT_NEAR(py, p.y, 1e-4f);
            EXPECT_EQ(nx, p.normalX);
            EXPECT_EQ(ny, p.normalY);
        }
    }
    EXPECT_FALSE(world->GetCollisionPoint(stranger, 0, &x, &y));
    // A record whose fixture went answers as for an uninvolved instance.
    world->contacts.ForgetFixture(record.fixtureA);
    // The record is a local of this test, so the world must stop pointing at it before it goes out
    // of scope.
    world->currentContact = nullptr;
}

// Each object type that takes part in a collision pair needs one of 32 category bits. A child with
// no more pairs than its ancestor uses the ancestor's category, which saves a bit.
TEST_F(PhysicsWorldTest, CategoriesGoToTheHighestAncestorWithAsManyPairsAndRunOutAt32)
{
    // 1 is a child of 0; both meet 2 only.
    FindGameObject(1)->parentIndex = 0;
    // Objects 0 and 1 each have one pair, both with object 2, so the count for child 1 equals its
    // parent's and the lookup climbs to 0.
    g_collisionPairs.Insert(CollisionPairKey(1, 2), 0);
    g_collisionPairs.Insert(CollisionPairKey(0, 2), 0);
    const int32_t parent = world->AssignCollisionCategory(0);
    EXPECT_EQ(parent, 0);
    EXPECT_EQ(world->AssignCollisionCategory(1), parent) << "the child shares its parent's";
    const int32_t other = world->AssignCollisionCategory(2);
    EXPECT_EQ(other, 1);
    // Category n owns bit 1 << n, and each side's mask holds the other's bit: the parent, category
    // 0, has mask 1 << 1 = 2, and object 2, category 1, has mask 1 << 0 = 1.
    EXPECT_EQ(world->categories[parent].maskBits, 2u);
    EXPECT_EQ(world->categories[other].maskBits, 1u);
    EXPECT_EQ(world->categories[other].categoryBits, 2u);

    // An object type without collision events has no category at all.
    Object_Create(3)->SetName("obj_lonely");
    // The refusal takes no slot, so two categories are in use at this point and 30 are left.
    EXPECT_EQ(world->AssignCollisionCategory(3), -1);

    // 30 more types fill the table; the 33rd is refused by name.
    for (int32_t i = 10; i < 41; ++i)
    {
        Object_Create(i)->SetName(("obj_" + std::to_string(i)).c_str());
        // A pair of the type with itself is enough to need a category, and with no parent to share
        // one, each type takes its own. Types 10 to 40 are 31 in number, one more than still fits.
        g_collisionPairs.Insert(CollisionPairKey(i, i), 0);
    }
    for (int32_t i = 10; i < 40; ++i)
    {
        ASSERT_GE(world->AssignCollisionCategory(i), 0) << i;
    }
    EXPECT_EQ(Raised([&] { world->AssignCollisionCategory(40); }),
              "Unable to assign a collision category for object obj_40.\nConsider using "
              "parenting to reduce collision overheads where possible.");
}

// The filter is called directly, without a step. Equal non-zero group indices decide alone, by
// their sign; otherwise each fixture's mask must contain the other's category bit.
TEST_F(PhysicsWorldTest, ContactsAreDecidedByThe32BitWordsAndTheGroups)
{
    CInstance* a = Make(0, 0);
    CInstance* b = Make(0, 0);
    ASSERT_EQ(world->BindFixture(Box(1.0f), a, 0, 0, false), 0);
    ASSERT_EQ(world->BindFixture(Box(1.0f), b, 0, 0, false), 0);
    b2Fixture* fa = a->physicsObject->body->GetFixtureList();
    b2Fixture* fb = b->physicsObject->body->GetFixtureList();
    struct Case
    {
        uint32_t categoryA, maskA, categoryB, maskB;
        int16_t groupA, groupB;
        bool collide;
    };
    // In the third case A's mask holds B's bit 20, but B's mask holds bit 30 and not A's bit 31,
    // so one side refuses and there is no contact. In the last case groups -3 and 4 differ, so the
    // masks decide: 1 & 1 on both sides lets them touch.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, false},                             // no categories: nothing touches
        {1u << 31, 1u << 20, 1u << 20, 1u << 31, 0, 0, true},  // beyond 16 bits
        {1u << 31, 1u << 20, 1u << 20, 1u << 30, 0, 0, false},
        {0, 0, 0, 0, 3, 3, true},     // a shared positive group always collides
        {1, 1, 1, 1, -3, -3, false},  // a shared negative group never does
        {1, 1, 1, 1, -3, 4, true},
    };
    CPhysicsContactFilter filter;
    for (const Case& c : cases)
    {
        PhysicsSetFixtureFilter(fa, c.categoryA, c.maskA);
        PhysicsSetFixtureFilter(fb, c.categoryB, c.maskB);
        // A fresh b2Filter carries the library's default 16-bit category and mask, which would let
        // everything touch. The first case still expects no contact, so the filter must take from
        // it only the group index and use the 32-bit words set just before.
        b2Filter group;
        group.groupIndex = c.groupA;
        fa->SetFilterData(group);
        group.groupIndex = c.groupB;
        fb->SetFilterData(group);
        EXPECT_EQ(filter.ShouldCollide(fa, fb), c.collide) << c.categoryA << " " << c.groupA;
        // The answer must not depend on which fixture is passed first.
        EXPECT_EQ(filter.ShouldCollide(fb, fa), c.collide);
    }
}

TEST_F(PhysicsWorldTest, BindingChoosesTheBodyTypeOnceAndNumbersTheFixtures)
{
    CInstance* instance = Make(0, 0);
    CPhysicsFixture* still = Box(0.0f);
    // The flag takes effect together with a density of 0, and makes the first bind choose a
    // kinematic body.
    still->kinematic = true;
    EXPECT_EQ(world->BindFixture(still, instance, 0, 0, false), 0);
    EXPECT_EQ(instance->physicsObject->body->GetType(), b2_kinematicBody);
    EXPECT_EQ(world->BindFixture(Box(1.0f), instance, 0, 0, false), 1);
    EXPECT_EQ(instance->physicsObject->body->GetType(), b2_kinematicBody)
        << "the type is only chosen while the body has no fixtures";
    EXPECT_TRUE(instance->physicsObject->RemoveFixture(0));
    EXPECT_FALSE(instance->physicsObject->RemoveFixture(0));
    // Indices count the binds made on the object, not the fixtures it has left: after removing 0
    // one fixture remains, yet the next bind gets 2, so an old index never names a newer fixture.
    EXPECT_EQ(world->BindFixture(Box(1.0f), instance, 0, 0, false), 2);

    // The flag makes the offset place the body's origin, and the write-back undoes it.
    CInstance* placed = Make(100, 100);
    // A negative offset moves the origin the other way: 100 - (-16) = 116 px, or 11.6 m. The
    // write-back adds the offset again: 116 - 16 = 100.
    ASSERT_EQ(world->BindFixture(Box(0.0f), placed, -16, -16, true), 0);
    EXPECT_NEAR(placed->physicsObject->body->GetPosition().x, 11.6f, 1e-5f);
    EXPECT_NEAR(placed->physicsObject->body->GetPosition().y, 11.6f, 1e-5f);
    world->Step(60, nullptr);
    EXPECT_NEAR(placed->x, 100.0f, 1e-4f);
    EXPECT_NEAR(placed->y, 100.0f, 1e-4f);
}

// The library asserts on degenerate input, so BindFixture checks the shape and the position itself
// and raises an error that names the object. One instance serves all cases, because a refused bind
// leaves nothing behind.
TEST_F(PhysicsWorldTest, ShapesTheLibraryWouldAbortOnAreRefused)
{
    CInstance* instance = Make(0, 0);
    const char* noShape = "No fixture shape data present for obj_0\n";
    CPhysicsFixture* none = CPhysicsFixture::Create();
    EXPECT_EQ(Raised([&] { world->BindFixture(none, instance, 0, 0, false); }), noShape);

    // A half width of 0 gives a box without area.
    CPhysicsFixture* flat = Box(1.0f, 0.0f, 1.0f);
    EXPECT_EQ(Raised([&] { world->BindFixture(flat, instance, 0, 0, false); }), noShape);

    CPhysicsFixture* line = CPhysicsFixture::Create();
    line->SetPolygonShape();
    line->def.density = 1.0f;
    for (const b2Vec2 p : {b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(2, 0)})
    {
        ASSERT_TRUE(line->AddPoint(p.x, p.y)) << "collinear points pass the convexity test";
    }
    EXPECT_EQ(Raised([&] { world->BindFixture(line, instance, 0, 0, false); }), noShape);

    // Too few points has its own message, without the newline that ends the general one.
    CPhysicsFixture* two = CPhysicsFixture::Create();
    two->SetPolygonShape();
    two->AddPoint(0, 0);
    two->AddPoint(1, 0);
    EXPECT_EQ(Raised([&] { world->BindFixture(two, instance, 0, 0, false); }),
              "Too few vertices in polygon shape fixture for obj_0");

    // The library requires neighbouring chain vertices to lie apart, so two equal points are
    // refused although the count is enough.
    CPhysicsFixture* chain = CPhysicsFixture::Create();
    chain->SetChainShape(false);
    chain->AddPoint(0, 0);
    chain->AddPoint(0, 0);
    EXPECT_EQ(Raised([&] { world->BindFixture(chain, instance, 0, 0, false); }), noShape);

    // Here the shape is good and the instance's position is not: a body cannot be created at a NaN
    // position, and the same message is used.
    instance->x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Raised([&] { world->BindFixture(Box(1.0f), instance, 0, 0, false); }), noShape);
    // After all the refusals the instance has no physics object and the world no body, so the
    // checks come before anything is created.
    EXPECT_EQ(instance->physicsObject, nullptr);
    EXPECT_EQ(world->World()->GetBodyCount(), 0);
}

// Instances of the running room, on paths, in a world of the room.
class PhysicsRoomWorld : public testing::Test
{
protected:
    void SetUp() override
    {
        Object_Init();
        Object_Create(0)->SetName("obj_0");
        g_runningRoom = &room;
        // The test owns this world through the room's raw pointer and deletes it in TearDown.
        room.physicsWorld = new CPhysicsWorld(0.1f, 60);
    }
    void TearDown() override
    {
        // Instances go first, while their world, their paths and their objects still exist. The
        // world's pointer is then cleared because the room itself outlives TearDown.
        DeleteAllInstances();
        delete room.physicsWorld;
        room.physicsWorld = nullptr;
        g_runningRoom = nullptr;
        Path_FreeAll();
        Object_Free();
    }

    CInstance* Body(float x, float y, bool kinematic)
    {
        // Creating the instance through the room puts it in the active list, whose head the path
        // test hands to Step.
        CInstance* instance = room.CreateInstance(x, y, 0, 0);
        CPhysicsFixture* fixture = CPhysicsFixture::Create();
        fixture->SetBoxShape(0.5f, 0.5f);
        fixture->def.density = kinematic ? 0.0f : 1.0f;  // density 0 lets it be kinematic
        fixture->kinematic = kinematic;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer does not allow.
        EXPECT_EQ(room.physicsWorld->BindFixture(fixture, instance, 0, 0, false), 0);
        CPhysicsFixture::Delete(fixture->id);
        return instance;
    }

    CGameRoom room;
};

TEST_F(PhysicsRoomWorld, InAPausedWorldPathsStillMoveInstancesAndTheirKinematicBodies)
{
    // A path 100 px along +x, followed from where each instance stands at 10 px a step.
    const int32_t path = Path_Add();
    Path_Get(path)->SetClosed(false);
    Path_Get(path)->AddPoint(0, 0, 100);
    Path_Get(path)->AddPoint(100, 0, 100);
    CInstance* carried = Body(50, 50, true);
    CInstance* falling = Body(200, 50, false);
    CInstance* walker = Body(300, 50, false);
    carried->StartPath(path, 10, 1, 0, true, kPathActionStop);
    walker->StartPath(path, 10, 1, 0, true, kPathActionStop);
    room.physicsWorld->paused = true;
    // Nothing but Step runs in this loop, so the path movement happens inside it even while
    // paused. Three frames of 10 px cover 30 of the path's 100 px, so the end action is not
    // reached.
    for (int frame = 0; frame < 3; ++frame)
    {
        room.physicsWorld->Step(60, room.active.first);
    }
    EXPECT_FLOAT_EQ(carried->x, 80);
    // 50 + 30 = 80 px, which is 8 m for the body.
    EXPECT_FLOAT_EQ(carried->physicsObject->body->GetPosition().x, 8.0f)
        << "the kinematic body follows its instance";
    EXPECT_FLOAT_EQ(walker->x, 330) << "a dynamic body's instance walks its path too";
    EXPECT_FLOAT_EQ(walker->physicsObject->body->GetPosition().x, 30.0f)
        << "but its body stays put";
    EXPECT_EQ(falling->physicsObject->body->GetPosition(), b2Vec2(20.0f, 5.0f))
        << "nothing is simulated";
    EXPECT_EQ(falling->y, 50);

    // Running again, the write-back puts the walker back on its body.
    room.physicsWorld->paused = false;
    // The body never left 30 m and has no sideways speed, so the write-back overrides what the
    // path did to x.
    room.physicsWorld->Step(60, room.active.first);
    EXPECT_NEAR(walker->x, 300, 1e-3);
    EXPECT_GT(falling->y, 50);
}

TEST_F(PhysicsRoomWorld, TheWorldStepIsTimedAsItsOwnProfilerSection)
{
    // The report is written by DumpAtExit and read back only after Free. Both Step calls sit
    // between BeginStep and EndStep of a single frame.
    entrytest::TempFolder folder;
    const std::string file = (folder.path() / "profile.txt").string();
    Profiler::Init(file.c_str(), 0, "");
    Profiler::StartFrame();
    Profiler::BeginStep();
    room.physicsWorld->Step(60, nullptr);
    room.physicsWorld->Step(0, nullptr);
    Profiler::EndStep();
    Profiler::EndFrame();
    Profiler::DumpAtExit();
    Profiler::Free();
    std::ifstream in(file);
    const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string row =
        std::string("[") + Profiler::SectionName(kSectionPhysicsWorldUpdate) + "]";
    const size_t at = report.find(row);
    ASSERT_NE(at, std::string::npos) << report;
    // Both calls are counted, the one that does nothing too: 2 calls in the one frame.
    const std::string line = report.substr(at, report.find('\n', at) - at);
    EXPECT_EQ(line.substr(line.find_last_of(' ') + 1), "2.000") << line;
}

TEST(PhysicsFixture, PolygonPointsMustStayConvexAndClockwiseAndAtMostEight)
{
    // With errors suppressed, a refused point only sets g_errorPending and the call returns false,
    // so the test can go on and read the flag.
    g_errorSuppressed = true;
    CPhysicsFixture* f = CPhysicsFixture::Create();
    f->SetPolygonShape();
    EXPECT_TRUE(f->AddPoint(0, 0));
    EXPECT_TRUE(f->AddPoint(10, 0));
    EXPECT_TRUE(f->AddPoint(10, 10));
    CPhysicsFixture* g = CPhysicsFixture::Create();
    EXPECT_EQ(g->id, f->id + 1);
    g->SetPolygonShape();
    g->AddPoint(0, 0);
    g->AddPoint(10, 10);
    // Cleared just before the call, so that the flag can only come from this one point.
    g_errorPending = false;
    // From (0, 0) to (10, 10), going on to (10, 0) gives a cross product of 10 * -10 - 10 * 0 =
    // -100, a turn the wrong way. Going to (0, 10) instead gives 10 * 0 - 10 * -10 = 100, which is
    // accepted.
    EXPECT_FALSE(g->AddPoint(10, 0)) << "anti-clockwise on screen";
    EXPECT_TRUE(g_errorPending);
    EXPECT_EQ(g->pointCount, 2) << "the refused point is not kept";
    EXPECT_TRUE(g->AddPoint(0, 10)) << "so a good point still fits";

    CPhysicsFixture* circle = CPhysicsFixture::Create();
    circle->SetCircleShape(1.0f);
    EXPECT_FALSE(circle->AddPoint(0, 0));

    // A regular octagon, clockwise on screen, then a ninth point.
    CPhysicsFixture* octagon = CPhysicsFixture::Create();
    octagon->SetPolygonShape();
    for (int i = 0; i < 8; ++i)
    {
        // Growing angles run clockwise because y points down on screen.
        const float a = static_cast<float>(i) * 3.1415927f / 4;
        EXPECT_TRUE(octagon->AddPoint(std::cos(a), std::sin(a))) << i;
    }
    g_errorPending = false;
    // The centre would also break convexity, which raises an error; none is pending, so the limit
    // of eight is tested before the shape.
    EXPECT_FALSE(octagon->AddPoint(0, 0));
    EXPECT_FALSE(g_errorPending) << "the ninth point is refused without an error";
    // Suppression ends here because the next check expects the raised message, and because the
    // flag is a global that later tests share.
    g_errorSuppressed = false;

    CPhysicsFixture* bare = CPhysicsFixture::Create();
    EXPECT_EQ(test::ErrorOf([&] { bare->AddPoint(0, 0); }),
              "physics_fixture_add_point called without shape having been set");
    for (CPhysicsFixture* d : {f, g, circle, octagon, bare})
    {
        // The first delete frees the fixture: its id is read before.
        const int32_t id = d->id;
        EXPECT_TRUE(CPhysicsFixture::Delete(id));
        EXPECT_FALSE(CPhysicsFixture::Delete(id));
    }
}

// A chain is not held to the polygon's eight points: its array grows by half its size when full,
// and choosing another shape starts again from nothing.
TEST(PhysicsFixture, ChainsGrowByHalfAndShapeChangesDropThePoints)
{
    CPhysicsFixture* chain = CPhysicsFixture::Create();
    chain->SetChainShape(true);
    std::vector<int32_t> capacities;
    for (int i = 0; i < 20; ++i)
    {
        // Notes the capacity only when it differs from the last one noted. The array grows with
        // the 9th, 13th and 19th points: 8 + 4 = 12, 12 + 6 = 18, 18 + 9 = 27. Each new size is
        // seen one round later, so 20 rounds are enough to see 27.
        if (capacities.empty() || capacities.back() != chain->pointCapacity)
        {
            capacities.push_back(chain->pointCapacity);
        }
        EXPECT_TRUE(chain->AddPoint(static_cast<float>(i), static_cast<float>(i * i)));
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{8, 12, 18, 27}));
    EXPECT_EQ(chain->pointCount, 20);
    chain->SetPolygonShape();
    EXPECT_EQ(chain->pointCount, 0);
    // The capacity falls back from 27 to 8 along with the points.
    EXPECT_EQ(chain->pointCapacity, 8);
    // An edge gets both of its points from this call, so the count is 2 without any AddPoint.
    chain->SetEdgeShape(0, 0, 1, 1);
    EXPECT_EQ(chain->pointCount, 2);
    CPhysicsFixture::Delete(chain->id);
}

}  // namespace
}  // namespace runner::physics_world_test
