#include "Host/Sys/Sys.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace runner::host
{

std::optional<DisplayDpi> queryDisplayDpi()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
    {
        return std::nullopt;
    }
    float diagonal = 0.0f;
    DisplayDpi dpi;
    if (SDL_GetDisplayDPI(0, &diagonal, &dpi.x, &dpi.y) != 0 || dpi.x <= 0.0f || dpi.y <= 0.0f)
    {
        return std::nullopt;
    }
    return dpi;
}

bool hasNetworkConnection()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        return false;
    }
    bool connected = false;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        const unsigned flags = entry->ifa_flags;
        if (entry->ifa_addr == nullptr || (flags & IFF_LOOPBACK) != 0 || (flags & IFF_UP) == 0 ||
            (flags & IFF_RUNNING) == 0)
        {
            continue;
        }
        const int family = entry->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6)
        {
            connected = true;
            break;
        }
    }
    freeifaddrs(list);
    return connected;
}

std::string userLocaleName()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
        {
            return value;
        }
    }
    return {};
}

std::optional<std::string> osReleaseText()
{
    utsname info = {};
    if (uname(&info) != 0)
    {
        return std::nullopt;
    }
    return std::string(info.release);
}

std::optional<std::string> readFirstLine(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
    {
        return std::nullopt;
    }
    std::string line;
    if (!std::getline(in, line))
    {
        return std::nullopt;
    }
    return line;
}

Result<void> spawnDetached(const std::string& program, const std::string& argument)
{
    // The argument is one argv element: nothing in it is read by a shell or split into more.
    std::string programArg = program;
    std::string argumentArg = argument;
    char* argv[] = {programArg.data(), argumentArg.data(), nullptr};
    pid_t pid = 0;
    const int status = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (status != 0)
    {
        return Error{"spawn " + program + ": " + std::strerror(status)};
    }
    // The helper may outlive this call (a browser launcher waits for the browser); reap it
    // whenever it ends so no zombie is left behind.
    std::thread([pid] {
        int ignored = 0;
        while (waitpid(pid, &ignored, 0) < 0 && errno == EINTR)
        {}
    }).detach();
    return {};
}

}  // namespace runner::host
