#include "Entry/CommandLine.h"

#include <cstdlib>

#include <climits>

namespace runner
{

namespace
{

bool IsSeparator(char c)
{
    return static_cast<unsigned char>(c) < static_cast<unsigned char>('!');
}

// One row of the option table. The handler receives the values the option reads (none, one or
// two tokens).
struct OptionRow
{
    const char* name;
    int valueCount;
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
    {"-debug", 0,
     [](CommandLineTarget& t, const std::string*) {
         // A game file found beside the executable (or named earlier) keeps debug mode off.
         if (t.gameFile.empty())
         {
             S(t).debugMode = true;
             S(t).debuggerLink = true;
             S(t).audioDebugLevel = 2;
             S(t).physicsAssertReporting = true;
         }
     }},
    {"-debugport", 1,
     [](CommandLineTarget& t, const std::string* v) { S(t).debugPort = std::atoi(v[0].c_str()); }},
    {"-debugwait", 0, [](CommandLineTarget& t, const std::string*) { S(t).debugWait = true; }},
    {"-trace", 0, [](CommandLineTarget& t, const std::string*) { S(t).scriptTrace = true; }},
    {"-vmtrace", 0, [](CommandLineTarget& t, const std::string*) { S(t).instructionTrace = true; }},
    {"-ext", 0, [](CommandLineTarget& t, const std::string*) { S(t).extensionDiagnostics = true; }},
    {"-noerrors", 0, [](CommandLineTarget& t, const std::string*) { S(t).errorDialogs = false; }},
    {"-oldexec", 0, [](CommandLineTarget& t, const std::string*) { S(t).codeSwitch = false; }},
    {"-noaudio", 0, [](CommandLineTarget& t, const std::string*) { S(t).audio = false; }},
    {"-inawindow", 0, [](CommandLineTarget& t, const std::string*) { S(t).windowedOnly = true; }},
    {"-minidump", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).crashDumps = CrashDumps::Small; }},
    {"-fullminidump", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).crashDumps = CrashDumps::FullMemory; }},
    {"-outputdebugstring", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).outputDebugString = true; }},
    {"-minidumpdir", 1,
     [](CommandLineTarget& t, const std::string* v) { S(t).miniDumpDir = v[0]; }},
    {"-game", 1, [](CommandLineTarget& t, const std::string* v) { t.gameFile = v[0]; }},
    {"-exit", 1, [](CommandLineTarget& t, const std::string* v) { S(t).exitGame = v[0]; }},
    {"-dir", 1, [](CommandLineTarget& t, const std::string* v) { S(t).dir = v[0]; }},
    {"-vkdebugpath", 1,
     [](CommandLineTarget& t, const std::string* v) { S(t).vkDebugPath = v[0]; }},
    {"-record", 1,
     [](CommandLineTarget& t, const std::string* v) {
         S(t).record = true;
         S(t).recordFile = v[0];
     }},
    {"-software", 0, AcceptedWithoutEffect},
    {"-intel", 0, AcceptedWithoutEffect},
    {"-audiodebug", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).audioDebugLevel |= 0x10; }},
    {"-networkdebug", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).networkDebug = true; }},
    {"-vanillaGFX", 0, AcceptedWithoutEffect},
    {"-playback", 1,
     [](CommandLineTarget& t, const std::string* v) {
         S(t).playback = true;
         S(t).playbackFile = v[0];
     }},
    {"-output", 1, [](CommandLineTarget& t, const std::string* v) { S(t).outputFile = v[0]; }},
    {"-debugoutput", 1,
     [](CommandLineTarget& t, const std::string* v) {
         S(t).debugOutput = true;
         S(t).debugOutputFile = v[0];
     }},
    {"-headless", 0,
     [](CommandLineTarget& t, const std::string*) {
         S(t).headless = true;
         S(t).errorDialogs = false;
         S(t).crashDumps = CrashDumps::Small;
         S(t).automaticCollection = false;
     }},
    {"-profiledump", 2,
     [](CommandLineTarget& t, const std::string* v) {
         S(t).profileDumpFile = v[0];
         S(t).profileDumpFrames = CommandLineNumber(v[1]);
     }},
    {"-sleepmargin", 1,
     [](CommandLineTarget& t, const std::string* v) {
         S(t).sleepMargin = CommandLineNumber(v[0]);
         S(t).sleepMarginGiven = true;
     }},
    {"-multivb", 0,
     [](CommandLineTarget& t, const std::string*) {
         S(t).singleVertexBuffer = false;
         S(t).vertexBufferMethodGiven = true;
     }},
    {"-novb", 0,
     [](CommandLineTarget& t, const std::string*) {
         S(t).noVertexBuffer = true;
         S(t).vertexBufferMethodGiven = true;
     }},
    {"-compresstextures", 0, AcceptedWithoutEffect},
    {"-manualvsync", 0,
     [](CommandLineTarget& t, const std::string*) {
         S(t).manualVsync = true;
         S(t).alternateSyncGiven = true;
     }},
    {"-nodirectinput", 0,
     [](CommandLineTarget& t, const std::string*) { S(t).directInput = false; }},
    {"-runTest", 0, AcceptedWithoutEffect},
};

// Whether an argument must be quoted to read back as one token.
bool NeedsQuotes(std::string_view argument)
{
    if (argument.empty())
    {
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

std::string BuildCommandLine(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i)
    {
        std::string argument;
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
            quoted = !quoted;
            continue;
        }
        if (!quoted && IsSeparator(c))
        {
            break;
        }
        if (tokens.token.size() < kMaxCommandLineToken)
        {
            tokens.token += c;
        }
    }
    tokens.list.push_back(tokens.token);
    return p;
}

void ParseCommandLine(std::string_view commandLine, CommandLineTarget target)
{
    CommandLineSettings& s = target.settings;
    s.codeSwitch = true;
    s.audioDebugLevel = 0;
    s.debugMode = false;
    s.debuggerLink = false;
    s.extensionDiagnostics = false;
    s.record = false;
    s.playback = false;
    s.audio = true;
    s.windowedOnly = false;
    target.tokens.list.clear();
    if (commandLine.empty())
    {
        return;
    }

    size_t position = 0;
    while (position < commandLine.size())
    {
        position = NextCommandLineToken(position, commandLine, target.tokens);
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
    commandLine = "-game \"" + settings.exitGame + "\"";
    settings.exitGame.clear();
    return true;
}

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
        if (value > static_cast<long long>(INT_MAX) + 1)
        {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
    {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace runner
