// The drivers behind Host/Dialogs; only makeDialogs chooses between them.
#pragma once

#include "Host/Dialogs/Dialogs.h"

namespace runner::host
{

// SDL message boxes; an error when no display can show them. A box that fails to open later falls
// back to fallback's answer.
Result<std::unique_ptr<Dialogs>> makeSdlDialogs(std::unique_ptr<Dialogs> fallback);

}  // namespace runner::host
