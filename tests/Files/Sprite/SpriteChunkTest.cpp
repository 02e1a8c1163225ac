// The sprite table and the SPRT chunk against files written by wadgen: entries of every form
// round trip through the chunk pass, the table finds sprites by index and name, and damaged
// entries are refused with a message naming the entry.
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Sprite/NineSlice.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/VectorShapes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sprite_chunk_test
{

using namespace runner;

namespace
{

// A 2 x 2 page with one opaque texel, and items naming it.
wadgen::TexturePageItemData Item(int16_t x)
{
    // The items differ only in x, which a loaded entry shows as sourceX. A test can therefore tell
    // from sourceX alone whether a frame got an Item(0) or an Item(1).
    return {x, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0};
}

// The sprite, texture and page tables are global to the process, so the fixture empties them on
// both sides of each test. SetUp runs once per test, not once per load: a test that loads in a
// loop has to reset the tables itself and use a new LoaderState each time.
class SpriteChunk : public testing::Test
{
protected:
    void SetUp() override
    {
        Sprite_Init();
        // Run before each test, not once for the suite, because a test below empties the global
        // skeleton hooks and does not put them back.
        Skeleton_FillSpriteServices();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }
    void TearDown() override
    {
        Sprite_Shutdown();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }

    // The bytes are moved on to the loader, so a caller gives its file away. Offsets read from the
    // file stay in the fixture's state, where a test can compare them with what the sprites hold.
    Result<void> Load(wadgen::Bytes bytes)
    {
        return loadertest::LoadBoth(state, std::move(bytes), binder, log);
    }

    // Labels stand for items whose place in the file is not known yet. Each builder takes them
    // from its own file before the sprite chunk, names them in the frames, and hands the same list
    // to the item chunk, which is added later.
    std::vector<wadgen::Label> items;
    LoaderState state;
    loadertest::RecordingBinder binder;
    loadertest::RecordingLog log;
};

wadgen::SpriteData Sprite(const char* name, int32_t w = 4, int32_t h = 4)
{
    wadgen::SpriteData s;
    s.name = name;
    s.width = w;
    s.height = h;
    return s;
}

}  // namespace

TEST_F(SpriteChunk, AClassicEntryRoundTripsWithItsFramesOnTheTexturePages)
{
    wadgen::Bytes bytes = loadertest::Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, loadertest::Header(17, 1));
        items = wadgen::newTexturePageLabels(f, 4);
        wadgen::SpriteData s = Sprite("spr_a", 3, 4);
        // The box words are written left, right, bottom, top.
        s.bboxLeft = 3;
        s.bboxRight = 10;
        s.bboxBottom = 20;
        s.bboxTop = 5;
        s.transparent = false;
        s.smooth = true;
        s.preload = false;
        s.bboxMode = 2;
        s.collisionKind = 1;
        s.frames = {items[0], items[1], std::nullopt, items[3]};
        // The empty first element still takes a table slot, so spr_a gets index 1. The last
        // argument goes with the major version in the header: false for 1, true for 2, here and in
        // the tests below.
        wadgen::addSpriteChunk(f, {std::nullopt, s}, false);
        wadgen::addTexturePageItemChunk(f, {Item(0), Item(1), Item(0), Item(1)}, items);
        // Only this test adds a texture page, because only this one asks whether a frame's texture
        // exists. The image is 2 x 2 texels of four bytes, hence the 16 bytes.
        wadgen::addTexturePageChunk(
            f, {{1, 0, wadgen::makeRawImage(2, 2, std::vector<uint8_t>(16, 255))}}, false);
    });
    ASSERT_TRUE(Load(std::move(bytes)).ok());

    // The length counts slots, empty ones included; the count takes in only slots that hold a
    // sprite. With one hole and one sprite they are 2 and 1.
    EXPECT_EQ(Sprite_TableLength(), 2);
    EXPECT_EQ(Sprite_Count(), 1);
    EXPECT_EQ(Sprite_Get(0), nullptr);
    EXPECT_STREQ(Sprite_GetName(0), "<undefined>");
    CSprite* s = Sprite_Get(1);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->name, "spr_a");
    EXPECT_EQ(s->index, 1);
    EXPECT_EQ(Sprite_Find("spr_a"), 1);
    // The four values differ, so words taken in the wrong order show up. The file holds 3, 10, 20,
    // 5; read as left, top, right, bottom, they would give a top of 10 instead of 5.
    EXPECT_EQ((std::vector<float>{s->bboxLeft, s->bboxTop, s->bboxRight, s->bboxBottom}),
              (std::vector<float>{3, 5, 10, 20}));
    EXPECT_FALSE(s->transparent);
    EXPECT_TRUE(s->smooth);
    EXPECT_FALSE(s->preload);
    EXPECT_EQ(s->bboxMode, 2);
    EXPECT_EQ(s->kind, kSpriteKindBitmap);
    EXPECT_EQ(s->frameCount, 4);

    // Each frame is the registered item at its offset, with its page's texture id; frame 2 has
    // none. A negative subimage counts from the last frame.
    ASSERT_EQ(state.texturePageItems.size(), 4u);
    EXPECT_EQ(s->GetFrameEntry(0), TexturePage_FindByOffset(state.texturePageItems[0]));
    EXPECT_EQ(s->GetFrameEntry(1)->sourceX, 1);
    EXPECT_EQ(s->GetFrameEntry(2), nullptr);
    EXPECT_TRUE(GR_Texture_Exists(s->GetFrameEntry(0)->texture));
    EXPECT_EQ(s->GetTexture(-1).entry, TexturePage_FindByOffset(state.texturePageItems[3]));
    // A subimage past the end wraps: 5 on four frames is frame 1, just as -1 above is frame 3.
    EXPECT_EQ(s->GetTexture(5).entry, s->GetFrameEntry(1));
    // Origin (0, 0) on 3 x 4: the far corner is 5 away.
    EXPECT_EQ(s->boundingRadius, 5);
}

