// Folders, file names and file searches of the file layer.
//
// The folder operations work on paths that are already resolved (LoadSave.h); the name
// operations are plain text work on names as game code writes them ('\\' or '/'). The file find
// list collects the names that file_find_first and file_find_next hand out: two wildcard
// patterns, the save folder's first, each name once.
//
// Thread: main thread, except the folder operations, which any thread may call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// ---- Folders -----------------------------------------------------------------------------------

// True when the folder exists afterwards: one trailing separator is dropped, the root or an
// existing folder needs nothing, otherwise the parent is created first (a relative path whose
// parent is empty fails).
bool Directory_Create(std::string path);
// True when the system created exactly that folder.
bool Directory_CreateOne(const std::string& path);
bool Directory_Exists(const std::string& path);
// Deletes the folder with everything in it: sub-folders the same way, read-only files made
// writable first, links removed themselves (never what they point to). Stops at the first entry
// that cannot be deleted and gives false, leaving the folder in place.
bool Directory_DeleteTree(const std::string& path);
void Directory_Destroy(const std::string& path);
// The current directory of the process.
std::string Directory_GetCurrent();
// Finds the temporary folder once at start-up: $TMPDIR when it is an absolute path, else "/tmp",
// with a trailing '/'.
void Directory_InitTemp();
// The temporary folder (the built-in variable temp_directory).
std::string Directory_GetTemp();
// Makes a folder (with its trailing '/') the temporary folder; tests point it into their tree.
void Directory_SetTemp(std::string folder);

// True when the path exists and is a plain file (no folder, no device).
bool File_IsPlainFile(const std::string& path);
// 0 when the file was moved; -1 when it could not be, also when something exists at newPath.
int File_RenameUTF8(const std::string& oldPath, const std::string& newPath);
// Creates the folders that lead to a file path (up to its last separator); nothing for a path
// without one.
void File_CreatePathFolders(const std::string& path);

// Attribute bits of a path: read-only 1, hidden 2, system 4, directory 16, archive 32 (every
// plain file).
constexpr int kFileAttrReadOnly = 1;
constexpr int kFileAttrHidden = 2;
constexpr int kFileAttrSystem = 4;
constexpr int kFileAttrDirectory = 16;
constexpr int kFileAttrArchive = 32;
// The attribute bits of a resolved path (0 when it does not exist).
int File_GetPathAttributes(const std::string& path);

// ---- Names -------------------------------------------------------------------------------------

// The drive part of a name: always empty on this system.
std::string Filename_Drive(std::string_view name);
// From the last '.' of the name to the end, the dot included; empty when there is none.
std::string Filename_Ext(std::string_view name);
// The text after the last '\\' or '/'; the whole name when it has neither.
std::string Filename_Name(std::string_view name);
// The text up to and including the last '\\' or '/'; empty when it has neither.
std::string Filename_PathPart(std::string_view name);
// filename_change_ext: the name up to its last '.' followed by the extension; a name without a
// '.' gets one between, unless the extension is empty or starts with '.'.
std::string Filename_ChangeExt(std::string_view name, std::string_view extension);

// ---- File find ---------------------------------------------------------------------------------

struct FileFindList
{
    int index = 0;  // the next name to hand out
    std::vector<std::string> names;
    bool active = false;
};

// The one list of the file_find built-ins.
FileFindList& GetFileFindList();

// Adds name unless it is "." or ".." or already in the list (exact bytes).
void FileFind_AddName(FileFindList& list, const std::string& name);
// Lists the entries matching each resolved pattern (a folder path and a last part with the
// wildcards '*' and '?', letters matched without case, "*.*" matching names without a dot too),
// save pattern first. A folder passes when the mask has 16; any other entry when the mask has no
// bit but 16, or shares a bit with the entry's attributes.
void FileFind_Collect(FileFindList& list, const std::string& savePattern,
                      const std::string& bundlePattern, int mask);
// True when name matches the wildcard pattern under the rules above.
bool FileFind_Matches(std::string_view pattern, std::string_view name);

}  // namespace runner
