// Splitting, wrapping and measuring text, and the layout of text-track blocks, with a data-file
// font whose letters advance 10 pixels (W 20) and whose line height is 12.
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Main.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Run/GameHeader.h"
#include "Files/Run/LoaderTestSupport.h"
#include "wadgen/ChunkFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text_layout_test
{

using namespace runner;

namespace
{

// Each test starts with a freshly loaded one-font data file whose font, index 0, is already
// selected. Fonts, textures, the format flag and the text state are globals, so SetUp builds them
// anew and TearDown releases them before the next test.
class TextLayout : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set again for every test, because MeasuresCountLinesAndTheWidestLine switches it off for
        // a moment.
        g_version2 = true;
        Font_Init();
        wadgen::FontData font;
        font.name = "fnt_ten";
        for (uint16_t c : {' ', 'W', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'})
        {
            // The last numbers are width 8, height, advance and offset 0. Only 'a' is 12 high, yet
            // lines without an 'a' also measure 12: the line height belongs to the font, not to
            // the characters in a line.
            font.glyphs.push_back({c,
                                   0,
                                   0,
                                   8,
                                   static_cast<int16_t>(c == 'a' ? 12 : 10),
                                   static_cast<int16_t>(c == 'W' ? 20 : 10),
                                   0,
                                   {}});
        }
        wadgen::Bytes bytes = loadertest::Build([&](wadgen::DataFile& f) {
            wadgen::addGameHeader(f, loadertest::Header(17, 2));
            wadgen::addFontChunk(f, {font}, 17);
        });
        ASSERT_TRUE(loadertest::LoadBoth(state, std::move(bytes), binder, log).ok());
        // Selecting must follow the load, since an index that is not a font falls back to -1; the
        // check below catches that before a test measures with the wrong font.
        GR_Text_SetFont(0);
        ASSERT_EQ(GR_Text_GetFont(), 0);
    }
    void TearDown() override
    {
        GR_Text_Shutdown();
        Font_Shutdown();
        GR_Texture_FreeAll();
        TexturePage_ClearAll();
    }

    LoaderState state;
    loadertest::RecordingBinder binder;
    loadertest::RecordingLog log;
};

// Expects zero-terminated code points and keeps just the low byte of each, so it suits ASCII test
// text only.
std::string Narrow(const uint32_t* text)
{
    std::string out;
    for (; *text != 0; ++text)
    {
        out += static_cast<char>(*text);
    }
    return out;
}

// Copies the texts out of the linked list and checks that its stored count agrees with the nodes
// reached through next. An empty list gives an empty vector.
std::vector<std::string> Lines(TextLineList& list)
{
    std::vector<std::string> out;
    for (TextLine* line = list.head; line != nullptr; line = line->next)
    {
        out.push_back(Narrow(line->text));
    }
    EXPECT_EQ(static_cast<size_t>(list.count), out.size());
    return out;
}

// The width is in pixels; -1 turns wrapping off. The result holds copies, so it outlives the local
// list.
std::vector<std::string> Split(const char* text, int32_t width)
{
    TextLineList list;
    GR_Text_SplitLines(text, width, list);
    return Lines(list);
}

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(TextLayout, LineBreaksJoinCrLfPairs)
{
    struct Case
    {
        const char* text;
        Strings lines;
    };
    // CR LF and LF CR each make one break, while the same character twice makes two with an empty
    // line between. A leading break yields an empty first line, a trailing one adds nothing, and
    // empty text has no lines at all.
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}},
        {"a\n\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\nb", {"a", "b"}},
        {"a\n", {"a"}},
        {"\na", {"", "a"}},
        {"a\r\rb", {"a", "", "b"}},
        {"", {}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases)
    {
        // Unwrapped text and text with ample room must split alike.
        for (int32_t width : {-1, 1000})
        {
            SCOPED_TRACE(testing::Message() << '"' << c.text << "\" width " << width);
            EXPECT_EQ(Split(c.text, width), c.lines);
        }
    }
}

