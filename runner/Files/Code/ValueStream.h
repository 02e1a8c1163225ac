// Stored values: the byte form of one script value, used by the saved games of the global
// variables and of the instances. The saved-game code writes the bytes into its buffer and reads
// them back through a bounds-checked reader over the buffer's contents.
//
// Layout, little-endian: the kind word as an unsigned 32-bit integer (its marks in the top byte
// included; the flag word is not stored), then a payload chosen by the kind in the low 24 bits:
//   number (0), bool (13)   64-bit float
//   string (1)              the text and a NUL byte (a string without text stores "")
//   array (2)               signed 32-bit element count, then each element as a stored value
//   pointer (3), int64 (10) 64 bits (a pointer always stores 0: addresses mean nothing in a save)
//   int32 (7)               signed 32 bits
//   any other kind          nothing
//
// A save is outside input. Reading never makes a live pointer (a pointer loads as a null
// pointer), never makes an object (a struct or method value, whose contents a save cannot hold,
// loads as undefined, as do vectors, accessors and iterators), bounds every count by the bytes
// left and refuses unknown kinds. An array met again inside itself while writing is stored as
// undefined.
//
// Thread: main thread.
#pragma once

#include "Files/Code/RValue.h"
#include "Platform/ByteReader.h"
#include "Platform/Result.h"

#include <cstddef>
#include <vector>

namespace runner
{

// Deepest nesting of arrays inside arrays that is written or read; deeper arrays are stored as
// undefined and refused when read.
constexpr int kMaxStoredValueNesting = 512;

// Appends the stored form of value to out.
void WriteValue(const RValue* value, std::vector<std::byte>& out);

// Reads one stored value at the reader's position into value, which is taken to hold nothing
// (nothing is released). On failure value is undefined, the error names what was wrong and
// where, and the reader's position is unspecified.
Result<void> ReadValue(RValue* value, ByteReader& in);

}  // namespace runner
