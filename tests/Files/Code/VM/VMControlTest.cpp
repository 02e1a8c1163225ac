/*
 * Runs small assembled programs through the interpreter to check its control flow: branches, calls
 * between scripts, built-ins and methods, the with statement, and both ways of running out of
 * stack. A test assembles code, registers any scripts it calls, runs the entry and reads the
 * result, error or exit code from the returned outcome. Scripts have to exist before the run that
 * calls them, since calls name them by id. Branch count, message pump and headless flag are
 * globals shared by the runs. The last tests cover where a self variable is looked up and how
 * native code calls a method.
 */
#include "VMTestSupport.h"

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/CScript.h"
#include "Files/Code/CScriptRef.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMInternal.h"

#include <gmock/gmock.h>

namespace vm_control_test
{

using namespace runner;
using namespace runner::test;
using testing::HasSubstr;

namespace
{

// An arbitrary variable id; the tests that use it need only that writes and reads agree on it.
constexpr int32_t kVarX = 100001;

// sum := 0; i := 1; while (i <= n) { sum := sum + i; i := i + 1 }; return sum  (locals 0, 1)
wadgen::Assembler SumLoop(int16_t n)
{
    // Both locals are set before the loop is entered, so the loop label lies after their
    // initialisation and the values carry from pass to pass.
    wadgen::Assembler code;
    code.pushImmediate(0).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstLocal, 0);
    code.pushImmediate(1).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstLocal, 1);
    code.label("top");
    // The first type belongs to the top item, here the int32 n, and the second to the item below
    // it, the variable i. Swapping them would make the handler misread the stack.
    code.pushLocal(1).pushImmediate(n).compare(kSetLessEqual, kVMTypeInt32, kVMTypeVariable);
    // The test sits at the top, so with n = 0 the comparison 1 <= 0 fails at once and the body
    // never runs.
    code.branch(kOpBranchFalse, "done");
    code.pushLocal(0).pushLocal(1).binary(kOpAdd, kVMTypeVariable, kVMTypeVariable);
    code.popVar(kInstLocal, 0);
    code.pushLocal(1).pushImmediate(1).binary(kOpAdd, kVMTypeInt32, kVMTypeVariable);
    code.popVar(kInstLocal, 1);
    code.branch(kOpBranch, "top");
    code.label("done");
    // The sum is returned as a variable item, the form in which the local holds it.
    code.pushLocal(0).ret(kVMTypeVariable);
    return code;
}

TEST_F(VMTest, LoopsWithBranchesSumNumbers)
{
    struct Case
    {
        int16_t n;
        double sum;
    };
    // For n = 10 the loop adds 1 to 10 and gives 55; 1000 passes show that the stack stays
    // balanced from one pass to the next.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{10, 55}, Case{1000, 500500}})
    {
        SCOPED_TRACE(c.n);
        const RunOutcome outcome = Run(SumLoop(c.n));
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(outcome.result.real, c.sum);
    }
}

int g_pumps = 0;

TEST_F(VMTest, EveryFourThousandNinetySixthBranchPumpsMessages)
{
    VM_SetMessagePump([] { ++g_pumps; });
    // The counter is global and keeps its value between runs, so it must start at 0 for the totals
    // below to hold.
    g_vmBranchCount = 0;
    g_pumps = 0;
    // 4095 loop branches back plus the ones of the test: the loop makes 2 per pass.
    wadgen::Assembler code;
    code.pushImmediate(0).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstLocal, 0);
    code.label("top");
    code.pushLocal(0).pushImmediate(1).binary(kOpAdd, kVMTypeInt32, kVMTypeVariable);
    code.popVar(kInstLocal, 0);
    // The local is 1 after the first pass and 4096 after the last, when 4096 < 4096 fails. The
    // single branch of each pass is therefore executed 4096 times, and the final one counts
    // although it is not taken.
    code.pushLocal(0).pushInt32(4096).compare(kSetLess, kVMTypeInt32, kVMTypeVariable);
    code.branch(kOpBranchTrue, "top");
    ASSERT_TRUE(Run(code).ok);
    EXPECT_EQ(g_vmBranchCount, 4096u);
    EXPECT_EQ(g_pumps, 1);  // the 4096th branch
    // The counter is not reset here: the second run takes it from 4096 to 8192, which brings the
    // second pump.
    ASSERT_TRUE(Run(code).ok);
    EXPECT_EQ(g_pumps, 2);  // the 8192nd
    // The pump is global too and would otherwise be called during later tests.
    VM_SetMessagePump(nullptr);
}

