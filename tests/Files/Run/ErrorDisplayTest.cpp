/*
 * Tests the error display against a fake set of services, so that no window, log or quit is real.
 * The first tests cover the pure text functions: LayoutErrorDialogText for line breaks and tabs,
 * and ComposeScriptError for building a report from the event context, names, call frames and
 * interpreter position. The rest drive ErrorDisplay through ShowError and ReportScriptError and
 * then read what the fake recorded. The state they share is the aborting flag: once it is set,
 * later errors are dropped.
 */
#include "Files/Run/ErrorDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace error_display_test
{

using namespace runner;

namespace
{

// This header opens each laid-out text; the raw text that is logged and recorded does not have it.
const std::string kRule = "\r\n___________________________________________\r\n";

// Records each call and returns at once. The real control flow is replaced as well:
// ThrowScriptException only stores the report, so the test continues after it, and ShowErrorForm
// answers with a preset value, where true means abort.
class FakeServices final : public ErrorDisplayServices
{
public:
    void ClearInput() override { ++inputClears; }
    bool ErrorsSuppressed() override { return suppressed; }
    void RecordError(const std::string& text) override { recorded.push_back(text); }
    void LogError(const std::string& line) override { log.push_back(line); }
    void RequestQuit() override { ++quitRequests; }
    bool DebuggerConnected() override { return debugger; }
    void DebuggerPause(const std::string& text) override { paused.push_back(text); }
    bool ShowErrorForm(const ErrorForm& form) override
    {
        forms.push_back(form);
        return dialogAnswersAbort;
    }
    void ThrowScriptException(const ScriptErrorReport& report) override
    {
        thrown.push_back(report);
    }

    bool suppressed = false;
    bool debugger = false;
    bool dialogAnswersAbort = false;
    int inputClears = 0;
    int quitRequests = 0;
    std::vector<std::string> recorded;  // every last-error text, in order
    std::vector<std::string> log;
    std::vector<std::string> paused;
    std::vector<ErrorForm> forms;
    std::vector<ScriptErrorReport> thrown;
};

}  // namespace

TEST(ErrorDialogLayout, TabsAndMixedLineEndsGiveOneLineEach)
{
    struct Case
    {
        const char* text;
        const char* laidOut;
    };
    // A CR and an LF next to each other, in either order, make one break, and each break comes out
    // as CR LF. Pairs are taken from the left, so "\r\n\r\n" is two breaks and not three. A tab
    // becomes seven spaces wherever it stands, with no alignment to columns.
    const Case cases[] = {
        {"", ""},
        {"a\tb", "a       b"},
        {"l1\r\nl2\nl3\rl4\n\rl5", "l1\r\nl2\r\nl3\r\nl4\r\nl5"},
        {"a\n\nb", "a\r\n\r\nb"},  // two breaks of the same kind are two lines
        {"a\r\n\r\nb", "a\r\n\r\nb"},
        {"end\n", "end\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(LayoutErrorDialogText(c.text), kRule + c.laidOut);
    }
}

TEST(ErrorDialogLayout, LongAndTabFilledTextsAreLaidOutWhole)
{
    // A text of tabs only grows sevenfold, far past twice its length plus the header.
    const std::string tabs(5000, '\t');
    const std::string laidOutTabs = LayoutErrorDialogText(tabs);
    EXPECT_EQ(laidOutTabs.size(), kRule.size() + 7 * tabs.size());
    // Past the header there is nothing but spaces, so no tab was kept or cut off.
    EXPECT_EQ(laidOutTabs.find_first_not_of(' ', kRule.size()), std::string::npos);

    std::string mixed;
    for (int i = 0; i < 4000; ++i)
    {
        mixed += "\tx\n";
    }
    const std::string laidOut = LayoutErrorDialogText(mixed);
    // Each "\tx\n" of 3 characters becomes 7 spaces, the x and CR LF, 10 in all, which makes 40000
    // after the header.
    EXPECT_EQ(laidOut.size(), kRule.size() + 4000 * (7 + 1 + 2));
    EXPECT_EQ(laidOut.substr(laidOut.size() - 10), "       x\r\n");
}

TEST(ScriptErrorText, ComposesTheTextForEachKindOfContext)
{
    ErrorContextNames names;
    names.roomName = "rm_start";
    names.timelineName = "tl_intro";
    names.eventName = "Step Event";
    names.objectName = "obj_player";
    names.shaderName = "sh_glow";

    struct Case
    {
        int eventType;
        bool fragment;
        const char* text;
    };
    // The room and shader texts end in a line break and the others do not. The event types 3 and 0
    // have no text of their own, so both use the event and object wording. The missing space in
    // "time step12" is part of the expected text.
    const Case cases[] = {
        {kErrorContextRoomCreation, false,
         "FATAL ERROR in Room Creation Code for room rm_start\n\n\nboom\n"},
        {kErrorContextTimeline, false,
         "ERROR in\naction number 3\nat time step12\nof time line tl_intro:\n\n\nboom"},
        {kErrorContextShaderCompile, true,
         "FATAL ERROR in Fragment Shader compilation\n\nShaderName: sh_glow\n\n\nboom\n"},
        {kErrorContextShaderCompile, false,
         "FATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_glow\n\n\nboom\n"},
        {3, false, "ERROR in\naction number 3\nof Step Event\nfor object obj_player:\n\n\nboom"},
        {0, false, "ERROR in\naction number 3\nof Step Event\nfor object obj_player:\n\n\nboom"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.eventType << ' ' << c.fragment);
        // The 12 is the time step and the last value is the action index. The index counts from 0,
        // so 2 is shown as action number 3.
        ErrorEventContext context{c.eventType, 12, 4, 2};
        // The names object is shared by all cases, so this flag has to be set anew each time.
        names.fragmentShader = c.fragment;
        const ScriptErrorReport report = ComposeScriptError("boom", context, names, {}, nullptr);
        EXPECT_EQ(report.text, c.text);
        // The long text adds one more line break, so the room and shader cases end in two.
        EXPECT_EQ(report.longText, std::string(c.text) + "\n");
        // With neither call frames nor an interpreter position there is no script to name.
        EXPECT_EQ(report.script, "unknown");
    }
}

TEST(ScriptErrorText, NullMessageAndOverlongMessageStayBounded)
{
    const ErrorEventContext context{kErrorContextRoomCreation, 0, 0, 0};
    ErrorContextNames names;
    names.roomName = "r";
    // A null message counts as empty text and leaves only the fixed line breaks.
    EXPECT_EQ(ComposeScriptError(nullptr, context, names, {}, nullptr).text,
              "FATAL ERROR in Room Creation Code for room r\n\n\n\n");

    // A message past the composition limit, made of two-byte characters so the cut could split one.
    std::string huge;
    for (int i = 0; i < 20000; ++i)
    {
        huge += "\xC3\xA9";
    }
    const ScriptErrorReport report = ComposeScriptError(huge.c_str(), context, names, {}, nullptr);
    // The 40000 bytes must be cut to at most 32767, but by no more than a few bytes extra. 0xC3 is
    // the first byte of a two-byte character, so a text ending in it would have been cut in the
    // middle. The message field is not cut.
    EXPECT_LE(report.text.size(), 32767u);
    EXPECT_GE(report.text.size(), 32760u);
    EXPECT_NE(static_cast<unsigned char>(report.text.back()), 0xC3);
    EXPECT_EQ(report.message, huge);
}

TEST(ScriptErrorText, CallStackAndInterpreterPositionFillTheReport)
{
    // The first frame is the innermost one. A line of -1 means unknown, and the frame is then
    // listed without a line.
    const CallFrameEntry frames[] = {{"gml_Script_hurt", 12}, {"gml_Object_obj_player_Step_0", -1}};
    const ErrorEventContext context{3, 0, 0, 0};
    ErrorContextNames names;
    names.eventName = "Step Event";
    names.objectName = "obj_player";

    InterpreterPosition position;
    position.contextName = "watch";
    position.hasDebugInfo = true;
    position.line = 7;
    position.sourceLine = "hp -= 1;";
    position.codeName = "kfl_Object_obj_player_Step_0_5";

    const ScriptErrorReport report = ComposeScriptError("bad", context, names, frames, &position);
    EXPECT_EQ(report.callStack, (std::vector<std::string>{"gml_Script_hurt (line 12)",
                                                          "gml_Object_obj_player_Step_0"}));
    // The innermost frame names the script even though the position has a contextName. The line is
    // taken from the position, 7, and not from the frame, 12.
    EXPECT_EQ(report.script, "gml_Script_hurt");
    EXPECT_EQ(report.line, 7);
    EXPECT_EQ(report.actionNumber, 5);  // from the end of the compiled object code name
    EXPECT_EQ(report.longText, report.text + "\n at gml_Script_hurt (line 7) - hp -= 1;\n");

    InterpreterPosition bare;
    bare.contextName = "watch";
    // Without frames or debug information the contextName steps in as the script, and the long
    // text gets the short "at" line. The action number falls back to the context's index plus one,
    // 0 + 1.
    const ScriptErrorReport noDebug = ComposeScriptError("bad", context, names, {}, &bare);
    EXPECT_EQ(noDebug.longText, noDebug.text + "\nat watch\n");
    EXPECT_EQ(noDebug.script, "watch");
    EXPECT_EQ(noDebug.actionNumber, 1);
}

TEST(ErrorDisplay, DialogAnswerDecidesWhetherTheGameAborts)
{
    for (bool answerAbort : {false, true})
    {
        SCOPED_TRACE(answerAbort);
        FakeServices services;
        services.dialogAnswersAbort = answerAbort;
        ErrorDisplay display(services);
        // The error is not abortable in itself, so the abort can only come from the dialog's
        // answer. The form gets the laid-out text, while the log and the last-error record keep
        // the tab.
        display.ShowError("oops\tnow", false);
        ASSERT_EQ(services.forms.size(), 1u);
        EXPECT_TRUE(services.forms[0].showIgnore);
        EXPECT_EQ(services.forms[0].dialogText, kRule + "oops       now");
        EXPECT_EQ(services.log, std::vector<std::string>{"ERROR!!! :: oops\tnow\n"});
        EXPECT_EQ(services.inputClears, 1);
        EXPECT_FALSE(services.recorded.empty());
        EXPECT_EQ(services.recorded, std::vector<std::string>{"oops\tnow"});
        EXPECT_EQ(display.Aborting(), answerAbort);
        EXPECT_EQ(services.quitRequests, answerAbort ? 1 : 0);
    }
}

TEST(ErrorDisplay, SecondErrorWhileAbortingChangesNothing)
{
    FakeServices services;
    ErrorDisplay display(services);
    // This error is abortable, so it aborts although the fake dialog answers ignore.
    display.ShowError("first", true);
    ASSERT_TRUE(display.Aborting());
    display.ShowError("second", true);
    // The counts stay at one because the second error stops before it reaches the form, the log,
    // the record or the quit request.
    EXPECT_EQ(services.forms.size(), 1u);
    EXPECT_EQ(services.log.size(), 1u);
    EXPECT_EQ(services.quitRequests, 1);
    EXPECT_EQ(services.recorded, std::vector<std::string>{"first"});
}

TEST(ErrorDisplay, DialogsOffLogsAndRecordsAndAbortableErrorsAbort)
{
    for (bool abortable : {false, true})
    {
        SCOPED_TRACE(abortable);
        FakeServices services;
        ErrorDisplay display(services);
        // With no dialog there is no answer to ask for, so the abortable flag alone decides.
        display.SetDialogsOff(true);
        display.ShowError("quiet", abortable);
        EXPECT_TRUE(services.forms.empty());
        EXPECT_EQ(services.log.size(), 1u);
        EXPECT_EQ(services.recorded, std::vector<std::string>{"quiet"});
        EXPECT_EQ(display.Aborting(), abortable);
    }
}

TEST(ErrorDisplay, AlwaysAbortOffersNoIgnore)
{
    FakeServices services;
    ErrorDisplay display(services);
    // Overrides both the caller's false and the dialog's answer, which is ignore here.
    display.SetAlwaysAbort(true);
    display.ShowError("fatal", false);
    ASSERT_EQ(services.forms.size(), 1u);
    EXPECT_FALSE(services.forms[0].showIgnore);
    EXPECT_TRUE(display.Aborting());
}

TEST(ErrorDisplay, ConnectedDebuggerTakesTheErrorInsteadOfTheDialog)
{
    FakeServices services;
    services.debugger = true;
    // An abort answer is preset to prove that the dialog is not asked: the game goes on after the
    // first error.
    services.dialogAnswersAbort = true;
    ErrorDisplay display(services);
    display.ShowError("caught", false);
    EXPECT_TRUE(services.forms.empty());
    EXPECT_EQ(services.paused, std::vector<std::string>{kRule + "caught"});
    EXPECT_FALSE(display.Aborting());

    // The debugger replaces the dialog but not the abort of an abortable error.
    display.ShowError("still fatal", true);
    EXPECT_TRUE(display.Aborting());
}

TEST(ErrorDisplay, SuppressedErrorsAreRecordedButNotLogged)
{
    FakeServices services;
    services.suppressed = true;
    ErrorDisplay display(services);
    // Suppression stops the log line only; the text is still recorded.
    display.SetDialogsOff(true);
    display.ShowError("hidden", false);
    EXPECT_TRUE(services.log.empty());
    EXPECT_FALSE(services.recorded.empty());
}

TEST(ErrorDisplay, ScriptErrorIsThrownOrShownByItsShowFlag)
{
    FakeServices services;
    ErrorDisplay display(services);
    const ErrorEventContext context{kErrorContextRoomCreation, 0, 0, 0};
    const ScriptErrorReport report = ComposeScriptError("x", context, {}, {}, nullptr);

    // With the last flag false the report goes to the throwing service, and nothing is shown or
    // recorded.
    display.ReportScriptError(report, true, false);
    ASSERT_EQ(services.thrown.size(), 1u);
    EXPECT_EQ(services.thrown[0].message, "x");
    EXPECT_TRUE(services.forms.empty());
    EXPECT_TRUE(services.recorded.empty());

    // With the last flag true the long text goes the way of a shown error, and the second argument
    // makes it abort.
    display.ReportScriptError(report, true, true);
    ASSERT_EQ(services.forms.size(), 1u);
    EXPECT_EQ(services.recorded, std::vector<std::string>{report.longText});
    EXPECT_TRUE(display.Aborting());
}

namespace
{
// Global because the rebinder lambdas below capture nothing. Each pair holds the family, 'd' or
// 'v', and the mode it was given.
std::vector<std::pair<char, bool>> g_rebinds;
}  // namespace

TEST(ReleaseMode, RebindsBothFamilies)
{
    g_rebinds.clear();
    SetReleaseModeRebinders([](bool r) { g_rebinds.emplace_back('d', r); },
                            [](bool r) { g_rebinds.emplace_back('v', r); });
    SetReleaseMode(true);
    EXPECT_TRUE(GetReleaseMode());
    SetReleaseMode(false);
    EXPECT_FALSE(GetReleaseMode());
    // Cleared so that a later change of mode does not call these lambdas. The expected list also
    // fixes the order: 'd' before 'v' at each change.
    SetReleaseModeRebinders(nullptr, nullptr);
    EXPECT_EQ(g_rebinds, (std::vector<std::pair<char, bool>>{
                             {'d', true}, {'v', true}, {'d', false}, {'v', false}}));
}

}  // namespace error_display_test
