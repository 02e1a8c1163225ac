/*
 * Calls the try, throw, unhook and finish built-ins directly and checks the state they leave,
 * without executing any bytecode. A hook adds a record to the bottom frame of the current run; a
 * throw picks a record and notes the run and position to resume at; the finish and unhook calls
 * then settle the pending exception and drop the record. All of this passes through globals (the
 * current run, the unwind state, the pending exception), so the order of calls inside a test
 * matters. Further tests cover exceptions that no record catches, error objects and the game's own
 * handler for unhandled exceptions.
 */
#include "Entry/ProgramEntry.h"
#include "Files/Code/BuiltinFunction.h"
#include "Files/Code/ObjectProtocol.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/VM/VMBuffer.h"
#include "Files/Code/VM/VMBuiltins.h"
#include "Files/Code/VM/VMTry.h"
#include "Files/Run/ErrorReporting.h"
#include "VMOpsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace try_test
{

using namespace runner;
using namespace runner::test;

namespace
{

constexpr int kBlockSize = 4096;

// A run with its stack block and its bottom frame, made the current run; its code is 64 one-word
// instructions, so that every multiple of 4 below 256 is a try target.
class FakeRun
{
public:
    // The block is filled from its high end down: 16 bytes stay free at the top, one 16-byte
    // argument lies below them, and the frame header sits directly under that argument. The
    // working stack would grow down from the frame.
    FakeRun() : code_(std::vector<uint8_t>(256, 0), 0, 0)
    {
        // A nonzero fill keeps stack that nothing has written from passing for null pointers or
        // zeroed values.
        std::memset(block_, 0x78, sizeof(block_));
        // Preparing comes before the table pointers are taken, because it builds the handler and
        // offset tables that the run borrows.
        code_.Prepare();
        run.buffer = &code_;
        run.codeBytes = code_.Code();
        run.codeLength = code_.Length();
        run.handlers = code_.Handlers();
        run.offsetToIndex = code_.OffsetToIndex();
        run.stack = block_;
        run.stackSize = kBlockSize;
        args = reinterpret_cast<RValue*>(run.StackEnd() - 16 - 16);
        SetUndefined(args);
        bottom = reinterpret_cast<VMCallFrame*>(reinterpret_cast<uint8_t*>(args) - kVMFrameSize);
        std::memset(bottom, 0, sizeof(VMCallFrame));
        bottom->magic = kVMFrameMagic;
        bottom->frameOffset = -1;
        run.frame = bottom;
        run.args = args;
        run.argCount = 1;
        run.callDepth = 0;
        // The previous run is put back by the destructor, so nested fakes unwind in reverse order
        // of construction.
        saved_ = g_vmCurrentRun;
        g_vmCurrentRun = &run;
    }
    ~FakeRun()
    {
        // Records that a test leaves hooked hang off the frame inside block_, so they are freed
        // here before the block goes away.
        VM_FreeTryRecords(bottom->tryRecord);
        bottom->tryRecord = nullptr;
        g_vmCurrentRun = saved_;
    }
    // A copy would keep pointers into the first object's block and code, and g_vmCurrentRun would
    // still name the first object's run.
    FakeRun(const FakeRun&) = delete;
    FakeRun& operator=(const FakeRun&) = delete;

    VMExec run;
    VMCallFrame* bottom = nullptr;
    RValue* args = nullptr;

private:
    VMBuffer code_;
    alignas(16) uint8_t block_[kBlockSize];
    VMExec* saved_ = nullptr;
};

// Passes the arguments in the vector's own memory, outside the run's stack. The result starts out
// undefined, so a built-in that writes no result reads as undefined.
RValue Call(BuiltinFunction function, std::vector<RValue> args, VKObjectBase* self = nullptr)
{
    RValue result{};
    SetUndefined(&result);
    function(&result, self, nullptr, static_cast<int>(args.size()), args.data());
    return result;
}

class ScriptTry : public VMOpsTest
{};

// The process exit, caught.
struct ExitRequest
{
    int code;
};
// Throwing keeps the promise not to return and still hands the exit code back to the test.
[[noreturn]] void ThrowExit(int code)
{
    throw ExitRequest{code};
}
std::string g_shown;
void CaptureShowError(const char* text, bool)
{
    g_shown = text;
}

RValue g_handled{};
// Keeps the exception value for the test to inspect and returns 3, which the test expects to
// become the exit code.
RValue* RecordHandled(VKObjectBase*, VKObjectBase*, RValue* result, int argc, RValue** args)
{
    if (argc > 0)
    {
        AssignValue(&g_handled, args[0]);
    }
    result->real = 3;
    result->kind = kKindReal;
    return result;
}

}  // namespace

// Two records are hooked, 40 and then 100/200. The throw must pick 100, and after one unhook the
// record for 40 is the head again.
TEST_F(ScriptTry, AThrowResumesAtTheCatchOfTheNewestRecord)
{
    FakeRun fake;
    VKObjectBase* self = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    fake.run.self = self;
    Call(F_TryHook, {Int32(40), Int32(-1)});
    Call(F_TryHook, {Int32(100), Int32(200)});
    ASSERT_NE(fake.bottom->tryRecord, nullptr);
    // This pointer is read again after the throw, which leaves the record hooked; it must not be
    // used once the unhook has dropped it.
    const VMTryRecord* newest = fake.bottom->tryRecord;
    EXPECT_EQ(newest->catchTarget, 100);
    EXPECT_EQ(newest->finallyTarget, 200);
    EXPECT_EQ(newest->self, self);
    EXPECT_EQ(newest->argCount, 1);
    EXPECT_EQ(newest->argBaseOffset, fake.run.OffsetFromStart(fake.args));
    // Arguments handed over in a copy: the record resumes at the start of the working stack.
    EXPECT_EQ(newest->stackOffset, fake.run.OffsetFromStart(fake.bottom));

    // The built-in returns normally. The jump is only described: the unwind target names the run,
    // and that run's pc already holds the catch offset 100.
    Call(F_Throw, {Real(7)});
    EXPECT_TRUE(g_vmUnwind.inFlight);
    EXPECT_EQ(g_vmUnwind.target, &fake.run);
    EXPECT_EQ(fake.run.pc, 100);
    EXPECT_EQ(g_vmUnwind.stackOffset, newest->stackOffset);
    EXPECT_TRUE(g_vmExceptionPending);
    EXPECT_EQ(g_vmPendingException.real, 7.0);

    Call(F_FinishCatch, {});
    EXPECT_FALSE(g_vmExceptionPending);
    EXPECT_EQ(g_vmUnwind.target, nullptr);

    // The unhook restores self and other and drops the newest record.
    fake.run.self = nullptr;
    Call(F_TryUnhook, {});
    EXPECT_EQ(fake.run.self, self);
    ASSERT_NE(fake.bottom->tryRecord, nullptr);
    EXPECT_EQ(fake.bottom->tryRecord->catchTarget, 40);
}

TEST_F(ScriptTry, TheHookTakesOnlyTargetsOfTheRunsCodeAndNoneInVerifiedCode)
{
    FakeRun fake;
    struct Case
    {
        int32_t catchTarget;
        int32_t finallyTarget;
        bool taken;
    };
    // The code is 256 bytes long, so 252 is the last instruction and 256 is already past the end.
    // 6 falls between two instructions, and -2 shows that -1 alone stands for an absent target.
    const Case cases[] = {
        {8, -1, true},   {-1, 252, true},   {6, -1, false},  {256, -1, false},
        {-8, -1, false}, {-1, 1000, false}, {-2, -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.catchTarget << " " << c.finallyTarget);
        const std::string error = ErrorOf([&] {
            Call(F_TryHook, {Int32(c.catchTarget), Int32(c.finallyTarget)});
        });
        EXPECT_EQ(fake.bottom->tryRecord != nullptr, c.taken) << error;
        if (!c.taken)
        {
            EXPECT_NE(error.find("is no instruction"), std::string::npos) << error;
        }
        // Each case must start with no record, or a refused hook would seem to have been taken.
        VM_FreeTryRecords(fake.bottom->tryRecord);
        fake.bottom->tryRecord = nullptr;
    }

    // Code that passed the verifier holds no try block: a hook reached anyhow makes no record.
    fake.run.verified = true;
    // Offset 8 was accepted above, so the refusal here can only come from the verified flag.
    const std::string error = ErrorOf([&] { Call(F_TryHook, {Int32(8), Int32(-1)}); });
    EXPECT_EQ(fake.bottom->tryRecord, nullptr);
    EXPECT_NE(error.find("cannot be called from this code"), std::string::npos) << error;
}

TEST_F(ScriptTry, ArgumentsOnTheStackPlaceTheResumePositionAboveThem)
{
    FakeRun fake;
    // Two 16-byte values fill the 32 bytes directly under the frame, so the position past them is
    // the frame's own offset.
    RValue* onStack = reinterpret_cast<RValue*>(reinterpret_cast<uint8_t*>(fake.bottom) - 32);
    onStack[0] = Int32(8);
    onStack[1] = Int32(-1);
    RValue result{};
    SetUndefined(&result);
    F_TryHook(&result, nullptr, nullptr, 2, onStack);
    ASSERT_NE(fake.bottom->tryRecord, nullptr);
    EXPECT_EQ(fake.bottom->tryRecord->stackOffset, fake.run.OffsetFromStart(onStack + 2));
}

TEST_F(ScriptTry, AFinallyOnlyRecordResumesThereAndPassesTheExceptionOn)
{
    FakeRun fake;
    // With -1 as the catch target, the throw has to resume at the finally offset 64.
    Call(F_TryHook, {Int32(-1), Int32(64)});
    ScopedString text("boom");
    Call(F_Throw, {*text.get()});
    EXPECT_EQ(fake.run.pc, 64);
    EXPECT_TRUE(g_vmUnwind.inFlight);

    // The finally block ends with the exception still pending: with its record gone, nothing
    // else handles it.
    Call(F_TryUnhook, {});
    EXPECT_EQ(ErrorOf([&] { Call(F_FinishFinally, {}); }),
              "Unable to find a handler for exception boom\n");
    EXPECT_FALSE(g_vmUnwind.inFlight);

    // Without a pending exception the end of a finally does nothing.
    g_vmExceptionPending = false;
    RValue nothing = Call(F_FinishFinally, {});
    EXPECT_EQ(GetValueKind(&nothing), kKindUndefined);
}

// The inner run has no record of its own, so the search follows its caller link to the outer run
// and sets the outer pc to 12.
TEST_F(ScriptTry, ARecordOfAnOuterRunCatchesForAnInnerOne)
{
    FakeRun outer;
    Call(F_TryHook, {Int32(12), Int32(-1)});
    FakeRun inner;
    inner.run.caller = &outer.run;
    outer.run.callee = &inner.run;
    Call(F_Throw, {Real(1)});
    EXPECT_EQ(g_vmUnwind.target, &outer.run);
    EXPECT_EQ(outer.run.pc, 12);
}

// No run is current here, so there is no record to search and the throw ends as an error at once.
TEST_F(ScriptTry, NothingCatchesAThrownText)
{
    ScopedString text("no handler");
    EXPECT_EQ(ErrorOf([&] { Call(F_Throw, {*text.get()}); }),
              "Unable to find a handler for exception no handler\n");
    EXPECT_FALSE(g_vmUnwind.inFlight);

    // The script exception struct goes on as the native exception of the runner's error it
    // describes.
    RValue exception{};
    VKObjectBase* structure = AllocateObject(0, kKindUnset, kObjectKindStruct, false);
    structure->className = "VKKFLException";
    structure->AddPropertyString("message", "it broke", 0);
    exception.obj = structure;
    exception.kind = kKindObject;
    try
    {
        ThrowValue(&exception);
        FAIL() << "no native exception";
    }
    catch (const VKKFLException& e)
    {
        EXPECT_EQ(e.value().obj, structure);
        EXPECT_TRUE(e.IsRunnerError());
        EXPECT_EQ(e.message(), "it broke");
    }
}

TEST_F(ScriptTry, ReferenceErrorsAreErrorObjects)
{
    // With errors suppressed the call returns, and the error object can be examined as the pending
    // exception.
    SuppressedErrorScope quiet;
    ThrowReferenceError("missing");
    ASSERT_EQ(GetValueKind(&g_vmPendingException), kKindObject);
    VKObjectBase* error = g_vmPendingException.obj;
    EXPECT_STREQ(error->className, "Error");
    EXPECT_EQ(error->prototype, nullptr);
    EXPECT_EQ(PendingMessage(), "missing");
    RValue* name = error->FindPropertyByName("name");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(GetValueString(name), "ReferenceError");
    EXPECT_EQ(name->flags, 0);
    EXPECT_STREQ(GetValueString(error->FindPropertyByName("callstack")), "");
    // Slot 0 links a plain object whose constructor is the error.
    ASSERT_NE(error->slots, nullptr);
    ASSERT_EQ(GetValueKind(&error->slots[0]), kKindObject);
    VKObjectBase* link = error->slots[0].obj;
    RValue* constructor = link->FindPropertyByName("constructor");
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(constructor->obj, error);
    EXPECT_EQ(constructor->flags, 6);

    // Without a message argument the message is empty.
    RValue made{};
    CreateErrorObject("TypeError", nullptr, &made, 0, nullptr);
    EXPECT_STREQ(GetValueString(made.obj->FindPropertyByName("message")), "");
}

TEST_F(ScriptTry, AnUnhandledExceptionReachesTheGameHandler)
{
    // The built-in table is emptied before it is filled and again at the end, so registrations do
    // not carry over between tests.
    FreeBuiltinFunctions();
    InitScriptRuntimeFunctions();
    SetProcessExitHook(ThrowExit);
    SetShowErrorHook(CaptureShowError);
    SetUndefined(&g_handled);
    g_shown.clear();

    RValue handler{};
    MakeMethodValue(&handler, RecordHandled, nullptr);
    RValue previous = Call(F_ExceptionUnhandledHandler, {handler});
    EXPECT_EQ(GetValueKind(&previous), kKindUndefined);

    int code = -1;
    try
    {
        // The exit hook throws out of this call. The code starts at -1, so a missing exit cannot
        // look like the expected 3.
        HandleUnhandledException(VKKFLException(Real(5)));
    }
    catch (const ExitRequest& exit)
    {
        code = exit.code;
    }
    EXPECT_EQ(code, 3);
    EXPECT_EQ(g_handled.real, 5.0);
    EXPECT_TRUE(g_shown.empty());

    // The handler is global and would outlive the test. Setting it to undefined after the release
    // keeps a later release from touching it again.
    FreeValue(&g_unhandledExceptionHandler);
    SetUndefined(&g_unhandledExceptionHandler);
    SetProcessExitHook(nullptr);
    SetShowErrorHook(nullptr);
    FreeBuiltinFunctions();
}

}  // namespace try_test