TEST_F(SpriteChunk, CollisionKindsSetPreciseOrRotatedOnly)
{
    struct Case
    {
        int32_t kind;
        bool precise;
        bool rotated;
    };
    // Kinds 0 and 3 set neither flag, and no kind sets both. A new CSprite starts out precise, so
    // the rows that expect false also show that loading writes the flag instead of leaving the
    // default.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}};
    std::vector<std::optional<wadgen::SpriteData>> sprites;
    for (const Case& c : cases)
    {
        wadgen::SpriteData s = Sprite(("k" + std::to_string(c.kind)).c_str());
        s.collisionKind = c.kind;
        sprites.emplace_back(s);
    }
    ASSERT_TRUE(Load(loadertest::Build([&](wadgen::DataFile& f) {
                    wadgen::addGameHeader(f, loadertest::Header(17, 2));
                    wadgen::addSpriteChunk(f, sprites, true);
                })).ok());
    // All kinds are loaded in one file, and the table keeps the order of the chunk, so i is both
    // the case number and the sprite index.
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].kind);
        const CSprite* s = Sprite_Get(static_cast<int32_t>(i));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->precise, cases[i].precise);
        EXPECT_EQ(s->rotatedRectangle, cases[i].rotated);
    }
}

TEST_F(SpriteChunk, PackedMasksUnpackMostSignificantBitFirst)
{
    // 10 x 3: rows of two bytes; pixel 8 of a row is bit 0x80 of its second byte.
    wadgen::SpriteData s = Sprite("masked", 10, 3);
    std::vector<uint8_t> mask(30, 0);
    // The unpacked mask has one byte per pixel at y * width + x, so this is pixel (8, 1) and the
    // next line is pixel (0, 2).
    mask[1 * 10 + 8] = 1;
    mask[2 * 10 + 0] = 1;
    s.masks = {mask};
    const wadgen::Bytes packed = wadgen::packMasks(10, 3, s.masks);
    ASSERT_EQ(packed.size(), 6u);
    // A packed row of 10 pixels takes two bytes, so three rows take six. Pixel (8, 1) falls in
    // byte 1 * 2 + 8 / 8 = 3 and pixel (0, 2) in byte 2 * 2 = 4, both at the top bit.
    EXPECT_EQ(packed[3], std::byte{0x80});
    EXPECT_EQ(packed[4], std::byte{0x80});

    // One mask for four frames serves every frame.
    s.frames = {std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    ASSERT_TRUE(Load(loadertest::Build([&](wadgen::DataFile& f) {
                    wadgen::addGameHeader(f, loadertest::Header(17, 2));
                    wadgen::addSpriteChunk(f, {s}, true);
                })).ok());
    CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->masksPerFrame);
    // Loading leaves the masks packed, and the byte-per-pixel form appears only after UnpackMasks.
    // Code that reads masks directly has to unpack first.
    EXPECT_TRUE(sprite->masks.empty());
    sprite->UnpackMasks();
    ASSERT_EQ(sprite->masks.size(), 1u);
    EXPECT_EQ(sprite->masks[0], mask);
    for (int frame = 0; frame < 4; ++frame)
    {
        SCOPED_TRACE(frame);
        SpritePlacement at;
        at.frame = frame;
        // Every frame has to fall back to mask 0, since only one exists. With the rest of the
        // placement at its defaults, point (8, 1) meets mask pixel (8, 1), and (9, 1) is its empty
        // neighbour.
        EXPECT_TRUE(sprite->CollisionPoint(at, 8, 1));
        EXPECT_FALSE(sprite->CollisionPoint(at, 9, 1));
    }
}

