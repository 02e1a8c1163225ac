// A verified run that ends early, cut short by an error or left by a throw, frees what its stack
// still holds: the items of every level and the calls still open. The items here are copies of a
// string argument, so the string's count shows whether each copy was given back.
#include "VMTestSupport.h"

#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"

#include <gmock/gmock.h>

namespace early_end_test
{

using namespace runner;
using namespace runner::test;
using testing::HasSubstr;

namespace
{

constexpr int32_t kVarX = 100001;

// Data-file code: its runs are verified and end at their first error.
const CodeRecord kDataFileRecord{};

void FailingBuiltin(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    ReportRuntimeError("failed on purpose");
}

void ThrowingBuiltin(RValue*, VKObjectBase*, VKObjectBase*, int, RValue*)
{
    const RValue undefined{{0}, 0, kKindUndefined};
    throw VKKFLException("thrown on purpose", "thrown on purpose", "", 0, {}, undefined);
}

class EarlyEndTest : public VMTest
{
protected:
    void SetUp() override
    {
        VMTest::SetUp();
        RegisterBuiltinFunction("vm_fail", FailingBuiltin, 0, 0);
        RegisterBuiltinFunction("vm_throw", ThrowingBuiltin, 0, 0);
        MakeStringValue(&text_, "held by the test");
    }
    void TearDown() override
    {
        FreeValue(&text_);
        g_errorSuppressed = false;
        VMTest::TearDown();
    }

    CCode* DataFileCode(const wadgen::Assembler& code, int arguments)
    {
        CCode* entry = MakeCode(code, 4, arguments);
        entry->bytecode = &kDataFileRecord;
        return entry;
    }

    // Runs the code with the string as its one argument; the string's count afterwards.
    int32_t CountAfterRun(CCode* code, std::string* error)
    {
        RValue arg{};
        InitValueCopy(&arg, &text_);
        RunOutcome outcome = Run(code, {arg});
        *error = outcome.error;
        FreeValue(&outcome.result);
        FreeValue(&arg);
        return text_.str->refCount;
    }

    RValue text_{};
};

}  // namespace

TEST_F(EarlyEndTest, ARunThatEndsEarlyFreesItsStackAndItsOpenCalls)
{
    const int fail = FindBuiltinIndex("vm_fail");
    const int raise = FindBuiltinIndex("vm_throw");

    // Script 0 holds a copy of its argument on its stack (and one as the argument) when the
    // built-in it calls fails; script 1 the same when the built-in throws.
    std::vector<std::pair<wadgen::Assembler, int>> bodies(2);
    bodies[0].first.pushVar(kInstArgumentScope, 0).callId(fail, 0).popZ(kVMTypeVariable);
    bodies[0].first.ret(kVMTypeVariable);
    bodies[0].second = 1;
    bodies[1].first.pushVar(kInstArgumentScope, 0).callId(raise, 0).popZ(kVMTypeVariable);
    bodies[1].first.ret(kVMTypeVariable);
    bodies[1].second = 1;
    MakeScripts(bodies);

    struct Case
    {
        const char* name;
        int builtin;  // called with two copies of the argument on the stack; -1: script call
        int script;
        bool suppressed;
        const char* error;
    };
    const Case cases[] = {
        {"an error cuts the run short", fail, -1, true, ""},
        {"a throw leaves the run", raise, -1, false, "thrown on purpose"},
        {"an error inside a called script", -1, 0, true, ""},
        {"a throw inside a called script", -1, 1, false, "thrown on purpose"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::Assembler code;
        code.pushVar(kInstArgumentScope, 0).pushVar(kInstArgumentScope, 0);
        if (c.builtin >= 0)
        {
            code.callId(c.builtin, 0);
        }
        else
        {
            code.pushVar(kInstArgumentScope, 0).callId(kScriptIdBase + c.script, 1);
        }
        code.popZ(kVMTypeVariable).popZ(kVMTypeVariable).popZ(kVMTypeVariable);
        code.pushImmediate(1).conv(kVMTypeInt32, kVMTypeVariable).ret(kVMTypeVariable);
        CCode* entry = DataFileCode(code, 1);
        g_errorSuppressed = c.suppressed;
        std::string error;
        EXPECT_EQ(CountAfterRun(entry, &error), 1);
        EXPECT_THAT(error, HasSubstr(c.error));
        g_errorSuppressed = false;
    }
}

TEST_F(EarlyEndTest, ADebuggerEvaluationCutShortFreesItsStack)
{
    // self.x holds the string; the evaluation pushes two copies of it, then runs out of its
    // instruction budget in an endless loop, or fails in a built-in.
    wadgen::Assembler store;
    store.pushVar(kInstArgumentScope, 0).popVar(kInstSelf, kVarX);
    std::string error;
    ASSERT_EQ(CountAfterRun(MakeCode(store, 4, 1), &error), 2) << error;

    const int fail = FindBuiltinIndex("vm_fail");
    const int raise = FindBuiltinIndex("vm_throw");
    struct Case
    {
        const char* name;
        int builtin;  // -1: the endless loop
        const char* error;
    };
    const Case cases[] = {
        {"the budget runs out", -1, "error in evaluation"},
        {"a built-in fails", fail, "error in evaluation"},
        {"a built-in throws", raise, "thrown on purpose"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wadgen::Assembler code;
        code.pushVar(kInstSelf, kVarX).pushVar(kInstSelf, kVarX);
        if (c.builtin >= 0)
        {
            code.callId(c.builtin, 0).popZ(kVMTypeVariable);
            code.popZ(kVMTypeVariable).popZ(kVMTypeVariable);
        }
        else
        {
            code.label("loop").branch(kOpBranch, "loop");
        }
        VMBuffer buffer(code.finish(), 4, 0);
        RValue result{};
        SetUndefined(&result);
        std::string message;
        EXPECT_FALSE(VM_RunDebugBuffer(buffer, {}, self_, other_, &result, &message));
        EXPECT_THAT(message, HasSubstr(c.error));
        FreeValue(&result);
        EXPECT_EQ(text_.str->refCount, 2);
    }
}

}  // namespace early_end_test
