// Host/Sys: what the runtime asks of the operating system about the machine and the user.
//
// Display DPI, whether the network is connected, the user's locale, the kernel release, the
// system machine id, and starting a helper program detached (used to open URLs). The runtime's
// OS queries turn these answers into the values game code sees. Main thread, except where noted.
#pragma once

#include "Host/Result.h"

#include <optional>
#include <string>

namespace runner::host
{

struct DisplayDpi
{
    float x = 0.0f;
    float y = 0.0f;
};

// The DPI of the first display; nothing when SDL's video is not running or the display cannot
// tell (the offscreen driver, for one).
std::optional<DisplayDpi> queryDisplayDpi();

// True when a network interface other than loopback is up, running and has an address.
bool hasNetworkConnection();

// The first set of LC_ALL, LC_MESSAGES and LANG (for example "da_DK.UTF-8"); empty when none is.
std::string userLocaleName();

// The kernel release (uname), for example "6.1.0-18-amd64".
std::optional<std::string> osReleaseText();

// The first line of a small text file such as "/etc/machine-id"; nothing when it cannot be read.
std::optional<std::string> readFirstLine(const std::string& path);

// Starts program (looked up in PATH) with exactly one argument, without a shell, and reaps it in
// the background. Succeeds when the program was started. Any thread.
Result<void> spawnDetached(const std::string& program, const std::string& argument);

}  // namespace runner::host
