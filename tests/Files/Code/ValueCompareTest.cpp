/*
 * Tables of operand pairs pin down what CompareValues returns for each mix of kinds. A result of
 * -1, 0 or 1 orders the left operand against the right, 1 also stands for many pairs that have no
 * order, and -2 marks undefined against a number, bool or object. Check runs the rows and catches
 * raised messages through ErrorOf. The RValues in the rows are plain copies that point at text,
 * arrays and objects owned by the test's locals, so those must outlive the call to Check.
 */
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VKObjectBase.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace value_compare_test
{

using namespace runner;
using namespace runner::test;

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kEpsilon = 0.00001;

struct Case
{
    const char* name;
    RValue left;
    RValue right;
    // Not looked at in rows that expect an error, so the 0 written there means nothing.
    int expected;
    // Decides whether a failed conversion raises its message or quietly yields 1.
    bool report = false;
    const char* error = "";  // the message raised, "" for none
};

void Check(const std::vector<Case>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // No row expects 99, so a comparison that never delivered a result cannot pass for a right
        // one.
        int result = 99;
        const std::string error =
            ErrorOf([&] { result = CompareValues(&c.left, &c.right, kEpsilon, c.report); });
        EXPECT_EQ(error, c.error);
        // A raised error leaves the lambda before result is assigned, so there is nothing to
        // compare.
        if (c.error[0] == '\0')
        {
            EXPECT_EQ(result, c.expected);
        }
    }
}

}  // namespace

TEST(CompareValues, NumbersCompareWithinTheEpsilon)
{
    // With an epsilon of 0.00001, 1.000009 is 0.000009 away from 1 and equal, while 1.00002 is
    // 0.00002 away and greater. NaN is neither near nor less, so it ends at 1 even against itself.
    // Equal infinities need to match without a subtraction, since infinity minus infinity is NaN.
    Check({
        {"0.1+0.2 and 0.3", Real(0.1 + 0.2), Real(0.3), 0},
        {"1 and 1.00002", Real(1), Real(1.00002), -1},
        {"1.00002 and 1", Real(1.00002), Real(1), 1},
        {"1 and 1.000009", Real(1), Real(1.000009), 0},
        {"NaN and 1", Real(kNaN), Real(1), 1},
        {"NaN and NaN", Real(kNaN), Real(kNaN), 1},
        {"infinity and infinity", Real(kInf), Real(kInf), 0},
        {"-infinity and infinity", Real(-kInf), Real(kInf), -1},
        {"bool and number", Bool(true), Real(1.000001), 0},
        {"number and bool", Real(0), Bool(true), -1},
    });
    // The epsilon is the caller's.
    const RValue a = Real(1);
    // The two differ by 0.5: inside an epsilon of 0.6, so equal, but outside 0.4, so less.
    const RValue b = Real(1.5);
    EXPECT_EQ(CompareValues(&a, &b, 0.6, false), 0);
    EXPECT_EQ(CompareValues(&a, &b, 0.4, false), -1);
}

TEST(CompareValues, NumberAgainstInt32UsesSinglePrecision)
{
    // 16777217 is 2^24 + 1, which a float cannot hold; it rounds to 16777216 and the pair is
    // equal. Against int64 the comparison is in double, which separates 10^15 from 10^15 + 1 but
    // rounds 2^53 + 1 to 2^53.
    Check({
        {"16777216 and int32 16777217", Real(16777216), Int32(16777217), 0},
        {"int32 16777217 and 16777216", Int32(16777217), Real(16777216), 0},
        {"2.5 and int32 2", Real(2.5), Int32(2), 1},
        {"int32 2 and 2.5", Int32(2), Real(2.5), -1},
        {"huge number and int32", Real(1e300), Int32(5), 1},
        {"int64 2^53+1 and 2^53 in double", Int64((1LL << 53) + 1), Real(9007199254740992.0), 0},
        {"number and int64", Real(1e15), Int64(1000000000000001LL), -1},
        {"int64 and number", Int64(1000000000000001LL), Real(1e15), 1},
    });
}

