/*
 * Checks DoAdd, DoSub, DoMul and DoDiv by calling the handlers directly on a small test stack. A
 * table row gives two operands, pushed left first; OpWord packs the opcode and both types, and the
 * handler returns the new stack pointer. Plain results are compared by type and value through
 * RunCase, refusals by the exact text that ErrorOf catches. Variable operands have tests of their
 * own, which also check that reference counts return to where they began.
 */
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VM/VMOperatorsCore.h"
#include "VMOpsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace arithmetic_test
{

using namespace runner;
using namespace runner::test;

namespace
{

class TypedArithmetic : public VMOpsTest
{};

// The tables fill this by position, so the field order matters. Integers travel in number too: a
// double holds whole numbers exactly up to 2^53, enough for 9000000000.
struct Operand
{
    uint32_t type = 0;
    double number = 0.0;
    const char* text = nullptr;
};

struct Case
{
    const char* name = nullptr;
    Handler handler = nullptr;
    uint32_t opcode = 0;
    Operand left;
    Operand right;
    uint32_t resultType = 0;     // the plain item left on the stack
    double number = 0.0;         // expected number (int results compared exactly)
    const char* text = nullptr;  // expected string result
};

// Pushes left then right, runs the handler and checks the one item left.
void RunCase(const Case& c)
{
    SCOPED_TRACE(c.name);
    TestStack stack;
    stack.Item(c.left.type, c.left.number, c.left.text);
    stack.Item(c.right.type, c.right.number, c.right.text);
    // The right type goes in before the left, the reverse of the push order. Swapped, the row
    // "d+s" would be read as "s+d", which is refused.
    const uint32_t word = OpWord(c.opcode, c.right.type, c.left.type);
    // Operand and result sizes can differ, so the returned pointer must replace the old one before
    // the stack is checked.
    stack.sp = c.handler(word, stack.sp, nullptr, nullptr);
    ExpectOnlyItem(stack, c.resultType, c.number, c.text);
}

}  // namespace

// A double on either side gives a double, otherwise an int64 on either side gives an int64. A
// string to the right of a number takes the number's type, and two strings are joined.
TEST_F(TypedArithmetic, AddTakesItsResultTypeFromThePair)
{
    // An int32 sum wraps: 2147483647 + 1 becomes -2147483648. With an int64 partner the sum is
    // made in 64 bits, so 2 + 5000000000 stays exact.
    const Case cases[] = {
        {"d+d", DoAdd, kOpAdd, {D, 1.25}, {D, 2.5}, D, 3.75},
        {"d+i", DoAdd, kOpAdd, {D, 1.5}, {I, 2}, D, 3.5},
        {"i+d", DoAdd, kOpAdd, {I, 2}, {D, 0.25}, D, 2.25},
        {"i+i wraps", DoAdd, kOpAdd, {I, 2147483647}, {I, 1}, I, -2147483648.0},
        {"i+l", DoAdd, kOpAdd, {I, 2}, {L, 5000000000.0}, L, 5000000002.0},
        {"l+i", DoAdd, kOpAdd, {L, 5000000000.0}, {I, -1}, L, 4999999999.0},
        {"l+l", DoAdd, kOpAdd, {L, 1}, {L, 2}, L, 3},
        {"l+d", DoAdd, kOpAdd, {L, 1}, {D, 0.5}, D, 1.5},
        // The parsed string is truncated to an int32 before a double adds it.
        {"d+s", DoAdd, kOpAdd, {D, 1.5}, {S, 0, "2.7"}, D, 3.5},
        {"i+s", DoAdd, kOpAdd, {I, 1}, {S, 0, "41"}, I, 42},
        {"l+s", DoAdd, kOpAdd, {L, 1}, {S, 0, "9000000000"}, L, 9000000001.0},
        {"s+s", DoAdd, kOpAdd, {S, 0, "ab"}, {S, 0, "cd"}, S, 0, "abcd"},
        {"missing text counts as empty", DoAdd, kOpAdd, {S, 0, nullptr}, {S, 0, "x"}, S, 0, "x"},
    };
    for (const Case& c : cases)
    {
        RunCase(c);
    }
}

// Unlike in addition, a string in a subtraction or division is read as a double: "10.5" - 3 keeps
// its fraction and gives 7.5. Multiplication repeats a string on the right, with the left number
// as the count.
TEST_F(TypedArithmetic, SubMulAndDivOverTheNumberPairs)
{
    // A double division by zero gives infinity, while an integer division by zero raises an error
    // in the refusal test.
    const double inf = std::numeric_limits<double>::infinity();
    // 65536 * 65536 is 2^32, whose low 32 bits are 0, so the int32 product is 0 while the int64
    // one is 4294967296. The quotient of -2147483648 by -1 does not fit an int32 and wraps back;
    // plain C++ division would be undefined there.
    const Case cases[] = {
        {"d-i", DoSub, kOpSub, {D, 5.5}, {I, 2}, D, 3.5},
        {"i-i wraps", DoSub, kOpSub, {I, -2147483648.0}, {I, 1}, I, 2147483647},
        {"i-l", DoSub, kOpSub, {I, 1}, {L, 3}, L, -2},
        {"s-i parses the string", DoSub, kOpSub, {S, 0, "10.5"}, {I, 3}, D, 7.5},
        {"i*i wraps", DoMul, kOpMul, {I, 65536}, {I, 65536}, I, 0},
        {"l*i", DoMul, kOpMul, {L, 65536}, {I, 65536}, L, 4294967296.0},
        {"d*l", DoMul, kOpMul, {D, 0.5}, {L, 8}, D, 4},
        {"i*s repeats", DoMul, kOpMul, {I, 3}, {S, 0, "ab"}, S, 0, "ababab"},
        {"d*s truncates the count", DoMul, kOpMul, {D, 2.9}, {S, 0, "xy"}, S, 0, "xyxy"},
        {"count 0 gives an empty text", DoMul, kOpMul, {I, 0}, {S, 0, "ab"}, S, 0, ""},
        {"negative count", DoMul, kOpMul, {I, -2}, {S, 0, "ab"}, S, 0, ""},
        {"i/i truncates", DoDiv, kOpDiv, {I, 7}, {I, 2}, I, 3},
        {"i/i toward zero", DoDiv, kOpDiv, {I, -7}, {I, 2}, I, -3},
        {"l/i", DoDiv, kOpDiv, {L, 9000000000.0}, {I, 2}, L, 4500000000.0},
        {"minimum by -1 wraps", DoDiv, kOpDiv, {I, -2147483648.0}, {I, -1}, I, -2147483648.0},
        {"d/d by zero", DoDiv, kOpDiv, {D, 1}, {D, 0}, D, inf},
        {"i/d", DoDiv, kOpDiv, {I, 1}, {D, 4}, D, 0.25},
        {"s/s parses both", DoDiv, kOpDiv, {S, 0, "9"}, {S, 0, "2"}, D, 4.5},
    };
    for (const Case& c : cases)
    {
        RunCase(c);
    }
}

TEST_F(TypedArithmetic, RefusedPairsRaiseTheirTexts)
{
    struct ErrorCase
    {
        const char* name;
        Handler handler;
        uint32_t opcode;
        Operand left;
        Operand right;
        const char* error;
    };
    // Order counts: "d+s" is accepted but "s+d" is not, and "i*s" repeats where "s*i" is refused.
    // Texts must match exactly, including "DoSub::" with no space before the colons.
    const ErrorCase cases[] = {
        {"s+d", DoAdd, kOpAdd, {S, 0, "a"}, {D, 1}, "DoAdd :: Execution Error"},
        {"float in add", DoAdd, kOpAdd, {F, 1}, {D, 1}, "DoAdd :: Execution Error"},
        {"bool in add", DoAdd, kOpAdd, {I, 1}, {B, 1}, "DoAdd :: Execution Error"},
        {"sub of bools", DoSub, kOpSub, {B, 1}, {B, 1}, "DoSub:: Execution Error"},
        {"s*i", DoMul, kOpMul, {S, 0, "a"}, {I, 2}, "DoMul :: Execution Error"},
        {"l*s", DoMul, kOpMul, {L, 2}, {S, 0, "a"}, "DoMul :: Execution Error"},
        {"float div", DoDiv, kOpDiv, {F, 1}, {I, 2}, "DoDiv :: Execution Error"},
        {"i/0", DoDiv, kOpDiv, {I, 7}, {I, 0}, "DoDiv :: Divide by zero"},
        {"l/0", DoDiv, kOpDiv, {L, 7}, {I, 0}, "DoDiv :: Divide by zero"},
        // The parse error is the runtime error; it comes before the engine's own text.
        {"sub of a word",
         DoSub,
         kOpSub,
         {S, 0, "abc"},
         {I, 1},
         "unable to convert string \"abc\" to float"},
        {"d+s that does not parse",
         DoAdd,
         kOpAdd,
         {D, 1},
         {S, 0, "x"},
         "unable to convert string \"x\" to float"},
        {"i+s that does not parse",
         DoAdd,
         kOpAdd,
         {I, 1},
         {S, 0, "x"},
         "unable to convert string \"x\" to int64"},
    };
    for (const ErrorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStack stack;
        stack.Item(c.left.type, c.left.number, c.left.text);
        stack.Item(c.right.type, c.right.number, c.right.text);
        const uint32_t word = OpWord(c.opcode, c.right.type, c.left.type);
        EXPECT_EQ(ErrorOf([&] { c.handler(word, stack.sp, nullptr, nullptr); }), c.error);
    }
}

TEST_F(TypedArithmetic, AFailedParseWithErrorsSuppressedAddsWhatTheParserGave)
{
    // Must stay alive while the handler runs: inside it a failed parse records the error and the
    // addition carries on.
    SuppressedErrorScope quiet;
    TestStack stack;
    stack.Double(1.5);
    stack.String("x");
    stack.sp = DoAdd(OpWord(kOpAdd, S, D), stack.sp, nullptr, nullptr);
    // The string is gone and one 8-byte double remains. "x" counted as 0, so the sum is 1.5 + 0.
    ASSERT_EQ(stack.Depth(), 8);
    EXPECT_DOUBLE_EQ(stack.TopDouble(), 1.5);
    EXPECT_TRUE(g_errorPending);
}

TEST_F(TypedArithmetic, AVariableOperandMakesTheResultAVariable)
{
    struct VarCase
    {
        const char* name;
        Handler handler;
        uint32_t opcode;
        RValue left;
        RValue right;
        uint32_t kind;
        double number;
    };
    // The kinds inside the variables decide the result kind. A bool counts as 1.0, so true + 2 is
    // a real 3 and not an int32.
    const VarCase cases[] = {
        {"real + real", DoAdd, kOpAdd, Real(1.5), Real(2), kKindReal, 3.5},
        {"bool counts as a double", DoAdd, kOpAdd, Bool(true), Int32(2), kKindReal, 3},
        {"int32 kinds", DoMul, kOpMul, Int32(6), Int32(7), kKindInt32, 42},
        {"int64 kinds", DoSub, kOpSub, Int64(10), Int32(3), kKindInt64, 7},
    };
    for (const VarCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStack stack;
        stack.Value(c.left);
        stack.Value(c.right);
        stack.sp = c.handler(OpWord(c.opcode, kVMTypeVariable, kVMTypeVariable), stack.sp, nullptr,
                             nullptr);
        ASSERT_EQ(stack.Depth(), 16);
        const RValue top = stack.TopValue();
        ASSERT_EQ(GetValueKind(&top), c.kind);
        EXPECT_DOUBLE_EQ(NumberOfValue(&top), c.number);
    }

    // A plain item with a variable: still a variable result.
    TestStack stack;
    stack.Int32(2);
    stack.Value(Int32(3));
    stack.sp = DoAdd(OpWord(kOpAdd, kVMTypeVariable, I), stack.sp, nullptr, nullptr);
    ASSERT_EQ(stack.Depth(), 16);
    EXPECT_EQ(stack.TopValue().kind, kKindInt32);
    EXPECT_EQ(stack.TopValue().i32, 5);

    // String variables concatenate into a string variable and release both operands.
    TestStack strings;
    ScopedString right("cd");
    strings.StringValue("ab");
    RValue shared{};
    SetStringValueFromHolder(&shared, right.holder());
    strings.Value(shared);
    strings.sp =
        DoAdd(OpWord(kOpAdd, kVMTypeVariable, kVMTypeVariable), strings.sp, nullptr, nullptr);
    EXPECT_EQ(strings.TopValueText(), "abcd");
    // Only right itself may still hold "cd"; a higher count would mean that the handler kept the
    // reference of the stack item.
    EXPECT_EQ(right.holder()->refCount, 1);
    // The joined string belongs to the item on the stack and no later handler consumes it, so it
    // is released by hand.
    strings.ReleaseTopValue();
}

TEST_F(TypedArithmetic, VariableKindsWithoutANumberAreRefused)
{
    // One array serves four rows. The count must be 1 again after the loop, and the final
    // FreeValue gives up that last one.
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    struct KindCase
    {
        const char* name;
        Handler handler;
        uint32_t opcode;
        bool onRight;
        RValue value;
        const char* error;
    };
    int dummy = 0;
    // In the add, sub and div texts :1: marks the right operand and :2: the left. The DoMul texts
    // carry neither its name nor a side, and an array on the left gets a different text than one
    // on the right.
    const KindCase cases[] = {
        {"array right of add", DoAdd, kOpAdd, true, Array(array), "DoAdd :1: illegal array use"},
        {"array left of sub", DoSub, kOpSub, false, Array(array), "DoSub :2: illegal array use"},
        {"pointer", DoDiv, kOpDiv, true, Pointer(&dummy), "DoDiv :1: illegal pointer use"},
        {"undefined", DoAdd, kOpAdd, false, MakeValue(kKindUndefined), "DoAdd :2: undefined value"},
        {"other kinds", DoAdd, kOpAdd, true, MakeValue(kKindNull), "DoAdd :1: Malformed variable"},
        {"mul right array", DoMul, kOpMul, true, Array(array), "illegal array use"},
        {"mul left array", DoMul, kOpMul, false, Array(array), "Variable is malformed"},
        {"mul pointer", DoMul, kOpMul, false, Pointer(&dummy), "illegal pointer use"},
        {"mul undefined", DoMul, kOpMul, true, MakeValue(kKindUndefined), "undefined value"},
        {"mul other", DoMul, kOpMul, true, MakeValue(kKindNull), "Variable is malformed"},
    };
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The item owns a counted copy: the refusal releases it.
        EXPECT_EQ(ErrorWithVariableOperand(c.handler, c.opcode, c.onRight, c.value, D), c.error);
    }
    EXPECT_EQ(array->refCount, 1);
    RValue held = Array(array);
    FreeValue(&held);
}

}  // namespace arithmetic_test
