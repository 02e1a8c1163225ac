/*
 * Exercises the table of built-in images through its public calls: what the images decode to,
 * which pointers count as lying in the table, which malformed tables are refused, and where the
 * font's glyph cells sit. The installed table is state shared between the calls, so the tests that
 * fetch images first install the default table and do not rely on test order. Fetched blobs go
 * through the image container's identify and decode steps, and the checks are made on the
 * resulting pixels. Glyph cells are looked up by character code and then compared with the decoded
 * font sheet or with fixed coordinates.
 */
#include "Files/Graphics/BuiltinImages.h"
#include "Files/Image/ImageContainer.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace builtin_images_test
{

using runner::ImageContainerKind;

namespace
{

// Appends the low byte first, so 0x11223344 is stored as 44 33 22 11. The cast to unsigned makes
// the shift of a negative value such as -1 yield its two's complement bytes.
void putI32(std::vector<std::byte>& out, int32_t v)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(static_cast<std::byte>(static_cast<uint32_t>(v) >> (8 * i)));
    }
}

}  // namespace

TEST(BuiltinImages, DefaultTableHoldsTheEighteenImages)
{
    ASSERT_TRUE(runner::BuiltinImages_Init(runner::BuiltinImages_DefaultTable()).ok());
    struct Expected
    {
        ImageContainerKind kind;
        int width, height;
        size_t size;  // 0 when not fixed
    };
    // The fixed sizes are four bytes a pixel plus 16: 64 x 64 x 4 + 16 = 16400, and 256 x 128 x 4
    // + 16 = 131088 for the next entry.
    std::vector<Expected> expected(15, {ImageContainerKind::Raw, 64, 64, 16400});
    expected.push_back({ImageContainerKind::Raw, 256, 128, 131088});
    expected.push_back({ImageContainerKind::Png, 64, 64, 0});
    // A width of 0 skips the exact size check below; this image need only decode to a positive
    // width.
    expected.push_back({ImageContainerKind::Png, 0, 0, 0});

    std::set<std::vector<uint8_t>> distinctShapes;
    for (int i = 0; i < runner::kBuiltinImageCount; ++i)
    {
        SCOPED_TRACE(i);
        const auto blob = runner::BuiltinImages_GetImage(i);
        ASSERT_TRUE(blob.has_value());
        EXPECT_TRUE(runner::BuiltinImages_Contains(blob->data()));
        // Testing the last byte as well as the first shows that the whole blob lies in the table.
        EXPECT_TRUE(runner::BuiltinImages_Contains(&blob->back()));
        const auto& e = expected[static_cast<size_t>(i)];
        EXPECT_EQ(runner::ImageContainer_Identify(*blob), e.kind);
        if (e.size != 0)
        {
            EXPECT_EQ(blob->size(), e.size);
        }
        const auto image = runner::ImageContainer_Decode(*blob);
        ASSERT_TRUE(image.ok()) << image.error().describe();
        if (e.width != 0)
        {
            EXPECT_EQ(image->width, e.width);
            EXPECT_EQ(image->height, e.height);
        }
        EXPECT_GT(image->width, 0);
        if (i >= runner::kBuiltinImageFirstShape &&
            i < runner::kBuiltinImageFirstShape + runner::kBuiltinImageShapeCount)
        {
            // White, with the shape in alpha: something drawn, and each shape its own.
            int opaque = 0;
            for (size_t p = 0; p < image->pixels.size(); p += 4)
            {
                EXPECT_EQ(image->pixels[p], 255);
                EXPECT_EQ(image->pixels[p + 1], 255);
                EXPECT_EQ(image->pixels[p + 2], 255);
                opaque += image->pixels[p + 3] > 128 ? 1 : 0;
            }
            EXPECT_GT(opaque, 0);
            // The set compares whole pixel arrays, so two identical shapes collapse into one entry
            // and the count after the loop falls short.
            distinctShapes.insert(image->pixels);
        }
    }
    EXPECT_EQ(distinctShapes.size(), static_cast<size_t>(runner::kBuiltinImageShapeCount));
    EXPECT_FALSE(runner::BuiltinImages_GetImage(-1).has_value());
    EXPECT_FALSE(runner::BuiltinImages_GetImage(runner::kBuiltinImageCount).has_value());
}

TEST(BuiltinImages, ContainsOnlyPointersIntoTheTable)
{
    const auto table = runner::BuiltinImages_DefaultTable();
    ASSERT_TRUE(runner::BuiltinImages_Init(table).ok());
    EXPECT_TRUE(runner::BuiltinImages_Contains(table.data()));
    EXPECT_TRUE(runner::BuiltinImages_Contains(&table.back()));
    // The range is half open: the address one past the last byte is already outside.
    EXPECT_FALSE(runner::BuiltinImages_Contains(table.data() + table.size()));
    EXPECT_FALSE(runner::BuiltinImages_Contains(nullptr));
    const std::vector<std::byte> elsewhere(16);
    EXPECT_FALSE(runner::BuiltinImages_Contains(elsewhere.data()));
}

