/*
 * Exercises the script forms of the operators, which a nonzero mode in the operator word selects,
 * on variables and typed items. Some tests run a handler on a TestStack and store the returned sp
 * back, while others call ScriptArithmetic, ScriptBitwise, ScriptNot or ScriptNegate directly with
 * an out value. Errors come in two sorts that treat the stack differently: an unset operand raises
 * a ReferenceError object and leaves the operands in place, while an operand that cannot become a
 * number gives a plain message and is consumed.
 */
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/VM/VMOperatorsCore.h"
#include "Files/Code/VM/VMOperatorsScript.h"
#include "VMOpsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace script_forms_test
{

using namespace runner;
using namespace runner::test;

namespace
{

class ScriptForms : public VMOpsTest
{};

const RValue kUnset = MakeValue(kKindUnset);

}  // namespace

TEST_F(ScriptForms, AddConcatenatesWhenEitherSideIsText)
{
    TestStack stack;
    // One text operand is enough to make mode 1 join the two: 1 and "2" give "12", not 3.
    stack.Value(Real(1));
    stack.StringValue("2");
    stack.sp = DoAdd(OpWord(kOpAdd, V, V, 1), stack.sp, nullptr, nullptr);
    ASSERT_EQ(stack.Depth(), 16);
    EXPECT_EQ(stack.TopValue().kind, kKindString);
    EXPECT_EQ(stack.TopValueText(), "12");
    // The holder keeps its own length, which the joining has to set along with the characters: 1 +
    // 1 = 2.
    EXPECT_EQ(stack.TopValue().str->length, 2);
    stack.ReleaseTopValue();

    // Typed items are read as values first: a string item with an int32 item.
    stack.String("n=");
    stack.Int32(5);
    stack.sp = DoAdd(OpWord(kOpAdd, I, S, 1), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopValueText(), "n=5");
    stack.ReleaseTopValue();

    // Without text both sides are numbers: a bool counts as 1.
    stack.Value(Real(1));
    stack.Bool(true);
    stack.sp = DoAdd(OpWord(kOpAdd, B, V, 1), stack.sp, nullptr, nullptr);
    EXPECT_EQ(stack.TopValue().kind, kKindReal);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, 2);
}

