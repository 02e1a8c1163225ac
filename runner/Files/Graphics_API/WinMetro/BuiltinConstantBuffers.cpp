/*
 * Packs matrices, fog, lighting and alpha-test state into fixed-size byte images, and holds the
 * GLSL blocks that read those bytes. Each Build function starts from a zeroed image and writes
 * fields at byte offsets through the Put helpers, without touching the GPU. The offsets, the
 * member order in the GLSL text and the binding table have to change together, because std140
 * places members by their order.
 */
#include "Files/Graphics_API/WinMetro/BuiltinConstantBuffers.h"

#include <cstring>

namespace runner
{

namespace
{

// The caller keeps offset + 4 within N; memcpy needs no float alignment from the byte array.
template <size_t N>
void PutFloat(std::array<std::byte, N>& image, size_t offset, float value)
{
    std::memcpy(image.data() + offset, &value, sizeof value);
}

template <size_t N>
void PutUInt(std::array<std::byte, N>& image, size_t offset, uint32_t value)
{
    std::memcpy(image.data() + offset, &value, sizeof value);
}

template <size_t N>
void PutMatrix(std::array<std::byte, N>& image, size_t offset, const Matrix& m)
{
    std::memcpy(image.data() + offset, m.data(), sizeof(float) * m.size());
}

// A light slot {x, y, z, range, red, green, blue, alpha}.
template <size_t N>
void PutLightSlot(std::array<std::byte, N>& image, size_t offset, const std::array<float, 8>& slot)
{
    std::memcpy(image.data() + offset, slot.data(), sizeof(float) * slot.size());
}

// The colour is zero, so a slot left at this value adds nothing to the light sum in the vertex
// shader.
constexpr std::array<float, 8> kUnusedLightSlot = {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
constexpr size_t kDirLightsOffset = 16;
// 16 bytes of ambient colour and 8 slots of 32 bytes put the point lights at 272.
constexpr size_t kPointLightsOffset = 272;
constexpr size_t kLightSlotSize = 32;

}  // namespace

MatricesBufferImage BuildMatricesBuffer(const Matrix& world, const Matrix& worldView,
                                        const Matrix& projection)
{
    MatricesBufferImage image{};
    Matrix worldViewProjection{};
    // Vectors are rows here, so world-view stands on the left and is applied before the
    // projection.
    Matrix_Multiply(worldViewProjection, worldView, projection);
    PutMatrix(image, 0, world);
    PutMatrix(image, 64, worldView);
    PutMatrix(image, 128, worldViewProjection);
    return image;
}

VertexMaterialBufferImage BuildVertexMaterialBuffer(const D3DStateModel& model)
{
    VertexMaterialBufferImage image{};
    const float range = model.fogEnd - model.fogStart;
    PutUInt(image, 0, model.lighting != 0 ? 1u : 0u);
    PutUInt(image, 4, model.fogEnable != 0 ? 1u : 0u);
    PutFloat(image, 8, model.fogStart);
    // Fog from 100 to 300 stores 0.005, and a depth of 200 then gives (200 - 100) * 0.005 = 0.5.
    // An empty or reversed range stores 1 and avoids the division by zero.
    PutFloat(image, 12, range > 0.0f ? 1.0f / range : 1.0f);
    return image;
}

LightingBufferImage BuildLightingBuffer(const LightingRecord& lighting)
{
    LightingBufferImage image{};
    for (int i = 0; i < 4; ++i)
    {
        PutFloat(image, static_cast<size_t>(i) * 4, lighting.ambient[static_cast<size_t>(i)]);
    }
    // Each light index owns a slot in both arrays. An enabled point light at index 2 goes to 272 +
    // 64 = 336, while the directional slot at 16 + 64 = 80 gets the unused value.
    for (size_t i = 0; i < kLightCount; ++i)
    {
        const LightRecord& light = lighting.lights[i];
        std::array<float, 8> directional = kUnusedLightSlot;
        std::array<float, 8> point = kUnusedLightSlot;
        if (light.enabled != 0)
        {
            const std::array<float, 8> used = {
                light.position[0], light.position[1], light.position[2], light.range,
                light.colour[0],   light.colour[1],   light.colour[2],   light.colour[3]};
            (light.kind == kLightPoint ? point : directional) = used;
        }
        PutLightSlot(image, kDirLightsOffset + i * kLightSlotSize, directional);
        PutLightSlot(image, kPointLightsOffset + i * kLightSlotSize, point);
    }
    return image;
}

PixelMaterialBufferImage BuildPixelMaterialBuffer(const D3DStateModel& model)
{
    PixelMaterialBufferImage image{};
    // Red sits in the low byte: 0x0000FF80 gives red 128/255, green 1.0 and blue 0.
    const uint32_t fog = static_cast<uint32_t>(model.fogColour);
    PutUInt(image, 0, model.fogEnable != 0 ? 1u : 0u);
    PutFloat(image, 4, static_cast<float>(fog & 0xFF) * (1.0f / 255.0f));
    PutFloat(image, 8, static_cast<float>((fog >> 8) & 0xFF) * (1.0f / 255.0f));
    PutFloat(image, 12, static_cast<float>((fog >> 16) & 0xFF) * (1.0f / 255.0f));
    PutUInt(image, 16, model.alphaTestEnable != 0 ? 1u : 0u);
    // A reference of 128 becomes about 0.502, on the same 0 to 1 scale as the alpha it is compared
    // with.
    PutFloat(image, 20, static_cast<float>(model.alphaRef) / 255.0f);
    return image;
}

const char* const kGlslMatricesBlock = R"(layout(std140) uniform ModelViewProjectionConstantBuffer
{
    mat4 worldmat;
    mat4 worldviewmat;
    mat4 worldviewprojmat;
};
)";

const char* const kGlslVertexMaterialBlock = R"(layout(std140) uniform VertexMaterialConstantBuffer
{
    uint lightingenable;
    uint fogenable;
    float fogstart;
    float rcpfogrange;
};
)";

const char* const kGlslLightingBlock = R"(struct BuiltinLight
{
    vec4 posrange;
    vec4 colour;
};
layout(std140) uniform LightingConstantBuffer
{
    vec4 ambientcol;
    BuiltinLight m_dirlights[8];
    BuiltinLight m_pointlights[8];
};
)";

const char* const kGlslPixelMaterialBlock = R"(layout(std140) uniform PixelMaterialConstantBuffer
{
    uint pfogenable;
    float fogcol_r;
    float fogcol_g;
    float fogcol_b;
    uint alphatestenable;
    float alpharef;
    vec2 pad;
};
)";

// Slots are counted per stage, which is why slot 0 appears twice. The names must match the block
// names in the GLSL text above.
const std::array<BuiltinBufferBinding, 4> kBuiltinBufferBindings = {{
    {"ModelViewProjectionConstantBuffer", runner::host::ShaderStage::Vertex, 0},
    {"VertexMaterialConstantBuffer", runner::host::ShaderStage::Vertex, 1},
    {"LightingConstantBuffer", runner::host::ShaderStage::Vertex, 2},
    {"PixelMaterialConstantBuffer", runner::host::ShaderStage::Pixel, 0},
}};

}  // namespace runner
