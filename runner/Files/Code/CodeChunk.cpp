/*
 * Turns the code chunk into one entry per code index, reading the offset list from the chunk and
 * each record from anywhere in the file. Sizes are checked before the reads they cover, which is
 * why the optional reads are dereferenced without a test. The first bad record ends the read with
 * an error, so a caller gets a whole table or none. Names are views that own no text, so the bytes
 * behind them must outlive the result.
 */
#include "Files/Code/CodeChunk.h"

#include "Platform/ByteReader.h"
#include "Platform/GameFile.h"

#include <string>

namespace runner
{

namespace
{

constexpr size_t kNewRecordSize = 20;
constexpr size_t kOldRecordSize = 8;
constexpr size_t kBlockField = 12;  // the block offset is relative to this field

Error RecordError(uint32_t index, const std::string& what, size_t at)
{
    return Error{"CODE: record " + std::to_string(index) + " " + what, at};
}

}  // namespace

Result<CodeChunk> ReadCodeChunk(std::span<const std::byte> file, size_t dataOffset, uint32_t length,
                                bool newFormat)
{
    CodeChunk chunk;
    chunk.newLayout = newFormat;
    // The caller must pass a range inside the file, because subspan does not check it.
    ByteReader list(file.subspan(dataOffset, length));
    const auto count = list.u32();
    // A count of 3 needs 12 more bytes after the count itself, so a chunk length of 16 is the
    // least that passes.
    if (!count || !list.fits(*count, 4))
    {
        return Error{"CODE: the record count does not fit the chunk", dataOffset};
    }
    chunk.records.reserve(*count);
    const size_t recordSize = newFormat ? kNewRecordSize : kOldRecordSize;
    for (uint32_t i = 0; i < *count; ++i)
    {
        const uint32_t at = *list.u32();
        if (at == 0)
        {
            // The empty entry keeps later records at their own code index.
            chunk.records.emplace_back();
            continue;
        }
        ByteReader in(file);
        if (!in.seek(at) || in.remaining() < recordSize)
        {
            return RecordError(i, "at offset " + std::to_string(at) + " lies outside the file",
                               dataOffset + 4 + 4 * size_t{i});
        }
        CodeRecord record;
        record.offset = at;
        const uint32_t nameRef = *in.u32();
        record.length = *in.u32();
        auto name = TextAt(file, nameRef, "CODE", "name of record " + std::to_string(i));
        if (!name)
        {
            return Error{name.error().message, at};
        }
        record.name = *name;
        if (newFormat)
        {
            record.localsCount = *in.u16();
            record.argumentWord = *in.u16();
            // Signed 64-bit arithmetic lets the block lie before its record: a record at 1000 with
            // the value -212 gives 1012 - 212 = 800.
            const int64_t block = static_cast<int64_t>(at + kBlockField) + *in.i32();
            record.entryOffset = *in.u32();
            if (block < 0 || !in.slice(static_cast<size_t>(block), record.length))
            {
                return RecordError(i, "has a code block outside the file", at);
            }
            record.codeOffset = static_cast<size_t>(block);
            // An entry equal to the length is accepted, which also lets an empty block start at 0.
            if (record.entryOffset > record.length)
            {
                return RecordError(i,
                                   "starts at " + std::to_string(record.entryOffset) +
                                       ", past its code of " + std::to_string(record.length) +
                                       " bytes",
                                   at);
            }
        }
        else
        {
            // Two u32 reads have moved the reader to the record's offset + 8, where the old
            // format's code begins.
            record.codeOffset = in.offset();
            if (!in.slice(record.codeOffset, record.length))
            {
                return RecordError(i,
                                   "has " + std::to_string(record.length) +
                                       " bytes of code running past the end of the file",
                                   at);
            }
        }
        chunk.records.push_back(record);
    }
    return chunk;
}

}  // namespace runner
