/*
 * Drives DoConv, DoSet and CompareValuesByRelation directly, one operator word at a time, and
 * checks what they leave on a small operand stack. A test pushes its operands on a TestStack,
 * passes the stack's sp to the handler and stores the returned sp back before it reads the top.
 * The stack grows downward, so a test drops an item by adding its size to sp: 4 bytes for an int32
 * or bool, 8 for a double or a string, 16 for a variable. Failures are read as text through
 * ErrorOf, or as a pending message inside a SuppressedErrorScope, where the handler returns
 * instead of throwing.
 */
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VM/VMCompare.h"
#include "Files/Code/VM/VMOperatorsCore.h"
#include "VMOpsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace convert_compare_test
{

using namespace runner;
using namespace runner::test;

namespace
{

class Conversions : public VMOpsTest
{};
// Pins the global comparison tolerance for the length of a test, because the expected results of
// the number table hold only for one known width.
class Comparisons : public VMOpsTest
{
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the value saved is the one in force
        // once the base is set up, and it is back in place before the base tears down.
        VMOpsTest::SetUp();
        savedEpsilon_ = g_mathEpsilon;
        // The rows are chosen around this width: 1.0 and 1.000001 lie 0.000001 apart and count as
        // equal, while 1.0 and 1.001 lie 0.001 apart and do not.
        g_mathEpsilon = 0.00001;
    }
    void TearDown() override
    {
        // The tolerance is a global, so a value left behind would change the comparisons of tests
        // that run later in the same process.
        g_mathEpsilon = savedEpsilon_;
        VMOpsTest::TearDown();
    }

private:
    double savedEpsilon_ = 0.0;
};

// conv from the first type to the second: source, then target in the word.
uint32_t ConvWord(uint32_t source, uint32_t target, uint32_t mode = 0)
{
    // Mode 0 is the plain conversion between two types. ValueFormsGiveTruthOrNumber passes 1 to
    // get a truth and 2 to get a number, with 0 as the target type.
    return OpWord(kOpConv, source, target, mode);
}

}  // namespace

TEST_F(Conversions, NumberItemsToEveryTarget)
{
    struct Case
    {
        const char* name;
        uint32_t source;
        // One double serves all source types. 5e9 and 4294967297 are below 2^53, so they pass
        // through it without rounding.
        double value;
        uint32_t target;
        double expected;
        // Set in the rows with a string target, whose expected number is then just a filler; null
        // in the others.
        const char* text = nullptr;
    };
    // Truncation goes toward zero, so -2.7 gives -2 and not -3. A number is true only above a
    // half: 0.6 gives 1, while 0.5 and the int32 -3 give 0. The int64 4294967297 is 2^32 + 1, and
    // its low 32 bits are 1.
    const Case cases[] = {
        {"double to int32 truncates", D, -2.7, I, -2},
        {"double to int64", D, 5e9, L, 5e9},
        {"double to bool above a half", D, 0.6, B, 1},
        {"double to bool at a half", D, 0.5, B, 0},
        {"float to double widens exactly", F, 1.5, D, 1.5},
        {"int32 to int64 sign-extends", I, -1, L, -1},
        {"int32 to bool", I, -3, B, 0},
        {"int64 to int32 low bits", L, 4294967297.0, I, 1},
        {"bool to double", B, 1, D, 1},
        {"double text", D, 0.25, S, 0, "0.25"},
        {"int32 text", I, -12, S, 0, "-12"},
        {"int64 text", L, 5e9, S, 0, "5000000000"},
        {"bool text", B, 0, S, 0, "false"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStack stack;
        stack.Item(c.source, c.value);
        stack.sp = DoConv(ConvWord(c.source, c.target), stack.sp, nullptr, nullptr);
        ExpectOnlyItem(stack, c.target, c.expected, c.text);
    }

    // To a variable: the kind of the source's row.
    TestStack stack;
    // An int32 item turns into a real value, but an int64 item keeps its own kind and is read from
    // i64, so no digits are lost to a double.
    stack.Int32(7);
    stack.sp = DoConv(ConvWord(I, V), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopValue().kind, kKindReal);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, 7);
    // Moving sp is enough to drop a number. A value that holds a string has to go through
    // ReleaseTopValue, which gives up the reference too.
    stack.sp += 16;
    stack.Int64(-5);
    stack.sp = DoConv(ConvWord(L, V), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopValue().kind, kKindInt64);
    EXPECT_EQ(stack.TopValue().i64, -5);
}

