// Assembled programs run by the interpreter: operators in place, and try, catch and finally
// through the try hooks, frames and the unwinding.
#include "Files/Code/ObjectConvert.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMBuiltins.h"
#include "Files/Code/VM/VMTestSupport.h"
#include "Files/Code/VM/VMTry.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace program_test
{

using namespace runner;
using namespace runner::test;

namespace
{

constexpr uint32_t I = kVMTypeInt32;
constexpr uint32_t V = kVMTypeVariable;

// Counts the handler's calls. SetUp sets it back to 0, so a test sees only its own.
int g_handledCount = 0;
// Returns the real 4, which differs from the 6 that the test throws, so an exit code of 4 can only
// have come from this handler.
RValue* RecordHandled(VKObjectBase*, VKObjectBase*, RValue* result, int, RValue**)
{
    ++g_handledCount;
    result->real = 4;
    result->kind = kKindReal;
    return result;
}

// The "method" built-in of these tests: a method over the recording handler for any id.
void MethodStub(RValue* result, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    MakeMethodValue(result, RecordHandled, nullptr);
}

// Runs assembled code with the script runtime's built-ins registered. The exception state, the
// unhandled-exception handler and the call count are globals, so they are reset around each test.
class Programs : public VMTest
{
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        ResetScriptExceptionState();
        InitScriptRuntimeFunctions();
        RegisterBuiltinFunction("method", MethodStub, 2, 0);
        g_handledCount = 0;
    }
    void TearDown() override
    {
        // A test may have installed a method value here. It is freed before it is overwritten,
        // since the reverse order would lose the reference, and it ends as undefined so that the
        // next test starts without a handler.
        FreeValue(&g_unhandledExceptionHandler);
        SetUndefined(&g_unhandledExceptionHandler);
        ResetScriptExceptionState();
        VMTest::TearDown();
    }

    // The index is looked up while code is being assembled, so the built-ins must already be
    // registered. SetUp has done that by the time a test body runs.
    static int32_t Id(const char* name) { return FindBuiltinIndex(name); }

    // Calls a built-in and drops its result.
    static void CallAndDrop(wadgen::Assembler& code, const char* name, int argc)
    {
        // A call leaves its result on the stack as a variable. Popping it brings the item beneath
        // back to the top, which the catch blocks rely on to return the exception value.
        code.callId(Id(name), argc).popZ(V);
    }

    // try_hook(catchTarget, finallyTarget): the arguments are pushed last first.
    static void TryHook(wadgen::Assembler& code, int32_t catchTarget, int32_t finallyTarget)
    {
        // A target of -1 means that the try has no such block: tests with just a catch pass it for
        // the finally, and the other way round.
        code.pushInt32(finallyTarget).conv(I, V);
        code.pushInt32(catchTarget).conv(I, V);
        CallAndDrop(code, "@@try_hook@@", 2);
    }

    // Builds the code twice: the first pass finds the offsets the labels stand at, which the
    // second pass uses as try targets (the code has the same length both times).
    static wadgen::Assembler Build(
        const std::function<void(wadgen::Assembler&, std::map<std::string, int32_t>&)>& body)
    {
        // Looking up a name that is not marked yet gives 0, so a forward target is 0 in the first
        // pass. Mark then fills in the offset, and the second pass reads the final one. This holds
        // only if the body emits the same instructions both times.
        std::map<std::string, int32_t> offsets;
        wadgen::Assembler first;
        body(first, offsets);
        wadgen::Assembler second;
        body(second, offsets);
        return second;
    }
};

// Records the offset where a named target begins.
void Mark(wadgen::Assembler& code, std::map<std::string, int32_t>& offsets, const std::string& name)
{
    offsets[name] = code.offset();
}

}  // namespace

TEST_F(Programs, TypedOperatorsRunInPlace)
{
    // ((7 / 2) << 4) - 1 over int32 items, made a value at the end.
    wadgen::Assembler code;
    // In int32, 7 / 2 is 3, 3 << 4 is 48 and 48 - 1 is 47. The division has to drop the fraction
    // before the shift.
    code.pushImmediate(7).pushImmediate(2).binary(kOpDiv, I, I);
    code.pushImmediate(4).binary(kOpShl, I, I);
    code.pushImmediate(1).binary(kOpSub, I, I);
    code.conv(I, V).ret(V);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 47.0);

    wadgen::Assembler byZero;
    byZero.pushImmediate(7).pushImmediate(0).binary(kOpDiv, I, I).conv(I, V).ret(V);
    const RunOutcome refused = Run(byZero);
    EXPECT_FALSE(refused.ok);
    // The text is searched for rather than compared whole, so what stands around it in the report
    // does not matter.
    EXPECT_NE(refused.error.find("DoDiv :: Divide by zero"), std::string::npos) << refused.error;
}

