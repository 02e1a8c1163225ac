// Small helpers shared by the accessor rows of the sequence classes (private to the folder).
//
// A getter receives the access's array index in args[0]->i64, a setter the value in args[0] and
// the index in args[1]->i64; kNoArrayIndex means no index.
#pragma once

#include "Files/Code/BuiltinArgs.h"
#include "Files/Code/FunctionResults.h"
#include "Files/Code/GarbageCollector.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Code/SlotAccess.h"
#include "Files/Sequence/SequenceBase.h"

#include <type_traits>
#include <vector>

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

// result := the object, or the number -1 when there is none.
inline void SetObjectOrMinusOne(RValue* result, VKObjectBase* object)
{
    if (object != nullptr)
    {
        SetObjectResult(result, object);
    }
    else
    {
        SetRealResult(result, -1);
    }
}

// result := an int32 value.
inline void SetInt32Result(RValue* result, int32_t value)
{
    SetRealResult(result, 0);
    result->i64 = 0;
    result->i32 = value;
    result->kind = kKindInt32;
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

// The array a setter was given: null (the write ignored) for a value that holds no array.
inline const RefDynamicArrayOfRValue* ArrayOf(const RValue* value)
{
    return GetValueKind(value) == kKindArray ? value->arr : nullptr;
}

// Reads a list of objects: without an index a new array of them, with one that object; an
// index outside raises the text outside with the index and the count.
template <typename T>
RValue* ReadObjects(
    const std::vector<T*>& items, RValue* result, int64_t index,
    const char* outside = "trying to access index %d from an array with %d elements")
{
    const auto count = static_cast<int32_t>(items.size());
    if (index == kNoArrayIndex)
    {
        RefDynamicArrayOfRValue* array = NewArrayResult(result);
        array->Grow(count);
        for (int32_t i = 0; i < count; ++i)
        {
            SetObject(array->ElementAt(i), items[static_cast<size_t>(i)]);
            WriteBarrier(array, items[static_cast<size_t>(i)]);
        }
        return result;
    }
    if (index < 0 || index >= count)
    {
        ReportRuntimeError(outside, static_cast<int>(index), count);
        return result;
    }
    SetObjectResult(result, items[static_cast<size_t>(index)]);
    return result;
}

// The numbers as a new array, or with an index that number; an index outside raises the text
// with the index (and the count when the text has a second %d).
inline RValue* ReadNumbers(const double* values, int32_t count, RValue* result, int64_t index,
                           const char* outside)
{
    if (index == kNoArrayIndex)
    {
        RefDynamicArrayOfRValue* array = NewArrayResult(result);
        array->Grow(count);
        for (int32_t i = 0; i < count; ++i)
        {
            array->ElementAt(i)->real = values[i];
        }
        return result;
    }
    if (index < 0 || index >= count)
    {
        ReportRuntimeError(outside, static_cast<int>(index), count);
        return result;
    }
    SetRealResult(result, values[index]);
    return result;
}

// Scalar fields by member pointer: bools read as 1 and 0, the rest as numbers; writes convert
// to the field's type (floats as reals stored in single precision, ints as int32, bools as
// truth values). The object is taken only when it is a T.
template <typename T, auto Field>
RValue* GetField(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    T* object = dynamic_cast<T*>(self);
    if (!RefuseIndex(args[0]->i64) && object != nullptr)
    {
        using F = std::remove_cvref_t<decltype(object->*Field)>;
        if constexpr (std::is_same_v<F, bool>)
        {
            SetRealResult(result, object->*Field ? 1.0 : 0.0);
        }
        else
        {
            SetRealResult(result, static_cast<double>(object->*Field));
        }
    }
    return result;
}

template <typename T, auto Field>
RValue* SetField(VKObjectBase* self, VKObjectBase*, RValue* result, int, RValue** args)
{
    T* object = dynamic_cast<T*>(self);
    if (!RefuseIndex(args[1]->i64) && object != nullptr)
    {
        using F = std::remove_cvref_t<decltype(object->*Field)>;
        if constexpr (std::is_same_v<F, bool>)
        {
            object->*Field = GetArgBool(args[0], 0);
        }
        else if constexpr (std::is_same_v<F, float>)
        {
            object->*Field = static_cast<float>(RealOf(args[0]));
        }
        else
        {
            object->*Field = GetArgInt32(args[0], 0);
        }
    }
    return result;
}

}  // namespace runner::seqprop
