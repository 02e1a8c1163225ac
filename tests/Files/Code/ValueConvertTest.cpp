/*
 * Checks how a script value turns into a bool, an integer, a pointer number or a real, and how the
 * text parsers answer. The conversion tests are tables: a row holds an input, the wanted result
 * and the wanted message, and CheckKinds or CheckTexts runs the rows through one conversion inside
 * ErrorOf, which turns a raised runtime error into text. The parser tests call the Parse functions
 * directly, because these also answer through a flag or a return value. Messages are compared
 * whole, so one changed word in a message fails its row.
 */
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VKObjectBase.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace value_convert_test
{

using namespace runner;
using namespace runner::test;

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// A row whose error is not empty has no result to compare, so the 0 or false in its expected field
// is filler.
template <typename T>
struct KindCase
{
    const char* name;
    RValue value;
    T expected;
    const char* error;  // "" when the conversion raises nothing
};

// The input is kept as plain text, since a string value needs a holder that has to be released;
// CheckTexts makes one for a row and drops it before the next.
template <typename T>
struct TextCase
{
    const char* text;  // null: a string whose holder has no text
    T expected;
    const char* error;
};

// Runs each case through convert; checks the raised message, or the result when none is raised.
template <typename T, typename Convert>
void CheckKinds(const std::vector<KindCase<T>>& cases, Convert convert)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        T result{};
        // A raised error leaves the lambda before the assignment, so result keeps its zero value
        // and must not be judged.
        const std::string error = ErrorOf([&] { result = convert(&c.value); });
        EXPECT_EQ(error, c.error);
        if (c.error[0] == '\0')
        {
            EXPECT_EQ(result, c.expected);
        }
    }
}

template <typename T, typename Convert>
void CheckTexts(const std::vector<TextCase<T>>& cases, Convert convert)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(no text)");
        // With a null text this makes a string value without text, which the tables treat
        // differently from the empty text "".
        ScopedString s(c.text);
        T result{};
        const std::string error = ErrorOf([&] { result = convert(s.get()); });
        EXPECT_EQ(error, c.error);
        if (c.error[0] == '\0')
        {
            EXPECT_EQ(result, c.expected);
        }
    }
}

// The rows need nothing but the addresses of these three; no test here fills them with content.
RefDynamicArrayOfRValue g_array;
VKObjectBase g_struct;
int g_target = 0;

}  // namespace

TEST(ValueToBool, ConvertsEveryKind)
{
    // A number is true above one half, so 0.5 is still false, and NaN is false because it compares
    // as greater than nothing. Integers are true when positive, not when nonzero: -1 and -5 give
    // false. Pointers and objects go by being null or not. Undefined is quietly false, while unset
    // raises an error.
    const std::vector<KindCase<bool>> cases = {
        {"number above half", Real(0.6), true, ""},
        {"number half", Real(0.5), false, ""},
        {"number NaN", Real(kNaN), false, ""},
        {"bool true", Bool(true), true, ""},
        {"int32 1", Int32(1), true, ""},
        {"int32 -1", Int32(-1), false, ""},
        {"int64 5", Int64(5), true, ""},
        {"int64 negative", Int64(-5), false, ""},
        {"null ptr", Pointer(nullptr), false, ""},
        {"ptr", Pointer(&g_target), true, ""},
        {"object", Object(&g_struct), true, ""},
        {"null object", Object(nullptr), false, ""},
        {"undefined", MakeValue(kKindUndefined), false, ""},
        {"array", Array(&g_array), false, "bool argument is array"},
        {"unset", MakeValue(kKindUnset), false, "bool argument is unset"},
        {"null", MakeValue(kKindNull), false, "bool argument incorrect type 12"},
        {"vec3", MakeValue(kKindVec3), false, "bool argument incorrect type 4"},
    };
    CheckKinds(cases, ValueToBool);
}

TEST(ValueToBool, ReadsNumbersAndWordsInTexts)
{
    // The words match in any letter case but must match whole, so "truely" is refused. Texts with
    // a number follow the same one-half limit as real values: "0.6" is true and "0.4" false. A
    // string without text is quietly false, but an empty text is an error.
    const std::vector<TextCase<bool>> cases = {
        {"TRUE", true, ""},
        {"False", false, ""},
        {"0.6", true, ""},
        {"0.4", false, ""},
        {" 1", true, ""},
        {"yes", false, "unable to convert string \"yes\" to bool"},
        {"", false, "unable to convert string \"\" to bool"},
        {"truely", false, "unable to convert string \"truely\" to bool"},
        {nullptr, false, ""},
    };
    CheckTexts(cases, ValueToBool);
}

