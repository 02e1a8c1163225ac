// The record of one shader asset of the game data: its name, type, source texts, blobs,
// extension blocks and attribute names (pointing into the data file block), the error text of a
// shader that cannot be used, and the handles its device shader found. The shader table
// (ShaderResource.h) reads and keeps them; the device shader (D3DShader.h) prepares from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

}  // namespace runner
