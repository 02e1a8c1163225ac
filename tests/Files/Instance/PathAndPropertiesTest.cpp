/*
 * Drives a CInstance along paths and through its property setters, then checks the fields it is
 * left with. The path tests build a path with AddPath, give its index to StartPath and call
 * StepPath once per step, reading the place from the instance and the progress from
 * PathTimeline(). The property tests watch two signals of a changed shape: the kInstanceBoxDirty
 * bit and collisionUpdates, which the fixture counts through g_instanceHooks. Both signals
 * accumulate, so they have to be cleared just before the write under test. Both suite names are
 * aliases of one fixture, so their tests start from the same fresh tables.
 */
#include "MotionTestSupport.h"

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "wadgen/ChunkSeqn.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/SkeletonPayload.h"

#include <vector>

namespace runner::test::path_and_properties_test
{
namespace
{

using InstancePath = MotionWorld;
using InstanceProperties = MotionWorld;

// The path is 100 long and the speed 50, so step one ends halfway and step two lands exactly on
// the end. StepPath returns true only for a step that reaches an end, not for later steps of an
// instance that has stopped.
TEST_F(InstancePath, EachEndActionAtTheEndOfTheLine)
{
    const int32_t line = AddPath({{0, 0, 100}, {100, 0, 100}});  // along +x
    struct Case
    {
        int32_t endAction;
        std::vector<float> xs;   // x after each step
        // Needs as many entries as xs, because the loop runs to xs.size() and indexes both.
        std::vector<bool> ends;  // StepPath's result for each step
        // -1 means that no path is being followed any more.
        int32_t pathIndexAfter;  // path index after the last step
        // Stopping drops the path index but leaves the speed at 50. The reverse row also ends on
        // 50, since it meets two ends and the two sign flips cancel.
        float pathSpeedAfter;
    };
    // Restart reports the end and goes back to x 0 within the same step, so 100 is never seen.
    // Continue carries on from where the path ended, which puts the third step at 150 instead of
    // 50.
    const Case cases[] = {
        {kPathActionStop, {50, 100, 100}, {false, true, false}, -1, 50},
        {kPathActionRestart, {50, 0, 50}, {false, true, false}, line, 50},
        {kPathActionContinue, {50, 100, 150}, {false, true, false}, line, 50},
        {kPathActionReverse, {50, 100, 50, 0, 50}, {false, true, false, true, false}, line, 50},
        {7, {50, 100, 100}, {false, true, false}, -1, 50},  // unknown action: stop at the end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.endAction);
        // (500, 500) lies off the path, so the jump to the first point can be told from standing
        // still.
        CInstance instance = MakeInstance(500, 500);
        instance.StartPath(line, 50, 1, 0, false, c.endAction);
        EXPECT_EQ(instance.x, 0.0f);  // absolute: jumps to the first point
        EXPECT_EQ(instance.y, 0.0f);
        for (size_t i = 0; i < c.xs.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(instance.StepPath(), c.ends[i]);
            EXPECT_FLOAT_EQ(instance.x, c.xs[i]);
            EXPECT_EQ(instance.y, 0.0f);
        }
        EXPECT_EQ(instance.PathTimeline().pathIndex, c.pathIndexAfter);
        EXPECT_EQ(instance.PathTimeline().pathSpeed, c.pathSpeedAfter);
    }
}

// Speed 100 on a path 100 long crosses all of it in one step, so each of the four steps meets an
// end and flips the sign: -100 at the far end, 100 back at the start, and so on.
TEST_F(InstancePath, ReverseFlipsTheSpeedAtEachEnd)
{
    const int32_t line = AddPath({{0, 0, 100}, {100, 0, 100}});  // along +x
    CInstance instance = MakeInstance();
    instance.StartPath(line, 100, 1, 0, true, kPathActionReverse);
    std::vector<float> speeds;
    for (int step = 0; step < 4; ++step)
    {
        EXPECT_TRUE(instance.StepPath());
        speeds.push_back(instance.PathTimeline().pathSpeed);
    }
    EXPECT_EQ(speeds, (std::vector<float>{-100, 100, -100, 100}));
}

// An instance at speed 0 rests on position 0, which is itself an end of the path. If that counted
// as reaching it, kPathActionStop would drop the path on the first step; the index has to stay.
TEST_F(InstancePath, ZeroSpeedAtAnEndReportsNoEnd)
{
    const int32_t line = AddPath({{0, 0, 100}, {100, 0, 100}});  // along +x
    CInstance instance = MakeInstance();
    instance.StartPath(line, 0, 1, 0, false, kPathActionStop);
    EXPECT_FALSE(instance.StepPath());
    EXPECT_EQ(instance.PathTimeline().pathIndex, line);
}

// y grows downward, so a path towards +y has direction 270. The step covers 25 of 100, which takes
// y from 20 to 45. Only the direction is left behind: the path moves the instance, and a speed
// left in place would describe a second motion.
TEST_F(InstancePath, StepLeavesSpeedZeroWithThePathDirection)
{
    const int32_t down = AddPath({{0, 0, 100}, {0, 100, 100}});
    CInstance instance = MakeInstance(10, 20);
    instance.SetHSpeed(7);  // an own speed is dropped while on the path
    instance.StartPath(down, 25, 1, 0, true, kPathActionStop);
    EXPECT_FALSE(instance.StepPath());
    EXPECT_EQ(instance.x, 10.0f);  // relative: drawn from where the instance stood
    EXPECT_EQ(instance.y, 45.0f);
    EXPECT_EQ(instance.speed, 0.0f);
    EXPECT_EQ(instance.hspeed, 0.0f);
    EXPECT_EQ(instance.vspeed, 0.0f);
    EXPECT_EQ(instance.direction, 270.0f);
}

TEST_F(InstancePath, ScaleAndOrientationShapeTheStep)
{
    const int32_t line = AddPath({{0, 0, 100}, {100, 0, 100}});  // along +x
    CInstance instance = MakeInstance();
    // Scale 2 makes the path 200 long; orientation 90 turns +x into -y (up on screen).
    instance.StartPath(line, 50, 2, 90, true, kPathActionStop);
    // 50 of the scaled length 200 is position 0.25. That is (25, 0) on the plain path, (50, 0)
    // after scaling and (0, -50) after the turn. The coordinates are compared with a tolerance
    // because a turn by 90 degrees is not exact in float.
    instance.StepPath();
    EXPECT_NEAR(instance.x, 0.0f, 1e-4);
    EXPECT_NEAR(instance.y, -50.0f, 1e-4);
    EXPECT_FLOAT_EQ(instance.PathTimeline().pathPosition, 0.25f);
}

// A negative speed runs the path from position 1 down to 0, so the end that triggers the end
// action is the first point. The absolute start therefore jumps to x 100, and steps of 50 reach 0
// on the second one.
TEST_F(InstancePath, NegativeSpeedStartsAtTheLastPoint)
{
    const int32_t line = AddPath({{0, 0, 100}, {100, 0, 100}});  // along +x
    CInstance instance = MakeInstance(5, 5);
    instance.StartPath(line, -50, 1, 0, false, kPathActionStop);
    EXPECT_EQ(instance.x, 100.0f);
    EXPECT_EQ(instance.PathTimeline().pathPosition, 1.0f);
    // The previous position starts equal to the current one, not at 0.
    EXPECT_EQ(instance.PathTimeline().pathPositionPrevious, 1.0f);
    EXPECT_FALSE(instance.StepPath());
    EXPECT_TRUE(instance.StepPath());
    EXPECT_EQ(instance.x, 0.0f);
    EXPECT_EQ(instance.PathTimeline().pathIndex, -1);
}

// A start that cannot run leaves index -1 and also skips the jump of an absolute start: x stays 1,
// although the path begins at 0 or 10.
TEST_F(InstancePath, StartThatCannotRunEndsThePath)
{
    const int32_t line = AddPath({{0, 0, 100}, {100, 0, 100}});  // along +x
    const int32_t point = AddPath({{10, 10, 100}});              // one point: no length
    struct Case
    {
        const char* what;
        int32_t path;
        float scale;
    };
    const Case cases[] = {
        {"negative scale", line, -1}, {"zero length", point, 1}, {"missing", 99, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CInstance instance = MakeInstance(1, 2);
        instance.StartPath(c.path, 10, c.scale, 0, false, kPathActionStop);
        EXPECT_EQ(instance.PathTimeline().pathIndex, -1);
        EXPECT_FALSE(instance.StepPath());
        EXPECT_EQ(instance.x, 1.0f);
    }
    // path_end on a running path.
    CInstance instance = MakeInstance();
    instance.StartPath(line, 10, 1, 0, false, kPathActionStop);
    // Index -1 takes the instance off the path it is on, and the next step then reports no end.
    instance.StartPath(-1, 0, 1, 0, false, 0);
    EXPECT_EQ(instance.PathTimeline().pathIndex, -1);
    EXPECT_FALSE(instance.StepPath());
}

// Unlike a negative scale, scale 0 is tested through a relative start: every point collapses onto
// the place where the instance stood, and the step reports no end.
TEST_F(InstancePath, ScaleZeroMovesNothing)
{
    const int32_t line = AddPath({{0, 0, 100}, {100, 0, 100}});  // along +x
    CInstance instance = MakeInstance(3, 4);
    instance.StartPath(line, 10, 0, 0, true, kPathActionStop);
    EXPECT_FALSE(instance.StepPath());
    EXPECT_EQ(instance.x, 3.0f);
    EXPECT_EQ(instance.y, 4.0f);
}

// Valid alarm indices are 0 to 11. The value -1 is both what an unset alarm holds and what an
// index outside the range reads, so a read alone cannot tell the two apart.
TEST_F(InstanceProperties, AlarmsOutsideTheTwelveReadMinusOneAndIgnoreWrites)
{
    CInstance instance = MakeInstance();
    instance.SetAlarm(11, 30);
    instance.SetAlarm(12, 5);
    instance.SetAlarm(-1, 5);
    EXPECT_EQ(instance.GetAlarm(11), 30);
    EXPECT_EQ(instance.GetAlarm(12), -1);
    EXPECT_EQ(instance.GetAlarm(-1), -1);
    // Checks that the writes to 12 and -1 did not land in a neighbouring slot. Alarm 11 is left
    // out because it holds 30.
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(instance.GetAlarm(i), -1);
    }
}

TEST_F(InstanceProperties, PositionAndShapeSettersDirtyOnlyOnChange)
{
    CInstance instance = MakeInstance(4, 5);
    // Written straight to the field, so that the "same mask" row below finds 2 already stored.
    instance.maskIndex = 2;
    struct Step
    {
        const char* what;
        void (*apply)(CInstance&);
        bool dirties;
    };
    // The rows share one instance and build on each other, so their order matters: each "same" row
    // repeats the value stored at that point.
    const Step steps[] = {
        {"same position", [](CInstance& i) { i.SetPosition(4, 5); }, false},
        {"new x", [](CInstance& i) { i.SetPosition(6, 5); }, true},
        {"same angle", [](CInstance& i) { i.SetImageAngle(0); }, false},
        {"new angle", [](CInstance& i) { i.SetImageAngle(30); }, true},
        {"same x scale", [](CInstance& i) { i.SetImageXScale(1); }, false},
        {"new x scale", [](CInstance& i) { i.SetImageXScale(2); }, true},
        {"new y scale", [](CInstance& i) { i.SetImageYScale(-1); }, true},
        {"same mask", [](CInstance& i) { i.SetMaskIndex(2); }, false},
        {"new mask", [](CInstance& i) { i.SetMaskIndex(-1); }, true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        ClearDirty(instance);
        collisionUpdates = 0;
        s.apply(instance);
        EXPECT_EQ((instance.instanceFlags & kInstanceBoxDirty) != 0, s.dirties);
        // A change has to notify exactly once; a setter that marked the instance twice would fail
        // here.
        EXPECT_EQ(collisionUpdates, s.dirties ? 1 : 0);
    }
    EXPECT_EQ(instance.x, 6.0f);
    EXPECT_EQ(instance.angle, 30.0f);
    EXPECT_EQ(instance.yScale, -1.0f);
    EXPECT_EQ(instance.maskIndex, -1);
}

// SetImageXScale refreshes the flag by itself. Alpha and blend are written as plain fields here,
// so UpdateSimpleDrawFlag has to be called before the flag reflects them.
TEST_F(InstanceProperties, SimpleDrawFlagFollowsScaleAngleBlendAndAlpha)
{
    CInstance instance = MakeInstance();
    instance.UpdateSimpleDrawFlag();
    EXPECT_NE(instance.instanceFlags & kInstanceSimpleDraw, 0u);
    instance.SetImageXScale(2);
    EXPECT_EQ(instance.instanceFlags & kInstanceSimpleDraw, 0u);
    instance.SetImageXScale(1);
    EXPECT_NE(instance.instanceFlags & kInstanceSimpleDraw, 0u);
    instance.alpha = 0.5f;
    instance.UpdateSimpleDrawFlag();
    EXPECT_EQ(instance.instanceFlags & kInstanceSimpleDraw, 0u);
    // Alpha goes back to 1 first, so that the blend colour alone can clear the flag.
    instance.alpha = 1;
    instance.blend = 0xFF00FF;
    instance.UpdateSimpleDrawFlag();
    EXPECT_EQ(instance.instanceFlags & kInstanceSimpleDraw, 0u);
}

// A new sprite keeps imageIndex while that frame exists in it. Otherwise the index goes to 0 and
// the sequence head to the first keyframe, or to 0 when the sprite has none.
TEST_F(InstanceProperties, NewSpriteWithFewerFramesRestartsTheAnimation)
{
    AddSprite(1, 8);
    AddSprite(2, 3);
    // Sprite 3 has two frames and its own sequence, whose frames track's first keyframe is at 4.
    wadgen::SpriteData withSequence = ::test::RectSprite(1, 1, 0, 0, 0, 2);
    withSequence.extendedVersion = 2;
    withSequence.sequence = [](wadgen::ChunkWriter& w) {
        wadgen::SequenceData sequence;
        sequence.name = "spr3";
        sequence.length = 8;
        wadgen::SeqTrackData frames;
        frames.kind = "SpriteFramesTrack";
        frames.name = "frames";
        // Frame 0 starts at 4 and frame 1 at 6, so nothing is keyed before 4 and a head of 0 would
        // lie ahead of the first frame.
        frames.keyframes.push_back({4, 2, false, false, {{0, {wadgen::SeqField::Int(0)}}}});
        frames.keyframes.push_back({6, 2, false, false, {{0, {wadgen::SeqField::Int(1)}}}});
        sequence.tracks = {frames};
        wadgen::writeSequenceRecord(w, sequence);
    };
    spriteTable.Put(3, withSequence);
    SpriteInfo info;
    // Confirms the setup: without a first keyframe on sprite 3, and none on sprite 2, the head
    // checks below would prove nothing.
    ASSERT_TRUE(Sprite_GetInfo(3, info));
    ASSERT_TRUE(info.hasFirstKeyframe);
    ASSERT_TRUE(Sprite_GetInfo(2, info));
    EXPECT_FALSE(info.hasFirstKeyframe);

    CInstance instance = MakeInstance();
    instance.SetSpriteIndex(1);
    instance.imageIndex = 5.5f;
    ClearDirty(instance);
    collisionUpdates = 0;

    instance.SetSpriteIndex(1);  // the same sprite: nothing at all
    EXPECT_EQ(instance.imageIndex, 5.5f);
    EXPECT_EQ(collisionUpdates, 0);
    EXPECT_EQ(instance.instanceFlags & kInstanceBoxDirty, 0u);

    instance.SetSpriteIndex(2);
    EXPECT_EQ(instance.spriteIndex, 2);
    // 5.5 is past the 3 frames of sprite 2.
    EXPECT_EQ(instance.imageIndex, 0.0f);
    EXPECT_EQ(instance.sequenceHead, 0.0f);
    EXPECT_EQ(collisionUpdates, 1);
    EXPECT_NE(instance.instanceFlags & kInstanceBoxDirty, 0u);

    instance.imageIndex = 2.9f;  // frame 2 of 3 stays
    // Sprite 1 has 8 frames, so 2.9 is kept with its fraction.
    instance.SetSpriteIndex(1);
    EXPECT_EQ(instance.imageIndex, 2.9f);

    instance.SetSpriteIndex(3);  // frame 2 of 2 is past the end: head to the first keyframe
    EXPECT_EQ(instance.imageIndex, 0.0f);
    EXPECT_EQ(instance.sequenceHead, 4.0f);

    instance.imageIndex = 1;
    instance.SetSpriteIndex(99);  // no such sprite: no frames at all
    // The index is stored even though no sprite has it; only the frame values fall back to 0.
    EXPECT_EQ(instance.spriteIndex, 99);
    EXPECT_EQ(instance.imageIndex, 0.0f);
    EXPECT_EQ(instance.GetImageNumber(), 0.0f);
}

TEST_F(InstanceProperties, ImageNumberAndDrawDepth)
{
    AddSprite(1, 6);
    CInstance instance = MakeInstance();
    instance.SetSpriteIndex(1);
    EXPECT_EQ(instance.GetImageNumber(), 6.0f);
    // The depth is cut towards zero, not rounded down: -7.9 gives -7, not -8. The 40 passed in
    // does not show in either result.
    instance.depth = -7.9f;
    EXPECT_EQ(instance.GetDrawDepth(40.0f), -7);
    instance.depth = 12.5f;
    EXPECT_EQ(instance.GetDrawDepth(40.0f), 12);
}

// The image index of a skeleton sprite is relative to the length of its current animation, so a
// switch to another length rescales it to the same fraction.
TEST_F(InstanceProperties, SkeletonSpriteMakesItsStateAndRescalesTheFrame)
{
    // Two animations of 0.5 s and 1 s: 15 and 30 frames at 30 frames per second.
    wadgen::SpriteData skeletal = ::test::RectSprite(1, 1);
    skeletal.extendedVersion = 1;
    skeletal.kind = kSpriteKindSkeleton;
    // The last key of each animation sets its duration, which is why a single rotate key at 0.5 or
    // 1 is enough.
    skeletal.skeletonPayload =
        wadgen::skeletonPayloadWriter(2, {R"({"bones": [{"name": "root"}], "animations": [
                {"name": "short", "bones": {"root": {"rotate": [{"time": 0.5}]}}},
                {"name": "long", "bones": {"root": {"rotate": [{"time": 1}]}}}]})",
                                          "",
                                          {}});
    spriteTable.Put(1, skeletal);
    AddSprite(2, 4);

