/*
 * Follows a linked list threaded through bytecode words, checking each word's bounds and
 * optionally replacing it with an id. The count, not an end mark, stops the walk, so a distance of
 * zero cannot loop forever. Patching overwrites distance bits, so a chain can be patched once; an
 * error midway leaves earlier words patched.
 */
#include "Files/Run/ReferenceChain.h"

#include <cstring>
#include <string>

namespace runner
{

namespace
{

// With 28 bits, 0x0FFFFFF0 has its top bit set and gives 268435440 - 268435456 = -16. Width 32 has
// its own mask because shifting a 32-bit value by 32 is undefined.
int64_t SignExtend(uint32_t value, unsigned bits)
{
    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
    const uint32_t sign = 1u << (bits - 1);
    const uint32_t low = value & mask;
    return (low & sign) ? static_cast<int64_t>(low) - (int64_t{1} << bits)
                        : static_cast<int64_t>(low);
}

}  // namespace

Result<void> WalkReferenceChain(std::span<std::byte> file, CodeSpan code, ChainKind kind,
                                uint32_t firstReference, int32_t occurrences, bool patch,
                                int32_t id, std::string_view chunk, std::string_view name)
{
    const std::string label = std::string(chunk) + ": \"" + std::string(name) + "\"";
    if (occurrences < 0)
    {
        return Error{label + " has a negative occurrence count"};
    }
    if (static_cast<uint64_t>(occurrences) > ChainWordCapacity(code))
    {
        return Error{label + " has " + std::to_string(occurrences) +
                     " occurrences, more than the code chunk holds"};
    }
    const size_t wordOffset = kind == ChainKind::FunctionNew ? 0 : 4;
    unsigned distanceBits = 32;
    if (kind == ChainKind::VariableNew)
    {
        distanceBits = 28;
    }
    else if (kind == ChainKind::VariableOld)
    {
        distanceBits = 29;
    }

    // Signed 64-bit, so a step below zero or past 4 GiB is caught instead of wrapping.
    int64_t reference = firstReference;
    for (int32_t i = 0; i < occurrences; ++i)
    {
        const int64_t word = reference + static_cast<int64_t>(wordOffset);
        if (reference < 0 || word < static_cast<int64_t>(code.begin) ||
            word + 4 > static_cast<int64_t>(code.end))
        {
            return Error{label + ": occurrence " + std::to_string(i) + " at offset " +
                         std::to_string(reference) + " lies outside the code chunk"};
        }
        uint32_t value = 0;
        std::memcpy(&value, file.data() + word, 4);
        // Must precede the patch, which destroys the distance. The last word's distance is added
        // but not checked.
        reference += SignExtend(value, distanceBits);
        if (patch)
        {
            const uint32_t patched =
                distanceBits == 32
                    ? static_cast<uint32_t>(id)
                    : (value & ~0x07FFFFFFu) | (static_cast<uint32_t>(id) & 0x07FFFFFFu);
            std::memcpy(file.data() + word, &patched, 4);
        }
    }
    return {};
}

}  // namespace runner
