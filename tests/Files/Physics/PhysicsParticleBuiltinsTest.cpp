// The liquid particle built-ins: each one's world-check text and the result it leaves, their
// results in room units through buffers and lists, and hostile arguments refused before they
// reach the particles.
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Function/Function_Physics.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace runner::physics_particle_builtins_test
{
namespace
{

using test::Real;

// Gives each test freshly registered physics built-ins, a room of its own and a log of the buffers
// and lists it makes. The built-ins act on global state (g_runningRoom, the buffer and list
// tables, the error flags), so whatever a test sets there has to be undone in TearDown or it would
// reach the next test.
class PhysicsParticleBuiltins : public testing::Test
{
protected:
    void SetUp() override
    {
        // The table is emptied before the physics built-ins are registered, so entries left by an
        // earlier test can't mix with these.
        FreeBuiltinFunctions();
        InitPhysicsFunctions();
        Object_Init();
        g_errorSuppressed = false;
        g_errorPending = false;
    }

    // Undoes what the helpers did to global state. It also runs for a test that never called
    // MakeWorld: physicsWorld is then null, and deleting a null pointer does nothing.
    void TearDown() override
    {
        for (const int32_t id : buffers)
        {
            Buffer_Free(id);
        }
        for (const int32_t list : lists)
        {
            DS_DestroyList(list);
        }
        // Instances go before the world, because an instance can hold a physics object that
        // belongs to it.
        DeleteAllInstances();
        delete room.physicsWorld;
        // The room is a fixture member and lives on after this method, so the pointer is cleared
        // rather than left dangling. g_runningRoom is cleared for the same reason: it may point at
        // that member, which dies with the fixture.
        room.physicsWorld = nullptr;
        g_runningRoom = nullptr;
        Object_Free();
        FreeBuiltinFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
    }

    // A running room with a world of 0.1 metres per pixel and no gravity.
    CPhysicsWorld& MakeWorld()
    {
        g_runningRoom = &room;
        // The world is a raw pointer that TearDown deletes. Call MakeWorld once per test at most:
        // a second call would overwrite the pointer and leak the first world.
        room.physicsWorld = new CPhysicsWorld(0.1f, 60);
        room.physicsWorld->SetGravity(0, 0);
        return *room.physicsWorld;
    }

    // Makes a fixed-size buffer with alignment 1, so offsets in the tests are plain byte counts,
    // and records its id for TearDown to free. The tests count on new buffers being zeroed: a byte
    // that is still 0 is their sign that nothing was written there.
    int32_t Buffer(int32_t size)
    {
        buffers.push_back(Buffer_Add(new IBuffer(size, kBufferFixed, 1)));
        return buffers.back();
    }

    // Makes a list of reals and returns its index, which is what a script would pass. An empty
    // vector gives an existing list with no items, a different case from an index that names no
    // list.
    int32_t List(const std::vector<double>& items)
    {
        const int32_t list = DS_ListCreate();
        for (const double item : items)
        {
            const RValue v = Real(item);
            DS_ListTable().Get(list)->Add(&v);
        }
        lists.push_back(list);
        return list;
    }

    // Runs a built-in by its registered name and leaves its error text in the error member. Use
    // this one where a failure is expected, and look at error before the next call replaces it.
    RValue Call(const char* name, std::vector<RValue> args)
    {
        return test::CallBuiltin(name, std::move(args), &error);
    }

    // Runs a built-in that must succeed: any error text fails the test under the built-in's name.
    // The number returned means something only for built-ins that leave a real; for setters and
    // other commands the callers ignore it.
    double Value(const char* name, std::vector<RValue> args)
    {
        const RValue v = Call(name, std::move(args));
        EXPECT_EQ(error, "") << name;
        return v.real;
    }

    CGameRoom room;
    // Text of the latest call only, empty when it succeeded. Value depends on this, since it is
    // often used right after a call that was refused.
    std::string error;
    std::vector<int32_t> buffers;
    std::vector<int32_t> lists;
};

// Runs each row with no running room and then with a room that has no world, as MakeWorld is never
// called here. Both states must give the same text and the same result.
TEST_F(PhysicsParticleBuiltins, WithoutAWorldEachReportsItsOwnTextAndLeavesItsFailureResult)
{
    struct Case
    {
        const char* name;
        // Differs from the called name in some rows: physics_particle_set_density, for one,
        // reports as physics_particle_set_radius. The exact text is compared, so don't align the
        // two columns without changing the built-ins too.
        const char* named;  // the built-in its text names
        bool value;         // true: -1 is left, else undefined
    };
    const Case cases[] = {
        {"physics_particle_create", "physics_particle_create", true},
        {"physics_particle_delete", "physics_particle_delete", false},
        {"physics_particle_delete_region_circle", "physics_particle_delete_region_circle", false},
        {"physics_particle_delete_region_box", "physics_particle_delete_region_box", false},
        {"physics_particle_delete_region_poly", "physics_particle_delete_region_poly", false},
        {"physics_particle_set_flags", "physics_particle_group_delete", false},
        {"physics_particle_set_category_flags", "physics_particle_group_delete", false},
        {"physics_particle_draw", "physics_particles_draw", false},
        {"physics_particle_draw_ext", "physics_particles_draw", false},
        {"physics_particle_count", "physics_particle_count", true},
        {"physics_particle_get_data", "physics_particle_data", true},
        {"physics_particle_get_data_particle", "physics_particle_get_data_particle", true},
        {"physics_particle_group_begin", "physics_particle_group_begin", false},
        {"physics_particle_group_circle", "physics_particle_group_circle", false},
        {"physics_particle_group_box", "physics_particle_group_box", false},
        {"physics_particle_group_polygon", "physics_particle_group_polygon", false},
        {"physics_particle_group_add_point", "physics_particle_group_add_point", false},
        {"physics_particle_group_end", "physics_particle_group_end", true},
        {"physics_particle_group_join", "physics_particle_group_join", false},
        {"physics_particle_group_delete", "physics_particle_group_delete", false},
        {"physics_particle_group_count", "physics_particle_group_count", true},
        {"physics_particle_group_get_data", "physics_particle_group_get_data", true},
        {"physics_particle_group_get_mass", "physics_particle_group_get_mass", true},
        {"physics_particle_group_get_inertia", "physics_particle_group_get_inertia", true},
        {"physics_particle_group_get_centre_x", "physics_particle_group_get_centre_x", true},
        {"physics_particle_group_get_centre_y", "physics_particle_group_get_centre_y", true},
        {"physics_particle_group_get_vel_x", "physics_particle_group_get_vel_x", true},
        {"physics_particle_group_get_vel_y", "physics_particle_group_get_vel_y", true},
        {"physics_particle_group_get_ang_vel", "physics_particle_group_get_x", true},
        {"physics_particle_group_get_x", "physics_particle_group_get_x", true},
        {"physics_particle_group_get_y", "physics_particle_group_get_y", true},
        {"physics_particle_group_get_angle", "physics_particle_group_get_angle", true},
        {"physics_particle_set_group_flags", "physics_particle_group_delete", false},
        {"physics_particle_get_group_flags", "physics_particle_create", true},
        {"physics_particle_get_max_count", "physics_particle_max_count", true},
        {"physics_particle_get_radius", "physics_particle_radius", true},
        {"physics_particle_get_density", "physics_particle_density", true},
        {"physics_particle_get_damping", "physics_particle_damping", true},
        {"physics_particle_get_gravity_scale", "physics_particle_gravity_scale", true},
        {"physics_particle_set_max_count", "physics_particle_set_max_count", false},
        {"physics_particle_set_radius", "physics_particle_set_radius", false},
        {"physics_particle_set_density", "physics_particle_set_radius", false},
        {"physics_particle_set_damping", "physics_particle_set_damping", false},
        {"physics_particle_set_gravity_scale", "physics_particle_set_gravity_scale", false},
    };
    // Guards against a row being lost in an edit, which would otherwise drop a built-in from the
    // check unnoticed. Adding a row means raising this number.
    ASSERT_EQ(std::size(cases), 44u);
    // Twelve is the longest argument list passed in these tests, that of
    // physics_particle_group_begin, so one vector serves each row.
    const std::vector<RValue> args(12, Real(1));
    for (const bool withRoom : {false, true})
    {
        g_runningRoom = withRoom ? &room : nullptr;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.name << (withRoom ? " in a room" : ""));
            Call(c.name, args);
            EXPECT_EQ(error, std::string(c.named) +
                                 "() The current room does not have a physics world "
                                 "representation");
            // The second call runs with errors suppressed. The failure must then show in
            // g_errorPending, and the result is judged by its kind as well as its value, since
            // undefined and -1 are different answers to a script.
            g_errorSuppressed = true;
            const RValue left = Call(c.name, args);
            EXPECT_TRUE(g_errorPending);
            // Both flags are reset inside the loop, so the next row reports its text normally and
            // can't pass on a pending flag left by this one.
            g_errorSuppressed = false;
            g_errorPending = false;
            if (c.value)
            {
                EXPECT_EQ(GetValueKind(&left), kKindReal);
                EXPECT_EQ(left.real, -1);
            }
            else
            {
                EXPECT_EQ(GetValueKind(&left), kKindUndefined);
            }
        }
    }
}

