// Every test program keeps the games it runs to a data folder of its own, and its temporary
// files to a temporary folder of its own.
//
// A game's save area lies under $XDG_DATA_HOME (else ~/.local/share) in a folder named after the
// game, and many tests run games of one name: run side by side (ctest runs each case as its own
// process, and several copies of the suite may run on one machine), they would read and write
// the same files. So would tests that keep a file of a fixed name in the temporary folder. At
// start-up the program makes a fresh folder under the temporary folder, points XDG_DATA_HOME at
// it, points TMPDIR and TEST_TMPDIR (GoogleTest's TempDir) at a folder "tmp" inside it, and
// removes it with everything in it when the program ends. A test that wants a data folder of its
// own still sets XDG_DATA_HOME and puts this one back afterwards.

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

extern "C"
{
    // Named by the link (see CMakeLists.txt), so that this object is always part of a test program.
    int RunnerPrivateDataHome = 0;
}

namespace
{

// A death test's child that GoogleTest started anew runs with the folder of its parent.
bool IsDeathTestChild()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string argument;
    while (std::getline(in, argument, '\0'))
    {
        if (argument.starts_with("--gtest_internal_run_death_test"))
        {
            return true;
        }
    }
    return false;
}

class PrivateDataHome
{
public:
    PrivateDataHome() : owner_(::getpid())
    {
        if (IsDeathTestChild())
        {
            return;
        }
        std::error_code failed;
        std::string pattern =
            (std::filesystem::temp_directory_path(failed) / "runner-test-data-XXXXXX").string();
        if (!failed && ::mkdtemp(pattern.data()) != nullptr)
        {
            path_ = pattern;
            ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
            const std::filesystem::path temporary = path_ / "tmp";
            if (std::filesystem::create_directory(temporary, failed))
            {
                ::setenv("TMPDIR", temporary.c_str(), 1);
                ::setenv("TEST_TMPDIR", temporary.c_str(), 1);
            }
        }
    }
    ~PrivateDataHome()
    {
        // A child the program forked (a death test) leaves the folder to its parent.
        if (!path_.empty() && ::getpid() == owner_)
        {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    PrivateDataHome(const PrivateDataHome&) = delete;
    PrivateDataHome& operator=(const PrivateDataHome&) = delete;

private:
    pid_t owner_;
    std::filesystem::path path_;
};

const PrivateDataHome g_privateDataHome;

}  // namespace
