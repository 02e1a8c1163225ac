// The font table and the FONT chunk against files written by wadgen: entries of both layouts
// round trip through the chunk pass, glyphs and kerning pairs are found by bisection with the
// missing-glyph substitute, the metric queries truncate as the text layer expects, and damaged
// entries are refused with a message naming the entry.
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Support/BuiltChunk.h"
#include "wadgen/ChunkFont.h"
#include "wadgen/ChunkTxtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace font_chunk_test
{

using namespace runner;

namespace
{

class FontChunk : public testing::Test
{
protected:
    void SetUp() override
    {
        Font_Init();
        Sprite_Init();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }
    void TearDown() override
    {
        Font_Shutdown();
        Sprite_Shutdown();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }

    Result<void> Load(wadgen::Bytes bytes)
    {
        return loadertest::LoadBoth(state, std::move(bytes), binder, log);
    }

    LoaderState state;
    loadertest::RecordingBinder binder;
    loadertest::RecordingLog log;
};

wadgen::GlyphData Glyph(uint16_t c, int16_t shift, std::vector<std::pair<uint16_t, int16_t>> k = {})
{
    wadgen::GlyphData g;
    g.character = c;
    g.x = static_cast<int16_t>(c % 16);
    g.w = 3;
    g.h = static_cast<int16_t>(c % 5 + 4);
    g.shift = shift;
    g.offset = -1;
    g.kerning = std::move(k);
    return g;
}

wadgen::FontData Font()
{
    wadgen::FontData f;
    f.name = "fnt_main";
    f.typeface = "Arial";
    f.size = -14.5f;
    f.bold = true;
    f.first = 32;
    f.charset = 1;
    f.antialias = 2;
    f.last = 0x9000;
    f.scaleX = 2;
    f.scaleY = 0.5f;
    f.ascenderOffset = 3;
    f.ascender = 11;
    // Pairs of U+8000 and above, as a signed sort would store them, come first.
    f.glyphs = {Glyph('A', 7), Glyph('V', 6, {{0x8123, 4}, {'A', -2}, {'T', 1}}), Glyph(0x25AF, 5),
                Glyph(0x8123, 9)};
    return f;
}

wadgen::Bytes FontFile(int format, std::vector<std::optional<wadgen::FontData>> fonts)
{
    return loadertest::Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, loadertest::Header(static_cast<uint8_t>(format), 1));
        wadgen::addFontChunk(f, fonts, format);
    });
}

}  // namespace

TEST_F(FontChunk, EntriesOfBothLayoutsRoundTrip)
{
    for (int format : {16, 17})
    {
        SCOPED_TRACE(format);
        ASSERT_TRUE(Load(FontFile(format, {std::nullopt, Font()})).ok());
        EXPECT_EQ(Font_TableLength(), 2);
        EXPECT_EQ(Font_Count(), 1);
        EXPECT_FALSE(Font_Exists(0));
        EXPECT_STREQ(Font_GetName(0), "<undefined>");
        EXPECT_STREQ(Font_GetName(2), "<undefined>");
        EXPECT_EQ(Font_Find("fnt_main"), 1);
        EXPECT_EQ(Font_Find("fnt"), -1);
        CFontKF* f = Font_Get(1);
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(Font_GetName(1), "fnt_main");
        EXPECT_STREQ(f->GetFontName(), "Arial");
        // The older layout keeps the size as an integer and has no ascender fields.
        EXPECT_EQ(f->GetSize(), format == 17 ? 14.5f : 14.0f);
        EXPECT_EQ(f->ascenderOffset, format == 17 ? 3 : 0);
        EXPECT_EQ(f->ascender, format == 17 ? 11 : 0);
        EXPECT_TRUE(f->GetBold());
        EXPECT_FALSE(f->GetItalic());
        EXPECT_EQ(f->GetFirst(), 32);
        EXPECT_EQ(f->GetLast(), 0x9000);
        EXPECT_EQ(f->charset, 1);
        EXPECT_EQ(f->antialias, 2);
        EXPECT_EQ(f->scaleX, 2.0f);
        EXPECT_EQ(f->scaleY, 0.5f);
        ASSERT_EQ(f->glyphs.size(), 4u);
        // The tallest glyph: 0x25AF % 5 + 4 = 8.
        EXPECT_EQ(f->lineHeight, 8);
        EXPECT_EQ(f->GetLineHeight(), 4);
        const FontGlyph* v = f->GetGlyph('V');
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->x, 'V' % 16);
        EXPECT_EQ(v->shift, 6);
        EXPECT_EQ(v->offset, -1);
        EXPECT_EQ(f->GetPageEntry(), nullptr);
        EXPECT_EQ(f->GetTexture(), -1);
    }
}

TEST_F(FontChunk, GlyphAndKerningLookups)
{
    ASSERT_TRUE(Load(FontFile(17, {Font()})).ok());
    CFontKF* f = Font_Get(0);
    ASSERT_NE(f, nullptr);
    // A missing character is drawn as U+25AF.
    ASSERT_NE(f->GetGlyph('Z'), nullptr);
    EXPECT_EQ(f->GetGlyph('Z')->character, 0x25AF);
    EXPECT_EQ(f->GetAdvance('Z'), 5);
    EXPECT_EQ(f->GetGlyph(0x8123)->character, 0x8123);

    const FontGlyph& v = *f->GetGlyph('V');
    struct Case
    {
        uint32_t previous;
        bool found;
        int16_t amount;
    };
    const Case cases[] = {
        {'A', true, -2}, {'T', true, 1}, {0x8123, true, 4}, {'B', false, 0}, {0x8124, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.previous);
        const KerningPair* pair = CFontKF::FindKerning(c.previous, v);
        ASSERT_EQ(pair != nullptr, c.found);
        if (pair != nullptr)
        {
            EXPECT_EQ(pair->amount, c.amount);
        }
    }
    // A glyph without pairs kerns against nothing.
    EXPECT_EQ(CFontKF::FindKerning('V', *f->GetGlyph('A')), nullptr);
}

