// The runner interface handed to native extensions: one table of 89 pointer-size entries whose
// order and signatures are a fixed calling interface for the libraries, and the runner functions
// that exist only to serve it.
//
// Entry 31 is null and entries 54 and 55 are data pointers (a flag byte that stays 0, the id
// the next HTTP request will take); every other entry is a function. Libraries may call the
// buffer, map and event entries from their own threads; those take the runtime's locks. The
// value, struct and argument entries are for calls the runner makes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace runner
{

constexpr int kRunnerInterfaceEntries = 89;

struct VKRunnerInterface
{
    std::array<void*, kRunnerInterfaceEntries> entries;
};
static_assert(sizeof(VKRunnerInterface) == 712, "the runner interface is 89 pointers");

// Fills every entry.
void Extension_FillRunnerInterface(VKRunnerInterface* table);

// Entry 51: a copy of the buffer's used bytes in a memory-manager block the caller frees (null
// for none) and their count; false when there is no such buffer.
bool Extension_BufferContents(int32_t buffer, void** data, int32_t* size);
// Entry 52: size bytes of source written at offset (Buffer_CopyMemory); the offset after them,
// or -1.
int32_t Extension_BufferWrite(int32_t buffer, int32_t offset, const void* source, int32_t size,
                              bool grow, bool wrap);
// Entry 65: the base64 text of the input with its terminator; false, writing nothing, unless
// the output has room for one 4-character group more than the text needs.
bool Extension_Base64Encode(const void* input, size_t inputLength, char* output,
                            size_t outputLength);

}  // namespace runner
