#include "Host/Signals.h"

#include <csignal>

#include <signal.h>
#include <unistd.h>

namespace runner::host
{

namespace
{

// The first quit signal's number; 0 before one arrived.
volatile std::sig_atomic_t g_quitSignal = 0;

// Async-signal-safe: a write of the text to stderr and the end of the process.
[[noreturn]] void endNow(int code, const char* text)
{
    size_t length = 0;
    while (text[length] != '\0')
    {
        ++length;
    }
    const ssize_t written = ::write(STDERR_FILENO, text, length);
    static_cast<void>(written);
    ::_exit(code);
}

void noteQuitSignal(int signal)
{
    if (g_quitSignal != 0)
    {
        endNow(128 + signal, "A second request to stop: the runner ends at once\n");
    }
    g_quitSignal = signal;
    ::alarm(kQuitGraceSeconds);
}

void quitDeadlinePassed(int)
{
    endNow(128 + g_quitSignal,
           "The runner did not stop in time after the request: it ends at once\n");
}

}  // namespace

void installQuitSignalHandlers()
{
    // Each run of the runner in this process starts with no request noted.
    g_quitSignal = 0;
    ::alarm(0);
    struct sigaction action = {};
    action.sa_handler = &noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    action.sa_handler = &quitDeadlinePassed;
    sigaction(SIGALRM, &action, nullptr);
}

bool quitSignalled()
{
    return g_quitSignal != 0;
}

void quitFinished()
{
    ::alarm(0);
}

void ignoreFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace runner::host
