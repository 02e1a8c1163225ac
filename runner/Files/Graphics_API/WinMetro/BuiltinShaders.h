// The built-in shaders that emulate fixed-function drawing for the built-in vertex formats, and
// their input layouts.
//
// Four vertex shaders: A (position, normal, colour, texcoord; unlit), B (the same, lit),
// C (position, colour), D (position, colour, texcoord); two pixel shaders: T (textured) and
// U (untextured). They are linked as the pairs A+T, B+T, D+T and C+U. Every vertex shader
// transforms (x, y, z, 1) by worldviewprojmat and computes the fog value from the world-view
// depth; the pixel shaders apply the alpha test and the fog colour.
//
// Each pair is linked twice: as above, and with a pixel shader that leaves the alpha test and
// the fog out, drawn while both are off (the usual 2D case). A software rasteriser runs a pixel
// shader that may discard far slower, even when the branch that discards is never taken.
// D+T has a third form for the plain case whose vertices are all opaque white: the texel alone,
// which spares a software rasteriser the colour's interpolation and product at every pixel.
//
// Their uniform blocks are the built-in constant buffers, declared and bound to their stages
// and slots as BuiltinConstantBuffers.h gives them (kGlsl*Block, kBuiltinBufferBindings). The
// texture is read from stage 0 (`simpleTexture`).
#pragma once

#include "Host/Gpu/Gpu.h"
#include "Platform/Result.h"

#include <array>

namespace runner
{

// Attribute locations of the semantics the built-in shaders and custom formats use.
constexpr uint32_t kAttribPosition = 0;
constexpr uint32_t kAttribNormal = 1;
constexpr uint32_t kAttribColour = 2;
constexpr uint32_t kAttribTexCoord = 3;

// The texture stage the batch binds its texture to.
constexpr int kBatchTextureStage = 0;

// A pair in both forms: [kShaderFull] with the alpha test and fog, [kShaderPlain] without.
constexpr int kShaderFull = 0;
constexpr int kShaderPlain = 1;
using BuiltinShaderPair = std::array<host::ShaderHandle, 2>;

struct BuiltinShaderSet
{
    BuiltinShaderPair unlitTextured;      // A + T
    BuiltinShaderPair litTextured;        // B + T
    BuiltinShaderPair colourOnly;         // C + U
    BuiltinShaderPair colourTextured;     // D + T
    host::ShaderHandle untintedTextured;  // D + T, plain, for vertices all of colour 0xFFFFFFFF
    host::InputLayoutHandle layout16;     // {position, colour}
    host::InputLayoutHandle layout24;     // {texcoord, colour, position}
    host::InputLayoutHandle layout36;     // {position, normal, colour, texcoord}
};

// Compiles the four pairs (each in both forms) and makes the three layouts; the error names the
// pair that failed.
Result<BuiltinShaderSet> BuiltinShaders_Create(host::GpuDevice& gpu);
void BuiltinShaders_Destroy(host::GpuDevice& gpu, BuiltinShaderSet& set);

}  // namespace runner