TEST(ValueToInt32, ConvertsEveryKind)
{
    // Reals are cut toward zero before the range counts, so 2147483647.9 still fits and gives
    // 2147483647. What does not fit, on either side, and NaN give INT32_MIN rather than the
    // nearest limit. A 64-bit payload keeps its low 32 bits: 0x500000005 gives 5.
    const std::vector<KindCase<int32_t>> cases = {
        {"3.99", Real(3.99), 3, ""},
        {"-3.99", Real(-3.99), -3, ""},
        {"largest", Real(2147483647.9), 2147483647, ""},
        {"smallest", Real(-2147483648.9), INT32_MIN, ""},
        {"too large", Real(3e9), INT32_MIN, ""},
        {"too small", Real(-3e9), INT32_MIN, ""},
        {"NaN", Real(kNaN), INT32_MIN, ""},
        {"infinity", Real(kInf), INT32_MIN, ""},
        {"bool", Bool(true), 1, ""},
        {"int32", Int32(-7), -7, ""},
        {"int64 low bits", Int64(0x500000005LL), 5, ""},
        {"ptr low bits", MakeValue(kKindPtr, 0x100000007LL), 7, ""},
        {"null object", Object(nullptr), 0, ""},
        {"array", Array(&g_array), 0, "I32 argument is array"},
        {"undefined", MakeValue(kKindUndefined), 0, "I32 argument is undefined"},
        {"unset", MakeValue(kKindUnset), 0, "I32 argument is unset"},
        {"null", MakeValue(kKindNull), 0, "I32 argument incorrect type 12"},
        {"iterator", MakeValue(kKindIterator), 0, "I32 argument incorrect type 14"},
    };
    CheckKinds(cases, ValueToInt32);
}

TEST(ValueToInt32, ParsesDecimalTextsAndSaturates)
{
    // Texts saturate at the nearer limit, unlike reals: "99999999999" gives INT32_MAX where
    // Real(3e9) gives INT32_MIN. The 23-digit row does not fit 64 bits either and must still
    // saturate. "0x1F" gives 0 without an error, because decimal reading takes the 0 and stops at
    // the x. An error needs a text with no leading number at all.
    const std::vector<TextCase<int32_t>> cases = {
        {"42", 42, ""},
        {"  -17abc", -17, ""},
        {"2147483647", INT32_MAX, ""},
        {"99999999999", INT32_MAX, ""},
        {"-99999999999", INT32_MIN, ""},
        {"99999999999999999999999", INT32_MAX, ""},
        {"0x1F", 0, ""},
        {"abc", 0, "unable to convert string \"abc\" to integer"},
        {"", 0, "unable to convert string \"\" to integer"},
        {nullptr, 0, ""},
    };
    CheckTexts(cases, ValueToInt32);
}

TEST(ValueToInt64, ConvertsEveryKind)
{
    // The array message says INT64 and the others say I64; the comparison is exact, so the two
    // spellings must stay as they are. The int64 and ptr rows use payloads wider than 32 bits,
    // which would show a cut to the low half.
    const std::vector<KindCase<int64_t>> cases = {
        {"large number", Real(1e18), 1000000000000000000LL, ""},
        {"-3.99", Real(-3.99), -3, ""},
        {"NaN", Real(kNaN), INT64_MIN, ""},
        {"int32 sign-extended", Int32(-5), -5, ""},
        {"int64", Int64(0x123456789ALL), 0x123456789ALL, ""},
        {"ptr", MakeValue(kKindPtr, 0x7FFF00001234LL), 0x7FFF00001234LL, ""},
        {"array", Array(&g_array), 0, "INT64 argument is array"},
        {"undefined", MakeValue(kKindUndefined), 0, "I64 argument is undefined"},
        {"unset", MakeValue(kKindUnset), 0, "I64 argument is unset"},
        {"null", MakeValue(kKindNull), 0, "I64 argument incorrect type 12"},
    };
    CheckKinds(cases, ValueToInt64);

    // The second text is past the 64-bit range and stops at INT64_MAX.
    const std::vector<TextCase<int64_t>> texts = {
        {"9223372036854775807", INT64_MAX, ""},
        {"99999999999999999999", INT64_MAX, ""},
        {"-12", -12, ""},
        {"x", 0, "unable to convert string \"x\" to int64"},
        {nullptr, 0, ""},
    };
    CheckTexts(texts, ValueToInt64);
}

