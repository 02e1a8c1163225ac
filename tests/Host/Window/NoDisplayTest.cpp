// The runner program started where no display can be reached: a start that cannot open the
// window it needs ends at once with exit code 1 and says why; it runs without a window only when
// asked to ("-headless", or SDL's offscreen driver named).
#include "Entry/TempFolder.h"
#include "Support/ChildProcess.h"
#include "Support/HeldPort.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace no_display_test
{

TEST(NoDisplay, AStartThatCannotOpenItsWindowEndsSayingWhy)
{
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
    // An X display that does not exist: its TCP port (6000 + its number) is held, unanswered.
    const runtest::HeldPort held;
    ASSERT_GT(held.port(), 6000);
    const std::string noServer = "DISPLAY=127.0.0.1:" + std::to_string(held.port() - 6000);

    struct Case
    {
        const char* what;
        std::vector<std::string> environment;
        std::vector<std::string> options;
        int exitCode;
        std::vector<const char*> says;
    };
    const Case cases[] = {
        {"x11 asked for, its display answering nowhere",
         {noServer, "SDL_VIDEODRIVER=x11"},
         {},
         1,
         {"Failed to create mainwindow", "window: cannot start the video system",
          "No window to draw in"}},
        {"no display and no driver named",
         {"DISPLAY", "SDL_VIDEODRIVER"},
         {},
         1,
         {"Failed to create mainwindow", "window: no display to open the window on",
          "No window to draw in"}},
        {"a display answering nowhere and no driver named",
         {noServer, "SDL_VIDEODRIVER"},
         {},
         1,
         {"window: no display to open the window on"}},
        {"no display, headless", {"DISPLAY", "SDL_VIDEODRIVER"}, {"-headless"}, 0, {"Headless"}},
        {"no display, the offscreen driver named",
         {"DISPLAY", "SDL_VIDEODRIVER=offscreen"},
         {},
         0,
         {"Entering main loop."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> environment = c.environment;
        environment.insert(environment.end(), {"WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy",
                                               "XDG_DATA_HOME=" + folder.str()});
        std::vector<std::string> words = {RUNNER_PROGRAM, "-game", game};
        words.insert(words.end(), c.options.begin(), c.options.end());
        runtest::ChildProcess runner(words, environment);
        ASSERT_TRUE(runner.Started());
        if (c.exitCode == 0 && c.options.empty())
        {
            // The window opened and the game runs: it ends when asked.
            ASSERT_TRUE(runner.ReadUntil("Entering main loop.")) << runner.Output();
            runner.Signal(SIGTERM);
        }
        const int status = runner.Wait();
        ASSERT_NE(status, -1) << "the runner did not end\n" << runner.Output();
        ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << runner.Output();
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << runner.Output();
        for (const char* line : c.says)
        {
            EXPECT_NE(runner.Output().find(line), std::string::npos) << line << "\n"
                                                                     << runner.Output();
        }
        if (c.exitCode != 0)
        {
            EXPECT_EQ(runner.Output().find("Entering main loop."), std::string::npos)
                << runner.Output();
        }
    }
}

}  // namespace no_display_test