TEST_F(SpriteChunk, ExtendedEntriesPlaceTheirPayloadByVersionAndFormat)
{
    struct Case
    {
        int32_t version;
        uint32_t major;
        bool speedRead;
        bool nineSliceRead;
    };
    // Two numbers decide what is read. The speed needs major 2, with any of the entry versions 1
    // to 3; the nine-slice needs major 2 and version 3. The last row shows that version 3 under
    // major 1 gives neither.
    const Case cases[] = {
        {1, 1, false, false}, {1, 2, true, false},  {2, 2, true, false},
        {3, 2, true, true},   {3, 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " major " << c.major);
        // Each round loads a sprite at index 0, so the tables are emptied first; otherwise a round
        // could be judged by what the previous one left.
        Sprite_Init();
        TexturePage_ClearAll();
        wadgen::Bytes bytes = loadertest::Build([&](wadgen::DataFile& f) {
            wadgen::addGameHeader(f, loadertest::Header(17, c.major));
            items = wadgen::newTexturePageLabels(f, 4);
            wadgen::SpriteData s = Sprite("ext", 8, 8);
            s.extendedVersion = c.version;
            s.playbackSpeed = 12.5f;
            s.playbackSpeedType = 1;
            // The items are named out of order on purpose: items[2] has x 0 and items[1] has x 1,
            // so sourceX 1 at frame 1 shows that the frame order was kept.
            s.frames = {items[2], items[1]};
            s.masks = {std::vector<uint8_t>(64, 1), std::vector<uint8_t>(64, 0)};
            // Each tile mode equals its own position in the list, so finding 4 at kTileCentre
            // shows which word was read.
            s.nineSlice = wadgen::NineSliceBlock{1, 2, 3, 4, true, {0, 1, 2, 3, 4}};
            wadgen::addSpriteChunk(f, {s}, c.major >= 2);
            wadgen::addTexturePageItemChunk(f, {Item(0), Item(1), Item(0), Item(1)}, items);
        });
        LoaderState fresh;
        auto loaded = loadertest::LoadBoth(fresh, std::move(bytes), binder, log);
        ASSERT_TRUE(loaded.ok()) << loaded.error().describe();
        CSprite* s = Sprite_Get(0);
        ASSERT_NE(s, nullptr);
        // Old-format games know no frame count for the extended form: no frames.
        const bool framesKnown = c.major >= 2;
        EXPECT_EQ(s->frameCount, framesKnown ? 2 : 0);
        if (framesKnown)
        {
            EXPECT_EQ(s->GetFrameEntry(1)->sourceX, 1);
        }
        EXPECT_EQ(s->packedMaskCount, 2);
        // Two masks match two frames, so each frame has its own. Under major 1 both masks are
        // still found, but with no frames they cannot belong to one each.
        EXPECT_EQ(s->masksPerFrame, framesKnown);
        // Where the speed is not read, the record keeps its defaults, 30 and type 0. Both 12.5 and
        // 30 are exact in a float, so plain equality works.
        EXPECT_EQ(s->playbackSpeed, c.speedRead ? 12.5f : 30.0f);
        EXPECT_EQ(s->playbackSpeedType, c.speedRead ? 1 : 0);
        ASSERT_EQ(s->nineSlice != nullptr, c.nineSliceRead);
        if (c.nineSliceRead)
        {
            EXPECT_EQ(s->nineSlice->left, 1);
            EXPECT_EQ(s->nineSlice->bottom, 4);
            EXPECT_TRUE(s->nineSlice->enabled);
            EXPECT_EQ(s->nineSlice->tileModes[kTileCentre], 4);
            EXPECT_NE(s->nineSliceProxy, nullptr);
        }
    }
}

