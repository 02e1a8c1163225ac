// Host/Fs: the file-system services of the program entry and the loaders.
//
// The runtime asks for the executable's path, absolute forms of paths, whether a file can be read
// or is a plain file, the entries of a folder, and folder creation and moves. The "within"
// operations work inside a base folder on paths relative to it and never follow or move a
// symbolic link below that base, so a name taken from outside input cannot lead them elsewhere.
// Every call may come from any thread; none keeps state.
#pragma once

#include "Platform/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace runner::host
{

// The full path of the running executable, or the empty text when the system does not say.
std::string executablePath();

// The path made absolute against the working folder and reduced lexically: "." parts and empty
// parts vanish, ".." removes the part before it. The file need not exist. An empty path stays
// empty.
std::string absolutePath(std::string_view path);

// True when the path names a file that opens for reading and is not a folder.
bool fileExists(const std::string& path);

// True when the path names a plain file (links followed): not a folder, device or pipe.
bool isPlainFile(const std::string& path);

enum class EntryKind
{
    File,    // a plain file
    Folder,  // a folder
    Link,    // a symbolic link, whatever it points to
    Other,   // device, pipe, socket
};

struct FolderEntry
{
    std::string name;
    EntryKind kind = EntryKind::Other;
    bool readOnly = false;  // the owner may not write it
    bool hidden = false;    // the name starts with '.'
};

// The entries of a folder, without "." and "..", in no particular order. Links are reported as
// links, never followed.
Result<std::vector<FolderEntry>> listFolder(const std::string& path);

// Creates the folder and every missing folder above it; existing folders are fine.
Result<void> makeDirectories(const std::string& path);

// Moves (renames) a file or folder; fails rather than replace an existing entry at the target.
Result<void> moveFile(const std::string& from, const std::string& to);

// Inside base: creates the relative folder path and its missing parents. Fails when a part is a
// symbolic link or not a folder.
Result<void> makeDirectoriesWithin(const std::string& base, std::string_view relative);

// Inside base: moves the entry at the relative path from to the relative path to. The folders of
// both paths must exist and be no links; the entry itself must not be a link; an existing entry
// at the target is never replaced.
Result<void> moveWithin(const std::string& base, std::string_view from, std::string_view to);

}  // namespace runner::host
