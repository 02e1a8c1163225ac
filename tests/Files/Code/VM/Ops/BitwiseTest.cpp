/*
 * Checks the quotient, remainder, bitwise, shift, negation and complement handlers. Two-operand
 * handlers mostly go through RunCases, which pushes both items, runs the handler and compares the
 * one item left; errors are tested apart by their text. DoNeg and DoNot can rewrite the top item
 * in place, so their test keeps one stack and steps the pointer past a finished item by its size.
 */
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VM/VMOperatorsCore.h"
#include "VMOpsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bitwise_test
{

using namespace runner;
using namespace runner::test;

namespace
{

class IntegerOps : public VMOpsTest
{};

struct Case
{
    const char* name = nullptr;
    Handler handler = nullptr;
    uint32_t opcode = 0;
    uint32_t leftType = 0;
    double left = 0.0;
    uint32_t rightType = 0;
    double right = 0.0;
    uint32_t resultType = 0;
    double expected = 0.0;
    // Passed as the last argument of OpWord. In the shift rows it makes a right shift fill with
    // zeros instead of the sign; rows that leave it out get false.
    bool bit15 = false;
};

void RunCases(const Case* cases, size_t count)
{
    for (size_t n = 0; n < count; ++n)
    {
        const Case& c = cases[n];
        SCOPED_TRACE(c.name);
        TestStack stack;
        stack.Item(c.leftType, c.left);
        stack.Item(c.rightType, c.right);
        stack.sp = c.handler(OpWord(c.opcode, c.rightType, c.leftType, 0, c.bit15), stack.sp,
                             nullptr, nullptr);
        ExpectOnlyItem(stack, c.resultType, c.expected);
    }
}

}  // namespace

TEST_F(IntegerOps, RemGivesTheTruncatedQuotient)
{
    // Flooring would turn -7 by 2 into -4, but the fraction is dropped and the result is -3. A
    // double by an int64 gives an int64 here, whereas DoMod gives a double for that pair.
    const Case cases[] = {
        {"i,i toward zero", DoRem, kOpRem, I, -7, I, 2, I, -3},
        {"d,d", DoRem, kOpRem, D, 7.9, D, 2.5, D, 3},
        {"d,l gives int64", DoRem, kOpRem, D, 9.5, L, 2, L, 4},
        {"i,l", DoRem, kOpRem, I, 9, L, 4, L, 2},
        // The int64 by int32 quotient fills the whole 8-byte item.
        {"l,i widened", DoRem, kOpRem, L, -9000000000.0, I, 2, L, -4500000000.0},
        {"l,d", DoRem, kOpRem, L, 9, D, 2, D, 4},
    };
    RunCases(cases, std::size(cases));

    // The divisor 0.5 is truncated to 0 before the division, so this raises the error although
    // neither operand is zero.
    TestStack stack;
    stack.Double(7.5);
    stack.Double(0.5);
    EXPECT_EQ(ErrorOf([&] { DoRem(OpWord(kOpRem, D, D), stack.sp, nullptr, nullptr); }),
              "DoRem :: Divide by zero");
}

TEST_F(IntegerOps, ModTakesTheSignOfTheDividend)
{
    // Doubles keep their fractions here: 7.5 by 2 leaves 1.5. The remainder of -2147483648 by -1
    // is 0, but the plain C++ operator leaves it undefined because the quotient does not fit, so
    // it has its own row.
    const Case cases[] = {
        {"i,i", DoMod, kOpMod, I, -7, I, 2, I, -1},
        {"d,d fmod", DoMod, kOpMod, D, 7.5, D, 2, D, 1.5},
        {"d,l is a double", DoMod, kOpMod, D, -7.5, L, 2, D, -1.5},
        {"l,i is an int64", DoMod, kOpMod, L, 10, I, 4, L, 2},
        {"minimum by -1", DoMod, kOpMod, I, -2147483648.0, I, -1, I, 0},
    };
    RunCases(cases, std::size(cases));

    struct ErrorCase
    {
        uint32_t leftType;
        double left;
        uint32_t rightType;
        double right;
        const char* error;
    };
    // A double divisor close to zero counts as zero: 1e-11 is refused although fmod could work
    // with it.
    const ErrorCase errors[] = {
        {D, 1, D, 1e-11, "DoMod :: Divide by zero"},
        {I, 1, I, 0, "DoMod :: Divide by zero"},
        {L, 1, I, 0, "DoMod :: Divide by zero"},
        {B, 1, I, 1, "DoMod :: Execution Error"},
    };
    for (const ErrorCase& e : errors)
    {
        SCOPED_TRACE(e.error);
        TestStack stack;
        stack.Item(e.leftType, e.left);
        stack.Item(e.rightType, e.right);
        EXPECT_EQ(ErrorOf([&] {
                      DoMod(OpWord(kOpMod, e.rightType, e.leftType), stack.sp, nullptr, nullptr);
                  }),
                  e.error);
    }
}

TEST_F(IntegerOps, BitwiseOperationsByPair)
{
    // 12 and 10 are 1100 and 1010 in binary, so their and is 1000, or 8. The int32 -1 must widen
    // with its sign: -1 xor 1 is then -2, where zero filling would give 4294967294.
    const Case cases[] = {
        {"and i,i", DoAnd, kOpAnd, I, 12, I, 10, I, 8},
        {"or d,d truncates", DoOr, kOpOr, D, 12.9, D, 3.2, D, 15},
        {"xor i,l sign-extends", DoXor, kOpXor, I, -1, L, 1, L, -2},
        {"and of bools", DoAnd, kOpAnd, B, 1, B, 0, B, 0},
        {"or of bools", DoOr, kOpOr, B, 0, B, 1, B, 1},
        {"xor true true", DoXor, kOpXor, B, 1, B, 1, B, 0},
        {"xor true false", DoXor, kOpXor, B, 1, B, 0, B, 1},
        {"xor false false", DoXor, kOpXor, B, 0, B, 0, B, 0},
        {"or d,b", DoOr, kOpOr, D, 4, B, 1, D, 5},
        {"or b,d", DoOr, kOpOr, B, 1, D, 2, D, 3},
    };
    RunCases(cases, std::size(cases));

    // DoOr accepts a double with a bool, but DoAnd refuses the same pair.
    TestStack stack;
    stack.Double(4);
    stack.Bool(true);
    EXPECT_EQ(ErrorOf([&] { DoAnd(OpWord(kOpAnd, B, D), stack.sp, nullptr, nullptr); }),
              "DoAnd :: Execution Error");
}

TEST_F(IntegerOps, ShiftsTakeTheCountModuloTheirWidth)
{
    // 33 modulo 32 is 1, so 1 becomes 2. A count of 40 works on an int32 because an int64 count
    // widens the shift to 64 bits. Shifting -8 right by 1 gives -4 with the sign kept; filling
    // with a zero bit gives 0x7FFFFFFC, which is 2147483644.
    const Case cases[] = {
        {"shl i,i modulo 32", DoShl, kOpShl, I, 1, I, 33, I, 2},
        {"shl l,i modulo 64", DoShl, kOpShl, L, 1, I, 65, L, 2},
        {"shl i,l is 64-bit", DoShl, kOpShl, I, 1, L, 40, L, 1099511627776.0},
        {"shl d,i", DoShl, kOpShl, D, 3.7, I, 2, D, 12},
        {"shr i,i arithmetic", DoShr, kOpShr, I, -8, I, 1, I, -4},
        {"shr i,i clearing the sign", DoShr, kOpShr, I, -8, I, 1, I, 2147483644, true},
        {"shr l,l", DoShr, kOpShr, L, -16, L, 2, L, -4},
        // A double result reads the 64-bit result as unsigned.
        {"shr d,i", DoShr, kOpShr, D, -8, I, 1, D, 18446744073709551612.0},
        {"shr d,i clearing the sign", DoShr, kOpShr, D, -8, I, 1, D, 9223372036854775804.0, true},
        // An int32 shift with a double count reads the 32-bit result as unsigned.
        {"shr i,d", DoShr, kOpShr, I, -8, D, 1, D, 4294967292.0},
    };
    RunCases(cases, std::size(cases));
}

TEST_F(IntegerOps, OperandErrorsNameTheOperationAndTheSide)
{
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    int dummy = 0;
    struct ErrorCase
    {
        const char* name;
        Handler handler;
        uint32_t opcode;
        bool onRight;
        RValue value;
        const char* error;
    };
    // The number in a text is 1 for the right operand and 2 for the left; the DoShl text for an
    // array carries none.
    const ErrorCase cases[] = {
        {"mod left array", DoMod, kOpMod, false, Array(array), "DoMod :2: illegal array use"},
        {"and right pointer", DoAnd, kOpAnd, true, Pointer(&dummy),
         "DoAnd :1: illegal pointer use"},
        {"or left undefined", DoOr, kOpOr, false, MakeValue(kKindUndefined),
         "DoOr :2: undefined value"},
        {"xor right null", DoXor, kOpXor, true, MakeValue(kKindNull),
         "DoXor :1: Malformed variable"},
        {"shl right marker", DoShl, kOpShl, true, Array(array), "DoShl :: illegal array use"},
        {"shr right", DoShr, kOpShr, true, Array(array), "DoShr :1: illegal array use"},
        {"rem left", DoRem, kOpRem, false, Pointer(&dummy), "DoRem :2: illegal pointer use"},
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorWithVariableOperand(c.handler, c.opcode, c.onRight, c.value, I), c.error);
    }
    // Three rows used the array and their refusals gave back what they took, so one count is left
    // for FreeValue.
    EXPECT_EQ(array->refCount, 1);
    RValue held = Array(array);
    FreeValue(&held);

    // A string operand that does not parse is the runtime error first.
    TestStack stack;
    stack.String("nope");
    stack.Int32(1);
    EXPECT_EQ(ErrorOf([&] { DoShl(OpWord(kOpShl, I, S), stack.sp, nullptr, nullptr); }),
              "unable to convert string \"nope\" to float");
    // One that does is a double.
    TestStack parsed;
    parsed.String("6");
    parsed.Int32(3);
    parsed.sp = DoAnd(OpWord(kOpAnd, I, S), parsed.sp, nullptr, nullptr);
    ASSERT_EQ(parsed.Depth(), 8);
    EXPECT_DOUBLE_EQ(parsed.TopDouble(), 2);
}