TEST_F(SpriteChunk, ClassicCountZeroTakesTheCountFromThePayloadInNewFormatGames)
{
    wadgen::Bytes bytes = loadertest::Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, loadertest::Header(17, 2));
        items = wadgen::newTexturePageLabels(f, 4);
        wadgen::SpriteData s = Sprite("counted");
        s.countInPayload = true;
        s.frames = {items[0], items[1], items[2]};
        wadgen::addSpriteChunk(f, {s}, true);
        wadgen::addTexturePageItemChunk(f, {Item(0), Item(1), Item(0), Item(1)}, items);
    });
    ASSERT_TRUE(Load(std::move(bytes)).ok());
    ASSERT_NE(Sprite_Get(0), nullptr);
    // The entry's own count word is zero, so 3 can only come from the payload.
    EXPECT_EQ(Sprite_Get(0)->frameCount, 3);
}

TEST_F(SpriteChunk, SkeletonEntriesWithoutRigPrintTheBanner)
{
    wadgen::SpriteData s = Sprite("spr_rig");
    s.extendedVersion = 1;
    s.kind = kSpriteKindSkeleton;
    // Sixteen zero bytes make no rig. The load must succeed all the same: the trouble is reported
    // in the debug log only, and the sprite keeps its kind.
    s.skeletonPayload = [](wadgen::ChunkWriter& w) { w.zeros(16); };
    ASSERT_TRUE(Load(loadertest::Build([&](wadgen::DataFile& f) {
                    wadgen::addGameHeader(f, loadertest::Header(17, 2));
                    wadgen::addSpriteChunk(f, {s}, true);
                })).ok());
    const CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->kind, kSpriteKindSkeleton);
    EXPECT_EQ(sprite->frameCount, kSkeletonFrameCount);
    const std::string bang = std::string(77, '!') + "\n";
    std::vector<std::string> banner;
    for (const std::string& line : log.debug)
    {
        // Other debug lines may be logged during a load, so only the banner's are kept. Searching
        // backwards from position 0 can match only at the start of the line.
        if (line == bang || line.rfind("Spine Error Detected", 0) == 0)
        {
            banner.push_back(line);
        }
    }
    ASSERT_EQ(banner.size(), 5u);
    EXPECT_EQ(banner[0], bang);
    EXPECT_EQ(banner[1], bang);
    EXPECT_EQ(banner[2].rfind("Spine Error Detected: spr_rig - ", 0), 0u);
    EXPECT_EQ(banner[3], bang);
    EXPECT_EQ(banner[4], bang);
}

// Sprites read alone, with no skeleton code wired to make rigs: the entry is still a skeleton
// sprite, without a rig and without a banner, and it draws nothing.
TEST_F(SpriteChunk, SkeletonEntriesWithoutTheRigServicesStayWithoutRig)
{
    // Emptied before the load, because rigs are made while the entry is read. The payload is the
    // one that prints the banner in the test above, so its absence here comes from the missing
    // hooks.
    g_spriteSkeletonHooks = {};
    wadgen::SpriteData s = Sprite("spr_rig");
    s.extendedVersion = 1;
    s.kind = kSpriteKindSkeleton;
    s.skeletonPayload = [](wadgen::ChunkWriter& w) { w.zeros(16); };
    ASSERT_TRUE(Load(loadertest::Build([&](wadgen::DataFile& f) {
                    wadgen::addGameHeader(f, loadertest::Header(17, 2));
                    wadgen::addSpriteChunk(f, {s}, true);
                })).ok());
    CSprite* sprite = Sprite_Get(0);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->kind, kSpriteKindSkeleton);
    EXPECT_EQ(sprite->frameCount, kSkeletonFrameCount);
    EXPECT_EQ(sprite->skeleton, nullptr);
    for (const std::string& line : log.debug)
    {
        EXPECT_EQ(line.find("Spine Error Detected"), std::string::npos) << line;
    }
    // Nothing is compared here: the check is that drawing a skeleton sprite whose skeleton is null
    // returns normally.
    sprite->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0xFFFFFF, 1.0f);
}

