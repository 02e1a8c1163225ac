// The runner program saving under a file-size limit (RLIMIT_FSIZE), as a full disk refuses a
// write: the save that cannot be written is told on stderr, nothing of it is left, and the game
// plays on. Room 83 is a checkpoint, so the game manager writes save slot 1 as the room starts.
#include "Entry/TempFolder.h"
#include "Support/ChildProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace save_under_a_limit_test
{

namespace
{

namespace fs = std::filesystem;

// The names of the files below folder.
std::vector<std::string> FilesBelow(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
    {
        if (entry.is_regular_file())
        {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

}  // namespace

TEST(SaveUnderALimit, ASaveBeyondTheLimitIsToldAndTheGamePlaysOn)
{
    entrytest::TempFolder folder;
    const std::string game = (folder.path() / "game" / "data.win").string();
    {
        runtest::ChildProcess wadgen({WADGEN_PROGRAM, "room", "map_humanHouse_myRoom_1", game},
                                     std::vector<std::string>{});
        const int status = wadgen.Wait();
        ASSERT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << wadgen.Output();
    }

    struct Case
    {
        const char* what;
        std::optional<rlim_t> limit;
        bool saved;
    };
    // The save is a few hundred bytes.
    const Case cases[] = {{"no limit", std::nullopt, true}, {"a limit of 100 bytes", 100, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path data = folder.path() / (c.saved ? "saved" : "limited");
        runtest::ChildProcess::Options options;
        options.environment = {"XDG_DATA_HOME=" + data.string(), "SDL_VIDEODRIVER=offscreen",
                               "SDL_AUDIODRIVER=dummy"};
        options.fileSizeLimit = c.limit;
        runtest::ChildProcess runner({RUNNER_PROGRAM, "-game", game}, options);
        ASSERT_TRUE(runner.Started());
        // The room's start saves; the frames run on after it until the runner is asked to stop,
        // which the main loop hears.
        ASSERT_TRUE(runner.ReadUntil("Entering main loop.")) << runner.Output();
        runner.Signal(SIGTERM);
        const int status = runner.Wait();
        ASSERT_NE(status, -1) << "the runner did not end\n" << runner.Output();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n"
                                       << runner.Output();
        EXPECT_EQ(WEXITSTATUS(status), 0) << runner.Output();

        const std::vector<std::string> files = FilesBelow(data);
        if (c.saved)
        {
            EXPECT_EQ(files, std::vector<std::string>{"save_1"});
            EXPECT_EQ(runner.Output().find("Could not save"), std::string::npos) << runner.Output();
        }
        else
        {
            EXPECT_TRUE(files.empty()) << files.front();
            EXPECT_NE(runner.Output().find("Could not save save_1: "), std::string::npos)
                << runner.Output();
            EXPECT_NE(runner.Output().find("File too large"), std::string::npos) << runner.Output();
        }
    }
}

}  // namespace save_under_a_limit_test
