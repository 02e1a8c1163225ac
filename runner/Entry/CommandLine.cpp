/*
 * Process arguments are joined into one line, the line is cut back into tokens, and each token is
 * compared with the rows of one option table. A matching row says how many further tokens to read
 * as values, and its handler writes them through the references of the target. The help text is
 * built from the same table, so a new row serves both parsing and help. Options apply in the order
 * given, so a later one can override or depend on an earlier one. When the game ends, a stored
 * "-exit" name becomes the command line of the next pass.
 */
#include "Entry/CommandLine.h"

#include <algorithm>
#include <cstdlib>

#include <climits>

namespace runner
{

namespace
{

// Compared as unsigned because a plain char may be signed: a UTF-8 byte such as 0xC3 would then be
// negative and split a name in the middle.
bool IsSeparator(char c)
{
    return static_cast<unsigned char>(c) < static_cast<unsigned char>('!');
}

// One row of the option table. The handler receives the values the option reads (none, one or
// two tokens).
struct OptionRow
{
    const char* name;
    // Empty, not null, for an option without values: the help builder reads its first character.
    const char* valueNames;  // what "runner -help" shows after the name
    const char* help;        // one line of "runner -help"
    // At most 2, the size of the values array in ParseCommandLine.
    int valueCount;
    // A plain function pointer, so a row's lambda can capture nothing and reaches the settings
    // only through its arguments.
    void (*apply)(CommandLineTarget& target, const std::string* values);
};

CommandLineSettings& S(CommandLineTarget& target)
{
    return target.settings;
}

void AcceptedWithoutEffect(CommandLineTarget&, const std::string*)
{}

// Compared whole and case-sensitively, in this order; the first match applies.
const OptionRow kOptions[] = {
    {"-debug", "",
     "debug mode and the debugger link; no effect after -game or with data.win beside the runner",
     0,
     [](CommandLineTarget& t, const std::string*) {
         // A game file found beside the executable (or named earlier) keeps debug mode off.
         if (t.gameFile.empty())
         {
             S(t).debugMode = true;
             S(t).debuggerLink = true;
             // Assigned, while "-audiodebug" adds its flag: "-debug -audiodebug" gives 0x12, the
             // reverse order leaves 2.
             S(t).audioDebugLevel = 2;
             S(t).physicsAssertReporting = true;
         }
     }},
    {"-debugport", "PORT", "the port the debugger link listens on (0: any; default 6502)", 1,
     [](CommandLineTarget& t, const std::string* v) { S(t).debugPort = std::atoi(v[0].c_str()); }},
    {"-debugwait", "", "start-up waits until a debugger connects", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).debugWait = true; }},
    {"-trace", "", "log every script call", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).scriptTrace = true; }},
    {"-vmtrace", "", "list each code body on the debug console before it runs", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).instructionTrace = true; }},
    {"-ext", "", "native extension calls return 0 without entering their libraries", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).extensionDiagnostics = true; }},
    {"-noerrors", "", "log script errors without showing a dialog", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).errorDialogs = false; }},
    {"-oldexec", "", "run no code entries", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).codeSwitch = false; }},
    {"-noaudio", "", "no sound", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).audio = false; }},
    {"-nopixels", "",
     "run every Draw event, but write no pixel (for a run that reads none: tests, soaks)", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).drawPixels = false; }},
    {"-inawindow", "", "always in a window: the game's full-screen settings are dropped", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).windowedOnly = true; }},
    {"-minidump", "", "write a crash report when the runner crashes", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).crashDumps = CrashDumps::Small; }},
    {"-fullminidump", "", "write a crash report that also holds the process's memory map", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).crashDumps = CrashDumps::FullMemory; }},
    {"-outputdebugstring", "", "also copy every log line to the standard error stream", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).outputDebugString = true; }},
    {"-minidumpdir", "DIR", "the folder of crash reports (default: the game's save folder)", 1,
     [](CommandLineTarget& t, const std::string* v) { S(t).miniDumpDir = v[0]; }},
    {"-game", "FILE", "the game data file to run (default: data.win beside the runner)", 1,
     [](CommandLineTarget& t, const std::string* v) { t.gameFile = v[0]; }},
    {"-exit", "FILE", "the data file to run next when the game ends", 1,
     [](CommandLineTarget& t, const std::string* v) { S(t).exitGame = v[0]; }},
    {"-dir", "DIR", "accepted and kept; no effect", 1,
     [](CommandLineTarget& t, const std::string* v) { S(t).dir = v[0]; }},
    {"-vkdebugpath", "PATH", "accepted and kept; no effect", 1,
     [](CommandLineTarget& t, const std::string* v) { S(t).vkDebugPath = v[0]; }},
    {"-record", "FILE", "record the run's input into FILE", 1,
     [](CommandLineTarget& t, const std::string* v) {
         // The flag is reset by the next parse but the file name is kept, so the flag is what
         // tells whether recording was asked for this time.
         S(t).record = true;
         S(t).recordFile = v[0];
     }},
    {"-software", "", "accepted; no effect", 0, AcceptedWithoutEffect},
    {"-intel", "", "accepted; no effect", 0, AcceptedWithoutEffect},
    {"-audiodebug", "", "show the audio panel of the debug overlay", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).audioDebugLevel |= 0x10; }},
    {"-networkdebug", "", "log every network packet sent and received", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).networkDebug = true; }},
    {"-vanillaGFX", "", "accepted; no effect", 0, AcceptedWithoutEffect},
    {"-playback", "FILE", "replay the input recorded in FILE in place of the devices'", 1,
     [](CommandLineTarget& t, const std::string* v) {
         S(t).playback = true;
         S(t).playbackFile = v[0];
     }},
    {"-output", "FILE", "append the output console's lines to FILE", 1,
     [](CommandLineTarget& t, const std::string* v) { S(t).outputFile = v[0]; }},
    {"-debugoutput", "FILE", "debug lines are shown too, and the error console's lines go to FILE",
     1,
     [](CommandLineTarget& t, const std::string* v) {
         S(t).debugOutput = true;
         S(t).debugOutputFile = v[0];
     }},
    {"-headless", "", "start the game without a window, graphics or error dialogs, then shut down",
     0,
     [](CommandLineTarget& t, const std::string*) {
         S(t).headless = true;
         // These three overwrite what earlier options chose, and later options can overwrite them:
         // "-headless -fullminidump" ends with FullMemory, the reverse order with Small.
         S(t).errorDialogs = false;
         S(t).crashDumps = CrashDumps::Small;
         S(t).automaticCollection = false;
     }},
    {"-profiledump", "FILE N", "write the profiler's report to FILE every N seconds", 2,
     [](CommandLineTarget& t, const std::string* v) {
         S(t).profileDumpFile = v[0];
         // A missing or non-numeric second value gives 0.
         S(t).profileDumpFrames = CommandLineNumber(v[1]);
     }},
    {"-sleepmargin", "MS", "how early the frame wait stops sleeping, in milliseconds (default 10)",
     1,
     [](CommandLineTarget& t, const std::string* v) {
         S(t).sleepMargin = CommandLineNumber(v[0]);
         // Kept apart from the number, because an explicit "-sleepmargin 10" equals the default
         // and must still win over the options file.
         S(t).sleepMarginGiven = true;
     }},
    {"-multivb", "", "kept in the settings over the options file's; drawing is the same", 0,
     [](CommandLineTarget& t, const std::string*) {
         S(t).singleVertexBuffer = false;
         // Shared with "-novb": either option is enough to put the options file's method aside.
         S(t).vertexBufferMethodGiven = true;
     }},
    {"-novb", "", "kept in the settings over the options file's; drawing is the same", 0,
     [](CommandLineTarget& t, const std::string*) {
         S(t).noVertexBuffer = true;
         S(t).vertexBufferMethodGiven = true;
     }},
    {"-compresstextures", "", "accepted; no effect", 0, AcceptedWithoutEffect},
    {"-manualvsync", "", "kept in the settings over the options file's; pacing is the same", 0,
     [](CommandLineTarget& t, const std::string*) {
         S(t).manualVsync = true;
         S(t).alternateSyncGiven = true;
     }},
    {"-nodirectinput", "", "no legacy joystick devices or their events", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).directInput = false; }},
    {"-runTest", "", "accepted; no effect", 0, AcceptedWithoutEffect},
};

