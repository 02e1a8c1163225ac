// The device side of game shaders: `CShader` (a shader pair with CPU shadow copies of all its
// constant buffers), uniform and sampler handles found by name, the built-in `kf_` uniforms,
// the input-layout cache, and the requested and bound shader.
//
// Setting a uniform only writes the shadow copy and marks its buffer dirty; the draw path sends
// dirty buffers just before drawing (CShader::BindConstantBuffers). Shadow layouts follow the
// blobs' reflection tables: arrays of short vectors start every element on a 16-byte register.
//
// On GL the Direct3D bytecode cannot run. The shader asset's source texts come in
// vertex/fragment pairs; the device links the first pair it compiles, binds attribute i of the
// asset's attribute names to location i (the i-th vertex input of the reflection), and maps each
// reflected uniform and sampler to the program by name (also with the "_" and "sampler__"
// prefixes). A constant buffer whose name is a uniform block of the program is uploaded as that
// block (std140 matches the register packing); the uniforms of any other buffer are sent one by
// one from the shadow copy. Samplers read the texture stage of their register slot.
//
// Device objects are released around a device loss (GR_D3D_ReleaseShaders) and made again from
// the kept reflections and texts (GR_D3D_RecreateShaders); shadow data survives, so uniform
// values set before a reset are still in effect. Main thread only.
#pragma once

#include "Files/Graphics_API/WinMetro/ShaderReflection.h"
#include "Host/Gpu/Gpu.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace runner
{

struct CShaderResource;
struct ErrorContextNames;
struct ErrorEventContext;

struct ShaderConstantBuffer
{
    int32_t slot = 0;
    int32_t size = 0;
    int32_t stage = 0;  // 0 vertex, 1 pixel
    std::vector<std::byte> shadow;
    std::string name;
    host::BufferHandle buffer;  // when the program declares a block of this name
    bool dirty = true;
};

struct ShaderSampler
{
    std::string name;
    int32_t slot = 0;
    int32_t stage = 0;
};

struct ShaderUniform
{
    std::string name;
    int32_t dataOffset = 0;  // into the shadow data of its buffer
    int32_t bufferIndex = 0;
    int32_t offset = 0;
    int32_t size = 0;
    int32_t type = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t elements = 0;
    // The program's uniform it is sent to (-1: none, or a member of a uniform block).
    int deviceLocation = -1;
    host::UniformType deviceType = host::UniformType::Other;
    int deviceArraySize = 0;
    // The shadow holds the given matrices transposed (type-1 shaders); the program is sent them
    // as given.
    bool transposed = false;
};

struct ShaderInput
{
    int32_t semantic = 0;
    int32_t semanticIndex = 0;
    uint32_t location = 0;  // the attribute location it is read at
};

struct InputLayoutCacheEntry
{
    int32_t formatId = 0;
    host::InputLayoutHandle layout;  // none when none could be made
};

// What the GL device compiles the pair from: the asset's texts and attribute names (copied, so
// the pair can be made again after a device loss).
struct ShaderProgramTexts
{
    std::array<std::string, 6> sources;
    std::vector<std::string> attributes;
};

class CShader
{
public:
    host::ShaderHandle program;  // the linked vertex and pixel stage
    ShaderReflection vertexReflection;
    ShaderReflection pixelReflection;
    std::vector<ShaderConstantBuffer> buffers;  // vertex buffers first
    std::vector<ShaderSampler> samplers;        // vertex samplers first
    std::vector<ShaderUniform> uniforms;        // vertex uniforms first
    std::vector<ShaderInput> inputs;
    std::vector<InputLayoutCacheEntry> layoutCache;
    int32_t lastLayoutHit = -1;
    ShaderProgramTexts texts;
    host::GpuDevice* device = nullptr;  // what the device objects were made on
    int32_t generation = 0;
    // The device and generation on which the program last failed: not tried again there.
    host::GpuDevice* failedDevice = nullptr;
    int32_t failedGeneration = -1;

    // Index in the CShader table, or -1 (vertex) / -2 (pixel) when a stage cannot be made. The
    // device objects are made when a device exists, else at GR_D3D_RecreateShaders.
    static int32_t Create(std::span<const std::byte> vertexBlob,
                          std::span<const std::byte> pixelBlob, ShaderProgramTexts texts);

    void SetUniformData(int handle, std::span<const std::byte> data);
    void BindConstantBuffers();
    host::InputLayoutHandle GetInputLayout(int32_t formatId);

    // Device objects: 0 made, -1 / -2 the failing stage.
    int32_t CreateDeviceObjects();
    void ReleaseDeviceObjects();
};

// The CShader table (never shrunk while the game runs).
CShader* GR_D3D_GetShader(int index);
int GR_D3D_GetShaderCount();
// Game end and tests: frees every CShader and its device objects.
void GR_D3D_FreeShaders();

bool GR_D3D_PrepareShader(CShaderResource& record);
void GR_D3D_ReleaseShaders();
void GR_D3D_RecreateShaders();

// -1 for a null record or name, a record without CShader, or no match.
int GR_D3D_GetShaderUniform(const CShaderResource* record, const char* name);
int GR_D3D_GetShaderSampler(const CShaderResource* record, const char* name);

// Setters of the bound shader: false (nothing done) for a negative handle, no bound shader, a
// bound record without CShader, or a handle past its uniforms.
bool GR_D3D_SetShaderUniformFloats(int handle, int count, const std::array<double, 4>& values);
bool GR_D3D_SetShaderUniformInts(int handle, int count, const std::array<double, 4>& values);
bool GR_D3D_SetShaderUniformF(int handle, std::span<const float> values);
bool GR_D3D_SetShaderUniformI(int handle, std::span<const int32_t> values);
// count 4 x 4 float matrices, 16 floats each.
bool GR_D3D_SetShaderUniformMatrix(int handle, int count, std::span<const float> values);

void Shader_Request(CShaderResource* record);
void Shader_Apply();
CShaderResource* Shader_GetRequested();
CShaderResource* Shader_GetBound();
// The bound record's CShader, or null.
CShader* Shader_GetBoundShader();
bool Shader_ChangePending();
// The stage at which the draw path binds its texture: 0 with no shader bound, -1 for a bound
// shader without kf_BaseTexture.
int32_t Shader_GetBaseTextureStage();
// Raises the record's error text as a runtime error in the context of its compilation.
void Shader_ReportCompileError(const CShaderResource& record);
// The names the error composition shows while a shader's compile error is raised.
void Shader_FillErrorNames(const ErrorEventContext& context, ErrorContextNames* names);
// The records are being freed: the requested and bound shader become none.
void Shader_ForgetRecords();

// The input-layout cache: the layout for the format built from the shader's inputs, made once
// per format and kept even when none could be made.
host::InputLayoutHandle GR_D3D_GetInputLayout(int32_t formatId, int32_t& lastHit,
                                              std::vector<InputLayoutCacheEntry>& cache,
                                              std::span<const ShaderInput> inputs);

// The layout caches of the built-in vertex shaders for custom formats (the batch's draws), one
// per vertex shader, read at the built-in attribute locations.
enum class BuiltinVertexShader : uint8_t
{
    None,
    A,  // position, normal, colour, texcoord; unlit
    B,  // the same, lit
    C,  // position, colour
    D,  // position, colour, texcoord
};
host::InputLayoutHandle GR_D3D_GetBuiltinInputLayout(BuiltinVertexShader shader, int32_t formatId);
// Releases the four caches (with the built-in shaders).
void GR_D3D_ReleaseBuiltinLayoutCaches();

}  // namespace runner
