// Services of other runtime modules that the value operations call. Each is given here in the
// small form the value code needs until its module provides it:
// - WriteBarrier and the barrier owner stack (BarrierPushOwner, BarrierPopOwners,
//   BarrierTopOwner): the garbage collector.
// - ToNumberValue: the script-object conversions.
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
// Converts a value to a number in out; 0 on success. A string is read the script way (blanks
// around it, "0x" hexadecimal, the infinities, decimal forms; anything else NaN); a hexadecimal
// text gives an int64 value when it lies outside the int32 range or int64Hex is set. Objects need
// the object layer: until it is there an object converts to nothing (out is left as the caller
// set it, result 1).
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
