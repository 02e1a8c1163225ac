/*
 * Follows an unhandled error from the raise to the process exit, then checks the growth of the
 * error console. In the fixture tests, hooks turn the exit into a C++ exception and record the
 * report, so one process can try many cases. HandleUnhandledException is given either a
 * VKKFLException or a pointer to a bare value, and a game handler stored in
 * g_unhandledExceptionHandler may choose the exit code. The death tests run without the fixture
 * and let a child process really end.
 */
#include "CallTestSupport.h"
#include "Entry/ProgramEntry.h"
#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Code/StringRef.h"
#include "Files/Run/ErrorReporting.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace script_exception_test
{

using namespace runner;
using namespace runner::test;

namespace
{

// Separator line printed before and after the long message. The death test's pattern repeats the
// length as #{92}, so the two must change together.
const std::string kSigns(92, '#');

// The process exit, caught: the exit hook throws this instead of ending the test program.
struct ExitRequest
{
    int code;
};

// An exit hook must not return to its caller. Throwing keeps that promise and unwinds out of
// HandleUnhandledException to ExitCodeOf.
[[noreturn]] void ThrowExit(int code)
{
    throw ExitRequest{code};
}

// What the last report showed. The counter is separate so that a test can prove no report was
// made.
std::string g_shown;
int g_showCount = 0;
bool g_shownAbort = false;
void CaptureShowError(const char* text, bool abort)
{
    g_shown = text;
    g_shownAbort = abort;
    ++g_showCount;
}

// Unhandled exceptions end in ExitRequest, reports land in g_shown, no handler is set.
class UnhandledException : public CallTest
{
protected:
    void SetUp() override
    {
        CallTest::SetUp();
        SetProcessExitHook(ThrowExit);
        SetShowErrorHook(CaptureShowError);
        g_shown.clear();
        g_showCount = 0;
        g_shownAbort = false;
        // Tests store a handler that lives on their own stack, so the global must not keep
        // pointing to it after the test. It is reset before and after each one.
        SetUndefined(&g_unhandledExceptionHandler);
    }
    void TearDown() override
    {
        // Without this, later tests that expect a real exit would get a thrown ExitRequest
        // instead.
        SetProcessExitHook(nullptr);
        SetShowErrorHook(nullptr);
        SetUndefined(&g_unhandledExceptionHandler);
        CallTest::TearDown();
    }
};

// The runner's error raised in the two given frames, the outer one without a line.
VKKFLException ErrorInTwoFrames(const char* message)
{
    try
    {
        ScopedStackTraceFrame outer("gml_Script_outer", -1);
        ScopedStackTraceFrame inner("gml_Script_inner", 12);
        // Passing the message through "%s" keeps percent signs in it from being read as format
        // directives.
        ReportRuntimeError("%s", message);
    }
    catch (const VKKFLException& e)
    {
        // Returned by value, the exception outlives both frames, which are already unlinked here.
        // Its call stack was recorded when the error was raised.
        return e;
    }
    ADD_FAILURE() << "no exception";
    return VKKFLException(MakeValue(kKindUndefined));
}

// The exit code HandleUnhandledException ended with.
template <typename Exception>
int ExitCodeOf(const Exception& exception)
{
    // Exception is deduced as VKKFLException or as a pointer to an RValue, which selects the
    // matching overload. ThrowExit must be installed as the exit hook, as the fixture does.
    try
    {
        HandleUnhandledException(exception);
    }
    catch (const ExitRequest& exit)
    {
        return exit.code;
    }
}

RValue g_handlerArgument{};
RValue g_handlerResult{};
RValue* Handler(VKObjectBase*, VKObjectBase*, RValue* result, int argc, RValue** args)
{
    EXPECT_EQ(argc, 1);
    // Overwrites the old argument without releasing it, so the test has to free g_handlerArgument
    // between calls.
    InitValueCopy(&g_handlerArgument, args[0]);
    AssignValue(result, &g_handlerResult);
    return result;
}

RValue* FailingHandler(VKObjectBase*, VKObjectBase*, RValue* result, int, RValue**)
{
    ReportRuntimeError("the handler failed");
    return result;
}

}  // namespace

TEST_F(UnhandledException, ReportShowsTheLongMessageAndCallsInnermostFirstAndExitsWithOne)
{
    const VKKFLException error = ErrorInTwoFrames("something broke");
    EXPECT_EQ(ExitCodeOf(error), 1);
    EXPECT_EQ(g_showCount, 1);
    EXPECT_TRUE(g_shownAbort);
    // Expected order: separator, long message, separator, then the calls from the innermost
    // outward. The outer frame was given line -1 and so appears without a line number.
    EXPECT_EQ(g_shown, kSigns + "\n" + "ERROR in\naction number 1\nof \nfor object :\n\n\n" +
                           "something broke\n" + kSigns + "\n" + "gml_Script_inner (line 12)\n" +
                           "gml_Script_outer\n");
}

TEST_F(UnhandledException, TheRunnersErrorCarriesTheExceptionStruct)
{
    const VKKFLException error = ErrorInTwoFrames("something broke");
    const RValue& value = error.value();
    ASSERT_EQ(GetValueKind(&value), kKindObject);
    VKObjectBase* object = value.obj;
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->className, "VKKFLException");
    ASSERT_NE(object->prototype, nullptr);
    EXPECT_STREQ(object->prototype->className, "[[VKKFLException]]");

    // Treats a slot that exists but is unset like a missing property, so the checks below ask for
    // a real value.
    auto property = [object](const char* name) -> const RValue* {
        RValue* slot = object->FindPropertyByName(name);
        return slot != nullptr && GetValueKind(slot) != kKindUnset ? slot : nullptr;
    };
    struct Text
    {
        const char* name;
        std::string text;
    };
    const Text texts[] = {{"message", "something broke"},
                          {"longMessage", error.longMessage()},
                          {"script", "gml_Script_inner"}};
    for (const Text& t : texts)
    {
        SCOPED_TRACE(t.name);
        const RValue* slot = property(t.name);
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(GetValueKind(slot), kKindString);
        EXPECT_EQ(std::string(GetValueString(slot)), t.text);
        EXPECT_EQ(slot->flags, 0);
    }
    const RValue* line = property("line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(GetValueKind(line), kKindReal);
    const RValue* frames = property("stacktrace");
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(GetValueKind(frames), kKindArray);
    // Stops the test before the element reads below if the array has another length.
    ASSERT_EQ(frames->arr->length, 2);
    EXPECT_STREQ(GetValueString(frames->arr->ElementAt(0)), "gml_Script_inner (line 12)");
    EXPECT_STREQ(GetValueString(frames->arr->ElementAt(1)), "gml_Script_outer");

    // The report of an unhandled exception is read from the struct: a changed long message and
    // call stack are what is shown.
    RValue replaced{};
    SetStringValue(&replaced, "changed\n");
    // The slot takes its own reference to the new text, which is why the local value can be freed
    // before the report is made.
    AssignValue(object->FindPropertyByName("longMessage"), &replaced);
    FreeValue(&replaced);
    // Goes through the overload for bare values. The C++ exception still holds its old long
    // message, so seeing "changed" proves that the struct was read.
    EXPECT_EQ(ExitCodeOf(&value), 1);
    EXPECT_EQ(g_shown, kSigns + "\n" + "changed\n" + kSigns + "\n" +
                           "gml_Script_inner (line 12)\n" + "gml_Script_outer\n");
}

TEST_F(UnhandledException, ThrownValuesThatAreNoExceptionPrintAsText)
{
    struct Case
    {
        RValue value;
        const char* shown;
    };
    ScopedString text("thrown text");
    // A plain value is shown as its text and a newline, with no separators and no call stack.
    // Whole numbers lose their fraction: 5.0 prints as "5".
    const Case cases[] = {
        {Real(5.0), "5\n"},
        {Real(0.5), "0.5\n"},
        {*text.get(), "thrown text\n"},
        {Bool(true), "true\n"},
        {MakeValue(kKindUndefined), "undefined\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shown);
        // Wrapped in an exception or passed as a bare value, the same thrown value must give the
        // same report.
        EXPECT_EQ(ExitCodeOf(VKKFLException(c.value)), 1);
        EXPECT_EQ(g_shown, c.shown);
        EXPECT_EQ(ExitCodeOf(&c.value), 1);
        EXPECT_EQ(g_shown, c.shown);
    }
}

TEST_F(UnhandledException, TheGameHandlerDecidesTheExitCodeAndNothingIsShown)
{
    CScriptRef handler;
    handler.compiledFunction = Handler;
    g_unhandledExceptionHandler = MethodValue(&handler);

    ScopedString unparsable("not a number");
    struct Case
    {
        const char* what;
        RValue result;
        int exitCode;
    };
    // The handler's result is converted to an integer exit code, with negative numbers kept. Text
    // that cannot be converted ends in 0 and not in a second error report.
    const Case cases[] = {
        {"3", Real(3.0), 3},
        {"int32 -4", Int32(-4), -4},
        {"a text that does not parse", *unparsable.get(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Handling an exception leaves suppression switched on, so it is cleared for each case.
        // Otherwise the check below would pass on the previous case's flag.
        g_errorSuppressed = false;
        SetUndefined(&g_handlerArgument);
        // Takes an extra reference for the text case. FreeValue at the end of the pass gives it
        // back, and unparsable keeps its own.
        InitValueCopy(&g_handlerResult, &c.result);
        const RValue thrown = Real(5.0);
        EXPECT_EQ(ExitCodeOf(VKKFLException(thrown)), c.exitCode);
        EXPECT_EQ(g_showCount, 0);
        EXPECT_TRUE(g_errorSuppressed);  // set before the result is converted
        EXPECT_EQ(GetValueKind(&g_handlerArgument), kKindReal);
        EXPECT_EQ(g_handlerArgument.real, 5.0);
        FreeValue(&g_handlerResult);
        FreeValue(&g_handlerArgument);
    }
}

TEST_F(UnhandledException, AHandlerThatFailsLeavesTheReportOfTheOriginalError)
{
    CScriptRef handler;
    handler.compiledFunction = FailingHandler;
    g_unhandledExceptionHandler = MethodValue(&handler);
    EXPECT_EQ(ExitCodeOf(ErrorInTwoFrames("original")), 1);
    // An error raised inside the handler must neither replace the first error nor be mixed into
    // its report.
    EXPECT_NE(g_shown.find("original\n"), std::string::npos);
    EXPECT_EQ(g_shown.find("the handler failed"), std::string::npos);
}

TEST(UnhandledExceptionDeathTest, EndsTheProcessWithExitCodeOne)
{
    // This style runs the test program again for the child instead of continuing from a fork, so
    // threads in the parent cannot disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ScopedStackTraceFrame frame("gml_Script_main", 3);
            try
            {
                ReportRuntimeError("fatal %d", 1);
            }
            catch (const VKKFLException& e)
            {
                HandleUnhandledException(e);
            }
        },
        // Without a display the error dialog prints its text, with "\r\n" line ends, to stderr.
        testing::ExitedWithCode(1),
        "#{92}\r?\nERROR in\r?\n.*fatal 1\r?\n#{92}\r?\ngml_Script_main \\(line 3\\)\r?\n");
}

TEST(UnhandledExceptionDeathTest, EndsTheProcessWithTheHandlersExitCode)
{
    // The handler and its result are set inside the statement under test, so these globals change
    // in the child process and not in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CScriptRef handler;
            handler.compiledFunction = Handler;
            g_handlerResult = Real(3.0);
            g_unhandledExceptionHandler = MethodValue(&handler);
            HandleUnhandledException(VKKFLException(Real(5.0)));
        },
        testing::ExitedWithCode(3), "");
}

