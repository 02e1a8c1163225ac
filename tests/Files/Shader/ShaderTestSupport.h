// Shader data files for the shader tests: SHDR chunks built by wadgen and loaded by the real
// reader, and a few blobs with known reflection tables.
#pragma once

#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/ShaderResource.h"
#include "Support/BuiltChunk.h"
#include "Support/DebugConsoleLog.h"
#include "wadgen/ChunkShdr.h"

#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace shadertest
{

using namespace runner;

// A vertex blob: one buffer "VertexUniforms" (slot 0, 400 bytes) with kf_Matrices (5 float4x4
// at 0) and _u_offset (float2 at 320); inputs POSITION, COLOR, TEXCOORD.
inline wadgen::ShaderBlobData VertexBlob()
{
    wadgen::ShaderBlobData b;
    b.header = 0x11;
    b.buffers = {{"VertexUniforms", 0, 400}};
    b.uniforms = {{"kf_Matrices", 0, 0, 320, 5, 4, 4, 5}, {"_u_offset", 0, 320, 8, 3, 2, 1, 0}};
    b.inputs = {{"POSITION", 0}, {"COLOR", 0}, {"TEXCOORD", 0}};
    b.bytecode = {std::byte{0xDE}, std::byte{0xAD}};
    return b;
}

// A pixel blob: buffer "PixelUniforms" (slot 1, 64 bytes) with u_tint (float4 at 0) and
// u_pairs (float2[3] at 16, 40 bytes); samplers kf_BaseTexture (slot 0) and sampler__u_mask
// (slot 1).
inline wadgen::ShaderBlobData PixelBlob()
{
    wadgen::ShaderBlobData b;
    b.buffers = {{"PixelUniforms", 1, 64}};
    b.uniforms = {{"u_tint", 0, 0, 16, 3, 4, 1, 0}, {"u_pairs", 0, 16, 40, 3, 2, 1, 3}};
    b.samplers = {{"kf_BaseTexture", 0}, {"sampler__u_mask", 1}};
    b.bytecode = {std::byte{0xBE}, std::byte{0xEF}};
    return b;
}

// GLSL for the two blobs: the vertex position through kf_Matrices[4] plus u_offset; the pixel
// is the base texture times u_tint times the mask texture's red.
inline const char* kVertexGlsl = R"(#version 330 core
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
uniform mat4 kf_Matrices[5];
uniform vec2 u_offset;
out vec2 v_uv;
void main()
{
    gl_Position = kf_Matrices[4] * vec4(in_Position.xy + u_offset, in_Position.z, 1.0);
    v_uv = in_TextureCoord;
}
)";

inline const char* kPixelGlsl = R"(#version 330 core
in vec2 v_uv;
uniform vec4 u_tint;
uniform vec2 u_pairs[3];
uniform sampler2D kf_BaseTexture;
uniform sampler2D u_mask;
out vec4 colour;
void main()
{
    colour = texture(kf_BaseTexture, v_uv) * u_tint * texture(u_mask, v_uv).r +
             vec4(u_pairs[2], 0.0, 0.0);
}
)";

// A shader entry with both blobs; the GLSL pair in the second pair of texts, after a pair the
// compiler refuses.
inline wadgen::ShaderData GameShader(const std::string& name)
{
    wadgen::ShaderData s;
    s.name = name;
    s.type = 4;
    s.sources[0] = "this is not a shader";
    s.sources[1] = "nor is this";
    s.sources[2] = kVertexGlsl;
    s.sources[3] = kPixelGlsl;
    s.vertex = VertexBlob();
    s.pixel = PixelBlob();
    s.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
    return s;
}

// Builds the file, loads its SHDR chunk and keeps the file alive (records point into it).
class ShaderFile
{
public:
    explicit ShaderFile(const wadgen::ShdrData& data)
    {
        wadgen::DataFile file;
        wadgen::addShdrChunk(file, data);
        chunk_ = ::test::BuildAndFind(file, "SHDR");
    }
    Result<void> Load() const
    {
        return Shader_LoadChunk(chunk_.bytes(), chunk_.dataOffset, chunk_.length);
    }
    ::test::BuiltChunk& chunk() { return chunk_; }

private:
    ::test::BuiltChunk chunk_;
};

using DebugLog = runtest::DebugConsoleLog;

}  // namespace shadertest
