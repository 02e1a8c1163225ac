#include "CallTestSupport.h"
#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/VM/VMExec.h"
#include "Platform/Console.h"
#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace runtime_error_test
{

using namespace runner;
using namespace runner::test;

namespace
{

class RuntimeErrors : public CallTest
{};

std::vector<std::string> g_debugLines;
void CollectDebugLine(const char* text)
{
    g_debugLines.emplace_back(text);
}

// Raises an error three compiled calls deep, the middle one without a line.
void ThreeCallsDeep()
{
    ScopedStackTraceFrame outer("gml_Script_outer", 10);
    ScopedStackTraceFrame middle("gml_Script_middle", -1);
    ScopedStackTraceFrame inner("gml_Script_inner", 3);
    inner.SetLine(4);
    ReportRuntimeError("bad %s at %d", "thing", 7);
}

}  // namespace

TEST_F(RuntimeErrors, SuppressedErrorsOnlySetThePendingFlag)
{
    {
        SuppressedErrorScope quiet;
        EXPECT_TRUE(g_errorSuppressed);
        EXPECT_FALSE(g_errorPending);
        EXPECT_EQ(ErrorOf([] { ReportRuntimeError("ignored %d", 1); }), "");
        EXPECT_EQ(ErrorOf([] { RaiseErrorText("ignored"); }), "");
        EXPECT_TRUE(g_errorPending);

        // A probe inside a probe restores the outer state, pending flag included.
        {
            SuppressedErrorScope inner;
            g_errorPending = false;
        }
        EXPECT_TRUE(g_errorPending);
    }
    // Both flags come back as they were before the probe.
    EXPECT_FALSE(g_errorSuppressed);
    EXPECT_FALSE(g_errorPending);
    EXPECT_EQ(ErrorOf([] { ReportRuntimeError("raised %d", 2); }), "raised 2");
}

TEST_F(RuntimeErrors, TheExceptionCarriesTheCallChainInnermostFirst)
{
    try
    {
        ThreeCallsDeep();
        FAIL() << "no exception";
    }
    catch (const VKKFLException& e)
    {
        EXPECT_TRUE(e.IsRunnerError());
        EXPECT_STREQ(e.what(), "bad thing at 7");
        EXPECT_EQ(e.message(), "bad thing at 7");
        // Composed for the context before any event ran, whose names nobody supplies here.
        EXPECT_EQ(e.longMessage(),
                  "ERROR in\naction number 1\nof \nfor object :\n\n\nbad thing at 7\n");
        EXPECT_EQ(e.script(), "gml_Script_inner");
        EXPECT_EQ(e.line(), 0);
        EXPECT_EQ(e.stacktrace(),
                  (std::vector<std::string>{"gml_Script_inner (line 4)", "gml_Script_middle",
                                            "gml_Script_outer (line 10)"}));
    }
    // The frames unlinked themselves while the exception passed.
    EXPECT_EQ(g_stackTraceHead, nullptr);

    // Without a frame the script is "unknown" and the call stack empty.
    try
    {
        ReportRuntimeError("top level");
        FAIL() << "no exception";
    }
    catch (const RuntimeErrorException& e)
    {
        EXPECT_EQ(e.script(), "unknown");
        EXPECT_TRUE(e.stacktrace().empty());
    }
}

TEST_F(RuntimeErrors, TextsAreTakenLiterallyOrCutTo1023Characters)
{
    EXPECT_EQ(ErrorOf([] { RaiseErrorText("100% %s %d"); }), "100% %s %d");
    const std::string longText(5000, 'z');
    EXPECT_EQ(ErrorOf([&] { RaiseErrorText(longText.c_str()); }), longText.substr(0, 1023));

    g_debugLines.clear();
    SetDebugConsoleSink(CollectDebugLine);
    DebugPrintf("value %d\n", 12);
    DebugPrintf("%s", longText.c_str());
    SetDebugConsoleSink(nullptr);
    DebugPrintf("not collected\n");
    EXPECT_EQ(g_debugLines, (std::vector<std::string>{"value 12\n", longText.substr(0, 1023)}));
}

TEST_F(RuntimeErrors, VMErrorSetsPendingAndReturnsOnlyWhenSuppressed)
{
    EXPECT_EQ(ErrorOf([] { VMError(nullptr, "bad operand %d", 9); }), "bad operand 9");
    EXPECT_TRUE(g_errorPending);

    g_errorPending = false;
    SuppressedErrorScope quiet;
    VMError(nullptr, "cut short");
    EXPECT_TRUE(g_errorPending);
}

}  // namespace runtime_error_test
