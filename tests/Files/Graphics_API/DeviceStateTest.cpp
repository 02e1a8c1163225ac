// The device state model without a device: value maps, the render-state id table with its
// rebuild flags, defaults, the saved copy, the lighting writers and the byte images of the
// built-in constant buffers.
#include "Files/Code/GameFormat.h"
#include "Files/Graphics_API/WinMetro/BuiltinConstantBuffers.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace device_state_test
{

using namespace runner;

namespace
{

// Drives state setters that record values and raise rebuild bits, and checks builder functions
// that turn recorded values into bytes. The fixture tests share one global state model and
// g_version2, so both are reset before and after each test and no value leaks into the next. Each
// of those tests calls setters and then reads the model, the lighting record or the rebuild flags.
// Exact flag comparisons only hold when nothing else has raised a bit since the last reset. The
// plain tests pass everything as arguments or local records, so they need no fixture.
class DeviceStateModel : public testing::Test
{
protected:
    void SetUp() override
    {
        GR_D3D_ResetStateModel();
        g_version2 = false;
    }
    void TearDown() override
    {
        GR_D3D_ResetStateModel();
        g_version2 = false;
    }
};

// The offset is in bytes and is not checked, so offset + 4 must not exceed N. Copying the bytes
// avoids the aliasing and alignment trouble of casting the byte pointer to a float pointer.
template <size_t N>
float FloatAt(const std::array<std::byte, N>& image, size_t offset)
{
    float f = 0.0f;
    std::memcpy(&f, image.data() + offset, sizeof f);
    return f;
}

// For the switch words: they are stored as 32-bit integers, and a 1 read through FloatAt would
// come out as a tiny denormal, not 1.0.
template <size_t N>
uint32_t UIntAt(const std::array<std::byte, N>& image, size_t offset)
{
    uint32_t u = 0;
    std::memcpy(&u, image.data() + offset, sizeof u);
    return u;
}

}  // namespace

TEST(DeviceStateValueMaps, OutOfRangeValuesBecomeSafeCodes)
{
    struct Case
    {
        int32_t value;
        int32_t colour;
        int32_t alpha;
        int32_t comparison;
        int32_t stencil;
    };
    // The alpha column differs from the colour column at 3, 4, 9 and 10, which become 5, 6, 7 and
    // 8, because Direct3D does not accept colour factors for the alpha channel. Gaps such as 12
    // and values past either end fall back to 1 for blends and stencil operations, and to 8 for
    // comparisons. So 9 is a valid blend but already out of range for the other two maps.
    const Case cases[] = {
        {0, 1, 1, 8, 1},  {1, 1, 1, 1, 1},    {2, 2, 2, 2, 2},    {3, 3, 5, 3, 3},
        {4, 4, 6, 4, 4},  {5, 5, 5, 5, 5},    {6, 6, 6, 6, 6},    {7, 7, 7, 7, 7},
        {8, 8, 8, 8, 8},  {9, 9, 7, 8, 1},    {10, 10, 8, 8, 1},  {11, 11, 11, 8, 1},
        {12, 1, 1, 8, 1}, {14, 14, 14, 8, 1}, {15, 15, 15, 8, 1}, {16, 1, 1, 8, 1},
        {-3, 1, 1, 8, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        EXPECT_EQ(MapColourBlend(c.value), c.colour);
        EXPECT_EQ(MapAlphaBlend(c.value), c.alpha);
        EXPECT_EQ(MapComparison(c.value), c.comparison);
        EXPECT_EQ(MapStencilOp(c.value), c.stencil);
    }
}

TEST_F(DeviceStateModel, EachRenderStateIdWritesItsFieldAndFlag)
{
    struct Case
    {
        int id;
        int32_t value;
        uint32_t flags;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        bool (*check)(const D3DStateModel&);
    };
    // Values are stored as given, without the maps above: id 7 keeps 10. Id 4 is the exception
    // here, with 5 stored as 1. Ids 17 and 18 take the bit pattern of a float in the integer
    // argument, hence the bit_cast. Id 13 raises two flags because both material buffers carry the
    // fog switch. Id 1 has a test of its own, since its effect depends on g_version2.
    const Case cases[] = {
        {2, 1, kRebuildRasterizer, [](const D3DStateModel& m) { return m.fillMode == 1; }},
        {4, 5, kRebuildDepthStencil, [](const D3DStateModel& m) { return m.depthWrite == 1; }},
        {5, 1, kRebuildPixelMaterial,
         [](const D3DStateModel& m) { return m.alphaTestEnable == 1; }},
        {6, 9, kRebuildBlend, [](const D3DStateModel& m) { return m.colourSrcBlend == 9; }},
        {7, 10, kRebuildBlend, [](const D3DStateModel& m) { return m.colourDestBlend == 10; }},
        {8, 2, kRebuildRasterizer, [](const D3DStateModel& m) { return m.cullMode == 2; }},
        {9, 3, kRebuildDepthStencil, [](const D3DStateModel& m) { return m.depthFunc == 3; }},
        {10, 77, kRebuildPixelMaterial, [](const D3DStateModel& m) { return m.alphaRef == 77; }},
        {12, 1, kRebuildBlend, [](const D3DStateModel& m) { return m.blendEnable == 1; }},
        {13, 1, kRebuildPixelMaterial | kRebuildVertexMaterial,
         [](const D3DStateModel& m) { return m.fogEnable == 1; }},
        {15, 0x112233, kRebuildPixelMaterial,
         [](const D3DStateModel& m) { return m.fogColour == 0x112233; }},
        {17, std::bit_cast<int32_t>(3.5f), kRebuildVertexMaterial,
         [](const D3DStateModel& m) { return m.fogStart == 3.5f; }},
        {18, std::bit_cast<int32_t>(9.0f), kRebuildVertexMaterial,
         [](const D3DStateModel& m) { return m.fogEnd == 9.0f; }},
        {21, 1, kRebuildVertexMaterial, [](const D3DStateModel& m) { return m.lighting == 1; }},
        {24, 5, kRebuildBlend, [](const D3DStateModel& m) { return m.colourWriteMask == 5; }},
        {25, 1, kRebuildDepthStencil, [](const D3DStateModel& m) { return m.stencilEnable == 1; }},
        {26, 3, kRebuildDepthStencil, [](const D3DStateModel& m) { return m.stencilFailOp == 3; }},
        {27, 4, kRebuildDepthStencil,
         [](const D3DStateModel& m) { return m.stencilDepthFailOp == 4; }},
        {28, 6, kRebuildDepthStencil, [](const D3DStateModel& m) { return m.stencilPassOp == 6; }},
        {29, 2, kRebuildDepthStencil, [](const D3DStateModel& m) { return m.stencilFunc == 2; }},
        {30, 9, kRebuildDepthStencil, [](const D3DStateModel& m) { return m.stencilRef == 9; }},
        {31, 0xF0, kRebuildDepthStencil,
         [](const D3DStateModel& m) { return m.stencilReadMask == 0xF0; }},
        {32, 0x0F, kRebuildDepthStencil,
         [](const D3DStateModel& m) { return m.stencilWriteMask == 0x0F; }},
        {34, 7, kRebuildBlend, [](const D3DStateModel& m) { return m.alphaSrcBlend == 7; }},
        {35, 8, kRebuildBlend, [](const D3DStateModel& m) { return m.alphaDestBlend == 8; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        // Without this reset the bits of earlier cases could still be set, and the exact
        // comparison of the flags would fail.
        GR_D3D_ResetStateModel();
        GR_D3D_SetRenderState(c.id, c.value);
        EXPECT_TRUE(c.check(GR_D3D_GetStateModel()));
        EXPECT_EQ(GR_D3D_GetRebuildFlags(), c.flags);
    }
    // Ids without a device effect change nothing.
    for (int id : {0, 3, 11, 14, 16, 19, 20, 22, 23, 33, 36, 99})
    {
        SCOPED_TRACE(testing::Message() << "id " << id);
        GR_D3D_ResetStateModel();
        GR_D3D_SetRenderState(id, 1);
        EXPECT_EQ(GR_D3D_GetRebuildFlags(), 0u);
    }
}

TEST_F(DeviceStateModel, DepthEnableSwitchesDepthWriteOnlyWithoutTheNewFormatFlag)
{
    GR_D3D_SetRenderState(1, 1);
    EXPECT_EQ(GR_D3D_GetStateModel().depthEnable, 1);
    EXPECT_EQ(GR_D3D_GetStateModel().depthWrite, 1);
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), kRebuildDepthStencil);
    GR_D3D_SetRenderState(1, 0);
    EXPECT_EQ(GR_D3D_GetStateModel().depthWrite, 0);

    // With the flag set, id 1 must leave depthWrite alone. The step above left it at 0, so id 4
    // turns it on first; only then does switching depth off show that the 1 survives.
    g_version2 = true;
    GR_D3D_SetRenderState(4, 1);
    GR_D3D_SetRenderState(1, 0);
    EXPECT_EQ(GR_D3D_GetStateModel().depthEnable, 0);
    EXPECT_EQ(GR_D3D_GetStateModel().depthWrite, 1);
}

TEST_F(DeviceStateModel, DefaultStatesFlagEveryObjectAndBothMaterials)
{
    GR_D3D_SetDefaultStates();
    const D3DStateModel& m = GR_D3D_GetStateModel();
    EXPECT_EQ(m.colourSrcBlend, 2);
    EXPECT_EQ(m.colourDestBlend, 1);
    EXPECT_EQ(m.alphaSrcBlend, 2);
    EXPECT_EQ(m.alphaDestBlend, 1);
    EXPECT_EQ(m.cullMode, 0);
    EXPECT_EQ(m.lighting, 1);
    EXPECT_EQ(m.blendEnable, 0);
    EXPECT_EQ(m.depthEnable, 1);
    EXPECT_EQ(m.fillMode, 3);
    // Bits 1 to 13 and no others. The comparison is exact, so a newly added rebuild bit that the
    // defaults also raise has to be added here.
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), 0x3FFEu);
}