TEST_F(Programs, ACatchReceivesTheThrownValue)
{
    const wadgen::Assembler code =
        Build([](wadgen::Assembler& c, std::map<std::string, int32_t>& at) {
            TryHook(c, at["catch"], -1);
            c.pushImmediate(5).conv(I, V);
            CallAndDrop(c, "@@throw@@", 1);
            // Runs only if the throw came back to this point. The result would then be 99 instead
            // of 5 and show which path was taken. The tests below use the same guard.
            c.pushImmediate(99).conv(I, V).ret(V);
            Mark(c, at, "catch");
            // Both calls drop their own results, so the exception value that was on the stack when
            // the catch began is on top again for the return.
            CallAndDrop(c, "@@finish_catch@@", 0);
            CallAndDrop(c, "@@try_unhook@@", 0);
            c.ret(V);  // the exception value on top
        });
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 5.0);
    // A caught exception must not stay pending, or code that runs later would take it for a new
    // one.
    EXPECT_FALSE(g_vmExceptionPending);
}

TEST_F(Programs, ABuiltinsErrorReachesACatchAsTheExceptionStruct)
{
    // $FAIL raises the runtime error "5": the catch receives the script exception, a struct.
    const wadgen::Assembler code =
        Build([](wadgen::Assembler& c, std::map<std::string, int32_t>& at) {
            TryHook(c, at["catch"], -1);
            c.pushImmediate(5).conv(I, V);
            CallAndDrop(c, "$FAIL", 1);
            c.pushImmediate(99).conv(I, V).ret(V);
            Mark(c, at, "catch");
            CallAndDrop(c, "@@finish_catch@@", 0);
            CallAndDrop(c, "@@try_unhook@@", 0);
            c.ret(V);
        });
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    ASSERT_EQ(GetValueKind(&outcome.result), kKindObject);
    VKObjectBase* exception = outcome.result.obj;
    ASSERT_NE(exception, nullptr);
    EXPECT_STREQ(exception->className, "VKKFLException");
    const RValue* message = exception->FindPropertyByName("message");
    ASSERT_NE(message, nullptr);
    // The 5 was passed to the built-in as a number and arrives in the exception as text, without
    // decimals.
    EXPECT_STREQ(GetValueString(message), "5");
}

TEST_F(Programs, AFinallyPassesABuiltinsErrorOnAsItself)
{
    const wadgen::Assembler code =
        Build([](wadgen::Assembler& c, std::map<std::string, int32_t>& at) {
            TryHook(c, -1, at["finally"]);
            c.pushImmediate(5).conv(I, V);
            CallAndDrop(c, "$FAIL", 1);
            c.pushImmediate(99).conv(I, V).ret(V);
            Mark(c, at, "finally");
            CallAndDrop(c, "@@try_unhook@@", 0);
            CallAndDrop(c, "@@finish_finally@@", 0);
            // Not reached, because finish_finally raises the error again. If it returned, the run
            // would end normally with 0 and the check that it failed would catch that.
            c.pushImmediate(0).conv(I, V).ret(V);
        });
    const RunOutcome outcome = Run(code);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, "5") << "the runner's error, not a handler search for it";
}

TEST_F(Programs, AThrowInACalledScriptUnwindsItsFrame)
{
    wadgen::Assembler thrower;
    thrower.pushImmediate(7).conv(I, V);
    thrower.callId(Id("@@throw@@"), 1).popZ(V);
    thrower.pushImmediate(0).conv(I, V).ret(V);
    // The script gets index 0, which is the kScriptIdBase + 0 that the calling program uses. It
    // has to exist before that program runs.
    MakeScripts({{thrower, 0}});

    // The hook is set by the caller and the throw happens in the script. The catch offset counts
    // in the caller's code, so the script's frame must be gone before execution goes on there.
    const wadgen::Assembler code =
        Build([](wadgen::Assembler& c, std::map<std::string, int32_t>& at) {
            TryHook(c, at["catch"], -1);
            c.callId(kScriptIdBase + 0, 0).popZ(V);
            c.pushImmediate(99).conv(I, V).ret(V);
            Mark(c, at, "catch");
            CallAndDrop(c, "@@finish_catch@@", 0);
            CallAndDrop(c, "@@try_unhook@@", 0);
            c.ret(V);
        });
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 7.0);
}