TEST(CompareValues, NumberAgainstTextUsesTheTextsNumberExactly)
{
    ScopedString five("5");
    ScopedString nearlyFive("5.000001");
    ScopedString abc("abc");
    ScopedString infinity("inf");
    ScopedString noText(nullptr);
    // The epsilon plays no part here: 5.000001 is within 0.00001 of 5 and still counts as greater.
    // Text that is no number gives 1 on either side, so swapping the operands does not flip the
    // sign as it does for ordered pairs.
    Check({
        {"5 and \"5\"", Real(5), *five.get(), 0},
        {"\"5\" and 4", *five.get(), Real(4), 1},
        {"5 and \"5.000001\"", Real(5), *nearlyFive.get(), -1},
        {"\"5.000001\" and 5", *nearlyFive.get(), Real(5), 1},
        {"5 and \"abc\"", Real(5), *abc.get(), 1},
        {"\"abc\" and 5", *abc.get(), Real(5), 1},
        {"5 and \"abc\" reported", Real(5), *abc.get(), 1, true,
         "unable to convert string \"abc\" to float"},
        {"infinity and \"inf\"", Real(kInf), *infinity.get(), 0},
        {"0 and a string without text", Real(0), *noText.get(), 1},
    });
}

TEST(CompareValues, TextsCompareByteByByte)
{
    ScopedString abc("abc");
    ScopedString abd("abd");
    ScopedString ab("ab");
    ScopedString empty("");
    ScopedString noText(nullptr);
    ScopedString high("\xC3\xA9");
    // A string value without any holder, unlike noText, whose holder exists but has a null text.
    const RValue noHolder = MakeValue(kKindString, 0);
    // A missing text equals an empty one but is not ordered before "abc": it gives 1 from both
    // sides, where the empty string gives -1. The byte 0xC3 is 195 unsigned and sorts after 'a',
    // 97; read as signed it would be -61 and sort before it.
    Check({
        {"abc and abd", *abc.get(), *abd.get(), -1},
        {"abd and abc", *abd.get(), *abc.get(), 1},
        {"abc and abc", *abc.get(), *abc.get(), 0},
        {"ab and abc", *ab.get(), *abc.get(), -1},
        {"bytes above 127 are unsigned", *high.get(), *abc.get(), 1},
        {"no text and empty", *noText.get(), *empty.get(), 0},
        {"empty and no holder", *empty.get(), noHolder, 0},
        {"no text and no holder", *noText.get(), noHolder, 0},
        {"no text and abc", *noText.get(), *abc.get(), 1},
        {"abc and no text", *abc.get(), *noText.get(), 1},
        {"empty and abc", *empty.get(), *abc.get(), -1},
    });
}

TEST(CompareValues, TextAgainstIntegerOrBool)
{
    ScopedString ten("10");
    // This is 2^32 + 10, so keeping only the low 32 bits leaves 10.
    ScopedString wrapsToTen("4294967306");
    ScopedString big("9000000000");
    ScopedString x("x");
    ScopedString yes("TRUE");
    ScopedString no("0.2");
    ScopedString maybe("maybe");
    // Text is read as an int64 first, which is why the message names int64 even against an int32,
    // and is cut to 32 bits afterwards. Text that does not convert gives 1 whichever side it is
    // on, unless report turns it into an error.
    Check({
        {"\"10\" and int32 9", *ten.get(), Int32(9), 1},
        {"int32 9 and \"10\"", Int32(9), *ten.get(), -1},
        {"text truncated to int32", *wrapsToTen.get(), Int32(10), 0},
        {"int32 and text truncated to int32", Int32(10), *wrapsToTen.get(), 0},
        {"\"9000000000\" and int64", *big.get(), Int64(9000000000LL), 0},
        {"int64 and \"10\"", Int64(11), *ten.get(), 1},
        {"\"x\" and int32", *x.get(), Int32(0), 1},
        {"int64 and \"x\"", Int64(0), *x.get(), 1},
        {"\"x\" and int32 reported", *x.get(), Int32(0), 1, true,
         "unable to convert string \"x\" to int64"},
        {"\"TRUE\" and true", *yes.get(), Bool(true), 0},
        {"false and \"TRUE\"", Bool(false), *yes.get(), -1},
        {"\"0.2\" and false", *no.get(), Bool(false), 0},
        {"\"maybe\" and true", *maybe.get(), Bool(true), 1},
        {"true and \"maybe\" reported", Bool(true), *maybe.get(), 1, true,
         "unable to convert string \"maybe\" to bool"},
    });
}

TEST(CompareValues, IntegersKeepTheirOrderAtTheExtremes)
{
    // The far-apart rows rule out ordering by the sign of a difference: INT32_MAX - INT32_MIN is
    // 2^32 - 1, which wraps to -1 in 32 bits although the left side is greater.
    Check({
        {"int32", Int32(3), Int32(4), -1},
        {"int32 equal", Int32(-4), Int32(-4), 0},
        {"int32 far apart", Int32(INT32_MAX), Int32(INT32_MIN), 1},
        {"int32 far apart reversed", Int32(INT32_MIN), Int32(1), -1},
        {"int64 far apart", Int64(INT64_MAX), Int64(-1), 1},
        {"int32 and int64", Int32(-1), Int64(5000000000LL), -1},
        {"int64 and int32", Int64(5000000000LL), Int32(7), 1},
        {"int32 and bool", Int32(1), Bool(true), 0},
        {"bool and int32", Bool(false), Int32(1), -1},
        {"int64 and bool", Int64(2), Bool(true), 1},
        {"bool and int64", Bool(true), Int64(1), 0},
    });
}

