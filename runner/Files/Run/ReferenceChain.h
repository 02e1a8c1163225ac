// ReferenceChain: the chains through which VARI and FUNC entries name their uses in bytecode.
//
// An entry gives an occurrence count and the file offset of its first reference. Each
// occurrence has a chain word at reference + wordOffset; the next reference is the current one
// plus a distance taken from that word before it is patched, and the patch writes the bound id
// into the word. Every word must lie inside the code chunk; a chain that leaves it, or a count
// beyond what the chunk can hold, is an error.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace runner
{

enum class ChainKind
{
    VariableNew,  // word at ref + 4; next = ref + sign-extended low 28 bits; id in bits 0-26
    VariableOld,  // word at ref + 4; next = ref + sign-extended low 29 bits; id in bits 0-26
    FunctionNew,  // word at ref; next = ref + word; word := id
    FunctionOld,  // word at ref + 4; next = ref + word; word := id
};

// The part of the file chain words may lie in: the code chunk's data.
struct CodeSpan
{
    size_t begin = 0;
    size_t end = 0;  // begin == end: the file has no code
};

// Walks a chain, checking each word; with `patch`, writes `id` into each word as it goes.
// `chunk` and `name` label the error.
Result<void> WalkReferenceChain(std::span<std::byte> file, CodeSpan code, ChainKind kind,
                                uint32_t firstReference, int32_t occurrences, bool patch,
                                int32_t id, std::string_view chunk, std::string_view name);

// The largest number of chain words the code span holds: the bound on one chunk's occurrences.
inline uint64_t ChainWordCapacity(CodeSpan code)
{
    return (code.end - code.begin) / 4;
}

}  // namespace runner
