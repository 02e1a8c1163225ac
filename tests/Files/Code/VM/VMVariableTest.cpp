/*
 * Short bytecode programs are assembled, run on the VM and checked for how pushes, pops,
 * duplications and returns treat variables and constants. Most tests hand the code to Run and read
 * the RunOutcome: ok and error tell whether the run was cut short, result holds what it returned.
 * Stores are checked both by reading back in bytecode and by looking into self_, other_ and
 * g_globalObject directly. The argument test calls VM_Execute itself, since it inspects the
 * argument array after the run.
 */
#include "VMTestSupport.h"

#include "Files/Code/VM/VMInternal.h"
#include "Files/Code/VariableAccess.h"

#include <gmock/gmock.h>

namespace vm_variable_test
{

using namespace runner;
using namespace runner::test;
using testing::HasSubstr;

namespace
{

constexpr int32_t kVarX = 100001;

// Stores the number 7 into a variable of a scope, reads it back and returns it.
wadgen::Assembler StoreAndLoad(int32_t instance, int32_t id)
{
    wadgen::Assembler code;
    // The immediate goes on the stack as an int32, so conv makes it a full value before popVar
    // stores it. The read pushes a value again, which is why ret takes kVMTypeVariable.
    code.pushImmediate(7).conv(kVMTypeInt32, kVMTypeVariable).popVar(instance, id);
    code.pushVar(instance, id).ret(kVMTypeVariable);
    return code;
}

TEST_F(VMTest, PushAndPopReachEveryWritableScope)
{
    struct Case
    {
        const char* name;
        int32_t instance;
        // A variable id for the named scopes, but a slot number for the local and argument rows.
        int32_t id;
    };
    const Case cases[] = {
        {"self", kInstSelf, kVarX},
        {"other", kInstOther, kVarX},
        {"global", kInstGlobal, kVarX},
        {"builtin scope (user id)", kInstBuiltin, kVarX},
        {"local", kInstLocal, 2},
        {"self via -8", kInstSelfOrLocal, kVarX},
        {"global chain", kInstGlobalChain, kVarX},
        {"static", kInstStatic, kVarX},
        {"argument slot", kInstArgumentScope, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows use local slot 2 and argument slot 0, so the code is made with four locals and
        // one argument. The argument passed in is 1, so the 7 read back can only come from the
        // store.
        CCode* code = MakeCode(StoreAndLoad(c.instance, c.id), 4, 1);
        const RunOutcome outcome = Run(code, {Real(1)});
        ASSERT_TRUE(outcome.ok) << outcome.error;
        // Converting the int32 immediate to a value makes it a real, hence kKindReal and 7.0 in
        // each scope.
        EXPECT_EQ(GetValueKind(&outcome.result), kKindReal);
        EXPECT_EQ(outcome.result.real, 7.0);
    }
}

TEST_F(VMTest, StoresLandInTheObjectOfTheirScope)
{
    struct Case
    {
        int32_t instance;
        VKObjectBase* object;
    };
    const Case cases[] = {{kInstSelf, self_}, {kInstOther, other_}, {kInstGlobal, g_globalObject}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.instance);
        wadgen::Assembler code;
        code.pushImmediate(42).conv(kVMTypeInt32, kVMTypeVariable).popVar(c.instance, kVarX);
        ASSERT_TRUE(Run(code).ok);
        // Looking into the object itself catches a store and a read that agree with each other on
        // the wrong object, which a read back in bytecode cannot show.
        const RValue* slot = c.object->FindProperty(kVarX);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->real, 42.0);
    }
}

TEST_F(VMTest, InstanceFromTheStackAndTheStackTarget)
{
    // The struct other as a value is the -9 target of a store and a read.
    wadgen::Assembler code;
    // The value to store goes on the stack first and the target above it, because popVar takes the
    // target off the top before it reaches the 5.
    code.pushImmediate(5).conv(kVMTypeInt32, kVMTypeVariable);
    code.pushVar(kInstGlobal, 100002);  // the target value
    code.popVar(kInstStackTarget, kVarX);
    // The first popVar used up its target, so the read needs the object pushed again.
    code.pushVar(kInstGlobal, 100002).pushVar(kInstStackTarget, kVarX);
    code.ret(kVMTypeVariable);
    RValue target{{0}, 0, kKindObject};
    target.obj = other_;
    // The bytecode reads global 100002 only when it runs, so the slot may be filled after
    // assembling, but it must be filled before Run.
    AssignValue(g_globalObject->FindOrAddSlot(100002), &target);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 5.0);
    ASSERT_NE(other_->FindProperty(kVarX), nullptr);
    EXPECT_EQ(other_->FindProperty(kVarX)->real, 5.0);
}