TEST_F(PhysicsParticleBuiltins, ParticlesAndTheirDataInRoomUnits)
{
    CPhysicsWorld& world = MakeWorld();
    // Particles are numbered from 0 in order of creation. This one gets category 4 and the next
    // gets 5, which the category check further down relies on.
    EXPECT_EQ(Value("physics_particle_create", {Real(0), Real(100), Real(50), Real(0), Real(0),
                                                Real(0x0000FF), Real(0.5), Real(4)}),
              0);
    EXPECT_EQ(Value("physics_particle_create", {Real(0), Real(300), Real(50), Real(0), Real(0),
                                                Real(0xFFFFFF), Real(1), Real(5)}),
              1);
    EXPECT_EQ(Value("physics_particle_count", {}), 2);
    // The library works in metres: at 0.1 metres per pixel, (100, 50) becomes (10, 5).
    const b2Vec2 p = world.Particles().GetPositionBuffer()[0];
    EXPECT_FLOAT_EQ(p.x, 10);
    EXPECT_FLOAT_EQ(p.y, 5);

    // Flags 1 | 2: 12 bytes a particle, the buffer's position where it was, and -1 anyway.
    const int32_t buffer = Buffer(64);
    EXPECT_EQ(Value("physics_particle_get_data", {Real(buffer), Real(3)}), -1);
    IBuffer* bytes = Buffer_Get(buffer);
    EXPECT_EQ(bytes->Position(), 0);
    float x = 0;
    float y = 0;
    // Each record is 4 bytes of flags, then x and y as floats. The first particle has x at 4 and y
    // at 8; the second record starts at 12, so its x is at 16 and the data ends at 24.
    std::memcpy(&x, bytes->Data() + 4, 4);
    std::memcpy(&y, bytes->Data() + 8, 4);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 50);
    std::memcpy(&x, bytes->Data() + 16, 4);
    EXPECT_FLOAT_EQ(x, 300);
    EXPECT_EQ(bytes->Data()[24], 0) << "nothing after the second particle";

    // One particle's colour; the particle count names no particle.
    const int32_t one = Buffer(8);
    EXPECT_EQ(Value("physics_particle_get_data_particle", {Real(0), Real(one), Real(8 | 16)}), -1);
    uint32_t colour = 0;
    int32_t category = 0;
    std::memcpy(&colour, Buffer_Get(one)->Data(), 4);
    std::memcpy(&category, Buffer_Get(one)->Data() + 4, 4);
    // The colour goes in with red in the low byte and comes out with alpha on top and red below
    // it: 0x0000FF becomes FF0000, and alpha 0.5 * 255 = 127.5 is cut to 127, or 0x7F.
    EXPECT_EQ(colour, 0x7FFF0000u);
    EXPECT_EQ(category, 4);
    const int32_t none = Buffer(8);
    // Two particles exist, so index 2 is the first one past the end. It is skipped without an
    // error, even with five data flags (31 = 1 + 2 + 4 + 8 + 16) asked for.
    Value("physics_particle_get_data_particle", {Real(2), Real(none), Real(31)});
    EXPECT_EQ(Buffer_Get(none)->Data()[0], 0);
    // Called with its registered two arguments it reads an undefined third: nothing written.
    Call("physics_particle_get_data_particle", {Real(0), Real(none)});
    EXPECT_EQ(Buffer_Get(none)->Data()[0], 0);

    EXPECT_EQ(Call("physics_particle_get_data", {Real(999), Real(31)}).real, -1);
    EXPECT_EQ(error, "Illegal Buffer Index");
    EXPECT_EQ(Call("physics_particle_get_data_particle", {Real(0), Real(-1), Real(31)}).real, -1);
    EXPECT_EQ(error, "Illegal Buffer Index");
    // No group exists here either, yet the error is about the buffer: a bad buffer index is
    // reported whether or not the group is there.
    Call("physics_particle_group_get_data", {Real(0), Real(-5), Real(31)});
    EXPECT_EQ(error, "Illegal Buffer Index");

    // The settings read back as set; the radius in pixels.
    Value("physics_particle_set_radius", {Real(8)});
    // The radius is scaled to metres and back (8 to 0.8 to 8), which can round, so it is compared
    // with a tolerance. The settings below are unscaled, and 2.5, 0.25 and -1 are exact as floats,
    // so they are compared for equality.
    EXPECT_NEAR(Value("physics_particle_get_radius", {}), 8, 1e-5);
    EXPECT_NEAR(world.Particles().GetRadius(), 0.8f, 1e-6);
    Value("physics_particle_set_density", {Real(2.5)});
    Value("physics_particle_set_damping", {Real(0.25)});
    Value("physics_particle_set_gravity_scale", {Real(-1)});
    Value("physics_particle_set_max_count", {Real(500)});
    EXPECT_EQ(Value("physics_particle_get_density", {}), 2.5);
    EXPECT_EQ(Value("physics_particle_get_damping", {}), 0.25);
    EXPECT_EQ(Value("physics_particle_get_gravity_scale", {}), -1);
    EXPECT_EQ(Value("physics_particle_get_max_count", {}), 500);

    // Flags by index and category; an index outside is ignored.
    Value("physics_particle_set_flags", {Real(1), Real(4)});
    Value("physics_particle_set_flags", {Real(7), Real(4)});
    EXPECT_EQ(world.Particles().GetFlagsBuffer()[1], 4u);
    // Categories are matched by equality, not as bit masks: 5 & 4 is not 0, yet the particle of
    // category 5 keeps its flags.
    Value("physics_particle_set_category_flags", {Real(4), Real(0x20)});
    EXPECT_EQ(world.Particles().GetFlagsBuffer()[0], 0x20u);
    EXPECT_EQ(world.Particles().GetFlagsBuffer()[1], 4u);

    // A sprite that does not exist draws nothing and says nothing.
    Value("physics_particle_draw", {Real(0), Real(0), Real(99), Real(0)});
    Value("physics_particle_draw_ext", {Real(0), Real(0), Real(99), Real(0), Real(1), Real(1),
                                        Real(0), Real(0xFFFFFF), Real(1)});
}

