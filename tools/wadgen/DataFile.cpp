/*
 * Builds a chunked file in memory in two stages. While chunks are added, ChunkWriter appends to
 * the current chunk, writes zero words for references and records a fixup for each; labels and
 * pooled strings live in DataFile, so chunks can refer to one another in either direction. build
 * then lays out the chunks, generates the string table and patches each fixup with its final
 * offset. Errors do not interrupt writing: the first is stored and build returns it in place of
 * bytes.
 */
#include "wadgen/DataFile.h"

#include <cstring>
#include <limits>

namespace wadgen
{

namespace
{

constexpr size_t kContainerHeaderSize = 8;  // "FORM" and the length word
constexpr size_t kChunkHeaderSize = 8;      // tag and length word
constexpr uint64_t kMaxFileSize = std::numeric_limits<uint32_t>::max();

// Little-endian, overwriting in place: the four bytes at the given offset must already exist.
void putU32(Bytes& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out[at + i] = static_cast<std::byte>(value >> (8 * i));
    }
}

void appendU32(Bytes& out, uint32_t value)
{
    out.resize(out.size() + 4);
    putU32(out, out.size() - 4, value);
}

void appendText(Bytes& out, std::string_view text)
{
    const auto* first = reinterpret_cast<const std::byte*>(text.data());
    out.insert(out.end(), first, first + text.size());
}

// Size of the STRG chunk data for the given texts.
uint64_t stringTableSize(const std::vector<std::string>& strings)
{
    // Has to agree byte for byte with what stringTable emits, since build places later chunks by
    // this size. The texts "ab" and "" give 4 + 8 + 7 + 5 = 24.
    uint64_t size = 4 + 4 * uint64_t{strings.size()};
    for (const auto& text : strings)
    {
        size += 4 + text.size() + 1;
    }
    return size;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ChunkWriter
// ---------------------------------------------------------------------------------------------

Bytes& ChunkWriter::data()
{
    return file_.chunks_[chunk_].data;
}

size_t ChunkWriter::size() const
{
    return file_.chunks_[chunk_].data.size();
}

// Pads so that the next write lands on a multiple of 4 in the file, not just in the chunk. If one
// chunk with 5 data bytes precedes, this chunk's data starts at 8 + 8 + 5 + 8 = 29, and an empty
// chunk gets 3 zeros.
void ChunkWriter::alignInFile()
{
    size_t start = kContainerHeaderSize;
    for (size_t i = 0; i < chunk_; ++i)
    {
        // The table can still grow as later chunks pool strings, so no position behind it is final
        // yet.
        if (file_.chunks_[i].stringTable)
        {
            file_.fail("a chunk aligns its data after the string table, whose size is not known");
            return;
        }
        start += kChunkHeaderSize + file_.chunks_[i].data.size();
    }
    start += kChunkHeaderSize;
    // The outer remainder turns a padding of 4 into 0 when the position is already aligned.
    zeros((4 - (start + size()) % 4) % 4);
}

void ChunkWriter::u8(uint8_t value)
{
    data().push_back(static_cast<std::byte>(value));
}

void ChunkWriter::u16(uint16_t value)
{
    u8(static_cast<uint8_t>(value));
    u8(static_cast<uint8_t>(value >> 8));
}

void ChunkWriter::u32(uint32_t value)
{
    appendU32(data(), value);
}

void ChunkWriter::u64(uint64_t value)
{
    u32(static_cast<uint32_t>(value));
    u32(static_cast<uint32_t>(value >> 32));
}

void ChunkWriter::f32(float value)
{
    uint32_t bits = 0;
    // Copies the bit pattern unchanged, so NaN payloads and negative zero are kept.
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
}

void ChunkWriter::f64(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    u64(bits);
}

void ChunkWriter::bytes(std::span<const std::byte> source)
{
    data().insert(data().end(), source.begin(), source.end());
}

void ChunkWriter::zeros(size_t count)
{
    data().resize(data().size() + count);
}

void ChunkWriter::text(std::string_view chars)
{
    appendText(data(), chars);
}

void ChunkWriter::cstring(std::string_view chars)
{
    text(chars);
    u8(0);
}

Placeholder ChunkWriter::placeholderU32()
{
    const Placeholder at{size()};
    u32(0);
    return at;
}

void ChunkWriter::patchU32(Placeholder at, uint32_t value)
{
    // The first test keeps the unsigned subtraction in the second from wrapping.
    if (at.offset > size() || size() - at.offset < 4)
    {
        file_.fail("patch outside the chunk " + file_.chunks_[chunk_].tag);
        return;
    }
    putU32(data(), at.offset, value);
}

void ChunkWriter::stringRef(std::string_view text)
{
    const uint32_t index = file_.internString(text);
    // The fixup must be recorded before the zero word is appended, because size() is then the
    // offset of that word. The same holds for the other reference writers.
    file_.fixups_.push_back({chunk_, size(), DataFile::FixupKind::String, index, 0});
    u32(0);
}

void ChunkWriter::stringRefOrNull(const std::optional<std::string>& text)
{
    if (text)
    {
        stringRef(std::string_view{*text});
    }
    else
    {
        nullRef();
    }
}

uint32_t ChunkWriter::stringIndex(std::string_view text)
{
    // Pools the text but writes nothing and records no fixup; the index is its position in the
    // string table.
    return file_.internString(text);
}

void ChunkWriter::recordRef(Label target, int64_t addend)
{
    // The target may still be unbound here, and has to be bound only by the time build runs.
    file_.fixups_.push_back({chunk_, size(), DataFile::FixupKind::Record, target.id, addend});
    u32(0);
}

void ChunkWriter::relativeRef(Label target)
{
    // build stores the distance from this word itself to the target, which is negative for a
    // target further up.
    file_.fixups_.push_back({chunk_, size(), DataFile::FixupKind::Relative, target.id, 0});
    u32(0);
}

void ChunkWriter::bind(Label label)
{
    if (label.id >= file_.labels_.size())
    {
        file_.fail("bind of an unknown label");
        return;
    }
    auto& site = file_.labels_[label.id];
    if (site.bound)
    {
        file_.fail("label " + std::to_string(label.id) + " bound twice");
        return;
    }
    // Keeps chunk and offset within it rather than a file position, which is unknown until build.
    site = {chunk_, size(), true};
}

Label ChunkWriter::here()
{
    const Label label = file_.newLabel();
    bind(label);
    return label;
}

// ---------------------------------------------------------------------------------------------
// DataFile
// ---------------------------------------------------------------------------------------------

void DataFile::fail(std::string message)
{
    // Keeps the first error, as later ones are often its consequences.
    if (error_.empty())
    {
        error_ = std::move(message);
    }
}

void DataFile::addChunk(std::string_view tag, const WriterFn& writer)
{
    if (tag.size() != 4)
    {
        fail("chunk tag \"" + std::string(tag) + "\" is not 4 characters");
        return;
    }
    if (writing_)
    {
        fail("chunk " + std::string(tag) + " added while another chunk is being written");
        return;
    }
    // The chunk takes its place in the file before its writer runs, so the order of the addChunk
    // calls is the file order.
    chunks_.push_back({std::string(tag), {}, false});
    ChunkWriter w(*this, chunks_.size() - 1);
    writing_ = true;
    writer(w);
    writing_ = false;
}

void DataFile::addStringChunk()
{
    for (const auto& chunk : chunks_)
    {
        if (chunk.stringTable)
        {
            fail("the string chunk is placed twice");
            return;
        }
    }
    // Holds only the place. The contents are generated in build, so strings pooled by chunks added
    // later are included.
    chunks_.push_back({"STRG", {}, true});
}

Label DataFile::newLabel()
{
    labels_.push_back({});
    return Label{static_cast<uint32_t>(labels_.size() - 1)};
}

uint32_t DataFile::internString(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
    {
        // Texts end with a zero byte in the table. The call still returns an index after the
        // error, so the writer can carry on, but build will fail.
        fail("a pooled string may not contain a zero byte");
    }
    // Equal texts share one entry, and indices follow the order of first use.
    const auto found = stringIndex_.find(std::string(text));
    if (found != stringIndex_.end())
    {
        return found->second;
    }
    const auto index = static_cast<uint32_t>(strings_.size());
    strings_.emplace_back(text);
    stringIndex_.emplace(std::string(text), index);
    return index;
}

Bytes DataFile::stringTable(uint64_t chunkStart, std::vector<uint64_t>& textOffsets) const
{
    Bytes out;
    appendU32(out, static_cast<uint32_t>(strings_.size()));
    // The first entry follows the chunk header, the count and the offset list. With chunkStart 8
    // and two strings that is 8 + 8 + 4 + 8 = 28; if the first is "ab", the second starts at 35.
    uint64_t entry = chunkStart + kChunkHeaderSize + 4 + 4 * uint64_t{strings_.size()};
    textOffsets.clear();
    for (const auto& text : strings_)
    {
        // Records the position of the entry's length word, not of its characters.
        textOffsets.push_back(entry);
        appendU32(out, static_cast<uint32_t>(entry));
        entry += 4 + text.size() + 1;
    }
    for (const auto& text : strings_)
    {
        appendU32(out, static_cast<uint32_t>(text.size()));
        appendText(out, text);
        out.push_back(std::byte{0});
    }
    return out;
}

Built DataFile::build() const
{
    if (!error_.empty())
    {
        return {{}, error_};
    }

    // The chunks in file order, with STRG appended when strings exist but it was never placed.
    std::vector<const Chunk*> order;
    bool hasStringTable = false;
    for (const auto& chunk : chunks_)
    {
        order.push_back(&chunk);
        hasStringTable = hasStringTable || chunk.stringTable;
    }
    const Chunk appendedStrings{"STRG", {}, true};
    // Appending at the end leaves the starts of the other chunks unchanged. Without pooled strings
    // no table is added.
    if (!hasStringTable && !strings_.empty())
    {
        order.push_back(&appendedStrings);
    }

    // Lay out: every chunk's start, then the string table, whose offsets depend on its start.
    std::vector<uint64_t> starts;
    uint64_t position = kContainerHeaderSize;
    uint64_t stringChunkStart = 0;
    for (const Chunk* chunk : order)
    {
        starts.push_back(position);
        const uint64_t length = chunk->stringTable ? stringTableSize(strings_) : chunk->data.size();
        if (chunk->stringTable)
        {
            stringChunkStart = position;
        }
        position += kChunkHeaderSize + length;
        // Checked before any offset is narrowed, so the 32-bit casts below lose nothing.
        if (position > kMaxFileSize)
        {
            return {{}, "the file would exceed 4 GiB; 32-bit offsets cannot address it"};
        }
    }
    std::vector<uint64_t> textOffsets;
    // When no string chunk is in the order, the pool is empty, no fixup reads textOffsets and this
    // result is not used.
    const Bytes strings = stringTable(stringChunkStart, textOffsets);

    Built out;
    out.bytes.reserve(position);
    appendText(out.bytes, "FORM");
    // The container length leaves out its own 8-byte header.
    appendU32(out.bytes, static_cast<uint32_t>(position - kContainerHeaderSize));
    for (const Chunk* chunk : order)
    {
        const Bytes& data = chunk->stringTable ? strings : chunk->data;
        appendText(out.bytes, chunk->tag);
        appendU32(out.bytes, static_cast<uint32_t>(data.size()));
        out.bytes.insert(out.bytes.end(), data.begin(), data.end());
    }

    // Chunk indices in chunks_ equal those in order: STRG, when appended, holds no fixups.
    for (const auto& fix : fixups_)
    {
        const uint64_t field = starts[fix.chunk] + kChunkHeaderSize + fix.offset;
        int64_t value = 0;
        if (fix.kind == FixupKind::String)
        {
            // String references point at the characters, 4 bytes past the length word: an entry at
            // 28 is referred to as 32.
            value = static_cast<int64_t>(textOffsets[fix.target] + 4);
        }
        else
        {
            if (fix.target >= labels_.size() || !labels_[fix.target].bound)
            {
                return {{},
                        "a reference in chunk " + chunks_[fix.chunk].tag +
                            " names a label that is never bound"};
            }
            const auto& site = labels_[fix.target];
            const auto target =
                static_cast<int64_t>(starts[site.chunk] + kChunkHeaderSize + site.offset);
            // A record at 100 referred to from a word at 120 gives 100 plus the addend for a
            // Record fixup, and -20 for a Relative one.
            value = fix.kind == FixupKind::Record ? target + fix.addend
                                                  : target - static_cast<int64_t>(field);
        }
        // Relative distances are signed 32-bit values; the other kinds are unsigned file offsets,
        // so an addend may not take them below 0.
        const bool fits = fix.kind == FixupKind::Relative
                              ? value >= std::numeric_limits<int32_t>::min() &&
                                    value <= std::numeric_limits<int32_t>::max()
                              : value >= 0 && value <= std::numeric_limits<uint32_t>::max();
        if (!fits)
        {
            return {{}, "a reference in chunk " + chunks_[fix.chunk].tag + " is out of range"};
        }
        // A negative distance is stored in two's complement, so -20 becomes FFFFFFEC.
        putU32(out.bytes, field, static_cast<uint32_t>(value));
    }
    return out;
}

}  // namespace wadgen
