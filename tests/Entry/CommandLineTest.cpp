/*
 * Checks how a command line is split into tokens, built from arguments, applied to settings and
 * turned into the line for a next game. The option tables describe a case as changes to default
 * settings and compare whole objects, so a setting changed by accident fails as well as one left
 * unchanged. Tests about repeated passes call ParseCommandLine directly on shared objects, while
 * Parse gives the others fresh ones. The help text is read back and tried against the parser.
 */
#include "Entry/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace command_line_test
{

using namespace runner;

namespace
{

// Every token of the line, read the way the option parser reads them.
std::vector<std::string> Tokens(const std::string& line)
{
    // The list inside tokens collects across calls, while the returned position carries the loop
    // on. An empty line makes no call and gives no tokens.
    CommandLineTokens tokens;
    size_t position = 0;
    while (position < line.size())
    {
        position = NextCommandLineToken(position, line, tokens);
    }
    return tokens.list;
}

// The brackets keep token borders visible: "a b" gives [a b], but "a" and "b" give [a][b], and an
// empty token shows as [] where an empty list gives nothing.
std::string Join(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
    {
        text += "[" + part + "]";
    }
    return text;
}

}  // namespace

// Quotes group text and disappear; they need not start or end a token. Comparing through Join
// makes a failure print both lists as one readable text.
TEST(CommandLineTokens, SplitAtBlanksAndKeepQuotedText)
{
    struct Case
    {
        std::string line;
        std::vector<std::string> tokens;
    };
    // The third literal is broken after \x01 because C++ would take the following c as another hex
    // digit.
    const Case cases[] = {
        {"a b", {"a", "b"}},
        {"  a\t\tb", {"a", "b"}},
        {"a\nb\x01"
         "c",
         {"a", "b", "c"}},          // every character below '!' separates
        {"a b  ", {"a", "b", ""}},  // blanks at the end leave an empty token
        {"\"a b\" c", {"a b", "c"}},
        {"x\"a b\"y z", {"xa by", "z"}},  // quotes may sit inside a token
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"a b", {"a b"}},                       // an open quote runs to the end
        {"\"a\tb\nc\"", {"a\tb\nc"}},             // inside quotes control characters stay
        {"C:\\dir\\ x\\", {"C:\\dir\\", "x\\"}},  // backslashes are plain characters
        {"\\\"a b\\\" c", {"\\a b\\", "c"}},      // and escape nothing
        {"-game caf\xc3\xa9.win", {"-game", "caf\xc3\xa9.win"}},  // UTF-8 bytes are text
        {"\xc2\xa0x", {"\xc2\xa0x"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Join(Tokens(c.line)), Join(c.tokens));
    }
}

// Position 3 is the end of "abc": the call stays there, replaces the old token with an empty one
// and still appends it to the list.
TEST(CommandLineTokens, EmptyRemainderGivesEmptyToken)
{
    CommandLineTokens tokens;
    tokens.token = "old";
    EXPECT_EQ(NextCommandLineToken(3, "abc", tokens), 3u);
    EXPECT_EQ(tokens.token, "");
    ASSERT_EQ(tokens.list.size(), 1u);
    EXPECT_EQ(tokens.list[0], "");
}

// The 100 characters beyond the limit vanish instead of forming a second token, so reading resumes
// at "next". A token of exactly the limit is kept whole.
TEST(CommandLineTokens, LongTokenIsCutAndItsRestDropped)
{
    const std::string longToken(kMaxCommandLineToken + 100, 'x');
    const std::vector<std::string> tokens = Tokens(longToken + " next");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], std::string(kMaxCommandLineToken, 'x'));
    EXPECT_EQ(tokens[1], "next");

    const std::string fits(kMaxCommandLineToken, 'y');
    EXPECT_EQ(Tokens(fits).at(0), fits);
}

