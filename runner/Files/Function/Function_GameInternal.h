// Helpers shared by the files of the game built-ins.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/VKObjectBase.h"
#include "Files/Instance/CInstance.h"
#include "Files/Instance/CInstanceIterator.h"

#include <cstdint>

namespace runner
{

// The self of the cores that move or place self; null, after "current self is not an
// instance", for any other.
CInstance* GameSelfInstance(VKObjectBase* self);
// self when it is an instance, else null (the queries only use it to leave it out).
inline CInstance* GameQuerySelf(VKObjectBase* self)
{
    return self != nullptr && self->objectKind == kObjectKindInstance
               ? static_cast<CInstance*>(self)
               : nullptr;
}
inline bool GameInstanceActive(const CInstance* instance)
{
    return instance != nullptr && !instance->IsDestroyed() && !instance->IsDeactivated();
}
// result := the instance's id, or noone (-4) for none.
void SetInstanceResult(RValue* result, const CInstance* instance);

// Calls visit (returning false to stop) with every selected instance that is neither destroyed
// nor deactivated, in the iterator's order.
template <typename Visit>
void ForEachSelectedInstance(int32_t target, VKObjectBase* self, VKObjectBase* other, Visit&& visit)
{
    CInstanceIterator it;
    it.Init(target, self, other, false);
    for (; it.CurrentObject() != nullptr; it.Next())
    {
        CInstance* instance = it.Current();
        if (GameInstanceActive(instance) && !visit(instance))
        {
            return;
        }
    }
}

}  // namespace runner