TEST_F(VMTest, BranchOutsideTheCodeIsRefused)
{
    wadgen::Assembler outside;
    // Branch distances count words, so 100 words from offset 0 is byte 400, the number in the
    // message. The raw word is used because no label could name such a target.
    outside.word((kOpBranch << 24) | 100u);
    const RunOutcome outcome = Run(outside);
    EXPECT_FALSE(outcome.ok);
    EXPECT_THAT(outcome.error, HasSubstr("Branch target 400 outside the code"));
}

// Script 0: argument0 + 1.  Script 1: s0(s0(argument0)).  Script 2: falls off its end.
// Script 3: exit.
void MakeChainScripts(
    VMTest& test, std::function<void(const std::vector<std::pair<wadgen::Assembler, int>>&)> make)
{
    (void)test;
    // The number paired with each body is its argument count; it stays 0 for scripts 2 and 3,
    // which take none.
    std::vector<std::pair<wadgen::Assembler, int>> bodies(4);
    bodies[0].first.pushVar(kInstArgumentScope, 0).pushImmediate(1);
    bodies[0].first.binary(kOpAdd, kVMTypeInt32, kVMTypeVariable).ret(kVMTypeVariable);
    bodies[0].second = 1;
    bodies[1].first.pushVar(kInstArgumentScope, 0).callId(kScriptIdBase + 0, 1);
    bodies[1].first.callId(kScriptIdBase + 0, 1).ret(kVMTypeVariable);
    bodies[1].second = 1;
    // The push and pop leave the stack empty, so script 2 reaches its end with nothing to return.
    bodies[2].first.pushImmediate(5).popZ(kVMTypeInt32);
    bodies[3].first.exit();
    make(bodies);
}

// Adds the four chain scripts to the fixture. The base setup runs first, because the scripts are
// made on top of the state it prepares.
class VMCallTest : public VMTest
{
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        MakeChainScripts(*this, [this](const auto& bodies) { MakeScripts(bodies); });
    }
};

// Script 1 gets 5 and calls script 0 twice, 5 to 6 and 6 to 7, so the result 7 needs both return
// values to reach the right frame.
TEST_F(VMCallTest, ScriptsCallEachOtherThroughFrames)
{
    wadgen::Assembler code;
    code.pushImmediate(5).conv(kVMTypeInt32, kVMTypeVariable).callId(kScriptIdBase + 1, 1);
    code.ret(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 7.0);
}

TEST_F(VMCallTest, ReturnsWithoutRetGiveZeroOrUndefined)
{
    struct Case
    {
        int32_t script;
        uint32_t kind;
    };
    // Script 2 falls off its end and gives the number 0, while script 3 leaves by exit and gives
    // undefined; the caller gets an item to return in both cases.
    for (const Case c : {Case{2, kKindReal}, Case{3, kKindUndefined}})
    {
        SCOPED_TRACE(c.script);
        wadgen::Assembler code;
        code.callId(kScriptIdBase + c.script, 0).ret(kVMTypeVariable);
        const RunOutcome outcome = Run(code);
        ASSERT_TRUE(outcome.ok) << outcome.error;
        EXPECT_EQ(GetValueKind(&outcome.result), c.kind);
        if (c.kind == kKindReal)
        {
            EXPECT_EQ(outcome.result.real, 0.0);
        }
    }
}

