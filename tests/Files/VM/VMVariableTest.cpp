/*
 * Assembles small programs, runs them in the interpreter and checks what variable reads and
 * writes, constant pushes, stack operations and the end of a run leave behind. Most tests build a
 * VMAssembler, pass it to Run and read the RunOutcome: a refusal shows as ok being false with the
 * message in error. Where the result alone cannot tell where a value went, the test also looks
 * into self_, other_ or the global object. ArgumentsOfTheRun calls VM_Execute itself, because it
 * needs its own argument array after the run.
 */
#include "VMTestSupport.h"

#include "Files/Code/VM/VMInternal.h"
#include "Files/Code/VariableAccess.h"

#include <gmock/gmock.h>

using namespace runner;
using namespace runner::test;
using testing::HasSubstr;

namespace
{

// Shared variable id. Tests that need a second variable beside it use 100002 or 100003, so the two
// never share a slot.
constexpr int32_t kVarX = 100001;

// Stores the number 7 into a variable of a scope, reads it back and returns it.
VMAssembler StoreAndLoad(int32_t instance, int32_t id)
{
    VMAssembler code;
    // The immediate is an int32 item, so it is converted to a variable item before the store takes
    // it.
    code.PushImmediate(7).Conv(kVMTypeInt32, kVMTypeVariable).PopVar(instance, id);
    code.PushVar(instance, id).Ret(kVMTypeVariable);
    return code;
}

TEST_F(VMTest, PushAndPopReachEveryWritableScope)
{
    struct Case
    {
        const char* name;
        int32_t instance;
        int32_t id;
    };
    // For the local and argument scopes the id is a small slot number, here 2 and 0, while the
    // other rows use a variable id.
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
        CCode* code = MakeCode(StoreAndLoad(c.instance, c.id), 4, 1);
        // The one argument starts as 1, so reading 7 back in the argument row shows that the store
        // replaced it.
        const RunOutcome outcome = Run(code, {Real(1)});
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(GetValueKind(&outcome.result), kKindReal);
        EXPECT_EQ(outcome.result.real, 7.0);
    }
}

// A store and a load that both went to the same wrong object would still return 7 in the test
// above. This one therefore looks the variable up in the object itself.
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
        VMAssembler code;
        code.PushImmediate(42).Conv(kVMTypeInt32, kVMTypeVariable).PopVar(c.instance, kVarX);
        ASSERT_TRUE(Run(code).ok);
        const RValue* slot = c.object->FindProperty(kVarX);
        // Stops here when the store missed this object, because the next check dereferences the
        // slot.
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->real, 42.0);
    }
}

TEST_F(VMTest, InstanceFromTheStackAndTheStackTarget)
{
    // The struct other as a value is the -9 target of a store and a read.
    VMAssembler code;
    // The 5 goes on the stack first and the target above it, so the store finds its target on top
    // and the value beneath. The read then needs the target pushed again, because the store used
    // up the first one.
    code.PushImmediate(5).Conv(kVMTypeInt32, kVMTypeVariable);
    code.PushVar(kInstGlobal, 100002);  // the target value
    code.PopVar(kInstStackTarget, kVarX);
    code.PushVar(kInstGlobal, 100002).PushVar(kInstStackTarget, kVarX);
    code.Ret(kVMTypeVariable);
    RValue target{{0}, 0, kKindObject};
    target.obj = other_;
    // The target has to be in global 100002 before Run, since the program reads it from there
    // twice.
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
    VMAssembler code;
    // Reading the argument that was not passed and dropping it must not stop the run, unlike
    // popping an unset variable, which PopzOfAnUnsetVariableIsAReferenceError expects to fail.
    code.PushVar(kInstArgumentScope, 2).PopZ(kVMTypeVariable);
    code.PushImmediate(9).Conv(kVMTypeInt32, kVMTypeVariable).PopVar(kInstArgumentScope, 0);
    code.PushVar(kInstArgumentScope, 1).Ret(kVMTypeVariable);
    CCode* entry = MakeCode(code, 1, 3);
    std::vector<RValue> args = {Real(1)};
    RValue result{{0}, 0, kKindUndefined};
    // Argument count 1 is less than the three declared. The array stays with the test, so the 9
    // stored in argument 0 can be read from args[0] afterwards.
    VM_Execute(entry, self_, other_, &result, nullptr, 1, args.data());
    EXPECT_EQ(GetValueKind(&result), kKindUndefined);
    EXPECT_EQ(args[0].real, 9.0);
}

