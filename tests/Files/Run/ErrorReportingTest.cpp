/*
 * Tests the runner's own error path from end to end: an error raised in script code becomes an
 * exception with a composed report, a dialog, or console output and an exit. The ErrorReporting
 * fixture sets the process-wide hooks and flags before each of its tests and puts them back
 * afterwards, because they would otherwise leak into the next test. ScopedStackTraceFrame objects
 * form the chain of script calls that the reports and the crash output print, innermost first. The
 * tests that end the process run as death tests in a child.
 */
#include "Files/Code/RuntimeError.h"
#include "Files/Code/ScriptException.h"
#include "Files/Function/Variable_GlobalRows.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Variable/GameGlobals.h"
#include "Host/Crash/Crash.h"
#include "Host/Dialogs/Dialogs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace error_reporting_test
{

using namespace runner;

namespace
{

const std::string kRule = "\r\n___________________________________________\r\n";

// Answers every error dialog with the choice it is given and records what it showed.
class ScriptedDialogs final : public host::Dialogs
{
public:
    bool interactive() const override { return true; }
    void showMessage(std::string_view, std::string_view) override {}
    // The caption, the text and the offer to ignore are joined into one string, so one comparison
    // covers all three.
    host::ErrorDialogChoice showErrorDialog(std::string_view caption, std::string_view text,
                                            bool offerIgnore) override
    {
        shown.push_back(std::string(caption) + "|" + std::string(text) +
                        (offerIgnore ? "|ignore" : "|abort only"));
        return answer;
    }

    host::ErrorDialogChoice answer = host::ErrorDialogChoice::Ignore;
    std::vector<std::string> shown;
};

// What the game reads in "error_last" and "error_occurred".
std::string ErrorLastVariable()
{
    RValue value{};
    GV_ErrorLast(nullptr, 0, &value);
    const char* text = GetValueString(&value);
    // The text is copied before the value that holds it is freed.
    std::string out = text != nullptr ? text : "";
    FreeValue(&value);
    return out;
}

double ErrorOccurredVariable()
{
    RValue value{};
    GV_ErrorOccurred(nullptr, 0, &value);
    return value.real;
}

int g_quitRequests = 0;
void CountQuit()
{
    ++g_quitRequests;
}

void NameStepOfDoor(const ErrorEventContext& context, ErrorContextNames* names)
{
    // Any event type or object index other than the expected one gives a visibly different name,
    // so a context that is passed on wrongly fails the text comparison.
    names->eventName = context.eventType == 3 ? "Step Event" : "Other Event";
    names->objectName = context.objectIndex == 2 ? "obj_door" : "obj_other";
    names->roomName = "rm_start";
}

bool InterpretedAt(InterpreterPosition* position)
{
    position->contextName = "gml_Object_obj_door_Step_0";
    position->hasDebugInfo = true;
    position->line = 5;
    position->sourceLine = "x = y.z;";
    position->codeName = "kfl_Object_obj_door_Step_0_7";
    return true;
}

// The runner's error display with its hooks set for a test, and everything put back after.
class ErrorReporting : public testing::Test
{
protected:
    void SetUp() override
    {
        g_errorSuppressed = false;
        g_errorPending = false;
        g_stackTraceHead = nullptr;
        g_quitRequests = 0;
        // The last-error values are game globals, so they are reset as well; otherwise a test
        // could read the text of an earlier one.
        ResetGameGlobals();
        SetCurrentErrorContext(ErrorEventContext{});
        SetErrorQuitRequestHook(CountQuit);
        // The display is given a pointer to a member of this fixture, so TearDown has to take it
        // away before the fixture is destroyed.
        SetErrorDialogs(&dialogs, "My Game");
        ConfigureErrorDisplay(false, false);
        GetErrorDisplay().ClearAborting();
    }
    void TearDown() override
    {
        SetErrorNamesProvider(nullptr);
        SetInterpreterPositionProvider(nullptr);
        SetErrorQuitRequestHook(nullptr);
        SetErrorDialogs(nullptr, "");
        ConfigureErrorDisplay(false, false);
        GetErrorDisplay().ClearAborting();
        SetCurrentErrorContext(ErrorEventContext{});
        g_stackTraceHead = nullptr;
    }

    // The exception a runtime error raised inside a frame.
    static VKKFLException Raise(const char* message)
    {
        try
        {
            ScopedStackTraceFrame frame("gml_Script_open_door", 12);
            ReportRuntimeError("%s", message);
        }
        catch (const VKKFLException& e)
        {
            return e;
        }
        // This is reached only if nothing was thrown. ADD_FAILURE lets the function go on and
        // return a value, which a fatal assertion would not allow here.
        ADD_FAILURE() << "no exception";
        return VKKFLException(RValue{});
    }

    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ErrorReporting, RuntimeErrorsAreComposedWithTheEventContext)
{
    SetErrorNamesProvider(NameStepOfDoor);
    // Event type 3, object 2 and action index 1, which is shown as action number 2.
    SetCurrentErrorContext(ErrorEventContext{3, 0, 2, 1});
    const VKKFLException error = Raise("variable not set");
    EXPECT_EQ(error.message(), "variable not set");
    EXPECT_EQ(error.longMessage(),
              "ERROR in\naction number 2\nof Step Event\nfor object obj_door:\n\n\nvariable not "
              "set\n");
    EXPECT_EQ(error.script(), "gml_Script_open_door");
    EXPECT_EQ(error.stacktrace(), std::vector<std::string>{"gml_Script_open_door (line 12)"});

    SetCurrentErrorContext(ErrorEventContext{kErrorContextRoomCreation, 0, 0, 0});
    // Two line breaks close this text and only one closes the step event above, because the room
    // wording already ends in one.
    EXPECT_EQ(Raise("bad room").longMessage(),
              "FATAL ERROR in Room Creation Code for room rm_start\n\n\nbad room\n\n");
}

TEST_F(ErrorReporting, TheInterpreterPositionAddsItsLineAndActionNumber)
{
    SetErrorNamesProvider(NameStepOfDoor);
    SetInterpreterPositionProvider(InterpretedAt);
    // Action index 0 would be shown as 1; the position's code name replaces it with 7.
    SetCurrentErrorContext(ErrorEventContext{3, 0, 2, 0});
    const VKKFLException error = Raise("oops");
    EXPECT_EQ(error.longMessage(),
              "ERROR in\naction number 7\nof Step Event\nfor object obj_door:\n\n\noops\n at "
              "gml_Script_open_door (line 5) - x = y.z;\n");
    EXPECT_EQ(error.line(), 5);
}

TEST_F(ErrorReporting, ShownErrorsGoToTheDialogAndAbortWhenItSaysSo)
{
    ShowError("first\tproblem", false);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The dialog gets the tab as seven spaces, while the game reads the raw text in its last-error
    // variable.
    EXPECT_EQ(dialogs.shown[0], "My Game|" + kRule + "first       problem|ignore");
    EXPECT_FALSE(GetErrorDisplay().Aborting());
    EXPECT_EQ(g_quitRequests, 0);
    EXPECT_EQ(ErrorLastVariable(), "first\tproblem");
    EXPECT_EQ(ErrorOccurredVariable(), 1.0);

    dialogs.answer = host::ErrorDialogChoice::Abort;
    ShowError("second", false);
    EXPECT_TRUE(GetErrorDisplay().Aborting());
    EXPECT_EQ(g_quitRequests, 1);

    // While aborting, later errors show nothing and change nothing.
    ShowError("third", true);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    // The variable still holds the text of the error that started the abort.
    EXPECT_EQ(ErrorLastVariable(), "second");
    EXPECT_EQ(g_quitRequests, 1);
}

TEST_F(ErrorReporting, WithDialogsOffErrorsAreRecordedAndAbortableOnesAbort)
{
    // The first flag turns dialogs off and the second makes each error abort; here only the first
    // is set.
    ConfigureErrorDisplay(true, false);
    ShowError("quiet", false);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(GetErrorDisplay().Aborting());
    ShowError("fatal", true);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(GetErrorDisplay().Aborting());
    EXPECT_EQ(g_quitRequests, 1);
    EXPECT_EQ(ErrorLastVariable(), "fatal");
}

TEST_F(ErrorReporting, AlwaysAbortOffersNoIgnore)
{
    ConfigureErrorDisplay(false, true);
    ShowError("any", false);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0], "My Game|" + kRule + "any|abort only");
    EXPECT_TRUE(GetErrorDisplay().Aborting());
}

