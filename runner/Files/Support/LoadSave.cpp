/*
 * Turns the file names a game uses into full paths and reads, writes, tests and deletes files
 * through them. A save name that lies under the current or working directory is moved to the same
 * place under the save folder, and a bundle name to the same place under the program folder. Other
 * paths pass only through an allow list or with the sandbox off. An empty path stands for a
 * refusal, and the functions that take names treat it as a missing file. The allow lists and the
 * sandbox flag are shared by all calls and have no lock.
 */
#include "Files/Support/LoadSave.h"

#include "Files/Support/SaveArea.h"
#include "Files/Variable/GameGlobals.h"
#include "Host/Fs/Fs.h"
#include "Platform/Console.h"
#include "Platform/Utf8.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>

namespace runner
{

namespace
{

constexpr size_t kReadBufferSize = 32 * 1024;

// A folder path in the form the prefix tests use: absolute, reduced, no trailing '/' (except the
// root). Empty stays empty.
std::string FolderForm(const std::string& folder)
{
    if (folder.empty())
    {
        return {};
    }
    return host::absolutePath(Path_ToForwardSlashes(folder));
}

// FolderForm with every symbolic link of the part that exists resolved.
std::string RealFolderForm(const std::string& folder)
{
    const std::string absolute = FolderForm(folder);
    if (absolute.empty())
    {
        return absolute;
    }
    std::error_code error;
    std::string real = std::filesystem::weakly_canonical(absolute, error).generic_string();
    // When the links cannot be resolved the plain absolute form serves instead, so the result is
    // empty only for an empty folder.
    if (error || real.empty())
    {
        return absolute;
    }
    while (real.size() > 1 && real.back() == '/')
    {
        real.pop_back();
    }
    return real;
}

// True when path is folder itself or lies inside it (whole parts compared, case kept).
bool IsInside(const std::string& path, const std::string& folder)
{
    // An unset folder contains nothing. Without this test the comparison below would match zero
    // characters, find the leading '/' and accept every absolute path.
    if (folder.empty())
    {
        return false;
    }
    // The root already ends in the separator, so the test below would look for a second '/' and
    // reject "/a".
    if (folder == "/")
    {
        return path.front() == '/';
    }
    // The character after the folder must be a separator: "/save" contains "/save/a.txt" but not
    // "/saved/a.txt".
    return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// The part of path after folder and its separator ("" for the folder itself).
std::string TailAfter(const std::string& path, const std::string& folder)
{
    // The path must already have passed IsInside. "/save/a/b" after "/save" gives "a/b"; after the
    // root only the one leading character is dropped.
    if (folder == "/")
    {
        return path.substr(1);
    }
    return path.size() > folder.size() ? path.substr(folder.size() + 1) : std::string();
}

// folder + '/' + tail, where folder is in FolderForm or empty.
std::string JoinFolder(const std::string& folder, const std::string& tail)
{
    // Without a folder the tail comes back alone, as a relative path.
    if (folder.empty())
    {
        return tail;
    }
    if (tail.empty())
    {
        return folder;
    }
    return folder == "/" ? "/" + tail : folder + "/" + tail;
}

// Set by the loaded game's options; on (false) until they say otherwise.
bool g_sandboxOff = false;

bool SandboxOff()
{
    return g_sandboxOff;
}

// The program folder in FolderForm: the data file's folder, else the current directory.
std::string ProgramFolder(const std::string& current)
{
    const std::string game = FolderForm(GetGameDirectory());
    return game.empty() ? current : game;
}

bool FitsInto(const std::string& text, char* out, size_t size)
{
    if (out == nullptr || size == 0)
    {
        return false;
    }
    // The text needs one byte more for its end, so 255 characters are the most that fit into 256.
    // A longer path leaves an empty string and not a cut one, which could name a different file.
    if (text.size() >= size)
    {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

bool EntryCovers(const FileAllowList::Entry& entry, const std::string& path)
{
    // A directory entry covers what lies beneath it, with case kept; a file entry covers that one
    // path, whatever its case.
    if (entry.directory)
    {
        return IsInside(path, entry.path);
    }
    return UTF8_CompareNoCase(entry.path.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string Path_ToForwardSlashes(std::string_view name)
{
    std::string path(name);
    for (char& c : path)
    {
        if (c == '\\')
        {
            c = '/';
        }
    }
    return path;
}

// ---- Resolvers ---------------------------------------------------------------------------------

std::string SaveLocation_Resolve(std::string_view name)
{
    if (name.empty())
    {
        return {};
    }
    const std::string full = host::absolutePath(Path_ToForwardSlashes(name));
    const std::string saveFolder = FolderForm(GetSavePrePend());
    const std::string current = host::currentDirectory();
    const std::string working = FolderForm(g_gameGlobals.workingDirectory);
    // Being listed matters twice below: it admits a path outside the known folders, and it exempts
    // a redirected one from the link check.
    const bool allowed = FileAllowList_Contains(FileWriteAllowList(), full);

    // A path already inside the save folder is tested first, so that resolving a resolved path
    // gives it back unchanged wherever the current directory lies.
    std::string result;
    if (IsInside(full, saveFolder))
    {
        result = full;
    }
    else if (IsInside(full, current))
    {
        // With the current directory "/game" and the save folder "/home/save", the name
        // "data/a.txt" becomes "/game/data/a.txt" and then "/home/save/data/a.txt".
        result = JoinFolder(saveFolder, TailAfter(full, current));
    }
    else if (IsInside(full, working))
    {
        result = JoinFolder(saveFolder, TailAfter(full, working));
    }
    else
    {
        // Outside the known folders a permitted path is used as it stands, without being moved to
        // the save folder.
        if (SandboxOff() || allowed)
        {
            return full;
        }
        GetDebugConsole().Output("Error! not allowing file operation with filename '%s'.\n",
                                 full.c_str());
        return {};
    }
    // A link inside the save folder must not carry a save anywhere else.
    if (!saveFolder.empty() && !SandboxOff() && !allowed && !host::staysWithin(saveFolder, result))
    {
        GetDebugConsole().Output("Error! not allowing file operation with filename '%s'.\n",
                                 result.c_str());
        return {};
    }
    // The write list does not prevent redirection: a listed path under the current or working
    // directory still ends up in the save folder, and the console tells where.
    if (allowed)
    {
        GetDebugConsole().Output("Warning! Save location - redirected to: '%s'\n", result.c_str());
    }
    return result;
}

std::string BundleLocation_Resolve(std::string_view name)
{
    if (name.empty())
    {
        return {};
    }
    const std::string full = host::absolutePath(Path_ToForwardSlashes(name));
    const std::string current = host::currentDirectory();
    const std::string program = ProgramFolder(current);
    const std::string working = FolderForm(g_gameGlobals.workingDirectory);
    const std::string saveFolder = FolderForm(GetSavePrePend());

    std::string result;
    // What the game wrote is never read back as if it had shipped with it.
    const bool inSaveFolder = IsInside(full, saveFolder) && !IsInside(full, program);
    // The save folder may lie under the current or working directory. A path in it skips both
    // redirections and is then readable only through the read list or with the sandbox off.
    if (!inSaveFolder && IsInside(full, current))
    {
        // A path already in the program folder must not be moved twice. With the current directory
        // "/g" and the program folder "/g/data", "/g/x.png" becomes "/g/data/x.png", while
        // "/g/data/x.png" stays and does not turn into "/g/data/data/x.png".
        result = IsInside(full, program) ? full : JoinFolder(program, TailAfter(full, current));
    }
    else if (!inSaveFolder && IsInside(full, working))
    {
        result = JoinFolder(program, TailAfter(full, working));
    }
    else if (SandboxOff() || FileAllowList_Contains(FileReadAllowList(), full))
    {
        return full;
    }
    else
    {
        return {};
    }
    // An exact match wins; the search that ignores case runs only when there is none. If that
    // finds nothing either, the exact path is returned, so a result does not prove that the file
    // exists.
    if (IsInside(result, program) && !host::pathAttributes(result).exists)
    {
        if (auto found = host::findIgnoringCase(program, TailAfter(result, program)))
        {
            return *found;
        }
    }
    return result;
}

int SaveLocation_Resolve(char* out, size_t size, const char* name)
{
    if (name == nullptr || name[0] == '\0')
    {
        FitsInto(std::string(), out, size);
        return -1;
    }
    // The 0 returned below says only that a name was given. A refused path, or one too long for
    // the buffer, also gives 0 and leaves out empty, so callers must look at the text.
    FitsInto(SaveLocation_Resolve(std::string_view(name)), out, size);
    return 0;
}

int BundleLocation_Resolve(char* out, size_t size, const char* name)
{
    // Unlike the save variant, an empty name is not an error here: it gives 0 and an empty string.
    if (name == nullptr)
    {
        FitsInto(std::string(), out, size);
        return -1;
    }
    FitsInto(BundleLocation_Resolve(std::string_view(name)), out, size);
    return 0;
}

// ---- Allow lists -------------------------------------------------------------------------------

FileAllowList& FileReadAllowList()
{
    // Built at the first call, so the list can be used however early that call comes.
    static FileAllowList list;
    return list;
}

FileAllowList& FileWriteAllowList()
{
    static FileAllowList list;
    return list;
}

void FileAllowList_Add(FileAllowList& list, std::string_view path, bool directory)
{
    if (path.empty())
    {
        return;
    }
    // Stored in the absolute form that the lookups also build, so entries can be compared as text.
    // Duplicates are not filtered here.
    list.entries.push_back({host::absolutePath(Path_ToForwardSlashes(path)), directory});
}

bool FileAllowList_HasDirectory(const FileAllowList& list, std::string_view path)
{
    const std::string full = host::absolutePath(Path_ToForwardSlashes(path));
    for (const FileAllowList::Entry& entry : list.entries)
    {
        // File entries are skipped, even one that names exactly this path.
        if (entry.directory && IsInside(full, entry.path))
        {
            return true;
        }
    }
    return false;
}

bool FileAllowList_Contains(const FileAllowList& list, std::string_view path)
{
    if (path.empty())
    {
        return false;
    }
    const std::string full = host::absolutePath(Path_ToForwardSlashes(path));
    for (const FileAllowList::Entry& entry : list.entries)
    {
        if (EntryCovers(entry, full))
        {
            return true;
        }
    }
    return false;
}

bool FileAllowList_AddGameWriteFolder(std::string_view path)
{
    // Compared and kept with every symbolic link resolved: a link inside the save or temporary
    // folder that leads elsewhere allows nothing there.
    const std::string full = RealFolderForm(Path_ToForwardSlashes(path));
    // The two permitted folders are resolved like the path itself. If the temporary folder is
    // reached through a link, comparing a resolved path with an unresolved folder would refuse
    // everything in it.
    const std::string saveFolder = RealFolderForm(GetSavePrePend());
    const std::string temp = RealFolderForm(Directory_GetTemp());
    if (path.empty() || !(IsInside(full, saveFolder) || IsInside(full, temp)))
    {
        GetDebugConsole().Output(
            "Error! not allowing writes to folder '%s': it is outside the save and temporary "
            "folders.\n",
            full.c_str());
        return false;
    }
    // A folder beneath a listed one is covered already, so repeated calls do not lengthen the
    // list; the answer is true all the same.
    if (!FileAllowList_HasDirectory(FileWriteAllowList(), full))
    {
        FileAllowList_Add(FileWriteAllowList(), full, true);
    }
    return true;
}

// ---- Whole files -------------------------------------------------------------------------------

bool LoadSave_CanOpenFile(const char* path)
{
    return path != nullptr && path[0] != '\0' && host::fileExists(path);
}

bool LoadSave_SaveFileExists(const char* name)
{
    // A refused name resolves to an empty path, which LoadSave_CanOpenFile answers with false.
    return name != nullptr && LoadSave_CanOpenFile(SaveLocation_Resolve(name).c_str());
}

bool LoadSave_BundleFileExists(const char* name)
{
    return name != nullptr && LoadSave_CanOpenFile(BundleLocation_Resolve(name).c_str());
}

ManagedText LoadSave_ReadWholeFile(const char* path, int* size)
{
    // Folders are turned away first, because on some systems fopen succeeds on a folder and only
    // the reading fails.
    if (path == nullptr || path[0] == '\0' || host::pathAttributes(path).folder)
    {
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
    {
        return nullptr;
    }
    // The buffer size has to be set before any other operation on the stream.
    std::setvbuf(file, nullptr, _IOFBF, kReadBufferSize);
    std::string bytes;
    // Fonts and audio groups run to tens of megabytes: a file of a known size is read straight
    // into its block, which is all the memory the read takes.
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        const long length = std::ftell(file);
        std::rewind(file);
        // An empty file, a failed ftell (-1) and a length of INT_MAX or more go on to the stream
        // reading below, which does not rely on the reported size.
        if (length > 0 && length < std::numeric_limits<int>::max())
        {
            const auto expected = static_cast<size_t>(length);
            ManagedText block{static_cast<char*>(RUNNER_ALLOC_CLEAR(expected + 1))};
            // Lack of memory is thrown, because a null result already means that the file could
            // not be read. The file is closed by hand first, as nothing else would close it.
            if (block == nullptr)
            {
                std::fclose(file);
                throw std::bad_alloc();
            }
            const size_t got = std::fread(block.get(), 1, expected, file);
            // Asked before the file is closed, since the stream cannot be queried afterwards.
            const bool failed = std::ferror(file) != 0;
            // A file that grew since its size was read is read again as a stream, below.
            if (failed || got < expected || std::fgetc(file) == EOF)
            {
                std::fclose(file);
                if (failed)
                {
                    return nullptr;
                }
                // A file that shrank gives fewer bytes than expected. The text ends after those,
                // and size reports them without the terminator.
                block[got] = '\0';
                if (size != nullptr)
                {
                    *size = static_cast<int>(got);
                }
                return block;
            }
            // Back to the start, so that the loop below collects the whole file and not just the
            // added part.
            std::rewind(file);
        }
    }
    char chunk[8192];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    {
        bytes.append(chunk, n);
        // Checked after each chunk, so a stream without end is given up at most 8192 bytes past
        // the limit. The limit leaves room for the terminator within an int.
        if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max() - 1))
        {
            std::fclose(file);
            return nullptr;
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
    {
        return nullptr;
    }
    if (size != nullptr)
    {
        *size = static_cast<int>(bytes.size());
    }
    return CopyToManagedText(bytes);
}

ManagedText LoadSave_ReadSaveFile(const char* name, int* size)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    return LoadSave_ReadWholeFile(SaveLocation_Resolve(name).c_str(), size);
}

ManagedText LoadSave_ReadBundleFile(const char* name, int* size)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    return LoadSave_ReadWholeFile(BundleLocation_Resolve(name).c_str(), size);
}

bool LoadSave_WriteSaveFile(const char* name, std::span<const std::byte> data)
{
    const std::string path = name != nullptr ? SaveLocation_Resolve(name) : std::string();
    // Covers a null name, an empty name and a refused path alike.
    if (path.empty())
    {
        return false;
    }
    // The name may contain folders that the save folder does not have yet, and the write needs
    // them in place.
    File_CreatePathFolders(path);
    auto written = host::writeFileAtomic(path, data);
    if (!written)
    {
        // The player learns that the game was not saved, whatever the debug settings; the game
        // plays on.
        const std::string describe = written.error().describe();
        std::fprintf(stderr, "Could not save %s: %s\n", name, describe.c_str());
        std::fflush(stderr);
        GetDebugConsole().Output("LoadSave: %s\n", describe.c_str());
        return false;
    }
    return true;
}

void LoadSave_RemoveLeftoverTemps()
{
    const std::string folder = GetSavePrePend();
    // With no save folder set there is no place to search.
    if (folder.empty())
    {
        return;
    }
    if (const int removed = host::removeLeftoverTemps(folder); removed > 0)
    {
        GetDebugConsole().Output("LoadSave: removed %d temporary files of unfinished writes\n",
                                 removed);
    }
}

bool LoadSave_DeleteSaveFile(const char* name)
{
    const std::string path = name != nullptr ? SaveLocation_Resolve(name) : std::string();
    // Folders are refused, so this function deletes single files only.
    if (path.empty() || host::pathAttributes(path).folder)
    {
        return false;
    }
    return host::removeFile(path).ok();
}

int LoadSave_GetFileAttributes(const char* name)
{
    if (name == nullptr || name[0] == '\0')
    {
        return 0;
    }
    const std::string savePath = SaveLocation_Resolve(name);
    // A file in the save folder hides the shipped one of the same name. The bundle is asked only
    // when the save path is refused or nothing exists there.
    if (!savePath.empty() && host::pathAttributes(savePath).exists)
    {
        return File_GetPathAttributes(savePath) & 0x37;
    }
    return File_GetPathAttributes(BundleLocation_Resolve(name)) & 0x37;
}

void LoadSave_SetSandboxOff(bool off)
{
    // The resolvers read the flag at each call, so a change applies from the next name on; paths
    // resolved earlier stay as they are.
    g_sandboxOff = off;
    if (off)
    {
        GetDebugConsole().Output(
            "The game's options turn the file sandbox off: files may be read and written "
            "anywhere.\n");
    }
}

}  // namespace runner
