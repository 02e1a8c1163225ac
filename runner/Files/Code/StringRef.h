// Strings of the script run time. A string value points at a StringRef, a small shared holder of
// a UTF-8 text with a reference count. Copies of a value share the holder; the text is never
// written once the holder is shared, so sharing needs no copy on write. The holder and its text
// are freed together by the last release.
//
// Also here: the raw text blocks that compiled code and native extensions allocate, and the small
// text routines of the run time (duplication, concatenation, bounded length, the
// growable text buffer).
//
// Thread: strings are made and copied on the main thread. Releases may also come from the
// collector's thread, so every count decrement runs under the string lock; increments do not
// lock (they happen on the main thread while the holder's owner is reachable).
#pragma once

#include "Platform/MemoryManager.h"

#include <cstdint>

namespace runner
{

class StringRef
{
public:
    // A new holder with a copy of text (count 1); a null text gives a holder without text.
    static StringRef* Create(const char* text);
    // A new holder with an uninitialised text of length bytes plus a terminator (count 1), for
    // callers that fill the text themselves.
    static StringRef* CreateOfLength(int length);
    // Drops one reference under the string lock; the last one frees the text and the holder.
    void Release();

    char* text = nullptr;  // NUL-terminated UTF-8 text in its own block; null for an empty string
    int32_t refCount = 0;  // string values (and other holders of the pointer) sharing it
    int32_t length = 0;    // byte length of text without the terminator

private:
    StringRef() = default;
    ~StringRef() = default;
};
static_assert(sizeof(StringRef) == 16, "StringRef must stay 16 bytes");

// The string-release lock (LockStringRefs/UnlockStringRefs) belongs to the memory manager.

// ---- Raw text blocks -------------------------------------------------------------------------

// Memory-manager blocks, not cleared. A size of 0 or less gives null.
void* Code_Alloc(int size);
void* Code_Realloc(void* block, int size);
void Code_Free(void* block);

// ---- Text routines ---------------------------------------------------------------------------

// A new block holding a copy of text; null for a null text.
char* DupString(const char* text);
// A new block holding a followed by b; a copy of the other when one is null; null for two nulls.
char* ConcatStrings(const char* a, const char* b);
// The offset of the first NUL within the first max bytes of text, or max when there is none.
int StrNLen(const char* text, int max);
// Writes value in radix (2 to 36, lower-case digits) into buffer and returns buffer. Radix 10
// writes a sign; other radices write the 32 bits as unsigned. An invalid radix writes "".
char* IntToText(int value, char* buffer, int radix);
// The shared empty text "".
const char* EmptyString();

// A growable text being built. Appending grows the block by half again (the first block: half
// again what is needed) and never beyond what an int32 length can describe.
class TextBuffer
{
public:
    TextBuffer() = default;
    ~TextBuffer();
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    // Appends length bytes of text; false (nothing appended) when the result would not fit.
    bool Append(const char* text, int length);
    bool Append(const char* text);

    char* data = nullptr;  // NUL-terminated once anything was appended
    int32_t capacity = 0;
    int32_t length = 0;
};

}  // namespace runner
