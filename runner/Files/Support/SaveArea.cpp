/*
 * Works out a game's two folders from its name and its data file's path, and caches both in one
 * shared record. The pure functions build the strings, while the Get functions ask the services,
 * fill the record on first use and return it from then on. An empty string means "not known yet",
 * so a failed attempt is tried again at the next call, and clearing a folder makes the next Get
 * work it out afresh.
 */
#include "Files/Support/SaveArea.h"

#include "Platform/Console.h"
#include "Platform/ServiceCheck.h"

#include <cstdlib>

namespace runner
{

SaveAreaServices g_saveAreaServices;

namespace
{

constexpr size_t kMaxFolderNameBytes = 255;

SaveAreaFolders g_folders;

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
        const auto byte = static_cast<unsigned char>(c);
        name += (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) ? '_' : c;
    }
    // Checked after the replacement, on the whole name: "..", which would climb to the parent
    // folder, becomes "__", while "..." stays.
    if (name == "." || name == "..")
    {
        name.assign(name.size(), '_');
    }
    if (name.size() > kMaxFolderNameBytes)
    {
        // When a two-byte character fills bytes 254 and 255, name[255] is a continuation byte, so
        // cut drops to 254 and the whole character goes.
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
    // The size test keeps the root "/" from being emptied. "/data//" and the name "a/b" give
    // "/data/a_b/".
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

std::string SaveArea_MissingServices()
{
    ServiceCheck check("the save area's");
    SERVICE_NEED_LIST(check, SAVE_AREA_SERVICES_ENTRIES, g_saveAreaServices);
    return check.Line();
}

SaveAreaFolders& GetSaveAreaFolders()
{
    return g_folders;
}

std::string GetSavePrePend()
{
    // An empty game name is not cached as a result, so asking before the game is loaded does no
    // harm.
    if (!g_folders.savePrePend.empty() || !SERVICE_FILLED(g_saveAreaServices, gameName))
    {
        return g_folders.savePrePend;
    }
    const std::string gameName = g_saveAreaServices.gameName();
    if (gameName.empty())
    {
        return g_folders.savePrePend;
    }
    g_folders.savePrePend =
        SaveAreaPrefixFor(gameName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!g_folders.savePrePend.empty())
    {
        GetDebugConsole().Output("SavePrePend = %s\n", g_folders.savePrePend.c_str());
    }
    return g_folders.savePrePend;
}

std::string GetGameDirectory()
{
    if (g_folders.gameDirectory.empty() && SERVICE_FILLED(g_saveAreaServices, gamePath))
    {
        g_folders.gameDirectory = GameDirectoryFor(g_saveAreaServices.gamePath());
    }
    return g_folders.gameDirectory;
}

void ClearSavePrePend()
{
    g_folders.savePrePend.clear();
}

void ClearGameDirectory()
{
    g_folders.gameDirectory.clear();
}

}  // namespace runner
