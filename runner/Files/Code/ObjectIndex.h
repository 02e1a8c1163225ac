// The read of an object by an index value (object[index]).
//
// Thread: main thread.
#pragma once

namespace runner
{

struct RValue;

// An "Array" object's element at the index value's int32 (undefined outside the store); any other
// object's property named by the index: a string's text, else the value's text. False for a value
// that holds no object, and for a property the object does not have.
bool JS_GetIndexed(const RValue* objectValue, const RValue* indexValue, RValue* out);

}  // namespace runner