TEST(CompareValues, ArraysUndefinedPointersAndObjects)
{
    RefDynamicArrayOfRValue arrayA;
    RefDynamicArrayOfRValue arrayB;
    VKObjectBase objects[2];
    // Both cells belong to one array, so the order of their addresses is defined by the language.
    int cells[2] = {};
    const RValue undefined = MakeValue(kKindUndefined);
    // Arrays and objects are equal only to themselves. Two null arrays are unequal, yet a null
    // array equals undefined. Pointers order backwards: the lower address on the left gives 1.
    // Undefined against null gives 1 and not the -2 it gives against a number.
    Check({
        {"an array and itself", Array(&arrayA), Array(&arrayA), 0},
        {"two arrays", Array(&arrayA), Array(&arrayB), 1},
        {"two null arrays", Array(nullptr), Array(nullptr), 1},
        {"array and undefined", Array(&arrayA), undefined, 1},
        {"null array and undefined", Array(nullptr), undefined, 0},
        {"undefined and array", undefined, Array(&arrayB), 1},
        {"undefined and undefined", undefined, undefined, 0},
        {"equal pointers", Pointer(&cells[0]), Pointer(&cells[0]), 0},
        {"lower pointer first", Pointer(&cells[0]), Pointer(&cells[1]), 1},
        {"higher pointer first", Pointer(&cells[1]), Pointer(&cells[0]), -1},
        {"objects", Object(&objects[0]), Object(&objects[1]), 1},
        {"same object", Object(&objects[1]), Object(&objects[1]), 0},
        {"array and number", Array(&arrayA), Real(0), 1},
        {"int32 and array", Int32(0), Array(&arrayA), 1},
        {"array and object reported", Array(&arrayA), Object(&objects[0]), 1, true,
         "Illegal array use"},
        {"undefined and 0", undefined, Real(0), -2},
        {"0 and undefined", Real(0), undefined, -2},
        {"undefined and bool", undefined, Bool(false), -2},
        {"object and undefined", Object(&objects[0]), undefined, -2},
        {"number and null", Real(0), MakeValue(kKindNull), -1},
        {"null and number", MakeValue(kKindNull), Real(0), 1},
        {"ptr and number", Pointer(&cells[0]), Real(0), 1},
        {"undefined and null", undefined, MakeValue(kKindNull), 1},
    });
}

TEST(CompareValues, UnsetOperandsRaiseWhateverReportSays)
{
    RefDynamicArrayOfRValue array;
    VKObjectBase object;
    ScopedString text("a");
    const RValue unset = MakeValue(kKindUnset);
    const char* error = "Cannot compare unset variables";
    // The error comes with report false as well as true. Strings and undefined are the exceptions:
    // against them an unset operand gives 1 and raises nothing.
    Check({
        {"unset and unset", unset, unset, 0, false, error},
        {"unset and number", unset, Real(1), 0, false, error},
        {"int64 and unset", Int64(1), unset, 0, false, error},
        {"array and unset", Array(&array), unset, 0, false, error},
        {"unset and object", unset, Object(&object), 0, true, error},
        {"unset and string", unset, *text.get(), 1},
        {"undefined and unset", MakeValue(kKindUndefined), unset, 1},
        {"number and unset", Real(1), unset, 0, false, error},
    });
}

TEST(CompareValues, LeavesItsOperandsUnchanged)
{
    ScopedString five("5");
    const RValue number = Real(5);
    // A plain copy of the bytes that takes no reference, so the count checked below stays 1 while
    // it exists.
    const RValue before = *five.get();
    EXPECT_EQ(CompareValues(five.get(), &number, kEpsilon, true), 0);
    // The string is tried on both sides, since either operand could be converted in place.
    EXPECT_EQ(CompareValues(&number, five.get(), kEpsilon, true), 0);
    // Comparing raw bytes covers the payload, flags and kind at once; the holder's count and text
    // lie outside the RValue and are checked separately.
    EXPECT_EQ(std::memcmp(&before, five.get(), sizeof(RValue)), 0);
    EXPECT_EQ(five.holder()->refCount, 1);
    EXPECT_STREQ(five.holder()->text, "5");
}

}  // namespace value_compare_test