TEST_F(VMCallTest, CallOfIdNineNineNineNineNineNineTakesTheScriptFromArgumentZero)
{
    // argument 0 (the top item) is 100000: script 0 runs with the remaining argument 41.
    wadgen::Assembler code;
    // Arguments are pushed last first, so 41 goes below the script id. The count 2 includes the
    // id; once it is taken off, script 0 sees 41 as its argument 0 and returns 42.
    code.pushImmediate(41).conv(kVMTypeInt32, kVMTypeVariable);
    code.pushInt32(kScriptIdBase).conv(kVMTypeInt32, kVMTypeVariable);
    code.callId(499999, 2).ret(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 42.0);
}

TEST_F(VMCallTest, ScriptWithoutBytecodeYieldsUndefined)
{
    delete Script_Get(2)->code;
    // The pointer is cleared before the new entry is built, so the script does not refer to
    // deleted code in the meantime.
    Script_Get(2)->code = nullptr;
    auto entry = std::make_unique<CCode>(2, 0);
    Script_Get(2)->code = entry.release();
    wadgen::Assembler code;
    code.pushImmediate(3).conv(kVMTypeInt32, kVMTypeVariable).callId(kScriptIdBase + 2, 1);
    code.ret(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // The earlier body of script 2 gave the number 0, so undefined shows that the empty entry was
    // the one used.
    EXPECT_EQ(GetValueKind(&outcome.result), kKindUndefined);
}

TEST_F(VMCallTest, CallOfAMissingScriptIsAnError)
{
    wadgen::Assembler code;
    // Only scripts 0 to 3 exist, so index 50 names none, and the call itself raises the error.
    code.callId(kScriptIdBase + 50, 0).ret(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    EXPECT_FALSE(outcome.ok);
    EXPECT_THAT(outcome.error, HasSubstr("call to non-existent script"));
}

void TwiceBuiltin(RValue* result, VKObjectBase*, VKObjectBase*, int argc, RValue* args)
{
    result->kind = kKindReal;
    // The -1 for a call without arguments makes a lost argument visible, since it differs from the
    // doubled value.
    result->real = argc > 0 ? 2 * GetArgReal(args, 0) : -1;
}

TEST_F(VMTest, BuiltinsAreCalledByIdWithTheirArguments)
{
    RegisterBuiltinFunction("vm_twice", TwiceBuiltin, 1, 0);
    // The id is looked up by name after registration, since the index depends on what is already
    // in the table.
    const int id = FindBuiltinIndex("vm_twice");
    wadgen::Assembler code;
    code.pushImmediate(21).conv(kVMTypeInt32, kVMTypeVariable).callId(id, 1).ret(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 42.0);
    // Any trace frame linked during the call must be unlinked again by the time the run ends.
    EXPECT_EQ(g_stackTraceHead, nullptr);
}

TEST_F(VMTest, RecursionGrowsTheStackWithoutLosingFrames)
{
    // s0(n) = n <= 0 ? 0 : n + s0(n - 1), 3000 deep: far more than one 32 KB block.
    std::vector<std::pair<wadgen::Assembler, int>> bodies(1);
    wadgen::Assembler& s = bodies[0].first;
    bodies[0].second = 1;
    s.pushVar(kInstArgumentScope, 0)
        .pushImmediate(0)
        .compare(kSetLessEqual, kVMTypeInt32, kVMTypeVariable);
    s.branch(kOpBranchFalse, "recurse");
    s.pushImmediate(0).conv(kVMTypeInt32, kVMTypeVariable).ret(kVMTypeVariable);
    s.label("recurse");
    // This copy of n stays on the stack during the recursive call and is added to its result
    // afterwards. Growing the stack therefore has to keep the items of all waiting frames, or the
    // sum comes out wrong.
    s.pushVar(kInstArgumentScope, 0);
    s.pushVar(kInstArgumentScope, 0).pushImmediate(1).binary(kOpSub, kVMTypeInt32, kVMTypeVariable);
    s.callId(kScriptIdBase, 1);
    s.binary(kOpAdd, kVMTypeVariable, kVMTypeVariable).ret(kVMTypeVariable);
    MakeScripts(bodies);
    wadgen::Assembler code;
    code.pushInt32(3000).conv(kVMTypeInt32, kVMTypeVariable).callId(kScriptIdBase, 1);
    code.ret(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    // The sum from 1 to 3000 is 4501500, and each of the 3000 waiting frames adds its own part to
    // it.
    EXPECT_EQ(outcome.result.real, 3000.0 * 3001.0 / 2.0);
}

TEST_F(VMTest, EndlessRecursionEndsWithTheOverflowReport)
{
    std::vector<std::pair<wadgen::Assembler, int>> bodies(1);
    // The script calls itself before anything else, so only the overflow check can end the run.
    bodies[0].first.callId(kScriptIdBase, 0).ret(kVMTypeVariable);
    MakeScripts(bodies);
    g_vmHeadless = true;
    wadgen::Assembler code;
    code.callId(kScriptIdBase, 0).ret(kVMTypeVariable);
    // The report is written to stderr, so the capture has to start before the run.
    testing::internal::CaptureStderr();
    const RunOutcome outcome = Run(MakeCode(code, 4, 0, "gml_Script_deep"));
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(stderrText, HasSubstr("Stack Overflow detected!!! exiting..."));
    // The error names the script that was running when the stack ran out, s0, and not the entry
    // code that started the recursion.
    EXPECT_THAT(outcome.error, HasSubstr("Stack overflow detected - gml_Script_s0"));
    EXPECT_EQ(g_vmCurrentRun, nullptr);
}

// The built-in receives only call arguments, so the code to start again reaches it through this
// global, which must be set before the run.
CCode* g_nestedCode = nullptr;

// Starts another run of the same code: native recursion through a built-in.
void NestBuiltin(RValue* result, VKObjectBase* self, VKObjectBase* other, int, RValue*)
{
    VM_Execute(g_nestedCode, self, other, result, nullptr, 0, nullptr);
}

// Each level here is a new run started from native code, unlike script recursion, which stays
// inside one run. It must still end with exit code 1 and the same kind of report.
TEST_F(VMTest, RunsNestedWithoutBoundEndWithTheOverflowReport)
{
    RegisterBuiltinFunction("vm_nest", NestBuiltin, 0, 0);
    wadgen::Assembler code;
    code.callId(FindBuiltinIndex("vm_nest"), 0).ret(kVMTypeVariable);
    g_nestedCode = MakeCode(code, 1, 0, "gml_Script_nest");
    g_vmHeadless = true;
    testing::internal::CaptureStderr();
    const RunOutcome outcome = Run(g_nestedCode);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.error, HasSubstr("Stack overflow detected - gml_Script_nest"));
    // All nested runs have to be unlinked on the way out, leaving neither a current run nor a
    // trace frame behind.
    EXPECT_EQ(g_vmCurrentRun, nullptr);
    EXPECT_EQ(g_stackTraceHead, nullptr);
}

TEST_F(VMTest, WithStatementRunsTheBodyForItsTarget)
{
    // with (the struct other as a value) { x = 3 }; then self's x = 4: the body ran with the
    // struct as self, and self came back afterwards.
    RValue target{{0}, 0, kKindObject};
    target.obj = other_;
    AssignValue(g_globalObject->FindOrAddSlot(100002), &target);
    wadgen::Assembler code;
    // The pushed number says that the real target is the item below it, here the struct read from
    // the global variable.
    code.pushVar(kInstGlobal, 100002).pushImmediate(kInstStackTarget);
    // Entering jumps to the end label when there is no target. Otherwise the body runs, and the
    // closing instruction branches back to it while targets remain, then restores self.
    code.branch(kOpPushEnv, "end");
    code.label("body");
    code.pushImmediate(3).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstSelf, kVarX);
    code.label("end");
    code.branch(kOpPopEnv, "body");
    // Written after the with statement, so the 4 must land in the original self while the struct
    // keeps its 3.
    code.pushImmediate(4).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstSelf, kVarX);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    ASSERT_NE(other_->FindProperty(kVarX), nullptr);
    EXPECT_EQ(other_->FindProperty(kVarX)->real, 3.0);
    ASSERT_NE(self_->FindProperty(kVarX), nullptr);
    EXPECT_EQ(self_->FindProperty(kVarX)->real, 4.0);
}

