// The object kinds of script objects: the values of VKObjectBase::objectKind, and the index of
// each kind's free list and recycle list.
#pragma once

#include <cstdint>

namespace runner
{

enum ObjectKind : int32_t
{
    kObjectKindStruct = 0,
    kObjectKindInstance = 1,
    kObjectKindAccessor = 2,  // script accessor pair
    kObjectKindMethod = 3,
    kObjectKindProperty = 4,  // native property ("Property")
    kObjectKindArray = 5,
    kObjectKindWeakRef = 6,
    kObjectKindContainer = 7,    // the collector's root container
    kObjectKindFirstNative = 8,  // sequences, curves, nine-slice data, effects and their kin
    kObjectKindCount = 23,
};

}  // namespace runner
