/*
 * Copies a text into a cleared memory-manager block whose one extra byte stays zero as the
 * terminator.
 */
#include "Platform/ManagedText.h"

#include <cstring>

namespace runner
{

ManagedText CopyToManagedText(std::string_view text)
{
    ManagedText block{static_cast<char*>(RUNNER_ALLOC_CLEAR(text.size() + 1))};
    if (block && !text.empty())
    {
        std::memcpy(block.get(), text.data(), text.size());
    }
    return block;
}

}  // namespace runner