TEST_F(VMTest, WithStatementOverNooneOrGlobal)
{
    wadgen::Assembler noone;
    // No instance matches, so the body is skipped; had it run for the unchanged self, x would
    // exist there.
    noone.pushImmediate(kInstNoone).branch(kOpPushEnv, "end");
    noone.label("body");
    noone.pushImmediate(3).conv(kVMTypeInt32, kVMTypeVariable).popVar(kInstSelf, kVarX);
    noone.label("end");
    noone.branch(kOpPopEnv, "body");
    RunOutcome outcome = Run(noone);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(self_->FindProperty(kVarX), nullptr);

    wadgen::Assembler global;
    // The body is empty because the run already fails on entering the with statement.
    global.pushImmediate(kInstGlobal).branch(kOpPushEnv, "end");
    global.label("end");
    global.branch(kOpPopEnv, "end");
    outcome = Run(global);
    EXPECT_FALSE(outcome.ok);
    EXPECT_THAT(outcome.error, HasSubstr("Cannot use global in with statement"));
}

TEST_F(VMTest, CallOfAMethodValueRunsItsNativeFunction)
{
    RegisterBuiltinFunction("vm_twice", TwiceBuiltin, 1, 0);
    // A number naming a built-in is called as a method: callee on top, its self below.
    wadgen::Assembler code;
    code.pushImmediate(8).conv(kVMTypeInt32, kVMTypeVariable);
    code.pushVar(kInstUnset, kVarX);  // self for the call: none
    code.pushInt32(FindBuiltinIndex("vm_twice")).conv(kVMTypeInt32, kVMTypeVariable);
    // The count 1 covers only the argument 8; the callee and its self are taken from the stack in
    // addition to it.
    code.callValue(1).ret(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 16.0);
}

