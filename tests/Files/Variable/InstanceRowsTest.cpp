// The instance rows of the built-in variable table, read and written through the table as
// compiled code does: by id, with the self instance and the array index.
#include "Files/Code/BuiltinVariableTable.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Code/VariableNames.h"
#include "Files/Function/Variable_BuiltIn.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/InstanceRegistry.h"
#include "Files/Motion/CollisionTree.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Object/CGameObject.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/CGameRoom.h"
#include "Files/Run/GameData.h"
#include "Files/Run/GameHeader.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/GameClock.h"
#include "Files/Variable/Variable_Instance.h"
#include "Support/SpriteTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

namespace runner::test::instance_rows_test
{
namespace
{

// Stands for an access without brackets. Its value is -2147483648, as the phy_col_normal_x error
// text further down shows, so a row that looks at the index sees a negative number. Each row
// decides what that means: alarm takes it as alarm 0, the contact rows raise an error.
constexpr int32_t kNoIndex = kNoArrayIndex;

// Each test starts from a table that holds just the instance rows, one object type with index 0,
// and two collision hooks that count their calls. The tests then go through Id, Read and Write, so
// the getters and setters are reached by table id and not called directly.
class InstanceRows : public testing::Test
{
protected:
    void SetUp() override
    {
        // The hooks below go through this pointer, so it is set before an instance can trigger one
        // of them.
        current_ = this;
        // The reset has to come before the registration: ids are handed out in order, and rows
        // left by another test would shift them away from zero.
        ResetBuiltinVariables();
        BuiltinVariables_RegisterInstance();
        Object_Init();
        // Index 0 is the object index Make passes on, and the name turns up in the physics error
        // text that PhysicsRowsWithoutAPhysicsObject expects.
        CGameObject* type = Object_Create(0);
        type->SetName("objBall");
        g_errorSuppressed = false;
        g_errorPending = false;
        // The hooks are lambdas without captures, so they reach the counters through the static
        // current_ instead of this.
        g_instanceHooks.markCollisionDirty = [](CInstance*) { ++current_->collisionUpdates; };
        g_instanceHooks.removeFromCollision = [](CInstance*) { ++current_->treeRemovals; };
        spriteTable.Reset();
    }

    void TearDown() override
    {
        // A test's local instances and rooms are already destroyed when this runs. The queue of
        // depth changes is emptied and the running room cleared, so that nothing global still
        // refers to them when the next test starts.
        g_depthChangeList.Clear();
        g_instanceHooks = InstanceHooks{};
        g_instanceVariableHooks = InstanceVariableHooks{};
        g_runningRoom = nullptr;
        // BoundingBoxIsRecomputedAndFarEdgesAreExclusive switches this mode on and leaves it on;
        // it is global and would change the far edges read by later tests.
        Collision_SetWholePixel(false);
        Object_Free();
        ResetBuiltinVariables();
        g_errorSuppressed = false;
        g_errorPending = false;
        // Comes after the hooks are back to their defaults, since the counting hooks would go
        // through a null pointer.
        current_ = nullptr;
    }

    // A missing name is a non-fatal failure, so the caller carries on with the negative id and the
    // log shows the name.
    static int32_t Id(const char* name)
    {
        const int32_t id = FindBuiltinVariable(name);
        EXPECT_GE(id, 0) << name;
        return id;
    }

    // The result starts as undefined, so a getter that leaves it alone is not mistaken for one
    // that gave a number, and kKindUnset can be told apart from an untouched value. The
    // expectation checks that the table accepted the read, not what was read.
    static RValue Read(VKObjectBase* self, const char* name, int32_t index = kNoIndex)
    {
        RValue out{};
        out.kind = kKindUndefined;
        EXPECT_TRUE(GetBuiltinVariable(self, Id(name), index, &out)) << name;
        return out;
    }

    // For rows that may give no number at all, where ReadReal would report a failure because of
    // the kind.
    static uint32_t KindOf(VKObjectBase* self, const char* name, int32_t index = kNoIndex)
    {
        const RValue out = Read(self, name, index);
        return GetValueKind(&out);
    }

    // Checks the kind before handing out the number, because the real field means nothing for
    // another kind. The check is non-fatal, so a wrong kind shows up as its own failure beside the
    // comparison of the caller.
    static double ReadReal(VKObjectBase* self, const char* name, int32_t index = kNoIndex)
    {
        const RValue out = Read(self, name, index);
        EXPECT_EQ(GetValueKind(&out), kKindReal) << name;
        return out.real;
    }

    // Hands back the table's own answer and checks nothing, since tests need both outcomes: false
    // for a read-only row such as id, true for an accepted write. An accepted write may still have
    // no effect, as with x on a plain struct. Runtime errors pass through to Raised.
    static bool Write(VKObjectBase* self, const char* name, double number, int32_t index = kNoIndex)
    {
        RValue value{};
        value.real = number;
        value.kind = kKindReal;
        return SetBuiltinVariable(self, Id(name), index, &value);
    }

