// VariChunk: the variable chunk "VARI", which binds the variable references in bytecode to
// variable ids.
//
// New format (format version 15 or more): a header of three u32 {global variable count,
// instance variable count (0 means 2), largest local count}, then 20-byte entries {u32 name
// offset, i32 instance kind, i32 variable id, i32 occurrences, u32 first reference} while 20
// bytes remain; an entry whose name offset is 0 ends the list. A chunk shorter than 32 bytes
// holds no entry and leaves the registry empty.
// Old format: 12-byte entries {u32 name offset, i32 occurrences, u32 first reference} until the
// chunk is used up.
#pragma once

#include "Files/Code/LoadBinder.h"
#include "Files/Run/ReferenceChain.h"
#include "Platform/Result.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace runner
{

struct VariableEntry
{
    std::string_view name;
    int32_t instanceKind = 0;
    int32_t variableId = 0;
    int32_t occurrences = 0;
    uint32_t firstReference = 0;

    // The kind handed to the binder: -6 when the variable id says so, else the instance kind.
    int32_t BindKind() const { return variableId == -6 ? -6 : instanceKind; }
};

struct VariableChunk
{
    bool newLayout = false;
    bool empty = false;  // new layout, shorter than 32 bytes: the registry starts empty
    uint32_t globalCount = 0;
    uint32_t instanceCount = 0;  // 0 in the file reads as 2
    uint32_t largestLocalCount = 0;
    uint32_t userCapacity = 0;  // (length + 7) / 20: room for the entries in the registry
    std::vector<VariableEntry> entries;
};

// Parses the chunk and checks every entry's name and reference chain against the code span.
Result<VariableChunk> ReadVariableChunk(std::span<std::byte> file, size_t dataOffset,
                                        uint32_t length, bool newFormat, CodeSpan code);

// Sizes the registry, binds every name and writes each id into its chain's words. A name the
// binder cannot bind fails with "Error on load\nUnable to find variable %s\n".
Result<void> BindVariableChunk(std::span<std::byte> file, const VariableChunk& chunk, CodeSpan code,
                               LoadBinder& binder);

}  // namespace runner
