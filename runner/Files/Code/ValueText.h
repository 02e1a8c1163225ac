// Value text: the text of any script value, written into a growable character buffer. It is the
// text behind the string conversion of built-in arguments, the string built-ins and the struct
// texts.
//
// The buffer is three variables owned by the caller: a cursor (where the next character goes),
// the block (a memory-manager block, or null before anything was written) and its capacity in
// bytes. The text always ends with a NUL once anything was written.
//
// Numbers print as "NaN", "inf", "-inf", the integer when the double is one ("%lld"), else with
// two decimals ("%.2f"). Strings print bare at the top level and quoted inside arrays and structs.
// Arrays print as "[ a,b ]"; structs through their callable "toString" property. An array or
// struct met again while its own text is being written prints as a quoted warning instead, and so
// does one nested deeper than kMaxValueTextNesting arrays and structs (the bound of stored values).
//
// Thread: main thread. The printing state (nesting depth, quote depth, the containers being
// printed) is runner-wide, so printing is not re-entrant across threads.
#pragma once

#include "Files/Code/RValue.h"
#include "Files/Code/ValueStream.h"

namespace runner
{

// The deepest nest of arrays and structs that prints; deeper ones print as a quoted warning.
constexpr int kMaxValueTextNesting = kMaxStoredValueNesting;

// Appends a zero-terminated text. When the buffer is too small (used + length + 1 > capacity)
// the block grows to the larger of twice the capacity and used + length + 2 and the cursor is
// re-based. A text that cannot be made to fit (capacity past the int32 range, no memory) is not
// appended. A null text appends nothing.
void AppendText(char** cursor, char** block, int* capacity, const char* text);
// Appends the text of value. An unset value raises "STRING argument is unset" and writes nothing;
// vectors, accessors, null and iterators write nothing.
void AppendValueText(char** cursor, char** block, int* capacity, const RValue* value);

// The "toString" native of native-class objects: result := "{ name : value, ... }" over the set
// own properties of the object and then of each prototype up its chain.
void NativeObjectToText(RValue* result, VKObjectBase* object);

// out := "{ name : value, ... }" over the set properties of the struct's map (what out held is
// released).
void Struct_ToString(RValue* out, VKObjectBase* structure);

}  // namespace runner
