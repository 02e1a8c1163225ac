/*
 * Pins the behaviour of the UTF-8 helpers, including how they treat malformed text. Two groups
 * differ on purpose in the expected values: the cursor-style functions step by the lead byte
 * without checking continuations, while the UTF-16 conversions validate and put U+FFFD in place of
 * bad input. The rest covers comparison, path splitting, rewriting of '#' line breaks, narrowing
 * and environment lookup. Functions that return managed text are checked for null before the text
 * is read.
 */
#include "Platform/Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace utf8_test
{

using namespace runner;

namespace
{

// "a", e acute (2 bytes), euro sign (3 bytes), grinning face (4 bytes).
constexpr const char* kFourWidths = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

}  // namespace

TEST(Utf8, LengthStepsByTheLeadByte)
{
    struct Case
    {
        const char* text;
        int length;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {kFourWidths, 4},
        {"\xE2\x82", 1},       // cut short by the terminator: stops there
        {"\xF0\x9F", 1},       // likewise for a four-byte lead
        {"\xF8\x80\x80x", 2},  // 0xF8 leads three bytes
        {"\xC3/x", 2},         // the byte after a lead is taken as a continuation, unchecked
        {"\x80\x80", 1},       // a stray continuation leads a two-byte sequence
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UTF8_Length(c.text), c.length);
    }
    // Null counts as empty text and is not read.
    EXPECT_EQ(UTF8_Length(nullptr), 0);
}

TEST(Utf8, GetAndPutRoundTripEveryWidth)
{
    struct Case
    {
        uint32_t codePoint;
        std::string bytes;
    };
    // 0x7FF and 0xFFFF are the last code points that fit two and three bytes, so an off-by-one in
    // choosing the width shows there.
    const Case cases[] = {
        {0x41, "A"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F600, "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.codePoint);
        char buffer[8] = {};
        char* out = buffer;
        UTF8_PutChar(&out, c.codePoint);
        // Built from the start and the advanced cursor, so it checks how far the cursor moved and
        // does not rely on a terminator being written.
        EXPECT_EQ(std::string(buffer, out), c.bytes);

        const char* in = c.bytes.c_str();
        EXPECT_EQ(UTF8_GetChar(&in), c.codePoint);
        // The cursor must stop exactly behind the sequence, or a loop over a longer text would
        // lose its place.
        EXPECT_EQ(in, c.bytes.c_str() + c.bytes.size());
    }
}

TEST(Utf8, GetCharNeverPassesTheTerminator)
{
    const char text[] = "\xF0\x9F";
    const char* cursor = text;
    UTF8_GetChar(&cursor);
    // The lead asks for three more bytes but one is there, so the cursor must stop on the
    // terminator at offset 2. Passing it would let a caller's loop run off the end of the text.
    EXPECT_EQ(cursor, text + 2);
    EXPECT_EQ(*cursor, '\0');
}

TEST(Utf8, CompareNStopsAfterNCodePoints)
{
    struct Case
    {
        const char* a;
        const char* b;
        int n;
        int result;
    };
    // The result is the difference of the first code points that differ. 'c' is 99, so "ab"
    // against "abc" gives 0 - 99. A count of zero or less compares nothing and gives 0.
    const Case cases[] = {
        {"abc", "abd", 2, 0},
        {"abc", "abd", 3, -1},
        {"ab", "abc", 3, -99},  // the ended text counts as 0
        {"abc", "ab", 3, 99},
        {"ab", "ab", 5, 0},  // both ended together
        {"x", "y", 0, 0},
        {"x", "y", -1, 0},
        {"\xC3\xA9", "e", 1, 0xE9 - 'e'},
        {"/save/a", "/save/b", 6, 0},  // a prefix test as the file allow list makes it
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b << " n=" << c.n);
        EXPECT_EQ(UTF8_CompareN(c.a, c.b, c.n), c.result);
    }
}

TEST(Utf8, CompareNoCaseFoldsOnlyAsciiLetters)
{
    struct Case
    {
        const char* a;
        const char* b;
        int result;
    };
    // 'C' - 'd' is 67 - 100 = -33, where lowered letters would give -1. '[' and '{' are 32 apart,
    // just like a letter pair, so a fold that merely set that bit would wrongly make them equal.
    const Case cases[] = {
        {"Save_1", "save_1", 0},
        {"", "", 0},
        {"a", "ab", -'b'},
        {"ab", "a", 'b'},
        {"ABC", "abd", 'C' - 'd'},              // the stored code points, not the lowered ones
        {"\xC3\x89", "\xC3\xA9", 0xC9 - 0xE9},  // E acute and e acute: not folded
        {"[", "{", '[' - '{'},                  // neighbours of the letters are not folded
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        EXPECT_EQ(UTF8_CompareNoCase(c.a, c.b), c.result);
    }
}

TEST(Utf8, FindLastOfEitherFindsTheLastSeparator)
{
    const char* path = "a/b\\c.txt";
    // Offsets are a 0, '/' 1, b 2 and '\\' 3; the later separator wins whichever argument names
    // it.
    EXPECT_EQ(UTF8_FindLastOfEither(path, '\\', '/'), path + 3);
    EXPECT_EQ(UTF8_FindLastOfEither("abc", '\\', '/'), nullptr);
    EXPECT_EQ(UTF8_FindLastOfEither(nullptr, '\\', '/'), nullptr);
    // A '/' swallowed as the continuation of a two-byte lead is not a code point of its own.
    EXPECT_EQ(UTF8_FindLastOfEither("\xC3/x", '\\', '/'), nullptr);
    const char* wide = "\xE2\x82\xAC/\xE2\x82\xAC";
    // The first euro sign takes bytes 0 to 2 and the slash byte 3, so the last one starts at 4.
    // The pointer is to its lead byte, and both search characters may be the same.
    EXPECT_EQ(UTF8_FindLastOfEither(wide, 0x20AC, 0x20AC), wide + 4);
}

