// The constant buffers of the built-in shaders: their byte images (CPU shadow copies, built
// from the device state model, the lighting record and the renderer's matrices) and the GLSL
// uniform blocks that read them.
//
// The byte layouts are a contract with game shaders and are fixed (little-endian, 32-bit
// fields):
//   ModelViewProjectionConstantBuffer (vertex slot 0, 192 bytes)
//     0 worldmat, 64 worldviewmat, 128 worldviewprojmat (16 floats each, as the matrix library
//     keeps them: the shader transforms the row vector (x, y, z, 1) by each)
//   vertex MaterialConstantBuffer (vertex slot 1, 16 bytes)
//     0 lightingenable (uint 0/1), 4 fogenable (uint 0/1), 8 fogstart, 12 rcpfogrange
//   LightingConstantBuffer (vertex slot 2, 528 bytes)
//     0 ambientcol (4 floats), 16 m_dirlights (8 x 32 bytes), 272 m_pointlights (8 x 32 bytes);
//     a slot is {x, y, z, range, red, green, blue, alpha}; unused slots {0, 1, 0, 1, 0, 0, 0, 0}
//   pixel MaterialConstantBuffer (pixel slot 0, 32 bytes)
//     0 fogenable (uint), 4 fogcol (3 floats, red first), 16 alphatestenable (uint),
//     20 alpharef (reference / 255), 24 pad (8 bytes)
//
// On GL the buffers are std140 uniform blocks. The two material buffers share a name on the
// original device; in one GL program two blocks cannot, so the GLSL blocks are named
// VertexMaterialConstantBuffer and PixelMaterialConstantBuffer, and because the members of
// blocks without an instance name share one namespace, the pixel block's fogenable is
// pfogenable and its fogcol is fogcol_r, fogcol_g, fogcol_b (std140 cannot place a vec3 at
// offset 4). Shaders tie each block to its
// stage and slot with GpuDevice::bindUniformBlock (kBuiltinBufferBindings). Matrices are used
// in GLSL as `worldviewprojmat * vec4(position, 1.0)` (Host/Gpu's convention).
#pragma once

#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/Matrix.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace runner
{

constexpr size_t kMatricesBufferSize = 192;
constexpr size_t kVertexMaterialBufferSize = 16;
constexpr size_t kLightingBufferSize = 528;
constexpr size_t kPixelMaterialBufferSize = 32;

using MatricesBufferImage = std::array<std::byte, kMatricesBufferSize>;
using VertexMaterialBufferImage = std::array<std::byte, kVertexMaterialBufferSize>;
using LightingBufferImage = std::array<std::byte, kLightingBufferSize>;
using PixelMaterialBufferImage = std::array<std::byte, kPixelMaterialBufferSize>;

// world, world x view, and (world x view) x projection.
MatricesBufferImage BuildMatricesBuffer(const Matrix& world, const Matrix& worldView,
                                        const Matrix& projection);
// rcpfogrange is 1 / (fog end - fog start) when that difference is above 0, else 1.
VertexMaterialBufferImage BuildVertexMaterialBuffer(const D3DStateModel& model);
LightingBufferImage BuildLightingBuffer(const LightingRecord& lighting);
PixelMaterialBufferImage BuildPixelMaterialBuffer(const D3DStateModel& model);

// The GLSL declarations of the four blocks, for the built-in shaders and for tests.
extern const char* const kGlslMatricesBlock;
extern const char* const kGlslVertexMaterialBlock;
extern const char* const kGlslLightingBlock;
extern const char* const kGlslPixelMaterialBlock;

struct BuiltinBufferBinding
{
    const char* block;  // GLSL block name
    runner::host::ShaderStage stage;
    int slot;
};
extern const std::array<BuiltinBufferBinding, 4> kBuiltinBufferBindings;

}  // namespace runner
