// Shader assets of the game data: the SHDR chunk's records and the shader table that game code
// addresses by index.
//
// SHDR chunk (u32 little-endian; "offset" counts from the first byte of the data file, 0 for
// none; a "string" is the offset of a NUL-terminated text):
//   +0 entry count N, +4 N entry offsets (0 entries are skipped).
// Entry (A = attribute count, E = 44 + 4A):
//   +0 name, +4 type (bit 31: extended entry; the shader type is the low 31 bits), +8 .. +28
//   six source texts, +32 vertex blob, +36 pixel blob, +40 A, +44 A attribute-name strings;
//   extended entries: E version V; V >= 1: E+4 .. E+32 four {data offset, length} pairs;
//   V >= 2: E+36 and E+44 two further data offsets.
// The source texts come in vertex/fragment pairs (0, 1), (2, 3), (4, 5); the GL device compiles
// the first pair its compiler accepts. Blobs carry reflection tables (ShaderReflection.h) in
// front of Direct3D bytecode.
//
// Records point into the data file block, which lives until the game data is freed. Every count
// and offset is checked against the file before it is followed. Main thread only.
#pragma once

#include "Platform/Result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runner
{

constexpr int kShaderSourceTexts = 6;

struct ShaderExtensionBlock
{
    std::span<const std::byte> data;  // empty when absent
    int32_t length = 0;
};

struct CShaderResource
{
    int32_t index = 0;  // position in the shader table: the handle game code uses
    std::string_view name;
    int32_t type = 0;  // the low 31 bits of the type word
    std::array<std::string_view, kShaderSourceTexts> sources{};
    // The blobs extend to the end of the file (their own tables say how much is theirs); empty
    // spans when absent.
    std::span<const std::byte> vertexBlob;
    std::span<const std::byte> pixelBlob;
    std::array<ShaderExtensionBlock, 4> extensions{};
    std::array<std::span<const std::byte>, 2> extensionData{};
    std::string errorText;  // empty while the shader is usable
    bool hasError = false;
    uint8_t errorStage = 0;  // 0 vertex, 1 pixel
    int32_t attributeCount = 0;
    std::vector<std::string_view> attributeNames;
    int32_t shaderIndex = -1;     // the CShader, -1 while there is none
    int32_t baseTextureSlot = 0;  // register slot of kf_BaseTexture, -1 when absent
    int32_t matricesHandle = 0;   // kf_Matrices
    int32_t lightsDirectionHandle = 0;
    int32_t lightsPosRangeHandle = 0;
    int32_t lightsColourHandle = 0;
    int32_t ambientColourHandle = 0;
    int32_t lightingEnabledHandle = 0;
};

// The SHDR reader: frees the earlier records (CShader objects stay), reads every entry and
// prepares its device shader (GR_D3D_PrepareShader). A shader that cannot be prepared keeps an
// error text. A count or offset that lies outside the file is an error naming the chunk.
Result<void> Shader_LoadChunk(std::span<const std::byte> file, size_t chunkOffset, size_t length);

// The shader table.
int Shader_Count();
CShaderResource* Shader_Get(int index);
bool Shader_Exists(int index);
// The name, or "<undefined>" outside the table.
const char* Shader_GetName(int index);
// The first record with exactly this name, -1 when none.
int Shader_Find(std::string_view name);
// Empties the table (game end and tests).
void Shader_FreeAll();

}  // namespace runner
