#include "Host/Signals.h"

#include <csignal>

#include <signal.h>

namespace runner::host
{

namespace
{

volatile std::sig_atomic_t g_quitSignalled = 0;

void noteQuitSignal(int)
{
    g_quitSignalled = 1;
}

}  // namespace

void installQuitSignalHandlers()
{
    // Each run of the runner in this process starts with no request noted.
    g_quitSignalled = 0;
    struct sigaction action = {};
    action.sa_handler = &noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool quitSignalled()
{
    return g_quitSignalled != 0;
}

}  // namespace runner::host