TEST_F(PhysicsParticleBuiltins, RegionsAndGroupsThroughTheBuiltins)
{
    CPhysicsWorld& world = MakeWorld();
    // Particles stand at x = 0, 100, 200 and 300, far enough apart for each region below to catch
    // exactly one.
    for (int i = 0; i < 4; ++i)
    {
        Value("physics_particle_create",
              {Real(0), Real(100.0 * i), Real(0), Real(0), Real(0), Real(0), Real(1), Real(0)});
    }
    // Destroyed particles are only marked and leave the count in the next step, so the world is
    // stepped before counting. Without gravity or starting velocity the rest stay where they are.
    auto survivors = [&] {
        world.Step(60, nullptr);
        return Value("physics_particle_count", {});
    };
    Value("physics_particle_delete_region_circle", {Real(0), Real(0), Real(5)});
    EXPECT_EQ(survivors(), 3);
    Value("physics_particle_delete_region_box", {Real(100), Real(0), Real(5), Real(5)});
    EXPECT_EQ(survivors(), 2);
    // An empty list does nothing; of seven numbers the last is left out.
    Value("physics_particle_delete_region_poly", {Real(List({}))});
    // The three complete pairs form a triangle around x = 200. The unpaired 12345 must not become
    // part of a fourth point.
    Value("physics_particle_delete_region_poly",
          {Real(List({190, -10, 210, -10, 200, 10, 12345}))});
    EXPECT_EQ(survivors(), 1);
    // The last particle, made at x = 300, has index 0 by now because removal closes the gaps. The
    // other two indices name no particle and must pass without an error.
    Value("physics_particle_delete", {Real(0)});
    Value("physics_particle_delete", {Real(-1)});
    Value("physics_particle_delete", {Real(1e9)});
    EXPECT_EQ(survivors(), 0);

    // Groups: indices 0 and 1, a freed slot taken again, the count of an empty slot 0.
    auto group = [&](double x) {
        Value("physics_particle_group_begin",
              {Real(0), Real(0), Real(x), Real(0), Real(0), Real(0), Real(0), Real(0),
               Real(0xFFFFFF), Real(1), Real(1), Real(0)});
        Value("physics_particle_group_box", {Real(20), Real(20)});
        return Value("physics_particle_group_end", {});
    };
    EXPECT_EQ(group(0), 0);
    EXPECT_EQ(group(150), 1);
    const double count = Value("physics_particle_group_count", {Real(1)});
    EXPECT_GT(count, 0);
    Value("physics_particle_group_delete", {Real(0)});
    EXPECT_EQ(Value("physics_particle_group_count", {Real(0)}), 0);
    EXPECT_EQ(group(300), 0);
    // Moves the particles of group 1 into group 0 and frees index 1, which the square group made
    // later takes.
    Value("physics_particle_group_join", {Real(0), Real(1)});
    EXPECT_EQ(Value("physics_particle_group_count", {Real(0)}), 2 * count);
    EXPECT_EQ(Value("physics_particle_group_count", {Real(1)}), 0);
    Value("physics_particle_set_group_flags", {Real(0), Real(3)});
    EXPECT_EQ(Value("physics_particle_get_group_flags", {Real(0)}), 3);
    EXPECT_EQ(Value("physics_particle_get_group_flags", {Real(1)}), 0);
    // The joined group keeps the position of the group that was joined to, 300, although half of
    // its particles lie around 150.
    EXPECT_NEAR(Value("physics_particle_group_get_x", {Real(0)}), 300, 1e-3);
    EXPECT_EQ(Value("physics_particle_group_get_mass", {Real(7)}), 0);

    // A group's data covers its particles only: the joined group's positions, its own first.
    const auto records = static_cast<size_t>(2 * count);
    // One 8-byte position per particle plus 8 spare bytes, so a write past the last record would
    // show up in the spare part.
    const int32_t buffer = Buffer(static_cast<int32_t>(8 * records + 8));
    EXPECT_EQ(Value("physics_particle_group_get_data", {Real(0), Real(buffer), Real(2)}), -1);
    const uint8_t* data = Buffer_Get(buffer)->Data();
    float first = 0;
    float last = 0;
    std::memcpy(&first, data, 4);
    std::memcpy(&last, data + 8 * (records - 1), 4);
    EXPECT_NEAR(first, 300, 20);
    EXPECT_NEAR(last, 150, 20);
    EXPECT_EQ(data[8 * records], 0);

    // The shape built-ins read fewer arguments than they are registered with.
    Value("physics_particle_group_begin", {Real(0), Real(0), Real(0), Real(0), Real(90), Real(0),
                                           Real(0), Real(90), Real(0), Real(1), Real(1), Real(0)});
    Value("physics_particle_group_polygon", {});
    // The first element spells out std::pair so that the type of the list can be deduced; the bare
    // braces after it follow that type.
    for (const auto& [px, py] : {std::pair{-20, -20}, {20, -20}, {20, 20}, {-20, 20}})
    {
        Value("physics_particle_group_add_point", {Real(px), Real(py)});
    }
    const double square = Value("physics_particle_group_end", {});
    EXPECT_EQ(square, 1);
    // Angle and angular velocity were both given as 90, but the angle reads back with its sign
    // turned while the velocity does not.
    EXPECT_NEAR(Value("physics_particle_group_get_angle", {Real(square)}), -90, 1e-3);
    EXPECT_NEAR(Value("physics_particle_group_get_ang_vel", {Real(square)}), 90, 1e-2);
    // The square is symmetric about the group's position, so its centre is near 0. The tolerance
    // of a pixel allows for how particles fill the shape.
    EXPECT_NEAR(Value("physics_particle_group_get_centre_x", {Real(square)}), 0, 1.0);
}