    CInstance instance = MakeInstance();
    instance.SetSpriteIndex(1);
    // The lines below dereference the skeleton, so the test has to end here when there is none.
    ASSERT_NE(instance.skeleton, nullptr);
    EXPECT_EQ(instance.GetImageNumber(), 15.0f);

    instance.imageIndex = 5;
    EXPECT_EQ(instance.GetImageIndex(), 5.0f);  // the first read records the length
    instance.skeleton->SetAnimation("long");    // a longer animation on track 0
    instance.skeleton->SetFrame(0, 5);
    // Frame 5 of 15 is one third of the way, which is frame 10 of the 30 in "long". The next line
    // checks that the new frame is also written back to the skeleton.
    EXPECT_EQ(instance.GetImageIndex(), 10.0f);
    EXPECT_FLOAT_EQ(instance.skeleton->GetFrame(0), 10.0f);

    // A skeleton's bounds follow its animation: every move counts, even to the same place.
    ClearDirty(instance);
    collisionUpdates = 0;
    instance.SetPosition(instance.x, instance.y);
    EXPECT_EQ(collisionUpdates, 1);

    // Leaving the skeleton sprite deletes the state.
    instance.SetSpriteIndex(2);
    EXPECT_EQ(instance.skeleton, nullptr);
}

}  // namespace
}  // namespace runner::test::path_and_properties_test
