// The runner's command line: one UTF-8 text, split into tokens by the runner's own rule and
// matched against the option table.
//
// Token rule: characters below '!' (space and control characters) separate tokens; a double
// quote switches quoting on and off and is not part of the token; inside quotes every character
// is kept. There is no escape character: a backslash is an ordinary character, and a token can
// never hold a double quote. Bytes of 0x80 and above (UTF-8 sequences) are token characters.
//
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// Longest token kept; the rest of a longer token is read and dropped.
constexpr size_t kMaxCommandLineToken = 4095;

// The token buffer and the list of every token read since the last parse began. The list is what
// the "parameter_count" and "parameter_string" built-ins read.
struct CommandLineTokens
{
    std::string token;
    std::vector<std::string> list;
};

// Crash dumps asked for by "-minidump", "-fullminidump" or "-headless".
enum class CrashDumps
{
    None,
    Small,
    FullMemory,
};

// The settings the command line decides, with their values before any parse.
struct CommandLineSettings
{
    // Settings that every parse resets first.
    bool codeSwitch = true;             // off with "-oldexec": RunCode runs no code entry
    int audioDebugLevel = 0;            // 2 with "-debug"; "-audiodebug" adds flag 0x10
    bool debugMode = false;             // "-debug" (or the runner options' "Debug" key)
    bool debuggerLink = false;          // "-debug" only: start-up starts the debugger link
    bool extensionDiagnostics = false;  // "-ext"
    bool record = false;                // "-record"
    bool playback = false;              // "-playback"
    bool audio = true;                  // off with "-noaudio"
    bool windowedOnly = false;          // "-inawindow": the full-screen bits are cleared
    bool drawPixels = true;             // off with "-nopixels": the device writes no pixel

    // Settings that keep their value from one parse to the next.
    bool physicsAssertReporting = false;  // "-debug"
    int debugPort = 6502;                 // "-debugport": the debugger link's port (0: any)
    bool debugWait = false;               // "-debugwait": start-up waits for a debugger
    bool scriptTrace = false;             // "-trace"
    bool instructionTrace = false;        // "-vmtrace"
    bool errorDialogs = true;             // off with "-noerrors" or "-headless"
    CrashDumps crashDumps = CrashDumps::None;
    bool outputDebugString = false;        // "-outputdebugstring"
    bool networkDebug = false;             // "-networkdebug"
    bool headless = false;                 // "-headless"
    bool automaticCollection = true;       // off with "-headless" (as "gc_enable" with false)
    int sleepMargin = 10;                  // milliseconds; "-sleepmargin"
    bool sleepMarginGiven = false;         // the options file's "SleepMargin" is then ignored
    bool singleVertexBuffer = true;        // off with "-multivb"
    bool noVertexBuffer = false;           // "-novb"
    bool vertexBufferMethodGiven = false;  // the options file's "VertexBufferMethod" is ignored
    bool manualVsync = false;              // "-manualvsync"
    bool alternateSyncGiven = false;       // the options file's "AlternateSyncMethod" is ignored
    bool directInput = true;   // off with "-nodirectinput" (with the legacy joystick events)
    bool debugOutput = false;  // "-debugoutput" given

    // Texts: each new value replaces the old one.
    std::string miniDumpDir;      // "-minidumpdir"
    std::string exitGame;         // "-exit": the data file to hand over to when the game ends
    std::string dir;              // "-dir" (kept, not used further)
    std::string vkDebugPath;      // "-vkdebugpath" (kept, not used further)
    std::string recordFile;       // "-record"
    std::string playbackFile;     // "-playback"
    std::string outputFile;       // "-output"
    std::string debugOutputFile;  // "-debugoutput"
    std::string profileDumpFile;  // "-profiledump"
    int profileDumpFrames = 0;    // "-profiledump"

    bool operator==(const CommandLineSettings&) const = default;
};

// What a parse reads and writes besides the settings: the game file path ("-game", and the
// "-debug" rule that looks at it) and the token list.
struct CommandLineTarget
{
    CommandLineSettings& settings;
    std::string& gameFile;
    CommandLineTokens& tokens;
};

// What "runner -help" prints: a usage line, then every option of the table with the values it
// reads and one line of what it does, in the order they are matched.
std::string CommandLineHelp();

// One UTF-8 command line from the process arguments (the program path first). An argument that
// is empty or holds a character below '!' is enclosed in double quotes so that it reads back as
// one token; double quotes inside an argument cannot be carried by the token rule and are left
// out.
std::string BuildCommandLine(int argc, const char* const* argv);

// Reads one token starting at position into tokens.token, appends a copy to tokens.list, and
// returns the position after it. An empty remainder yields an empty token.
size_t NextCommandLineToken(size_t position, std::string_view commandLine,
                            CommandLineTokens& tokens);

// Resets the per-parse settings, then applies every option of the line in order; unknown tokens
// are ignored and a missing value reads as the empty text.
void ParseCommandLine(std::string_view commandLine, CommandLineTarget target);

// The command line of the next pass when "-exit" named a data file: "-game" followed by that
// file's name in double quotes. The "-exit" value is cleared. Returns false, changing nothing,
// when no hand-over was asked for.
bool BuildRestartCommandLine(CommandLineSettings& settings, std::string& commandLine);

// A "-sleepmargin" or "-profiledump" number: optional blanks and sign, then decimal digits up to
// the first other character; no digits give 0, and values beyond int are clamped.
int CommandLineNumber(std::string_view text);

}  // namespace runner