TEST_F(ErrorReporting, ShowFlagShowsTheComposedTextInsteadOfThrowing)
{
    SetErrorNamesProvider(NameStepOfDoor);
    SetCurrentErrorContext(ErrorEventContext{3, 0, 2, 0});
    // With the last flag true no exception leaves this call. The last-error variable receives the
    // long text, with its closing line break.
    ReportScriptError("shown", false, true);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(ErrorLastVariable(),
              "ERROR in\naction number 1\nof Step Event\nfor object obj_door:\n\n\nshown\n");
}

TEST(ErrorReportingDeathTest, AnUnhandledErrorHeadlessPrintsTheReportAndExitsWithOne)
{
    // In this style the test program is started again for the child instead of continuing from a
    // fork, which suits a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // As with "-headless" or "-noerrors": no dialog, the report goes to the output
            // console (standard output, sent to stderr here so the test can read it).
            dup2(2, 1);
            ConfigureErrorDisplay(true, false);
            ScopedStackTraceFrame outer("gml_Script_main", -1);
            ScopedStackTraceFrame inner("gml_Script_explode", 3);
            try
            {
                // The test is not part of the fixture, so no names are provided: the event and
                // object names in the expected text are empty.
                ReportRuntimeError("division by %s", "zero");
            }
            catch (const VKKFLException& e)
            {
                // The call has to end the process with code 1; if it returned, EXPECT_EXIT would
                // fail.
                HandleUnhandledException(e);
            }
        },
        testing::ExitedWithCode(1),
        "ERROR!!! :: #{92}\nERROR in\naction number 1\nof \nfor object :\n\n\ndivision by "
        "zero\n#{92}\ngml_Script_explode \\(line 3\\)\ngml_Script_main\n");
}

