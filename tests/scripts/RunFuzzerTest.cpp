// fuzz/RunFuzzer.cmake, the script every fuzz_<name> test runs: a fuzzer that was not built is
// reported skipped with the reason, one that was built and fails fails the test.
#include "Entry/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace runfuzzertest
{

namespace fs = std::filesystem;

// The exit code here is that of cmake running the script, not that of the fuzzer.
struct Ran
{
    int exitCode = -1;
    std::string printed;
};

// Runs the script with one seed and a limit of one second. The definitions stand before -P because
// cmake hands a script just those given ahead of it, and NOT_BUILT is quoted so the shell keeps
// its words in one argument. It can be called twice on the same folder.
Ran RunFuzzer(const fs::path& fuzzer, const fs::path& folder)
{
    fs::create_directories(folder / "seeds");
    std::ofstream(folder / "seeds" / "one") << "seed";
    const std::string command =
        std::string(CMAKE_PROGRAM) + " -DFUZZER=" + fuzzer.string() +
        " -DSEEDS=" + (folder / "seeds").string() + " -DCORPUS=" + (folder / "corpus").string() +
        " -DSECONDS=1 \"-DNOT_BUILT=no clang was found\" -P " FUZZ_DIR "/RunFuzzer.cmake 2>&1";
    Ran ran;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
    {
        return ran;
    }
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    {
        ran.printed.append(buffer.data(), n);
    }
    // The wait status is decoded as an exit code; a run ended by a signal gives -1, which no
    // expectation of 0 accepts.
    const int status = ::pclose(pipe);
    ran.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

TEST(RunFuzzer, AFuzzerNotBuiltIsSkippedWithWhyAndAFailingOneFails)
{
    entrytest::TempFolder folder;
    // Nothing creates this path: the absent file is what makes the script skip.
    const fs::path missing = folder.path() / "fuzz" / "fuzz_Csv";
    const Ran skipped = RunFuzzer(missing, folder.path());
    EXPECT_EQ(skipped.exitCode, 0) << skipped.printed;
    EXPECT_NE(skipped.printed.find("fuzz: skipped: " + missing.string() +
                                   " was not built: no clang was found"),
              std::string::npos)
        << skipped.printed;

    // A fuzzer that ends with a fault is no skip.
    const fs::path failing = folder.path() / "failing";
    std::ofstream(failing) << "#!/bin/sh\nexit 1\n";
    // A file written through a stream is not executable, and without this the run would fail for
    // another reason than the exit code 1 looked for below.
    fs::permissions(failing, fs::perms::owner_all);
    const Ran failed = RunFuzzer(failing, folder.path());
    EXPECT_NE(failed.exitCode, 0) << failed.printed;
    EXPECT_EQ(failed.printed.find("skipped"), std::string::npos) << failed.printed;
    EXPECT_NE(failed.printed.find("the fuzzer found a fault (exit code 1)"), std::string::npos)
        << failed.printed;
}

}  // namespace runfuzzertest
