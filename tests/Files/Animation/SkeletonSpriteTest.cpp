// Skeleton sprites from payloads written by wadgen: page records and their textures, the SPRT
// chunk pass with valid and broken payloads, and the per-sprite lists.
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DS_Handles.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/SkeletonPayload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skeleton_sprite_test
{

using namespace runner;

namespace
{

// Payload bytes made by wadgen are turned into skeleton sprites in two ways: straight through
// LoadFromPayload, or inside a complete data file run through the loader. The tests then look at
// the atlas pages, the sprite table, the debug log or the lists the sprite fills. Sprites,
// textures and texture pages live in global tables, which the fixture empties around each test. A
// broken rig does not make the load fail; its reason is read from the log.
const char* const kJson = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 4}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}, {"name": "hand", "bone": "arm"}],
  "skins": [{"name": "red", "attachments": {}},
            {"name": "default", "attachments": {"body": {"body": {"width": 8, "height": 4}}}}],
  "animations": [{"name": "walk"}, {"name": "run"}]
})";

// An opaque white PNG of w by h pixels under a record of the same size. Starting the product with
// size_t keeps the byte count, w * h * 4, out of 32-bit arithmetic.
wadgen::SkeletonPage Page(uint32_t w, uint32_t h)
{
    return {w, h,
            wadgen::makePngImage(static_cast<int>(w), static_cast<int>(h),
                                 std::vector<uint8_t>(size_t{w} * h * 4, 0xFF))};
}

// Three atlas pages over the given page images.
wadgen::SkeletonRig Rig(std::vector<wadgen::SkeletonPage> pages)
{
    // The 1 x 1 sizes in the atlas text are deliberately unlike the page records, so a test can
    // see that the records' sizes replace them.
    return {kJson, "page a.png 1 1\nregion body 0 0 8 4\npage b.png 1 1\npage c.png 1 1\n",
            std::move(pages)};
}

class SkeletonSprite : public testing::Test
{
protected:
    void SetUp() override
    {
        // The sprite tables and the skeleton services are set up before any load, and textures
        // left by other tests are dropped so that existence checks mean this test's own.
        Sprite_Init();
        Skeleton_FillSpriteServices();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }
    void TearDown() override
    {
        // Sprites go first, since their rigs refer by number to entries in the texture table that
        // is emptied next.
        Sprite_Shutdown();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }

    // Wraps the payload in a data file with one skeleton sprite, "spr_rig", which becomes sprite
    // 0. The result speaks for the file only: a payload that cannot be read still gives ok, so
    // callers also check the sprite or Banner.
    Result<void> LoadSprite(std::function<void(wadgen::ChunkWriter&)> payload)
    {
        wadgen::SpriteData s;
        s.name = "spr_rig";
        s.extendedVersion = 1;
        s.kind = kSpriteKindSkeleton;
        s.skeletonPayload = std::move(payload);
        return loadertest::LoadBoth(state, loadertest::Build([&](wadgen::DataFile& f) {
                                        wadgen::addGameHeader(f, loadertest::Header(17, 2));
                                        wadgen::addSpriteChunk(f, {s}, true);
                                    }),
                                    binder, log);
    }

    // Picks the error banner out of the debug log and drops all other lines, so an empty result
    // means no rig error was printed.
    std::vector<std::string> Banner() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : log.debug)
        {
            // A ruler must match in full, 77 marks and the newline. The message line is matched by
            // its start only, as the sprite's name and the reason follow.
            if (line == std::string(77, '!') + "\n" || line.rfind("Spine Error Detected", 0) == 0)
            {
                lines.push_back(line);
            }
        }
        return lines;
    }

    LoaderState state;
    loadertest::RecordingBinder binder;
    // Keeps its lines over several loads within a test, so clear log.debug before a load whose
    // banner is to be counted.
    loadertest::RecordingLog log;
};

