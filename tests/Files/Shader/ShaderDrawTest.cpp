// Game shaders on the device: a shader from a SHDR entry draws with its uniforms and samplers,
// through the layouts of built-in and custom vertex formats, and still does after the device is
// rebuilt.
#include "Files/Graphics_API/GraphicsTestSupport.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"
#include "Files/Shader/ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace shader_draw_test
{

using namespace gfxtest;
using namespace shadertest;

namespace
{

// Texture bytes red 0xFF, green 0x80, blue 0: the colour word 0xFF0080FF.
constexpr uint32_t kOrange = 0xFF0080FF;
// What the shader makes of it: tint (0, 1, 1, 1), mask red 1, plus red 64 from u_pairs[2].
constexpr uint32_t kShaded = 0xFF008040;

class ShaderDraw : public GraphicsTest
{
protected:
    void TearDown() override
    {
        Shader_Request(nullptr);
        Shader_Apply();
        Shader_FreeAll();
        GR_D3D_FreeShaders();
        GraphicsTest::TearDown();
    }

    // Loads one game shader, binds it and sets its uniforms; false when it did not build.
    bool BindGameShader(const char* pixelText = kPixelGlsl)
    {
        wadgen::ShdrData data;
        data.entries.push_back(GameShader("draw"));
        data.entries.back()->sources[3] = pixelText;
        file_ = std::make_unique<ShaderFile>(data);
        if (!file_->Load().ok())
        {
            return false;
        }
        CShaderResource* r = Shader_Get(0);
        EXPECT_FALSE(r->hasError) << r->errorText;
        if (r->hasError)
        {
            return false;
        }
        Shader_Request(r);
        Shader_Apply();
        EXPECT_TRUE(GR_D3D_SetShaderUniformFloats(GR_D3D_GetShaderUniform(r, "u_tint"), 4,
                                                  {0.0, 1.0, 1.0, 1.0}));
        const float pairs[] = {0, 0, 0, 0, 64.0f / 255.0f, 0};
        EXPECT_TRUE(GR_D3D_SetShaderUniformF(GR_D3D_GetShaderUniform(r, "u_pairs"), pairs));
        EXPECT_TRUE(GR_D3D_SetShaderUniformFloats(GR_D3D_GetShaderUniform(r, "u_offset"), 2,
                                                  {4.0, 4.0, 0.0, 0.0}));
        return true;
    }

    // The base texture and the mask (red 0xFF) at stage 1.
    void MakeTextures()
    {
        const uint32_t orange = kOrange;
        base_ = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(1, 1, std::span(&orange, 1)));
        const uint32_t red = kRed;
        mask_ = GR_Texture_GetCTexture(GR_Texture_CreateFromPixels(1, 1, std::span(&red, 1)));
        ASSERT_NE(base_, nullptr);
        ASSERT_NE(mask_, nullptr);
        GR_D3D_SetTexture(1, mask_);
    }

    std::unique_ptr<ShaderFile> file_;
    CTexture* base_ = nullptr;
    CTexture* mask_ = nullptr;
};

}  // namespace

TEST_F(ShaderDraw, GameShaderDrawsWithItsUniformsAndSamplersAndSurvivesARebuild)
{
    MakeTextures();
    ASSERT_TRUE(BindGameShader());
    // The quad is drawn at 0..8 and moved by u_offset in the vertex stage.
    rect24(base_, 0, 0, 8, 8, kWhite);
    VertexBatch_Flush();
    expectRect(frame(), 4, 4, 12, 12, kShaded, kBlack);

    GR_D3D_EndScene();
    GR_D3D_RecreateDevice();
    ASSERT_TRUE(GR_BeginFrame());
    GR_D3D_Clear(kBlack, 1.0f, 0, kClearColour | kClearDepthStencil | kClearAll);
    GR_D3D_SetTexture(1, mask_);
    // Nothing is set again: the values set before the rebuild are still in effect.
    EXPECT_EQ(Shader_GetBound(), Shader_Get(0));
    rect24(base_, 0, 0, 8, 8, kWhite);
    VertexBatch_Flush();
    expectRect(frame(), 4, 4, 12, 12, kShaded, kBlack);
}