// A round trip: the line built from argv must split into the same arguments, double quotes aside.
// Blanks, control characters and empty arguments have to survive, and backslashes need no
// treatment because the splitter gives them no meaning.
TEST(CommandLineBuild, ArgumentsReadBackAsTheSameTokens)
{
    struct Case
    {
        std::vector<const char*> argv;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {{"/opt/game/runner"}, {"/opt/game/runner"}},
        {{"runner", "-game", "data.win"}, {"runner", "-game", "data.win"}},
        {{"/home/a b/runner", "-game", "my game/data.win"},
         {"/home/a b/runner", "-game", "my game/data.win"}},
        {{"runner", "", "x"}, {"runner", "", "x"}},
        {{"runner", "tab\there", "line\nbreak"}, {"runner", "tab\there", "line\nbreak"}},
        {{"runner", "dir\\", "\\\\server\\share"}, {"runner", "dir\\", "\\\\server\\share"}},
        {{"runner", "caf\xc3\xa9 2.win"}, {"runner", "caf\xc3\xa9 2.win"}},
        // A double quote cannot be carried; it is left out rather than merge arguments.
        {{"runner", "say \"hi\" now", "a\"b"}, {"runner", "say hi now", "ab"}},
        {{"runner", "\""}, {"runner", ""}},
    };
    for (const Case& c : cases)
    {
        const std::string line = BuildCommandLine(static_cast<int>(c.argv.size()), c.argv.data());
        SCOPED_TRACE(line);
        EXPECT_EQ(Join(Tokens(line)), Join(c.tokens));
    }
}

// Quotes appear where the splitter would otherwise break or lose an argument: around text with a
// blank and around an empty text.
TEST(CommandLineBuild, PlainArgumentsAreNotQuoted)
{
    const char* argv[] = {"runner", "-game", "/games/x/data.win", "-headless"};
    EXPECT_EQ(BuildCommandLine(4, argv), "runner -game /games/x/data.win -headless");
    const char* spaced[] = {"runner", "a b", ""};
    EXPECT_EQ(BuildCommandLine(3, spaced), "runner \"a b\" \"\"");
}

namespace
{

struct ParseOutcome
{
    CommandLineSettings settings;
    std::string gameFile;
    CommandLineTokens tokens;
};

// The starting game file matters: debugMode stays off when one is already set, and a -game without
// a value overwrites it.
ParseOutcome Parse(const std::string& line, const std::string& gameFileBefore = "")
{
    ParseOutcome out;
    out.gameFile = gameFileBefore;
    ParseCommandLine(line, CommandLineTarget{out.settings, out.gameFile, out.tokens});
    return out;
}

}  // namespace