TEST_F(FontChunk, WithoutTheSubstituteAMissingGlyphIsNone)
{
    wadgen::FontData font = Font();
    font.glyphs = {Glyph('A', 7)};
    ASSERT_TRUE(Load(FontFile(17, {font})).ok());
    EXPECT_EQ(Font_Get(0)->GetGlyph('B'), nullptr);
    EXPECT_EQ(Font_Get(0)->GetAdvance('B'), 0);
}

TEST_F(FontChunk, WidthsTruncateStepByStepAndIgnoreKerning)
{
    wadgen::FontData font = Font();
    font.scaleX = 1.5f;
    // Shifts 3 and 5 at scale 1.5: 4.5 and 7.5.
    font.glyphs = {Glyph('a', 3), Glyph('b', 5, {{'a', -3}})};
    ASSERT_TRUE(Load(FontFile(17, {font})).ok());
    CFontKF* f = Font_Get(0);
    const std::vector<uint32_t> ab = {'a', 'b', 0};
    const std::vector<uint32_t> aab = {'a', 'a', 'b', 0};
    const std::vector<uint32_t> none = {0};
    struct Case
    {
        const std::vector<uint32_t>* line;
        float spacing;
        int32_t width;
        float prefix;  // of the whole line
    };
    // 'a' then 'b': trunc(4.5) = 4, then 7.5 + 4 = 11.5 -> 11. With spacing 0.5: trunc(4 + 0.5)
    // = 4, so the same; the float prefix keeps every fraction.
    const Case cases[] = {{&ab, 0, 11, 12.0f},
                          {&ab, 0.5f, 11, 12.5f},
                          {&ab, 1.5f, 12, 13.5f},
                          {&aab, 0, 15, 16.5f},
                          {&none, 0, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.line->size() << " " << c.spacing);
        EXPECT_EQ(f->GetStringWidth(c.line->data(), c.spacing), c.width);
        EXPECT_FLOAT_EQ(f->GetPrefixWidth(c.line->data(), 100, c.spacing), c.prefix);
    }
    EXPECT_FLOAT_EQ(f->GetPrefixWidth(aab.data(), 1, 0), 4.5f);
    EXPECT_FLOAT_EQ(f->GetPrefixWidth(aab.data(), 0, 0), 0);
}

TEST_F(FontChunk, APageEntryGivesTheFontItsTexture)
{
    wadgen::Bytes bytes = loadertest::Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, loadertest::Header(17, 1));
        const std::vector<wadgen::Label> items = wadgen::newTexturePageLabels(f, 1);
        wadgen::FontData font = Font();
        font.page = items[0];
        wadgen::addFontChunk(f, {font}, 17);
        wadgen::addTexturePageItemChunk(f, {{4, 8, 12, 6, 0, 0, 12, 6, 12, 6, 0}}, items);
        wadgen::addTexturePageChunk(
            f, {{1, 0, wadgen::makeRawImage(16, 16, std::vector<uint8_t>(1024, 255))}}, false);
    });
    ASSERT_TRUE(Load(std::move(bytes)).ok());
    CFontKF* f = Font_Get(0);
    TexturePageEntry* e = f->GetPageEntry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e, TexturePage_FindByOffset(state.texturePageItems[0]));
    EXPECT_EQ(f->pageWidth, 12);
    EXPECT_EQ(f->pageHeight, 6);
    EXPECT_EQ(f->GetTexture(), TexturePage_ToHandle(e));
    EXPECT_TRUE(GR_Texture_Exists(e->texture));
}

TEST_F(FontChunk, DamagedEntriesFailTheLoadNamingTheEntry)
{
    struct Case
    {
        const char* what;
        int wordOfEntry;  // which u32 of entry 1 is overwritten
        uint32_t value;
        const char* message;
    };
    const Case cases[] = {
        {"glyph count beyond the chunk", 12, 0x10000000, "FONT: entry 1: bad glyph count"},
        {"glyph offset outside the file", 13, 0x7FFFFFF0,
         "FONT: entry 1: glyph 0: glyph record lies outside the file"},
        {"page entry outside the file", 7, 0x7FFFFFF0,
         "FONT: entry 1: page entry lies outside the file"},
        {"typeface outside the file", 1, 0x7FFFFFF0,
         "FONT: entry 1: typeface name lies outside the file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Font_Init();
        wadgen::Bytes bytes = FontFile(17, {Font(), Font()});
        const size_t chunk = loadertest::DataOffsetOf(bytes, "FONT");
        const uint32_t entry = loadertest::WordAt(bytes, chunk + 8);
        loadertest::PutWord(bytes, entry + 4 * c.wordOfEntry, c.value);
        const auto loaded = Load(std::move(bytes));
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().message, c.message);
        EXPECT_EQ(Font_TableLength(), 0);
    }
    // A kerning count that runs past the end of the file.
    Font_Init();
    wadgen::Bytes bytes = FontFile(17, {Font()});
    const size_t chunk = loadertest::DataOffsetOf(bytes, "FONT");
    const uint32_t entry = loadertest::WordAt(bytes, chunk + 4);
    const uint32_t glyph = loadertest::WordAt(bytes, entry + 52);
    bytes[glyph + 14] = std::byte{0xFF};
    bytes[glyph + 15] = std::byte{0x7F};
    const auto loaded = Load(std::move(bytes));
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().message, "FONT: entry 0: glyph 0: bad kerning count");
}

}  // namespace font_chunk_test
