// The physics built-ins: their registration, the order and texts of their checks with the
// failure results they leave, joints through the built-ins and their value table, and hostile
// arguments refused before they reach the library.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_Physics.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/EventDispatch.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace runner::physics_builtins_test
{
namespace
{

using test::Bool;
using test::Real;

// These texts are compared whole with what the built-ins report, so a change of wording on either
// side fails the tests.
constexpr const char* kNoRoom = "No room is available to create a physics world for";
constexpr const char* kNoWorld = "The current room does not have a physics world representation";
// Used for calls on fixtures in a room without a world; other calls there report kNoWorld.
constexpr const char* kNoBindWorld =
    "Cannot bind a fixture if no physics world exists for the current room";
constexpr const char* kNoObject = "The instance does not have an associated physics representation";
constexpr const char* kNoFixture = "The physics fixture does not exist";
constexpr const char* kNoJoint = "A joint does not exist";

// Sets up the global tables that the built-ins work on. No room is running until a test calls
// MakeWorld or sets one itself, so the checks for a missing room can be reached.
class PhysicsBuiltins : public testing::Test
{
protected:
    void SetUp() override
    {
        // Emptied first, so that the physics functions start at index 0 and the count holds
        // nothing else.
        FreeBuiltinFunctions();
        InitPhysicsFunctions();
        Object_Init();
        // Every instance below is of object 0, and its name turns up in the text of a failed bind.
        Object_Create(0)->SetName("obj_body");
        g_collisionPairs = CollisionPairSet();
        // Both flags are global. A test that stopped halfway with errors suppressed would
        // otherwise change the next one, so they are reset before and after.
        g_errorSuppressed = false;
        g_errorPending = false;
    }

    void TearDown() override
    {
        // Instances go before the world: their Box2D bodies belong to it and are gone once it is
        // deleted.
        DeleteAllInstances();
        delete room.physicsWorld;
        room.physicsWorld = nullptr;
        // The room is a member of the fixture and dies with it, so the global pointer must not
        // keep its address.
        g_runningRoom = nullptr;
        Object_Free();
        FreeBuiltinFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
    }

    // A running room with a world of 0.1 metres per pixel and no gravity.
    void MakeWorld()
    {
        // The room has to be running, because the built-ins find their world through it.
        g_runningRoom = &room;
        room.physicsWorld = new CPhysicsWorld(0.1f, 60);
        // Without gravity, bodies stay where a test puts them until something pushes them.
        room.physicsWorld->SetGravity(0, 0);
    }

    // An instance of object 0 with a dynamic 10 x 10 pixel box bound through the built-ins.
    CInstance* Body(float x, float y)
    {
        CInstance* instance = room.CreateInstance(x, y, 0, 0);
        std::string error;
        // The fixture only describes a shape. Binding builds the body from it, so it can be
        // deleted below while the body stays.
        const RValue fixture = Call("physics_fixture_create", {}, &error);
        // These are half sizes: 5 and 5 give the 10 x 10 box.
        Call("physics_fixture_set_box_shape", {fixture, Real(5), Real(5)}, &error);
        // The density gives the body its mass. A later test binds a circle without one, and that
        // body can't be pushed.
        Call("physics_fixture_set_density", {fixture, Real(1)}, &error);
        // -1 binds to the calling instance, so the instance has to be passed as self. The result 0
        // is the index that the friction and density tests use for this fixture.
        EXPECT_EQ(Call("physics_fixture_bind", {fixture, Real(-1)}, &error, instance).real, 0);
        EXPECT_EQ(error, "");
        Call("physics_fixture_delete", {fixture}, &error);
        return instance;
    }

    // self may stay null for calls that don't act on the calling instance.
    static RValue Call(const char* name, std::vector<RValue> args, std::string* error,
                       VKObjectBase* self = nullptr)
    {
        return test::CallBuiltin(name, std::move(args), error, self);
    }

    // The message of a call, and the result it leaves with errors suppressed.
    struct Outcome
    {
        std::string message;
        RValue result;
    };
    // A built-in that raises leaves no result to look at, so the call is made twice: once for the
    // message, then with errors suppressed for the result. Use it only for calls that fail, since
    // one that succeeds would take effect twice.
    static Outcome Both(const char* name, const std::vector<RValue>& args, VKObjectBase* self)
    {
        Outcome out;
        Call(name, args, &out.message, self);
        g_errorSuppressed = true;
        std::string ignored;
        out.result = Call(name, args, &ignored, self);
        // A suppressed error must still be noted as pending.
        EXPECT_TRUE(g_errorPending) << name;
        // Back to raising, or the first call of the next case would give no message.
        g_errorSuppressed = false;
        g_errorPending = false;
        return out;
    }

    // googletest makes a new fixture object for each test, so each one starts with its own room
    // and without a world.
    CGameRoom room;
};

TEST_F(PhysicsBuiltins, The98NamesAreRegisteredInOrderWithTheirCounts)
{
    // The position in this list is the registration index, so a function added or moved in between
    // shifts all the names after it.
    const std::pair<const char*, int> expected[] = {
        {"physics_world_create", 1},
        {"physics_world_gravity", 2},
        {"physics_world_update_speed", 1},
        {"physics_world_update_iterations", 1},
        {"physics_world_draw_debug", 1},
        {"physics_pause_enable", 1},
        {"physics_fixture_create", 0},
        {"physics_fixture_set_kinematic", 1},
        {"physics_fixture_set_awake", 2},
        {"physics_fixture_set_density", 2},
        {"physics_fixture_set_restitution", 2},
        {"physics_fixture_set_friction", 2},
        {"physics_fixture_set_collision_group", 2},
        {"physics_fixture_set_sensor", 2},
        {"physics_fixture_set_linear_damping", 2},
        {"physics_fixture_set_angular_damping", 2},
        {"physics_fixture_set_circle_shape", 2},
        {"physics_fixture_set_box_shape", 3},
        {"physics_fixture_set_edge_shape", 5},
        {"physics_fixture_set_polygon_shape", 1},
        {"physics_fixture_set_chain_shape", 2},
        {"physics_fixture_add_point", 3},
        {"physics_fixture_bind", 2},
        {"physics_fixture_bind_ext", 4},
        {"physics_fixture_delete", 1},
        {"physics_apply_force", 4},
        {"physics_apply_impulse", 4},
        {"physics_apply_angular_impulse", 1},
        {"physics_apply_local_force", 4},
        {"physics_apply_local_impulse", 4},
        {"physics_apply_torque", 1},
        {"physics_mass_properties", 4},
        {"physics_draw_debug", 0},
        {"physics_test_overlap", 4},
        {"physics_remove_fixture", 2},
        {"physics_get_friction", 1},
        {"physics_get_density", 1},
        {"physics_get_restitution", 1},
        {"physics_set_friction", 2},
        {"physics_set_density", 2},
        {"physics_set_restitution", 2},
        {"physics_joint_distance_create", 7},
        {"physics_joint_rope_create", 8},
        {"physics_joint_revolute_create", 11},
        {"physics_joint_prismatic_create", 13},
        {"physics_joint_pulley_create", 12},
        {"physics_joint_wheel_create", 12},
        {"physics_joint_gear_create", 5},
        {"physics_joint_weld_create", 8},
        {"physics_joint_friction_create", 7},
        {"physics_joint_enable_motor", 2},
        {"physics_joint_get_value", 2},
        {"physics_joint_set_value", 3},
        {"physics_joint_delete", 1},
        {"physics_particle_create", 8},
        {"physics_particle_delete", 1},
        {"physics_particle_delete_region_circle", 3},
        {"physics_particle_delete_region_box", 4},
        {"physics_particle_delete_region_poly", 1},
        {"physics_particle_set_flags", 2},
        {"physics_particle_set_category_flags", 2},
        {"physics_particle_draw", 4},
        {"physics_particle_draw_ext", 9},
        {"physics_particle_count", 0},
        {"physics_particle_get_data", 2},
        {"physics_particle_get_data_particle", 2},
        {"physics_particle_group_begin", 12},
        {"physics_particle_group_circle", 2},
        {"physics_particle_group_box", 3},
        {"physics_particle_group_polygon", 1},
        {"physics_particle_group_add_point", 3},
        {"physics_particle_group_end", 0},
        {"physics_particle_group_join", 2},
        {"physics_particle_group_delete", 1},
        {"physics_particle_group_count", 1},
        {"physics_particle_group_get_data", 3},
        {"physics_particle_group_get_mass", 1},
        {"physics_particle_group_get_inertia", 1},
        {"physics_particle_group_get_centre_x", 1},
        {"physics_particle_group_get_centre_y", 1},
        {"physics_particle_group_get_vel_x", 1},
        {"physics_particle_group_get_vel_y", 1},
        {"physics_particle_group_get_ang_vel", 1},
        {"physics_particle_group_get_x", 1},
        {"physics_particle_group_get_y", 1},
        {"physics_particle_group_get_angle", 1},
        {"physics_particle_set_group_flags", 2},
        {"physics_particle_get_group_flags", 1},
        {"physics_particle_get_max_count", 0},
        {"physics_particle_get_radius", 0},
        {"physics_particle_get_density", 0},
        {"physics_particle_get_damping", 0},
        {"physics_particle_get_gravity_scale", 0},
        {"physics_particle_set_max_count", 1},
        {"physics_particle_set_radius", 1},
        {"physics_particle_set_density", 1},
        {"physics_particle_set_damping", 1},
        {"physics_particle_set_gravity_scale", 1},
    };
    // Stops here on a mismatch, because the loop below asks for records by index up to 97.
    ASSERT_EQ(GetBuiltinFunctionCount(), 98);
    for (int i = 0; i < 98; ++i)
    {
        BuiltinFunctionRecord* record = nullptr;
        BuiltinFunction function = nullptr;
        // No function expects -2 arguments, so a record that leaves the count unset fails.
        int argc = -2;
        GetBuiltinRecord(i, &record, &function, &argc);
        EXPECT_STREQ(GetBuiltinName(record), expected[i].first) << i;
        EXPECT_EQ(argc, expected[i].second) << expected[i].first;
    }
}

TEST_F(PhysicsBuiltins, ChecksComeInOrderWithTheirTextsAndLeaveTheFailureResult)
{
    // The three stages a call can get to: no running room, a running room without a world, and a
    // room with one.
    enum Room
    {
        kNone,
        kWithoutWorld,
        kWithWorld,
    };
    struct Case
    {
        Room room;
        const char* name;
        std::vector<RValue> args;
        const char* message;
        // A failed call leaves either a real number, such as -1 or 0, or undefined. NaN stands for
        // undefined because none of the cases expects it as a number.
        double result;  // NaN: undefined
    };
    const double undefined = std::numeric_limits<double>::quiet_NaN();
    // Several cases break more than one rule, and the message shows which check comes first. The
    // weld case has neither a world nor bodies and must report the world. The torque case has no
    // room and reports the missing body.
    const Case cases[] = {
        {kNone, "physics_world_create", {Real(0.1)}, kNoRoom, undefined},
        {kNone, "physics_world_gravity", {Real(0), Real(1)}, kNoRoom, undefined},
        {kWithoutWorld, "physics_world_update_speed", {Real(30)}, kNoWorld, undefined},
        {kNone, "physics_world_draw_debug", {Real(1)}, kNoWorld, undefined},
        {kWithoutWorld,
         "physics_pause_enable",
         {Bool(true)},
         "physics_pause_enable() The current room does not have a physics world representation",
         undefined},
        {kWithWorld, "physics_fixture_set_density", {Real(999), Real(1)}, kNoFixture, undefined},
        {kWithWorld, "physics_fixture_bind", {Real(999), Real(-1)}, kNoFixture, -1},
        {kWithoutWorld, "physics_remove_fixture", {Real(-1), Real(0)}, kNoBindWorld, -1},
        {kWithWorld,
         "physics_apply_force",
         {Real(0), Real(0), Real(1), Real(1)},
         kNoObject,
         undefined},
        {kNone,
         "physics_apply_impulse",
         {Real(0), Real(0), Real(1), Real(1)},
         kNoObject,
         undefined},
        {kNone, "physics_apply_torque", {Real(1)}, kNoObject, undefined},
        {kNone, "physics_get_density", {Real(0)}, kNoObject, -1},
        {kNone, "physics_set_friction", {Real(0), Real(1)}, kNoObject, 0},
        {kWithWorld, "physics_test_overlap", {Real(0), Real(0), Real(0), Real(-3)}, kNoObject, 0},
        {kWithWorld,
         "physics_joint_distance_create",
         {Real(77), Real(-1), Real(0), Real(0), Real(1), Real(1), Bool(false)},
         "Unable to find instance: 77",
         -1},
        {kWithWorld,
         "physics_joint_rope_create",
         {Real(-1), Real(-1), Real(0), Real(0), Real(1), Real(1), Real(5), Bool(false)},
         "physics_rope_distance_create: An instance does not have an associated physics "
         "representation",
         -1},
        {kWithoutWorld,
         "physics_joint_weld_create",
         {Real(-1), Real(-1), Real(0), Real(0), Real(0), Real(0), Real(0), Bool(false)},
         kNoWorld,
         -1},
        {kWithWorld,
         "physics_joint_friction_create",
         {Real(-1), Real(-1), Real(0), Real(0), Real(1), Real(1), Bool(false)},
         "physics_joint_pulley_create: An instance does not have an associated physics "
         "representation",
         -1},
        {kNone, "physics_joint_get_value", {Real(999), Real(0)}, kNoJoint, 0},
        {kNone, "physics_joint_enable_motor", {Real(999), Bool(true)}, kNoJoint, undefined},
        {kWithoutWorld, "physics_joint_delete", {Real(1)}, kNoWorld, undefined},
        {kNone, "physics_draw_debug", {}, kNoWorld, undefined},
    };
    for (const Case& c : cases)
    {
        // Each case gets a new world. Deleting the old one leaves no dangling bodies, as none of
        // these calls gets as far as making one. On the first pass the pointer is null, which
        // delete accepts.
        delete room.physicsWorld;
        room.physicsWorld = c.room == kWithWorld ? new CPhysicsWorld(0.1f, 60) : nullptr;
        g_runningRoom = c.room == kNone ? nullptr : &room;
        // Instances are created through the room, so there is none to act as caller when no room
        // is running.
        CInstance* self = c.room == kNone ? nullptr : room.CreateInstance(0, 0, 0, 0);
        // A caller that belongs to no room and has no body. Its id lies 500 above the first one,
        // away from the ids that the room hands out here.
        CInstance stray(0, 0, kFirstInstanceId + 500, 0, false);
        const Outcome out = Both(c.name, c.args, self != nullptr ? self : &stray);
        EXPECT_EQ(out.message, c.message) << c.name;
        // NaN is not equal even to itself, so the undefined cases have to be picked out with isnan
        // and compared by kind.
        if (std::isnan(c.result))
        {
            EXPECT_EQ(GetValueKind(&out.result), kKindUndefined) << c.name;
        }
        else
        {
            EXPECT_EQ(GetValueKind(&out.result), kKindReal) << c.name;
            EXPECT_EQ(out.result.real, c.result) << c.name;
        }
    }
}

TEST_F(PhysicsBuiltins, JointValuesReadInRoomUnitsAndWriteInTheLibrarys)
{
    MakeWorld();
    CInstance* a = Body(100, 100);
    CInstance* b = Body(200, 100);
    std::string error;
    // Reads one value of a joint by its id. A failed read also gives a number, so tests that care
    // look at error as well.
    auto value = [&](double joint, int id) {
        return Call("physics_joint_get_value", {Real(joint), Real(id)}, &error).real;
    };
    // The anchors are the two body centres, 100 pixels apart, which becomes the joint's rest
    // length.
    const double distance =
        Call("physics_joint_distance_create",
             {Real(a->id), Real(b->id), Real(100), Real(100), Real(200), Real(100), Bool(false)},
             &error)
            .real;
    ASSERT_EQ(error, "");
    ASSERT_GT(distance, 0);
    EXPECT_NEAR(value(distance, 15), 100, 1e-3);
    // The 5 is taken as metres. At 0.1 metres per pixel that reads back as 5 / 0.1 = 50 pixels.
    Call("physics_joint_set_value", {Real(distance), Real(15), Real(5)}, &error);
    EXPECT_NEAR(value(distance, 15), 50, 1e-3) << "written in metres, read in pixels";
    // The anchors are still at x 100 and 200: no step has run since the length changed, so the
    // bodies haven't moved.
    EXPECT_NEAR(value(distance, 0), 100, 1e-3);
    EXPECT_NEAR(value(distance, 2), 200, 1e-3);

    const double revolute = Call("physics_joint_revolute_create",
                                 {Real(a->id), Real(b->id), Real(150), Real(100), Real(-45),
                                  Real(45), Bool(true), Real(0), Real(0), Bool(false), Bool(false)},
                                 &error)
                                .real;
    // Joint ids are handed out one after the other.
    EXPECT_EQ(revolute, distance + 1);
    // Limits are given and read in degrees. The tolerance covers the way to radians and back.
    EXPECT_NEAR(value(revolute, 19), -45, 1e-3);
    EXPECT_NEAR(value(revolute, 20), 45, 1e-3);
    // The flag given as true at creation reads as 1.
    EXPECT_EQ(value(revolute, 21), 1);
    Call("physics_joint_set_value", {Real(revolute), Real(20), Real(30)}, &error);
    EXPECT_NEAR(value(revolute, 19), -45, 1e-3) << "the lower limit is kept";
    EXPECT_NEAR(value(revolute, 20), 30, 1e-3);
    // The upper limit is 30 by now, so 60 would turn the range round. Box2D asserts that the lower
    // limit is not above the upper, so the call has to be dropped before it gets there.
    Call("physics_joint_set_value", {Real(revolute), Real(19), Real(60)}, &error);
    EXPECT_NEAR(value(revolute, 19), -45, 1e-3) << "a lower limit above the upper is not taken";

    const double weld = Call("physics_joint_weld_create",
                             {Real(a->id), Real(b->id), Real(150), Real(100), Real(90), Real(2),
                              Real(0.5), Bool(false)},
                             &error)
                            .real;
    // Unlike the limits, this angle reads in radians and with its sign turned: 90 degrees become
    // -1.5708.
    EXPECT_NEAR(value(weld, 8), -1.5708, 1e-4);
    // These two have no unit to convert and read back as they were given.
    EXPECT_NEAR(value(weld, 18), 2, 1e-6);
    EXPECT_NEAR(value(weld, 17), 0.5, 1e-6);

    const double prismatic =
        Call("physics_joint_prismatic_create",
             {Real(a->id), Real(b->id), Real(150), Real(100), Real(1), Real(0), Real(-10), Real(10),
              Bool(true), Real(1), Real(2), Bool(true), Bool(false)},
             &error)
            .real;
    // The last number given at creation, unchanged.
    EXPECT_EQ(value(prismatic, 7), 2);
    // Asks each joint for something it doesn't have, with -1 among the ids. The answer is 0 and
    // not a leftover value.
    for (const auto& [joint, id] :
         {std::pair{prismatic, 9}, {revolute, 11}, {distance, 25}, {distance, -1}})
    {
        EXPECT_EQ(value(joint, id), 0) << id;
    }

    // Gears join the second bodies of two revolute or prismatic joints.
    CInstance* hub = Body(150, 200);
    // The hub is the first body of both axles, so their second bodies are a and b, the two that
    // the gear joins.
    const double axleA = Call("physics_joint_revolute_create",
                              {Real(hub->id), Real(a->id), Real(100), Real(100), Real(0), Real(0),
                               Bool(false), Real(0), Real(0), Bool(false), Bool(false)},
                              &error)
                             .real;
    const double axleB = Call("physics_joint_revolute_create",
                              {Real(hub->id), Real(b->id), Real(200), Real(100), Real(0), Real(0),
                               Bool(false), Real(0), Real(0), Bool(false), Bool(false)},
                              &error)
                             .real;
    const double gear = Call("physics_joint_gear_create",
                             {Real(a->id), Real(b->id), Real(axleA), Real(axleB), Real(2)}, &error)
                            .real;
    EXPECT_EQ(gear, axleB + 1);
    // A distance joint can't drive a gear: Box2D accepts revolute and prismatic joints only and
    // asserts otherwise.
    EXPECT_EQ(Call("physics_joint_gear_create",
                   {Real(a->id), Real(b->id), Real(axleA), Real(distance), Real(1)}, &error)
                  .real,
              -1);
    // Both kinds are allowed here, but each joint has b as its second body, so the gear would join
    // b to itself.
    EXPECT_EQ(Call("physics_joint_gear_create",
                   {Real(a->id), Real(b->id), Real(revolute), Real(prismatic), Real(1)}, &error)
                  .real,
              -1)
        << "both joints end on the same body";

    // A deleted joint is gone for good; the next id is still new.
    Call("physics_joint_delete", {Real(distance)}, &error);
    // The stale id finds nothing: it reads as 0 and sets the error, where a value that a live
    // joint lacks is simply 0.
    EXPECT_EQ(Call("physics_joint_get_value", {Real(distance), Real(0)}, &error).real, 0);
    EXPECT_EQ(error, kNoJoint);
    const double rope = Call("physics_joint_rope_create",
                             {Real(a->id), Real(b->id), Real(100), Real(100), Real(200), Real(100),
                              Real(120), Bool(false)},
                             &error)
                            .real;
    // The freed id is not handed out again, so a script that kept it can't reach a different joint
    // by mistake.
    EXPECT_GT(rope, gear);
    // The greatest length, given as 120 pixels and read in pixels.
    EXPECT_NEAR(value(rope, 22), 120, 1e-3);
    EXPECT_EQ(value(rope, 15), 0) << "a rope has no rest length";
}

TEST_F(PhysicsBuiltins, ADistanceJointHoldsTwoFallingBodiesAtItsLength)
{
    MakeWorld();
    // Set after MakeWorld, which turns gravity off. Positive y is down, so falling raises y.
    room.physicsWorld->SetGravity(0, 10);
    CInstance* a = Body(100, 100);
    CInstance* b = Body(160, 100);
    std::string error;
    ASSERT_GT(
        Call("physics_joint_distance_create",
             {Real(a->id), Real(b->id), Real(100), Real(100), Real(160), Real(100), Bool(false)},
             &error)
            .real,
        0);
    // A push sideways on one end sets the pair turning as it falls.
    Call("physics_apply_impulse", {Real(160), Real(100), Real(0), Real(-5)}, &error, b);
    for (int frame = 0; frame < 60; ++frame)
    {
        // One call for each frame; the instances' x and y read below follow their bodies.
        room.physicsWorld->Step(60, nullptr);
    }
    // Only a is measured here; the next check ties b to it.
    EXPECT_GT(a->y, 130) << "both fell";
    // Without the joint the push would put the two at different heights while they stayed 60 apart
    // in x, so the distance would exceed 60. Half a pixel is left for the solver's error.
    EXPECT_NEAR(std::hypot(b->x - a->x, b->y - a->y), 60, 0.5);
}

TEST_F(PhysicsBuiltins, OverlapTestsAndMaterialsWorkOnTheCallersBody)
{
    MakeWorld();
    CInstance* a = Body(100, 100);
    CInstance* b = Body(108, 100);  // the boxes overlap by 2 pixels
    // Stands exactly on a, so only its missing body can explain a result of 0.
    CInstance* plain = room.CreateInstance(100, 100, 0, 0);
    std::string error;
    // Tries the body of a at (x, 100) with angle 0 against the target. The body itself is not
    // moved, as the later calls at 100 show.
    auto overlap = [&](double x, double target) {
        return Call("physics_test_overlap", {Real(x), Real(100), Real(0), Real(target)}, &error, a)
            .real;
    };
    EXPECT_EQ(overlap(100, b->id), 1);
    EXPECT_EQ(overlap(300, b->id), 0);
    // The trial place at 300 is compared with the caller's real body at 100, and the two are far
    // apart.
    EXPECT_EQ(overlap(300, -1), 0);
    EXPECT_EQ(overlap(100, -1), 1) << "-1 is the caller's own body where it is";
    EXPECT_EQ(overlap(100, plain->id), 0) << "an instance without a body never overlaps";
    EXPECT_EQ(overlap(100, -3), 1) << "any instance of all";

    // A negative friction is raised to 0 when it is stored; the call itself succeeds.
    EXPECT_EQ(Call("physics_set_friction", {Real(0), Real(-0.5)}, &error, a).real, 0);
    EXPECT_EQ(Call("physics_get_friction", {Real(0)}, &error, a).real, 0) << "at least 0";
    Call("physics_set_restitution", {Real(0), Real(0.25)}, &error, a);
    // 0.25 has an exact float value, so an exact comparison is right.
    EXPECT_EQ(Call("physics_get_restitution", {Real(0)}, &error, a).real, 0.25);
    // A body without that fixture reads 0, whereas a caller without a body is an error with the
    // result -1.
    EXPECT_EQ(Call("physics_get_density", {Real(7)}, &error, a).real, 0) << "no fixture 7";

    // Forces move dynamic bodies only, and a static one is left asleep.
    const RValue fixture = Call("physics_fixture_create", {}, &error);
    // No density is set, so this body is static.
    Call("physics_fixture_set_circle_shape", {fixture, Real(4)}, &error);
    CInstance* anchor = room.CreateInstance(400, 400, 0, 0);
    // The caller is a, but the id given as target decides which instance gets the body.
    EXPECT_EQ(Call("physics_fixture_bind", {fixture, Real(anchor->id)}, &error, a).real, 0);
    // Pushing a static body is not an error, it just has no effect.
    Call("physics_apply_impulse", {Real(400), Real(400), Real(5), Real(0)}, &error, anchor);
    EXPECT_EQ(error, "");
    EXPECT_EQ(anchor->physicsObject->body->GetLinearVelocity(), b2Vec2(0, 0));
    Call("physics_apply_impulse", {Real(100), Real(100), Real(5), Real(0)}, &error, a);
    // The same push on a dynamic body works, which shows that the zero above comes from the body's
    // kind and not from the call.
    EXPECT_GT(a->physicsObject->body->GetLinearVelocity().x, 0);
}

TEST_F(PhysicsBuiltins, HostileArgumentsAreRefusedWithAnError)
{
    MakeWorld();
    CInstance* a = Body(100, 100);
    // A NaN that got into Box2D would spread from one body to whatever it touches, so it has to be
    // stopped at the arguments.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::string error;
    Call("physics_world_gravity", {Real(nan), Real(1)}, &error);
    // Arguments are counted from 0 in these messages.
    EXPECT_EQ(error, "physics_world_gravity argument 0 is not a usable number");
    // Lengths are divided by the scale to get pixels, so 0 can't be allowed.
    Call("physics_world_create", {Real(0)}, &error);
    EXPECT_EQ(error, "physics_world_create: the scale must be greater than 0");
    Call("physics_world_create", {Real(-1)}, &error);
    EXPECT_NE(error, "");
    EXPECT_FLOAT_EQ(room.physicsWorld->scale, 0.1f) << "the refused scale changed nothing";
    // 1e30 is a finite number but too large to use, so a check for NaN and infinity alone would
    // let it through.
    Call("physics_apply_force", {Real(0), Real(0), Real(1e30), Real(0)}, &error, a);
    EXPECT_EQ(error, "physics_apply_force argument 2 is not a usable number");
    // Box2D subtracts mass times the squared distance of the centre from the inertia and asserts
    // that the rest is above 0. Here the centre is 50 pixels out, or 5 metres, which makes 1 * 25
    // and is far more than the inertia of 1.
    Call("physics_mass_properties", {Real(1), Real(50), Real(0), Real(1)}, &error, a);
    EXPECT_NE(error, "") << "an inertia below the centre's share";

    // A degenerate polygon, a box without area and too few arguments.
    const RValue fixture = Call("physics_fixture_create", {}, &error);
    Call("physics_fixture_set_polygon_shape", {fixture}, &error);
    // The points (0, 0), (10, 0) and (20, 0) lie on one line: enough for a polygon by number, but
    // without an area.
    for (int i = 0; i < 3; ++i)
    {
        Call("physics_fixture_add_point", {fixture, Real(i * 10), Real(0)}, &error);
    }
    Call("physics_fixture_set_density", {fixture, Real(1)}, &error);
    CInstance* c = room.CreateInstance(300, 300, 0, 0);
    // The bad shape is accepted while points are added and refused only here, when a body would be
    // made from it.
    EXPECT_EQ(Call("physics_fixture_bind", {fixture, Real(c->id)}, &error).real, -1);
    EXPECT_EQ(error, "No fixture shape data present for obj_body\n");
    // With a half width of 0 the box is a line and is refused at the bind as well.
    Call("physics_fixture_set_box_shape", {fixture, Real(0), Real(10)}, &error);
    EXPECT_EQ(Call("physics_fixture_bind", {fixture, Real(c->id)}, &error).real, -1);
    Call("physics_fixture_set_box_shape", {fixture}, &error);
    EXPECT_NE(error, "") << "the missing arguments are undefined";
    // None of the refused binds may leave a half-made body on the instance.
    EXPECT_EQ(c->physicsObject, nullptr);

    // A joint of an instance with itself, and a pulley of ratio 0.
    EXPECT_EQ(
        Call("physics_joint_distance_create",
             {Real(a->id), Real(a->id), Real(0), Real(0), Real(1), Real(1), Bool(false)}, &error)
            .real,
        -1);
    // Made only now, because the pulley needs a second body.
    CInstance* b = Body(200, 100);
    // The 0 before the last argument is the ratio. Box2D asserts that it isn't 0 and divides by
    // it.
    EXPECT_EQ(Call("physics_joint_pulley_create",
                   {Real(a->id), Real(b->id), Real(100), Real(0), Real(200), Real(0), Real(0),
                    Real(0), Real(0), Real(0), Real(0), Bool(false)},
                   &error)
                  .real,
              -1);
    // Runs the world once after all the refusals. A bad number that had slipped through would show
    // up in the position of a.
    room.physicsWorld->Step(60, nullptr);
    EXPECT_TRUE(std::isfinite(a->x) && std::isfinite(a->y));
}

}  // namespace
}  // namespace runner::physics_builtins_test
