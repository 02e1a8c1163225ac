// Fonts made at run time: sprite fonts with their character maps, the appended space and the
// proportional shifts; the add, replace and delete forms of the font table with their names and
// slots.
#include "Files/Code/BuiltinFunction.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_FontResource.h"
#include "Files/Function/Function_Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Sprite/Sprite_Main.h"
#include "wadgen/ChunkFont.h"
#include "wadgen/ChunkSprt.h"
#include "wadgen/ChunkTxtr.h"

#include "../Code/ValueTestSupport.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace font_table_test
{

using namespace runner;

namespace
{

// Sprite 0: "spr_digits", 10 frames of 8 x 12; frame i is cropped to columns i / 2 .. i / 2 + i
// (target x i / 2, target width i + 1). Sprite 1: "spr_empty" without frames. The data file
// holds one font, "fnt_file".
class SpriteFonts : public testing::Test
{
protected:
    void SetUp() override
    {
        Font_Init();
        Sprite_Init();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
        wadgen::Bytes bytes = loadertest::Build([&](wadgen::DataFile& f) {
            wadgen::addGameHeader(f, loadertest::Header(17, 1));
            const std::vector<wadgen::Label> items = wadgen::newTexturePageLabels(f, 10);
            wadgen::SpriteData digits;
            digits.name = "spr_digits";
            digits.width = 8;
            digits.height = 12;
            digits.frames.assign(items.begin(), items.end());
            wadgen::SpriteData empty;
            empty.name = "spr_empty";
            wadgen::addSpriteChunk(f, {digits, empty}, false);
            wadgen::FontData font;
            font.name = "fnt_file";
            font.glyphs = {{'a', 0, 0, 1, 1, 1, 0, {}}};
            wadgen::addFontChunk(f, {font}, 17);
            std::vector<wadgen::TexturePageItemData> pageItems;
            for (int16_t i = 0; i < 10; ++i)
            {
                pageItems.push_back({0, 0, static_cast<int16_t>(i + 1), 12,
                                     static_cast<int16_t>(i / 2), 0, static_cast<int16_t>(i + 1),
                                     12, 8, 12, 0});
            }
            wadgen::addTexturePageItemChunk(f, pageItems, items);
            wadgen::addTexturePageChunk(
                f, {{1, 0, wadgen::makeRawImage(16, 16, std::vector<uint8_t>(1024, 255))}}, false);
        });
        ASSERT_TRUE(loadertest::LoadBoth(state, std::move(bytes), binder, log).ok());
    }
    void TearDown() override
    {
        Font_Shutdown();
        Sprite_Shutdown();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }

    LoaderState state;
    loadertest::RecordingBinder binder;
    loadertest::RecordingLog log;
};

std::string Characters(const CFontKF& f)
{
    std::string out;
    for (const FontGlyph& g : f.glyphs)
    {
        out += g.character < 128 ? static_cast<char>(g.character) : '?';
    }
    return out;
}

}  // namespace

TEST_F(SpriteFonts, OneGlyphPerFrameAndASpaceAsWideAsTheWidest)
{
    const int32_t index = Font_AddFromSprite(0, 65, false, 2);
    ASSERT_EQ(index, 1);
    EXPECT_STREQ(Font_GetName(1), "__newfont1");
    CFontKF& f = *Font_Get(index);
    EXPECT_EQ(Characters(f), " ABCDEFGHIJ");
    EXPECT_STREQ(f.GetFontName(), "spr_digits");
    EXPECT_EQ(f.spriteIndex, 0);
    // The space sorts first; last is first + the glyph count.
    EXPECT_EQ(f.GetFirst(), 32);
    EXPECT_EQ(f.GetLast(), 43);
    EXPECT_EQ(f.lineHeight, 12);
    EXPECT_EQ(f.GetPageEntry(), nullptr);
    for (const FontGlyph& g : f.glyphs)
    {
        SCOPED_TRACE(g.character);
        // Not proportional: every glyph spans the sprite's width plus the separation.
        EXPECT_EQ(g.shift, 10);
        EXPECT_EQ(g.offset, 0);
        EXPECT_EQ(g.h, 12);
        // The width field holds the frame; the space was appended after the ten frames.
        EXPECT_EQ(g.w, g.character == ' ' ? 10 : g.character - 'A');
    }
}

TEST_F(SpriteFonts, ProportionalGlyphsSpanTheirFramesContent)
{
    const int32_t index = Font_AddFromSpriteMap(0, "0123456789", true, 1);
    ASSERT_GE(index, 0);
    CFontKF& f = *Font_Get(index);
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        const FontGlyph* g = f.GetGlyph('0' + i);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->shift, i + 1 + 1);
        EXPECT_EQ(g->offset, -(i / 2));
    }
    // The appended space is as wide as the widest digit.
    EXPECT_EQ(f.GetGlyph(' ')->shift, 11);
}