TEST_F(SkeletonSprite, PageRecordsGiveThePagesTheirSizesAndTextures)
{
    // Two records for three pages: the third reuses the last record.
    CSkeletonSprite rig;
    const wadgen::Bytes payload = wadgen::makeSkeletonPayload(2, Rig({Page(8, 4), Page(16, 8)}));
    rig.LoadFromPayload(payload);
    ASSERT_TRUE(rig.IsValid()) << rig.GetErrorText();
    const spAtlas* atlas = rig.GetAtlas();
    ASSERT_EQ(rig.GetAtlasPageCount(), 3);
    // Sizes of the records, not of the 1 x 1 pages in the atlas text; the last pair repeats
    // because the third page has no record of its own.
    const int sizes[3][2] = {{8, 4}, {16, 8}, {16, 8}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(atlas->pages[i]->width, sizes[i][0]) << i;
        EXPECT_EQ(atlas->pages[i]->height, sizes[i][1]) << i;
        EXPECT_TRUE(GR_Texture_Exists(atlas->pages[i]->texture)) << i;
    }
    // Pages 1 and 2 share a record, but each gets its own texture.
    EXPECT_NE(atlas->pages[1]->texture, atlas->pages[2]->texture);
    // The page size settles the regions' texture coordinates.
    EXPECT_FLOAT_EQ(atlas->regions[0]->u2, 1.0f);
    // A page number out of range, -1, 3 or 5 here, falls back to page 0.
    for (const int page : {-1, 0, 3, 5})
    {
        EXPECT_EQ(rig.GetAtlasTexture(page), atlas->pages[0]->texture) << page;
    }
    EXPECT_EQ(rig.GetAtlasTexture(2), atlas->pages[2]->texture);
    // The default skin is found by its name, although "red" stands before it in the JSON.
    EXPECT_EQ(rig.GetSkeletonData()->defaultSkin->name, "default");

    // Versions 0 and 1: one page image, sized by the header.
    wadgen::SkeletonRig old = Rig({Page(16, 8)});
    // The header says 12 x 6 while the image stays 16 x 8, so the checks below show which of the
    // two sizes counts.
    old.pages[0].width = 12;
    old.pages[0].height = 6;
    old.atlas = "page a.png 1 1\nregion body 0 0 8 4\n";
    CSkeletonSprite oldRig;
    oldRig.LoadFromPayload(wadgen::makeSkeletonPayload(0, old));
    ASSERT_TRUE(oldRig.IsValid()) << oldRig.GetErrorText();
    EXPECT_EQ(oldRig.GetAtlas()->pages[0]->width, 12);
    EXPECT_EQ(oldRig.GetAtlas()->pages[0]->height, 6);

    // Disposal frees the sprite's page textures.
    const int texture = rig.GetAtlasTexture(0);
    // Loading again disposes the rig held so far. The empty payload leaves no atlas in its place,
    // so even page 0 then answers -1.
    rig.LoadFromPayload({});
    EXPECT_FALSE(GR_Texture_Exists(texture));
    EXPECT_EQ(rig.GetAtlasTexture(0), -1);
}

TEST_F(SkeletonSprite, TheChunkPassBuildsTheRigFromTheScrambledPayload)
{
    // Version 3 is the payload whose texts are stored scrambled, so a valid rig proves that they
    // were restored before reading.
    ASSERT_TRUE(LoadSprite(wadgen::skeletonPayloadWriter(3, Rig({Page(8, 4)}))).ok());
    const CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->kind, kSpriteKindSkeleton);
    EXPECT_EQ(sprite->frameCount, kSkeletonFrameCount);
    ASSERT_NE(sprite->skeleton, nullptr);
    EXPECT_TRUE(sprite->skeleton->IsValid()) << sprite->skeleton->GetErrorText();
    EXPECT_TRUE(Banner().empty());
    // The data file keeps its scrambled bytes: the texts were restored in a copy.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sprite->skeletonPayload.data()) + 20, 5)
                  .find("bones"),
              std::string::npos);
}

TEST_F(SkeletonSprite, WithoutItsDrawEntriesARigDrawsNothing)
{
    ASSERT_TRUE(LoadSprite(wadgen::skeletonPayloadWriter(3, Rig({Page(8, 4)}))).ok());
    CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->skeleton, nullptr);
    // A test that makes rigs but does not wire the skeleton draws: each draw is refused whole.
    g_spriteSkeletonHooks.draw = nullptr;
    g_spriteSkeletonHooks.framePosition = nullptr;
    g_spriteSkeletonHooks.drawForInstance = nullptr;
    // Both ways of drawing have to get past the cleared hooks without calling them, whether the
    // frame is whole or fractional.
    sprite->Draw(1.5f, 10, 20, 1, 1, 0, 0xFFFFFF, 1);
    sprite->DrawSimple(1, 10, 20);
    EXPECT_TRUE(sprite->skeleton->IsValid());
}

