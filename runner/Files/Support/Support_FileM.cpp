/*
 * Does folder work through the host layer, splits file names as plain text and gathers wildcard
 * search results. Folder creation recurses up towards the root, deletion down into the contents. A
 * search runs from FileFind_Collect through CollectPattern, which lists one folder, tests names
 * with FileFind_Matches, filters by attribute bits and hands the survivors to FileFind_AddName.
 * Two pieces of state outlive a call, both without a lock: the temporary folder, empty until
 * Directory_InitTemp or Directory_SetTemp runs, and the one find list.
 */
#include "Files/Support/Support_FileM.h"

#include "Host/Fs/Fs.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace runner
{

namespace
{

// The temporary folder found at start-up, with a trailing '/'.
std::string g_tempDirectory;

// Folds only the 26 ASCII letters, independent of locale; bytes of multi-byte UTF-8 characters
// pass unchanged and must match exactly.
char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' any run (also empty), '?' any one byte, everything else one byte without case.
bool MatchWildcard(std::string_view pattern, std::string_view name)
{
    size_t p = 0;
    size_t n = 0;
    // Remembers the latest '*' and where its run ends in the name. One retry point is enough,
    // since earlier stars have already matched as early as they could.
    size_t starAt = std::string_view::npos;
    size_t starName = 0;
    while (n < name.size())
    {
        // Tested before the literal case, so that a '*' in the pattern stays a wildcard even when
        // the name itself holds a '*' here.
        if (p < pattern.size() && pattern[p] == '*')
        {
            starAt = p++;
            starName = n;
        }
        else if (p < pattern.size() &&
                 (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n])))
        {
            ++p;
            ++n;
        }
        else if (starAt != std::string_view::npos)
        {
            // Lets the last star swallow one more byte and retries. With "*ab" and "aab", 'b'
            // fails against the second 'a'; p returns to 1, n becomes 1, and "ab" then matches.
            p = starAt + 1;
            n = ++starName;
        }
        else
        {
            return false;
        }
    }
    // The name is used up, so only stars, which can match nothing, may remain: "a*" accepts "a",
    // "a?" does not.
    while (p < pattern.size() && pattern[p] == '*')
    {
        ++p;
    }
    return p == pattern.size();
}

void CollectPattern(FileFindList& list, const std::string& pattern, int mask)
{
    if (pattern.empty())
    {
        return;
    }
    // "/save/a*" splits into "/save" and "a*", "/a*" into "/" and "a*", and a bare "a*" searches
    // ".".
    const size_t cut = pattern.rfind('/');
    const std::string folder =
        cut == std::string::npos ? "." : pattern.substr(0, cut == 0 ? 1 : cut);
    const std::string last = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    auto entries = host::listFolder(folder);
    // A folder that cannot be listed adds nothing and is no error, so the other pattern of the
    // search still counts.
    if (!entries)
    {
        return;
    }
    // Names come back in byte order, as a sorted folder listing would give them.
    std::sort(
        entries->begin(), entries->end(),
        [](const host::FolderEntry& a, const host::FolderEntry& b) { return a.name < b.name; });
    for (const host::FolderEntry& entry : *entries)
    {
        if (!FileFind_Matches(last, entry.name))
        {
            continue;
        }
        const std::string path = (folder == "/" ? std::string() : folder) + "/" + entry.name;
        // 0x37 is 1 + 2 + 4 + 16 + 32, the five attribute bits. Zero means the path no longer
        // exists, for instance when it was removed after the listing.
        const int attributes = File_GetPathAttributes(path) & 0x37;
        if (attributes == 0)
        {
            continue;
        }
        bool passes = false;
        if ((attributes & kFileAttrDirectory) != 0)
        {
            passes = (mask & kFileAttrDirectory) != 0;
        }
        else
        {
            // A normal file has 32, a read-only one 33. Masks 0 and 16 pass both; mask 1 passes
            // only the second, as 33 & 1 is 1 and 32 & 1 is 0.
            passes = (mask & ~kFileAttrDirectory) == 0 || (attributes & mask) != 0;
        }
        if (passes)
        {
            FileFind_AddName(list, entry.name);
        }
    }
}

}  // namespace

// ---- Folders -----------------------------------------------------------------------------------