TEST_F(Conversions, StringsAreParsedByTheTarget)
{
    TestStack stack;
    // A leading number is enough: the 12 is taken and the letters after it are ignored. A text
    // with no number at its start is an error, as the next cases show.
    stack.String("12abc");
    stack.sp = DoConv(ConvWord(S, I), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopInt32(), 12);
    stack.sp += 4;

    stack.String("abc");
    // The message names int64 for an int32 target, and float for the double target below. The
    // comparison is exact, so a change of wording fails here.
    EXPECT_EQ(ErrorOf([&] { DoConv(ConvWord(S, I), stack.sp, nullptr, nullptr); }),
              "unable to convert string \"abc\" to int64");
    // The lambda does not store the returned sp, so the 8-byte string item is still counted on the
    // stack and is dropped by hand.
    stack.sp += 8;
    stack.String("abc");
    EXPECT_EQ(ErrorOf([&] { DoConv(ConvWord(S, D), stack.sp, nullptr, nullptr); }),
              "unable to convert string \"abc\" to float");
    stack.sp += 8;
    {
        // With errors suppressed the same conversion runs to its end and leaves a normal 4-byte
        // item with the value 0.
        SuppressedErrorScope quiet;
        stack.String("abc");
        stack.sp = DoConv(ConvWord(S, I), stack.sp, nullptr, nullptr);
        EXPECT_EQ(stack.TopInt32(), 0);
        stack.sp += 4;
    }

    // A string to a variable keeps its holder.
    ScopedString text("kept");
    // This extra count belongs to the item pushed next. The conversion has to hand it over to the
    // variable: taking another would give 3 below, and dropping it would give 1. ReleaseTopValue
    // finally gives it up.
    ++text.holder()->refCount;
    stack.sp = VM_Push(stack.sp, text.holder());
    stack.sp = DoConv(ConvWord(S, V), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopValue().str, text.holder());
    EXPECT_EQ(text.holder()->refCount, 2);
    stack.ReleaseTopValue();
}

