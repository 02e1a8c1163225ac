// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test; and a guard that makes a folder the working folder for its lifetime.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace entrytest
{

// Copying is deleted below because two objects with one path would both remove the folder. If
// mkdtemp fails, path() stays empty.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string of its own.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "entrytest-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
        {
            path_ = pattern;
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // A test may have taken rights away from the folder; without them its entries could not be
        // listed and removed.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

class WorkingFolderGuard
{
public:
    // saved_ is initialised before the body runs, so it holds the folder that was current before
    // the change. Declare the guard after a TempFolder it enters, so that the working folder moves
    // back first.
    explicit WorkingFolderGuard(const std::filesystem::path& folder)
        : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolderGuard() { std::filesystem::current_path(saved_); }
    WorkingFolderGuard(const WorkingFolderGuard&) = delete;
    WorkingFolderGuard& operator=(const WorkingFolderGuard&) = delete;

private:
    std::filesystem::path saved_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode keeps line ends as given.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace entrytest
