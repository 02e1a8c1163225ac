// UTF-8 text routines shared by the whole runner.
//
// Text inside the runner is UTF-8. These routines work on zero-terminated byte strings and never
// validate them: the lead byte alone decides the length of a sequence (a byte below 0x80 stands
// alone, 11110xxx starts four bytes, any other lead with bit 0x20 set three, the rest two, so
// 0xF8 to 0xFF count as three-byte leads) and continuation bytes are taken as they come. A
// sequence cut short by the terminator ends at the terminator; nothing reads past it.
//
// Routines that measure, compare or search work in place and never allocate. Routines that return
// a new text return a block of the memory manager (ManagedText).
#pragma once

#include "Platform/ManagedText.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace runner
{

// Reads one code point at *cursor and moves the cursor past it (1 to 4 bytes).
uint32_t UTF8_GetChar(const char** cursor);
uint32_t UTF8_GetChar(char** cursor);
// Writes the code point as 1 byte (below 0x80), 2 (below 0x800), 3 (below 0x10000) or 4 bytes
// at *cursor and moves the cursor past them; writes no terminator (code point 0 is one zero byte).
void UTF8_PutChar(char** cursor, uint32_t codePoint);

// Number of code points before the terminator; null gives 0.
int UTF8_Length(const char* text);
// Compares at most n code points. 0 when n code points matched or both texts ended together;
// otherwise the code point of a minus that of b where they differ or one ended (an ended text
// counts as 0 there). n <= 0 gives 0.
int UTF8_CompareN(const char* a, const char* b, int n);
// Compares code points until either text ends, folding only A-Z to a-z (the same on every
// platform and locale). 0 when all matched and both ended together; otherwise the difference of
// the stored (unfolded) code points at the stopping position.
int UTF8_CompareNoCase(const char* a, const char* b);
// The start of the last code point equal to c1 or c2; null when there is none.
const char* UTF8_FindLastOfEither(const char* text, uint32_t c1, uint32_t c2);

// Conversions for the places that keep UTF-16 text (char16_t: wchar_t is 32-bit on Linux).
// Malformed input gives U+FFFD in place of each bad sequence or unpaired surrogate.
std::u16string UTF8_ToUTF16(std::string_view text);
std::string UTF16_ToUTF8(std::u16string_view text);

// A block of (units + 1) bytes holding the low byte of each UTF-16 unit and a terminator;
// characters above U+00FF are not preserved.
ManagedText WideToNarrowBytes(std::u16string_view wide);

// The value of an environment variable as a new text, or null when it is not set.
ManagedText GetEnvUTF8(const char* name);

// The directory part of a path: the bytes before its last '\\' or '/', plus that separator when
// keepSeparator is set. A path without a separator (or a directory part of length 0) gives a new
// empty text, never null.
ManagedText ExtractDirectory(const char* path, bool keepSeparator);

// The legacy line break of older games, in place: every '#' becomes a line feed, except that a
// "\#" pair becomes '#'. Returns the number of code points written. With newFormat set (games
// whose general-information chunk has a major version above 1) the text is left as it is and its
// code-point count is returned. Null gives 0.
int ConvertHashToNewline(char* text, bool newFormat);

}  // namespace runner
