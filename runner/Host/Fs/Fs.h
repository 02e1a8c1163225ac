// Host/Fs: the file-system services of the program entry, the loaders and the save-folder
// sandbox.
//
// The runtime asks for the executable's path, absolute forms of paths, whether a file can be read
// or is a plain file, the entries of a folder, folder creation and moves, attributes, deletion,
// atomic file replacement, and where a path really leads once links are followed. The "within"
// operations work inside a base folder on paths relative to it and never follow or move a
// symbolic link below that base, so a name taken from outside input cannot lead them elsewhere.
// Every call may come from any thread; none keeps state.
#pragma once

#include "Host/Result.h"

#include <cstddef>
#include <optional>
#include <span>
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

// ---- The save-folder sandbox's services ------------------------------------------------------

// The process's current working folder, without a trailing '/' (except the root); empty when
// the system does not say.
std::string currentDirectory();

// What a path names, links followed.
struct PathAttributes
{
    bool exists = false;
    bool folder = false;
    bool plainFile = false;
    bool readOnly = false;  // the owner may not write it
    bool hidden = false;    // the last part of the path starts with '.'
};
PathAttributes pathAttributes(const std::string& path);

// Creates exactly one folder (its parent must exist).
Result<void> makeFolder(const std::string& path);
// Deletes a file, or a symbolic link itself (never what it points to).
Result<void> removeFile(const std::string& path);
// Deletes an empty folder.
Result<void> removeFolder(const std::string& path);
// Gives the owner write permission on a file (not through a link).
Result<void> makeWritable(const std::string& path);

// Writes data to a new temporary file in the folder of path (flushed to the disk); its path.
Result<std::string> writeTempBeside(const std::string& path, std::span<const std::byte> data);
// Renames the temporary file over path in one step: path then holds either its old contents or
// the new ones, never a part. A link at path is replaced, never written through.
Result<void> replaceWithTemp(const std::string& temp, const std::string& path);
// Both steps: a crash at any point leaves the old file or the new one (and perhaps a temporary
// file beside it, which the next write of path removes, as removeLeftoverTemps does at start).
Result<void> writeFileAtomic(const std::string& path, std::span<const std::byte> data);
// True for the name writeTempBeside gives the temporary file of a file named fileName:
// fileName + ".tmp-" + six letters or digits.
bool isTempNameOf(std::string_view tempName, std::string_view fileName);
// Removes the plain files of the folder and of its folders below (links are not followed) that
// are temporary files of some other name, left by writes that were cut short; their count.
int removeLeftoverTemps(const std::string& folder);

// True when path, with every symbolic link of its existing part followed, still lies inside
// base (base itself with its links followed). Parts of path that do not exist yet are taken as
// they are. Both are absolute, reduced paths.
bool staysWithin(const std::string& base, const std::string& path);

// The path of an existing entry below base whose parts equal those of relative when ASCII
// letters are compared without case (an exact part is taken first); nothing when there is none.
std::optional<std::string> findIgnoringCase(const std::string& base, std::string_view relative);

}  // namespace runner::host