TEST_F(SpriteChunk, VectorEntriesKeepTheirFillEntriesAndShapeData)
{
    wadgen::Bytes bytes = loadertest::Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, loadertest::Header(17, 2));
        items = wadgen::newTexturePageLabels(f, 4);
        wadgen::SpriteData s = Sprite("vec");
        s.extendedVersion = 1;
        s.kind = kSpriteKindVector;
        s.vectorVersion = 8;
        s.vectorFills = {items[1]};
        s.vectorShapes = wadgen::vectorShapeWriter(wadgen::solidRectangleShapes(0xFF0000FF, 6, 4));
        wadgen::addSpriteChunk(f, {s}, true);
        wadgen::addTexturePageItemChunk(f, {Item(0), Item(1), Item(0), Item(1)}, items);
    });
    ASSERT_TRUE(Load(std::move(bytes)).ok());
    const CSprite* s = Sprite_Get(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, kSpriteKindVector);
    EXPECT_TRUE(s->vectorFromDataFile);
    ASSERT_EQ(s->vectorFillEntries.size(), 1u);
    // Fills are kept as file offsets of page items, not as pointers to entries, so they are
    // compared with the loader's list of offsets.
    EXPECT_EQ(s->vectorFillEntries[0], state.texturePageItems[1]);
    // The two reads below take four bytes each, at 0 and 4: a marker word, then the vector version
    // given above.
    ASSERT_GE(s->vectorData.size(), 8u);
    EXPECT_EQ(loadertest::WordAt(s->vectorData, 0), 0x80000000u);
    EXPECT_EQ(loadertest::WordAt(s->vectorData, 4), 8u);
    // The shapes are read: one frame, and a sprite that is not precise keeps its entry's box.
    ASSERT_NE(s->vectorShapes, nullptr);
    EXPECT_EQ(s->frameCount, 1);
    // The entry was written as 4 x 4 and the shapes as 6 x 4, so a width of 6 shows that the size
    // comes from the shapes.
    EXPECT_EQ(s->width, 6);
    EXPECT_EQ(s->height, 4);
    EXPECT_TRUE(s->GetTexture(0).IsNone());
}

TEST_F(SpriteChunk, DamagedEntriesFailTheLoadNamingTheEntry)
{
    // Fields of the second entry, overwritten with a value that points outside the file or
    // claims more than is there.
    struct Case
    {
        const char* what;
        size_t field;  // offset inside the entry; SIZE_MAX: the chunk's entry offset
        uint32_t value;
        const char* text;
    };
    // The offsets fit only the entry built below, with one frame and one mask. The frame count is
    // at 84, its single page entry at 88 and the mask count at 92; a second frame would push the
    // mask count to 96. The 5000 masks claimed would need 8 bytes each, 40000 in all.
    const Case cases[] = {
        {"entry outside the file", SIZE_MAX, 0xFFFFFF00u, "entry lies outside"},
        {"name outside the file", 0, 0xFFFFFF00u, "name lies outside"},
        {"unknown version", 60, 4, "unknown entry version 4"},
        {"unknown kind", 64, 7, "unknown sprite kind 7"},
        {"frame count past the file", 84, 0x10000000u, "frame count"},
        {"page entry outside the file", 88, 0xFFFFFF00u, "page entry at offset"},
        {"masks past the file", 92, 5000, "masks run past"},
        {"nine-slice block outside", 80, 0xFFFFFF00u, "nine-slice block"},
        {"sequence block outside", 76, 0xFFFFFF00u, "sequence block"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wadgen::DataFile f;
        wadgen::addGameHeader(f, loadertest::Header(17, 2));
        items = wadgen::newTexturePageLabels(f, 4);
        // A sound entry comes first so that the end of the loop can show that a later failure also
        // takes back sprites already read.
        wadgen::SpriteData good = Sprite("good");
        wadgen::SpriteData bad = Sprite("bad", 8, 8);
        bad.extendedVersion = 3;
        bad.frames = {items[0]};
        bad.masks = {std::vector<uint8_t>(64, 1)};
        wadgen::addSpriteChunk(f, {good, bad}, true);
        wadgen::addTexturePageItemChunk(f, {Item(0), Item(1), Item(0), Item(1)}, items);
        test::BuiltChunk built = test::BuildAndFind(f, "SPRT");
        // The chunk starts with the entry count, followed by one offset per entry, so the second
        // entry's offset is at 4 + 4 = 8. It is read before the overwrite, since one case replaces
        // that very word.
        const size_t entryField = built.dataOffset + 8;
        const size_t entry = built.u32(entryField);
        built.putU32(c.field == SIZE_MAX ? entryField : entry + c.field, c.value);

        Sprite_Init();
        LoaderState fresh;
        auto loaded = loadertest::LoadBoth(fresh, built.file, binder, log);
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().message.rfind("SPRT: entry 1: ", 0), 0u) << loaded.error().message;
        EXPECT_NE(loaded.error().message.find(c.text), std::string::npos) << loaded.error().message;
        // Nothing of the refused chunk stays in the table.
        EXPECT_EQ(Sprite_TableLength(), 0);
        EXPECT_EQ(Sprite_Find("good"), -1);
    }
}