TEST_F(Conversions, VariablesConvertThroughTheArgumentRules)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool expected;
    };
    // The match is case sensitive: the text true gives 1 and True gives 0.
    const Case cases[] = {{"exactly true", "true", true}, {"other case", "True", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStack stack;
        stack.StringValue(c.text);
        stack.sp = DoConv(ConvWord(V, B), stack.sp, nullptr, nullptr);
        // The 16-byte variable must be replaced by a 4-byte item. Without this check a wrong sp
        // could still show a plausible number on top.
        ASSERT_EQ(stack.Depth(), 4);
        EXPECT_EQ(stack.TopInt32(), c.expected ? 1 : 0);
    }

    TestStack stack;
    stack.Value(Int32(9));
    stack.sp = DoConv(ConvWord(V, D), stack.sp, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(stack.TopDouble(), 9);
    stack.sp += 8;
    // Even a conversion from variable to variable changes the item: the int32 value 9 comes out as
    // a real.
    stack.Value(Int32(9));
    stack.sp = DoConv(ConvWord(V, V), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopValue().kind, kKindReal);
    stack.sp += 16;
    // As text the real 2.5 gets two decimals and becomes 2.50.
    stack.Value(Real(2.5));
    stack.sp = DoConv(ConvWord(V, S), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopString(), "2.50");
    stack.ReleaseTopString();
    // Undefined converts to false without an error, although the table below has it refused when
    // the target is a double.
    stack.Value(MakeValue(kKindUndefined));
    stack.sp = DoConv(ConvWord(V, B), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopInt32(), 0);
    stack.sp += 4;

    struct ErrorCase
    {
        RValue value;
        uint32_t target;
        const char* error;
    };
    RValue array = Array(CreateArrayObject());
    // The kind of the value picks the message: undefined and null share one, while an unset
    // variable, an array and a vec3 each have their own.
    const ErrorCase errors[] = {
        {MakeValue(kKindUnset), D, "DoConv :1: Could not find variable"},
        {MakeValue(kKindUndefined), D, "DoConv :1: illegal undefined/null use"},
        {MakeValue(kKindNull), I, "DoConv :1: illegal undefined/null use"},
        {array, D, "DoConv :1: illegal array use"},
        {MakeValue(kKindVec3), D, "DoConv :1: Malformed variable"},
    };
    for (const ErrorCase& e : errors)
    {
        SCOPED_TRACE(e.error);
        RValue item{};
        // The stack gets a counted copy, so whatever the handler does with its operand, the test's
        // own reference to the array stays until FreeValue at the end.
        InitValueCopy(&item, &e.value);
        TestStack refused;
        refused.Value(item);
        EXPECT_EQ(ErrorOf([&] { DoConv(ConvWord(V, e.target), refused.sp, nullptr, nullptr); }),
                  e.error);
    }
    FreeValue(&array);
}

TEST_F(Conversions, ValueFormsGiveTruthOrNumber)
{
    TestStack stack;
    // Mode 1 asks whether the value is true, and the text x is. The plain conversion to bool is
    // stricter and gave 0 for the text True.
    stack.StringValue("x");
    stack.sp = DoConv(ConvWord(V, 0, 1), stack.sp, nullptr, nullptr);
    ASSERT_EQ(stack.Depth(), 4);
    EXPECT_EQ(stack.TopInt32(), 1);
    stack.sp += 4;
    // Spaces around the number are skipped and hexadecimal is read: 0x1F is 1 * 16 + 15 = 31. Mode
    // 2 leaves a 16-byte variable, not a typed item.
    stack.StringValue(" 0x1F ");
    stack.sp = DoConv(ConvWord(V, 0, 2), stack.sp, nullptr, nullptr);
    ASSERT_EQ(stack.Depth(), 16);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, 31);
    stack.sp += 16;

    RValue array = Array(CreateArrayObject());
    stack.Value(array);
    EXPECT_EQ(ErrorOf([&] { DoConv(ConvWord(V, 0, 2), stack.sp, nullptr, nullptr); }),
              "DoConv - could not convert expr to a number");

    SuppressedErrorScope quiet;
    TestStack unset;
    unset.Value(MakeValue(kKindUnset));
    // An unset operand is refused before the stack is touched: the sp that comes back is the one
    // passed in, and the error waits as the pending message.
    EXPECT_EQ(DoConv(ConvWord(V, 0, 1), unset.sp, nullptr, nullptr), unset.sp);
    EXPECT_EQ(PendingMessage(), "could not find lhs variable on conv");
}

TEST_F(Comparisons, NumbersCompareWithinTheEpsilon)
{
    struct Case
    {
        const char* name;
        uint32_t relation;
        uint32_t leftType;
        double left;
        uint32_t rightType;
        double right;
        bool expected;
    };
    // The NaN rows do not follow the IEEE rules: two NaN count as unequal and also as greater,
    // while NaN != 1 is false.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The difference of two infinities is NaN, so a test of the difference against the epsilon
    // cannot by itself find them equal. The row pins that they are.
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"0.1 + 0.2 == 0.3", kSetEqual, D, 0.1 + 0.2, D, 0.3, true},
        {"within epsilon is not less", kSetLess, D, 1.0, D, 1.000001, false},
        {"outside epsilon", kSetLess, D, 1.0, D, 1.001, true},
        {"<= within epsilon above", kSetLessEqual, D, 1.000001, D, 1.0, true},
        {">=", kSetGreaterEqual, I, 2, D, 2.0000001, true},
        {">", kSetGreater, L, 3, I, 2, true},
        {"!=", kSetNotEqual, I, 3, I, 3, false},
        {"bool with int32", kSetEqual, B, 1, I, 1, true},
        {"both infinite", kSetEqual, D, inf, D, inf, true},
        {"both NaN are unequal", kSetNotEqual, D, nan, D, nan, true},
        {"both NaN are greater", kSetGreater, D, nan, D, nan, true},
        {"one NaN", kSetNotEqual, D, nan, D, 1, false},
        {"int64 exactly", kSetEqual, L, 9007199254740993.0, L, 9007199254740992.0, false},
        // Pairs without a rule: only != holds.
        {"float with a number", kSetEqual, F, 1, D, 1, false},
        {"float !=", kSetNotEqual, F, 1, D, 1, true},
        {"int64 with bool", kSetEqual, L, 1, B, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStack stack;
        // 9007199254740993 is 2^53 + 1, which no double can hold: taken from the table it would
        // round to 2^53 and equal the other side. The operands are therefore pushed as integers.
        // Another row with two int64 types would get these same operands, whatever its own numbers
        // say.
        if (c.leftType == L && c.rightType == L)
        {
            stack.Int64(9007199254740993);
            stack.Int64(9007199254740992);
        }
        else
        {
            stack.Item(c.leftType, c.left);
            stack.Item(c.rightType, c.right);
        }
        // The right operand is pushed last and lies on top, so its type comes first in the word.
        stack.sp =
            DoSet(OpWord(kOpSet, c.rightType, c.leftType, c.relation), stack.sp, nullptr, nullptr);
        ASSERT_EQ(stack.Depth(), 4);
        EXPECT_EQ(stack.TopInt32(), c.expected ? 1 : 0);
    }
}