TEST_F(TextLayout, WrappingBreaksAtSpacesAndKeepsLongWordsWhole)
{
    struct Case
    {
        const char* text;
        int32_t width;
        Strings lines;
    };
    // "ab cd" is 5 x 10 = 50 wide and still fits a width of 50, so the limit is inclusive. At 55,
    // adding " ef" would make 80, so "ef" moves down.
    const Case cases[] = {
        // The space ending the first line is dropped; extra leading spaces of the next line stay
        // in its text but are not measured.
        {"ab cd", 30, {"ab", "cd"}},       {"ab   cd", 30, {"ab", " cd"}},
        {"ab cd", 50, {"ab cd"}},          {"abcdefgh ij", 30, {"abcdefgh", "ij"}},
        {"ab cd ef", 55, {"ab cd", "ef"}}, {"ab\ncd", 1000, {"ab", "cd"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" width " << c.width);
        EXPECT_EQ(Split(c.text, c.width), c.lines);
    }
}

TEST_F(TextLayout, ALineThatCannotTakeItsFirstCharacterEndsTheSplit)
{
    testing::internal::CaptureStdout();
    // "ab" is 20 wide and stays whole although it exceeds 15, because its first character fits.
    // 'W' alone is 20, so the split stops there and keeps the lines found so far.
    const Strings lines = Split("ab\nWW", 15);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines, (Strings{"ab"}));
    EXPECT_EQ(printed, "string \"ab\nWW\" with width 15 - unable to fit\ncallstack - \n");
}

TEST_F(TextLayout, MeasuresCountLinesAndTheWidestLine)
{
    struct Case
    {
        const char* text;
        int32_t separation;
        int32_t width;
        int32_t measuredWidth;
        int32_t height;
    };
    // A separation of -1 means the line height. Otherwise it is the distance between line tops,
    // and the last line still counts in full: "ab\nW" at 15 is 15 + 12 = 27, and "aWa\nb" at 5 is
    // 5 + 12 = 17.
    const Case cases[] = {
        {"", -1, -1, 0, 0},        {"a", -1, -1, 10, 12},        {"ab\nW", -1, -1, 20, 24},
        {"ab\nW", 15, -1, 20, 27}, {"ab cd ef", -1, 30, 20, 36}, {"aWa\nb", 5, -1, 40, 17},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GR_Text_StringWidth(c.text, c.separation, c.width), c.measuredWidth);
        EXPECT_EQ(GR_Text_StringHeight(c.text, c.separation, c.width), c.height);
    }
    EXPECT_EQ(GR_Text_StringWidth(nullptr, -1, -1), 0);
    // The legacy '#' line break is off for games with the new-format flag.
    EXPECT_EQ(GR_Text_StringHeight("a#b", -1, -1), 12);
    g_version2 = false;
    // Here '#' splits the text into two lines, 2 x 12 = 24.
    EXPECT_EQ(GR_Text_StringHeight("a#b", -1, -1), 24);
    g_version2 = true;
}

TEST_F(TextLayout, StateAcceptsOnlyKnownValues)
{
    struct Case
    {
        int32_t set;
        int32_t stored;
    };
    // The order counts: 3 and -1 follow 0, so 0 is the value expected after either of them.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{0, 0}, Case{3, 0}, Case{-1, 0}})
    {
        SCOPED_TRACE(c.set);
        GR_Text_SetHAlign(c.set);
        GR_Text_SetVAlign(c.set);
        EXPECT_EQ(GR_Text_GetHAlign(), c.stored);
        EXPECT_EQ(GR_Text_GetVAlign(), c.stored);
    }
    // A font index that is not a font selects the default font.
    GR_Text_SetFont(5);
    EXPECT_EQ(GR_Text_GetFont(), -1);
    CFontKF* fallback = GR_Text_UseCurrentFont();
    ASSERT_NE(fallback, nullptr);
    EXPECT_STREQ(fallback->GetFontName(), "Roboto Mono");
    // The characters 32 to 127 inclusive: 127 - 32 + 1 = 96.
    EXPECT_EQ(fallback->glyphs.size(), 96u);
    EXPECT_EQ(fallback->GetFirst(), 32);
    EXPECT_EQ(fallback->GetLast(), 127);
    EXPECT_TRUE(fallback->GetBold());
    EXPECT_NE(fallback->GetPageEntry(), nullptr);
    // Font and alignment are moved off their defaults first, so that the reset has something to
    // undo.
    GR_Text_SetFont(0);
    GR_Text_SetHAlign(2);
    GR_Text_ResetState();
    EXPECT_EQ(GR_Text_GetFont(), -1);
    EXPECT_EQ(GR_Text_GetHAlign(), 0);
}