    // The message of the runtime error the call raises, "" when none.
    template <typename Fn>
    static std::string Raised(Fn&& fn)
    {
        // Just the runner's own exception type is turned into text; another type leaves the
        // function and fails the test. Callers compare with "" to show that nothing was raised.
        try
        {
            fn();
        }
        catch (const VKKFLException& exception)
        {
            return exception.message();
        }
        return "";
    }

    // The instance is built straight into the caller's variable, with no copy. Each one gets the
    // same id, kFirstInstanceId + 1, which the id row is checked against, and object index 0, the
    // type made in SetUp.
    CInstance Make(float x = 0.0f, float y = 0.0f)
    {
        return CInstance(x, y, kFirstInstanceId + 1, 0, false);
    }

    ::test::SpriteTable spriteTable;
    // Both counters run for the whole test, so a test that counts the effect of one write sets
    // them to zero just before it.
    int collisionUpdates = 0;
    int treeRemovals = 0;

private:
    // Static so that hooks without captures can find the running fixture. It is valid from SetUp
    // to TearDown and null otherwise.
    static inline InstanceRows* current_ = nullptr;
};

TEST_F(InstanceRows, RegisteredInOrderWithIdsFromZero)
{
    // The count holds because SetUp registers nothing but the instance rows. The last sample
    // below, sequence_instance at 87, is the final row of the 88.
    EXPECT_EQ(GetBuiltinVariableCount(), 88);
    // An id is the position in the order of registration, so a row inserted in the middle moves
    // each row after it. The samples are spread from the first row to the last, so such a shift
    // shows up at the next sample.
    const std::pair<const char*, int32_t> sample[] = {
        {"x", 0},
        {"speed", 9},
        {"id", 15},
        {"alarm", 16},
        {"depth", 20},
        {"bbox_bottom", 24},
        {"sprite_index", 25},
        {"image_xscale", 33},
        {"mask_index", 39},
        {"path_index", 40},
        {"timeline_loop", 51},
        {"async_load", 52},
        {"phy_rotation", 54},
        {"phy_collision_points", 77},
        {"phy_col_normal_y", 81},
        {"display_aa", 82},
        {"layer", 85},
        {"sequence_instance", 87},
    };
    for (const auto& [name, id] : sample)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(FindBuiltinVariable(name), id);
    }
}

TEST_F(InstanceRows, ReadOnlyRowsRefuseWrites)
{
    // The list is exact in one direction: a row of the table that is not named here must be
    // writable. A new read-only row therefore needs its name added, or the loop fails for it.
    const std::set<std::string> readOnly = {"in_collision_tree",
                                            "object_index",
                                            "id",
                                            "bbox_left",
                                            "bbox_right",
                                            "bbox_top",
                                            "bbox_bottom",
                                            "image_number",
                                            "sprite_width",
                                            "sprite_height",
                                            "sprite_xoffset",
                                            "sprite_yoffset",
                                            "path_index",
                                            "async_load",
                                            "event_data",
                                            "phy_mass",
                                            "phy_inertia",
                                            "phy_com_x",
                                            "phy_com_y",
                                            "phy_speed",
                                            "phy_dynamic",
                                            "phy_kinematic",
                                            "phy_sleeping",
                                            "phy_position_xprevious",
                                            "phy_position_yprevious",
                                            "phy_collision_points",
                                            "phy_collision_x",
                                            "phy_collision_y",
                                            "phy_col_normal_x",
                                            "phy_col_normal_y",
                                            "display_aa",
                                            "delta_time",
                                            "webgl_enabled",
                                            "in_sequence",
                                            "sequence_instance"};
    for (int32_t id = 0; id < GetBuiltinVariableCount(); ++id)
    {
        const BuiltinVariableRecord* row = GetBuiltinVariableRecord(id);
        SCOPED_TRACE(row->name);
        const bool writable = readOnly.count(row->name) == 0;
        // The flag and the setter have to agree: a writable row has both, a read-only row has
        // neither. A getter is required either way.
        EXPECT_EQ(row->writable, writable ? 1 : 0);
        EXPECT_EQ(row->setter != nullptr, writable);
        EXPECT_NE(row->getter, nullptr);
    }

    CInstance instance = Make();
    // A refused write returns false and raises nothing. The old value stays, and the refused
    // path_index write must not create the path and timeline block, which is why pathTimeline is
    // still null at the end.
    EXPECT_FALSE(Write(&instance, "id", 5));
    EXPECT_FALSE(Write(&instance, "path_index", 2));
    EXPECT_EQ(ReadReal(&instance, "id"), kFirstInstanceId + 1);
    EXPECT_EQ(ReadReal(&instance, "path_index"), -1);
    EXPECT_EQ(instance.pathTimeline, nullptr);
}

TEST_F(InstanceRows, WholeNumberRowsRoundHalvesToEven)
{
    struct Case
    {
        double written;
        int32_t whole;
    };
    // Numbers beyond int32 saturate at its limits.
    const Case cases[] = {
        {0.5, 0},  {1.5, 2},           {2.5, 2},
        {-0.5, 0}, {-1.5, -2},         {2.6, 3},
        {-7, -7},  {1e12, 2147483647}, {-1e12, std::numeric_limits<int32_t>::min()}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        // A new instance for each case keeps a value from the case before from passing as the
        // result of this one.
        CInstance instance = Make();
        ASSERT_TRUE(Write(&instance, "mask_index", c.written));
        EXPECT_EQ(instance.maskIndex, c.whole);
        // path_endaction lives in the separately created block, while mask_index is a field of the
        // instance. Testing both shows that the two kinds of storage share the conversion.
        ASSERT_TRUE(Write(&instance, "path_endaction", c.written));
        EXPECT_EQ(ReadReal(&instance, "path_endaction"), c.whole);
    }
}

// Unlike the whole number rows, alarm cuts the fraction off towards zero: 2.9 becomes 2, not 3,
// and -7.8 becomes -7, not -8. Numbers too large for int32 still stop at its limit.
TEST_F(InstanceRows, AlarmTruncatesAndMapsOutsideIndicesToAlarmZero)
{
    CInstance instance = Make();
    ASSERT_TRUE(Write(&instance, "alarm", 2.9, 3));
    EXPECT_EQ(instance.alarms[3], 2);
    ASSERT_TRUE(Write(&instance, "alarm", -0.5, 3));
    EXPECT_EQ(instance.alarms[3], 0);
    ASSERT_TRUE(Write(&instance, "alarm", -7.8, 4));
    EXPECT_EQ(instance.alarms[4], -7);
    ASSERT_TRUE(Write(&instance, "alarm", 1e12, 5));
    EXPECT_EQ(instance.alarms[5], 2147483647);

    // The valid indices are 0 to 11, so 12 is the first one past the end and lands in alarm 0. A
    // missing index and -1 go there too. The three writes use 40, 41 and 42 so that each is seen
    // to arrive.
    ASSERT_TRUE(Write(&instance, "alarm", 40, 12));
    EXPECT_EQ(instance.alarms[0], 40);
    ASSERT_TRUE(Write(&instance, "alarm", 41));
    EXPECT_EQ(instance.alarms[0], 41);
    ASSERT_TRUE(Write(&instance, "alarm", 42, -1));
    EXPECT_EQ(instance.alarms[0], 42);
    // Alarm 11 was not written and reads -1, its starting value, so the last valid index is not
    // redirected. Index 99 is, and reads the 42 just stored in alarm 0.
    EXPECT_EQ(ReadReal(&instance, "alarm", 11), -1);
    EXPECT_EQ(ReadReal(&instance, "alarm", 99), 42);
}

TEST_F(InstanceRows, FlagRowsTakeNonZeroOrOneAndMore)
{
    struct Case
    {
        double written;
        bool visible;   // any non-zero whole number
        bool timeline;  // a whole number of 1 or more
    };
    // The number is made whole first and tested afterwards. So 0.5 becomes 0 and is false for both
    // kinds, 0.6 becomes 1 and is true for both, and -1 tells them apart: it is not zero, but it
    // is less than 1.
    const Case cases[] = {{-1, true, false}, {0.5, false, false}, {0.6, true, true},
                          {1.5, true, true}, {0, false, false},   {-0.4, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.written);
        CInstance instance = Make();
        ASSERT_TRUE(Write(&instance, "visible", c.written));
        ASSERT_TRUE(Write(&instance, "persistent", c.written));
        ASSERT_TRUE(Write(&instance, "timeline_running", c.written));
        ASSERT_TRUE(Write(&instance, "timeline_loop", c.written));
        EXPECT_EQ(ReadReal(&instance, "visible"), c.visible ? 1 : 0);
        EXPECT_EQ(ReadReal(&instance, "persistent"), c.visible ? 1 : 0);
        EXPECT_EQ(ReadReal(&instance, "timeline_running"), c.timeline ? 1 : 0);
        EXPECT_EQ(ReadReal(&instance, "timeline_loop"), c.timeline ? 1 : 0);
    }
}

TEST_F(InstanceRows, VelocityWritesKeepBothPairsInStep)
{
    CInstance instance = Make();
    // The direction is written while the speed is still 0 and must be remembered, or the speed
    // written next would have no direction to go in.
    ASSERT_TRUE(Write(&instance, "direction", 90));
    ASSERT_TRUE(Write(&instance, "speed", 2));
    // Exactly 0 is expected, although the cosine of 90 degrees in floating point is a tiny
    // non-zero number, so the component has to be snapped. The vertical speed is -2 because y
    // grows downwards and 90 degrees points up.
    EXPECT_EQ(ReadReal(&instance, "hspeed"), 0);
    EXPECT_EQ(ReadReal(&instance, "vspeed"), -2);

    // Directions are wrapped into one turn: -90 reads as 270, which points down and gives a
    // vertical speed of 2, and 720 reads as 0, which puts the whole speed of 2 on the horizontal
    // part.
    ASSERT_TRUE(Write(&instance, "direction", -90));
    EXPECT_EQ(ReadReal(&instance, "direction"), 270);
    EXPECT_EQ(ReadReal(&instance, "vspeed"), 2);
    ASSERT_TRUE(Write(&instance, "direction", 720));
    EXPECT_EQ(ReadReal(&instance, "direction"), 0);
    EXPECT_EQ(ReadReal(&instance, "hspeed"), 2);

    // Now the other way round: the components are written and speed and direction follow. With 3
    // and -4 the speed is the root of 9 + 16, which is 5, and the angle is that of 4 up over 3
    // across, about 53.13 degrees.
    ASSERT_TRUE(Write(&instance, "hspeed", 3));
    ASSERT_TRUE(Write(&instance, "vspeed", -4));
    EXPECT_EQ(ReadReal(&instance, "speed"), 5);
    EXPECT_NEAR(ReadReal(&instance, "direction"), 53.13, 0.01);

    // Plain stores: nothing follows.
    ASSERT_TRUE(Write(&instance, "friction", 0.25));
    ASSERT_TRUE(Write(&instance, "gravity_direction", 180));
    EXPECT_EQ(instance.friction, 0.25f);
    EXPECT_EQ(instance.gravityDirection, 180.0f);
    EXPECT_EQ(ReadReal(&instance, "speed"), 5);
}

TEST_F(InstanceRows, PositionAndShapeWritesDirtyTheBoxOnlyOnChange)
{
    CInstance instance = Make(10, 20);
    struct Case
    {
        const char* name;
        double value;
        bool dirties;
    };
    // The cases share one instance and depend on their order. x starts at 10, so writing 10
    // changes nothing and 11 does; the second image_angle 45 is clean because the first one stored
    // it. xprevious and xstart change too, but the box does not depend on them.
    const Case cases[] = {
        {"x", 10, false},          {"x", 11, true},
        {"y", 21, true},           {"image_xscale", 1, false},
        {"image_xscale", 2, true}, {"image_yscale", 3, true},
        {"image_angle", 45, true}, {"image_angle", 45, false},
        {"mask_index", 4, true},   {"mask_index", 4, false},
        {"xprevious", 3, false},   {"xstart", 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " = " << c.value);
        // The flag stays set once a write has raised it, so it is cleared for each case, or a
        // clean write after a dirty one would look dirty.
        instance.instanceFlags &= ~kInstanceBoxDirty;
        collisionUpdates = 0;
        ASSERT_TRUE(Write(&instance, c.name, c.value));
        EXPECT_EQ((instance.instanceFlags & kInstanceBoxDirty) != 0, c.dirties);
        EXPECT_EQ(collisionUpdates, c.dirties ? 1 : 0);
        EXPECT_EQ(ReadReal(&instance, c.name), c.value);
    }
}

// The flag needs both conditions at once: an alpha of 1 and a white blend, 0xFFFFFF. Going back to
// alpha 1 restores it because the blend is still white at that point, and a blend of 255 drops it
// again although alpha is 1.
TEST_F(InstanceRows, SimpleDrawFlagFollowsAlphaAndBlend)
{
    CInstance instance = Make();
    ASSERT_TRUE(Write(&instance, "image_alpha", 0.5));
    EXPECT_EQ(instance.instanceFlags & kInstanceSimpleDraw, 0u);
    ASSERT_TRUE(Write(&instance, "image_alpha", 1));
    EXPECT_NE(instance.instanceFlags & kInstanceSimpleDraw, 0u);
    ASSERT_TRUE(Write(&instance, "image_blend", 255));
    EXPECT_EQ(instance.instanceFlags & kInstanceSimpleDraw, 0u);
    EXPECT_EQ(ReadReal(&instance, "image_blend"), 255);
    ASSERT_TRUE(Write(&instance, "image_blend", 0xFFFFFF));
    EXPECT_NE(instance.instanceFlags & kInstanceSimpleDraw, 0u);
}

TEST_F(InstanceRows, SolidSetMarksTheBoxAndClearLeavesTheTree)
{
    CInstance instance = Make();
    // Zeroed here so that the counts below come from the writes to solid alone.
    collisionUpdates = 0;
    treeRemovals = 0;
    // solid takes a non-zero number as true, so -1 reads back as 1.
    ASSERT_TRUE(Write(&instance, "solid", -1));
    EXPECT_EQ(ReadReal(&instance, "solid"), 1);
    EXPECT_EQ(collisionUpdates, 1);
    EXPECT_NE(instance.instanceFlags & kInstanceBoxDirty, 0u);

    ASSERT_TRUE(Write(&instance, "solid", 0));
    EXPECT_EQ(ReadReal(&instance, "solid"), 0);
    EXPECT_EQ(treeRemovals, 1);

    // A type whose instances stay in the tree keeps them there.
    instance.object->flags |= kObjectFlagTreeMember;
    ASSERT_TRUE(Write(&instance, "solid", 0));
    EXPECT_EQ(treeRemovals, 1);
}

// The queue holds one entry for the instance however often its depth changes before the queue is
// worked off, while the depth row gives the newest value at once.
TEST_F(InstanceRows, DepthWrittenTwiceQueuesOnce)
{
    CInstance instance = Make();
    ASSERT_TRUE(Write(&instance, "depth", -10));
    ASSERT_TRUE(Write(&instance, "depth", -20));
    EXPECT_EQ(g_depthChangeList.Count(), 1);
    EXPECT_EQ(ReadReal(&instance, "depth"), -20);
    // Emptied by hand so that the count of 0 below shows that the repeated -20 was not queued, and
    // not that it merged with an earlier entry.
    g_depthChangeList.Clear();
    ASSERT_TRUE(Write(&instance, "depth", -20));  // unchanged: not queued
    EXPECT_EQ(g_depthChangeList.Count(), 0);
}

TEST_F(InstanceRows, BoundingBoxIsRecomputedAndFarEdgesAreExclusive)
{
    // Static because the hook has no captures. The explicit reset matters when the test runs more
    // than once in a process.
    static int computed = 0;
    computed = 0;
    g_instanceHooks.computeBoundingBox = [](CInstance* self) {
        ++computed;
        self->bboxLeft = 0;
        self->bboxTop = 8;
        self->bboxRight = 32;
        self->bboxBottom = 40;
        // Clearing the flag is the hook's job. Without it each of the four reads below would
        // compute the box again and the count would not stay at 1.
        self->instanceFlags &= ~kInstanceBoxDirty;
    };
    CInstance instance = Make();
    instance.instanceFlags |= kInstanceBoxDirty;
    // The number subtracted is the float 1e-5 widened to double. The exact comparison holds only
    // when the subtraction is done in double, as a float near 32 is too coarse to hold the result.
    EXPECT_EQ(ReadReal(&instance, "bbox_right"), 32 - 9.999999747378752e-6);
    EXPECT_EQ(ReadReal(&instance, "bbox_bottom"), 40 - 9.999999747378752e-6);
    EXPECT_EQ(ReadReal(&instance, "bbox_left"), 0);
    EXPECT_EQ(ReadReal(&instance, "bbox_top"), 8);
    EXPECT_EQ(computed, 1);

    // In whole pixel mode nothing is taken off the far edges, so the same box now reads 32 and 40.
    Collision_SetWholePixel(true);
    EXPECT_EQ(ReadReal(&instance, "bbox_right"), 32);
    EXPECT_EQ(ReadReal(&instance, "bbox_bottom"), 40);
}

TEST_F(InstanceRows, SpriteAndImageRows)
{
    // The sprite is 32 by 16 with its origin at 4, 8 and has 5 frames. With scales of 2 and -0.5
    // the width is 64 and the height -8, and the offsets are 8 and -4: a negative scale keeps its
    // sign in the results.
    spriteTable.Put(3, ::test::RectSprite(32, 16, 4, 8, 0, 5));
    CInstance instance = Make();
    ASSERT_TRUE(Write(&instance, "sprite_index", 3));
    ASSERT_TRUE(Write(&instance, "image_xscale", 2));
    ASSERT_TRUE(Write(&instance, "image_yscale", -0.5));
    EXPECT_EQ(ReadReal(&instance, "image_number"), 5);
    EXPECT_EQ(ReadReal(&instance, "sprite_width"), 64);
    EXPECT_EQ(ReadReal(&instance, "sprite_height"), -8);
    EXPECT_EQ(ReadReal(&instance, "sprite_xoffset"), 8);
    EXPECT_EQ(ReadReal(&instance, "sprite_yoffset"), -4);

    // image_index is stored as written, past the frames too.
    ASSERT_TRUE(Write(&instance, "image_index", 7.5));
    EXPECT_EQ(ReadReal(&instance, "image_index"), 7.5);

    // image_single works on two fields. Writing 3 stores frame 3 and stops the animation; writing
    // -1 sets the speed back to 1 and leaves the frame at 3. It then reads -1, although the stored
    // frame is unchanged.
    ASSERT_TRUE(Write(&instance, "image_single", 3));
    EXPECT_EQ(ReadReal(&instance, "image_single"), 3);
    EXPECT_EQ(instance.imageSpeed, 0.0f);
    ASSERT_TRUE(Write(&instance, "image_single", -1));
    EXPECT_EQ(instance.imageSpeed, 1.0f);
    EXPECT_EQ(instance.imageIndex, 3.0f);
    EXPECT_EQ(ReadReal(&instance, "image_single"), -1);

    // A sprite that does not exist has no size and no frames.
    ASSERT_TRUE(Write(&instance, "sprite_index", 9));
    EXPECT_EQ(ReadReal(&instance, "sprite_width"), 0);
    EXPECT_EQ(ReadReal(&instance, "image_number"), 0);
    EXPECT_EQ(ReadReal(&instance, "image_index"), 0);
}

TEST_F(InstanceRows, PathAndTimelineBlockDefaultsAndClamps)
{
    CInstance instance = Make();
    const std::pair<const char*, double> defaults[] = {
        {"path_index", -1},    {"path_position", 0},   {"path_positionprevious", 0},
        {"path_speed", 0},     {"path_scale", 0},      {"path_orientation", 0},
        {"path_endaction", 0}, {"timeline_index", -1}, {"timeline_position", 0},
        {"timeline_speed", 1},
    };
    for (const auto& [name, value] : defaults)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadReal(&instance, name), value);
    }
    // Reading must not create the block: the defaults are given without it, so instances that use
    // no path or timeline do not pay for one.
    EXPECT_EQ(instance.pathTimeline, nullptr);

    // The first write creates the block. The loop below makes sure that its starting values equal
    // the ones given without it, such as 1 for timeline_speed, or a write to one row would alter
    // what the others read.
    ASSERT_TRUE(Write(&instance, "path_speed", 2));
    ASSERT_NE(instance.pathTimeline, nullptr);
    // The defaults read the same once the block exists.
    for (const auto& [name, value] : defaults)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadReal(&instance, name), std::string(name) == "path_speed" ? 2 : value);
    }

    // Both path positions are kept within 0 and 1, so 1.5 becomes 1 and -3 becomes 0.
    // timeline_index is a whole number row, where the tie 2.5 goes to 2.
    ASSERT_TRUE(Write(&instance, "path_position", 1.5));
    EXPECT_EQ(ReadReal(&instance, "path_position"), 1);
    ASSERT_TRUE(Write(&instance, "path_positionprevious", -3));
    EXPECT_EQ(ReadReal(&instance, "path_positionprevious"), 0);
    ASSERT_TRUE(Write(&instance, "timeline_index", 2.5));
    EXPECT_EQ(ReadReal(&instance, "timeline_index"), 2);
}