TEST_F(Comparisons, TextsAndReferences)
{
    struct Case
    {
        const char* name;
        uint32_t relation;
        const char* left;
        const char* right;
        bool expected;
    };
    // Bytes compare as unsigned: 0xC3 is 195 and above the 97 of the letter a, while as a signed
    // char it would be -61 and turn the order around. A missing text sorts above the text a, and
    // the last two rows check this from either side.
    const Case cases[] = {
        {"equal texts", kSetEqual, "abc", "abc", true},
        {"unsigned bytes", kSetLess, "a", "\xC3\xA9", true},
        {"prefix is less", kSetLess, "ab", "abc", true},
        {"missing equals empty", kSetEqual, nullptr, "", true},
        {"missing is above text", kSetGreater, nullptr, "a", true},
        {"text below missing", kSetLess, "a", nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStack stack;
        stack.String(c.left);
        stack.String(c.right);
        stack.sp = DoSet(OpWord(kOpSet, S, S, c.relation), stack.sp, nullptr, nullptr);
        ASSERT_EQ(stack.Depth(), 4);
        EXPECT_EQ(stack.TopInt32(), c.expected ? 1 : 0);
    }

    // A text with a number is parsed by the number's type.
    TestStack mixed;
    mixed.String("2.5");
    mixed.Double(2.5);
    mixed.sp = DoSet(OpWord(kOpSet, D, S, kSetEqual), mixed.sp, nullptr, nullptr);
    EXPECT_EQ(mixed.TopInt32(), 1);
    mixed.sp += 4;
    // The relation decides what an unreadable text does. With != the pair is simply unequal and
    // the result is 1; with < the same operands raise the parse error.
    mixed.Int32(3);
    mixed.String("abc");
    mixed.sp = DoSet(OpWord(kOpSet, S, I, kSetNotEqual), mixed.sp, nullptr, nullptr);
    EXPECT_EQ(mixed.TopInt32(), 1);
    mixed.sp += 4;
    mixed.Int32(3);
    mixed.String("abc");
    EXPECT_EQ(ErrorOf([&] { DoSet(OpWord(kOpSet, S, I, kSetLess), mixed.sp, nullptr, nullptr); }),
              "unable to convert string \"abc\" to int64");

    // References by identity; arrays only with == and !=.
    RValue array = Array(CreateArrayObject());
    // DoSet consumes its operands, so each one pushed is a counted copy and the array itself stays
    // with the test.
    RValue copy{};
    InitValueCopy(&copy, &array);
    RValue second{};
    InitValueCopy(&second, &array);
    TestStack refs;
    refs.Value(copy);
    refs.Value(second);
    refs.sp = DoSet(OpWord(kOpSet, V, V, kSetEqual), refs.sp, nullptr, nullptr);
    EXPECT_EQ(refs.TopInt32(), 1);
    refs.sp += 4;
    RValue third{};
    InitValueCopy(&third, &array);
    refs.Value(third);
    refs.Double(1);
    EXPECT_EQ(ErrorOf([&] { DoSet(OpWord(kOpSet, D, V, kSetLess), refs.sp, nullptr, nullptr); }),
              "illegal array use");
    // Three copies were pushed, two for the == and one for the refused <. A count of 1 shows that
    // both paths released theirs; a missed release would leave 2 or more.
    EXPECT_EQ(array.arr->refCount, 1);
    FreeValue(&array);

    TestStack undefinedPair;
    // Two undefined values satisfy <=, and the pair is not refused as an undefined use.
    undefinedPair.Value(MakeValue(kKindUndefined));
    undefinedPair.Value(MakeValue(kKindUndefined));
    undefinedPair.sp =
        DoSet(OpWord(kOpSet, V, V, kSetLessEqual), undefinedPair.sp, nullptr, nullptr);
    EXPECT_EQ(undefinedPair.TopInt32(), 1);

    TestStack malformed;
    malformed.Value(MakeValue(kKindVec3));
    malformed.Double(1);
    EXPECT_EQ(
        ErrorOf([&] { DoSet(OpWord(kOpSet, D, V, kSetEqual), malformed.sp, nullptr, nullptr); }),
        "DoSet :2: Malformed variable");
}

TEST_F(Comparisons, ValueRelations)
{
    // Relations 7 to 15 are written as bare numbers here: 7 to 10 order two values, 12 and 13 are
    // loose equality, 14 and 15 the strict one. Relation 11 is the 'in' operator, which appears
    // only among the unset cases below.
    struct Case
    {
        const char* name;
        uint32_t relation;
        RValue left;
        RValue right;
        bool expected;
    };
    // NaN < 1 and NaN >= 1 are both false under these relations, so neither can be worked out by
    // negating the other.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"7 <", 7, Real(1), Real(2), true},
        {"8 >", 8, Real(1), Real(2), false},
        {"9 <=", 9, Real(2), Real(2), true},
        {"10 >=", 10, Real(1), Real(2), false},
        {"NaN makes < false", 7, Real(nan), Real(1), false},
        {"NaN makes >= false", 10, Real(nan), Real(1), false},
        {"12 == loose", 12, Real(1), Bool(true), true},
        {"13 !=", 13, Real(1), Int32(1), false},
        {"14 === numbers", 14, Real(1), Int64(1), true},
        {"15 !== kinds", 15, Real(1), MakeValue(kKindUndefined), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStack stack;
        stack.Value(c.left);
        stack.Value(c.right);
        stack.sp = DoSet(OpWord(kOpSet, V, V, c.relation), stack.sp, nullptr, nullptr);
        ASSERT_EQ(stack.Depth(), 4);
        EXPECT_EQ(stack.TopInt32(), c.expected ? 1 : 0);
    }

    // Strings compare as texts under the value relations.
    TestStack texts;
    texts.StringValue("b");
    texts.StringValue("a");
    texts.sp = DoSet(OpWord(kOpSet, V, V, 8), texts.sp, nullptr, nullptr);
    EXPECT_EQ(texts.TopInt32(), 1);

    SuppressedErrorScope quiet;
    const RValue unset = MakeValue(kKindUnset);
    const RValue one = Real(1);
    bool result = true;
    struct UnsetCase
    {
        uint32_t relation;
        // True when the left operand is the unset one. The other operand is then the real value 1,
        // so only one side can cause the error.
        bool left;
        const char* message;
    };
    const UnsetCase unsetCases[] = {
        {7, true, "could not find lhs variable on assignment"},
        {11, true, "could not find variable before 'in'"},
        {11, false, "could not find variable after 'in'"},
        {12, true, "could not find variable before comparison"},
        {13, false, "could not find variable after comparison"},
        {14, true, "could not find variable before '==='/'!=='"},
        {15, false, "could not find variable after '==='/'!=='"},
    };
    for (const UnsetCase& u : unsetCases)
    {
        SCOPED_TRACE(u.message);
        // Called without a stack: the status tells that an error was raised, and the suppressed
        // scope keeps it pending so that its text can be read afterwards.
        EXPECT_EQ(CompareValuesByRelation(u.relation, u.left ? &unset : &one,
                                          u.left ? &one : &unset, &result),
                  ValueOpStatus::Thrown);
        EXPECT_EQ(PendingMessage(), u.message);
    }
}

}  // namespace convert_compare_test
