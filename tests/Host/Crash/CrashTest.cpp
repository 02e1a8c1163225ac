/*
 * Crash tests end a child process on purpose and check what it leaves behind. CrashBySignal
 * installs the handler, registers a frame writer and raises the signal inside a gtest death test,
 * while the parent checks exit code, stderr text and the report on disk. The folder name holds the
 * parent's process id and is built before the child starts, so both sides agree on it. The
 * remaining tests cover report paths, random ids and the refusal of incomplete settings.
 */
#include "Host/Crash/Crash.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace crash_test
{

using namespace runner::host;
namespace fs = std::filesystem;

namespace
{

// Clears what an earlier run may have left and returns a path that does not exist yet. A test can
// therefore tell whether the handler created the folder.
fs::path FreshFolder(const std::string& name)
{
    const fs::path folder =
        fs::temp_directory_path() / ("runner-crash-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    return folder;
}

std::vector<fs::path> Reports(const fs::path& folder)
{
    std::vector<fs::path> out;
    // directory_iterator throws on a missing folder, so a crash that wrote nothing gives an empty
    // list and a plain count mismatch instead.
    if (!fs::exists(folder))
    {
        return out;
    }
    for (const auto& entry : fs::directory_iterator(folder))
    {
        if (entry.path().extension() == ".dmp")
        {
            out.push_back(entry.path());
        }
    }
    return out;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteTwoFrames(int fd)
{
    const char lines[] = "gml_Script_explode (line 4)\ngml_Object_obj_bomb_Step_0\n";
    // The size less one leaves out the terminating zero, which would otherwise land in the report
    // between the frames and whatever follows.
    [[maybe_unused]] const ssize_t n = write(fd, lines, sizeof lines - 1);
}

// The page the crash test writes to; mapped without access so the write faults.
void* g_guardPage = nullptr;

// Runs in the death test's child and does not return. The handler is expected to end the process
// with 1, so 3 (install failed) and 4 (the signal did not end the process) show which step went
// wrong.
void CrashBySignal(int sig, const fs::path& folder, bool full)
{
    CrashSettings settings;
    settings.writeReport = true;
    settings.fullReport = full;
    settings.folder = folder.string();
    if (!InstallCrashHandler(settings))
    {
        std::_Exit(3);
    }
    SetCrashFrameWriter(WriteTwoFrames);
    if (sig == SIGSEGV)
    {
        *static_cast<volatile int*>(g_guardPage) = 1;
    }
    else if (sig == SIGABRT)
    {
        std::abort();
    }
    else
    {
        raise(sig);
    }
    std::_Exit(4);
}

}  // namespace

TEST(CrashReportPath, JoinsFolderAndUuidWithOneSeparator)
{
    struct Case
    {
        const char* folder;
        const char* path;
    };
    // A trailing slash or backslash must not double the separator, and backslashes inside the
    // folder become slashes: "save\game\" with "u" gives "save/game/u.dmp".
    const Case cases[] = {
        {"dumps", "dumps/u.dmp"},   {"dumps/", "dumps/u.dmp"},
        {"dumps\\", "dumps/u.dmp"}, {"save\\game\\", "save/game/u.dmp"},
        {"/tmp/x", "/tmp/x/u.dmp"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(CrashReportPath(c.folder, "u"), c.path);
    }
}

TEST(CreateRandomUuid, GivesDistinctVersionFourTexts)
{
    auto first = CreateRandomUuid();
    auto second = CreateRandomUuid();
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    const std::string& text = *first;
    ASSERT_EQ(text.size(), 36u);
    for (size_t i = 0; i < text.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The dashes split 32 hex digits into groups of 8, 4, 4, 4 and 12, which makes the 36
        // characters asserted above.
        if (i == 8 || i == 13 || i == 18 || i == 23)
        {
            EXPECT_EQ(text[i], '-');
        }
        else
        {
            EXPECT_NE(std::string("0123456789abcdef").find(text[i]), std::string::npos);
        }
    }
    EXPECT_EQ(text[14], '4');                                          // version 4
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);  // RFC 4122 variant
    EXPECT_NE(*first, *second);
}

TEST(CrashHandler, CrashLeavesAPrivateReportAndEndsWithExitCodeOne)
{
    // Mapped before the children start: a forked child inherits the page at the same address, so
    // the parent can look for that address in the child's report.
    g_guardPage = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(g_guardPage, MAP_FAILED);
    char guardAddress[32] = {};
    std::snprintf(guardAddress, sizeof guardAddress, "Fault address: %p",
                  g_guardPage);  // glibc prints pointers as 0x followed by lower-case hex

    struct Case
    {
        int sig;
        const char* name;
        bool full;
    };
    const Case cases[] = {
        {SIGSEGV, "SIGSEGV", false}, {SIGABRT, "SIGABRT", true}, {SIGFPE, "SIGFPE", false},
        {SIGBUS, "SIGBUS", false},   {SIGILL, "SIGILL", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Neither "nested" nor its parent exists at this point, so the handler has to create two
        // levels.
        const fs::path folder = FreshFolder(c.name) / "nested";
        char expected[64] = {};
        // The code is the signal number as eight hex digits: SIGSEGV is 11 on Linux, giving
        // code=0000000b.
        std::snprintf(expected, sizeof expected, "Exception happened code=%08x", c.sig);
        EXPECT_EXIT(CrashBySignal(c.sig, folder, c.full), testing::ExitedWithCode(1), expected);

        const auto reports = Reports(folder);
        ASSERT_EQ(reports.size(), 1u);
        // Mode 0600 for the report and 0700 for its folder: other users can neither read the
        // report nor list the folder.
        EXPECT_EQ(fs::status(reports[0]).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

        const std::string report = ReadFile(reports[0]);
        EXPECT_NE(report.find(std::string("Signal: ") + c.name), std::string::npos) << report;
        // The file's name without .dmp must be repeated in the report's heading, which ties the
        // two together.
        EXPECT_NE(report.find("Crash report " + reports[0].stem().string()), std::string::npos);
        // backtrace_symbols_fd lines end with the frame address in brackets.
        const size_t backtrace = report.find("Backtrace:\n");
        ASSERT_NE(backtrace, std::string::npos);
        const size_t frameAddress = report.find("[0x", backtrace);
        ASSERT_NE(frameAddress, std::string::npos);
        // The address must come before the script frames, or the match would belong to a later
        // section. A missing "Call frames:" gives npos and passes here; the search for the two
        // frame lines below catches that.
        EXPECT_LT(frameAddress, report.find("Call frames:"));
        EXPECT_NE(report.find(']', frameAddress), std::string::npos);
        EXPECT_NE(report.find("Call frames:\ngml_Script_explode (line 4)\n"
                              "gml_Object_obj_bomb_Step_0\n"),
                  std::string::npos);
        // The memory map belongs to full reports alone, here the SIGABRT case.
        EXPECT_EQ(report.find("Memory map:") != std::string::npos, c.full);
        if (c.sig == SIGSEGV)
        {
            EXPECT_NE(report.find(guardAddress), std::string::npos) << report;
        }
        // Removes the parent of "nested" too, which FreshFolder named for this case.
        fs::remove_all(folder.parent_path());
    }
    munmap(g_guardPage, 4096);
}

TEST(CrashHandler, WithoutReportsOnlyTheNoticeIsPrinted)
{
    // writeReport keeps its default here, so the folder is set but must not be created.
    const fs::path folder = FreshFolder("none");
    EXPECT_EXIT(
        {
            CrashSettings settings;
            settings.folder = folder.string();
            if (!InstallCrashHandler(settings))
            {
                std::_Exit(3);
            }
            raise(SIGSEGV);
            std::_Exit(4);
        },
        testing::ExitedWithCode(1), "Exception happened code=0000000b");
    EXPECT_FALSE(fs::exists(folder));
}

TEST(InstallCrashHandler, RefusesAReportWithoutAFolder)
{
    CrashSettings settings;
    settings.writeReport = true;
    EXPECT_FALSE(InstallCrashHandler(settings).ok());
}

}  // namespace crash_test