TEST_F(VMTest, ASelfVariableMissingEverywhereElseIsReadFromTheRunningCodesStatics)
{
    // self.x: self and its prototype lack it; the static struct of the running code has it.
    wadgen::Assembler code;
    code.pushVar(kInstSelf, kVarX).ret(kVMTypeVariable);
    CCode* entry = MakeCode(code);
    // The statics belong to this one code entry, so the slot has to be set on the entry that is
    // then run.
    VKObjectBase* statics = entry->GetStatics();
    *statics->FindOrAddSlot(kVarX) = Real(42);
    const RunOutcome outcome = Run(entry);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 42.0);
    EXPECT_EQ(self_->FindProperty(kVarX), nullptr) << "the read made no slot of self";
}

TEST_F(VMTest, AConstructorCalledByValueGivesTheMethodsSelfItsStatics)
{
    // Script 0, a constructor, returns self.x, which only its static struct holds. It is called
    // through a method bound to a struct of its own: that struct, not the caller's self, has the
    // statics as prototype during the call, and gets its own prototype back after it.
    std::vector<std::pair<wadgen::Assembler, int>> bodies(1);
    bodies[0].first.pushVar(kInstSelf, kVarX).ret(kVMTypeVariable);
    MakeScripts(bodies);
    CCode* constructor = Script_Get(0)->code;
    // The flag makes the call link the statics as prototype, which is the only way self.x can be
    // found here.
    constructor->flags |= kCodeFlagConstructor;
    *constructor->GetStatics()->FindOrAddSlot(kVarX) = Real(9);

    VKObjectBase* target = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    // Target and caller get different prototypes, so a swap or restore done on the wrong object
    // shows in the checks at the end.
    VKObjectBase* targetPrototype = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    target->prototype = targetPrototype;
    VKObjectBase* callerPrototype = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    self_->prototype = callerPrototype;
    auto* method = new CScriptRef();
    method->script = Script_Get(0);
    // The bound self makes the method carry its own struct, which takes precedence over the self
    // of the calling code.
    method->boundSelf.obj = target;
    method->boundSelf.kind = kKindObject;
    constexpr int32_t kVarMethod = 100002;
    RValue* slot = g_globalObject->FindOrAddSlot(kVarMethod);
    slot->obj = method;
    slot->flags = 0;
    slot->kind = kKindObject;

    wadgen::Assembler code;
    // The method is pushed twice: the lower item serves as self for the call and the top one as
    // the callee.
    code.pushVar(kInstGlobal, kVarMethod).pushVar(kInstGlobal, kVarMethod);
    code.callValue(0).ret(kVMTypeVariable);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 9.0);
    EXPECT_EQ(target->prototype, targetPrototype);
    EXPECT_EQ(self_->prototype, callerPrototype);
    // self_ belongs to the fixture, so the prototype made in this test is detached before
    // teardown.
    self_->prototype = nullptr;
}

