// A program run in a process of its own, as a person starts it from a shell: its standard output
// and error read together through a pipe, its end waited on. Every wait is bounded by a limit
// that only a broken run reaches; none is a measure of time.
//
//     runtest::ChildProcess runner({RUNNER_PROGRAM, "-game", path}, {"SDL_VIDEODRIVER=x11"});
//     ASSERT_TRUE(runner.ReadUntil("Entering main loop."));
//     runner.Signal(SIGTERM);
//     const int status = runner.Wait();  // a wait status, or -1
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace runtest
{

class ChildProcess
{
public:
    // A bound for a broken run, never reached by a passing one.
    static constexpr int kGiveUpMs = 60000;

    struct Options
    {
        // "NAME=value" replaces the test's own variable of that name, "NAME" removes it.
        std::vector<std::string> environment;
        // The file-size limit (RLIMIT_FSIZE) the program runs under, in bytes.
        std::optional<rlim_t> fileSizeLimit;
        // A descriptor the program gets as its descriptor 3.
        int passFd = -1;
    };

    ChildProcess(std::vector<std::string> words, const std::vector<std::string>& environment)
        : ChildProcess(std::move(words), Options{environment, std::nullopt, -1})
    {}

    ChildProcess(std::vector<std::string> words, const Options& options)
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
        std::vector<std::string> variables = Environment(options.environment);
        std::vector<char*> envp;
        for (std::string& variable : variables)
        {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        // Everything the new process needs is made before it exists: between fork and exec it
        // may only make calls that are safe in a copy of a process with threads.
        const rlimit limit{options.fileSizeLimit.value_or(RLIM_INFINITY),
                           options.fileSizeLimit.value_or(RLIM_INFINITY)};
        const bool limited = options.fileSizeLimit.has_value();
        pid_ = ::fork();
        if (pid_ == 0)
        {
            ::dup2(out[1], 1);
            ::dup2(out[1], 2);
            if (options.passFd >= 0)
            {
                ::dup2(options.passFd, 3);
            }
            if (limited && ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            {
                ::_exit(126);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
        pidFd_ = pid_ > 0 ? static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0)) : -1;
    }
    ~ChildProcess()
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
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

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
    // This process's variables with the given ones in place of those of the same name.
    static std::vector<std::string> Environment(const std::vector<std::string>& given)
    {
        const auto nameOf = [](std::string_view variable) {
            return variable.substr(0, variable.find('='));
        };
        std::vector<std::string> variables;
        for (const std::string& variable : given)
        {
            if (variable.find('=') != std::string::npos)
            {
                variables.push_back(variable);
            }
        }
        for (char** e = environ; *e != nullptr; ++e)
        {
            const std::string_view name = nameOf(*e);
            if (std::none_of(given.begin(), given.end(),
                             [&](const std::string& g) { return nameOf(g) == name; }))
            {
                variables.emplace_back(*e);
            }
        }
        return variables;
    }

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

}  // namespace runtest
