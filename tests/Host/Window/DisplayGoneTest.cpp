// The runner program on a real X server (Xvfb) that goes away or stops answering under it: a
// lost display ends the process at once, and SIGTERM and SIGINT end it in every state, the
// frozen display's included. Skipped where Xvfb is not installed.
#include "Entry/TempFolder.h"
#include "wadgen/Recipes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace display_gone_test
{

namespace
{

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr int kGiveUpMs = 60000;  // a bound for a broken run, never reached by a passing one

// A program started with posix_spawn, its stdout and stderr read through a pipe.
class Child
{
public:
    Child(std::vector<std::string> words, const std::vector<std::string>& extraEnvironment,
          int passFd = -1)
    {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
        {
            return;
        }
        std::vector<char*> argv;
        for (std::string& word : words)
        {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        // The given variables replace those of this process.
        std::vector<std::string> environment(extraEnvironment);
        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string_view variable(*e);
            const std::string_view name = variable.substr(0, variable.find('='));
            if (std::none_of(extraEnvironment.begin(), extraEnvironment.end(),
                             [&](const std::string& given) {
                                 return given.compare(0, name.size() + 1,
                                                      std::string(name) + "=") == 0;
                             }))
            {
                environment.emplace_back(*e);
            }
        }
        std::vector<char*> envp;
        for (std::string& e : environment)
        {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        if (passFd >= 0)
        {
            posix_spawn_file_actions_adddup2(&actions, passFd, 3);
        }
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
        pidFd_ = pid_ > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)) : -1;
    }
    ~Child()
    {
        if (pid_ > 0)
        {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        for (int fd : {out_, pidFd_})
        {
            if (fd >= 0)
            {
                ::close(fd);
            }
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0 && pidFd_ >= 0; }
    void Signal(int signal) const { ::kill(pid_, signal); }

    // Reads the output until it holds text (true) or the program closes it.
    bool ReadUntil(const std::string& text)
    {
        while (output_.find(text) == std::string::npos)
        {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, kGiveUpMs) <= 0 || !ReadSome())
            {
                return false;
            }
        }
        return true;
    }

    // Waits for the program to end: its wait status, -1 when it did not end in kGiveUpMs.
    int Wait()
    {
        pollfd p{pidFd_, POLLIN, 0};
        if (::poll(&p, 1, kGiveUpMs) != 1)
        {
            return -1;
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        while (ReadSome())
        {}
        return status;
    }

    const std::string& Output() const { return output_; }

private:
    bool ReadSome()
    {
        char block[4096];
        const ssize_t n = ::read(out_, block, sizeof block);
        if (n <= 0)
        {
            return false;
        }
        output_.append(block, static_cast<size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int pidFd_ = -1;
    std::string output_;
};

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
                                std::vector<std::string>{}, number[1]);
    ::close(number[1]);
    std::string text;
    char c = 0;
    pollfd p{number[0], POLLIN, 0};
    while (::poll(&p, 1, kGiveUpMs) == 1 && ::read(number[0], &c, 1) == 1 && c != '\n')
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