TEST_F(SpriteChunk, TheTableFindsNamesDeletesAndAppends)
{
    ASSERT_TRUE(Load(loadertest::Build([&](wadgen::DataFile& f) {
                    wadgen::addGameHeader(f, loadertest::Header(17, 2));
                    wadgen::addSpriteChunk(f, {Sprite("a"), std::nullopt, Sprite("b")}, true);
                })).ok());
    EXPECT_EQ(Sprite_Find("b"), 2);
    EXPECT_EQ(Sprite_Find("missing"), -1);
    EXPECT_FALSE(Sprite_Delete(1));
    EXPECT_FALSE(Sprite_Delete(3));
    EXPECT_FALSE(Sprite_Delete(-1));
    EXPECT_TRUE(Sprite_Delete(2));
    EXPECT_FALSE(Sprite_Exists(2));
    EXPECT_EQ(Sprite_Find("b"), -1);
    EXPECT_STREQ(Sprite_GetName(2), "<undefined>");
    // Deleting leaves a hole and never shortens the table, so other sprites keep their indices.
    // Holes are not filled again either: the next append gets 3, although slots 1 and 2 are empty.
    EXPECT_EQ(Sprite_TableLength(), 3);

    // Run-time sprites take new slots at the end, named by their index.
    EXPECT_EQ(Sprite_AppendSlot(), 3);
    EXPECT_EQ(Sprite_AppendSlot(), 4);
    EXPECT_EQ(Sprite_AppendSlot(), 5);
    EXPECT_EQ(Sprite_Find("__newsprite5"), 5);
    EXPECT_STREQ(Sprite_Get(5)->name, "__newsprite5");
    EXPECT_EQ(Sprite_Get(5)->index, 5);
    // Unlike deleting, this shortens the table, so the next append gets index 5 again.
    Sprite_DropLastSlot();
    EXPECT_EQ(Sprite_Find("__newsprite5"), -1);
    EXPECT_EQ(Sprite_AppendSlot(), 5);
}

TEST(SpriteRecord, BoundingRadiusWrapAndDefaults)
{
    struct Case
    {
        int32_t w, h, ox, oy, radius;
    };
    // The radius is the distance from the origin to the farthest corner, rounded up: 10 x 10 about
    // (5, 5) gives 7.07, so 8, and 1 x 1 gives 1.41, so 2.
    const Case cases[] = {{3, 4, 0, 0, 5}, {2, 2, 1, 1, 2}, {10, 10, 5, 5, 8}, {1, 1, 0, 0, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.ox << "," << c.oy);
        CSprite s;
        s.width = c.w;
        s.height = c.h;
        s.originX = c.ox;
        s.originY = c.oy;
        s.ComputeBoundingRadius();
        EXPECT_EQ(s.boundingRadius, c.radius);
    }
    EXPECT_FLOAT_EQ(WrapFloat(-0.5f, 4), 3.5f);
    // A range of zero returns the value unchanged, which avoids dividing by zero.
    EXPECT_FLOAT_EQ(WrapFloat(7, 0), 7);
    EXPECT_FLOAT_EQ(WrapFloat(9.25f, 4), 1.25f);
    EXPECT_EQ(Sprite_WrapFrame(-1, 4), 3);
    EXPECT_EQ(Sprite_WrapFrame(9, 4), 1);

    CSprite s;
    EXPECT_EQ(s.width, 1);
    EXPECT_EQ(s.height, 1);
    EXPECT_TRUE(s.precise);
    EXPECT_TRUE(s.transparent);
    EXPECT_TRUE(s.preload);
    EXPECT_EQ(s.playbackSpeed, 30.0f);
    // With no frames there is nothing to wrap the subimage over, so the result is an empty
    // texture.
    EXPECT_TRUE(s.GetTexture(0).IsNone());
}

}  // namespace sprite_chunk_test
