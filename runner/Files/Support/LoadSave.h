// LoadSave: where the runner's files live, and the whole-file layer over that.
//
// Every file name that game logic or the runner opens is first made an absolute path by one of
// two resolvers:
//   SaveLocation_Resolve    for writing, and for reading back what the game wrote: the name is
//                           mapped into the per-user save folder (GetSavePrePend).
//   BundleLocation_Resolve  for reading what ships with the game: the name is mapped into the
//                           program folder (the folder of the data file), read only.
// A relative name, or one inside the current directory or the working directory, is redirected
// into the target folder; a name already inside the save folder stays as it is, so resolving a
// resolved path again gives the same path. Anything else is refused (an empty result) unless the
// game's options turn the sandbox off or an allow list names it. Game code may write '\\' for
// '/'. "." and ".." are reduced first, so no name climbs out of its folder, and a save path whose
// existing part leads out of the save folder through a symbolic link is refused too. Reads from
// the program folder fall back to a name that differs only in the case of its letters, since
// game code names its files as it would on a system that ignores case.
//
// On top of the resolvers: whole-file reads, writes (atomic: a temporary file renamed over the
// old one, so a crash never leaves half a save), existence tests and deletion, and the allow
// lists that native extensions fill.
//
// Thread: any. The folders are fixed at start-up before any worker thread starts; the allow
// lists are filled on the main thread and only read elsewhere.
#pragma once

#include "Files/Support/Support_FileM.h"
#include "Platform/ManagedText.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

// ---- Resolvers ---------------------------------------------------------------------------------

// The save-folder path of name; empty when the name is empty or refused. A refusal is logged as
// "Error! not allowing file operation with filename '%s'.\n".
std::string SaveLocation_Resolve(std::string_view name);
// The program-folder path of name; empty when the name is empty or refused (silently).
std::string BundleLocation_Resolve(std::string_view name);

// The same into a caller's buffer of size bytes (terminator included): 0, or -1 with an empty
// result for a null name (and, for the save form, an empty one). A result that does not fit the
// buffer is refused: the buffer then holds the empty text.
int SaveLocation_Resolve(char* out, size_t size, const char* name);
int BundleLocation_Resolve(char* out, size_t size, const char* name);

// The text with every '\\' written as '/' (the form every name takes before it is resolved).
std::string Path_ToForwardSlashes(std::string_view name);

// ---- Allow lists -------------------------------------------------------------------------------

// A list of paths the sandbox lets through: folders (every path inside them, matched on whole
// parts, case kept) and files (matched whole, ASCII letters without case). Entries are kept in
// the reduced absolute form and never removed.
struct FileAllowList
{
    struct Entry
    {
        std::string path;
        bool directory = false;
    };
    std::vector<Entry> entries;
};

// Consulted by BundleLocation_Resolve only, and by SaveLocation_Resolve only.
FileAllowList& FileReadAllowList();
FileAllowList& FileWriteAllowList();

void FileAllowList_Add(FileAllowList& list, std::string_view path, bool directory);
// True when a folder entry holds the path.
bool FileAllowList_HasDirectory(const FileAllowList& list, std::string_view path);
// True when any entry covers the path.
bool FileAllowList_Contains(const FileAllowList& list, std::string_view path);
// A folder that game code asks to write into: added to the write list only when it lies inside
// the save folder or the temporary folder; false (and logged) otherwise.
bool FileAllowList_AddGameWriteFolder(std::string_view path);

// ---- Whole files -------------------------------------------------------------------------------

// True when the resolved path opens for reading and is no folder.
bool LoadSave_SaveFileExists(const char* name);
bool LoadSave_BundleFileExists(const char* name);

// The whole file in a new block of size + 1 bytes ending in a zero byte; *size (when given)
// receives the size. Null when the file cannot be read.
ManagedText LoadSave_ReadSaveFile(const char* name, int* size);
ManagedText LoadSave_ReadBundleFile(const char* name, int* size);
// The same for a path that is already resolved.
ManagedText LoadSave_ReadWholeFile(const char* path, int* size);

// Resolves name into the save folder, creates the folders of that path and replaces the file
// with data in one step. False when the name is refused or the file cannot be written.
bool LoadSave_WriteSaveFile(const char* name, std::span<const std::byte> data);
// True when the save-folder file was deleted.
bool LoadSave_DeleteSaveFile(const char* name);
// Removes the temporary files that writes into the save area left when the process was killed
// during them (start-up; a write removes those of its own file too).
void LoadSave_RemoveLeftoverTemps();

// True when the path (not resolved) opens for reading and is no folder.
bool LoadSave_CanOpenFile(const char* path);

// The attribute bits (kFileAttr..., Support_FileM.h) of a name: the save-folder path first;
// when that does not exist, the program-folder path; 0 when neither exists.
int LoadSave_GetFileAttributes(const char* name);

// The data file's options turn the sandbox off (true) or leave it on: set at start-up once the
// options are read, logging that they turned it off, and put back on when the game's data is
// freed.
void LoadSave_SetSandboxOff(bool off);

}  // namespace runner