TEST_F(DeviceStateModel, SamplerChangesFlagOnlyStagesWithATexture)
{
    // State 4 is the mip filter. The value is recorded even though stage 3 has no texture; only
    // the flag is held back.
    GR_D3D_SetSamplerState(3, 4, 2);
    EXPECT_EQ(GR_D3D_GetStateModel().mipFilter[3], 2);
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), 0u);
    // Binding raises the stage's flag by itself, so a sampler value set while the stage was empty
    // is still picked up.
    GR_D3D_SetStageTextureBound(3, true);
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), kRebuildSampler0 << 3);
    GR_D3D_ResetStateModel();
    GR_D3D_SetStageTextureBound(5, true);
    GR_D3D_SetStageTextureBound(5, false);
    GR_D3D_SetStageTextureBound(6, true);
    GR_D3D_ResetStateModel();
    // Stage 6 is bound again after the reset, so the sampler change below applies to a stage with
    // a texture. The final exact comparison also shows that the bit of stage 5 did not outlive the
    // reset and that stage 8, one past the last, raised nothing.
    GR_D3D_SetStageTextureBound(6, true);
    GR_D3D_SetSamplerState(6, 8, 4);
    GR_D3D_SetSamplerState(6, 9, 1);  // not a device sampler state
    GR_D3D_SetSamplerState(8, 0, 1);
    EXPECT_EQ(GR_D3D_GetStateModel().maxAnisotropy[6], 4);
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), kRebuildSampler0 << 6);
}