// ---- Error console ---------------------------------------------------------------------------

TEST(TErrStreamConsole, AppendsAndGrowsKeepingEarlierText)
{
    TErrStreamConsole console;
    EXPECT_EQ(console.Capacity(), 102400);
    EXPECT_STREQ(console.GetText(), "");
    EXPECT_TRUE(console.Query());

    // Output returns just the text added by this call, while GetText returns everything so far.
    EXPECT_STREQ(console.Output("first %d\n", 1), "first 1\n");
    // Fill up to just below the growth point: length + new + 2 < capacity.
    std::string filler;
    // The ten blocks add 100000 characters to the 8 of the first line. The last piece is 102400 -
    // 3 - 8 - 100000 = 2389 long, which brings the total to 102397. Adding 2 gives 102399, still
    // below the capacity.
    for (int i = 0; i < 10; ++i)
    {
        filler += std::string(console.Output("%s", std::string(10000, 'f').c_str()));
    }
    filler += console.Output("%s", std::string(102400 - 3 - 8 - 100000, 'g').c_str());
    EXPECT_EQ(console.Capacity(), 102400);

    // One more byte reaches the capacity: it grows by the new length + 1024.
    EXPECT_STREQ(console.Output("m"), "m");
    // Length 102397 plus 1 new character plus 2 is 102400, no longer below the capacity, so it
    // becomes 102400 + 1 + 1024 = 103425.
    EXPECT_EQ(console.Capacity(), 102400 + 1 + 1024);
    EXPECT_EQ(std::string(console.GetText()), "first 1\n" + filler + "m");

    // A text longer than the formatting buffer is cut to 16383 characters.
    const std::string huge(20000, 'h');
    EXPECT_EQ(std::strlen(console.Output("%s", huge.c_str())), 16383u);
    // The sum is 8 + 102389 + 1 + 16383 = 118781 characters. That exceeds 103425, so the buffer
    // must have grown a second time without losing earlier text.
    EXPECT_EQ(std::strlen(console.GetText()), 8 + filler.size() + 1 + 16383);
}

}  // namespace script_exception_test