TEST_F(VMTest, ReadErrorsNameTheVariable)
{
    struct Case
    {
        const char* name;
        VMAssembler code;
        const char* text;
    };
    VMAssembler local;
    local.PushLocal(1).Ret(kVMTypeVariable);
    VMAssembler global;
    global.PushGlobal(100003).Ret(kVMTypeVariable);
    VMAssembler self;
    self.PushVar(kInstSelf, kVarX).Ret(kVMTypeVariable);
    VMAssembler invalid;
    // The only row whose failing instruction is a store; the others fail while pushing.
    invalid.PushImmediate(1).Conv(kVMTypeInt32, kVMTypeVariable).PopVar(kInstAll, kVarX);
    VMAssembler builtin;
    builtin.PushBuiltin(400);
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
    // The message is checked in two pieces, before and after the variable's name, so the test does
    // not depend on which name is printed for local 1.
    VMAssembler localText;
    localText.PushLocal(1).Ret(kVMTypeVariable);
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
    // The accepted range is 0 to 31999, tested at both ends and one step outside each.
    const Case cases[] = {{0, true, ""},
                          {31999, true, ""},
                          {32000, false, "Array index must be < 32000"},
                          {-1, false, "Array index must be positive"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        VMAssembler code;
        code.PushInt32(c.index).Extended(kExtChkIndex).PopZ(kVMTypeInt32);
        const RunOutcome outcome = Run(code);
        EXPECT_EQ(outcome.ok, c.ok);
        // An empty text matches any message, so for accepted indices only the ok flag counts.
        EXPECT_THAT(outcome.error, HasSubstr(c.text));
    }
}

TEST_F(VMTest, DupCopiesAndSwapsItems)
{
    // dup.i 0 duplicates one item: 3 3 -> 3 - 3 = 0.
    VMAssembler one;
    one.PushImmediate(3).Dup(kVMTypeInt32, 0).Binary(kOpSub, kVMTypeInt32, kVMTypeInt32);
    one.Conv(kVMTypeInt32, kVMTypeVariable).Ret(kVMTypeVariable);
    RunOutcome outcome = Run(one);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 0.0);

    // Swap mode with d = 1, e = 1 on int32 items: 10 4 -> 4 10, and 4 - 10 = -6.
    VMAssembler swap;
    // The operand is 0x8000 + 0x0800 + 1 = 0x8801: bit 15 selects the swap, e starts at bit 11 and
    // d sits in the low bits. Subtraction is used because it depends on order: without the swap
    // the result would be 10 - 4 = 6.
    swap.PushImmediate(10).PushImmediate(4).Dup(kVMTypeInt32, 0x8000 | (1 << 11) | 1);
    swap.Binary(kOpSub, kVMTypeInt32, kVMTypeInt32).Conv(kVMTypeInt32, kVMTypeVariable);
    swap.Ret(kVMTypeVariable);
    outcome = Run(swap);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, -6.0);
}

TEST_F(VMTest, PushesOfConstantsOfEveryType)
{
    // Must come before the runs: the string row pushes index 1, which is "one" in this list.
    VM_SetDataStringList({"zero", "one"});
    struct Case
    {
        const char* name;
        VMAssembler code;
        uint32_t kind;
        double real;
        const char* text;
    };
    VMAssembler dbl;
    dbl.PushDouble(2.5).Ret(kVMTypeDouble);
    VMAssembler i64;
    // 2^40 does not fit in 32 bits, so a push or return that lost the upper half would be noticed.
    i64.PushInt64(int64_t{1} << 40).Ret(kVMTypeInt64);
    VMAssembler flt;
    flt.PushFloat(1.5f).Ret(kVMTypeFloat);
    VMAssembler boolean;
    boolean.PushBool(true).Ret(kVMTypeBool);
    VMAssembler shortValue;
    shortValue.PushShort(-3).Ret(kVMTypeInt32);
    VMAssembler text;
    text.PushString(1).Ret(kVMTypeString);
    // Double, float and int32 results all come back as kKindReal, while int64, bool and string
    // keep kinds of their own. The 0 in the int64 and string rows is only a filler, because the
    // loop compares those rows through i64 or the text.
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
        // Done after the comparisons, since the string checked above is read out of this result.
        FreeValue(&outcome.result);
    }
}

TEST_F(VMTest, PopzOfAnUnsetVariableIsAReferenceError)
{
    VMAssembler code;
    // The push of the unset variable goes through; the error comes from the pop, as DoPopNull in
    // the message shows.
    code.PushVar(kInstUnset, kVarX).PopZ(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    EXPECT_FALSE(outcome.ok);
    EXPECT_THAT(outcome.error, HasSubstr("DoPopNull : Could not find variable"));
}

TEST_F(VMTest, FallingOffTheEndLeavesTheTopValueAsResult)
{
    VMAssembler withValue;
    // There is no Ret here, so the run ends with the value 4 still on the stack.
    withValue.PushImmediate(4).Conv(kVMTypeInt32, kVMTypeVariable);
    RunOutcome outcome = Run(withValue);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.result.real, 4.0);

    VMAssembler empty;
    // The only item is popped before the end, which leaves nothing to return and gives undefined.
    empty.PushImmediate(1).PopZ(kVMTypeInt32);
    outcome = Run(empty);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(GetValueKind(&outcome.result), kKindUndefined);
}

}  // namespace
