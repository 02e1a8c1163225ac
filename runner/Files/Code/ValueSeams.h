// The garbage collector's services that the value operations call: the write barrier and the
// barrier owner stack (BarrierPushOwner, BarrierPopOwners, BarrierTopOwner). The barrier itself
// lives with the collector; ToNumberValue lives with the script-object conversions.
#pragma once

#include "Files/Code/RValue.h"
#include "Platform/Crc32.h"

#include <cstdint>

namespace runner
{

// Tells the collector that owner now refers to child; nothing when either is null.
void WriteBarrier(VKObjectBase* owner, VKObjectBase* child);
// The object into which values are being copied, or null when the owner stack is empty.
VKObjectBase* BarrierTopOwner();
// Pushes the object into which values are about to be copied.
void BarrierPushOwner(VKObjectBase* owner);
// Pops count owners; returns the count left.
int BarrierPopOwners(int count);
// Keeps owner pushed as barrier owner for a scope (popped on every path out).
class BarrierOwnerScope
{
public:
    explicit BarrierOwnerScope(VKObjectBase* owner) { BarrierPushOwner(owner); }
    ~BarrierOwnerScope() { BarrierPopOwners(1); }
    BarrierOwnerScope(const BarrierOwnerScope&) = delete;
    BarrierOwnerScope& operator=(const BarrierOwnerScope&) = delete;
};

}  // namespace runner
