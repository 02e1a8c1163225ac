// TBitmap, BitmapLoader and the CBitmap32 conversions: pitches per pixel format, the data block's
// header, the copy that takes its format from the header, and the pixels through the loader into
// a CBitmap32 and back.
#include "Files/Graphics/Bitmap.h"
#include "Files/Graphics/Bitmap32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bitmap_test
{

using namespace runner;

namespace
{

int32_t I32At(std::span<const uint8_t> block, size_t at)
{
    int32_t v = 0;
    std::memcpy(&v, block.data() + at, 4);
    return v;
}

}  // namespace

TEST(Bitmap, PitchFollowsTheFormatWithoutRowAlignment)
{
    struct Case
    {
        int32_t format, pitch;
    };
    // A width of 10: 1-bit rows lose the remainder, as 4-bit ones do.
    const Case cases[] = {{1, 1}, {2, 5}, {3, 10}, {4, 20}, {5, 20}, {6, 30}, {7, 40}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        TBitmap b;
        b.SetWidth(10);
        b.SetFormat(c.format);
        EXPECT_EQ(b.Pitch(), c.pitch);
    }
}

TEST(Bitmap, LockMakesAZeroedBlockBehindTheHeaderAndSettersCountChanges)
{
    auto b = TBitmap_New();
    EXPECT_EQ(b->Changes(), -1);
    EXPECT_EQ(b->GetFormat(), 7);
    b->SetWidth(3);
    b->SetHeight(2);
    EXPECT_EQ(b->Changes(), 1);
    uint8_t* row = nullptr;
    int32_t pitch = 0;
    uint8_t* base = b->Lock(1, &row, &pitch);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(pitch, 12);
    EXPECT_EQ(row, base + 12);
    ASSERT_EQ(b->Block().size(), 52u + 24u);
    EXPECT_EQ(I32At(b->Block(), 8), 52);
    for (size_t i = 52; i < b->Block().size(); ++i)
    {
        EXPECT_EQ(b->Block()[i], 0);
    }
    b->FreeData();
    EXPECT_TRUE(b->Block().empty());
    EXPECT_EQ(b->Changes(), 2);
}

TEST(Bitmap, LoaderHandsOutOneFrameThatSurvivesTheConversions)
{
    const std::vector<uint32_t> pixels = {0x80102030, 0xFF405060, 0x00708090, 0xFFA0B0C0};
    const BitmapLoader loader(pixels, 2, 2);
    EXPECT_FALSE(loader.IsStreamed());
    EXPECT_EQ(loader.GetFrameCount(), 1);
    EXPECT_EQ(loader.CreateBitmap(1), nullptr);
    std::unique_ptr<TBitmap> frame = loader.CreateBitmap(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWidth(), 2);
    EXPECT_EQ(frame->GetHeight(), 2);
    EXPECT_EQ(frame->Pitch(), 8);

    // Method 1 keeps the alpha; any other method (through the generic path) makes it 255.
    const CBitmap32 kept = CBitmap32::FromTBitmap(*frame, false, false, 1);
    const CBitmap32 opaque = CBitmap32::FromTBitmap(*frame, false, false, 0);
    ASSERT_TRUE(kept.valid);
    ASSERT_TRUE(opaque.valid);
    EXPECT_EQ(kept.pixels, pixels);
    EXPECT_EQ(opaque.At(0, 0), 0xFF102030u);
    EXPECT_EQ(opaque.At(0, 1), 0xFF708090u);

    // A copy takes size and format from the header: 24 bits per pixel is format 6.
    std::vector<uint8_t> block(frame->Block().begin(), frame->Block().end());
    block[26] = 24;
    TBitmap header24;
    header24.Attach(block);
    TBitmap copy;
    copy.CopyFrom(header24);
    EXPECT_EQ(copy.GetFormat(), 6);
    EXPECT_EQ(copy.Pitch(), 6);
    // Format 6 reads three bytes per pixel; FromTBitmap32 refuses it.
    const CBitmap32 rgb = CBitmap32::FromAnyTBitmap(copy, false, false);
    ASSERT_TRUE(rgb.valid);
    EXPECT_EQ(rgb.At(0, 0), 0xFF102030u);
    EXPECT_EQ(rgb.At(1, 0), 0xFF506080u);  // bytes 3-5: the first word's alpha byte, then two more
    EXPECT_FALSE(CBitmap32::FromTBitmap32(copy, false, false).valid);

    std::unique_ptr<TBitmap> back = kept.ToTBitmap();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CBitmap32::FromTBitmap32(*back, false, false).pixels, pixels);
    EXPECT_EQ(CBitmap32{}.ToTBitmap(), nullptr);
}

TEST(Bitmap, AttachRefusesAHeaderThatOverrunsItsBlock)
{
    std::vector<uint32_t> pixels(4, 0xFFFFFFFF);
    std::vector<uint8_t> block = Bitmap_MakeBlock(pixels, 2, 2);
    block[16] = 200;  // width 200 for a 2 x 2 block
    TBitmap b;
    b.Attach(block);
    EXPECT_TRUE(b.Block().empty());
    EXPECT_EQ(b.GetWidth(), 0);
    EXPECT_FALSE(CBitmap32::FromBitmap(b, false, false).valid);
}

}  // namespace bitmap_test