TEST(Utf8, ExtractDirectoryKeepsTheSeparatorOnRequest)
{
    struct Case
    {
        const char* path;
        bool keep;
        std::string directory;
    };
    // Without a separator the directory is empty text, not null. For "/c.txt" the keep flag
    // decides between "/" and empty text, so a caller that drops the separator cannot tell the
    // root from no directory.
    const Case cases[] = {
        {"a/b\\c.txt", false, "a/b"},
        {"a/b\\c.txt", true, "a/b\\"},
        {"c.txt", false, ""},
        {"c.txt", true, ""},
        {"/c.txt", false, ""},
        {"/c.txt", true, "/"},
        {"", false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.path << " keep=" << c.keep);
        const ManagedText directory = ExtractDirectory(c.path, c.keep);
        ASSERT_NE(directory, nullptr);
        EXPECT_EQ(std::string(directory.get()), c.directory);
    }
}

TEST(Utf8, ConvertHashToNewlineRewritesLegacyText)
{
    struct Case
    {
        std::string text;
        bool newFormat;
        std::string result;
        int count;
    };
    // In the old format a backslash directly before '#' is removed and the '#' stays; a bare '#'
    // becomes a newline. The new format changes nothing. The count is of code points in the
    // result, so "A\\#B" gives 3 in the old format and 4 in the new.
    const Case cases[] = {
        {"A#B", false, "A\nB", 3},
        {"A\\#B", false, "A#B", 3},
        {"A#B", true, "A#B", 3},
        {"A\\#B", true, "A\\#B", 4},
        {"##", false, "\n\n", 2},
        {"\\\\#", false, "\\#", 2},  // only the backslash right before
        {"\xE2\x82\xAC#\xC3\xA9", false, "\xE2\x82\xAC\n\xC3\xA9", 3},
        {"", false, "", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " newFormat=" << c.newFormat);
        // The conversion rewrites its argument in place, so it needs a writable copy of the
        // table's text.
        std::string text = c.text;
        EXPECT_EQ(ConvertHashToNewline(text.data(), c.newFormat), c.count);
        // Read up to the terminator, because the string object keeps its old size when the text
        // gets shorter.
        EXPECT_EQ(std::string(text.c_str()), c.result);
    }
    EXPECT_EQ(ConvertHashToNewline(nullptr, false), 0);
}

TEST(Utf8, Utf16ConversionsRoundTripAndReplaceBadInput)
{
    EXPECT_EQ(UTF8_ToUTF16(kFourWidths), u"a\u00E9\u20AC\U0001F600");
    // The last character lies above 0xFFFF and takes two UTF-16 units, which must join into one
    // four-byte sequence on the way back.
    EXPECT_EQ(UTF16_ToUTF8(u"a\u00E9\u20AC\U0001F600"), kFourWidths);
    EXPECT_EQ(UTF8_ToUTF16(""), u"");

    struct Case
    {
        std::string text;
        std::u16string wide;
    };
    // The number of replacements is part of the contract: the overlong pair gives two, the
    // three-byte surrogate one. In the last case '(' is not a continuation, so it is kept as a
    // character of its own.
    const Case bad[] = {
        {"\xFF", u"\uFFFD"},           {"a\xE2\x82", u"a\uFFFD"},  // cut short at the end
        {"\xC0\x80", u"\uFFFD\uFFFD"},                             // overlong encoding of 0
        {"\xED\xA0\x80", u"\uFFFD"},                               // an encoded surrogate
        {"\xE2(", u"\uFFFD("},
    };
    for (const auto& c : bad)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UTF8_ToUTF16(c.text), c.wide);
    }
    EXPECT_EQ(UTF16_ToUTF8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
    // A low surrogate with no high one before it is replaced and the 'a' survives. The expected
    // text is split because 'a' is a hex digit and would otherwise be read as part of the \xBD
    // escape.
    EXPECT_EQ(UTF16_ToUTF8(std::u16string{char16_t{0xDC00}, u'a'}),
              "\xEF\xBF\xBD"
              "a");
}

TEST(Utf8, WideToNarrowBytesKeepsTheLowByte)
{
    const ManagedText narrow = WideToNarrowBytes(u"A\u00E9\u0141");
    ASSERT_NE(narrow, nullptr);
    // 0x141 loses its high byte and becomes 0x41, the letter A. 0xE9 stays a single byte, so the
    // result is not UTF-8.
    EXPECT_EQ(std::string(narrow.get()), "A\xE9\x41");
    const ManagedText empty = WideToNarrowBytes(u"");
    // Empty input still gives a text that can be read, with just the terminator in it.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], '\0');
}

TEST(Utf8, GetEnvUTF8GivesNullForAnUnsetVariable)
{
    ASSERT_EQ(setenv("RUNNER_UTF8_TEST_VALUE", "caf\xC3\xA9", 1), 0);
    const ManagedText value = GetEnvUTF8("RUNNER_UTF8_TEST_VALUE");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::string(value.get()), "caf\xC3\xA9");

    // Removing the variable sets up the unset case and also keeps it from reaching later tests,
    // since the environment belongs to the whole process.
    unsetenv("RUNNER_UTF8_TEST_VALUE");
    EXPECT_EQ(GetEnvUTF8("RUNNER_UTF8_TEST_VALUE"), nullptr);
    EXPECT_EQ(GetEnvUTF8(nullptr), nullptr);
}

}  // namespace utf8_test
