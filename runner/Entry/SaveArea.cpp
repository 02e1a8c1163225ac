/*
 * Works out where a game saves and where its data file lies, as prefixes that end in "/" or are
 * empty when unknown. The first non-empty answer is kept in the runner globals, so a later game
 * name changes nothing until the save prefix is cleared.
 */
#include "Entry/SaveArea.h"

#include "Entry/StartUp.h"
#include "Files/Run/GameData.h"
#include "Platform/Console.h"

#include <cstdlib>

namespace runner
{

namespace
{

constexpr size_t kMaxFolderNameBytes = 255;

bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::string SafeGameFolderName(std::string_view gameName)
{
    std::string name;
    name.reserve(gameName.size());
    for (const char c : gameName)
    {
        // A signed char would make UTF-8 bytes from 0x80 up negative, and the test below 0x20
        // would replace them.
        const auto byte = static_cast<unsigned char>(c);
        name += (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) ? '_' : c;
    }
    // As folder names these would lead to the parent or the same folder; ".." becomes "__".
    if (name == "." || name == "..")
    {
        name.assign(name.size(), '_');
    }
    if (name.size() > kMaxFolderNameBytes)
    {
        // With a two-byte character at bytes 254 and 255, the cut moves from 255 to 254 and drops
        // it whole.
        size_t cut = kMaxFolderNameBytes;
        // Back up over continuation bytes so that the cut falls before a lead byte.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        {
            --cut;
        }
        name.resize(cut);
    }
    return name;
}

std::string SaveAreaPrefixFor(std::string_view gameName, const char* xdgDataHome, const char* home)
{
    const std::string name = SafeGameFolderName(gameName);
    if (name.empty())
    {
        return {};
    }
    std::string folder;
    if (IsAbsolute(xdgDataHome))
    {
        folder = xdgDataHome;
    }
    else if (IsAbsolute(home))
    {
        folder = std::string(home) + "/.local/share";
    }
    else
    {
        return {};
    }
    // "/data//" becomes "/data", while a lone "/" stays and gets no second slash below.
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    if (folder != "/")
    {
        folder += '/';
    }
    return folder + name + "/";
}

std::string GameDirectoryFor(std::string_view gamePath)
{
    const size_t cut = gamePath.find_last_of("/\\");
    if (cut == std::string_view::npos)
    {
        return {};
    }
    return std::string(gamePath.substr(0, cut)) + "/";
}

std::string GetSavePrePend()
{
    RunnerGlobals& globals = GetRunnerGlobals();
    const std::string& gameName = GameData().header.gameName;
    // Before the header gives a name, the empty answer is not stored, so a later call tries again.
    if (!globals.savePrePend.empty() || gameName.empty())
    {
        return globals.savePrePend;
    }
    globals.savePrePend =
        SaveAreaPrefixFor(gameName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!globals.savePrePend.empty())
    {
        GetDebugConsole().Output("SavePrePend = %s\n", globals.savePrePend.c_str());
    }
    return globals.savePrePend;
}

std::string GetGameDirectory()
{
    RunnerGlobals& globals = GetRunnerGlobals();
    if (globals.gameDirectory.empty())
    {
        globals.gameDirectory = GameDirectoryFor(GameData().gamePath);
    }
    return globals.gameDirectory;
}

void ClearSavePrePend()
{
    GetRunnerGlobals().savePrePend.clear();
}

}  // namespace runner
