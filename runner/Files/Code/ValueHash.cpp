/*
 * Reduces a script value to a 32-bit hash chosen by its kind: numbers by their integer part, texts
 * by checksum, arrays by the address of their items. Different values can share a hash, as 5.2 and
 * 5.9 both give 5, so a match does not prove equality.
 */
#include "Files/Code/ValueHash.h"

#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/StringRef.h"
#include "Platform/Crc32.h"

#include <climits>
#include <cstdint>

namespace runner
{

uint32_t HashValue(const RValue* value)
{
    switch (GetValueKind(value))
    {
        case kKindReal:
        {
            // Truncated toward zero; NaN and numbers outside the int32 range give its minimum.
            const double d = value->real;
            const bool inRange = d > -2147483649.0 && d < 2147483648.0;
            return static_cast<uint32_t>(inRange ? static_cast<int32_t>(d) : INT32_MIN);
        }
        case kKindString:
            return value->str != nullptr ? Crc32String(value->str->text) : 0u;
        case kKindArray:
            // Identity, not content: two arrays with equal items in separate storage hash
            // differently.
            return value->arr != nullptr
                       ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value->arr->items))
                       : 0u;
        case kKindUndefined:
            return 1u;
        case kKindUnset:
            ReportRuntimeError("HASH argument is unset");
            return static_cast<uint32_t>(value->i64);
        default:
            return static_cast<uint32_t>(value->i64);
    }
}

}  // namespace runner
