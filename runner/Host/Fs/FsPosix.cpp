// Host/Fs on POSIX: /proc/self/exe, stat/lstat, opendir, mkdirat and renameat2 relative to
// folder descriptors opened with O_NOFOLLOW.
#include "Host/Fs/Fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace runner::host
{

namespace
{

// Closes a descriptor when it goes out of scope.
class Fd
{
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
        {
            ::close(fd_);
        }
    }
    // The source is left with -1, so its destructor closes nothing and the descriptor keeps a
    // single owner.
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        // The descriptor held so far passes to other and is closed when other is destroyed, so
        // nothing leaks and a self-move is harmless.
        std::swap(fd_, other.fd_);
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Reads errno when called, so no system call that may change errno should come between the failure
// and this call.
Error systemError(const std::string& what, const std::string& path)
{
    return Error{what + " \"" + path + "\": " + std::strerror(errno)};
}

// Splits a relative path at '/'. Absolute paths and empty, "." or ".." parts are refused, so the
// parts always name entries below the base.
Result<std::vector<std::string>> splitRelative(std::string_view relative)
{
    if (relative.empty() || relative.front() == '/')
    {
        return Error{"not a relative path: \"" + std::string(relative) + "\""};
    }
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= so that a trailing '/' gives one last empty part, which is refused. For "a/"
    // the second round has start == 2 == size and an empty part; for "a" start becomes 2, past the
    // size of 1, and the loop ends.
    while (start <= relative.size())
    {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos)
        {
            end = relative.size();
        }
        const std::string_view part = relative.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
        {
            return Error{"bad part in path \"" + std::string(relative) + "\""};
        }
        parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

// Opens the folder at the given parts below baseFd, one part at a time, never following a link.
// With create set, missing folders are made on the way.
Result<Fd> openFolderWithin(int baseFd, const std::vector<std::string>& parts, size_t count,
                            bool create)
{
    // Works on a duplicate, so the caller keeps its own baseFd. With a count of 0 the duplicate
    // itself is the result, which is how moveWithin gets the base folder for a name without any
    // '/'.
    Fd current(::fcntl(baseFd, F_DUPFD_CLOEXEC, 0));
    if (!current.valid())
    {
        return Error{std::string("cannot use base folder: ") + std::strerror(errno)};
    }
    for (size_t i = 0; i < count; ++i)
    {
        const char* name = parts[i].c_str();
        // EEXIST says only that the name is taken, perhaps by a file or a link. The openat below
        // settles it: O_DIRECTORY refuses a file and O_NOFOLLOW refuses a link.
        if (create && ::mkdirat(current.get(), name, 0777) != 0 && errno != EEXIST)
        {
            return systemError("cannot create folder", parts[i]);
        }
        Fd next(::openat(current.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.valid())
        {
            return systemError("cannot open folder", parts[i]);
        }
        // Each step opens one name relative to the folder already held, so renaming a folder
        // higher up cannot redirect the walk. The swap in the assignment leaves the previous
        // descriptor in next, which closes it at the end of the round.
        current = std::move(next);
    }
    return current;
}

Result<Fd> openBase(const std::string& base)
{
    // There is no O_NOFOLLOW here: the base is the caller's choice and may itself be a link. Only
    // the parts below it are held to the no-link rule. An empty base means the working folder.
    Fd fd(::open(base.empty() ? "." : base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid())
    {
        return systemError("cannot open folder", base);
    }
    return fd;
}

// Moves fromName in fromFd to toName in toFd without replacing anything at the target. Where the
// file system has no atomic no-replace rename, a hard link and an unlink do the same for files.
bool renameNoReplace(int fromFd, const char* fromName, int toFd, const char* toName)
{
    if (::renameat2(fromFd, fromName, toFd, toName, RENAME_NOREPLACE) == 0)
    {
        return true;
    }
    // Only these two codes mean that the flag or the call is not supported. Another code, such as
    // EEXIST for a taken target, is the real answer and goes back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS)
    {
        return false;
    }
    // linkat fails with EEXIST when the target exists, which keeps the no-replace rule. Folders
    // cannot be hard-linked, so on this path moving a folder fails.
    if (::linkat(fromFd, fromName, toFd, toName, 0) != 0)
    {
        return false;
    }
    if (::unlinkat(fromFd, fromName, 0) != 0)
    {
        // The old name could not be removed, so the new one is taken back rather than leaving the
        // file under both. That second unlinkat may overwrite errno, and callers build their
        // message from it, so the first code is restored.
        const int saved = errno;
        ::unlinkat(toFd, toName, 0);
        errno = saved;
        return false;
    }
    return true;
}

}  // namespace

std::string executablePath()
{
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink adds no terminator and cuts a long path silently. A length equal to the buffer may
    // therefore be a cut path and is refused, so the longest accepted path has 4095 bytes.
    if (length <= 0 || static_cast<size_t>(length) >= path.size())
    {
        return {};
    }
    path.resize(static_cast<size_t>(length));
    return path;
}

std::string absolutePath(std::string_view path)
{
    if (path.empty())
    {
        return {};
    }
    std::string joined;
    if (path.front() != '/')
    {
        std::string cwd(4096, '\0');
        if (::getcwd(cwd.data(), cwd.size()) != nullptr)
        {
            joined = cwd.c_str();
        }
        joined += '/';
    }
    joined += path;

    // The views point into joined, which must stay unchanged until result is built. With the
    // working folder "/home/u", the path "a/./b/../c" gives the parts home, u, a, c and so
    // "/home/u/a/c". A ".." at the root is dropped, and links are not looked at.
    std::vector<std::string_view> parts;
    const std::string_view all(joined);
    size_t start = 0;
    while (start <= all.size())
    {
        size_t end = all.find('/', start);
        if (end == std::string_view::npos)
        {
            end = all.size();
        }
        const std::string_view part = all.substr(start, end - start);
        if (part == "..")
        {
            if (!parts.empty())
            {
                parts.pop_back();
            }
        }
        else if (!part.empty() && part != ".")
        {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string_view part : parts)
    {
        result += '/';
        result += part;
    }
    return result.empty() ? std::string("/") : result;
}

bool fileExists(const std::string& path)
{
    // A folder opens for reading here too, but reads from it fail: it is no file.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return false;
    }
    struct stat info = {};
    // Asks about the opened descriptor rather than the path, so the answer concerns the very file
    // that fopen opened.
    const bool folder = ::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
    std::fclose(file);
    return !folder;
}

bool isPlainFile(const std::string& path)
{
    struct stat info = {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Result<std::vector<FolderEntry>> listFolder(const std::string& path)
{
    auto base = openBase(path);
    if (!base)
    {
        return base.error();
    }
    // fdopendir takes over the descriptor it is given and closedir closes it. The duplicate goes
    // there, while base stays open for the fstatat calls in the loop and is closed by its own
    // destructor.
    const int listFd = ::fcntl(base->get(), F_DUPFD_CLOEXEC, 0);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (dir == nullptr)
    {
        if (listFd >= 0)
        {
            ::close(listFd);
        }
        return systemError("cannot list folder", path);
    }
    std::vector<FolderEntry> entries;
    while (const dirent* item = ::readdir(dir))
    {
        const std::string name = item->d_name;
        if (name == "." || name == "..")
        {
            continue;
        }
        struct stat info = {};
        // AT_SYMLINK_NOFOLLOW describes the link itself. Without it a link to a folder would be
        // reported as a folder, and removeLeftoverTemps, which descends into folders, would leave
        // the tree it was given.
        if (::fstatat(base->get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        {
            continue;  // gone since it was listed
        }
        FolderEntry entry;
        entry.name = name;
        if (S_ISLNK(info.st_mode))
        {
            entry.kind = EntryKind::Link;
        }
        else if (S_ISDIR(info.st_mode))
        {
            entry.kind = EntryKind::Folder;
        }
        else if (S_ISREG(info.st_mode))
        {
            entry.kind = EntryKind::File;
        }
        entry.readOnly = (info.st_mode & S_IWUSR) == 0;
        entry.hidden = name.front() == '.';
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    return entries;
}

Result<void> makeDirectories(const std::string& path)
{
    if (path.empty())
    {
        return Error{"cannot create a folder with an empty name"};
    }
    // The search starts at 1 so that a leading '/' does not give an empty prefix. "/a/b" makes
    // "/a" and then "/a/b"; in the last round end is npos and substr takes the whole path.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1))
    {
        const std::string prefix = path.substr(0, end);
        if (::mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
        {
            return systemError("cannot create folder", prefix);
        }
        if (end == std::string::npos)
        {
            break;
        }
    }
    // EEXIST was accepted above even where a plain file has the name, so the finished path is
    // checked once more. stat follows links, so a link to a folder is accepted here, unlike in
    // makeDirectoriesWithin.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    {
        return Error{"not a folder: \"" + path + "\""};
    }
    return {};
}

Result<void> moveFile(const std::string& from, const std::string& to)
{
    if (!renameNoReplace(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str()))
    {
        return systemError("cannot move \"" + from + "\" to", to);
    }
    return {};
}

Result<void> makeDirectoriesWithin(const std::string& base, std::string_view relative)
{
    auto parts = splitRelative(relative);
    if (!parts)
    {
        return parts.error();
    }
    auto baseFd = openBase(base);
    if (!baseFd)
    {
        return baseFd.error();
    }
    auto folder = openFolderWithin(baseFd->get(), *parts, parts->size(), true);
    if (!folder)
    {
        return folder.error();
    }
    return {};
}

Result<void> moveWithin(const std::string& base, std::string_view from, std::string_view to)
{
    auto fromParts = splitRelative(from);
    if (!fromParts)
    {
        return fromParts.error();
    }
    auto toParts = splitRelative(to);
    if (!toParts)
    {
        return toParts.error();
    }
    auto baseFd = openBase(base);
    if (!baseFd)
    {
        return baseFd.error();
    }
    // The last part is left out of the walk because it names the entry to move, not a folder to
    // open. For "a/b/c.sav" the folders a and b are opened and "c.sav" is used relative to b.
    auto fromFolder = openFolderWithin(baseFd->get(), *fromParts, fromParts->size() - 1, false);
    if (!fromFolder)
    {
        return fromFolder.error();
    }
    auto toFolder = openFolderWithin(baseFd->get(), *toParts, toParts->size() - 1, false);
    if (!toFolder)
    {
        return toFolder.error();
    }
    const std::string& fromName = fromParts->back();
    const std::string& toName = toParts->back();
    struct stat info = {};
    // The walk refuses links among the folders only, so the entry itself needs its own check. A
    // missing entry is reported here, before a rename is tried.
    if (::fstatat(fromFolder->get(), fromName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    {
        return systemError("cannot move", std::string(from));
    }
    if (S_ISLNK(info.st_mode))
    {
        return Error{"will not move the link \"" + std::string(from) + "\""};
    }
    if (!renameNoReplace(fromFolder->get(), fromName.c_str(), toFolder->get(), toName.c_str()))
    {
        return systemError("cannot move \"" + std::string(from) + "\" to", std::string(to));
    }
    return {};
}

// ---- The save-folder sandbox's services ------------------------------------------------------

namespace
{

// The folder part of a path (up to its last '/', "/" for a file in the root, "." for none).
std::string folderOf(const std::string& path)
{
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos)
    {
        return ".";
    }
    return cut == 0 ? std::string("/") : path.substr(0, cut);
}

// The path with every link followed, or nothing when it does not exist.
std::optional<std::string> realPath(const std::string& path)
{
    // realpath needs every part of the path to exist, so staysWithin must shorten a path until
    // this gives a result. POSIX sets PATH_MAX as the room the resolved path may need.
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
    {
        return std::nullopt;
    }
    return std::string(resolved);
}

bool isWithin(const std::string& base, const std::string& path)
{
    // The root needs its own case: it already ends in '/', so the separator test below would look
    // at the first letter of the name and refuse "/a".
    if (base == "/")
    {
        return true;
    }
    // A shared prefix is not enough: the match must end at the end of path or at a '/'. With base
    // "/save", "/save/x" is inside and "/saves/x" is not, since path[5] is 's'.
    return path.size() >= base.size() && path.compare(0, base.size(), base) == 0 &&
           (path.size() == base.size() || path[base.size()] == '/');
}

// Folds only A to Z, whatever the locale. Bytes of UTF-8 letters outside ASCII pass unchanged and
// must match exactly.
char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (foldAscii(a[i]) != foldAscii(b[i]))
        {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string currentDirectory()
{
    std::string cwd(4096, '\0');
    if (::getcwd(cwd.data(), cwd.size()) == nullptr)
    {
        return {};
    }
    // The buffer is 4096 bytes of zeros with the path at its front; the cut drops the rest, so
    // that size() and comparisons see the path alone.
    cwd.resize(std::strlen(cwd.c_str()));
    return cwd;
}

PathAttributes pathAttributes(const std::string& path)
{
    PathAttributes attributes;
    struct stat info = {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
    {
        return attributes;
    }
    attributes.exists = true;
    attributes.folder = S_ISDIR(info.st_mode);
    attributes.plainFile = S_ISREG(info.st_mode);
    attributes.readOnly = (info.st_mode & S_IWUSR) == 0;
    // Finds the start of the last part, ignoring trailing slashes. In "/save/.cfg/" cut is 9,
    // start is 5 and first is 6, where the '.' makes it hidden. For "/" cut is npos and first
    // becomes 1, past the end, so the root is not hidden.
    const size_t cut = path.find_last_not_of('/');
    const size_t start = cut == std::string::npos ? 0 : path.rfind('/', cut);
    const size_t first = start == std::string::npos ? 0 : start + 1;
    attributes.hidden = first < path.size() && path[first] == '.';
    return attributes;
}

Result<void> makeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0777) != 0)
    {
        return systemError("cannot create folder", path);
    }
    return {};
}

Result<void> removeFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0)
    {
        return systemError("cannot delete", path);
    }
    return {};
}

Result<void> removeFolder(const std::string& path)
{
    if (::rmdir(path.c_str()) != 0)
    {
        return systemError("cannot delete folder", path);
    }
    return {};
}

Result<void> makeWritable(const std::string& path)
{
    struct stat info = {};
    // chmod follows links and would change the target, so a link is turned away first.
    if (::lstat(path.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
    {
        return Error{"cannot make writable: \"" + path + "\""};
    }
    // The mask drops the file-type bits of st_mode and keeps the permission bits; 0444 becomes
    // 0644.
    if (::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) != 0)
    {
        return systemError("cannot make writable", path);
    }
    return {};
}

namespace
{

constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempLetters = 6;  // mkostemp's "XXXXXX"

// True for a name that is the temporary file of some other name.
bool isTempName(std::string_view name)
{
    // The mark can stand at one place only, 11 characters before the end. "save.dat.tmp-a1B2c3"
    // has 19 characters, so mark is 8 and the other name is "save.dat". A mark of 0 would leave an
    // empty name, so ".tmp-a1B2c3" does not count.
    const size_t mark = name.size() >= kTempMark.size() + kTempLetters
                            ? name.size() - kTempMark.size() - kTempLetters
                            : std::string_view::npos;
    return mark != std::string_view::npos && mark > 0 && isTempNameOf(name, name.substr(0, mark));
}

// Removes the temporary files of path's name in its folder.
void removeTempsBeside(const std::string& path)
{
    const std::string folder = folderOf(path);
    // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    auto entries = listFolder(folder);
    if (!entries)
    {
        return;
    }
    for (const FolderEntry& entry : *entries)
    {
        if (entry.kind == EntryKind::File && isTempNameOf(entry.name, name))
        {
            ::unlink((folder + "/" + entry.name).c_str());
        }
    }
}

// One atomic write at a time in the process, so that no write takes another's temporary file
// for a leftover.
std::mutex& atomicWriteMutex()
{
    // writeFileAtomic and removeLeftoverTemps both hold this lock while they work. The mutex is
    // not recursive, so nothing they call may lock it again.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

bool isTempNameOf(std::string_view tempName, std::string_view fileName)
{
    // The length test must come first: it guarantees that the substr positions below lie inside
    // tempName, and that exactly six characters are left for the loop.
    if (fileName.empty() || tempName.size() != fileName.size() + kTempMark.size() + kTempLetters ||
        tempName.substr(0, fileName.size()) != fileName ||
        tempName.substr(fileName.size(), kTempMark.size()) != kTempMark)
    {
        return false;
    }
    for (const char c : tempName.substr(fileName.size() + kTempMark.size()))
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
        {
            return false;
        }
    }
    return true;
}

int removeLeftoverTemps(const std::string& folder)
{
    const std::lock_guard lock(atomicWriteMutex());
    int removed = 0;
    // Folders still to visit, used as a stack in place of recursion. Links and other kinds are
    // neither entered nor deleted, and a folder that cannot be listed is skipped without ending
    // the sweep.
    std::vector<std::string> folders{folder};
    while (!folders.empty())
    {
        const std::string at = std::move(folders.back());
        folders.pop_back();
        auto entries = listFolder(at);
        if (!entries)
        {
            continue;
        }
        for (const FolderEntry& entry : *entries)
        {
            const std::string path = at + "/" + entry.name;
            if (entry.kind == EntryKind::Folder)
            {
                folders.push_back(path);
            }
            else if (entry.kind == EntryKind::File && isTempName(entry.name) &&
                     ::unlink(path.c_str()) == 0)
            {
                ++removed;
            }
        }
    }
    return removed;
}

Result<std::string> writeTempBeside(const std::string& path, std::span<const std::byte> data)
{
    // The temporary file has to share the folder of path, because rename cannot cross file
    // systems. mkostemp writes the chosen letters over the X's in place, so temp then holds the
    // real name.
    std::string temp = path + std::string(kTempMark) + std::string(kTempLetters, 'X');
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.valid())
    {
        return systemError("cannot create a temporary file for", path);
    }
    // The new file keeps the permissions of the one it replaces.
    struct stat old = {};
    // mkostemp creates the file with 0600, so the mode is set explicitly: that of the file at path
    // if there is one, otherwise 0644.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd.get(), mode);
    size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from written; a call interrupted
    // by a signal is repeated. With empty data the loop does not run and the result is an empty
    // file.
    while (written < data.size())
    {
        const ssize_t n = ::write(fd.get(), data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            // The message is built before the unlink, which could overwrite errno.
            const Error error = systemError("cannot write", temp);
            ::unlink(temp.c_str());
            return error;
        }
        written += static_cast<size_t>(n);
    }
    // The contents must reach the disk before the rename; otherwise a crash could leave the final
    // name on a file whose data was never written.
    if (::fsync(fd.get()) != 0)
    {
        const Error error = systemError("cannot flush", temp);
        ::unlink(temp.c_str());
        return error;
    }
    return temp;
}

Result<void> replaceWithTemp(const std::string& temp, const std::string& path)
{
    // temp is used up either way: it becomes path, or it is deleted on failure, so the caller has
    // nothing to clean up.
    if (::rename(temp.c_str(), path.c_str()) != 0)
    {
        const Error error = systemError("cannot replace", path);
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself reaches the disk with the folder's entry list.
    Fd folder(::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new contents are already in place at this point, so a folder that cannot be opened for
    // the flush does not turn the call into a failure.
    if (folder.valid())
    {
        ::fsync(folder.get());
    }
    return {};
}

Result<void> writeFileAtomic(const std::string& path, std::span<const std::byte> data)
{
    // A file its owner may not write is not replaced, as an open for writing would fail.
    struct stat info = {};
    if (::stat(path.c_str(), &info) == 0 && (S_ISDIR(info.st_mode) || !(info.st_mode & S_IWUSR)))
    {
        // No call failed here, so errno is set by hand for systemError to put into words.
        errno = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
        return systemError("cannot write", path);
    }
    // Held from the clean-up to the rename. If it were released in between, another write of the
    // same path could delete this temporary file as a leftover.
    const std::lock_guard lock(atomicWriteMutex());
    removeTempsBeside(path);
    auto temp = writeTempBeside(path, data);
    if (!temp)
    {
        return temp.error();
    }
    return replaceWithTemp(*temp, path);
}

bool staysWithin(const std::string& base, const std::string& path)
{
    const std::optional<std::string> realBase = realPath(base);
    if (!realBase)
    {
        // A base that does not exist yet has no links to follow.
        return isWithin(base, path);
    }
    // Follow the links of the longest part of path that exists; the rest is taken as written.
    std::string existing = path;
    std::string rest;
    std::optional<std::string> real = realPath(existing);
    // Moves the last part from existing to rest until the remainder resolves. If only "/s/a"
    // exists, "/s/a/b/c" goes through rest "/c" and then "/b/c", and real becomes the resolved
    // "/s/a".
    while (!real)
    {
        const size_t cut = existing.rfind('/');
        if (cut == std::string::npos || existing == "/")
        {
            return false;
        }
        rest = existing.substr(cut) + rest;
        existing = cut == 0 ? std::string("/") : existing.substr(0, cut);
        real = realPath(existing);
    }
    // A resolved root already is the leading '/' of rest, and adding both would give "//x". When
    // path is the root itself, rest is empty too, and full is set to "/" below.
    std::string full = *real == "/" ? rest : *real + rest;
    if (full.empty())
    {
        full = "/";
    }
    // A dangling link at the end would be followed by an open that creates its target.
    struct stat info = {};
    if (!rest.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
    {
        return false;
    }
    // Both sides have their links followed. Comparing with base as written would refuse every path
    // below a base that is itself reached through a link.
    return isWithin(*realBase, full);
}

std::optional<std::string> findIgnoringCase(const std::string& base, std::string_view relative)
{
    std::string current = base;
    while (!current.empty() && current.size() > 1 && current.back() == '/')
    {
        current.pop_back();
    }
    size_t start = 0;
    while (start < relative.size())
    {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos)
        {
            end = relative.size();
        }
        const std::string_view part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
        {
            continue;
        }
        if (part == "..")
        {
            return std::nullopt;
        }
        // Adds exactly one '/' after current, which has no trailing slash unless it is the root.
        const std::string joined = (current == "/" ? std::string() : current) + "/";
        struct stat info = {};
        // The exact spelling wins over other matches and saves listing the folder. If "Save" and
        // "save" both exist, asking for "save" gives "save".
        if (::stat((joined + std::string(part)).c_str(), &info) == 0)
        {
            current = joined + std::string(part);
            continue;
        }
        auto entries = listFolder(current);
        if (!entries)
        {
            return std::nullopt;
        }
        // Of several names that differ only in case, the first in byte order is taken.
        const FolderEntry* match = nullptr;
        for (const FolderEntry& entry : *entries)
        {
            if (equalIgnoringCase(entry.name, part) &&
                (match == nullptr || entry.name < match->name))
            {
                match = &entry;
            }
        }
        if (match == nullptr)
        {
            return std::nullopt;
        }
        current = joined + match->name;
    }
    // A name matched in the listing may be a dangling link, and an empty relative path skips the
    // loop altogether, so the result is checked before it is returned.
    struct stat info = {};
    if (::stat(current.c_str(), &info) != 0)
    {
        return std::nullopt;
    }
    return current;
}

}  // namespace runner::host