TEST_F(IntegerOps, VariableOperandsGiveVariableResults)
{
    TestStack stack;
    stack.Value(Int32(12));
    stack.Value(Real(10));
    stack.sp = DoAnd(OpWord(kOpAnd, V, V), stack.sp, nullptr, nullptr);
    ASSERT_EQ(stack.Depth(), 16);
    EXPECT_EQ(stack.TopValue().kind, kKindReal);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, 8);

    TestStack bools;
    // The instruction word calls this item an int32: a pushed bool fills the same 4 bytes, so true
    // is read as 1.
    bools.Bool(true);
    bools.Value(Int64(3));
    bools.sp = DoRem(OpWord(kOpRem, V, I), bools.sp, nullptr, nullptr);
    // int32 1 by int64 3: an int64 quotient 0 as an int64 value.
    EXPECT_EQ(bools.TopValue().kind, kKindInt64);
    EXPECT_EQ(bools.TopValue().i64, 0);
}

TEST_F(IntegerOps, NegAndNotInPlace)
{
    TestStack stack;
    stack.Double(2.5);
    EXPECT_EQ(DoNeg(OpWord(kOpNeg, D, 0), stack.sp, nullptr, nullptr), stack.sp);
    EXPECT_DOUBLE_EQ(stack.TopDouble(), -2.5);
    // The stack grows downward, so adding an item's size pops it: 8 for a double or int64, 4 for
    // an int32 or bool, 16 for a variable.
    stack.sp += 8;
    stack.Bool(true);
    DoNeg(OpWord(kOpNeg, B, 0), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopInt32(), -1);
    // Works on the -1 that DoNeg just left in the slot, now typed as an int32; flipping its bits
    // gives 0.
    DoNot(OpWord(kOpNot, I, 0), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopInt32(), 0);
    stack.sp += 4;
    stack.Bool(false);
    // A bool is inverted logically, so false gives 1; flipping the bits of 0 would give -1.
    DoNot(OpWord(kOpNot, B, 0), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopInt32(), 1);
    stack.sp += 4;
    stack.Double(5.7);
    // 5.7 is cut to 5, and the complement of 5 is -6.
    DoNot(OpWord(kOpNot, D, 0), stack.sp, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(stack.TopDouble(), -6);
    stack.sp += 8;
    stack.Int64(0);
    DoNot(OpWord(kOpNot, L, 0), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopInt64(), -1);
    stack.sp += 8;

    // A bool variable keeps its kind when negated.
    stack.Value(Bool(true));
    DoNeg(OpWord(kOpNeg, V, 0), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopValue().kind, kKindBool);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, -1);
    stack.sp += 16;

    // A string item becomes a real variable.
    stack.String("4");
    // The string item gives way to a 16-byte variable, so the returned pointer must be taken over
    // before the depth is measured.
    stack.sp = DoNeg(OpWord(kOpNeg, S, 0), stack.sp, nullptr, nullptr);
    ASSERT_EQ(stack.Depth(), 16);
    EXPECT_EQ(stack.TopValue().kind, kKindReal);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, -4);
    stack.sp += 16;
    stack.StringValue("3");
    // The text "3" is read as a number, whose complement is -4.
    stack.sp = DoNot(OpWord(kOpNot, V, 0), stack.sp, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, -4);
    stack.sp += 16;

    int dummy = 0;
    TestStack refused;
    refused.Value(Pointer(&dummy));
    EXPECT_EQ(ErrorOf([&] { DoNeg(OpWord(kOpNeg, V, 0), refused.sp, nullptr, nullptr); }),
              "DoNeg :1: illegal pointer use");
    // refused.sp was not changed, so DoNot gets the same pointer item. It answers with its general
    // text where DoNeg names the pointer.
    EXPECT_EQ(ErrorOf([&] { DoNot(OpWord(kOpNot, V, 0), refused.sp, nullptr, nullptr); }),
              "DoNot :: Malformed variable");
}

}  // namespace bitwise_test
