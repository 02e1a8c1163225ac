/*
 * Drives TConsole objects whose standard output and debugger are temporary files, then reads those
 * files back to see where each text went and in what form. One fixture holds the settings, both
 * streams and two consoles, one of them the debug target. The tests change the settings between
 * calls, and the consoles must follow at the next Output. The last test looks at the consoles of
 * the process itself.
 */
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace console_test
{

using namespace runner;
namespace fs = std::filesystem;

namespace
{

// Returns everything written since the stream was created, not only what is new. The read leaves
// the position at the end, so later output is appended.
std::string ReadAll(std::FILE* file)
{
    // A stream must be flushed or repositioned between writing and reading.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char chunk[1024];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    {
        text.append(chunk, n);
    }
    return text;
}

// A file that does not exist also reads as empty text, so tests that need its absence ask
// fs::exists.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two consoles over temporary files standing in for the standard output and the debugger, and
// a folder for the output files.
class Consoles : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, which is why the pattern is a string
        // that can be written to.
        std::string pattern = (fs::temp_directory_path() / "consoletest-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // The names are filled in after the consoles have been constructed, so the consoles have
        // to look at this settings object when they write and not at a copy taken earlier.
        settings.outputFile = (folder / "output.txt").string();
        settings.debugOutputFile = (folder / "debug.txt").string();
    }
    void TearDown() override
    {
        std::fclose(out);
        std::fclose(debugger);
        fs::remove_all(folder);
    }

    // Members are initialized in the order of their declaration, so the streams and the settings
    // have to stay above the consoles that take them.
    std::FILE* out = std::tmpfile();
    std::FILE* debugger = std::tmpfile();
    fs::path folder;
    ConsoleSettings settings;
    TConsole errorConsole{true, settings, out, debugger};
    TConsole outputConsole{false, settings, out, debugger};
};

}  // namespace

TEST_F(Consoles, BeforeNewFormatStandardOutputGetsTheWholeText)
{
    // Longer than the console buffer, so a cut text and a whole one can be told apart.
    const std::string text(5000, 'a');
    outputConsole.Output("%s\r\n", text.c_str());
    EXPECT_EQ(ReadAll(out), text + "\r\n");
    // The output file always gets the cut buffer.
    EXPECT_EQ(ReadFile(settings.outputFile), std::string(kConsoleBufferSize - 1, 'a'));
}

TEST_F(Consoles, NewFormatCutsAndReducesLineBreakPairs)
{
    settings.newFormat = true;
    // One character of the buffer goes to the terminating zero, which leaves kConsoleBufferSize -
    // 1 for the text.
    outputConsole.Output("%s", std::string(5000, 'b').c_str());
    EXPECT_EQ(ReadAll(out), std::string(kConsoleBufferSize - 1, 'b'));

    struct Case
    {
        std::string text;
        std::string reduced;
    };
    // A pair is a carriage return and a line feed in either order, taken from left to right. In
    // "\n\r\n" the first two characters become one line feed and the last stays, giving "\n\n".
    // Two equal characters are no pair.
    const Case cases[] = {
        {"line\r\n", "line\n"},
        {"line\n\r", "line\n"},
        {"a\rb", "a\rb"},
        {"a\nb", "a\nb"},
        {"\r\n\r\n", "\n\n"},
        {"\n\r\n", "\n\n"},
        {"a\r\rb\n\nc", "a\r\rb\n\nc"},
        {"\r", "\r"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ReduceLineBreakPairs(c.text), c.reduced);
        // Each case has its own stream, because ReadAll returns all that a stream has received.
        std::FILE* stream = std::tmpfile();
        TConsole console(false, settings, stream, debugger);
        console.Output("%s", c.text.c_str());
        EXPECT_EQ(ReadAll(stream), c.reduced);
        std::fclose(stream);
    }
}