TEST_F(TextLayout, TextTrackBlocksAlignAndJustify)
{
    TextLineList list;
    float width = -1;
    float height = -1;
    // Frame 60 x 100, centred horizontally and vertically, justified lines need a second call.
    GR_Text_LayoutLines("aa  bb cc dd", list, 60, 100, 1 | 1 << 8, true, 0, 2, 3, &width, &height);
    // The double space collapses to one. "aa bb" takes 50 of the 60 pixels; a third word would
    // need 80.
    EXPECT_EQ(Lines(list), (Strings{"aa bb", "cc dd"}));
    ASSERT_EQ(list.count, 2);
    // These references point into the list, which the next layout call refills, so they are used
    // only before it.
    const TextLine& first = *list.head;
    const TextLine& second = *first.next;
    EXPECT_FLOAT_EQ(first.width, 50);
    EXPECT_EQ(first.wordCount, 2);
    // The first line was ended by wrapping, the second by the end of the text.
    EXPECT_FALSE(first.paragraphEnd);
    EXPECT_TRUE(second.paragraphEnd);
    // Height: two lines of 12 with line spacing 2 between them.
    EXPECT_FLOAT_EQ(height, 26);
    EXPECT_FLOAT_EQ(first.yOffset, (100 - 26) / 2.0f);
    EXPECT_FLOAT_EQ(second.yOffset, 14 + (100 - 26) / 2.0f);
    // Half of the 10 pixels left over: (60 - 50) / 2.
    EXPECT_FLOAT_EQ(first.xOffset, 5);
    EXPECT_FLOAT_EQ(width, 50);

    // Alignment 3 justifies. The same list is passed again and must hold only the new lines; both
    // size outputs may be null.
    GR_Text_LayoutLines("aa bb cc dd\nee", list, 60, 100, 3, true, 0, 0, 0, nullptr, nullptr);
    EXPECT_EQ(Lines(list), (Strings{"aa bb", "cc dd", "ee"}));
    // Only lines inside a paragraph with more than one word are spread to the frame.
    EXPECT_FLOAT_EQ(list.head->wordSpacing, 10);
    EXPECT_FLOAT_EQ(list.head->next->wordSpacing, 0);
    EXPECT_FLOAT_EQ(list.tail->wordSpacing, 0);

    // Without wrapping each paragraph is one line, aligned against the widest.
    GR_Text_LayoutLines("abcd\r\nab", list, 10, 10, 2, false, 0, 0, 0, &width, nullptr);
    EXPECT_EQ(Lines(list), (Strings{"abcd", "ab"}));
    EXPECT_FLOAT_EQ(width, 40);
    EXPECT_FLOAT_EQ(list.head->xOffset, 0);
    // Right alignment against the widest line, not the frame of 10: 40 - 20 = 20.
    EXPECT_FLOAT_EQ(list.tail->xOffset, 20);
}

TEST_F(TextLayout, WhitespaceIsTheWrappingSet)
{
    // Zero is in the set, so a scan for whitespace also stops at the terminator.
    for (uint32_t c : {0u, 9u, 10u, 11u, 12u, 13u, 32u, 133u, 5760u, 6158u, 8192u, 8198u, 8200u,
                       8205u, 8232u, 8233u, 8287u, 12288u})
    {
        EXPECT_TRUE(GR_Text_IsSpace(c)) << c;
    }
    // 160, 8199 and 8239 are no-break spaces, where a line must not wrap; 8, 14 and 8206 lie just
    // outside accepted values.
    for (uint32_t c : {160u, 8199u, 8239u, 8u, 14u, 8206u, 97u})
    {
        EXPECT_FALSE(GR_Text_IsSpace(c)) << c;
    }
    const uint32_t text[] = {'a', 'b', 'c', 0};
    EXPECT_EQ(CodepointStrLen(text), 3);
}

}  // namespace text_layout_test