TEST_F(Programs, AReferenceErrorIsCaughtAsAnErrorObject)
{
    const wadgen::Assembler code =
        Build([](wadgen::Assembler& c, std::map<std::string, int32_t>& at) {
            TryHook(c, at["catch"], -1);
            // The last argument selects mode 1, the script form of the subtraction, which raises a
            // reference error for the unset variable on its left. Nothing in this program throws
            // explicitly.
            c.pushVar(kInstUnset, 0).pushImmediate(1).binary(kOpSub, I, V, 1);
            c.ret(V);
            Mark(c, at, "catch");
            CallAndDrop(c, "@@finish_catch@@", 0);
            CallAndDrop(c, "@@try_unhook@@", 0);
            c.ret(V);
        });
    RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    ASSERT_EQ(GetValueKind(&outcome.result), kKindObject);
    RValue* message = outcome.result.obj->FindPropertyByName("message");
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(GetValueString(message), "could not find variable before '-'");
    // The result holds the error object and message points into it, so it is freed only after the
    // text has been checked.
    FreeValue(&outcome.result);
}

TEST_F(Programs, AFinallyPassesTheExceptionToTheOuterCatch)
{
    const wadgen::Assembler code =
        Build([](wadgen::Assembler& c, std::map<std::string, int32_t>& at) {
            // The outer try is hooked first, which makes the inner one the newest. Its finally
            // block therefore runs before the outer catch sees the exception.
            TryHook(c, at["outer"], -1);
            TryHook(c, -1, at["finally"]);
            c.pushImmediate(3).conv(I, V);
            CallAndDrop(c, "@@throw@@", 1);
            c.pushImmediate(99).conv(I, V).ret(V);
            Mark(c, at, "finally");
            c.popZ(V);  // the exception value pushed for the finally block
            CallAndDrop(c, "@@try_unhook@@", 0);
            CallAndDrop(c, "@@finish_finally@@", 0);
            // Differs from the 99 above, so a wrong result tells whether the throw or
            // finish_finally failed to leave.
            c.pushImmediate(98).conv(I, V).ret(V);
            Mark(c, at, "outer");
            CallAndDrop(c, "@@finish_catch@@", 0);
            CallAndDrop(c, "@@try_unhook@@", 0);
            // The caught 3 is still on the stack and serves as the left operand: 3 + 10 = 13.
            c.pushImmediate(10).conv(I, V).binary(kOpAdd, V, V).ret(V);
        });
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 13.0);
}

TEST_F(Programs, AnExceptionNothingCatchesReachesTheGameHandler)
{
    wadgen::Assembler code;
    // exception_unhandled_handler(0): the id becomes a method through the "method" built-in.
    code.pushImmediate(0).conv(I, V);
    CallAndDrop(code, "exception_unhandled_handler", 1);
    // A throw with no try record anywhere.
    code.pushImmediate(6).conv(I, V);
    CallAndDrop(code, "@@throw@@", 1);
    code.pushImmediate(0).conv(I, V).ret(V);

    RValue undefined{};
    SetUndefined(&undefined);
    // Starts with a placeholder and is assigned in the catch block, because the exception is
    // needed again after that block has ended.
    VKKFLException caught(undefined);
    bool thrown = false;
    try
    {
        RValue result{};
        SetUndefined(&result);
        // Called directly instead of through Run, since the test needs the exception object itself
        // to pass to HandleUnhandledException, not just its text.
        VM_Execute(MakeCode(code), self_, other_, &result, nullptr, 0, nullptr);
    }
    catch (const VKKFLException& e)
    {
        caught = e;
        thrown = true;
    }
    ASSERT_TRUE(thrown);
    EXPECT_EQ(caught.message(), "Unable to find a handler for exception 6\n");
    ASSERT_TRUE(JS_IsCallable(&g_unhandledExceptionHandler));

    // Stays -1 if no ExitRequest is thrown, so a handler that never ran cannot pass for one that
    // returned 4.
    int code6 = -1;
    try
    {
        // Calls the installed handler and then leaves by throwing an ExitRequest that carries the
        // handler's result as its code.
        HandleUnhandledException(caught);
    }
    catch (const ExitRequest& exit)
    {
        code6 = exit.code;
    }
    // The handler ran once and its result is the exit code.
    EXPECT_EQ(code6, 4);
    EXPECT_EQ(g_handledCount, 1);
}

}  // namespace program_test
