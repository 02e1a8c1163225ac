// ChunkShdr: the shader chunk "SHDR", its entries and the reflection blobs, and their writers.
//
// Layout (u32 values; offsets from the start of the file, 0 for none; texts are pooled):
//   chunk: entry count N, N entry offsets
//   entry: name, type (bit 31 set for an extended entry), six source texts, vertex blob, pixel
//          blob, attribute count A, A attribute names; extended: version V, V >= 1 four
//          {data offset, length} pairs, V >= 2 two {data offset, unread word} pairs
//   blob (offsets relative to the blob): header word, counts of constant buffers, uniforms,
//          samplers, a fourth table (always 0 here) and input elements, bytecode size, offsets of
//          the five tables and of the bytecode; tables of 20-, 32-, 12-, 12- and 20-byte entries;
//          the names; the bytecode
// The source texts are vertex/fragment pairs (0, 1), (2, 3), (4, 5). A blob may instead be raw
// bytes (a compiler message when the other stage is missing).
#pragma once

#include "wadgen/DataFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wadgen
{

struct ShaderBufferData
{
    std::string name;
    uint32_t slot = 0;
    uint32_t size = 0;
};

struct ShaderUniformData
{
    std::string name;
    uint32_t buffer = 0;  // index in this blob's buffers
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t type = 3;  // 5 for float matrices
    uint32_t columns = 1;
    uint32_t rows = 1;
    uint32_t elements = 0;
};

struct ShaderSamplerData
{
    std::string name;
    uint32_t slot = 0;
};

struct ShaderInputData
{
    std::string semantic;
    uint32_t index = 0;
};

struct ShaderBlobData
{
    uint32_t header = 0;
    std::vector<ShaderBufferData> buffers;
    std::vector<ShaderUniformData> uniforms;
    std::vector<ShaderSamplerData> samplers;
    std::vector<ShaderInputData> inputs;
    Bytes bytecode;
    std::optional<Bytes> raw;  // written as it is instead of the tables
};

struct ShaderData
{
    std::string name;
    uint32_t type = 2;
    std::array<std::optional<std::string>, 6> sources;
    std::optional<ShaderBlobData> vertex;
    std::optional<ShaderBlobData> pixel;
    std::vector<std::string> attributes;
    std::optional<uint32_t> extendedVersion;  // set: an extended entry
    std::array<Bytes, 4> extensionBlocks;     // version >= 1 (empty: offset 0)
    std::array<Bytes, 2> extensionData;       // version >= 2 (empty: offset 0)
};

struct ShdrData
{
    std::vector<std::optional<ShaderData>> entries;  // nullopt: an entry offset of 0
};

// The bytes of a blob.
Bytes buildShaderBlob(const ShaderBlobData& blob);

void writeShdrChunk(ChunkWriter& w, const ShdrData& data);
void addShdrChunk(DataFile& file, const ShdrData& data);

}  // namespace wadgen
