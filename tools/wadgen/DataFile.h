// DataFile: builds a game data file (or any file of the same container form) in memory.
//
// The container is "FORM", a u32 length of what follows (file size - 8), then chunks back to
// back: a 4-character tag, a u32 data length and the data, with no padding. Inside chunk data
// every reference to a string or a record is a u32 offset from the start of the file, 0 meaning
// none. Such offsets are only known once every chunk is written, so a chunk writer records them
// as fixups against labels (record positions) or pooled strings, and build() lays the file out
// and resolves them.
//
// Pooled strings are written once each into the "STRG" chunk: u32 count, count u32 offsets of
// the entries, then the entries, each a u32 byte length, the text and a zero byte. STRG offsets
// point at an entry's length word; every other reference to a pooled string points at its text,
// which is zero-terminated.
//
// Typical use, one writer function per chunk:
//
//     DataFile file;
//     const Label room = file.newLabel();
//     file.addChunk("GEN8", [&](ChunkWriter& w) { w.stringRef("Game"); w.recordRef(room); });
//     file.addChunk("ROOM", [&](ChunkWriter& w) { w.bind(room); w.u32(0); });
//     const Built out = file.build();
//
// Used by wadgen's recipes and by tests that need a data file; single-threaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wadgen
{

using Bytes = std::vector<std::byte>;

// A position in the file, bound by a chunk writer, that references resolve to.
struct Label
{
    uint32_t id = UINT32_MAX;
};

// A u32 reserved in a chunk, filled in later by the same writer (counts, sizes).
struct Placeholder
{
    size_t offset = 0;
};

// What build() produces: the file bytes, or a message saying why no file could be made.
struct Built
{
    Bytes bytes;
    std::string error;

    bool ok() const { return error.empty(); }
};

class DataFile;

// Writes one chunk's data: little-endian values, raw bytes, and references that build()
// resolves. Positions (size(), placeholders) are relative to the start of the chunk data.
class ChunkWriter
{
public:
    void u8(uint8_t value);
    void u16(uint16_t value);
    void u32(uint32_t value);
    void u64(uint64_t value);
    void i16(int16_t value) { u16(static_cast<uint16_t>(value)); }
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void i64(int64_t value) { u64(static_cast<uint64_t>(value)); }
    void f32(float value);
    void f64(double value);
    void bytes(std::span<const std::byte> data);
    void zeros(size_t count);
    void text(std::string_view chars);     // the characters only, no terminator
    void cstring(std::string_view chars);  // the characters and a zero byte

    size_t size() const;
    // Zero bytes up to the next file offset that is a multiple of 4, the chunks before this one
    // laid out as they stand (a string table among them must not come before: its size is only
    // known when the file is built).
    void alignInFile();

    // A u32 of 0 now, to be filled with patchU32 once the value is known.
    Placeholder placeholderU32();
    void patchU32(Placeholder at, uint32_t value);

    // u32 file offset of the pooled text (pooled once per distinct text).
    void stringRef(std::string_view text);
    // stringRef when there is a text, else u32 0 (none).
    void stringRefOrNull(const std::optional<std::string>& text);
    // Index of the text in the STRG table (pooling it), for bytecode operands.
    uint32_t stringIndex(std::string_view text);

    // u32 file offset of the label's position, plus addend.
    void recordRef(Label target, int64_t addend = 0);
    // i32 distance from this field to the label's position.
    void relativeRef(Label target);
    // u32 0: a reference to nothing.
    void nullRef() { u32(0); }

    // Binds the label to the current position.
    void bind(Label label);
    // A new label bound to the current position.
    Label here();

    DataFile& file() { return file_; }

private:
    friend class DataFile;
    ChunkWriter(DataFile& file, size_t chunk) : file_(file), chunk_(chunk) {}
    Bytes& data();

    DataFile& file_;
    size_t chunk_ = 0;
};

class DataFile
{
public:
    using WriterFn = std::function<void(ChunkWriter&)>;

    DataFile() = default;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Appends a chunk and runs the writer on it at once. The tag must be 4 characters.
    void addChunk(std::string_view tag, const WriterFn& writer);

    // Places the "STRG" chunk here. Its content is written by build(), once every string is
    // known. When strings are pooled and this was never called, build() appends STRG last.
    void addStringChunk();

    Label newLabel();

    // Pools a text (once per distinct text) and returns its STRG index.
    uint32_t internString(std::string_view text);
    size_t stringCount() const { return strings_.size(); }

    // Lays the file out and resolves every reference.
    Built build() const;

    // Records a misuse by a chunk writer; build() reports the first one.
    void fail(std::string message);

private:
    friend class ChunkWriter;

    struct Chunk
    {
        std::string tag;
        Bytes data;
        bool stringTable = false;
    };
    struct LabelSite
    {
        size_t chunk = 0;
        size_t offset = 0;
        bool bound = false;
    };
    enum class FixupKind
    {
        String,    // u32 offset of a pooled text
        Record,    // u32 offset of a label plus addend
        Relative,  // i32 label offset minus the field's own offset
    };
    struct Fixup
    {
        size_t chunk = 0;
        size_t offset = 0;
        FixupKind kind = FixupKind::Record;
        uint32_t target = 0;  // string index or label id
        int64_t addend = 0;
    };

    Bytes stringTable(uint64_t chunkStart, std::vector<uint64_t>& textOffsets) const;

    std::vector<Chunk> chunks_;
    std::vector<LabelSite> labels_;
    std::vector<Fixup> fixups_;
    std::vector<std::string> strings_;
    std::unordered_map<std::string, uint32_t> stringIndex_;
    std::string error_;  // first misuse seen while writing; reported by build()
    bool writing_ = false;
};

}  // namespace wadgen