TEST_F(PhysicsParticleBuiltins, HostileArgumentsAreRefusedWithAnError)
{
    CPhysicsWorld& world = MakeWorld();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Call("physics_particle_create",
         {Real(0), Real(nan), Real(0), Real(0), Real(0), Real(0), Real(1), Real(0)});
    EXPECT_EQ(error, "physics_particle_create argument 1 is not a usable number");
    // 1e30 is finite and fits a float, so a check for NaN and infinity alone would let this
    // velocity through. It must be refused as well.
    Call("physics_particle_create",
         {Real(0), Real(0), Real(0), Real(1e30), Real(0), Real(0), Real(1), Real(0)});
    EXPECT_NE(error, "");
    EXPECT_EQ(world.Particles().GetParticleCount(), 0);

    for (const double radius : {0.0, -8.0})
    {
        Call("physics_particle_set_radius", {Real(radius)});
        EXPECT_EQ(error, "physics_particle_set_radius: the radius must be greater than 0");
    }
    Call("physics_particle_set_radius", {Real(std::numeric_limits<double>::infinity())});
    EXPECT_NE(error, "");
    EXPECT_FLOAT_EQ(world.Particles().GetRadius(), 1.0f) << "the refused radii changed nothing";

    // Polygons of fewer than 3 points, or of points on a line, delete nothing.
    Value("physics_particle_create",
          {Real(0), Real(0), Real(0), Real(0), Real(0), Real(0), Real(1), Real(0)});
    // Two points, three points on a line, and a triangle with a NaN corner. The particle at the
    // origin lies on the first two shapes, so it would be at risk if they were used.
    for (const std::vector<double>& points :
         {std::vector<double>{-10, -10, 10, 10}, {-10, 0, 0, 0, 10, 0}, {-10, -10, nan, 0, 0, 10}})
    {
        Call("physics_particle_delete_region_poly", {Real(List(points))});
        EXPECT_NE(error, "");
    }
    Call("physics_particle_delete_region_poly", {Real(77)});
    EXPECT_EQ(error, "Data structure with index does not exist.");
    // Removal takes effect in a step, so counting without one would pass even if a polygon had
    // marked the particle.
    world.Step(60, nullptr);
    EXPECT_EQ(world.Particles().GetParticleCount(), 1);

    // A group of a degenerate polygon, or of a shape too large to fill, is not made.
    Value("physics_particle_group_begin", {Real(0), Real(0), Real(0), Real(0), Real(0), Real(0),
                                           Real(0), Real(0), Real(0), Real(1), Real(1), Real(0)});
    Value("physics_particle_group_polygon", {});
    Value("physics_particle_group_add_point", {Real(0), Real(0)});
    Value("physics_particle_group_add_point", {Real(10), Real(10)});
    EXPECT_EQ(Call("physics_particle_group_end", {}).real, -1);
    EXPECT_EQ(error,
              "physics_particle_group_end: the polygon needs at least 3 points that enclose an "
              "area");
    // No new begin is needed: the box replaces the refused polygon, as the different error shows.
    // The size is accepted here and judged only in group_end, whereas the NaN radius below is
    // refused by the circle call itself.
    Value("physics_particle_group_box", {Real(1e9), Real(1e9)});
    EXPECT_EQ(Call("physics_particle_group_end", {}).real, -1);
    EXPECT_EQ(error, "physics_particle_group_end: the shape would hold too many particles");
    Call("physics_particle_group_circle", {Real(nan)});
    EXPECT_NE(error, "");
    EXPECT_EQ(world.Particles().GetParticleCount(), 1);
    // A refused group must not take up an index either, so the table is still empty after both
    // failures.
    EXPECT_EQ(world.ParticleGroupTableSize(), 0);
}

}  // namespace
}  // namespace runner::physics_particle_builtins_test