// A self that is not an instance has none of these fields. The id row still gives a number, -1,
// while x gives undefined. The write is accepted and dropped, unlike a write to a read-only row,
// which returns false.
TEST_F(InstanceRows, PlainStructSelf)
{
    VKObjectBase plain;
    EXPECT_EQ(ReadReal(&plain, "id"), -1);
    EXPECT_EQ(KindOf(&plain, "x"), kKindUndefined);
    EXPECT_TRUE(Write(&plain, "x", 3));  // ignored
    EXPECT_EQ(KindOf(&plain, "x"), kKindUndefined);
}

TEST_F(InstanceRows, LayerRows)
{
    CInstance instance = Make();
    CGameRoom room;
    g_runningRoom = &room;
    // No such layer: off every layer, the id kept, layer reads -1.
    ASSERT_TRUE(Write(&instance, "layer", 7));
    EXPECT_EQ(instance.layerId, 7);
    EXPECT_EQ(instance.instanceFlags & kInstanceOnLayer, 0u);
    EXPECT_EQ(ReadReal(&instance, "layer"), -1);

    // One layer of the room's own, one the runner made for a depth.
    const CRoomLayer* own = RoomLayers_CreateLayer(&room, 100, "Instances");
    const CRoomLayer* managed = RoomLayers_CreateManagedLayer(&room, 200);
    // The fraction is cut off: rounding would turn id + 0.9 into the next id.
    ASSERT_TRUE(Write(&instance, "layer", own->id + 0.9));
    EXPECT_EQ(ReadReal(&instance, "layer"), own->id);
    EXPECT_EQ(instance.depth, 100.0f) << "the instance takes its layer's depth";
    // The instance really moves to the managed layer, as its flag, layerId and the element counts
    // show, but the layer row reads -1 for a layer that was made for a depth.
    ASSERT_TRUE(Write(&instance, "layer", managed->id));
    EXPECT_NE(instance.instanceFlags & kInstanceOnLayer, 0u);
    EXPECT_EQ(instance.layerId, managed->id);
    EXPECT_EQ(ReadReal(&instance, "layer"), -1);
    EXPECT_EQ(own->elementCount, 0) << "the instance left its first layer";
    EXPECT_EQ(managed->elementCount, 1);
    // Locals are destroyed in reverse order, so the room would go before the instance that is
    // listed on its layer. The layers are cleared while both still exist.
    RoomLayers_ClearRoom(&room);
}