// A clear of part of the target draws its quad without the game shader, which stays bound for the
// draws that follow.
TEST_F(ShaderDraw, APartialClearDrawsWithoutTheGameShader)
{
    MakeTextures();
    ASSERT_TRUE(BindGameShader());
    GR_SetViewport(2, 3, 6, 5);
    GR_D3D_Clear(kGreen, 1.0f, 0, kClearColour | kClearDepthStencil | kClearAll);
    GR_SetViewport(0, 0, 16, 16);
    expectRect(frame(), 2, 3, 8, 8, kGreen, kBlack);

    EXPECT_EQ(Shader_GetBound(), Shader_Get(0));
    EXPECT_FALSE(Shader_ChangePending());
    rect24(base_, 0, 0, 8, 8, kWhite);
    VertexBatch_Flush();
    const auto px = frame();
    EXPECT_EQ(at(px, 4, 4), kShaded) << "the game shader draws again";
    EXPECT_EQ(at(px, 3, 3), kGreen);
}

// The pixel stage's buffer declared as a uniform block of the same name: uploaded whole.
TEST_F(ShaderDraw, ABufferNamedAsAUniformBlockIsSentAsTheBlock)
{
    const char* blockPixel = R"(#version 330 core
in vec2 v_uv;
layout(std140) uniform PixelUniforms
{
    vec4 u_tint;
    vec2 u_pairs[3];
};
uniform sampler2D kf_BaseTexture;
uniform sampler2D u_mask;
out vec4 colour;
void main()
{
    colour = texture(kf_BaseTexture, v_uv) * u_tint * texture(u_mask, v_uv).r +
             vec4(u_pairs[2], 0.0, 0.0);
}
)";
    MakeTextures();
    ASSERT_TRUE(BindGameShader(blockPixel));
    EXPECT_TRUE(Shader_GetBoundShader()->buffers[1].buffer);
    EXPECT_FALSE(Shader_GetBoundShader()->buffers[0].buffer);
    rect24(base_, 0, 0, 8, 8, kWhite);
    VertexBatch_Flush();
    expectRect(frame(), 4, 4, 12, 12, kShaded, kBlack);
    // A built-in draw in between rebinds the built-in buffers; the block is bound again after.
    Shader_Request(nullptr);
    Shader_Apply();
    rect16(0, 12, 2, 14, kGreen);
    Shader_Request(Shader_Get(0));
    Shader_Apply();
    rect24(base_, 0, 0, 8, 8, kWhite);
    VertexBatch_Flush();
    const auto px = frame();
    EXPECT_EQ(at(px, 0, 12), kGreen);
    EXPECT_EQ(at(px, 8, 8), kShaded);
}