TEST_F(ScriptForms, NumericFormsConvertBothSides)
{
    // Each row pushes the left side as a double item and the right side as a string value, so both
    // operands have to be converted before the operator runs.
    struct Case
    {
        const char* name;
        uint8_t* (*handler)(uint32_t, uint8_t*, const uint8_t*, VMExec*);
        uint32_t opcode;
        uint32_t mode;
        double left;
        const char* rightText;
        double expected;
    };
    // Mode 2 adds numbers where mode 1 would join texts, so 1 and "2" give 3. Spaces around a
    // number are skipped, and 0x10 is 16, so 3 * 16 = 48. Dividing by zero gives infinity here,
    // while the int32 form raises an error. The remainder takes the sign of the left side: -7 = -3
    // * 2 - 1.
    const Case cases[] = {
        {"mode 2 add parses the text", DoAdd, kOpAdd, 2, 1, "2", 3},
        {"sub", DoSub, kOpSub, 1, 10, " 4 ", 6},
        {"mul", DoMul, kOpMul, 1, 3, "0x10", 48},
        {"div without a zero test", DoDiv, kOpDiv, 1, 1, "0", INFINITY},
        {"mod", DoMod, kOpMod, 1, -7, "2", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStack stack;
        stack.Double(c.left);
        stack.StringValue(c.rightText);
        stack.sp = c.handler(OpWord(c.opcode, V, D, c.mode), stack.sp, nullptr, nullptr);
        ASSERT_EQ(stack.Depth(), 16);
        EXPECT_EQ(stack.TopValue().kind, kKindReal);
        EXPECT_DOUBLE_EQ(stack.TopValue().real, c.expected);
    }
}

TEST_F(ScriptForms, UnsetOperandsAreReferenceErrors)
{
    struct Case
    {
        const char* name;
        VMBinaryOp op;
        int mode;
        bool leftUnset;
        const char* message;
    };
    // The mode changes the wording too: the texts of the joining add end in the word operator,
    // that of the numeric add does not.
    const Case cases[] = {
        {"add left", VMBinaryOp::Add, 1, true, "could not find variable before '+' operator"},
        {"add right", VMBinaryOp::Add, 1, false, "could not find variable after '+' operator"},
        {"numeric add", VMBinaryOp::Add, 2, false, "could not find variable after '+'"},
        {"sub left", VMBinaryOp::Sub, 1, true, "could not find variable before '-'"},
        {"mul right", VMBinaryOp::Mul, 1, false, "could not find lhs variable on multiply"},
        {"div left", VMBinaryOp::Div, 1, true, "could not find lhs variable on div"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row leaves its exception pending, as the checks below require, so the state is
        // cleared before the next one starts.
        ResetScriptExceptionState();
        RValue out{};
        const RValue one = Real(1);
        const std::string error = ErrorOf([&] {
            ScriptArithmetic(c.op, c.mode, &out, c.leftUnset ? &kUnset : &one,
                             c.leftUnset ? &one : &kUnset);
        });
        // Nothing catches it here: the report names the message of the error object.
        EXPECT_EQ(error,
                  std::string("Unable to find a handler for exception ") + c.message + "\n\n");
        EXPECT_TRUE(g_vmExceptionPending);
        EXPECT_EQ(PendingMessage(), c.message);
        ASSERT_EQ(GetValueKind(&g_vmPendingException), kKindObject);
        VKObjectBase* thrown = g_vmPendingException.obj;
        EXPECT_STREQ(thrown->className, "Error");
        // The class name is just Error. What tells a reference error from others is the object's
        // name property.
        EXPECT_EQ(std::string(GetValueString(thrown->FindPropertyByName("name"))),
                  "ReferenceError");
    }
}

TEST_F(ScriptForms, AReferenceErrorLeavesTheStackAsItWas)
{
    SuppressedErrorScope quiet;
    TestStack stack;
    stack.StringValue("kept");
    stack.Value(kUnset);
    // Kept to show that the handler returns the same position: neither operand is popped and no
    // result is pushed.
    uint8_t* before = stack.sp;
    EXPECT_EQ(DoSub(OpWord(kOpSub, V, V, 1), stack.sp, nullptr, nullptr), before);
    // The operand items still hold their references.
    stack.sp += 16;
    // The unset item on top has been skipped, so this reads the left operand. Its text is still
    // there, which means the handler did not release it, and the test has to do so.
    EXPECT_EQ(stack.TopValueText(), "kept");
    stack.ReleaseTopValue();
}

TEST_F(ScriptForms, FailedConversionsConsumeTheOperands)
{
    RValue array = Array(CreateArrayObject());
    RValue out{};
    // The direct calls take their operands by pointer and leave them to the caller, so the same
    // array serves both calls and is still owned by the test afterwards.
    EXPECT_EQ(ErrorOf([&] {
                  const RValue one = Real(1);
                  ScriptArithmetic(VMBinaryOp::Sub, 1, &out, &array, &one);
              }),
              "Could not convert left-hand-side of subtraction operator to a number");
    EXPECT_EQ(ErrorOf([&] {
                  const RValue one = Real(1);
                  ScriptArithmetic(VMBinaryOp::Add, 2, &out, &one, &array);
              }),
              "Could not convert right-hand-side of add operator to a number # 2");

    SuppressedErrorScope quiet;
    TestStack stack;
    stack.Double(1);
    RValue item{};
    InitValueCopy(&item, &array);
    stack.Value(item);
    // Returning the stack's end means that both operands are gone and no result took their place,
    // unlike the reference error above. The count of 1 shows that the pushed copy of the array was
    // released as well.
    EXPECT_EQ(DoMul(OpWord(kOpMul, V, D, 1), stack.sp, nullptr, nullptr), stack.End());
    EXPECT_EQ(array.arr->refCount, 1);
    FreeValue(&array);
}

TEST_F(ScriptForms, BitwiseFormsWorkOnInt32)
{
    struct Case
    {
        const char* name;
        uint8_t* (*handler)(uint32_t, uint8_t*, const uint8_t*, VMExec*);
        uint32_t opcode;
        // Only the right shift sets it here, to get the logical shift instead of the arithmetic
        // one.
        bool bit15;
        double left;
        double right;
        double expected;
    };
    // Operands are brought to int32 first: 4294967295 wraps to -1, which has all bits set, so the
    // and with 6 gives 6, and 1.9 is cut to 1, so 1 | 2 = 3. A shift by 33 counts as 33 - 32 = 1.
    // For the logical shift -8 is read as 4294967288, and half of that is 2147483644.
    const Case cases[] = {
        {"and", DoAnd, kOpAnd, false, 4294967295.0, 6, 6},
        {"or", DoOr, kOpOr, false, 1.9, 2, 3},
        {"xor", DoXor, kOpXor, false, 5, 1, 4},
        {"shl modulo 32", DoShl, kOpShl, false, 1, 33, 2},
        {"shl into the sign", DoShl, kOpShl, false, 1, 31, -2147483648.0},
        {"shr arithmetic", DoShr, kOpShr, false, -8, 1, -4},
        {"shr logical", DoShr, kOpShr, true, -8, 1, 2147483644},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestStack stack;
        stack.Value(Real(c.left));
        stack.Value(Real(c.right));
        stack.sp = c.handler(OpWord(c.opcode, V, V, 1, c.bit15), stack.sp, nullptr, nullptr);
        ASSERT_EQ(stack.Depth(), 16);
        EXPECT_EQ(stack.TopValue().kind, kKindReal);
        EXPECT_DOUBLE_EQ(stack.TopValue().real, c.expected);
    }

    RValue out{};
    const RValue one = Real(1);
    // An unset operand is reported as an exception that found no handler, whereas the arrays below
    // give the plain conversion message with the operator's name in it.
    EXPECT_EQ(ErrorOf([&] { ScriptBitwise(VMBinaryOp::Shl, false, &out, &one, &kUnset); }),
              "Unable to find a handler for exception could not find variable after '<<'\n\n");
    RValue array = Array(CreateArrayObject());
    EXPECT_EQ(ErrorOf([&] { ScriptBitwise(VMBinaryOp::Xor, false, &out, &array, &one); }),
              "DoXor - could not convert lhs expr to a number");
    EXPECT_EQ(ErrorOf([&] { ScriptBitwise(VMBinaryOp::Shr, true, &out, &one, &array); }),
              "DoShr - could not convert rhs expr to a number #1");
    FreeValue(&array);
}

TEST_F(ScriptForms, UnaryForms)
{
    TestStack stack;
    stack.StringValue("3");
    stack.sp = DoNeg(OpWord(kOpNeg, V, 0, 1), stack.sp, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, -3);
    stack.sp += 16;
    stack.StringValue("3");
    // Mode 2 converts to a number without changing the sign, so the text 3 gives 3 where mode 1
    // gave -3.
    stack.sp = DoNeg(OpWord(kOpNeg, V, 0, 2), stack.sp, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, 3);
    stack.sp += 16;
    stack.StringValue("abc");
    // A text that is no number becomes NaN and raises no error, unlike the typed conversion from a
    // string item.
    stack.sp = DoNeg(OpWord(kOpNeg, V, 0, 1), stack.sp, nullptr, nullptr);
    EXPECT_TRUE(std::isnan(stack.TopValue().real));
    stack.sp += 16;

    // The logical not is a 4-byte bool item; the complement a real value.
    stack.StringValue("");
    stack.sp = DoNot(OpWord(kOpNot, V, 0, 1), stack.sp, nullptr, nullptr);
    ASSERT_EQ(stack.Depth(), 4);
    EXPECT_EQ(stack.TopInt32(), 1);
    stack.sp += 4;
    stack.Double(5);
    // The complement of an integer n is -n - 1, so 5 gives -6.
    stack.sp = DoNot(OpWord(kOpNot, D, 0, 2), stack.sp, nullptr, nullptr);
    ASSERT_EQ(stack.Depth(), 16);
    EXPECT_DOUBLE_EQ(stack.TopValue().real, -6);

    RValue out{};
    EXPECT_EQ(ErrorOf([&] { ScriptNot(1, &out, &kUnset); }),
              "Unable to find a handler for exception could not find lhs variable in logical "
              "not\n\n");
    EXPECT_EQ(ErrorOf([&] { ScriptNegate(2, &out, &kUnset); }),
              "Unable to find a handler for exception could not find lhs variable in unary - "
              "#2\n\n");
}

}  // namespace script_forms_test
