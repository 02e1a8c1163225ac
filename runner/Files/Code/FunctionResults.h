// How the built-in fronts write their results: numbers and booleans as reals (1 and 0), texts as
// new strings, lists as new arrays. Each replaces what the result held.
#pragma once

#include "Files/Code/RValue.h"

#include <span>

namespace runner
{

class RefDynamicArrayOfRValue;

void SetRealResult(RValue* result, double value);
void SetBoolResult(RValue* result, bool value);
// A value of kind bool, for the built-ins whose answer is a boolean rather than a number.
void SetBoolKindResult(RValue* result, bool value);
void SetStringResult(RValue* result, const char* text);
// Makes result a new empty array (count 1, held by result) and returns it.
RefDynamicArrayOfRValue* NewArrayResult(RValue* result);
// result := an object value holding object (flags 0); the object's count is the caller's.
void SetObjectResult(RValue* result, VKObjectBase* object);
// Makes result a new array holding the numbers as reals, in order.
void SetRealArrayResult(RValue* result, std::span<const double> values);

}  // namespace runner