TEST_F(DeviceStateModel, RestoreBringsBackTheSavedCopyAndFlagsStates)
{
    GR_D3D_SetRenderState(8, 2);
    // The copy holds cullMode 2 and blendEnable 0. Both are changed afterwards, so the restore has
    // to undo one value set before the save and one never touched before it.
    GR_D3D_SaveStateModel();
    GR_D3D_SetRenderState(8, 1);
    GR_D3D_SetRenderState(12, 1);
    GR_D3D_RestoreStateModel();
    EXPECT_EQ(GR_D3D_GetStateModel().cullMode, 2);
    EXPECT_EQ(GR_D3D_GetStateModel().blendEnable, 0);
    EXPECT_EQ(GR_D3D_GetRebuildFlags() & 0x3FFEu, 0x3FFEu);
    // Restoring does not flag the matrices or the lighting, so the mask used above must not
    // overlap those two bits.
    EXPECT_EQ(GR_D3D_GetRebuildFlags() & (kRebuildMatrices | kRebuildLighting), 0u);
}

TEST_F(DeviceStateModel, LightWritersFillTheRecordAndFlagTheLightingBuffer)
{
    GR_D3D_SetPointLight(2, 1.0f, 2.0f, 3.0f, 50.0f, 0x0000FF);
    // Writes the same light again as another kind: kind, vector and colour are replaced, and the
    // range stays. A directional light keeps its direction in the position field.
    GR_D3D_SetDirectionalLight(2, 0.0f, 0.0f, 1.0f, 0x00FF00);
    GR_D3D_SetLightEnable(2, true);
    GR_D3D_SetAmbientLight(0xFF336699);
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), kRebuildLighting);
    const LightingRecord& rec = GR_D3D_GetLightingRecord();
    const LightRecord& light = rec.lights[2];
    EXPECT_EQ(light.kind, kLightDirectional);
    EXPECT_EQ(light.position, (std::array<float, 3>{0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(light.range, 50.0f);  // kept from the point light
    EXPECT_EQ(light.colour, (std::array<float, 4>{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(light.enabled, 1);
    // Colours hold red in the low byte: 0xFF336699 gives red 0x99 (0.6) and blue 0x33 (0.2).
    EXPECT_FLOAT_EQ(rec.ambient[0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(rec.ambient[2], 0x33 / 255.0f);
    EXPECT_EQ(rec.ambient[3], 1.0f);

    GR_D3D_ResetStateModel();
    // Valid light indices are 0 to 7; 8 and -1 must be ignored without raising a flag.
    GR_D3D_SetPointLight(8, 1, 1, 1, 1, 0);
    GR_D3D_SetDirectionalLight(-1, 1, 1, 1, 0);
    GR_D3D_SetLightEnable(8, true);
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), 0u);
}

TEST(BuiltinConstantBuffers, VertexMaterialHoldsSwitchesFogStartAndReciprocalRange)
{
    struct Case
    {
        float start;
        float end;
        float rcp;
    };
    // The reciprocal is 1 / (end - start): 1 / (6 - 2) = 0.25. An empty range would divide by zero
    // and a reversed one would give -0.25, so both use 1.
    const Case cases[] = {{2.0f, 6.0f, 0.25f}, {5.0f, 5.0f, 1.0f}, {6.0f, 2.0f, 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        D3DStateModel m;
        m.lighting = 1;
        m.fogEnable = 0;
        m.fogStart = c.start;
        m.fogEnd = c.end;
        const auto image = BuildVertexMaterialBuffer(m);
        EXPECT_EQ(UIntAt(image, 0), 1u);
        EXPECT_EQ(UIntAt(image, 4), 0u);
        EXPECT_EQ(FloatAt(image, 8), c.start);
        EXPECT_EQ(FloatAt(image, 12), c.rcp);
    }
}

TEST(BuiltinConstantBuffers, PixelMaterialHoldsFogColourRedFirstAndAlphaReference)
{
    D3DStateModel m;
    m.fogEnable = 1;
    m.fogColour = 0x00FF8000;  // blue 255, green 128, red 0
    m.alphaTestEnable = 1;
    m.alphaRef = 51;
    const auto image = BuildPixelMaterialBuffer(m);
    EXPECT_EQ(UIntAt(image, 0), 1u);
    EXPECT_EQ(FloatAt(image, 4), 0.0f);
    EXPECT_FLOAT_EQ(FloatAt(image, 8), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(FloatAt(image, 12), 1.0f);
    EXPECT_EQ(UIntAt(image, 16), 1u);
    // The reference is scaled from a byte to 0..1: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(FloatAt(image, 20), 0.2f);
    EXPECT_EQ(UIntAt(image, 24), 0u);
    EXPECT_EQ(UIntAt(image, 28), 0u);
}

TEST(BuiltinConstantBuffers, LightingFillsTheSlotOfEachEnabledLightsKind)
{
    LightingRecord rec;
    rec.ambient = {0.1f, 0.2f, 0.3f, 1.0f};
    rec.lights[0] = {{1.0f, 0.5f, 0.25f, 1.0f}, {0.0f, 0.0f, 1.0f}, 0.0f, kLightDirectional, 1};
    rec.lights[3] = {{0.0f, 1.0f, 0.0f, 1.0f}, {10.0f, 20.0f, 30.0f}, 100.0f, kLightPoint, 1};
    // Disabled, but with non-zero data, so a builder that ignored the enabled field would show up
    // in the point slots.
    rec.lights[5] = {{1.0f, 1.0f, 1.0f, 1.0f}, {4.0f, 5.0f, 6.0f}, 7.0f, kLightPoint, 0};
    const auto image = BuildLightingBuffer(rec);
    // 16 bytes of ambient colour, then 8 directional and 8 point slots of 32 bytes each: 16 + 256
    // + 256 = 528. The point slots therefore start at 272.
    ASSERT_EQ(image.size(), 528u);
    EXPECT_EQ(FloatAt(image, 0), 0.1f);
    EXPECT_EQ(FloatAt(image, 12), 1.0f);
    // Reads one slot as eight floats: the vector, a fourth value that is the range for point
    // lights and 0 for directional ones, then the colour.
    auto slot = [&](size_t base, size_t i) {
        std::array<float, 8> s{};
        for (size_t k = 0; k < 8; ++k)
        {
            s[k] = FloatAt(image, base + i * 32 + k * 4);
        }
        return s;
    };
    using Slot = std::array<float, 8>;
    const Slot unused = {0, 1, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(slot(16, 0), (Slot{0, 0, 1, 0, 1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(slot(272, 0), unused);
    // Lights keep their own index and are not packed together: point light 3 fills point slot 3
    // and leaves directional slot 3 unused.
    EXPECT_EQ(slot(16, 3), unused);
    EXPECT_EQ(slot(272, 3), (Slot{10, 20, 30, 100, 0, 1, 0, 1}));
    EXPECT_EQ(slot(16, 5), unused);  // disabled: both slots unused
    EXPECT_EQ(slot(272, 5), unused);
    EXPECT_EQ(slot(272, 7), unused);
}

TEST(BuiltinConstantBuffers, MatricesHoldWorldWorldViewAndTheProductWithProjection)
{
    // Each matrix gets one recognisable element, and the world-view matrix is deliberately not
    // derived from the world matrix. Had the builder multiplied the world matrix into the product
    // again, element 12 would be 5 x 2 = 10 and not 0.
    Matrix world = kMatrixIdentity;
    world[12] = 5.0f;
    Matrix worldView = kMatrixIdentity;
    worldView[13] = 7.0f;
    Matrix projection = kMatrixIdentity;
    projection[0] = 2.0f;
    const auto image = BuildMatricesBuffer(world, worldView, projection);
    // Three matrices of 16 floats, 64 bytes each, so they start at 0, 64 and 128.
    ASSERT_EQ(image.size(), 192u);
    EXPECT_EQ(FloatAt(image, 12 * 4), 5.0f);
    EXPECT_EQ(FloatAt(image, 64 + 13 * 4), 7.0f);
    EXPECT_EQ(FloatAt(image, 128 + 0 * 4), 2.0f);   // the scale of the projection
    EXPECT_EQ(FloatAt(image, 128 + 13 * 4), 7.0f);  // world-view's translation, not scaled
    EXPECT_EQ(FloatAt(image, 128 + 12 * 4), 0.0f);
    EXPECT_EQ(FloatAt(image, 128 + 15 * 4), 1.0f);
}

}  // namespace device_state_test
