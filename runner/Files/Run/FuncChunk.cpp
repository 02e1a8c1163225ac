/*
 * Turns the data of a FUNC chunk into a list of entries, then writes function ids into the
 * bytecode those entries refer to. Reading walks each entry's reference chain with the write flag
 * false, so a bad chain is reported before binding starts; binding walks the same chains again
 * with the flag true and the id the binder found. Entry names are views into the file block, so
 * the block must outlive the FunctionChunk. Both steps need the same file bytes and the same code
 * span.
 */
#include "Files/Run/FuncChunk.h"

#include "Platform/ByteReader.h"
#include "Platform/GameFile.h"

#include <string>

namespace runner
{

namespace
{

constexpr size_t kEntrySize = 12;
constexpr size_t kLocalsHeaderSize = 8;  // local count and code name
constexpr size_t kLocalSize = 8;         // unused word and local name

// Reading and binding both take the chain kind from here, so newLayout must be set before the
// first entry is read.
ChainKind KindOf(const FunctionChunk& chunk)
{
    return chunk.newLayout ? ChainKind::FunctionNew : ChainKind::FunctionOld;
}

// The unchecked dereferences rely on the caller having made sure that kEntrySize bytes remain.
Result<FunctionEntry> ReadEntry(std::span<std::byte> file, ByteReader& in, size_t dataOffset,
                                size_t index, CodeSpan code, ChainKind kind,
                                uint64_t& totalOccurrences)
{
    // Taken before the reads, so an error gives the file offset where the entry starts, not where
    // reading stopped.
    const size_t at = dataOffset + in.offset();
    const uint32_t nameRef = *in.u32();
    FunctionEntry entry;
    entry.occurrences = *in.i32();
    entry.firstReference = *in.u32();
    auto name = RequiredTextAt(file, nameRef, "FUNC", "name of entry " + std::to_string(index));
    if (!name)
    {
        return Error{name.error().message, at};
    }
    entry.name = *name;
    // The sum runs over the whole chunk and is checked before the walk, so entries that would fit
    // one by one can still fail together: with room for 100 words, counts of 60 and 50 stop at the
    // second entry with 110. A negative count adds nothing.
    totalOccurrences += entry.occurrences > 0 ? entry.occurrences : 0;
    if (totalOccurrences > ChainWordCapacity(code))
    {
        return Error{"FUNC: the entries name more occurrences than the code chunk holds", at};
    }
    auto chain = WalkReferenceChain(file, code, kind, entry.firstReference, entry.occurrences,
                                    false, 0, "FUNC", entry.name);
    if (!chain)
    {
        return Error{chain.error().message, at};
    }
    return entry;
}

Result<std::vector<CodeLocals>> ReadCodeLocals(std::span<const std::byte> file, ByteReader& in,
                                               size_t dataOffset)
{
    std::vector<CodeLocals> list;
    // A chunk that ends right after its entries is valid and gives an empty list.
    if (in.remaining() == 0)
    {
        return list;
    }
    const auto count = in.u32();
    // This proves room for the entry headers alone. The locals between them take bytes too, so
    // each entry is checked again below.
    if (!count || !in.fits(*count, kLocalsHeaderSize))
    {
        return Error{"FUNC: the code-locals count does not fit the chunk",
                     dataOffset + in.offset()};
    }
    for (uint32_t i = 0; i < *count; ++i)
    {
        const size_t at = dataOffset + in.offset();
        const auto localCount = in.i32();
        const auto nameRef = in.u32();
        if (!localCount || !nameRef)
        {
            return Error{"FUNC: code-locals entry " + std::to_string(i) + " is cut short", at};
        }
        // The sign is tested before the cast, which would turn -1 into 4294967295. Once the count
        // fits, the reads in the inner loop cannot run out of data.
        if (*localCount < 0 || !in.fits(static_cast<uint32_t>(*localCount), kLocalSize))
        {
            return Error{"FUNC: code-locals entry " + std::to_string(i) + " has a bad count of " +
                             std::to_string(*localCount) + " locals",
                         at};
        }
        CodeLocals row;
        auto name = TextAt(file, *nameRef, "FUNC", "code-locals name");
        if (!name)
        {
            return Error{name.error().message, at};
        }
        row.codeName = *name;
        for (int32_t j = 0; j < *localCount; ++j)
        {
            in.skip(4);
            auto local = TextAt(file, *in.u32(), "FUNC", "local variable name");
            if (!local)
            {
                return Error{local.error().message, at};
            }
            // A local without a name still gets its place, so positions in the list match those in
            // the file.
            row.localNames.push_back(*local);
        }
        list.push_back(std::move(row));
    }
    return list;
}

}  // namespace

Result<FunctionChunk> ReadFunctionChunk(std::span<std::byte> file, size_t dataOffset,
                                        uint32_t length, bool newFormat, CodeSpan code)
{
    FunctionChunk chunk;
    chunk.newLayout = newFormat;
    ByteReader in(std::span<const std::byte>(file).subspan(dataOffset, length));
    uint64_t totalOccurrences = 0;
    if (newFormat)
    {
        const auto count = in.u32();
        if (!count || !in.fits(*count, kEntrySize))
        {
            return Error{"FUNC: the entry count does not fit the chunk", dataOffset};
        }
        for (uint32_t i = 0; i < *count; ++i)
        {
            auto entry = ReadEntry(file, in, dataOffset, i, code, KindOf(chunk), totalOccurrences);
            if (!entry)
            {
                return entry.error();
            }
            chunk.entries.push_back(*entry);
        }
        auto locals = ReadCodeLocals(file, in, dataOffset);
        if (!locals)
        {
            return locals.error();
        }
        chunk.codeLocals = std::move(*locals);
        return chunk;
    }
    // There is no count to check, so a tail shorter than one entry just ends the loop: 30 bytes
    // give two entries and leave 6 unread.
    while (in.remaining() >= kEntrySize)
    {
        auto entry = ReadEntry(file, in, dataOffset, chunk.entries.size(), code, KindOf(chunk),
                               totalOccurrences);
        if (!entry)
        {
            return entry.error();
        }
        chunk.entries.push_back(*entry);
    }
    return chunk;
}

Result<void> BindFunctionChunk(std::span<std::byte> file, const FunctionChunk& chunk, CodeSpan code,
                               LoadBinder& binder)
{
    for (const FunctionEntry& entry : chunk.entries)
    {
        const int id = binder.FindFunctionId(entry.name);
        // Stops at the first name without an id; the entries before it have already had their ids
        // written into the code.
        if (id < 0)
        {
            return Error{"Error on load\nUnable to find function " + std::string(entry.name) +
                         "\n"};
        }
        auto patched = WalkReferenceChain(file, code, KindOf(chunk), entry.firstReference,
                                          entry.occurrences, true, id, "FUNC", entry.name);
        if (!patched)
        {
            return patched;
        }
    }
    if (chunk.newLayout)
    {
        binder.LoadCodeLocals(chunk.codeLocals);
    }
    return {};
}

}  // namespace runner
