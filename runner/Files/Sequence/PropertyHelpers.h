// Small helpers shared by the accessor rows of the sequence classes (private to the folder).
#pragma once

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Sequence/SequenceBase.h"

namespace runner::seqprop
{

// True (with the runtime error raised) when a scalar property is accessed with an index.
inline bool RefuseIndex(int64_t index)
{
    if (index != kNoArrayIndex)
    {
        ReportRuntimeError("trying to index a property which is not an array");
        return true;
    }
    return false;
}

// Makes value hold the object (nothing released: for values that hold nothing).
inline void SetObject(RValue* value, VKObjectBase* object)
{
    value->obj = object;
    value->flags = 0;
    value->kind = kKindObject;
}

// The value as a real: a real as stored, anything else converted.
inline double RealOf(const RValue* value)
{
    return GetValueKind(value) == kKindReal ? value->real : GetArgReal(value, 0);
}

// The object as a T when it has the kind, else null.
template <typename T>
T* As(VKObjectBase* self, int32_t kind)
{
    return self != nullptr && self->objectKind == kind ? static_cast<T*>(self) : nullptr;
}

}  // namespace runner::seqprop
