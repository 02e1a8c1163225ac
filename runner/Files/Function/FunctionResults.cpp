/*
 * Fills a built-in's result value with a real, bool, string or new array. The number and array
 * writers release the old contents first, then set payload, flags and kind together.
 */
#include "Files/Function/FunctionResults.h"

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
    // Must follow the write above, which sets the real kind; the payload stays 1.0 or 0.0.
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

}  // namespace runner