TEST_F(InstanceRows, SystemRowsInTheInstanceTable)
{
    CInstance instance = Make();
    EXPECT_EQ(ReadReal(&instance, "webgl_enabled"), 1);
    EXPECT_EQ(ReadReal(&instance, "async_load"), -1);
    EXPECT_EQ(ReadReal(&instance, "event_data"), -1);
    EXPECT_EQ(ReadReal(&instance, "in_sequence"), 0);
    EXPECT_EQ(KindOf(&instance, "sequence_instance"), kKindUndefined);
    g_asyncLoadMapId = 4;
    EXPECT_EQ(ReadReal(&instance, "async_load"), 4);
    // Put back by hand, as the fixture does not reset this global.
    g_asyncLoadMapId = -1;
}

TEST_F(InstanceRows, PhysicsRowsWithoutAPhysicsObject)
{
    CInstance instance = Make();
    const char* const bodyRows[] = {"phy_rotation", "phy_speed_x",    "phy_mass",
                                    "phy_sleeping", "phy_position_x", "phy_com_y"};
    for (const char* name : bodyRows)
    {
        SCOPED_TRACE(name);
        // Reading a body row without a body is no error and gives undefined; it is the writes
        // below that raise.
        EXPECT_EQ(KindOf(&instance, name), kKindUndefined);
    }

    const std::string noBody =
        "Can not set the physics property for object \"objBall\", as "
        "physics have not been enabled for this object.";
    const std::string noWorld =
        "Can not set any physics properties as physics has not been in this room.";
    // phy_rotation goes straight to the body check, even with no room. The rows that need the
    // world's scale check in the order room, world, body, and the next steps add these one at a
    // time to show it.
    EXPECT_EQ(Raised([&] { Write(&instance, "phy_rotation", 10); }), noBody);
    // The world rows do nothing without a room ...
    EXPECT_EQ(Raised([&] { EXPECT_TRUE(Write(&instance, "phy_speed_x", 1)); }), "");
    // ... raise the world error first in a room without a world ...
    CGameRoom room;
    g_runningRoom = &room;
    EXPECT_EQ(Raised([&] { Write(&instance, "phy_speed_x", 1); }), noWorld);
    // ... and the body error once the room has one.
    room.physicsWorld = new CPhysicsWorld(0.1f, 30);
    EXPECT_EQ(Raised([&] { Write(&instance, "phy_position_y", 1); }), noBody);

    // Contact rows need no body; a negative index is an error, a point the contact lacks
    // leaves the value unset.
    EXPECT_EQ(ReadReal(&instance, "phy_collision_points"), 0);
    EXPECT_EQ(Raised([&] { Read(&instance, "phy_collision_y", -1); }),
              "Invalid index passed to phy_collision_y -1");
    // A read without an index passes the missing-index value, which is negative and so raises with
    // that number in its text. There is no fallback to point 0 as there is for alarm.
    EXPECT_EQ(Raised([&] { Read(&instance, "phy_col_normal_x"); }),
              "Invalid index passed to phy_col_normal_x -2147483648");
    EXPECT_EQ(KindOf(&instance, "phy_collision_x", 0), kKindUnset);
}