// Whether an argument must be quoted to read back as one token.
bool NeedsQuotes(std::string_view argument)
{
    if (argument.empty())
    {
        // Unquoted, an empty argument would leave only blanks, which the tokenizer skips, and
        // later arguments would move up one place.
        return true;
    }
    for (const char c : argument)
    {
        if (IsSeparator(c))
        {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string CommandLineHelp()
{
    std::string text = "usage: runner [-game FILE] [options]\n";
    const auto line = [&text](std::string option, const char* help) {
        // Pads the option to 26 characters so the help texts line up, and keeps at least two
        // blanks after a longer one: "-debugport PORT" has 15 characters and gets 11 blanks.
        option.resize(std::max<size_t>(option.size() + 2, 26), ' ');
        text += "  " + option + help + "\n";
    };
    for (const OptionRow& row : kOptions)
    {
        std::string option = row.name;
        if (row.valueNames[0] != '\0')
        {
            option += std::string(" ") + row.valueNames;
        }
        line(option, row.help);
    }
    // Added by hand because the table has no such row; ParseCommandLine ignores these tokens.
    line("-help, --help", "show this text");
    return text;
}

std::string BuildCommandLine(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i)
    {
        std::string argument;
        // A null entry reads as an empty argument and is written as a quoted empty token.
        for (const char* c = argv[i]; c != nullptr && *c != '\0'; ++c)
        {
            if (*c != '"')
            {
                argument += *c;
            }
        }
        if (i > 0)
        {
            line += ' ';
        }
        // Tested after the double quotes were dropped, so an argument that was nothing but a quote
        // is empty by now and still keeps its place as a token.
        if (NeedsQuotes(argument))
        {
            line += '"';
            line += argument;
            line += '"';
        }
        else
        {
            line += argument;
        }
    }
    return line;
}

// Given a position inside the line, each call moves forward by at least one character, which is
// what ends the loop in ParseCommandLine.
size_t NextCommandLineToken(size_t position, std::string_view commandLine,
                            CommandLineTokens& tokens)
{
    tokens.token.clear();
    size_t p = position;
    while (p < commandLine.size() && IsSeparator(commandLine[p]))
    {
        ++p;
    }
    bool quoted = false;
    for (; p < commandLine.size(); ++p)
    {
        const char c = commandLine[p];
        if (c == '"')
        {
            // Quotes may open and close in the middle of a token: "my dir"/data.win reads as the
            // single token my dir/data.win. A quote left open runs to the end of the line.
            quoted = !quoted;
            continue;
        }
        if (!quoted && IsSeparator(c))
        {
            break;
        }
        // Characters past the limit are still consumed, otherwise the tail of a long token would
        // come back as a token of its own.
        if (tokens.token.size() < kMaxCommandLineToken)
        {
            tokens.token += c;
        }
    }
    // Appended even when empty, so blanks at the end of a line add one empty entry to the list.
    tokens.list.push_back(tokens.token);
    return p;
}

// The target is passed by value but holds references, so the caller's settings, game file and
// tokens change.
void ParseCommandLine(std::string_view commandLine, CommandLineTarget target)
{
    CommandLineSettings& s = target.settings;
    // Only these settings start afresh, even for an empty line; the others carry over from earlier
    // parses. The game file is not cleared either, and the "-debug" handler relies on seeing a
    // name set before the parse.
    s.codeSwitch = true;
    s.audioDebugLevel = 0;
    s.debugMode = false;
    s.debuggerLink = false;
    s.extensionDiagnostics = false;
    s.record = false;
    s.playback = false;
    s.audio = true;
    s.windowedOnly = false;
    s.drawPixels = true;
    target.tokens.list.clear();
    if (commandLine.empty())
    {
        return;
    }

    size_t position = 0;
    while (position < commandLine.size())
    {
        position = NextCommandLineToken(position, commandLine, target.tokens);
        // Copied because reading the values below overwrites the token buffer.
        const std::string name = target.tokens.token;
        for (const OptionRow& row : kOptions)
        {
            if (name != row.name)
            {
                continue;
            }
            std::string values[2];
            for (int i = 0; i < row.valueCount; ++i)
            {
                // At the end of the line a value stays empty. Otherwise the next token is taken
                // whatever it looks like: "-game -trace" names a file "-trace" and turns no
                // tracing on.
                if (position < commandLine.size())
                {
                    position = NextCommandLineToken(position, commandLine, target.tokens);
                    values[i] = target.tokens.token;
                }
            }
            row.apply(target, values);
            break;
        }
    }
}

bool BuildRestartCommandLine(CommandLineSettings& settings, std::string& commandLine)
{
    if (settings.exitGame.empty())
    {
        return false;
    }
    // The quotes keep a path with blanks in one token. No program path comes first here, unlike in
    // the line built from the process arguments.
    commandLine = "-game \"" + settings.exitGame + "\"";
    // No parse resets this name, so without clearing it every later pass would hand over to the
    // same file again.
    settings.exitGame.clear();
    return true;
}

// Reading stops at the first character that is not a digit, so "12ms" gives 12.
int CommandLineNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
    {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
    {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i] - '0');
        // Clamping at each digit keeps any number of digits from overflowing the long long. The
        // cap is one above INT_MAX so that the lowest int stays reachable: with a 32-bit int,
        // "-99999999999" gives -2147483648.
        if (value > static_cast<long long>(INT_MAX) + 1)
        {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    value = negative ? -value : value;
    // Only a positive number can still be too large here: "99999999999" was capped at 2147483648
    // and becomes 2147483647.
    if (value > INT_MAX)
    {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace runner
