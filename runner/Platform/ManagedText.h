// Owning handle for a zero-terminated text block that came from the memory manager.
//
// Text routines that hand a new block to their caller return it in this handle, so the block is
// released with MemoryManager::Free when the handle goes; release() passes the block on to an
// owner that frees it itself (a string holder).
#pragma once

#include "Platform/MemoryManager.h"

#include <memory>
#include <string_view>

namespace runner
{

struct MemoryManagerDeleter
{
    void operator()(void* p) const { MemoryManager::Free(p); }
};

using ManagedText = std::unique_ptr<char[], MemoryManagerDeleter>;

// A zero-filled block of text.size() + 1 bytes holding the text and its terminator.
ManagedText CopyToManagedText(std::string_view text);

}  // namespace runner
