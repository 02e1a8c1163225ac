/*
 * Translates keys of the options file into settings and a list of library calls, loading nothing
 * itself. Both entry points read through OptionsFileLookup and change only the fields whose keys
 * apply, so the caller's values serve as defaults. PreGraphicsInit also lets command-line switches
 * block the matching keys, and reports the library names it turns down.
 */
#include "Files/Option/RunnerOptionsFile.h"

#include "Files/Option/GameOptions.h"

namespace runner
{

namespace
{

constexpr std::string_view kWindowsSection = "Windows";
constexpr std::string_view kDefaultSection = "DEFAULT";

// Keeps a missing key apart from a key whose value is 0, which the callers treat differently.
std::optional<int32_t> IntKey(const OptionsFileLookup& file, std::string_view section,
                              std::string_view key)
{
    const auto value = file.get(section, key);
    if (!value)
    {
        return std::nullopt;
    }
    return ParseLeadingInt(*value);
}

// A NUL is refused too, because an API taking C strings would stop reading the name there.
bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Adds a '/' only where needed: "game" and "a.dll" give "game/a.dll", as does "game/". An empty
// folder gives the bare name.
std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    path += name;
    return path;
}

}  // namespace

PreGraphicsInitResult PreGraphicsInit(const OptionsFileLookup& file, std::string_view gameFolder,
                                      const PreGraphicsSwitches& switches,
                                      PreGraphicsSettings& settings)
{
    PreGraphicsInitResult result;
    for (const std::string& section : file.sections())
    {
        const auto library = file.get(section, "PreGraphicsInitFile");
        if (!library)
        {
            continue;
        }
        // With no game folder JoinPath would return the bare name, leaving the place to look open,
        // so that case is refused as well.
        if (!IsPlainFileName(*library) || gameFolder.empty())
        {
            result.refused.push_back("PreGraphicsInitFile \"" + *library + "\" in section [" +
                                     section +
                                     "] ignored: only a file name in the game folder is loaded");
            continue;
        }
        result.calls.push_back({section, JoinPath(gameFolder, *library), *library,
                                file.get(section, "PreGraphicsInitArg").value_or("")});
    }

    // Either switch blocks the key for both flags, since the method sets them as a pair.
    if (!switches.multiVb && !switches.noVb)
    {
        const auto method = IntKey(file, kWindowsSection, "VertexBufferMethod");
        // An empty optional equals no number, so a missing key, like a value other than 0, 1 or 2,
        // leaves both flags alone.
        if (method == 0)
        {
            settings.singleVertexBuffer = true;
            settings.noVertexBuffer = false;
        }
        else if (method == 1)
        {
            settings.singleVertexBuffer = false;
            settings.noVertexBuffer = false;
        }
        else if (method == 2)
        {
            settings.singleVertexBuffer = false;
            settings.noVertexBuffer = true;
        }
    }
    if (!switches.manualVSync)
    {
        // The key can only turn this on; 0 keeps the caller's value.
        const auto alternate = IntKey(file, kWindowsSection, "AlternateSyncMethod");
        if (alternate && *alternate != 0)
        {
            settings.manualVSync = true;
        }
    }
    if (!switches.sleepMargin)
    {
        const auto margin = IntKey(file, kWindowsSection, "SleepMargin");
        if (margin)
        {
            // Negative margins become 0, so -5 is stored as 0.
            settings.sleepMargin = *margin < 0 ? 0 : *margin;
        }
    }
    return result;
}

// The words are matched by exact case; "true" goes on to the integer parse.
bool ParseOrientationValue(std::string_view text)
{
    if (text == "True")
    {
        return true;
    }
    if (text == "False")
    {
        return false;
    }
    return ParseLeadingInt(text) != 0;
}

void LoadRunnerOptions(const OptionsFileLookup& file, RunnerOptionSettings& settings)
{
    const struct
    {
        std::string_view key;
        bool RunnerOptionSettings::*flag;
    } orientations[] = {
        {"OrientLandscape", &RunnerOptionSettings::orientLandscape},
        {"OrientLandscapeFlipped", &RunnerOptionSettings::orientLandscapeFlipped},
        {"OrientPortrait", &RunnerOptionSettings::orientPortrait},
        {"OrientPortraitFlipped", &RunnerOptionSettings::orientPortraitFlipped},
    };
    // Unlike Debug and Trace below, a key that is present can also switch its flag off.
    for (const auto& row : orientations)
    {
        if (const auto value = file.get(kDefaultSection, row.key))
        {
            settings.*row.flag = ParseOrientationValue(*value);
        }
    }
    // A value of 0 does not clear the flag, so debug mode already set by the caller survives
    // "Debug=0".
    const auto debug = IntKey(file, kDefaultSection, "Debug");
    if (debug && *debug != 0)
    {
        settings.debugMode = true;
    }
    const auto trace = IntKey(file, kDefaultSection, "Trace");
    if (trace && *trace != 0)
    {
        settings.trace = true;
    }
    // A key with an empty value still counts as present and stores an empty text, not nothing.
    if (auto mixing = file.get(kDefaultSection, "SecureMapMixing"))
    {
        settings.secureMapMixing = std::move(*mixing);
    }
}

}  // namespace runner