TEST_F(VMTest, NativeCodeRunsAMethodByWhatItHolds)
{
    // A method called from native code runs in the interpreter only when its script record has
    // bytecode; a method of a compiled script (a record without code) runs its compiled function,
    // and a native method its built-in.
    std::vector<std::pair<wadgen::Assembler, int>> bodies(2);
    bodies[0].first.pushImmediate(7).conv(kVMTypeInt32, kVMTypeVariable).ret(kVMTypeVariable);
    bodies[1].first.pushImmediate(1).conv(kVMTypeInt32, kVMTypeVariable).ret(kVMTypeVariable);
    MakeScripts(bodies);
    // The script record stays but loses its code, as for a compiled script. Its bytecode would
    // have returned 1, so a result of 8 proves that the compiled function ran.
    delete Script_Get(1)->code;
    Script_Get(1)->code = nullptr;
    // The lambdas capture nothing, so they convert to the plain function pointers that a method
    // stores.
    const CompiledScriptFunction compiled = [](VKObjectBase*, VKObjectBase*, RValue* result, int,
                                               RValue**) {
        *result = Real(8);
        return result;
    };
    const BuiltinFunction native = [](RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*) {
        *result = Real(9);
    };
    struct Case
    {
        const char* what;
        CScript* script;
        CompiledScriptFunction compiled;
        BuiltinFunction native;
        double expected;
    };
    // Each row returns a different number except the two compiled ones, which must give 8 whether
    // or not a script record is attached.
    const Case cases[] = {
        {"bytecode", Script_Get(0), nullptr, nullptr, 7},
        {"compiled script", Script_Get(1), compiled, nullptr, 8},
        {"compiled function", nullptr, compiled, nullptr, 8},
        {"native", nullptr, nullptr, native, 9},
    };
    for (const Case& c : cases)
    {
        auto* method = new CScriptRef();
        method->script = c.script;
        method->compiledFunction = c.compiled;
        method->nativeFunction = c.native;
        // The result starts undefined, so a call that wrote nothing would fail the check for a
        // real value.
        RValue result{{0}, 0, kKindUndefined};
        EXPECT_EQ(CallMethodObject(self_, other_, &result, method, 0, nullptr), 0) << c.what;
        EXPECT_EQ(GetValueKind(&result), kKindReal) << c.what;
        EXPECT_EQ(result.real, c.expected) << c.what;
        FreeValue(&result);
    }
}

}  // namespace

}  // namespace vm_control_test
