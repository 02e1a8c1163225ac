// Skeleton records' attachments, skins and slots over rigs read from wadgen payloads: the texts of
// attachment-setting without skeleton or skin, the lookup order of attachments, created region
// attachments and their copies, and slot colours.
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Support/DebugConsoleLog.h"
#include "wadgen/SkeletonPayload.h"

#include <gtest/gtest.h>

#include <string>

namespace skeleton_skins_test
{

using namespace runner;

namespace
{

// "body" shows "body" of the default skin; "blue" has its own "body" and a "cape"; the default
// skin has a "patch" too, to tell it from a created attachment of that name.
const char* const kRig = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "skins": [{"name": "default", "attachments": {"body": {
               "body": {"type": "boundingbox", "vertices": [0, 0, 1, 0, 1, 1]},
               "patch": {"type": "boundingbox", "vertices": [0, 0, 2, 0, 2, 2]}}}},
            {"name": "blue", "attachments": {"body": {
               "body": {"type": "boundingbox", "vertices": [0, 0, 3, 0, 3, 3]},
               "cape": {"type": "boundingbox", "vertices": [0, 0, 4, 0, 4, 4]}}}}]
})";

const char* const kSkinless =
    R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root"}]})";

class SkeletonSkinsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        sprite.LoadFromPayload(wadgen::makeSkeletonPayload(2, {kRig, "", {}}));
        ASSERT_TRUE(sprite.IsValid()) << sprite.GetErrorText();
    }

    CSkeletonSprite sprite;
};

TEST_F(SkeletonSkinsTest, SettingAnAttachmentWithoutSkeletonOrSkinLogsWhy)
{
    CSkeletonSprite skinless;
    skinless.LoadFromPayload(wadgen::makeSkeletonPayload(2, {kSkinless, "", {}}));
    ASSERT_TRUE(skinless.IsValid()) << skinless.GetErrorText();
    runtest::DebugConsoleLog log;
    CSkeletonInstance empty(nullptr);
    empty.SetAttachment("body", "cape", false);
    CSkeletonInstance bare(&skinless);
    bare.SetAttachment("body", nullptr, false);
    EXPECT_EQ(log.Text(),
              "Skeleton instance invalid - attempting to set attachment \"cape\" on slot \"body\"\n"
              "Skeleton instance has no skin set so cannot set attachment \"\" on slot \"body\"\n");
    // A record without skeleton answers the neutral values.
    EXPECT_STREQ(empty.GetSkinName(), "");
    EXPECT_STREQ(empty.GetAttachment("body"), "");
    EXPECT_EQ(empty.GetSlotColour("body"), 0xFFFFFFFFu);
    EXPECT_EQ(empty.GetSlotAlpha("body"), 1.0f);
    EXPECT_EQ(empty.FindAttachment("body", "body"), nullptr);
}

TEST_F(SkeletonSkinsTest, AttachmentsComeFromTheSkinThenOtherSkinsThenCreatedOnes)
{
    CSkeletonInstance record(&sprite);
    spSkeleton* skeleton = record.GetSkeleton();
    ASSERT_NE(skeleton, nullptr);
    spSlot* slot = spSkeleton_findSlot(skeleton, "body");
    const spSkin* blue = spSkeletonData_findSkin(record.GetSkeletonData(), "blue");
    const spSkin* base = record.GetSkeletonData()->defaultSkin;

    record.SetAttachment("body", "cape", false);  // only in "blue"
    EXPECT_EQ(slot->attachment, spSkin_getAttachment(blue, 0, "cape"));
    record.SetSkin("blue");
    // The skin change put the slot back to its setup attachment, from the new skin.
    EXPECT_EQ(slot->attachment, spSkin_getAttachment(blue, 0, "body"));
    record.SetAttachment("body", "patch", false);  // the default skin's, not yet a created one
    EXPECT_EQ(slot->attachment, spSkin_getAttachment(base, 0, "patch"));

    record.CreateRegionAttachment("patch", "page", -1, 4, 2, 0.25f, 0.5f, 0.75f, 1.0f, 1, 2, 1, 1,
                                  0, 1, 0.5f, 0, 1);
    record.SetAttachment("body", "patch", false);
    EXPECT_EQ(slot->attachment, spSkin_getAttachment(base, 0, "patch"));
    record.SetAttachment("body", "patch", true);  // created only
    ASSERT_NE(slot->attachment, nullptr);
    EXPECT_EQ(slot->attachment->type, SP_ATTACHMENT_REGION);
    EXPECT_STREQ(record.GetAttachment("body"), "patch");
    // Unknown names change nothing; null clears.
    record.SetAttachment("body", "wing", false);
    record.SetAttachment("arm", "body", false);
    EXPECT_STREQ(record.GetAttachment("body"), "patch");
    EXPECT_STREQ(record.FindAttachment("body", "cape"), "cape");
    EXPECT_EQ(record.FindAttachment("body", "wing"), nullptr);
    record.SetAttachment("body", nullptr, false);
    EXPECT_STREQ(record.GetAttachment("body"), "");
    // An unknown skin keeps the current skin and the slots.
    record.SetAttachment("body", "cape", false);
    record.SetSkin("green");
    EXPECT_STREQ(record.GetSkinName(), "blue");
    EXPECT_STREQ(record.GetAttachment("body"), "cape");
    // Null is the default skin.
    record.SetSkin(nullptr);
    EXPECT_STREQ(record.GetSkinName(), "default");
}