bool Directory_Create(std::string path)
{
    if (path.empty())
    {
        return false;
    }
    if (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
    {
        path.pop_back();
    }
    // Ends the recursion: each call shortens the path until it meets an existing folder or the
    // root.
    if (path == "/" || Directory_Exists(path))
    {
        return true;
    }
    const size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
    {
        return false;
    }
    // For "/a" the cut is 0; the parent must then be "/", because an empty path would fail.
    const std::string parent = cut == 0 ? std::string("/") : path.substr(0, cut);
    if (!Directory_Create(parent))
    {
        return false;
    }
    // The second test covers a folder that another thread or process created since the check
    // above.
    return Directory_CreateOne(path) || Directory_Exists(path);
}

bool Directory_CreateOne(const std::string& path)
{
    return host::makeFolder(path).ok();
}

bool Directory_Exists(const std::string& path)
{
    return !path.empty() && host::pathAttributes(path).folder;
}

bool Directory_DeleteTree(const std::string& path)
{
    auto entries = host::listFolder(path);
    if (!entries)
    {
        return false;
    }
    for (const host::FolderEntry& entry : *entries)
    {
        const std::string child = path + "/" + entry.name;
        if (entry.kind == host::EntryKind::Folder)
        {
            if (!Directory_DeleteTree(child))
            {
                return false;
            }
            continue;
        }
        // The result of makeWritable is ignored because removeFile below decides whether the
        // deletion goes on.
        if (entry.kind == host::EntryKind::File && entry.readOnly)
        {
            (void)host::makeWritable(child);
        }
        if (!host::removeFile(child))
        {
            return false;
        }
    }
    // Reached only once every listed entry is gone. After an earlier failure, entries already
    // deleted stay deleted.
    return host::removeFolder(path).ok();
}

void Directory_Destroy(const std::string& path)
{
    std::string folder = path;
    // Trailing slashes go so that child paths get a single separator; the size test keeps "/" from
    // becoming empty.
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    (void)Directory_DeleteTree(folder);
}

std::string Directory_GetCurrent()
{
    return host::currentDirectory();
}

void Directory_InitTemp()
{
    const char* tmp = std::getenv("TMPDIR");
    // An unset, empty or relative TMPDIR falls back, so folder is never empty when back() reads
    // it.
    std::string folder = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
    if (folder.back() != '/')
    {
        folder += '/';
    }
    g_tempDirectory = std::move(folder);
}

std::string Directory_GetTemp()
{
    return g_tempDirectory;
}

void Directory_SetTemp(std::string folder)
{
    // Stored as given: unlike Directory_InitTemp, no '/' is added.
    g_tempDirectory = std::move(folder);
}

bool File_IsPlainFile(const std::string& path)
{
    return !path.empty() && host::isPlainFile(path);
}

int File_RenameUTF8(const std::string& oldPath, const std::string& newPath)
{
    if (oldPath.empty() || newPath.empty())
    {
        return -1;
    }
    return host::moveFile(oldPath, newPath).ok() ? 0 : -1;
}

void File_CreatePathFolders(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    // Nothing to create for a bare name or a file directly under the root; "/save/a/b.txt" leads
    // to "/save/a".
    if (cut == std::string::npos || cut == 0)
    {
        return;
    }
    Directory_Create(path.substr(0, cut));
}

int File_GetPathAttributes(const std::string& path)
{
    const host::PathAttributes a = host::pathAttributes(path);
    if (!a.exists)
    {
        return 0;
    }
    // The system bit is never set here, so a search with mask 4 alone finds nothing.
    int bits = a.folder ? kFileAttrDirectory : kFileAttrArchive;
    bits |= a.readOnly ? kFileAttrReadOnly : 0;
    bits |= a.hidden ? kFileAttrHidden : 0;
    return bits;
}

// ---- Names -------------------------------------------------------------------------------------

std::string Filename_Drive(std::string_view)
{
    return {};
}

std::string Filename_Ext(std::string_view name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string Filename_Name(std::string_view name)
{
    // Cuts at the same place as Filename_PathPart, so path part plus name always gives back the
    // whole text.
    const size_t cut = name.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

std::string Filename_PathPart(std::string_view name)
{
    const size_t cut = name.find_last_of("/\\");
    return cut == std::string_view::npos ? std::string() : std::string(name.substr(0, cut + 1));
}

std::string Filename_ChangeExt(std::string_view name, std::string_view extension)
{
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos)
    {
        // The old dot goes too: "a.b.txt" with ".dat" becomes "a.b.dat", and with an empty
        // extension "a.b".
        return std::string(name.substr(0, dot)) + std::string(extension);
    }
    if (extension.empty() || extension.front() == '.')
    {
        return std::string(name) + std::string(extension);
    }
    return std::string(name) + "." + std::string(extension);
}

// ---- File find ---------------------------------------------------------------------------------

FileFindList& GetFileFindList()
{
    static FileFindList list;
    return list;
}

void FileFind_AddName(FileFindList& list, const std::string& name)
{
    // Exact comparison keeps "A.txt" and "a.txt" apart, although the wildcards ignore case.
    if (name == "." || name == ".." ||
        std::find(list.names.begin(), list.names.end(), name) != list.names.end())
    {
        return;
    }
    list.names.push_back(name);
}

void FileFind_Collect(FileFindList& list, const std::string& savePattern,
                      const std::string& bundlePattern, int mask)
{
    // Only appends: emptying the list and resetting index and active are left to the caller.
    CollectPattern(list, savePattern, mask);
    CollectPattern(list, bundlePattern, mask);
}

bool FileFind_Matches(std::string_view pattern, std::string_view name)
{
    if (MatchWildcard(pattern, name))
    {
        return true;
    }
    // As on the system the game was made for, "x.*" also names "x" when it has no extension.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
    {
        // "save*.*" fails on "save1" for want of a '.'; cut to "save*" it matches.
        return MatchWildcard(pattern.substr(0, pattern.size() - 2), name);
    }
    return false;
}

}  // namespace runner
