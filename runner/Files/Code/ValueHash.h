// The hash of a script value, as native extensions and the data structures key values by it.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

// A number truncated toward zero (NaN and numbers outside the int32 range give its minimum), the
// checksum of a string's text, the address of an array's elements, 1 for undefined, and the low
// 32 bits of the payload for every other kind; an unset value raises "HASH argument is unset".
uint32_t HashValue(const RValue* value);

}  // namespace runner
