/*
 * Checks the string built-ins by calling them by name and comparing the text, number or error that
 * comes back. Many cases use text with a two-byte character, so that counting bytes instead of
 * characters gives a visibly different answer. Positions start at 1, and the tables pin down what
 * happens before the first and past the last one, which differs between built-ins. The
 * case-mapping test alone changes the environment, through a guard object that puts LC_ALL back
 * when the test ends.
 */
#include "MathTestSupport.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace math_strings_test
{

using namespace mathtest;
using runner::GetValueKind;

namespace
{

// "h", e-acute (two bytes), "l", "l", "o".
const char kHello[] = "h\xC3\xA9llo";
// U+1F600, four bytes.
const char kGrin[] = "\xF0\x9F\x98\x80";

// Sets LC_ALL for the test and restores the previous value (or its absence) afterwards.
class ScopedLocaleEnv
{
public:
    explicit ScopedLocaleEnv(const char* value)
    {
        // The pointer from getenv may become invalid once setenv runs, so the text is copied into
        // old_ before the variable is changed.
        const char* old = std::getenv("LC_ALL");
        had_ = old != nullptr;
        if (had_)
        {
            old_ = old;
        }
        setenv("LC_ALL", value, 1);
    }
    // Runs at the end of the scope, also when a failed assertion leaves the test early, so later
    // tests see the earlier environment.
    ~ScopedLocaleEnv()
    {
        if (had_)
        {
            setenv("LC_ALL", old_.c_str(), 1);
        }
        else
        {
            unsetenv("LC_ALL");
        }
    }

private:
    // Tells an absent variable from one set to an empty string; old_ is empty in both cases.
    bool had_ = false;
    std::string old_;
};

}  // namespace

TEST_F(MathBuiltins, StringGivesTheValueText)
{
    EXPECT_EQ(Text("string", {N(5)}), "5");
    // Numbers with a fraction get two decimals, so 5.5 becomes 5.50 and a third becomes 0.33.
    // Whole numbers get none.
    EXPECT_EQ(Text("string", {N(5.5)}), "5.50");
    EXPECT_EQ(Text("string", {N(1.0 / 3.0)}), "0.33");
    EXPECT_EQ(Text("string", {N(-0.0)}), "0");
    EXPECT_EQ(Text("string", {N(std::numeric_limits<double>::infinity())}), "inf");
    EXPECT_EQ(Text("string", {Undefined()}), "undefined");
    // Strings inside a list are printed in quotes.
    EXPECT_EQ(Text("string", {List({N(1), Str("a")})}), "[ 1,\"a\" ]");
    EXPECT_EQ(Text("string", {runner::test::Bool(true)}), "1");
    RValue unset = Undefined();
    // Unset is a kind of its own: undefined has a text, as shown above, while unset raises an
    // error. The kind is overwritten by hand to get such a value.
    unset.kind = runner::kKindUnset;
    EXPECT_EQ(Error("string", {unset}), "STRING argument is unset");
}

TEST_F(MathBuiltins, RealParsesTextAndKeepsNumbers)
{
    // Text is parsed, while real and 64-bit integer values come back as the same number. Text that
    // is no number raises an error quoting it.
    EXPECT_EQ(Real("real", {Str("12.5")}), 12.5);
    EXPECT_EQ(Real("real", {N(-3)}), -3);
    EXPECT_EQ(Real("real", {Int64(7)}), 7);
    EXPECT_EQ(Error("real", {Str("abc")}), "unable to convert string \"abc\" to number");
}

TEST_F(MathBuiltins, StringFormatPadsToTheFieldWidth)
{
    struct Case
    {
        double x;
        int total, decimals;
        const char* expected;
    };
    // The width is total, plus decimals and one more for the point when there are decimals. It is
    // a minimum: 12345.678 with 1 and 1 asks for 3 characters, yet all 7 of 12345.7 are kept.
    const Case cases[] = {
        {3.14159, 5, 2, "    3.14"},  // width 5 + 2 + 1 for the point
        {42, 4, 0, "  42"},
        {-1.5, 0, 1, "-1.5"},
        {2, -3, -1, "2"},  // negative total and decimals count as 0
        {12345.678, 1, 1, "12345.7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.total << " " << c.decimals);
        EXPECT_EQ(Text("string_format", {N(c.x), N(c.total), N(c.decimals)}), c.expected);
    }
    // A string passes through unchanged, without padding to the width.
    EXPECT_EQ(Text("string_format", {Str("as is"), N(10), N(2)}), "as is");
    // Wider than the old fixed buffer: the whole field comes back.
    EXPECT_EQ(Text("string_format", {N(1), N(300), N(0)}).size(), 300u);
}

TEST_F(MathBuiltins, CharactersAndCodePoints)
{
    EXPECT_EQ(Text("chr", {N(65)}), "A");
    // Code 0 gives an empty string instead of a string holding a zero byte.
    EXPECT_EQ(Text("chr", {N(0)}), "");
    EXPECT_EQ(Text("chr", {N(-63)}), "A") << "-63 & 0x7F is 65";
    EXPECT_EQ(Text("chr", {N(233)}), "\xC3\xA9");
    EXPECT_EQ(Text("chr", {N(128512)}), kGrin);
    // 128512 is 0x1F600, so ord reads all four bytes as one character and undoes chr.
    EXPECT_EQ(Real("ord", {Str(kGrin)}), 128512);
    EXPECT_EQ(Real("ord", {Str("")}), 0);
    EXPECT_EQ(Text("ansi_char", {N(0x1E9)}), "\xE9") << "the low byte, not re-encoded";
    // The low byte of 256 is 0, which again gives an empty string.
    EXPECT_EQ(Text("ansi_char", {N(256)}), "");
}

TEST_F(MathBuiltins, MeasuringCountsCharactersNotBytes)
{
    EXPECT_EQ(Real("string_length", {Str(kHello)}), 5);
    EXPECT_EQ(Real("string_byte_length", {Str(kHello)}), 6);
    EXPECT_EQ(Text("string_char_at", {Str(kHello), N(2)}), "\xC3\xA9");
    EXPECT_EQ(Real("string_ord_at", {Str(kHello), N(2)}), 233);
    // Position 0 is read as 1, but a position past the end is not pulled back: it gives empty text
    // here and -1 from string_ord_at.
    EXPECT_EQ(Text("string_char_at", {Str("abc"), N(0)}), "a");
    EXPECT_EQ(Text("string_char_at", {Str("abc"), N(4)}), "");
    EXPECT_EQ(Real("string_ord_at", {Str("abc"), N(4)}), -1);
    // The bytes are h, C3, A9, so the third byte is the second half of the accented letter.
    EXPECT_EQ(Real("string_byte_at", {Str(kHello), N(3)}), 0xA9);
    EXPECT_EQ(Real("string_byte_at", {Str("abc"), N(-5)}), 'a');
    // Byte positions are clamped at both ends, unlike character positions: 99 reads the last byte
    // and -5 the first.
    EXPECT_EQ(Real("string_byte_at", {Str("abc"), N(99)}), 'c');
    EXPECT_EQ(Real("string_byte_at", {Str(""), N(1)}), 0);
    // A number argument is read as its text.
    EXPECT_EQ(Real("string_length", {N(12.5)}), 5) << "\"12.50\"";
    // Malformed text is never refused: a stray continuation byte counts as a two-byte lead.
    EXPECT_EQ(Real("string_length", {Str("\x80x")}), 1);
}

TEST_F(MathBuiltins, SearchesFindPositionsInCharacters)
{
    struct Case
    {
        const char* name;
        const char* sub;
        const char* text;
        double start;  // NaN: the two-argument form
        double expected;
    };
    const double two = std::numeric_limits<double>::quiet_NaN();
    // string_pos_ext looks after the start position: "a" in "aaa" from 1 is found at 2, and from 3
    // nothing is left. Empty search text gives 0 from string_pos, but 2 from string_pos_ext
    // starting at 1. string_last_pos_ext accepts a start past the end, so 99 still finds "an" at
    // 4. string_count includes overlapping matches: "aa" begins at 1, 2 and 3 in "aaaa".
    const Case cases[] = {
        {"string_pos", "l", kHello, two, 3},
        {"string_pos", "", "abc", two, 0},
        {"string_pos", "a", "", two, 0},
        {"string_pos", "cd", "abc", two, 0},
        {"string_pos_ext", "a", "aaa", 1, 2},
        {"string_pos_ext", "a", "aaa", -1, 0},
        {"string_pos_ext", "a", "aaa", 3, 0},
        {"string_pos_ext", "", "abc", 1, 2},
        {"string_last_pos", "a", "banana", two, 6},
        {"string_last_pos", "l", kHello, two, 4},
        {"string_last_pos", "x", "banana", two, 0},
        {"string_last_pos_ext", "a", "banana", 5, 4},
        {"string_last_pos_ext", "an", "banana", 99, 4},
        {"string_last_pos_ext", "b", "banana", 0, 0},
        {"string_last_pos_ext", "a", "banana", 0, -1},
        {"string_last_pos_ext", "a", "banana", -1, 0},
        {"string_last_pos_ext", "bananas", "banana", 9, 0},
        {"string_count", "aa", "aaaa", two, 3},
        {"string_count", "a", "banana", two, 3},
        {"string_count", "x", "banana", two, 0},
        {"string_count", "\xC3\xA9", kHello, two, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.name << "(" << c.sub << ", " << c.text << ", " << c.start << ")");
        // NaN marks the rows without a start position. It is unequal even to itself, so == could
        // not detect it.
        if (std::isnan(c.start))
        {
            EXPECT_EQ(Real(c.name, {Str(c.sub), Str(c.text)}), c.expected);
        }
        else
        {
            EXPECT_EQ(Real(c.name, {Str(c.sub), Str(c.text), N(c.start)}), c.expected);
        }
    }
}

TEST_F(MathBuiltins, CopyDeleteAndInsertByCharacters)
{
    struct Case
    {
        const char* name;
        const char* a;
        const char* b;
        double n;
        double m;
        const char* expected;
    };
    // string_copy reads a start below 1 as 1 and keeps the full count: -4 and 2 give "ab".
    // string_delete instead leaves the text alone when the start is outside it, as with 0 or 7 for
    // "abcdef". Counts running past the end stop there. Deleting character 2 of the accented word
    // removes both of its bytes.
    const Case cases[] = {
        {"string_copy", "abc", nullptr, 10, 2, ""},
        {"string_copy", "abc", nullptr, 2, 100, "bc"},
        {"string_copy", "abc", nullptr, -4, 2, "ab"},
        {"string_copy", "abc", nullptr, 1, -1, ""},
        {"string_copy", kHello, nullptr, 2, 2, "\xC3\xA9l"},
        {"string_delete", "abcdef", nullptr, 3, 0, "abcdef"},
        {"string_delete", "abcdef", nullptr, 5, 10, "abcd"},
        {"string_delete", "abcdef", nullptr, 0, 2, "abcdef"},
        {"string_delete", "abcdef", nullptr, 7, 1, "abcdef"},
        {"string_delete", kHello, nullptr, 2, 1, "hllo"},
        {"string_delete", kHello, nullptr, 1, 1, "\xC3\xA9llo"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.name << "(" << c.a << ", " << c.n << ", " << c.m << ")");
        EXPECT_EQ(Text(c.name, {Str(c.a), N(c.n), N(c.m)}), c.expected);
    }
    EXPECT_EQ(Text("string_insert", {Str("X"), Str("abc"), N(0)}), "Xabc");
    EXPECT_EQ(Text("string_insert", {Str("X"), Str("abc"), N(99)}), "abcX");
    // Insertion goes before the third character, which is byte offset 3 because the second
    // character takes two bytes. Offset 2 would split it. Positions off either end, as above,
    // insert at that end.
    EXPECT_EQ(Text("string_insert", {Str("X"), Str(kHello), N(3)}), "h\xC3\xA9Xllo");
}

TEST_F(MathBuiltins, ReplaceScansLeftToRightWithoutRescanning)
{
    // The search goes on behind the inserted text. Searching it again would never finish, since
    // every replacement contains a new "a".
    EXPECT_EQ(Text("string_replace_all", {Str("aaa"), Str("a"), Str("aa")}), "aaaaaa");
    // Matches do not overlap here, unlike in string_count: "aaaa" holds two of them, not three.
    EXPECT_EQ(Text("string_replace_all", {Str("aaaa"), Str("aa"), Str("b")}), "bb");
    EXPECT_EQ(Text("string_replace", {Str("a-b-c"), Str("-"), Str("+")}), "a+b-c");
    EXPECT_EQ(Text("string_replace_all", {Str("a-b-c"), Str("-"), Str("")}), "abc");
    // Empty search text matches nothing, so the input comes back unchanged.
    EXPECT_EQ(Text("string_replace_all", {Str("abc"), Str(""), Str("x")}), "abc");
    EXPECT_EQ(Text("string_replace_all", {Str(kHello), Str("l"), Str("L")}), "h\xC3\xA9LLo");
    // The search is byte-wise: the second byte of e-acute is no match for a lone 0xA9.
    EXPECT_EQ(Text("string_replace_all", {Str(kHello), Str("\xA9"), Str("!")}), kHello);
}

TEST_F(MathBuiltins, RepeatSetByteAndFilters)
{
    EXPECT_EQ(Text("string_repeat", {Str("ab"), N(3)}), "ababab");
    EXPECT_EQ(Text("string_repeat", {Str("ab"), N(0)}), "");
    // A negative count is treated as 0.
    EXPECT_EQ(Text("string_repeat", {Str("ab"), N(-2)}), "");
    EXPECT_EQ(Text("string_repeat", {N(7), N(2)}), "77");

    // The low byte of the value is stored: 0x15A becomes 0x5A, which is Z.
    EXPECT_EQ(Text("string_set_byte_at", {Str("abc"), N(2), N(0x15A)}), "aZc");
    // Writing does not clamp as string_byte_at does. For three bytes the valid positions are 1 to
    // 3, and both 4 and 0 raise the same error.
    EXPECT_EQ(Error("string_set_byte_at", {Str("abc"), N(4), N(65)}),
              "string_set_byte_at : index beyond end of string");
    EXPECT_EQ(Error("string_set_byte_at", {Str("abc"), N(0), N(65)}),
              "string_set_byte_at : index beyond end of string");

    // The filters keep ASCII letters and digits. The accented letter and the Arabic-Indic digit
    // are dropped along with the hyphen and the space.
    const char* mixed = "a1\xC3\xA9-Z9 \xD9\xA3";  // Arabic-Indic digit three at the end
    EXPECT_EQ(Text("string_letters", {Str(mixed)}), "aZ");
    EXPECT_EQ(Text("string_digits", {Str(mixed)}), "19");
    EXPECT_EQ(Text("string_lettersdigits", {Str(mixed)}), "a1Z9");
}

TEST_F(MathBuiltins, HashToNewlineKeepsEscapedHashes)
{
    // A bare hash becomes a carriage return and a line feed. A hash right behind a backslash
    // stays, and so does the backslash.
    EXPECT_EQ(Text("string_hash_to_newline", {Str("a#b\\#c")}), "a\r\nb\\#c");
    EXPECT_EQ(Text("string_hash_to_newline", {Str("##")}), "\r\n\r\n");
    EXPECT_EQ(Text("string_hash_to_newline", {Str("\\##")}), "\\#\r\n")
        << "the backslash is forgotten after the first hash";
    // The backslash protects just the next character, so the x uses it up and the hash is
    // converted.
    EXPECT_EQ(Text("string_hash_to_newline", {Str("\\x#")}), "\\x\r\n");
    EXPECT_EQ(Text("string_hash_to_newline", {N(4)}), "4");
}

// The sharp s literals in this test are split in two because a hex escape takes in every hex digit
// that follows: without the break, the e would become part of the escape.
TEST_F(MathBuiltins, CaseMappingUsesTheUsersLocaleForWholeCodePoints)
{
    // The guard must come before the first mapping call and must have a name. An unnamed temporary
    // would restore LC_ALL at the end of this statement.
    const ScopedLocaleEnv env("C.UTF-8");
    // The accented letter goes from C3 A9 to C3 89, which needs decoding to a code point. Mapping
    // single bytes as ASCII would leave it as it was.
    EXPECT_EQ(Text("string_upper", {Str(kHello)}), "H\xC3\x89LLO");
    EXPECT_EQ(Text("string_lower", {Str("ABC\xC3\x89")}), "abc\xC3\xA9");
    // Deseret small long i (U+10428) and capital (U+10400): above 16 bits, mapped whole.
    EXPECT_EQ(Text("string_upper", {Str("\xF0\x90\x90\xA8")}), "\xF0\x90\x90\x80");
    EXPECT_EQ(Text("string_lower", {Str("\xF0\x90\x90\x80")}), "\xF0\x90\x90\xA8");
    // A sharp s has no single upper-case character: it stays.
    EXPECT_EQ(Text("string_upper", {Str("stra\xC3\x9F"
                                        "e")}),
              "STRA\xC3\x9F"
              "E");
    // The process locale is not touched.
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

}  // namespace math_strings_test