TEST_F(Consoles, FilesGetTheTextUnchangedAndAppended)
{
    settings.newFormat = true;
    // The argument contains percent signs itself; they must come out as they are, which would fail
    // if the finished text were used as a format again.
    outputConsole.Output("%s %d\r\n", "100% sure %d", 5);
    outputConsole.Output("second\n");
    EXPECT_EQ(ReadFile(settings.outputFile), "100% sure %d 5\r\nsecond\n");
    EXPECT_EQ(ReadAll(out), "100% sure %d 5\nsecond\n");
}

TEST_F(Consoles, EachFileBelongsToItsKindOfConsole)
{
    settings.debugOutput = true;
    errorConsole.Output("from error\n");
    outputConsole.Output("from output\n");
    EXPECT_EQ(ReadFile(settings.debugOutputFile), "from error\n");
    EXPECT_EQ(ReadFile(settings.outputFile), "from output\n");
    // Standard output is shared: both consoles write to it, in the order of the calls.
    EXPECT_EQ(ReadAll(out), "from error\nfrom output\n");

    // Without "-debugoutput" the debug-target file is not written, nor without a name.
    settings.debugOutput = false;
    errorConsole.Output("later\n");
    settings.debugOutput = true;
    settings.debugOutputFile.clear();
    settings.outputFile.clear();
    errorConsole.Output("nameless\n");
    outputConsole.Output("nameless\n");
    // The paths are built from the folder, as the names in the settings are now empty. Unchanged
    // contents prove that neither "later" nor "nameless" reached a file.
    EXPECT_EQ(ReadFile(folder / "debug.txt"), "from error\n");
    EXPECT_EQ(ReadFile(folder / "output.txt"), "from output\n");
}

TEST_F(Consoles, DebuggerOutputOnlyWhenAskedAndCut)
{
    errorConsole.Output("quiet\n");
    EXPECT_EQ(ReadAll(debugger), "");

    settings.outputDebugString = true;
    errorConsole.Output("%s", std::string(5000, 'd').c_str());
    // The comparison covers the whole stream, so it also shows that "quiet" was not kept back and
    // written later.
    EXPECT_EQ(ReadAll(debugger), std::string(kConsoleBufferSize - 1, 'd'));
}

TEST_F(Consoles, NullFormatWritesNothing)
{
    settings.outputDebugString = true;
    settings.debugOutput = true;
    const char* noFormat = nullptr;
    errorConsole.Output(noFormat);
    EXPECT_EQ(ReadAll(out), "");
    EXPECT_EQ(ReadAll(debugger), "");
    // The file must not even be created, which reading it as empty would not prove.
    EXPECT_FALSE(fs::exists(settings.debugOutputFile));
}

TEST_F(Consoles, DebugConsoleIsSilentUntilDebugOutput)
{
    // The switch passes its text on to errorConsole while debugOutput is set and drops it
    // otherwise. It asks at each call, so turning the setting on affects the next Output, and
    // "hidden 1" never appears.
    DebugConsoleSwitch debugConsole(settings, errorConsole);
    debugConsole.Output("hidden %d\n", 1);
    EXPECT_EQ(ReadAll(out), "");
    EXPECT_FALSE(fs::exists(settings.debugOutputFile));

    settings.debugOutput = true;
    debugConsole.Output("shown %d\n", 2);
    EXPECT_EQ(ReadAll(out), "shown 2\n");
    EXPECT_EQ(ReadFile(settings.debugOutputFile), "shown 2\n");
    EXPECT_FALSE(fs::exists(settings.outputFile));
}

TEST(ProcessConsoles, ErrorConsoleIsTheDebugTarget)
{
    // A cast to a reference throws std::bad_cast when the object is of another type, so the test
    // would fail there too.
    EXPECT_TRUE(dynamic_cast<TConsole&>(GetErrorConsole()).DebugTarget());
    EXPECT_FALSE(dynamic_cast<TConsole&>(GetOutputConsole()).DebugTarget());
    EXPECT_TRUE(GetDebugConsole().Query());
    EXPECT_NE(&GetDebugConsole(), &GetErrorConsole());
}

}  // namespace console_test
