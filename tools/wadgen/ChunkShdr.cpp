/*
 * Serializes shader reflection blobs and the chunk that refers to them. A blob is a free-standing
 * byte vector whose offsets count from its own first byte, while the chunk refers to its parts
 * through labels. The chunk goes out in three passes: the offset list, the entries, then the blobs
 * and extension blocks. Entries queue those byte runs as they are written, so the last pass places
 * them in the order of their references.
 */
#include "wadgen/ChunkShdr.h"

#include <cstring>

namespace wadgen
{

namespace
{

// Stores value at byte position at, lowest byte first on any host. The four bytes must already
// exist, since nothing here grows the vector.
void put(Bytes& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        out[at + i] = static_cast<std::byte>(value >> (8 * i));
    }
}

// Appends a zero-terminated name and returns its blob offset.
uint32_t appendName(Bytes& out, const std::string& name)
{
    const auto at = static_cast<uint32_t>(out.size());
    for (char c : name)
    {
        out.push_back(static_cast<std::byte>(c));
    }
    out.push_back(std::byte{0});
    return at;
}

}  // namespace

Bytes buildShaderBlob(const ShaderBlobData& blob)
{
    if (blob.raw)
    {
        return *blob.raw;
    }
    // The tables lie end to end after 13 header words, so each start follows from the counts
    // before it. One buffer and one uniform give buffersAt 52, uniformsAt 72, and 104 for
    // samplersAt, inputsAt and namesAt alike.
    const size_t header = 52;
    const size_t buffersAt = header;
    const size_t uniformsAt = buffersAt + 20 * blob.buffers.size();
    const size_t samplersAt = uniformsAt + 32 * blob.uniforms.size();
    const size_t inputsAt = samplersAt + 12 * blob.samplers.size();
    const size_t namesAt = inputsAt + 20 * blob.inputs.size();
    // Zero-filled up to the names, so entry words that no put call reaches stay 0, such as bytes 8
    // to 15 of a buffer entry.
    Bytes out(namesAt);
    put(out, 0, blob.header);
    put(out, 4, static_cast<uint32_t>(blob.buffers.size()));
    put(out, 8, static_cast<uint32_t>(blob.uniforms.size()));
    put(out, 12, static_cast<uint32_t>(blob.samplers.size()));
    put(out, 16, 0);
    put(out, 20, static_cast<uint32_t>(blob.inputs.size()));
    put(out, 24, static_cast<uint32_t>(blob.bytecode.size()));
    put(out, 28, blob.buffers.empty() ? 0 : static_cast<uint32_t>(buffersAt));
    put(out, 32, blob.uniforms.empty() ? 0 : static_cast<uint32_t>(uniformsAt));
    put(out, 36, blob.samplers.empty() ? 0 : static_cast<uint32_t>(samplersAt));
    put(out, 40, 0);
    put(out, 44, blob.inputs.empty() ? 0 : static_cast<uint32_t>(inputsAt));
    for (size_t i = 0; i < blob.buffers.size(); ++i)
    {
        const ShaderBufferData& b = blob.buffers[i];
        const size_t at = buffersAt + 20 * i;
        // Appending the name may reallocate the vector. The write still lands in the entry because
        // put runs afterwards and addresses it by index, not by pointer.
        put(out, at, appendName(out, b.name));
        put(out, at + 4, b.slot);
        put(out, at + 16, b.size);
    }
    for (size_t i = 0; i < blob.uniforms.size(); ++i)
    {
        const ShaderUniformData& u = blob.uniforms[i];
        const size_t at = uniformsAt + 32 * i;
        put(out, at, appendName(out, u.name));
        const uint32_t words[] = {u.buffer,  u.offset, u.size,    u.type,
                                  u.columns, u.rows,   u.elements};
        for (size_t w = 0; w < 7; ++w)
        {
            put(out, at + 4 + 4 * w, words[w]);
        }
    }
    for (size_t i = 0; i < blob.samplers.size(); ++i)
    {
        const size_t at = samplersAt + 12 * i;
        put(out, at, appendName(out, blob.samplers[i].name));
        put(out, at + 4, blob.samplers[i].slot);
    }
    for (size_t i = 0; i < blob.inputs.size(); ++i)
    {
        const size_t at = inputsAt + 20 * i;
        put(out, at, appendName(out, blob.inputs[i].semantic));
        put(out, at + 4, blob.inputs[i].index);
    }
    // Known only now, because the names before the bytecode vary in length; no padding is added
    // between them.
    put(out, 48, blob.bytecode.empty() ? 0 : static_cast<uint32_t>(out.size()));
    out.insert(out.end(), blob.bytecode.begin(), blob.bytecode.end());
    return out;
}

void writeShdrChunk(ChunkWriter& w, const ShdrData& data)
{
    DataFile& file = w.file();
    w.u32(static_cast<uint32_t>(data.entries.size()));
    std::vector<Label> entries(data.entries.size());
    for (size_t i = 0; i < data.entries.size(); ++i)
    {
        if (data.entries[i])
        {
            entries[i] = file.newLabel();
            w.recordRef(entries[i]);
        }
        else
        {
            w.nullRef();
        }
    }
    struct Pending
    {
        Label label;
        Bytes bytes;
    };
    // The queue owns its bytes, because the blobs come from temporaries that are gone by the final
    // pass.
    std::vector<Pending> pending;
    // A reference to bytes placed after the entries (none for empty bytes).
    auto later = [&](const Bytes& bytes) {
        if (bytes.empty())
        {
            w.nullRef();
            return;
        }
        pending.push_back({file.newLabel(), bytes});
        w.recordRef(pending.back().label);
    };
    for (size_t i = 0; i < data.entries.size(); ++i)
    {
        if (!data.entries[i])
        {
            continue;
        }
        const ShaderData& s = *data.entries[i];
        w.bind(entries[i]);
        w.stringRef(s.name);
        // Bit 31 depends on the version being present, not on its value: type 2 with extended
        // version 0 gives 0x80000002, and the entry then ends with just the version word.
        w.u32(s.type | (s.extendedVersion ? 0x80000000u : 0u));
        for (const auto& text : s.sources)
        {
            w.stringRefOrNull(text);
        }
        // A missing stage becomes empty bytes and so a null reference. A blob built from tables is
        // never empty, as it has at least its 52-byte header.
        later(s.vertex ? buildShaderBlob(*s.vertex) : Bytes{});
        later(s.pixel ? buildShaderBlob(*s.pixel) : Bytes{});
        w.u32(static_cast<uint32_t>(s.attributes.size()));
        for (const std::string& name : s.attributes)
        {
            w.stringRef(name);
        }
        if (s.extendedVersion)
        {
            w.u32(*s.extendedVersion);
            if (*s.extendedVersion >= 1)
            {
                for (const Bytes& block : s.extensionBlocks)
                {
                    later(block);
                    // An empty block still writes its length, giving the pair {0, 0}, so the pairs
                    // after it keep their positions.
                    w.u32(static_cast<uint32_t>(block.size()));
                }
            }
            if (*s.extendedVersion >= 2)
            {
                for (const Bytes& block : s.extensionData)
                {
                    later(block);
                    w.u32(0);
                }
            }
        }
    }
    for (const Pending& p : pending)
    {
        w.bind(p.label);
        w.bytes(p.bytes);
    }
}

void addShdrChunk(DataFile& file, const ShdrData& data)
{
    file.addChunk("SHDR", [&](ChunkWriter& w) { writeShdrChunk(w, data); });
}

}  // namespace wadgen
