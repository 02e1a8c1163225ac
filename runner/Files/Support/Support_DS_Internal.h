// Helpers shared by the data-structure storage files; not for other folders.
#pragma once

#include "Files/Support/Support_Data_Structures.h"

#include <cstdint>

namespace runner::ds
{

// Releases what the slot holds and makes it kind with a zero payload (undefined, or the
// number 0 for kKindReal).
void Release(RValue* slot, uint32_t kind);
// Release of values[first..end-1].
void ReleaseRange(RValue* values, int64_t first, int64_t end, uint32_t kind);
// destination[i] := copy of source[i] under the proxy, for count slots holding plain values.
void CopyRange(RValue* destination, const RValue* source, int64_t count, DS_GCProxy* proxy);
// The value block resized to newCount slots, the growth zero-filled (the number 0); newCount
// <= 0 frees it and gives null.
RValue* Resize(RValue* values, int64_t newCount);

// CompareValues within DS_Precision, never raising.
int Compare(const RValue* a, const RValue* b);
bool Equal(const RValue* a, const RValue* b);

// A destruction pass for the length of a clear: the first clear of a nested run starts one
// (the stamp counter goes up by one) and ends it; every clear gives its structure the pass stamp.
class DestructionPass
{
public:
    explicit DestructionPass(uint32_t& stamp);
    ~DestructionPass();
    DestructionPass(const DestructionPass&) = delete;
    DestructionPass& operator=(const DestructionPass&) = delete;

private:
    bool owner_ = false;
};

// ---- Text form ---------------------------------------------------------------------------

// How the value records of a text are laid out.
enum class ReadMode
{
    Oldest,    // versions x01
    TwoLevel,  // versions x02
    Current,   // versions x03
    Legacy,    // the read built-ins' legacy flag
};

}  // namespace runner::ds
