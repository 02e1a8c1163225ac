#include "Files/Run/VariChunk.h"

#include "Platform/ByteReader.h"
#include "Platform/GameFile.h"

#include <string>

namespace runner
{

namespace
{

constexpr size_t kNewEntrySize = 20;
constexpr size_t kOldEntrySize = 12;
constexpr uint32_t kSmallestNewChunk = 32;

ChainKind KindOf(const VariableChunk& chunk)
{
    return chunk.newLayout ? ChainKind::VariableNew : ChainKind::VariableOld;
}

}  // namespace

Result<VariableChunk> ReadVariableChunk(std::span<std::byte> file, size_t dataOffset,
                                        uint32_t length, bool newFormat, CodeSpan code)
{
    VariableChunk chunk;
    chunk.newLayout = newFormat;
    ByteReader in(std::span<const std::byte>(file).subspan(dataOffset, length));
    if (newFormat)
    {
        if (length < kSmallestNewChunk)
        {
            chunk.empty = true;
            return chunk;
        }
        chunk.globalCount = *in.u32();
        const uint32_t instances = *in.u32();
        chunk.instanceCount = instances == 0 ? 2 : instances;
        chunk.largestLocalCount = *in.u32();
        chunk.userCapacity = static_cast<uint32_t>((uint64_t{length} + 7) / kNewEntrySize);
        // Every variable the counts speak of has an entry of its own, so no count can exceed
        // the entries the chunk has room for; the counts size the registry and the global
        // object.
        const uint64_t room = in.remaining() / kNewEntrySize;
        const uint32_t counts[] = {chunk.globalCount, instances, chunk.largestLocalCount};
        const char* names[] = {"global variable", "instance variable", "largest local"};
        for (size_t i = 0; i < 3; ++i)
        {
            if (counts[i] > room)
            {
                return Error{"VARI: the " + std::string(names[i]) + " count " +
                                 std::to_string(counts[i]) + " is more than the " +
                                 std::to_string(room) + " entries the chunk has room for",
                             dataOffset + 4 * i};
            }
        }
    }
    const size_t entrySize = newFormat ? kNewEntrySize : kOldEntrySize;
    uint64_t totalOccurrences = 0;
    while (in.remaining() >= entrySize)
    {
        const size_t at = dataOffset + in.offset();
        const uint32_t nameRef = *in.u32();
        VariableEntry entry;
        if (newFormat)
        {
            if (nameRef == 0)
            {
                break;
            }
            entry.instanceKind = *in.i32();
            entry.variableId = *in.i32();
        }
        entry.occurrences = *in.i32();
        entry.firstReference = *in.u32();
        auto name = RequiredTextAt(file, nameRef, "VARI",
                                   "name of entry " + std::to_string(chunk.entries.size()));
        if (!name)
        {
            return Error{name.error().message, at};
        }
        entry.name = *name;
        totalOccurrences += entry.occurrences > 0 ? entry.occurrences : 0;
        if (totalOccurrences > ChainWordCapacity(code))
        {
            return Error{"VARI: the entries name more occurrences than the code chunk holds", at};
        }
        auto chain = WalkReferenceChain(file, code, KindOf(chunk), entry.firstReference,
                                        entry.occurrences, false, 0, "VARI", entry.name);
        if (!chain)
        {
            return Error{chain.error().message, at};
        }
        chunk.entries.push_back(entry);
    }
    return chunk;
}

Result<void> BindVariableChunk(std::span<std::byte> file, const VariableChunk& chunk, CodeSpan code,
                               LoadBinder& binder)
{
    if (chunk.newLayout)
    {
        if (chunk.empty)
        {
            binder.InitVariableRegistry(0, 0, 0);
            return {};
        }
        binder.InitVariableRegistry(static_cast<int>(chunk.globalCount),
                                    static_cast<int>(chunk.userCapacity),
                                    static_cast<int>(chunk.largestLocalCount));
    }
    for (const VariableEntry& entry : chunk.entries)
    {
        const int id = chunk.newLayout ? binder.BindVariableName(entry.name, entry.BindKind())
                                       : binder.BindVariableNameLegacy(entry.name);
        if (id < 0)
        {
            return Error{"Error on load\nUnable to find variable " + std::string(entry.name) +
                         "\n"};
        }
        auto patched = WalkReferenceChain(file, code, KindOf(chunk), entry.firstReference,
                                          entry.occurrences, true, id, "VARI", entry.name);
        if (!patched)
        {
            return patched;
        }
    }
    return {};
}

}  // namespace runner
