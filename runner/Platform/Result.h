// Result<T>, a value or an error message, lives with the host drivers, the lowest code that
// returns one; the rest of the runtime includes it from here.
#pragma once

#include "Host/Result.h"