TEST(ValueToPointer, ConvertsEveryKindAndReadsHexTexts)
{
    // The result is an integer, so the object row compares with the address as a number. Int32(-1)
    // must be widened with its sign and come out as -1, not as 4294967295.
    const std::vector<KindCase<int64_t>> cases = {
        {"number", Real(4096.7), 4096, ""},
        {"int32 sign-extended", Int32(-1), -1, ""},
        {"object", Object(&g_struct), reinterpret_cast<int64_t>(&g_struct), ""},
        {"int64", Int64(-9), -9, ""},
        {"array", Array(&g_array), 0, "PTR argument is array"},
        {"undefined", MakeValue(kKindUndefined), 0, "PTR argument is undefined"},
        {"unset", MakeValue(kKindUnset), 0, "PTR argument is unset"},
        {"vec3", MakeValue(kKindVec3), 0, "PTR argument incorrect type 4"},
    };
    CheckKinds(cases, ValueToPointer);

    // Pointer texts are read in base 16 with or without 0x, so "ff" is 255 and "0x10" is 16. A
    // text wider than 64 bits saturates at INT64_MAX. Unlike the decimal conversions, a text
    // without digits such as "zz" gives 0 and raises nothing.
    const std::vector<TextCase<int64_t>> texts = {
        {"ff", 255, ""}, {"0x10", 16, ""}, {"-1", -1, ""}, {"FFFFFFFFFFFFFFFFFF", INT64_MAX, ""},
        {"zz", 0, ""},   {nullptr, 0, ""},
    };
    CheckTexts(texts, ValueToPointer);
}

TEST(ValueToReal, ConvertsEveryKind)
{
    // 1 << 53 is a power of two, so a double holds it exactly and the comparison needs no
    // tolerance. Pointers are refused here although the integer conversions accept them. The
    // messages name the kind in words, and a number that is no known kind, such as 20, becomes
    // "unknown".
    const std::vector<KindCase<double>> cases = {
        {"number", Real(-2.25), -2.25, ""},
        {"bool", Bool(true), 1.0, ""},
        {"int32", Int32(-3), -3.0, ""},
        {"int64", Int64(1LL << 53), 9007199254740992.0, ""},
        {"unset", MakeValue(kKindUnset), 0, "REAL argument is unset"},
        {"undefined", MakeValue(kKindUndefined), 0, "REAL argument incorrect type undefined"},
        {"array", Array(&g_array), 0, "REAL argument incorrect type array"},
        {"ptr", Pointer(&g_target), 0, "REAL argument incorrect type ptr"},
        {"null", MakeValue(kKindNull), 0, "REAL argument incorrect type null"},
        {"accessor", MakeValue(kKindAccessor), 0, "REAL argument incorrect type accessor"},
        {"bad kind", MakeValue(20), 0, "REAL argument incorrect type unknown"},
    };
    CheckKinds(cases, ValueToReal);

    // Trailing text is ignored once a number was read, so "7 apples" is 7. Hexadecimal floats
    // count as numbers: "0x1p3" is 1 times 2 to the power 3, which is 8. A value too large for a
    // double becomes infinity without an error.
    const std::vector<TextCase<double>> texts = {
        {"1.5e3", 1500.0, ""},
        {"  -2.5", -2.5, ""},
        {"0x1p3", 8.0, ""},
        {"7 apples", 7.0, ""},
        {"inf", kInf, ""},
        {"1e400", kInf, ""},
        {"abc", 0, "unable to convert string \"abc\" to number"},
        {"", 0, "unable to convert string \"\" to number"},
        {nullptr, 0, ""},
    };
    CheckTexts(texts, ValueToReal);
}

