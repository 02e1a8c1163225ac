// FuncChunk: the function chunk "FUNC", which binds the function references in bytecode to
// function ids, and the code-locals list that follows its entries.
//
// New format: u32 count, count 12-byte entries {u32 name offset, i32 occurrences, u32 first
// reference}, then the code-locals list: u32 count, per code entry {i32 local count n, u32 code
// name offset} followed by n pairs {i32 unused, u32 local name offset} (offset 0: no name).
// Old format: 12-byte entries until the chunk is used up, and no code-locals list.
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

struct FunctionEntry
{
    std::string_view name;
    int32_t occurrences = 0;
    uint32_t firstReference = 0;
};

struct FunctionChunk
{
    bool newLayout = false;
    std::vector<FunctionEntry> entries;
    std::vector<CodeLocals> codeLocals;  // new layout only
};

Result<FunctionChunk> ReadFunctionChunk(std::span<std::byte> file, size_t dataOffset,
                                        uint32_t length, bool newFormat, CodeSpan code);

// Binds every function name, writes each id into its chain's words and hands the code-locals
// list to the binder. A name the binder cannot bind fails with
// "Error on load\nUnable to find function %s\n".
Result<void> BindFunctionChunk(std::span<std::byte> file, const FunctionChunk& chunk, CodeSpan code,
                               LoadBinder& binder);

}  // namespace runner
