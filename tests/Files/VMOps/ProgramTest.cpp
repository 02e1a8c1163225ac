// Assembled programs run by the interpreter: operators in place, and try, catch and finally
// through the try hooks, frames and the unwinding.
#include "Files/Code/ScriptException.h"
#include "Files/Code/StringRef.h"
#include "Files/Code/VM/VMBuiltins.h"
#include "Files/Code/VM/VMTry.h"
#include "Files/VM/VMTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace runner;
using namespace runner::test;

namespace
{

constexpr uint32_t I = kVMTypeInt32;
constexpr uint32_t V = kVMTypeVariable;

int g_handledCount = 0;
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

class Programs : public VMTest
{
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        ResetScriptExceptionState();
        RegisterObjectRuntimeFunctions();
        RegisterBuiltinFunction("method", MethodStub, 2, 0);
        g_handledCount = 0;
    }
    void TearDown() override
    {
        FreeValue(&g_unhandledExceptionHandler);
        SetUndefined(&g_unhandledExceptionHandler);
        ResetScriptExceptionState();
        VMTest::TearDown();
    }

    static int32_t Id(const char* name) { return FindBuiltinIndex(name); }

    // Calls a built-in and drops its result.
    static void CallAndDrop(VMAssembler& code, const char* name, int argc)
    {
        code.CallId(Id(name), argc).PopZ(V);
    }

    // try_hook(catchTarget, finallyTarget): the arguments are pushed last first.
    static void TryHook(VMAssembler& code, int32_t catchTarget, int32_t finallyTarget)
    {
        code.PushInt32(finallyTarget).Conv(I, V);
        code.PushInt32(catchTarget).Conv(I, V);
        CallAndDrop(code, "@@try_hook@@", 2);
    }

    // Builds the code twice: the first pass finds the offsets the labels stand at, which the
    // second pass uses as try targets (the code has the same length both times).
    static VMAssembler Build(
        const std::function<void(VMAssembler&, std::map<std::string, int32_t>&)>& body)
    {
        std::map<std::string, int32_t> offsets;
        VMAssembler first;
        body(first, offsets);
        VMAssembler second;
        body(second, offsets);
        return second;
    }
};

// Records the offset where a named target begins.
void Mark(VMAssembler& code, std::map<std::string, int32_t>& offsets, const std::string& name)
{
    offsets[name] = code.Offset();
}

}  // namespace

TEST_F(Programs, TypedOperatorsRunInPlace)
{
    // ((7 / 2) << 4) - 1 over int32 items, made a value at the end.
    VMAssembler code;
    code.PushImmediate(7).PushImmediate(2).Binary(kOpDiv, I, I);
    code.PushImmediate(4).Binary(kOpShl, I, I);
    code.PushImmediate(1).Binary(kOpSub, I, I);
    code.Conv(I, V).Ret(V);
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 47.0);

    VMAssembler byZero;
    byZero.PushImmediate(7).PushImmediate(0).Binary(kOpDiv, I, I).Conv(I, V).Ret(V);
    const RunOutcome refused = Run(byZero);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("DoDiv :: Divide by zero"), std::string::npos) << refused.error;
}

TEST_F(Programs, ACatchReceivesTheThrownValue)
{
    const VMAssembler code = Build([](VMAssembler& c, std::map<std::string, int32_t>& at) {
        TryHook(c, at["catch"], -1);
        c.PushImmediate(5).Conv(I, V);
        CallAndDrop(c, "@@throw@@", 1);
        c.PushImmediate(99).Conv(I, V).Ret(V);
        Mark(c, at, "catch");
        CallAndDrop(c, "@@finish_catch@@", 0);
        CallAndDrop(c, "@@try_unhook@@", 0);
        c.Ret(V);  // the exception value on top
    });
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 5.0);
    EXPECT_FALSE(g_vmExceptionPending);
}

TEST_F(Programs, AThrowInACalledScriptUnwindsItsFrame)
{
    VMAssembler thrower;
    thrower.PushImmediate(7).Conv(I, V);
    thrower.CallId(Id("@@throw@@"), 1).PopZ(V);
    thrower.PushImmediate(0).Conv(I, V).Ret(V);
    MakeScripts({{thrower, 0}});

    const VMAssembler code = Build([](VMAssembler& c, std::map<std::string, int32_t>& at) {
        TryHook(c, at["catch"], -1);
        c.CallId(kScriptIdBase + 0, 0).PopZ(V);
        c.PushImmediate(99).Conv(I, V).Ret(V);
        Mark(c, at, "catch");
        CallAndDrop(c, "@@finish_catch@@", 0);
        CallAndDrop(c, "@@try_unhook@@", 0);
        c.Ret(V);
    });
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 7.0);
}

TEST_F(Programs, AReferenceErrorIsCaughtAsAnErrorObject)
{
    const VMAssembler code = Build([](VMAssembler& c, std::map<std::string, int32_t>& at) {
        TryHook(c, at["catch"], -1);
        c.PushVar(kInstUnset, 0).PushImmediate(1).Binary(kOpSub, I, V, 1);
        c.Ret(V);
        Mark(c, at, "catch");
        CallAndDrop(c, "@@finish_catch@@", 0);
        CallAndDrop(c, "@@try_unhook@@", 0);
        c.Ret(V);
    });
    RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    ASSERT_EQ(GetValueKind(&outcome.result), kKindObject);
    RValue* message = outcome.result.obj->FindPropertyByName("message");
    ASSERT_NE(message, nullptr);
    EXPECT_STREQ(GetValueString(message), "could not find variable before '-'");
    FreeValue(&outcome.result);
}

TEST_F(Programs, AFinallyPassesTheExceptionToTheOuterCatch)
{
    const VMAssembler code = Build([](VMAssembler& c, std::map<std::string, int32_t>& at) {
        TryHook(c, at["outer"], -1);
        TryHook(c, -1, at["finally"]);
        c.PushImmediate(3).Conv(I, V);
        CallAndDrop(c, "@@throw@@", 1);
        c.PushImmediate(99).Conv(I, V).Ret(V);
        Mark(c, at, "finally");
        c.PopZ(V);  // the exception value pushed for the finally block
        CallAndDrop(c, "@@try_unhook@@", 0);
        CallAndDrop(c, "@@finish_finally@@", 0);
        c.PushImmediate(98).Conv(I, V).Ret(V);
        Mark(c, at, "outer");
        CallAndDrop(c, "@@finish_catch@@", 0);
        CallAndDrop(c, "@@try_unhook@@", 0);
        c.PushImmediate(10).Conv(I, V).Binary(kOpAdd, V, V).Ret(V);
    });
    const RunOutcome outcome = Run(code);
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.result.real, 13.0);
}

TEST_F(Programs, AnExceptionNothingCatchesReachesTheGameHandler)
{
    VMAssembler code;
    // exception_unhandled_handler(0): the id becomes a method through the "method" built-in.
    code.PushImmediate(0).Conv(I, V);
    CallAndDrop(code, "exception_unhandled_handler", 1);
    // A throw with no try record anywhere.
    code.PushImmediate(6).Conv(I, V);
    CallAndDrop(code, "@@throw@@", 1);
    code.PushImmediate(0).Conv(I, V).Ret(V);

    RValue undefined{};
    SetUndefined(&undefined);
    VKKFLException caught(undefined);
    bool thrown = false;
    try
    {
        RValue result{};
        SetUndefined(&result);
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

    int code6 = -1;
    try
    {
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