TEST(ErrorReportingDeathTest, ACrashPrintsTheScriptCallFrames)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            if (!host::InstallCrashHandler(host::CrashSettings{}))
            {
                // Code 3 keeps a handler that could not be installed apart from the expected exit
                // with 1.
                std::_Exit(3);
            }
            InstallStackTraceCrashWriter();
            ScopedStackTraceFrame outer("gml_Script_main", -1);
            ScopedStackTraceFrame inner("gml_Script_boom", 7);
            std::abort();
        },
        testing::ExitedWithCode(1),
        "KFL stack frame is!\ngml_Script_boom \\(line 7\\)\ngml_Script_main\n");
}

TEST(CrashFrames, TheChainIsWrittenInnermostFirst)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        ScopedStackTraceFrame outer("gml_Script_outer", 10);
        ScopedStackTraceFrame middle("gml_Script_middle", -1);
        ScopedStackTraceFrame inner(nullptr, 0);
        WriteStackTraceFrames(fileno(file));
    }
    // The frames were written through the descriptor, which left the file position at the end, so
    // it goes back to the start before reading.
    std::rewind(file);
    char text[256] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    EXPECT_EQ(std::string(text, length),
              "(null) (line 0)\ngml_Script_middle\ngml_Script_outer (line 10)\n");
}

}  // namespace error_reporting_test
