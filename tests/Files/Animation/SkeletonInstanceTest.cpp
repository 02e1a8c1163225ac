// Skeleton records over a rig read from a wadgen payload: image frames drive the animation at
// the skeleton frame rate (forwards, backwards, across the loop), animation switches with and
// without a mix, frame counts and copies.
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Run/GameHeader.h"
#include "Files/Variable/GameClock.h"
#include "wadgen/SkeletonPayload.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skeleton_instance_test
{

using namespace runner;

namespace
{

const char* const kRig = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
  "slots": [{"name": "body", "bone": "arm", "attachment": "box"}],
  "skins": [{"name": "default", "attachments": {"body": {"box": {"type": "boundingbox",
             "vertices": [0, 0, 4, 0, 4, 4]}}}},
            {"name": "blue", "attachments": {}}],
  "events": [{"name": "step"}],
  "animations": [
    {"name": "walk", "bones": {"arm": {"rotate": [{"time": 0}, {"time": 1, "angle": 90}]}},
     "events": [{"time": 0.5, "name": "step"}]},
    {"name": "run", "bones": {"arm": {"rotate": [{"time": 2, "angle": 10}]}}}
  ]
})";

// Old-format frame rate: 30 without a room.
class SkeletonInstanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        savedVersion2_ = g_version2;
        g_version2 = false;
        sprite.LoadFromPayload(wadgen::makeSkeletonPayload(2, {kRig, "", {}}));
        ASSERT_TRUE(sprite.IsValid()) << sprite.GetErrorText();
    }
    void TearDown() override { g_version2 = savedVersion2_; }

    CSkeletonSprite sprite;

private:
    bool savedVersion2_ = false;
};

// The animation time of track 0 in frames of 1/30 s.
float AnimationFrame(const CSkeletonInstance& record)
{
    return spTrackEntry_getAnimationTime(
               spAnimationState_getCurrent(record.GetAnimationState(), 0)) *
           30.0f;
}

TEST_F(SkeletonInstanceTest, ImageFramesStepTheAnimationBothWaysAndAcrossTheLoop)
{
    CSkeletonInstance record(&sprite);
    ASSERT_NE(record.GetSkeleton(), nullptr);
    EXPECT_STREQ(record.GetAnimationName(0), "walk");
    EXPECT_EQ(record.GetAnimationFrames(nullptr, 0), 30.0f);
    // Forwards, backwards past frame 0 to the last frame, forwards again over the loop.
    for (const float frame : {1.f, 2.f, 3.f, 2.f, 1.f, 0.f, 29.f, 28.f, 29.f, 0.f, 1.f})
    {
        record.Pose(frame, 10, 20, 1, 1, 0, nullptr, nullptr);
        // Compared around the loop: 29.99999 is frame 0.
        EXPECT_NEAR(std::fmod(AnimationFrame(record) - frame + 45.0f, 30.0f), 15.0f, 1e-3f)
            << frame;
    }
    // The arm turns 90 degrees over the second: frame 1 is 3 degrees.
    EXPECT_NEAR(spSkeleton_findBone(record.GetSkeleton(), "arm")->rotation, 3.0f, 1e-3f);
    // The pose placed the skeleton and updated its bounds.
    EXPECT_FLOAT_EQ(record.GetSkeleton()->x, 10.0f);
    EXPECT_EQ(record.GetBounds()->count, 1);
    // A jump of half the animation or more is taken as a jump.
    record.Pose(16, 10, 20, 1, 1, 0, nullptr, nullptr);
    EXPECT_NEAR(AnimationFrame(record), 16.0f, 1e-3f);
}

TEST_F(SkeletonInstanceTest, SwitchesFramesAndCopies)
{
    CSkeletonInstance record(&sprite);
    record.Pose(5, 0, 0, 1, 1, 0, nullptr, nullptr);
    // Without a mix the switch restarts; with one it blends and keeps the frame.
    EXPECT_FALSE(record.SetAnimation("run"));
    EXPECT_EQ(record.GetLastFrame(), 0.0f);
    EXPECT_FALSE(record.SetAnimation("nothing"));
    EXPECT_STREQ(record.GetAnimationName(0), "run");
    record.SetMix("run", "walk", 0.25f);
    record.Pose(5, 0, 0, 1, 1, 0, nullptr, nullptr);
    EXPECT_TRUE(record.SetAnimation("walk"));
    EXPECT_EQ(record.GetLastFrame(), 5.0f);

    EXPECT_EQ(record.GetAnimationFrameCount("run"), 60);
    EXPECT_EQ(record.GetAnimationFrameCount("nothing"), 0);
    EXPECT_FLOAT_EQ(record.GetAnimationDuration("run"), 2.0f);
    std::vector<float> frames;
    ASSERT_TRUE(record.GetEventFrames("walk", "step", &frames));
    EXPECT_EQ(frames, std::vector<float>{15.0f});
    EXPECT_FALSE(record.GetEventFrames("run", "step", &frames));

    record.SetFrame(0, 12);
    EXPECT_NEAR(record.GetFrame(0), 12.0f, 1e-4f);
    record.SetFrame(0, 42);  // wrapped into the animation
    EXPECT_NEAR(record.GetFrame(0), 12.0f, 1e-4f);
    EXPECT_EQ(record.GetFrame(3), 0.0f);

    spSkeleton_setSkinByName(record.GetSkeleton(), "blue");
    CSkeletonInstance copy(nullptr);
    copy.CopyFrom(record);
    EXPECT_STREQ(copy.GetAnimationName(0), "walk");
    EXPECT_EQ(copy.GetSkeleton()->skin->name, "blue");
    EXPECT_EQ(copy.GetLastFrame(), record.GetLastFrame());
    EXPECT_FLOAT_EQ(
        spAnimationStateData_getMix(copy.GetAnimationState()->data,
                                    spSkeletonData_findAnimation(copy.GetSkeletonData(), "run"),
                                    spSkeletonData_findAnimation(copy.GetSkeletonData(), "walk")),
        0.25f);
}

TEST_F(SkeletonInstanceTest, FramesFollowTheGameSpeedInNewFormatGames)
{
    g_version2 = true;
    const double savedFps = g_gameClock.fixedFps;
    g_gameClock.fixedFps = 60.0;
    CSkeletonInstance record(&sprite);
    EXPECT_EQ(record.GetAnimationFrameCount("run"), 120);
    g_gameClock.fixedFps = savedFps;
}

}  // namespace

}  // namespace skeleton_instance_test
