/*
 * Tries the SDL driver first unless headless is set, with a stream driver as its fallback, and
 * otherwise returns a stderr driver; SDL's refusal is kept for the error text.
 */
#include "Host/Dialogs/DialogsDrivers.h"

#include <cstdio>
#include <utility>

namespace runner::host
{

Result<std::unique_ptr<Dialogs>> makeDialogs(bool headless)
{
    std::string reasons;
    if (!headless)
    {
        auto sdl = makeSdlDialogs(makeStreamDialogs(stderr));
        if (sdl)
        {
            return std::move(sdl.value());
        }
        reasons += "sdl: " + sdl.error().message + "; ";
    }
    auto stream = makeStreamDialogs(stderr);
    if (stream == nullptr)
    {
        return Error{"dialogs: " + reasons + "stderr: not available"};
    }
    return stream;
}

}  // namespace runner::host
