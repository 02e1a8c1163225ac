// The reflection tables a compiled shader blob of the game data carries in front of its
// bytecode: constant buffers, uniforms, samplers and the vertex input signature.
//
// Blob layout (all fields u32 little-endian; offsets relative to the blob's first byte, 0 for
// absent; names are NUL-terminated texts at blob offsets):
//   +0 header word, +4 constant-buffer count, +8 uniform count, +12 sampler count, +16 count of
//   a fourth table (not read), +20 input-element count, +24 bytecode size, +28 constant-buffer
//   table (20-byte entries), +32 uniform table (32), +36 sampler table (12), +40 fourth table
//   (12, not read), +44 input-element table (20), +48 bytecode offset.
// Entries: constant buffer {name, slot, -, -, size}; uniform {name, buffer index, byte offset,
// size, type code, columns, rows, element count}; sampler {name, slot, -}; input element
// {semantic name, semantic index, -, -, -}.
//
// Every count, offset and name is checked against the blob (which extends to the end of the
// data file) before it is followed. Main thread only.
#pragma once

#include "Platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

constexpr size_t kShaderBlobHeaderSize = 52;
constexpr size_t kReflectionBufferEntrySize = 20;
constexpr size_t kReflectionUniformEntrySize = 32;
constexpr size_t kReflectionSamplerEntrySize = 12;
constexpr size_t kReflectionFourthEntrySize = 12;
constexpr size_t kReflectionInputEntrySize = 20;

// Type code of float matrices.
constexpr uint32_t kUniformTypeFloatMatrix = 5;

struct ReflectedBuffer
{
    std::string name;
    uint32_t slot = 0;
    uint32_t unread8 = 0;
    uint32_t unread12 = 0;
    uint32_t size = 0;
};

struct ReflectedUniform
{
    std::string name;
    uint32_t bufferIndex = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t type = 0;
    uint32_t columns = 0;
    uint32_t rows = 0;
    uint32_t elements = 0;  // 0 for a non-array
};

struct ReflectedSampler
{
    std::string name;
    uint32_t slot = 0;
    uint32_t unread8 = 0;
};

struct ReflectedInput
{
    std::string semantic;
    uint32_t semanticIndex = 0;
    uint32_t unread8 = 0;
    uint32_t unread12 = 0;
    uint32_t unread16 = 0;
};

struct ShaderReflection
{
    uint32_t header = 0;
    std::vector<ReflectedBuffer> buffers;
    std::vector<ReflectedUniform> uniforms;
    std::vector<ReflectedSampler> samplers;
    std::vector<ReflectedInput> inputs;
    std::vector<std::byte> bytecode;  // a copy
};

// Reads the tables of the blob; the error names the table and the blob offset that is bad.
Result<ShaderReflection> ShaderReflection_Read(std::span<const std::byte> blob);
void ShaderReflection_Free(ShaderReflection& reflection);

}  // namespace runner
