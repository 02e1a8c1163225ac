// Damages wadgen SPRT chunks and image files at random (fixed seed, a bounded number of rounds)
// and feeds them to the sprite readers: they must never read outside the data, and a refused
// chunk leaves an empty table behind.
#include "Files/Code/LoadBinder.h"
#include "Files/Graphics/ImageFiles.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTxtr.h"
#include "wadgen/VectorShapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace sprite_fuzz_test
{

using namespace runner;

namespace
{

// The chunk test runs all 4000 rounds, the image test a quarter of them. Both seed their generator
// with a constant, so a failing round comes back with the same damage on the next run.
constexpr int kRounds = 4000;

// Makes one to three random edits in place and touches nothing before from, so a caller can keep a
// header whole. An edit replaces one byte, sets up to four bytes to 0xFF, or cuts off the tail.
void Damage(wadgen::Bytes& bytes, size_t from, std::mt19937& rng)
{
    const int edits = 1 + static_cast<int>(rng() % 3);
    // The size is tested again before each edit: a cut at from itself leaves no bytes to damage,
    // and the modulo below would then divide by zero.
    for (int e = 0; e < edits && bytes.size() > from; ++e)
    {
        const size_t at = from + rng() % (bytes.size() - from);
        switch (rng() % 3)
        {
            case 0:
                bytes[at] = static_cast<std::byte>(rng());
                break;
            case 1:
                // Four 0xFF bytes can turn a whole 32-bit count or offset into -1. The run stops
                // at the end of the data.
                for (size_t i = at; i < std::min(bytes.size(), at + 4); ++i)
                {
                    bytes[i] = std::byte{0xFF};
                }
                break;
            default:
                bytes.resize(at);
                break;
        }
    }
}

::test::BuiltChunk RichSprites()
{
    wadgen::DataFile f;
    const auto items = wadgen::newTexturePageLabels(f, 2);
    wadgen::SpriteData classic;
    classic.name = "classic";
    classic.width = 10;
    classic.height = 3;
    classic.frames = {items[0], items[1]};
    // One byte per pixel, 10 x 3 = 30 for each frame: the first mask is solid, the second empty.
    classic.masks = {std::vector<uint8_t>(30, 1), std::vector<uint8_t>(30, 0)};
    wadgen::SpriteData extended = classic;
    extended.name = "extended";
    extended.extendedVersion = 3;
    extended.nineSlice = wadgen::NineSliceBlock{2, 2, 2, 2, true, {1, 2, 3, 4, 0}};
    wadgen::SpriteData vector;
    vector.name = "vector";
    vector.extendedVersion = 2;
    vector.kind = kSpriteKindVector;
    vector.vectorFills = {items[1]};
    vector.vectorShapes = wadgen::vectorShapeWriter(wadgen::solidRectangleShapes(0xFF00FF00, 4, 4));
    // The nullopt puts an entry without a sprite between the others, so the reader has to cope
    // with a gap too.
    wadgen::addSpriteChunk(f, {classic, std::nullopt, extended, vector}, true);
    wadgen::addTexturePageItemChunk(
        f, {{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}, {0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0}}, items);
    return ::test::BuildAndFind(f, "SPRT");
}

}  // namespace

TEST(SpriteFuzz, DamagedChunksAreReadOrRefusedWithinTheirBytes)
{
    const ::test::BuiltChunk good = RichSprites();
    std::mt19937 rng(20240611);
    LoadLog log;
    int refused = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        wadgen::Bytes bytes = good.file;
        Damage(bytes, good.dataOffset, rng);
        // The length passed on never reaches past a cut: with the data at 100, a chunk of 400
        // bytes and a file cut to 350, it is 250. The size test keeps the unsigned subtraction
        // from wrapping.
        const uint32_t length = static_cast<uint32_t>(std::min<size_t>(
            good.length, bytes.size() > good.dataOffset ? bytes.size() - good.dataOffset : 0));
        // The table is reset each round, so a length of 0 after a refusal is not confused with
        // sprites from the round before.
        Sprite_Init();
        auto read =
            Sprite_LoadChunk(bytes, static_cast<uint32_t>(good.dataOffset), length, true, log);
        if (!read)
        {
            ++refused;
            ASSERT_EQ(Sprite_TableLength(), 0);
            // Searching from position 0 for a match at 0 makes this a prefix test.
            ASSERT_EQ(read.error().message.rfind("SPRT: ", 0), 0u);
            continue;
        }
        // What was read is used: masks, boxes and the per-pixel tests.
        for (int32_t i = 0; i < Sprite_TableLength(); ++i)
        {
            if (CSprite* s = Sprite_Get(i))
            {
                SpritePlacement at;
                at.box = {0, 0, 8, 8};
                s->CollisionRectangle(at, {0, 0, 8, 8});
                (void)s->GetBBox(2, -1, false);
                (void)s->GetTexture(-1);
            }
        }
    }
    // Guards the test itself: if no round were refused, the checks on refusals would never have
    // run.
    EXPECT_GT(refused, 0);
    Sprite_Init();
}

TEST(SpriteFuzz, DamagedImagesDecodeOrFail)
{
    std::vector<uint8_t> rgba(16 * 8 * 4, 200);
    const wadgen::Bytes png = wadgen::makePngImage(16, 8, rgba);
    std::mt19937 rng(7);
    testing::internal::CaptureStdout();
    for (int round = 0; round < kRounds / 4; ++round)
    {
        wadgen::Bytes bytes = png;
        // The first 8 bytes are the PNG signature. Keeping them lets the damage reach the data
        // behind it, and leaves enough bytes for the overwrites below.
        Damage(bytes, 8, rng);
        CSprite s;
        (void)s.LoadFromImageData(bytes, 2, true, true, true, 0, 0, false);
        // The same bytes announced as the other formats.
        bytes[0] = std::byte{0xFF};
        bytes[1] = std::byte{0xD8};
        bytes[2] = std::byte{0xFF};
        (void)DecodeJPEG(bytes);
        const char gif[4] = {'G', 'I', 'F', '8'};
        // Copies four characters without a terminator; both GIF signatures begin with them.
        std::memcpy(bytes.data(), gif, 4);
        (void)ReadGIF(bytes);
    }
    testing::internal::GetCapturedStdout();
}

}  // namespace sprite_fuzz_test