// Options on one line take effect from left to right, so a later one can override or add to an
// earlier one.
TEST(CommandLineOptions, EachOptionHasExactlyItsEffect)
{
    struct Case
    {
        std::string line;
        std::function<void(CommandLineSettings&, std::string& game)> expect;
    };
    const Case cases[] = {
        {"-debug",
         [](CommandLineSettings& s, std::string&) {
             // These four change together. The case relies on Parse starting without a game file;
             // with one already named, debugMode would stay off.
             s.debugMode = true;
             s.debuggerLink = true;
             s.audioDebugLevel = 2;
             s.physicsAssertReporting = true;
         }},
        {"-trace", [](CommandLineSettings& s, std::string&) { s.scriptTrace = true; }},
        {"-vmtrace", [](CommandLineSettings& s, std::string&) { s.instructionTrace = true; }},
        {"-ext", [](CommandLineSettings& s, std::string&) { s.extensionDiagnostics = true; }},
        {"-noerrors", [](CommandLineSettings& s, std::string&) { s.errorDialogs = false; }},
        {"-oldexec", [](CommandLineSettings& s, std::string&) { s.codeSwitch = false; }},
        {"-noaudio", [](CommandLineSettings& s, std::string&) { s.audio = false; }},
        {"-inawindow", [](CommandLineSettings& s, std::string&) { s.windowedOnly = true; }},
        {"-nopixels", [](CommandLineSettings& s, std::string&) { s.drawPixels = false; }},
        {"-minidump",
         [](CommandLineSettings& s, std::string&) { s.crashDumps = CrashDumps::Small; }},
        {"-fullminidump",
         [](CommandLineSettings& s, std::string&) { s.crashDumps = CrashDumps::FullMemory; }},
        {"-outputdebugstring",
         [](CommandLineSettings& s, std::string&) { s.outputDebugString = true; }},
        {"-minidumpdir /tmp/dumps",
         [](CommandLineSettings& s, std::string&) { s.miniDumpDir = "/tmp/dumps"; }},
        {"-game \"my game.win\"", [](CommandLineSettings&, std::string& g) { g = "my game.win"; }},
        {"-game a.win -game b.win", [](CommandLineSettings&, std::string& g) { g = "b.win"; }},
        {"-exit next.win", [](CommandLineSettings& s, std::string&) { s.exitGame = "next.win"; }},
        {"-dir d", [](CommandLineSettings& s, std::string&) { s.dir = "d"; }},
        {"-vkdebugpath p", [](CommandLineSettings& s, std::string&) { s.vkDebugPath = "p"; }},
        {"-record in.rec",
         [](CommandLineSettings& s, std::string&) {
             s.record = true;
             s.recordFile = "in.rec";
         }},
        {"-software -intel -vanillaGFX -compresstextures -runTest",
         [](CommandLineSettings&, std::string&) {}},
        {"-audiodebug", [](CommandLineSettings& s, std::string&) { s.audioDebugLevel = 0x10; }},
        {"-audiodebug -audiodebug",
         [](CommandLineSettings& s, std::string&) { s.audioDebugLevel = 0x10; }},
        {"-debug -audiodebug",
         [](CommandLineSettings& s, std::string&) {
             s.debugMode = true;
             s.debuggerLink = true;
             // 0x02 from -debug and 0x10 from -audiodebug combine as bits into 0x12. Repeating
             // -audiodebug leaves 0x10, where adding would give 0x20.
             s.audioDebugLevel = 0x12;
             s.physicsAssertReporting = true;
         }},
        {"-networkdebug", [](CommandLineSettings& s, std::string&) { s.networkDebug = true; }},
        {"-playback in.rec",
         [](CommandLineSettings& s, std::string&) {
             s.playback = true;
             s.playbackFile = "in.rec";
         }},
        {"-output log.txt", [](CommandLineSettings& s, std::string&) { s.outputFile = "log.txt"; }},
        {"-debugoutput dbg.txt",
         [](CommandLineSettings& s, std::string&) {
             s.debugOutput = true;
             s.debugOutputFile = "dbg.txt";
         }},
        {"-headless",
         [](CommandLineSettings& s, std::string&) {
             s.headless = true;
             s.errorDialogs = false;
             s.crashDumps = CrashDumps::Small;
             s.automaticCollection = false;
         }},
        {"-fullminidump -headless",
         [](CommandLineSettings& s, std::string&) {
             s.headless = true;
             s.errorDialogs = false;
             // The full dump asked for first is replaced, because -headless sets the dump kind
             // itself and comes later.
             s.crashDumps = CrashDumps::Small;
             s.automaticCollection = false;
         }},
        {"-profiledump prof.txt 300",
         [](CommandLineSettings& s, std::string&) {
             s.profileDumpFile = "prof.txt";
             s.profileDumpFrames = 300;
         }},
        {"-sleepmargin 3",
         [](CommandLineSettings& s, std::string&) {
             s.sleepMargin = 3;
             // The flag records that a margin was named, which the number alone cannot show when
             // it is 0.
             s.sleepMarginGiven = true;
         }},
        {"-multivb",
         [](CommandLineSettings& s, std::string&) {
             s.singleVertexBuffer = false;
             s.vertexBufferMethodGiven = true;
         }},
        {"-novb",
         [](CommandLineSettings& s, std::string&) {
             s.noVertexBuffer = true;
             s.vertexBufferMethodGiven = true;
         }},
        {"-manualvsync",
         [](CommandLineSettings& s, std::string&) {
             s.manualVsync = true;
             s.alternateSyncGiven = true;
         }},
        {"-nodirectinput", [](CommandLineSettings& s, std::string&) { s.directInput = false; }},
        // Unknown tokens, other cases and near misses are ignored.
        {"-Headless -GAME x.win --game y.win -gamex z.win headless",
         [](CommandLineSettings&, std::string&) {}},
        // A value is the next token, whatever it looks like.
        {"-game -headless", [](CommandLineSettings&, std::string& g) { g = "-headless"; }},
        {"-output -noaudio",
         [](CommandLineSettings& s, std::string&) { s.outputFile = "-noaudio"; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        CommandLineSettings expected;
        std::string expectedGame;
        c.expect(expected, expectedGame);
        const ParseOutcome out = Parse("runner " + c.line);
        EXPECT_TRUE(out.settings == expected);
        EXPECT_EQ(out.gameFile, expectedGame);
    }
}

// An option at the end of the line takes an empty value instead of being skipped: the flags that
// go with it are still set, and a sleep margin reads as 0.
TEST(CommandLineOptions, MissingValuesReadAsEmptyText)
{
    struct Case
    {
        std::string line;
        std::function<void(CommandLineSettings&, std::string& game)> expect;
    };
    const Case cases[] = {
        {"-game", [](CommandLineSettings&, std::string& g) { g = ""; }},
        {"-output", [](CommandLineSettings&, std::string&) {}},
        {"-debugoutput", [](CommandLineSettings& s, std::string&) { s.debugOutput = true; }},
        {"-record", [](CommandLineSettings& s, std::string&) { s.record = true; }},
        {"-sleepmargin",
         [](CommandLineSettings& s, std::string&) {
             s.sleepMargin = 0;
             s.sleepMarginGiven = true;
         }},
        {"-profiledump f", [](CommandLineSettings& s, std::string&) { s.profileDumpFile = "f"; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        CommandLineSettings expected;
        // A name is set beforehand so that -game without a value, which empties it, differs
        // visibly from the other cases, which leave it alone.
        std::string expectedGame = "before.win";
        c.expect(expected, expectedGame);
        const ParseOutcome out = Parse("runner " + c.line, "before.win");
        EXPECT_TRUE(out.settings == expected);
        EXPECT_EQ(out.gameFile, expectedGame);
    }
}

// The order on the line decides: -debug counts when it is read before a game file is known. A name
// from before the parse and a -game to its left both keep debugMode off.
TEST(CommandLineOptions, DebugNeedsNoGameFileYet)
{
    EXPECT_FALSE(Parse("runner -debug", "/games/data.win").settings.debugMode);
    EXPECT_FALSE(Parse("runner -game x.win -debug").settings.debugMode);
    const ParseOutcome first = Parse("runner -debug -game x.win");
    EXPECT_TRUE(first.settings.debugMode);
    EXPECT_EQ(first.settings.audioDebugLevel, 2);
    EXPECT_EQ(first.gameFile, "x.win");
}

// Every option line of "runner -help": its name, the values it names and its text.
struct HelpLine
{
    std::string name;
    std::vector<std::string> values;
    std::string text;
};

// Expects a usage line first, then option lines made of two blanks, the name, its values and,
// after at least two blanks, the description.
std::vector<HelpLine> HelpLines()
{
    std::vector<HelpLine> lines;
    std::istringstream in(CommandLineHelp());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "usage: runner [-game FILE] [options]");
    while (std::getline(in, line))
    {
        EXPECT_EQ(line.rfind("  -", 0), 0u) << line;
        // The search starts at 2 to skip the indent. In "  -game FILE   text" the double blank is
        // at 12 and the text begins at 15, so the words before it are -game and FILE.
        const size_t textStart = line.find_first_not_of(' ', line.find("  ", 2));
        std::istringstream words(line.substr(2, textStart - 2));
        HelpLine help;
        words >> help.name;
        for (std::string value; words >> value;)
        {
            help.values.push_back(value);
        }
        help.text = line.substr(textStart);
        lines.push_back(help);
    }
    return lines;
}

// Runs the parser on the documented options, so a help line that disagrees with what an option
// does can fail. The -help line has to come last, because the loop leaves out the final entry; its
// name is read with a comma and would not match as an option.
TEST(CommandLineHelp, EveryOptionLineIsTrueToTheParser)
{
    const std::vector<HelpLine> lines = HelpLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().name, "-help,");
    std::set<std::string> names;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
    {
        const HelpLine& help = lines[i];
        SCOPED_TRACE(help.name);
        EXPECT_TRUE(names.insert(help.name).second) << "listed twice";
        EXPECT_FALSE(help.text.empty());
        std::string values;
        for (const std::string& value : help.values)
        {
            // The placeholder words of the help serve as the values themselves, so the FILE of
            // -game is taken as a file name.
            values += " " + value;
        }
        // The option reads the values it names and no more: a "-game" after them is an option.
        EXPECT_EQ(Parse("runner " + help.name + values + " -game g.win").gameFile, "g.win");
        if (!help.values.empty() && help.name != "-game")
        {
            // Without its own values the option must take -game as one, which leaves g.win as a
            // loose token or a second value and not as the game.
            EXPECT_NE(Parse("runner " + help.name + " -game g.win").gameFile, "g.win")
                << "reads fewer values than it names";
        }
        // An option said to have no effect changes no setting; every other one changes one.
        const ParseOutcome out = Parse("runner " + help.name + values);
        // The game file lives outside the settings, so -game would look like an option without
        // effect if the settings alone were compared.
        const bool changes = !(out.settings == CommandLineSettings{}) || !out.gameFile.empty();
        EXPECT_EQ(changes, help.text != "accepted; no effect") << help.text;
    }
}

// Three passes share one set of objects. The second line names none of the options of the first,
// so the values checked after it show which settings a parse puts back to their defaults and which
// it leaves.
TEST(CommandLineOptions, EveryParseResetsItsOwnSettingsOnly)
{
    CommandLineSettings settings;
    std::string game;
    CommandLineTokens tokens;
    ParseCommandLine(
        "runner -debug -ext -record r -playback p -noaudio -inawindow -nopixels -oldexec "
        "-headless -output o.txt -sleepmargin 4",
        CommandLineTarget{settings, game, tokens});

    // The hand-over line of a second pass.
    ParseCommandLine("-game \"next.win\"", CommandLineTarget{settings, game, tokens});
    EXPECT_TRUE(settings.codeSwitch);
    EXPECT_EQ(settings.audioDebugLevel, 0);
    EXPECT_FALSE(settings.debugMode);
    EXPECT_FALSE(settings.debuggerLink);
    EXPECT_FALSE(settings.extensionDiagnostics);
    EXPECT_FALSE(settings.record);
    EXPECT_FALSE(settings.playback);
    EXPECT_TRUE(settings.audio);
    EXPECT_FALSE(settings.windowedOnly);
    EXPECT_TRUE(settings.drawPixels);
    // The rest keeps what the first pass set.
    EXPECT_TRUE(settings.headless);
    EXPECT_FALSE(settings.automaticCollection);
    EXPECT_EQ(settings.outputFile, "o.txt");
    // The file name outlives the record flag, which the second pass has cleared.
    EXPECT_EQ(settings.recordFile, "r");
    EXPECT_EQ(settings.sleepMargin, 4);
    EXPECT_EQ(game, "next.win");

    ParseCommandLine("", CommandLineTarget{settings, game, tokens});
    EXPECT_TRUE(tokens.list.empty());
    EXPECT_EQ(game, "next.win");
}

// The list holds the program name, options, values and loose words in line order, with quotes
// removed. A second parse replaces the list; appending would leave nine entries instead of two.
TEST(CommandLineOptions, TokenListHoldsEveryTokenOfTheLastParse)
{
    ParseOutcome out = Parse("/opt/runner -game \"a b.win\" -profiledump p 5 free");
    const std::vector<std::string> expected = {"/opt/runner", "-game", "a b.win", "-profiledump",
                                               "p",           "5",     "free"};
    EXPECT_EQ(out.tokens.list, expected);

    ParseCommandLine("x y", CommandLineTarget{out.settings, out.gameFile, out.tokens});
    EXPECT_EQ(out.tokens.list, (std::vector<std::string>{"x", "y"}));
}

// BuildRestartCommandLine rewrites the line in place and empties exitGame. Because of that
// clearing, a second call finds no next game, returns false and leaves the line as it was.
TEST(CommandLineRestart, ExitNamesTheNextGame)
{
    CommandLineSettings settings;
    settings.exitGame = "/games/second game.win";
    std::string line = "runner -exit \"/games/second game.win\"";
    ASSERT_TRUE(BuildRestartCommandLine(settings, line));
    EXPECT_EQ(line, "-game \"/games/second game.win\"");
    EXPECT_EQ(settings.exitGame, "");

    // The new line reads back as that game and no further hand-over.
    std::string game;
    CommandLineTokens tokens;
    ParseCommandLine(line, CommandLineTarget{settings, game, tokens});
    EXPECT_EQ(game, "/games/second game.win");
    EXPECT_FALSE(BuildRestartCommandLine(settings, line));
    EXPECT_EQ(line, "-game \"/games/second game.win\"");
}

// Leading blanks and a sign are accepted, reading stops at the first character that is not a
// digit, and text without digits gives 0. Values beyond the int range are held at its ends.
TEST(CommandLineNumbers, ReadLeadingDecimalDigits)
{
    struct Case
    {
        const char* text;
        int value;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    const Case cases[] = {
        {"", 0},
        {"7", 7},
        {"  12", 12},
        {"-3", -3},
        {"+4", 4},
        {"15ms", 15},
        {"abc", 0},
        {"1.9", 1},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CommandLineNumber(c.text), c.value);
    }
}

}  // namespace command_line_test