TEST_F(SpriteFonts, CharacterMapsDecideTheGlyphs)
{
    struct Case
    {
        const char* map;
        const char* characters;
        int32_t spaceShift;  // -1: the space is a frame of the map
    };
    const Case cases[] = {
        // More characters than frames: one per frame.
        {"abcdefghijklmnop", " abcdefghij", 8},
        // A space in the map is a frame like any other; none is appended.
        {"x y", " xy", -1},
        // Only the appended space: it advances nothing.
        {"", " ", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.map);
        const int32_t index = Font_AddFromSpriteMap(0, c.map, false, 0);
        ASSERT_GE(index, 0);
        CFontKF& f = *Font_Get(index);
        EXPECT_EQ(Characters(f), c.characters);
        if (c.spaceShift >= 0)
        {
            EXPECT_EQ(f.GetGlyph(' ')->shift, c.spaceShift);
        }
        else
        {
            EXPECT_EQ(f.GetGlyph(' ')->w, 1);
        }
    }
    // A multi-byte map decodes to its code points.
    const int32_t index = Font_AddFromSpriteMap(0, "\xC3\xA9\xE2\x82\xAC", false, 0);
    ASSERT_GE(index, 0);
    EXPECT_NE(Font_Get(index)->GetGlyph(0xE9), nullptr);
    EXPECT_EQ(Font_Get(index)->GetGlyph(0x20AC)->w, 1);
}