TEST_F(SkeletonSprite, BrokenPayloadsPrintTheBannerWithTheReason)
{
    struct Case
    {
        const char* what;
        wadgen::Bytes payload;
        // A part of the expected message; the banner may say more around it.
        const char* reason;
    };
    wadgen::Bytes longJson = wadgen::makeSkeletonPayload(2, Rig({Page(8, 4)}));
    // These bytes belong to a text length, which now reaches far beyond the end of the small
    // payload.
    longJson[8] = std::byte{0xFF};
    longJson[9] = std::byte{0xFF};
    wadgen::Bytes manyRecords = wadgen::makeSkeletonPayload(2, Rig({Page(8, 4)}));
    // Byte 16 lies in the page record count, raised here far above the single record present.
    manyRecords[16] = std::byte{0x7F};
    wadgen::SkeletonRig badJson = Rig({Page(8, 4)});
    // The two rigs from here on have sound payloads with faulty JSON, so their errors come from
    // the JSON reader and must travel through to the same banner.
    badJson.json = "{\"bones\": [";
    wadgen::SkeletonRig unknownBone = Rig({Page(8, 4)});
    unknownBone.json = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "leg"}]})";
    const Case cases[] = {
        {"texts past the payload", longJson, "the skeleton texts run past the payload"},
        {"records past the payload", manyRecords, "the page record count runs past the payload"},
        {"unknown version", wadgen::makeSkeletonPayload(4, Rig({})),
         "unknown skeleton payload version 4"},
        {"bad JSON", wadgen::makeSkeletonPayload(2, badJson), "Invalid JSON"},
        {"unknown bone", wadgen::makeSkeletonPayload(2, unknownBone), "slot bone not found: leg"},
    };
    for (const Case& c : cases)
    {
        // The log still holds the previous case's banner, which would spoil the count of five
        // lines.
        log.debug.clear();
        // The damaged bytes are written as they are. Loading must still succeed, as one bad rig
        // may not stop the whole file.
        ASSERT_TRUE(LoadSprite([&](wadgen::ChunkWriter& w) { w.bytes(c.payload); }).ok()) << c.what;
        const CSprite* sprite = Sprite_Get(0);
        ASSERT_NE(sprite, nullptr) << c.what;
        // The sprite keeps its kind's frame count and a skeleton object that is merely not valid,
        // so other code can ask IsValid without a null check here.
        EXPECT_EQ(sprite->frameCount, kSkeletonFrameCount) << c.what;
        EXPECT_FALSE(sprite->skeleton->IsValid()) << c.what;
        const std::string bang = std::string(77, '!') + "\n";
        const std::vector<std::string> expected = {bang, bang, "Spine Error Detected: spr_rig - ",
                                                   bang, bang};
        const std::vector<std::string> banner = Banner();
        // Two rulers, the message, two rulers. The size is asserted because the lines are read by
        // index below.
        ASSERT_EQ(banner.size(), 5u) << c.what;
        EXPECT_EQ(banner[0] + banner[1] + banner[3] + banner[4], bang + bang + bang + bang);
        EXPECT_EQ(banner[2].rfind("Spine Error Detected: spr_rig - ", 0), 0u) << banner[2];
        EXPECT_NE(banner[2].find(c.reason), std::string::npos) << banner[2] << " / " << c.reason;
        EXPECT_EQ(banner[2].back(), '\n');
    }
}

// Reads a list back as strings. An unknown handle gives an empty vector, and an item that is no
// string or has no text gives "", so a wrong item shows up as a mismatch instead of a crash.
std::vector<std::string> Texts(int32_t list)
{
    std::vector<std::string> texts;
    CDS_List* l = DS_ListGetChecked(list);
    for (int i = 0; l != nullptr && i < l->Size(); ++i)
    {
        const RValue* v = l->GetItem(i);
        texts.emplace_back(GetValueKind(v) == kKindString && v->str != nullptr &&
                                   v->str->text != nullptr
                               ? v->str->text
                               : "");
    }
    return texts;
}

TEST_F(SkeletonSprite, ListsFollowTheSkeletonDataOrder)
{
    CSkeletonSprite rig;
    rig.LoadFromPayload(wadgen::makeSkeletonPayload(2, Rig({Page(8, 4)})));
    ASSERT_TRUE(rig.IsValid()) << rig.GetErrorText();
    using List = void (CSkeletonSprite::*)(int32_t) const;
    // Pairs each listing method with the names it should add. Skins are the odd one: "default"
    // comes first although the JSON lists "red" before it. The other lists keep the JSON's order.
    const std::pair<List, std::vector<std::string>> cases[] = {
        {&CSkeletonSprite::ListAnimations, {"walk", "run"}},
        {&CSkeletonSprite::ListSkins, {"default", "red"}},
        {&CSkeletonSprite::ListBones, {"root", "arm"}},
        {&CSkeletonSprite::ListSlots, {"body", "hand"}},
    };
    for (const auto& [list, names] : cases)
    {
        // A new list for each method, since the names are added to the list passed in.
        const int32_t handle = DS_ListCreate();
        (rig.*list)(handle);
        EXPECT_EQ(Texts(handle), names);
    }
    const int32_t slots = DS_ListCreate();
    rig.ListSlotData(slots);
    CDS_List* l = DS_ListGetChecked(slots);
    ASSERT_EQ(l->Size(), 2);
    // One row per slot, in the order of the keys below. "hand" has no setup attachment, which is
    // reported as "(none)".
    const char* const expected[2][3] = {{"body", "root", "body"}, {"hand", "arm", "(none)"}};
    const char* const keys[3] = {"name", "bone", "attachment"};
    for (int i = 0; i < 2; ++i)
    {
        // The list holds one map per slot, stored as a number that is the map's handle.
        const CDS_Map* map = DS_MapGet(static_cast<int32_t>(l->GetItem(i)->real));
        ASSERT_NE(map, nullptr);
        for (int k = 0; k < 3; ++k)
        {
            RValue key{};
            MakeStringValue(&key, keys[k]);
            const DSMapEntry* entry = map->Find(&key);
            // The key was needed only for the lookup. The entry found belongs to the map, so it
            // can still be read after the key is freed.
            FreeValue(&key);
            ASSERT_NE(entry, nullptr) << keys[k];
            EXPECT_STREQ(entry->value.str->text, expected[i][k]);
        }
    }
}

}  // namespace

}  // namespace skeleton_sprite_test
