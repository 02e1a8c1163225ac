/*
 * The tests drive dialogs without a person or a screen. The stream driver prints its text to a
 * temporary file, which ReadAll reads back, and answers with the cancelling choice; the scripted
 * driver hands out prepared answers in order and logs the calls. Both are checked for keeping
 * passwords out of their text. The rest covers the choice of driver and the shortening of long
 * texts.
 */
#include "Host/Dialogs/Dialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace dialogs_test
{

using namespace runner::host;

namespace
{

// Reads from the start whatever the position was. Switching a C stream from writing to reading
// needs a flush or a repositioning in between, and the last, shorter chunk is appended by its
// count n.
std::string ReadAll(std::FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    std::string out;
    char chunk[256];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    {
        out.append(chunk, n);
    }
    return out;
}

}  // namespace

TEST(StreamDialogs, PrintTheTextAndAnswerWithTheDefault)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    auto dialogs = makeStreamDialogs(out);
    EXPECT_FALSE(dialogs->interactive());
    dialogs->showMessage("My Game", "Hello");
    // The answer is Abort whether the last argument is true or false, and the line break inside
    // the text is printed unchanged.
    EXPECT_EQ(dialogs->showErrorDialog("My Game", "ERROR in\nStep", true),
              ErrorDialogChoice::Abort);
    EXPECT_EQ(dialogs->showErrorDialog("My Game", "again", false), ErrorDialogChoice::Abort);
    EXPECT_EQ(ReadAll(out), "My Game: Hello\nMy Game: ERROR in\nStep\nMy Game: again\n");
    std::fclose(out);
}

TEST(StreamDialogs, FormsAreCancelledAndAPasswordIsNeverPrinted)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    auto dialogs = makeStreamDialogs(out);
    EXPECT_FALSE(dialogs->showQuestion("My Game", "Quit?"));
    EXPECT_FALSE(dialogs->getText("My Game", "Name?", "Kim").has_value());
    // The printed line is just "Login: login", so the user name stays out as well as the password.
    // The default "Kim" above is not printed either.
    EXPECT_FALSE(dialogs->getLogin("Login", "sam", "hunter2").has_value());
    FileDialogRequest request;
    request.save = true;
    request.fileName = "notes";
    EXPECT_FALSE(dialogs->chooseFile(request).has_value());
    const std::string printed = ReadAll(out);
    EXPECT_EQ(printed, "My Game: Quit?\nMy Game: Name?\nLogin: login\nSave: notes\n");
    EXPECT_EQ(printed.find("hunter2"), std::string::npos);
    std::fclose(out);
}

TEST(ScriptedDialogs, AnswersInTurnThenCancels)
{
    ScriptedDialogs person;
    // One answer for each of the next three calls, in call order: getText, getLogin and
    // showQuestion.
    person.answers = {ScriptedDialogs::Answer::Ok("Ann"), ScriptedDialogs::Answer::Ok("sam", "pw"),
                      ScriptedDialogs::Answer::Ok()};
    EXPECT_EQ(person.getText("G", "Name?", "x"), std::optional<std::string>("Ann"));
    const auto login = person.getLogin("Login", "s", "secret");
    ASSERT_TRUE(login.has_value());
    EXPECT_EQ(login->user, "sam");
    EXPECT_EQ(login->password, "pw");
    EXPECT_TRUE(person.showQuestion("G", "Sure?"));
    // Nothing left to answer: No, Cancel, Abort.
    EXPECT_FALSE(person.showQuestion("G", "Again?"));
    EXPECT_FALSE(person.chooseFile(FileDialogRequest{}).has_value());
    EXPECT_EQ(person.showErrorDialog("G", "boom", true), ErrorDialogChoice::Abort);
    // "secret" is the default password passed to getLogin, so the log must not repeat the caller's
    // arguments in full.
    for (const std::string& line : person.log)
    {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
    // Three answered calls and three cancelled ones: a call is logged even when no answer is left.
    EXPECT_EQ(person.log.size(), 6u);
}

TEST(MakeDialogs, HeadlessOrDisplaylessRunsGetTheStreamDriver)
{
    auto headless = makeDialogs(true);
    ASSERT_TRUE(headless.ok());
    EXPECT_FALSE(headless.value()->interactive());

    // The offscreen video driver has no message boxes: the choice must not block on one.
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the text getenv returned. Later the old pointer is only
    // compared with null, to tell an unset variable from an empty one.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto displayless = makeDialogs(false);
    ASSERT_TRUE(displayless.ok());
    EXPECT_FALSE(displayless.value()->interactive());
    if (saved != nullptr)
    {
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    }
    else
    {
        unsetenv("SDL_VIDEODRIVER");
    }
}

TEST(FitDialogText, KeepsShortTextsAndBoundsLongOnes)
{
    struct Case
    {
        std::string text;
        size_t maxLines, maxColumns;
        std::string fitted;
    };
    // The note about dropped lines comes on top of maxLines: five lines with a limit of 2 give two
    // lines and "(3 more lines)". The dots likewise come on top of maxColumns, so 5 columns can
    // yield 8 characters.
    const Case cases[] = {
        {"short", 3, 10, "short"},
        {"a\r\nb\nc", 3, 10, "a\nb\nc"},
        {"abcdefghijkl", 3, 5, "abcde..."},
        {"abcde", 3, 5, "abcde"},  // exactly at the limit: no ellipsis
        {"1\n2\n3\n4\n5", 2, 10, "1\n2\n(3 more lines)"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 1, 2, "\xC3\xA9\xC3\xA9..."},  // characters, not bytes
        {"", 2, 5, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(FitDialogText(c.text, c.maxLines, c.maxColumns), c.fitted);
    }
}

TEST(FitDialogText, HugeTextStaysWithinTheBounds)
{
    std::string huge;
    for (int i = 0; i < 3000; ++i)
    {
        // The text ends with a line break, so it counts as 3001 lines, the last one empty; 3001 -
        // 40 leaves the 2961 in the note.
        huge += std::string(500, 'x') + "\r\n";
    }
    const std::string fitted = FitDialogText(huge, 40, 160);
    // Counting starts at one because n line breaks separate n + 1 lines.
    size_t lines = 1;
    size_t longest = 0;
    size_t current = 0;
    for (char c : fitted)
    {
        if (c == '\n')
        {
            ++lines;
            current = 0;
        }
        else
        {
            longest = std::max(longest, ++current);
        }
    }
    EXPECT_EQ(lines, 41u);  // 40 lines and the note about the rest
    // 160 columns and three dots. Counting bytes is enough because the text is plain ASCII.
    EXPECT_LE(longest, 163u);
    EXPECT_NE(fitted.find("(2961 more lines)"), std::string::npos);
}

}  // namespace dialogs_test
