// How the setters of the built-in variables turn a written value into the field they store.
//
// The number of a value is the value itself when it is a real, else ValueToReal (which raises
// its errors for values that are no number). The whole number rounds the number to the nearest
// int32 with halves to even (0.5 gives 0, 1.5 gives 2, -0.5 gives 0), saturating at the int32
// limits, NaN giving 0. A flag is true when the whole number is 1 or more. Truncation cuts toward
// zero, saturating likewise.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"

#include <cstdint>

namespace runner
{

double VariableNumber(const RValue* value);
int32_t WholeNumberOf(double number);
int32_t VariableWholeNumber(const RValue* value);
bool VariableFlag(const RValue* value);
int32_t TruncatedNumberOf(double number);

// out := a real.
void SetVariableReal(RValue* out, double number);

}  // namespace runner
