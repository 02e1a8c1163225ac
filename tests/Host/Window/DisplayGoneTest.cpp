// The runner program on a real X server (Xvfb) that goes away or stops answering under it: a
// lost display ends the process at once, and SIGTERM and SIGINT end it in every state, the
// frozen display's included. Skipped where Xvfb is not installed.
#include "Entry/TempFolder.h"
#include "Support/ChildProcess.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace display_gone_test
{

namespace
{

constexpr const char* kXvfb = "/usr/bin/Xvfb";

using Child = runtest::ChildProcess;

// An Xvfb on a display number it chose itself: the number, or -1.
int StartXvfb(std::unique_ptr<Child>* server)
{
    int number[2];
    if (::pipe2(number, O_CLOEXEC) != 0)
    {
        return -1;
    }
    *server =
        std::make_unique<Child>(std::vector<std::string>{kXvfb, "-displayfd", "3", "-screen", "0",
                                                         "1024x768x24", "-nolisten", "tcp"},
                                Child::Options{{}, std::nullopt, number[1]});
    ::close(number[1]);
    std::string text;
    char c = 0;
    pollfd p{number[0], POLLIN, 0};
    while (::poll(&p, 1, Child::kGiveUpMs) == 1 && ::read(number[0], &c, 1) == 1 && c != '\n')
    {
        text.push_back(c);
    }
    ::close(number[0]);
    return text.empty() ? -1 : std::stoi(text);
}

}  // namespace

TEST(DisplayGone, TheRunnerEndsWhenItsDisplayGoesOrASignalAsks)
{
    if (::access(kXvfb, X_OK) != 0)
    {
        GTEST_SKIP() << "Xvfb is not installed";
    }
    const wadgen::Recipe* recipe = wadgen::findRecipe("demo");
    ASSERT_NE(recipe, nullptr);
    const wadgen::Built built = recipe->build();
    ASSERT_TRUE(built.ok()) << built.error;
    entrytest::TempFolder folder;
    const std::string game = (folder.path() / "demo.win").string();
    {
        std::ofstream out(game, std::ios::binary);
        out.write(reinterpret_cast<const char*>(built.bytes.data()),
                  static_cast<std::streamsize>(built.bytes.size()));
    }

    struct Case
    {
        const char* what;
        int toServer;                // a signal for the X server, or 0
        std::vector<int> toRunner;   // signals for the runner, in order
        std::vector<int> exitCodes;  // any of these
        const char* says;
    };
    const Case cases[] = {
        {"the display is killed", SIGKILL, {}, {1}, "The X display connection was lost"},
        {"SIGTERM while it runs", 0, {SIGTERM}, {0}, ""},
        {"SIGINT while it runs", 0, {SIGINT}, {0}, ""},
        {"SIGTERM with the display frozen",
         SIGSTOP,
         {SIGTERM},
         {128 + SIGTERM},
         "did not stop in time"},
        // Signals of one kind may merge while pending: a second request is another signal.
        {"two requests with the display frozen",
         SIGSTOP,
         {SIGINT, SIGTERM},
         {128 + SIGINT, 128 + SIGTERM},
         "A second request to stop"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Child> server;
        const int display = StartXvfb(&server);
        ASSERT_GE(display, 0) << (server ? server->Output() : "");
        Child runner({RUNNER_PROGRAM, "-game", game},
                     {"DISPLAY=:" + std::to_string(display), "SDL_VIDEODRIVER=x11",
                      "SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(runner.Started());
        ASSERT_TRUE(runner.ReadUntil("Entering main loop.")) << runner.Output();
        if (c.toServer != 0)
        {
            server->Signal(c.toServer);
        }
        for (int signal : c.toRunner)
        {
            runner.Signal(signal);
        }
        const int status = runner.Wait();
        ASSERT_NE(status, -1) << "the runner did not end\n" << runner.Output();
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_NE(std::find(c.exitCodes.begin(), c.exitCodes.end(), WEXITSTATUS(status)),
                  c.exitCodes.end())
            << WEXITSTATUS(status) << "\n"
            << runner.Output();
        EXPECT_NE(runner.Output().find(c.says), std::string::npos) << runner.Output();
        if (c.toServer == SIGSTOP)
        {
            server->Signal(SIGCONT);
        }
    }
}

}  // namespace display_gone_test