TEST(BuiltinImages, InitRefusesRecordsOutsideTheTable)
{
    struct Case
    {
        const char* name;
        int32_t count, size, offset;
        bool ok;
    };
    // The tables built below are 16 bytes long: three words of header and one of data. Offset 12
    // with size 4 ends exactly at 16, while size 5 ends at 17. Size -1 at 12 would end at 11, and
    // offset -4 with size 4 at 0, so checking the end alone would let both through.
    const Case cases[] = {
        {"fits", 1, 4, 12, true},
        {"runs past the end", 1, 5, 12, false},
        {"offset past the end", 1, 0, 17, false},
        {"negative size", 1, -1, 12, false},
        {"negative offset", 1, 4, -4, false},
        {"more records than bytes", 100, 4, 12, false},
        {"negative count", -1, 4, 12, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::byte> table;
        putI32(table, c.count);
        putI32(table, c.size);
        putI32(table, c.offset);
        putI32(table, 0x11223344);
        EXPECT_EQ(runner::BuiltinImages_Init(table).ok(), c.ok);
    }
    // A refused table leaves the one kept before.
    ASSERT_TRUE(runner::BuiltinImages_Init(runner::BuiltinImages_DefaultTable()).ok());
    // Four bytes that announce one record but end before its size and offset.
    std::vector<std::byte> broken;
    putI32(broken, 1);
    EXPECT_FALSE(runner::BuiltinImages_Init(broken).ok());
    EXPECT_TRUE(runner::BuiltinImages_GetImage(runner::kBuiltinImageStartup).has_value());
}

TEST(BuiltinImages, FontGlyphCellsHoldTheirCharacters)
{
    ASSERT_TRUE(runner::BuiltinImages_Init(runner::BuiltinImages_DefaultTable()).ok());
    const auto font = runner::ImageContainer_Decode(*runner::BuiltinImages_GetImage(15));
    ASSERT_TRUE(font.ok());
    // Counts the pixels of a cell whose alpha, the fourth byte, is not 0. It does no bounds check,
    // so the cell must be known to lie on the sheet before this is called.
    auto inkIn = [&](const runner::BuiltinFontGlyph& g) {
        int ink = 0;
        for (int y = g.y; y < g.y + g.height; ++y)
        {
            for (int x = g.x; x < g.x + g.width; ++x)
            {
                ink += font->pixels[(static_cast<size_t>(y) * font->width + x) * 4 + 3] != 0;
            }
        }
        return ink;
    };
    EXPECT_FALSE(runner::BuiltinImages_FontGlyph(31).has_value());
    EXPECT_FALSE(runner::BuiltinImages_FontGlyph(137).has_value());
    std::set<std::pair<int, int>> corners;
    for (int code = runner::kBuiltinFontFirstCode; code <= runner::kBuiltinFontLastCode; ++code)
    {
        SCOPED_TRACE(code);
        const auto glyph = runner::BuiltinImages_FontGlyph(code);
        ASSERT_TRUE(glyph.has_value());
        // The space starts at x 255 and is 7 wide, ending at 262 on a sheet 256 wide, so it would
        // fail the bounds checks below.
        if (code == ' ')
        {
            continue;  // never drawn: its cell lies past the edge
        }
        ASSERT_LE(glyph->x + glyph->width, font->width);
        ASSERT_LE(glyph->y + glyph->height, font->height);
        // insert reports false for a corner already present, which catches two codes that share a
        // cell.
        EXPECT_TRUE(corners.insert({glyph->x, glyph->y}).second);
        EXPECT_GT(inkIn(*glyph), 0);
    }
}

// The cells the overlay's text layout is built on: the space, '0', '@', 'A' and 'a' as the
// overlay's table gives them, and glyphs of one row never overlapping.
TEST(BuiltinImages, FontGlyphTableKeepsTheOverlayCells)
{
    const struct
    {
        int code;
        runner::BuiltinFontGlyph cell;
    } cases[] = {{' ', {255, 2, 7, 13}},
                 {'0', {0, 17, 11, 13}},
                 {'@', {0, 32, 13, 13}},
                 {'A', {14, 32, 11, 13}},
                 {'a', {11, 65, 9, 14}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.code);
        const auto glyph = runner::BuiltinImages_FontGlyph(c.code);
        ASSERT_TRUE(glyph.has_value());
        EXPECT_EQ(glyph->x, c.cell.x);
        EXPECT_EQ(glyph->y, c.cell.y);
        EXPECT_EQ(glyph->width, c.cell.width);
        EXPECT_EQ(glyph->height, c.cell.height);
    }
    // Neighbouring codes are compared, so the cells must run left to right and then down in code
    // order. The space is left out because its cell is not part of that order, and the loop stops
    // one short of the last code because it reads code + 1.
    for (int code = '!'; code < runner::kBuiltinFontLastCode; ++code)
    {
        const auto a = *runner::BuiltinImages_FontGlyph(code);
        const auto b = *runner::BuiltinImages_FontGlyph(code + 1);
        if (a.y == b.y)
        {
            EXPECT_LE(a.x + a.width, b.x) << code;
        }
        else
        {
            EXPECT_LE(a.y + a.height, b.y) << code;  // rows do not overlap either
        }
    }
}

}  // namespace builtin_images_test
