/*
 * Writes a built-in's answer into its result value. The old content is released before the new
 * payload, flags and kind go in, so a reference held there is not lost.
 */
#include "Files/Code/FunctionResults.h"

#include "Files/Code/RValue.h"
#include "Files/Code/RefDynamicArrayOfRValue.h"
#include "Files/Code/StringRef.h"

namespace runner
{

void SetRealResult(RValue* result, double value)
{
    FreeValue(result);
    result->real = value;
    result->flags = 0;
    result->kind = kKindReal;
}

void SetBoolResult(RValue* result, bool value)
{
    SetRealResult(result, value ? 1.0 : 0.0);
}

void SetBoolKindResult(RValue* result, bool value)
{
    SetRealResult(result, value ? 1.0 : 0.0);
    // The payload stays the real 1.0 or 0.0; only the kind differs from SetBoolResult.
    result->kind = kKindBool;
}

void SetStringResult(RValue* result, const char* text)
{
    SetStringValue(result, text);
}

RefDynamicArrayOfRValue* NewArrayResult(RValue* result)
{
    FreeValue(result);
    RefDynamicArrayOfRValue* array = CreateArrayObject();
    result->arr = array;
    result->flags = 0;
    result->kind = kKindArray;
    return array;
}

void SetRealArrayResult(RValue* result, std::span<const double> values)
{
    RefDynamicArrayOfRValue* array = NewArrayResult(result);
    // Growing first gives each index an element to write to; an empty span leaves an empty array.
    // The size must fit an int, since ElementAt is called with one.
    array->Grow(static_cast<int64_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
    {
        RValue* element = array->ElementAt(static_cast<int>(i));
        element->real = values[i];
        element->flags = 0;
        element->kind = kKindReal;
    }
}

void SetObjectResult(RValue* result, VKObjectBase* object)
{
    // The old value goes first, so the caller needs its own hold on object if result may be what
    // keeps it alive.
    FreeValue(result);
    result->obj = object;
    result->flags = 0;
    result->kind = kKindObject;
}

}  // namespace runner