TEST_F(VMTest, ArgumentsOfTheRun)
{
    // The code declares three arguments and is given one: the two others read undefined, and
    // the caller sees what the code assigned to the one it passed.
    wadgen::Assembler code;
    // The pushed value is dropped at once: this shows that a declared argument which was not
    // passed can be read without an error that would end the run before the store below.
    code.pushVar(kInstArgumentScope, 2).popZ(kVMTypeVariable);
    code.pushImmediate(9).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstArgumentScope, 0);
    code.pushVar(kInstArgumentScope, 1).ret(kVMTypeVariable);
    CCode* entry = MakeCode(code, 1, 3);
    std::vector<RValue> args = {Real(1)};
    RValue result{{0}, 0, kKindUndefined};
    // The VM writes assignments through args.data(), so args has to outlive the call. The count is
    // 1 although the code declares three arguments.
    VM_Execute(entry, self_, other_, &result, nullptr, 1, args.data());
    EXPECT_EQ(GetValueKind(&result), kKindUndefined);
    EXPECT_EQ(args[0].real, 9.0);
}

TEST_F(VMTest, ReadErrorsNameTheVariable)
{
    struct Case
    {
        const char* name;
        wadgen::Assembler code;
        const char* text;
    };
    wadgen::Assembler local;
    local.pushLocal(1).ret(kVMTypeVariable);
    wadgen::Assembler global;
    global.pushGlobal(100003).ret(kVMTypeVariable);
    wadgen::Assembler self;
    self.pushVar(kInstSelf, kVarX).ret(kVMTypeVariable);
    wadgen::Assembler invalid;
    // A proper value is pushed first, so that the store fails on its instance and not on an empty
    // stack.
    invalid.pushImmediate(1).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstAll, kVarX);
    wadgen::Assembler builtin;
    builtin.pushBuiltin(400);
    const Case cases[] = {
        {"unset local", local, "not set before reading it."},
        {"unset global", global, "index (100003) not set before reading it."},
        {"missing self variable", self, "Push :: Execution Error - Variable Get -1."},
        {"pop to all", invalid, "Pop :: Execution Error - Variable references invalid object (-3)"},
        {"built-in out of range", builtin,
         "DoPushBuiltin :: variable index is out of range 400 max is"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RunOutcome outcome = Run(c.code);
        EXPECT_FALSE(outcome.ok);
        EXPECT_THAT(outcome.error, HasSubstr(c.text));
    }
    // What stands between "local variable " and "(1)" is left open, so the two ends of the message
    // are matched separately.
    wadgen::Assembler localText;
    localText.pushLocal(1).ret(kVMTypeVariable);
    EXPECT_THAT(Run(localText).error, HasSubstr("local variable "));
    EXPECT_THAT(Run(localText).error, HasSubstr("(1) not set before reading it."));
}

TEST_F(VMTest, ChkindexBoundsArrayIndices)
{
    struct Case
    {
        int32_t index;
        bool ok;
        const char* text;
    };
    // Both edges of the range are tried from each side: 0 and 31999 are the outermost accepted
    // indices, -1 and 32000 the nearest refused ones.
    const Case cases[] = {{0, true, ""},
                          {31999, true, ""},
                          {32000, false, "Array index must be < 32000"},
                          {-1, false, "Array index must be positive"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        wadgen::Assembler code;
        // An accepted index stays on the stack after the check, so popZ removes it as an int32.
        code.pushInt32(c.index).extended(kExtChkIndex).popZ(kVMTypeInt32);
        const RunOutcome outcome = Run(code);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_THAT(outcome.error, HasSubstr(c.text));
    }
}

TEST_F(VMTest, DupCopiesAndSwapsItems)
{
    // dup.i 0 duplicates one item: 3 3 -> 3 - 3 = 0.
    wadgen::Assembler one;
    one.pushImmediate(3).dup(kVMTypeInt32, 0).binary(kOpSub, kVMTypeInt32, kVMTypeInt32);
    one.conv(kVMTypeInt32, kVMTypeVariable).ret(kVMTypeVariable);
    RunOutcome outcome = Run(one);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 0.0);

    // Swap mode with d = 1, e = 1 on int32 items: 10 4 -> 4 10, and 4 - 10 = -6.
    wadgen::Assembler swap;
    // The operand comes to 0x8801: the flag 0x8000 selects the swap, and the two counts of 1 sit
    // in the low bits and from bit 11 upward.
    swap.pushImmediate(10).pushImmediate(4).dup(kVMTypeInt32, 0x8000 | (1 << 11) | 1);
    // Subtraction takes the top item from the one below it, so the sign shows the order: 10 - 4
    // would give 6 had nothing been swapped.
    swap.binary(kOpSub, kVMTypeInt32, kVMTypeInt32).conv(kVMTypeInt32, kVMTypeVariable);
    swap.ret(kVMTypeVariable);
    outcome = Run(swap);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, -6.0);
}