// A body for the tests: its state and the last write.
struct FakeBody
{
    PhysicsBodyState state;
    // Starts as Rotation, a write this test does not make, so a write that never reaches the hook
    // is noticed at the first comparison.
    PhysicsWrite lastWrite = PhysicsWrite::Rotation;
    float a = 0.0f;
    float b = 0.0f;
};

TEST_F(InstanceRows, PhysicsRowsConvertBetweenPixelsAndMetres)
{
    // The hooks have no captures, so the body is static, and it is set anew on the next line in
    // case the test is repeated.
    static FakeBody body;
    body = FakeBody{};
    body.state.angle = 3.1415927f / 2;
    body.state.x = 2.0f;  // metres
    body.state.y = 3.0f;
    body.state.velocityX = 0.5f;
    body.state.velocityY = 0.0f;
    body.state.type = 2;
    body.state.awake = false;
    body.state.mass = 2.0f;
    body.state.inertia = 1.0f;
    body.state.localCentreX = 1.0f;
    body.state.localCentreY = 2.0f;
    g_instanceVariableHooks.readBody = [](CPhysicsObject*, PhysicsBodyState* state) {
        *state = body.state;
        return true;
    };
    // Records the write without changing the state. Later reads and the kept coordinate therefore
    // still come from the values set above.
    g_instanceVariableHooks.writeBody = [](CPhysicsObject*, PhysicsWrite what, float a, float b) {
        body.lastWrite = what;
        body.a = a;
        body.b = b;
    };
    // A tenth of a metre per pixel: metres are divided by it when read and pixels multiplied by it
    // when written.
    g_instanceVariableHooks.worldScale = [](void*) { return 0.1f; };
    g_instanceVariableHooks.collisionPointCount = [](void*, CInstance*) { return 2; };
    g_instanceVariableHooks.collisionPoint = [](void*, CInstance*, int32_t index, float* x,
                                                float* y) {
        *x = 10.0f * static_cast<float>(index);
        *y = 5.0f;
        // There are points 0 and 1. Index 2 gives false, and the row then leaves its value unset
        // even though x and y were filled in.
        return index < 2;
    };

    CInstance instance = Make();
    // The hooks ignore this pointer and answer from the static body; the cast just makes the
    // instance count as having one.
    instance.physicsObject = reinterpret_cast<CPhysicsObject*>(&body);
    CGameRoom room;
    room.physicsWorld = new CPhysicsWorld(0.1f, 30);
    g_runningRoom = &room;

    EXPECT_FLOAT_EQ(ReadReal(&instance, "phy_rotation"), 90);
    EXPECT_FLOAT_EQ(ReadReal(&instance, "phy_position_x"), 20);
    EXPECT_FLOAT_EQ(ReadReal(&instance, "phy_position_y"), 30);
    EXPECT_FLOAT_EQ(ReadReal(&instance, "phy_linear_velocity_x"), 5);
    // The velocity of 0.5 metres a second is 5 pixels a second, and phy_speed_x is per step, so it
    // is divided by the 30 steps of a second.
    EXPECT_FLOAT_EQ(ReadReal(&instance, "phy_speed_x"), 5.0 / 30);  // the room speed: 30
    EXPECT_EQ(ReadReal(&instance, "phy_dynamic"), 1);
    EXPECT_EQ(ReadReal(&instance, "phy_kinematic"), 0);
    EXPECT_EQ(ReadReal(&instance, "phy_sleeping"), 1);
    // The inertia is moved from the centre of mass to the body's origin by adding mass times
    // squared distance: 1 + 2 * (1 + 4) = 11.
    EXPECT_FLOAT_EQ(ReadReal(&instance, "phy_inertia"), 1 + 2 * (1 + 4));
    EXPECT_EQ(ReadReal(&instance, "phy_collision_points"), 2);
    EXPECT_EQ(ReadReal(&instance, "phy_collision_x", 1), 10);
    EXPECT_EQ(KindOf(&instance, "phy_collision_x", 2), kKindUnset);

    EXPECT_TRUE(Write(&instance, "phy_position_x", 50));
    EXPECT_EQ(body.lastWrite, PhysicsWrite::Position);
    EXPECT_FLOAT_EQ(body.a, 5.0f);
    EXPECT_FLOAT_EQ(body.b, 3.0f);  // the other coordinate kept
    // Two pixels a step is 2 * 0.1 * 30 = 6 metres a second. The horizontal velocity is passed
    // along from the state, as the body takes both components in one write.
    EXPECT_TRUE(Write(&instance, "phy_speed_y", 2));
    EXPECT_EQ(body.lastWrite, PhysicsWrite::LinearVelocity);
    EXPECT_FLOAT_EQ(body.a, 0.5f);
    EXPECT_FLOAT_EQ(body.b, 2 * 0.1f * 30);
    // Made whole before it is tested: 0.5 becomes 0 and turns the flag off, 0.6 below becomes 1
    // and turns it on.
    EXPECT_TRUE(Write(&instance, "phy_bullet", 0.5));
    EXPECT_EQ(body.lastWrite, PhysicsWrite::Bullet);
    EXPECT_EQ(body.a, 0.0f);
    EXPECT_TRUE(Write(&instance, "phy_active", 0.6));
    EXPECT_EQ(body.lastWrite, PhysicsWrite::Active);
    EXPECT_EQ(body.a, 1.0f);

    // With the version-2 flag the step rate is the game clock's.
    const CGameClock savedClock = g_gameClock;
    g_version2 = true;
    g_gameClock.SetFPS(60, 0);
    EXPECT_FLOAT_EQ(ReadReal(&instance, "phy_speed_x"), 5.0 / 60);
    g_version2 = false;
    g_gameClock = savedClock;
    // The fake body is not the instance's to free.
    instance.physicsObject = nullptr;
}

}  // namespace
}  // namespace runner::test::instance_rows_test
