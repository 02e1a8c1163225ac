// The helpers of the data-structure storage files: releasing, copying and resizing value
// blocks, comparing values, and the destruction passes.
#include "Files/Support/Support_DS_Internal.h"

namespace runner
{

namespace ds
{

void Release(RValue* slot, uint32_t kind)
{
    // The kind and payload must still be intact here, since they tell FreeValue what the slot
    // holds. Only afterwards are they overwritten.
    FreeValue(slot);
    slot->i64 = 0;
    slot->flags = 0;
    slot->kind = kind;
}

void ReleaseRange(RValue* values, int64_t first, int64_t end, uint32_t kind)
{
    // A null block counts as an empty range, so clearing a structure that never allocated is
    // harmless.
    for (int64_t i = first; values != nullptr && i < end; ++i)
    {
        Release(&values[i], kind);
    }
}

void CopyRange(RValue* destination, const RValue* source, int64_t count, DS_GCProxy* proxy)
{
    for (int64_t i = 0; i < count; ++i)
    {
        DS_StoreCopy(&destination[i], &source[i], proxy);
    }
}

RValue* Resize(RValue* values, int64_t newCount)
{
    // Slots cut off by a smaller size are not released here, so the caller releases them first.
    if (newCount <= 0)
    {
        RUNNER_FREE(values);
        return nullptr;
    }
    return static_cast<RValue*>(
        RUNNER_REALLOC(values, sizeof(RValue) * static_cast<uint64_t>(newCount)));
}

int Compare(const RValue* a, const RValue* b)
{
    return CompareValues(a, b, DS_Precision, false);
}

bool Equal(const RValue* a, const RValue* b)
{
    return Compare(a, b) == 0;
}

// ---- Destruction passes ------------------------------------------------------------------

namespace
{

uint32_t g_stampCounter = 1;
// Zero means that no pass is running. The counter starts at 1 and is raised before use, so the
// first pass has stamp 2.
uint32_t g_passStamp = 0;

}  // namespace

DestructionPass::DestructionPass(uint32_t& stamp)
{
    // Only the outermost clear finds zero here and becomes the owner. Nested clears take the same
    // stamp, and their destructors leave the pass running.
    if (g_passStamp == 0)
    {
        g_passStamp = ++g_stampCounter;
        owner_ = true;
    }
    stamp = g_passStamp;
}

DestructionPass::~DestructionPass()
{
    if (owner_)
    {
        g_passStamp = 0;
    }
}

}  // namespace ds

uint32_t DS_CurrentPassStamp()
{
    return ds::g_passStamp;
}

}  // namespace runner