TEST_F(SkeletonSkinsTest, CreatedRegionsAreSetUpAndCopiedAsTheyWere)
{
    CSkeletonInstance record(&sprite);
    record.CreateRegionAttachment("patch", "spr_patch", -1, 4, 2, 0.25f, 0.5f, 0.75f, 1.0f, 1, 2, 2,
                                  1, 90, 1, 0.5f, 0, 0.25f);
    record.SetAttachment("body", "patch", true);
    const auto* made = static_cast<const spRegionAttachment*>(
        spSkeleton_findSlot(record.GetSkeleton(), "body")->attachment);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->region->page->name, "spr_patch");
    EXPECT_EQ(made->width, 4.0f);
    EXPECT_EQ(made->height, 2.0f);
    // Bottom-left corner's texture coordinate is (left u, bottom v).
    EXPECT_EQ(made->uvs[0], 0.25f);
    EXPECT_EQ(made->uvs[1], 1.0f);
    // A 4 x 2 rectangle scaled 2 x 1, turned 90 degrees about (1, 2): its bottom-left corner
    // (-4, -1) lands at (2, -2).
    EXPECT_NEAR(made->offset[0], 2.0f, 1e-5f);
    EXPECT_NEAR(made->offset[1], -2.0f, 1e-5f);
    EXPECT_EQ(made->color.g, 0.5f);
    EXPECT_EQ(made->color.a, 0.25f);

    // The copy shows its own remade attachment, though the default skin holds a "patch" too.
    CSkeletonInstance copy(nullptr);
    copy.CopyFrom(record);
    const spAttachment* shown = spSkeleton_findSlot(copy.GetSkeleton(), "body")->attachment;
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->type, SP_ATTACHMENT_REGION);
    const auto* again = static_cast<const spRegionAttachment*>(shown);
    EXPECT_NE(again, made);  // the copy's own
    EXPECT_EQ(again->name, "patch");
    EXPECT_EQ(again->region->page->name, "spr_patch");
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(again->offset[i], made->offset[i]) << i;
        EXPECT_FLOAT_EQ(again->uvs[i], made->uvs[i]) << i;
    }
    EXPECT_EQ(again->color.a, 0.25f);
}

TEST_F(SkeletonSkinsTest, SlotColoursPackClampedChannels)
{
    CSkeletonInstance record(&sprite);
    struct Case
    {
        float r, g, b, a;
        uint32_t packed;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 0xFFFFFFFFu},        {1, 0, 0, 1, 0xFF0000FFu},
        {0, 0, 1, 0.2f, 0xFFFF0000u},      // alpha takes no part
        {0.5f, 0.25f, 0, 1, 0xFF003F7Fu},  // 127.5 and 63.75 truncated
        {2, -1, 0, 1, 0xFF0000FFu},        // clamped into 0..1
    };
    spSlot* slot = spSkeleton_findSlot(record.GetSkeleton(), "body");
    for (const Case& c : cases)
    {
        slot->color = spColor{c.r, c.g, c.b, c.a};
        EXPECT_EQ(record.GetSlotColour("body"), c.packed) << c.r << " " << c.g << " " << c.b;
    }
    // Set: the colour keeps alpha, the alpha keeps the colour.
    slot->color = spColor{};
    record.SetSlotColour("body", 0x0000FF);
    record.SetSlotAlpha("body", 0.5f);
    EXPECT_EQ(record.GetSlotColour("body"), 0xFF0000FFu);
    EXPECT_EQ(record.GetSlotAlpha("body"), 0.5f);
    record.SetSlotColour("body", 0x80FF00);
    EXPECT_EQ(record.GetSlotAlpha("body"), 0.5f);
    EXPECT_EQ(record.GetSlotColour("body"), 0xFF80FF00u);
}

}  // namespace

namespace
{

const char* const kChain = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 3, "y": 1, "rotation": 20}],
  "slots": []
})";

// A world target set through the bone state map is where the bone is after the next world
// update, for the root of a turned and scaled instance as for a bone under it.
TEST(SkeletonBoneState, WorldTargetsLandWhereAsked)
{
    CSkeletonSprite chain;
    chain.LoadFromPayload(wadgen::makeSkeletonPayload(2, {kChain, "", {}}));
    ASSERT_TRUE(chain.IsValid()) << chain.GetErrorText();
    const int saved = spBone_isYDown();
    spBone_setYDown(1);
    CSkeletonInstance record(&chain);
    record.Pose(0, 10, 20, -2, 1.5f, 30, nullptr, nullptr);
    struct Case
    {
        const char* bone;
        float x, y;
    };
    for (const Case c : {Case{"root", 15, 27}, Case{"arm", -4, 8}, Case{"root", 10.001f, 20}})
    {
        SCOPED_TRACE(c.bone);
        const DSMapPair pairs[] = {{"worldX", c.x, nullptr}, {"worldY", c.y, nullptr}};
        const int32_t map = DS_MapCreateFromPairs(pairs);
        spBone* bone = spSkeleton_findBone(record.GetSkeleton(), c.bone);
        const float rotation = bone->rotation;
        EXPECT_TRUE(record.SetBoneState(c.bone, map));
        spSkeleton_updateWorldTransform(record.GetSkeleton());
        EXPECT_NEAR(bone->worldX, c.x, 0.01f);
        EXPECT_NEAR(bone->worldY, c.y, 0.01f);
        EXPECT_EQ(bone->rotation, rotation);
        DS_DestroyMapHandle(map);
    }
    EXPECT_FALSE(record.SetBoneState("leg", 0));
    EXPECT_FALSE(record.SetBoneState("arm", 12345));
    spBone_setYDown(saved);
}

}  // namespace

}  // namespace skeleton_skins_test
