// InstanceOf: the checked way from a self or other (any script object) to the instance fields.
#pragma once

#include "Files/Instance/CInstance.h"

namespace runner
{

// The instance behind an object, or null when the object is no instance (the global scope, a
// struct).
inline CInstance* InstanceOf(VKObjectBase* object)
{
    return object != nullptr && object->objectKind == kObjectKindInstance
               ? static_cast<CInstance*>(object)
               : nullptr;
}

}  // namespace runner