TEST_F(SpriteFonts, AddReplaceAndDeleteKeepTheirSlots)
{
    // A sprite without frames, or none at all, makes no font and gives the slot back.
    EXPECT_EQ(Font_AddFromSprite(1, 32, false, 0), -1);
    EXPECT_EQ(Font_AddFromSprite(7, 32, false, 0), -1);
    EXPECT_EQ(Font_TableLength(), 1);

    // The table grows by five at a time; every new font is appended.
    std::vector<int32_t> added;
    for (int i = 0; i < 7; ++i)
    {
        added.push_back(Font_AddFromSprite(0, 48, false, 0));
    }
    EXPECT_EQ(added, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_STREQ(Font_GetName(7), "__newfont7");

    // Deleting leaves the slot empty; the next font is appended after the last slot.
    EXPECT_TRUE(Font_Delete(3));
    EXPECT_FALSE(Font_Delete(3));
    EXPECT_FALSE(Font_Exists(3));
    EXPECT_STREQ(Font_GetName(3), "<undefined>");
    EXPECT_EQ(Font_AddFromSprite(0, 48, false, 0), 8);
    EXPECT_EQ(Font_Count(), 8);

    // Replacing keeps the slot's name; a failed replacement keeps the old font.
    EXPECT_TRUE(Font_ReplaceFromSprite(0, 0, 97, false, 0));
    EXPECT_STREQ(Font_GetName(0), "fnt_file");
    EXPECT_NE(Font_Get(0)->GetGlyph('j'), nullptr);
    EXPECT_EQ(Font_Get(0)->spriteIndex, 0);
    CFontKF* before = Font_Get(0);
    EXPECT_FALSE(Font_ReplaceFromSpriteMap(0, 1, "abc", false, 0));
    EXPECT_EQ(Font_Get(0), before);
    EXPECT_FALSE(Font_ReplaceFromSprite(9, 0, 32, false, 0));
    EXPECT_FALSE(Font_ReplaceFromSprite(-1, 0, 32, false, 0));
}

TEST_F(SpriteFonts, FontBuiltinsAnswerNeutrallyForMissingFontsAndRaiseTheirTexts)
{
    FreeBuiltinFunctions();
    RegisterFontResourceFunctions();
    RegisterBuiltinRows(TextFunctionRows());
    using runner::test::Real;
    using runner::test::StringValue;
    struct Case
    {
        const char* name;
        std::vector<double> args;
        const char* text;  // a string result; null for a number
        double number;     // the number result (NaN: undefined)
        const char* raised;
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"font_exists", {-1}, nullptr, 0, ""},
        {"font_exists", {0}, nullptr, 1, ""},
        {"font_get_name", {-1}, "<undefined>", 0, ""},
        {"font_get_name", {0}, "fnt_file", 0, ""},
        {"font_get_fontname", {-1}, "", 0, ""},
        {"font_get_size", {-1}, nullptr, 0, ""},
        {"font_get_size", {0}, nullptr, 12, ""},
        {"font_get_bold", {-1}, nullptr, 0, ""},
        {"font_get_italic", {-1}, nullptr, 0, ""},
        {"font_get_first", {-1}, nullptr, -1, ""},
        {"font_get_last", {-1}, nullptr, -1, ""},
        {"font_add_get_enable_aa", {}, nullptr, 1, ""},
        {"font_set_cache_size", {0, 10}, nullptr, 0, ""},
        {"font_add_sprite",
         {7, 32, 0, 0},
         nullptr,
         -1,
         "Trying to create font from non-existing sprite."},
        {"font_replace_sprite",
         {9, 0, 32, 0, 0},
         nullptr,
         0,
         "Trying to replace non-existing font."},
        {"font_replace_sprite",
         {0, 7, 32, 0, 0},
         nullptr,
         0,
         "Trying to replace font from non-existing sprite."},
        {"font_delete", {9}, nullptr, 0, "Trying to delete non-existing font."},
        {"font_cache_glyph",
         {9, 'a'},
         nullptr,
         none,
         "trying to get texture from non-existing font"},
        {"font_get_uvs", {9}, nullptr, none, "trying to get texture from non-existing font"},
        {"font_get_texture", {9}, nullptr, none, "trying to get texture from non-existing font"},
        {"font_get_info", {9}, nullptr, none, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.name << " " << (c.args.empty() ? 0 : c.args[0]));
        std::vector<RValue> args;
        for (double a : c.args)
        {
            args.push_back(Real(a));
        }
        std::string raised;
        RValue result = runner::test::CallBuiltin(c.name, std::move(args), &raised);
        EXPECT_NE(raised.find(c.raised), std::string::npos) << raised;
        if (*c.raised == 0)
        {
            EXPECT_EQ(raised, "");
        }
        if (c.text != nullptr)
        {
            ASSERT_EQ(GetValueKind(&result), kKindString);
            EXPECT_STREQ(result.str->text, c.text);
        }
        else if (std::isnan(c.number))
        {
            EXPECT_EQ(GetValueKind(&result), kKindUndefined);
        }
        else
        {
            ASSERT_EQ(GetValueKind(&result), kKindReal);
            EXPECT_EQ(result.real, c.number);
        }
        FreeValue(&result);
    }
    // A file that cannot be opened adds no font; a sprite font is deleted once.
    RValue missing = StringValue("no_such_font.ttf");
    std::string raised;
    RValue added = runner::test::CallBuiltin(
        "font_add", {missing, Real(12), Real(0), Real(0), Real(32), Real(127)}, &raised);
    FreeValue(&missing);
    EXPECT_EQ(added.real, -1);
    EXPECT_EQ(Font_TableLength(), 1);
    RValue made = runner::test::CallBuiltin("font_add_sprite",
                                            {Real(0), Real('0'), Real(0), Real(0)}, &raised);
    ASSERT_GE(made.real, 1);
    EXPECT_EQ(runner::test::CallBuiltin("font_delete", {made}, &raised).real, 1);
    EXPECT_EQ(raised, "");
    runner::test::CallBuiltin("font_delete", {made}, &raised);
    EXPECT_NE(raised.find("Trying to delete non-existing font."), std::string::npos) << raised;
    FreeBuiltinFunctions();
}

}  // namespace font_table_test