TEST_F(ShaderDraw, CustomFormatsFeedTheShaderInputsBySemantic)
{
    MakeTextures();
    ASSERT_TRUE(BindGameShader());
    // Position, colour, texcoord: the inputs at other offsets than in format 24.
    ASSERT_TRUE(VertexFormat_Begin());
    VertexFormat_Add(kVertexTypeFloat3, kUsagePosition);
    VertexFormat_Add(kVertexTypeColour, kUsageColour);
    VertexFormat_Add(kVertexTypeFloat2, kUsageTexCoord);
    const int32_t format = VertexFormat_End();
    struct V
    {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    static_assert(sizeof(V) == 24);
    auto* v = static_cast<V*>(VertexBatch_Alloc(4, base_, static_cast<uint32_t>(format), 6));
    const V corners[] = {{0, 0, 0, kWhite, 0, 0}, {4, 0, 0, kWhite, 1, 0}, {0, 4, 0, kWhite, 0, 1},
                         {4, 0, 0, kWhite, 1, 0}, {4, 4, 0, kWhite, 1, 1}, {0, 4, 0, kWhite, 0, 1}};
    std::copy(std::begin(corners), std::end(corners), v);
    VertexBatch_Flush();
    expectRect(frame(), 4, 4, 8, 8, kShaded, kBlack);
    VertexFormat_Delete(static_cast<uint32_t>(format));
}

TEST_F(ShaderDraw, AFormatWithoutTheShaderInputsDrawsNothing)
{
    MakeTextures();
    ASSERT_TRUE(BindGameShader());
    DebugLog log;
    // No texture coordinates: no layout, made once and found again for the second draw.
    for (int i = 0; i < 2; ++i)
    {
        rect16(0, 0, 16, 16, kWhite);
        VertexBatch_Flush();
    }
    expectRect(frame(), 0, 0, 0, 0, kBlack, kBlack);
    EXPECT_EQ(log.Text(),
              "Could not generate input layout (is there a mismatch between your shader and "
              "vertex format?)\n"
              "Draw failed due to invalid input layout\n"
              "Draw failed due to invalid input layout\n");
    // Without the game shader the built-in shaders draw again.
    Shader_Request(nullptr);
    Shader_Apply();
    rect16(0, 0, 16, 16, kGreen);
    VertexBatch_Flush();
    expectRect(frame(), 0, 0, 16, 16, kGreen, kBlack);
}

TEST_F(ShaderDraw, NoPairTheCompilerAcceptsMakesTheStageIncompatible)
{
    wadgen::ShdrData data;
    wadgen::ShaderData badVertex = GameShader("badvertex");
    badVertex.sources[2] = "#version 330 core\nvoid main() { nonsense; }\n";
    data.entries.push_back(badVertex);
    wadgen::ShaderData badPixel = GameShader("badpixel");
    badPixel.sources[3] = "#version 330 core\nvoid main() { nonsense; }\n";
    data.entries.push_back(badPixel);
    ShaderFile file(data);
    ASSERT_TRUE(file.Load().ok());
    EXPECT_EQ(Shader_Get(0)->errorText, "Vertex shader not compatible with this device");
    EXPECT_EQ(Shader_Get(0)->errorStage, 0);
    EXPECT_EQ(Shader_Get(1)->errorText, "Pixel shader not compatible with this device");
    EXPECT_EQ(Shader_Get(1)->errorStage, 1);
}

TEST_F(ShaderDraw, BuiltinShadersDrawCustomFormatsByTheirUsageMask)
{
    // Position (two floats) and colour: usage mask 6, the position-and-colour pair.
    ASSERT_TRUE(VertexFormat_Begin());
    VertexFormat_Add(kVertexTypeFloat2, kUsagePosition);
    VertexFormat_Add(kVertexTypeColour, kUsageColour);
    const int32_t format = VertexFormat_End();
    struct V
    {
        float x, y;
        uint32_t colour;
    };
    auto* v = static_cast<V*>(VertexBatch_Alloc(4, nullptr, static_cast<uint32_t>(format), 6));
    const V corners[] = {{2, 2, kBlue}, {6, 2, kBlue}, {2, 6, kBlue},
                         {6, 2, kBlue}, {6, 6, kBlue}, {2, 6, kBlue}};
    std::copy(std::begin(corners), std::end(corners), v);
    VertexBatch_Flush();
    expectRect(frame(), 2, 2, 6, 6, kBlue, kBlack);

    // A normal alone (mask 8) names no built-in pair: nothing is drawn.
    ASSERT_TRUE(VertexFormat_Begin());
    VertexFormat_Add(kVertexTypeFloat3, kUsageNormal);
    const int32_t odd = VertexFormat_End();
    std::memset(VertexBatch_Alloc(4, nullptr, static_cast<uint32_t>(odd), 3), 0xFF, 36);
    VertexBatch_Flush();
    expectRect(frame(), 2, 2, 6, 6, kBlue, kBlack);
    VertexFormat_Delete(static_cast<uint32_t>(format));
    VertexFormat_Delete(static_cast<uint32_t>(odd));
}

}  // namespace shader_draw_test