TEST_F(VMTest, PushesOfConstantsOfEveryType)
{
    // pushString carries only an index into this list, so the list must be set before the code
    // runs; index 1 gives "one".
    VM_SetDataStringList({"zero", "one"});
    struct Case
    {
        const char* name;
        wadgen::Assembler code;
        uint32_t kind;
        double real;
        const char* text;
    };
    wadgen::Assembler dbl;
    dbl.pushDouble(2.5).ret(kVMTypeDouble);
    wadgen::Assembler i64;
    // 1 << 40 does not fit in 32 bits, so losing the upper half of the operand would show in the
    // result.
    i64.pushInt64(int64_t{1} << 40).ret(kVMTypeInt64);
    wadgen::Assembler flt;
    flt.pushFloat(1.5f).ret(kVMTypeFloat);
    wadgen::Assembler boolean;
    boolean.pushBool(true).ret(kVMTypeBool);
    wadgen::Assembler shortValue;
    // A negative short checks that the sign survives widening; the int32 it returns arrives as the
    // real -3.0.
    shortValue.pushShort(-3).ret(kVMTypeInt32);
    wadgen::Assembler text;
    text.pushString(1).ret(kVMTypeString);
    const Case cases[] = {
        {"double", dbl, kKindReal, 2.5, nullptr},
        {"int64", i64, kKindInt64, 0, nullptr},
        {"float (4-byte operand)", flt, kKindReal, 1.5, nullptr},
        {"bool", boolean, kKindBool, 1.0, nullptr},
        {"short", shortValue, kKindReal, -3.0, nullptr},
        {"string", text, kKindString, 0, "one"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RunOutcome outcome = Run(c.code);
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(GetValueKind(&outcome.result), c.kind);
        if (c.kind == kKindInt64)
        {
            EXPECT_EQ(outcome.result.i64, int64_t{1} << 40);
        }
        else if (c.text != nullptr)
        {
            EXPECT_STREQ(GetValueString(&outcome.result), c.text);
        }
        else
        {
            EXPECT_EQ(outcome.result.real, c.real);
        }
        // The result may be a string that holds a reference, so it is released only after the last
        // check has read its text.
        FreeValue(&outcome.result);
    }
}

TEST_F(VMTest, PopzOfAnUnsetVariableIsAReferenceError)
{
    wadgen::Assembler code;
    // The push itself lets the unset value through; the error comes from popZ, as the DoPopNull in
    // its message shows.
    code.pushVar(kInstUnset, kVarX).popZ(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    EXPECT_FALSE(outcome.ok);
    EXPECT_THAT(outcome.error, HasSubstr("DoPopNull : Could not find variable"));
}

TEST_F(VMTest, FallingOffTheEndLeavesTheTopValueAsResult)
{
    wadgen::Assembler withValue;
    // There is no ret here: the run ends at the end of the code and takes the value left on top as
    // its result.
    withValue.pushImmediate(4).conv(kVMTypeInt32, kVMTypeVariable);
    RunOutcome outcome = Run(withValue);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.result.real, 4.0);

    wadgen::Assembler empty;
    // The only item is popped again, so the stack is empty at the end and the result is undefined.
    empty.pushImmediate(1).popZ(kVMTypeInt32);
    outcome = Run(empty);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(GetValueKind(&outcome.result), kKindUndefined);
}

}  // namespace

}  // namespace vm_variable_test
