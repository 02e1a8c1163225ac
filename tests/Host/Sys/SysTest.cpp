/*
 * Checks three system helpers against the real environment, processes and files: the locale name
 * taken from environment variables, a program started detached, and the first line of a file. The
 * locale cases change variables of the whole process, so a guard object saves them first and
 * restores them when the test ends. The other two work in temporary folders.
 */
#include "Host/Sys/Sys.h"

#include "Entry/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace sys_test
{

using namespace runner::host;
namespace fs = std::filesystem;

namespace
{

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment
{
public:
    // Copies the values, since the pointers from getenv may not outlive a later setenv, and notes
    // apart whether each variable existed, as an empty one is not the same as an unset one.
    LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i)
        {
            const char* value = getenv(kNames[i]);
            saved_[i] = value != nullptr ? value : "";
            had_[i] = value != nullptr;
        }
    }
    ~LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i)
        {
            had_[i] ? setenv(kNames[i], saved_[i].c_str(), 1) : unsetenv(kNames[i]);
        }
    }
    // A null pointer removes the variable, while "" sets it to an empty string.
    void Set(const char* all, const char* messages, const char* lang)
    {
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i)
        {
            values[i] != nullptr ? setenv(kNames[i], values[i], 1) : unsetenv(kNames[i]);
        }
    }

private:
    // The order matches the parameters of Set and the indices of saved_ and had_.
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved_[3];
    bool had_[3] = {};
};

}  // namespace

TEST(UserLocaleName, TakesTheFirstSetVariable)
{
    LocaleEnvironment environment;
    struct Case
    {
        const char *all, *messages, *lang, *expected;
    };
    const Case cases[] = {
        {"da_DK.UTF-8", "en_US", "de_DE", "da_DK.UTF-8"},
        {nullptr, "en_US", "de_DE", "en_US"},
        {"", "", "de_DE", "de_DE"},  // an empty variable counts as unset
        {nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        environment.Set(c.all, c.messages, c.lang);
        EXPECT_EQ(userLocaleName(), c.expected);
    }
}

TEST(SpawnDetached, PassesTheArgumentWholeWithoutAShell)
{
    const entrytest::TempFolder temp;
    const fs::path& folder = temp.path();
    // touch receives the argument as one file name: quotes, spaces and ';' stay in the name.
    const std::string name = (folder / "a b\";echo x;'c").string();
    ASSERT_TRUE(spawnDetached("touch", name).ok());
    // The detached program runs in its own time: wait for its file (bounded, for a busy machine).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(name) && std::chrono::steady_clock::now() < until)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(fs::exists(name));
    // Exactly one entry shows the name was not split at its spaces or at ';', which would have
    // left several files.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

    // A program that cannot be found is reported to the caller, even though the child is detached.
    EXPECT_FALSE(spawnDetached("runner-no-such-program", "x").ok());
}

TEST(ReadFirstLine, ReadsOneLineOrNothing)
{
    const entrytest::TempFolder folder;
    const fs::path path = folder.path() / "lines";
    {
        // The inner block closes the stream, so the text is on file before it is read.
        std::ofstream out(path);
        out << "first\nsecond\n";
    }
    EXPECT_EQ(readFirstLine(path.string()), "first");
    fs::remove(path);
    // A missing file gives no value, rather than an empty line.
    EXPECT_FALSE(readFirstLine(path.string()).has_value());
}

}  // namespace sys_test
