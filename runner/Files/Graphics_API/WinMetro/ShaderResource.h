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

#include "Files/Graphics_API/WinMetro/ShaderRecord.h"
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
