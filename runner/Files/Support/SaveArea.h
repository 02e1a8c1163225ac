// The game's folders: the game directory (the folder that holds the data file) and the save
// area, the per-user folder where the game's saves, high scores and crash reports go:
// $XDG_DATA_HOME/<game name>/, or ~/.local/share/<game name>/ when XDG_DATA_HOME is not set.
//
// The game name comes from the data file, so it is reduced to one safe path component before it
// names a folder: a name holding separators or "..", or control characters, could otherwise put
// the save area anywhere.
//
// The game's name and the path of its data file come from the loaded game through
// g_saveAreaServices, whose entries are wiring: the game data fills them at start-up
// (GameData_FillServices) and SaveArea_MissingServices checks them before a game starts.
// Without them (a test of one subsystem) there is no game name and no path: no save area and no
// game directory. Main thread.
#pragma once

#include "Platform/ServiceCheck.h"

#include <string>
#include <string_view>

namespace runner
{

// The game name as one file-name component: '/', '\\' and control characters (below 0x20 and
// 0x7F) become '_'; "." and ".." become "_" and "__"; the result keeps at most 255 bytes, cut on
// a UTF-8 character boundary. The empty name stays empty.
std::string SafeGameFolderName(std::string_view gameName);

// "<data folder>/<safe name>/" for the folder values of the environment: xdgDataHome when it is
// an absolute path, else home + "/.local/share" when home is an absolute path. Empty when neither
// gives a folder or the name is empty.
std::string SaveAreaPrefixFor(std::string_view gameName, const char* xdgDataHome, const char* home);

// The folder of a game path: the text up to its last '/' or '\\', with '/'; empty without one.
std::string GameDirectoryFor(std::string_view gamePath);

#define SAVE_AREA_SERVICES_ENTRIES(WIRING, SEAM) \
    WIRING(gameName, std::string (*)())          \
    WIRING(gamePath, std::string (*)())
struct SaveAreaServices
{
    SAVE_AREA_SERVICES_ENTRIES(SERVICE_MEMBER, SERVICE_MEMBER)
};
extern SaveAreaServices g_saveAreaServices;

// "the save area's services lack: ..." for the empty entries; empty when none is.
std::string SaveArea_MissingServices();

// The folders as far as they are known, with a trailing '/'; empty until first asked for.
struct SaveAreaFolders
{
    std::string gameDirectory;  // cached by GetGameDirectory
    std::string savePrePend;    // cached by GetSavePrePend
};
SaveAreaFolders& GetSaveAreaFolders();

// The cached prefix; worked out once from the game name and the environment (logging
// "SavePrePend = %s\n") the first time it is asked for with a game name set.
std::string GetSavePrePend();
// The game directory of the current game path, cached once known.
std::string GetGameDirectory();

// Forgets the cached prefix (a hand-over to another data file), and the game directory.
void ClearSavePrePend();
void ClearGameDirectory();

}  // namespace runner
