// RunnerOptionsFile: the keys of the runner options file "options.ini" beside the data file.
//
// The loader reads the file with the runtime's INI reader and hands it here through a small
// lookup interface, then runs PreGraphicsInit (the library keys and section "Windows") and
// LoadRunnerOptions (section "DEFAULT"), both before graphics start. Sections and keys are
// compared exactly. Integers are decimal with leading blanks skipped and trailing text ignored.
//
// The functions only decide: they fill settings structs that the caller owns and applies, and
// return the native-library calls for the extension loader to make. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// Read access to a loaded INI file.
class OptionsFileLookup
{
public:
    virtual ~OptionsFileLookup() = default;
    // The names of the file's sections, in file order.
    virtual std::vector<std::string> sections() const = 0;
    // The value of a key, or nothing when the section or the key is missing.
    virtual std::optional<std::string> get(std::string_view section,
                                           std::string_view key) const = 0;
};

// Command-line switches that win over the "Windows" keys.
struct PreGraphicsSwitches
{
    bool multiVb = false;      // "-multivb"
    bool noVb = false;         // "-novb"
    bool manualVSync = false;  // "-manualvsync"
    bool sleepMargin = false;  // "-sleepmargin"
};

// Settings that the "Windows" section may change; the caller fills in their current values.
struct PreGraphicsSettings
{
    bool singleVertexBuffer = false;
    bool noVertexBuffer = false;
    bool manualVSync = false;
    int32_t sleepMargin = 0;  // milliseconds
};

// A call of "PreGraphicsInitialisation" in a native library, for the extension loader.
struct PreGraphicsLibraryCall
{
    std::string section;   // where the key was found
    std::string library;   // full path of the library in the game folder
    std::string fileName;  // the library's plain file name, as the native loader takes it
    std::string argument;  // "PreGraphicsInitArg", empty when missing
};

struct PreGraphicsInitResult
{
    std::vector<PreGraphicsLibraryCall> calls;
    // One line per "PreGraphicsInitFile" that was not honoured, for the error console.
    std::vector<std::string> refused;
};

// The library keys of every section and the "Windows" keys. `gameFolder` is the folder that
// holds the data file. A "PreGraphicsInitFile" is honoured only when it is a plain file name
// (no '/' or '\\', not "." or ".."): the library is then the file of that name in the game
// folder, so the options file cannot make the runner load code from anywhere else.
PreGraphicsInitResult PreGraphicsInit(const OptionsFileLookup& file, std::string_view gameFolder,
                                      const PreGraphicsSwitches& switches,
                                      PreGraphicsSettings& settings);

// Settings of the "DEFAULT" section; the caller fills in their current values.
struct RunnerOptionSettings
{
    // Display orientations the game allows, for the orientation hook and the display queries.
    bool orientLandscape = false;
    bool orientLandscapeFlipped = false;
    bool orientPortrait = false;
    bool orientPortraitFlipped = false;
    bool debugMode = false;  // as "-debug": audio debug level 2, physics assertion reporting
    bool trace = false;      // as "-trace": script call tracing
    // "SecureMapMixing": the text mixed with the machine id into the signature of secure map
    // files; nothing when the key is missing (the built-in text applies).
    std::optional<std::string> secureMapMixing;
};

void LoadRunnerOptions(const OptionsFileLookup& file, RunnerOptionSettings& settings);

// An orientation value: exactly "True" is on, exactly "False" off, anything else its integer
// value (non-zero meaning on).
bool ParseOrientationValue(std::string_view text);

}  // namespace runner
