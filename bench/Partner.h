// A program that takes turns with a benchmark (another engine drawing the same picture), started
// through the shell with pipes on its standard input and output: a line "go" asks for one frame,
// and it answers with a line "love_frame_ms T" (milliseconds); "quit" ends it. Lines it writes
// before its first frame (what it has to say once it is ready) are read with Line().
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

extern char** environ;

namespace bench
{

class Partner
{
public:
    explicit Partner(const char* command)
    {
        int toChild[2];
        int fromChild[2];
        if (pipe(toChild) != 0)
        {
            return;
        }
        if (pipe(fromChild) != 0)
        {
            close(toChild[0]);
            close(toChild[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::string shell = "sh", flag = "-c", line = command;
        char* argv[] = {shell.data(), flag.data(), line.data(), nullptr};
        if (posix_spawnp(&pid_, "sh", &actions, nullptr, argv, environ) != 0)
        {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        to_ = fdopen(toChild[1], "w");
        from_ = fdopen(fromChild[0], "r");
    }
    ~Partner()
    {
        if (to_ != nullptr)
        {
            std::fputs("quit\n", to_);
            std::fclose(to_);
        }
        if (from_ != nullptr)
        {
            std::fclose(from_);
        }
        if (pid_ > 0)
        {
            waitpid(pid_, nullptr, 0);
        }
    }
    Partner(const Partner&) = delete;
    Partner& operator=(const Partner&) = delete;

    // One frame of the partner's: its time in milliseconds, or a negative value when it is gone.
    double Turn()
    {
        if (pid_ <= 0 || to_ == nullptr || from_ == nullptr || std::fputs("go\n", to_) < 0 ||
            std::fflush(to_) != 0)
        {
            return -1.0;
        }
        constexpr const char* kKey = "love_frame_ms ";
        while (const std::optional<std::string> line = Line())
        {
            if (line->rfind(kKey, 0) == 0)
            {
                return std::atof(line->c_str() + std::strlen(kKey));
            }
        }
        return -1.0;
    }

    // The next line the partner writes (without its end), or nothing once it has gone.
    std::optional<std::string> Line()
    {
        if (from_ == nullptr)
        {
            return std::nullopt;
        }
        std::string line;
        char part[256];
        while (std::fgets(part, sizeof part, from_) != nullptr)
        {
            line += part;
            if (!line.empty() && line.back() == '\n')
            {
                line.pop_back();
                return line;
            }
        }
        return line.empty() ? std::nullopt : std::optional<std::string>(line);
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

}  // namespace bench