TEST(ValueConversions, LeaveTheValueUnchanged)
{
    ScopedString s("12");
    // This copy of the bytes takes no reference on the text, which is why the count below must
    // still be 1 and why the copy is not freed.
    const RValue before = *s.get();
    EXPECT_EQ(ValueToInt32(s.get()), 12);
    EXPECT_EQ(ValueToReal(s.get()), 12.0);
    EXPECT_TRUE(ValueToBool(s.get()));
    // Compares the whole struct, so a conversion that stored its result or changed the kind or
    // flags in place would be noticed.
    EXPECT_EQ(std::memcmp(&before, s.get(), sizeof(RValue)), 0);
    EXPECT_EQ(s.holder()->refCount, 1);
    EXPECT_STREQ(s.holder()->text, "12");
}

TEST(ValueConversions, ReadNumbersTheSameInEveryLocale)
{
    // The same locale goes by different spellings on different systems, so the loop takes the
    // first one that setlocale accepts.
    const char* const locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    // The name is copied into a string because a later setlocale call may overwrite the storage
    // that the returned pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* found = nullptr;
    for (const char* name : locales)
    {
        if (std::setlocale(LC_NUMERIC, name) != nullptr)
        {
            found = name;
            break;
        }
    }
    if (found == nullptr)
    {
        // Failed setlocale calls change nothing, so there is nothing to restore before leaving
        // here.
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    ScopedString s("1.5");
    // Under a decimal comma a locale-aware reader such as strtod would stop at the point and give
    // 1 instead of 1.5.
    const double result = ValueToReal(s.get());
    // The locale belongs to the whole process, so it has to be put back or later tests would run
    // under the comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(result, 1.5);
}

TEST(ValueParsers, ReportOnlyWhenAsked)
{
    // The error holds %s where the name of the wanted type goes, so one row serves the three
    // parsers.
    struct Case
    {
        const char* text;
        bool report;
        bool failed;
        const char* error;
    };
    const Case cases[] = {
        {"3", true, false, ""},
        {"q", false, true, ""},
        {nullptr, false, true, ""},
        {"q", true, true, "unable to convert string \"q\" to %s"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.text ? c.text : "(null)") << ' ' << c.report);
        // The index picks both the parser and the word its message uses, so this order must match
        // the branches below; the real parser calls its type "float".
        const char* kinds[] = {"bool", "float", "int64"};
        for (int i = 0; i < 3; ++i)
        {
            // The flag starts as the opposite of the wanted answer, so a parser that never writes
            // it fails the check.
            bool failed = !c.failed;
            const std::string error = ErrorOf([&] {
                if (i == 0)
                {
                    ParseBoolFlagged(c.text, c.report, &failed);
                }
                else if (i == 1)
                {
                    ParseRealFlagged(c.text, c.report, &failed);
                }
                else
                {
                    ParseInt64Flagged(c.text, c.report, &failed);
                }
            });
            std::string expected = c.error;
            if (const auto at = expected.find("%s"); at != std::string::npos)
            {
                expected.replace(at, 2, kinds[i]);
            }
            EXPECT_EQ(error, expected) << kinds[i];
            // A reported failure leaves by the exception, so the flag is checked just for calls
            // that return.
            if (error.empty())
            {
                EXPECT_EQ(failed, c.failed) << kinds[i];
            }
        }
    }
}

TEST(ValueParsers, SucceedWhenACharacterWasConsumed)
{
    bool b = false;
    double d = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    // "1e0" has to be read as the number 1, which lies above one half.
    EXPECT_TRUE(ParseBool("1e0", &b));
    EXPECT_TRUE(b);
    EXPECT_FALSE(ParseBool(nullptr, &b));
    // A sign alone is not a number, and neither are blanks alone below.
    EXPECT_TRUE(ParseReal("-", &d) == false);
    EXPECT_TRUE(ParseReal(".5x", &d));
    EXPECT_EQ(d, 0.5);
    EXPECT_FALSE(ParseInt32("   ", &i32));
    EXPECT_TRUE(ParseInt32("+8", &i32));
    EXPECT_EQ(i32, 8);
    // One below the smallest int64: the value saturates at INT64_MIN and the call still succeeds,
    // since digits were read.
    EXPECT_TRUE(ParseInt64("-9223372036854775809", &i64));
    EXPECT_EQ(i64, INT64_MIN);
}

}  // namespace value_convert_test
