// The Unicode general categories that the script number grammar counts as white space above
// U+00A0: spacing marks (Mc), separators (Zs, Zl, Zp) and the control, format, surrogate and
// private-use categories (Cc, Cf, Cs, Co). Code points above U+10FFFF have no category.
#pragma once

#include <cstdint>

namespace runner
{

// True when the code point's general category is one of the eight above.
bool HasWhiteSpaceCategory(uint32_t codePoint);

}  // namespace runner
