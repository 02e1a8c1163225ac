// The SHDR reader and the shader table without a device: records, reflection tables, uniform
// and sampler handles, uniform packing into the shadow copies, binding and compile errors.
#include "Files/Code/AssetNames.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/Lights.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Run/ErrorReporting.h"
#include "Files/Run/LoaderTestSupport.h"
#include "Files/Shader/ShaderTestSupport.h"
#include "Platform/Console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace shader_load_test
{

using namespace runner;
using namespace shadertest;

namespace
{

// Builds small shader chunks in memory, loads them through the real reader and checks what lands
// in the record table, the shader pairs and their shadow buffers, with no graphics device present.
// A test wraps its data in a ShaderFile and calls Load, and then looks up records by index. Work
// on uniforms needs a fixed order: Shader_Request names the shader, Shader_Apply binds it, and the
// setters then write to whatever is bound. Records, pairs, matrices and error flags are globals,
// so the fixture resets them around a test. The damage tests patch single words of a valid chunk
// and load the result.
class Shaders : public testing::Test
{
protected:
    void SetUp() override
    {
        // Both flags are globals, so a value left by an earlier test would carry over into this
        // one.
        g_errorSuppressed = false;
        g_errorPending = false;
        // The apply test expects identity matrices, which holds only if nothing set by an earlier
        // test remains.
        GR_D3D_ResetMatrices();
    }
    void TearDown() override
    {
        // Records and shader pairs sit in separate tables. A reload replaces the records but keeps
        // the pairs, so the pairs need their own call or they would pile up from test to test.
        Shader_FreeAll();
        GR_D3D_FreeShaders();
    }
};

// Reads the floats of a shadow copy.
std::vector<float> Floats(const ShaderConstantBuffer& cb)
{
    // The shadow copy is counted in bytes: the 64-byte pixel buffer gives 16 floats. Copying the
    // bytes avoids reading byte storage through a float pointer.
    std::vector<float> out(cb.shadow.size() / 4);
    std::memcpy(out.data(), cb.shadow.data(), out.size() * 4);
    return out;
}

}  // namespace

// Indexes count the records made, not the places in the file: file places 0, empty and 2 become
// records 0 and 1.
TEST_F(Shaders, RecordsKeepTheEntryFieldsInTableOrder)
{
    wadgen::ShdrData data;
    data.entries.push_back(GameShader("first"));
    data.entries.push_back(std::nullopt);  // skipped: no record
    wadgen::ShaderData extended = GameShader("second");
    extended.type = 1;
    extended.extendedVersion = 2;
    // Block 1 gets three bytes while block 0 stays empty, so a reader that mixed the blocks up
    // would fail the length and emptiness checks below.
    extended.extensionBlocks[1] = {std::byte{1}, std::byte{2}, std::byte{3}};
    extended.extensionData[0] = {std::byte{9}};
    data.entries.push_back(extended);
    ShaderFile file(data);
    ASSERT_TRUE(file.Load().ok());

    ASSERT_EQ(Shader_Count(), 2);
    const CShaderResource* first = Shader_Get(0);
    const CShaderResource* second = Shader_Get(1);
    EXPECT_EQ(first->name, "first");
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(first->type, 4);
    // Texts 2 and 3 are the second vertex and pixel pair that GameShader fills; text 4 was left
    // out there and has to read back as empty.
    EXPECT_EQ(first->sources[2], kVertexGlsl);
    EXPECT_EQ(first->sources[3], kPixelGlsl);
    EXPECT_TRUE(first->sources[4].empty());
    ASSERT_EQ(first->attributeNames.size(), 3u);
    EXPECT_EQ(first->attributeNames[2], "in_TextureCoord");
    EXPECT_TRUE(first->extensions[1].data.empty());

    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(second->type, 1);  // bit 31 is not part of the type
    EXPECT_EQ(second->extensions[1].length, 3);
    ASSERT_EQ(second->extensions[1].data.size(), 3u);
    EXPECT_EQ(second->extensions[1].data[2], std::byte{3});
    EXPECT_TRUE(second->extensions[0].data.empty());
    ASSERT_FALSE(second->extensionData[0].empty());
    EXPECT_EQ(second->extensionData[0][0], std::byte{9});

    EXPECT_TRUE(Shader_Exists(1));
    EXPECT_FALSE(Shader_Exists(2));
    EXPECT_STREQ(Shader_GetName(1), "second");
    // An index just past the end and a negative one both give a placeholder text, so the result
    // can be printed without a null check.
    EXPECT_STREQ(Shader_GetName(2), "<undefined>");
    EXPECT_STREQ(Shader_GetName(-1), "<undefined>");
    EXPECT_EQ(Shader_Find("second"), 1);
    EXPECT_EQ(Shader_Find("Second"), -1);
    // The asset-name lookups see the shader table.
    int kind = -1;
    EXPECT_EQ(Asset_FindByName("second", &kind), 1);
    EXPECT_EQ(kind, kAssetShader);
    EXPECT_STREQ(Asset_GetName(0, kAssetShader), "first");
    // Here an unknown index gives null, unlike the placeholder from Shader_GetName, so a caller
    // has to test for it.
    EXPECT_EQ(Asset_GetName(2, kAssetShader), nullptr);

    // Loading again replaces the records; the shader pairs made before stay.
    const int shaders = GR_D3D_GetShaderCount();
    wadgen::ShdrData one;
    one.entries.push_back(GameShader("again"));
    ShaderFile again(one);
    ASSERT_TRUE(again.Load().ok());
    EXPECT_EQ(Shader_Count(), 1);
    // The single new entry adds one pair to those already counted. The old pairs stay until
    // GR_D3D_FreeShaders, although the records that named them are gone.
    EXPECT_EQ(GR_D3D_GetShaderCount(), shaders + 1);
}

// The tables of both stages are joined into one list per kind, vertex rows first. A pixel row's
// position therefore depends on how many vertex rows precede it, and the checks below rely on that
// shift.
TEST_F(Shaders, ReflectionTablesBecomeTheShaderTables)
{
    wadgen::ShdrData data;
    wadgen::ShaderData s = GameShader("reflect");
    // A pixel uniform of a buffer the blob does not have is dropped; its handle goes to the next.
    s.pixel->uniforms.insert(s.pixel->uniforms.begin() + 1, {"lost", 5, 0, 4, 3, 1, 1, 0});
    s.vertex->inputs.push_back({"normal", 0});  // matched without regard to case
    // A semantic name the reader does not know gets the same code as TEXCOORD and keeps its own
    // index, which gives the pair {4, 2} in the expected list.
    s.vertex->inputs.push_back({"SV_Something", 2});
    data.entries.push_back(s);
    ShaderFile file(data);
    ASSERT_TRUE(file.Load().ok());
    const CShaderResource* r = Shader_Get(0);
    ASSERT_FALSE(r->hasError) << r->errorText;
    const CShader* shader = GR_D3D_GetShader(r->shaderIndex);
    ASSERT_NE(shader, nullptr);

    EXPECT_EQ(shader->vertexReflection.header, 0x11u);
    ASSERT_EQ(shader->vertexReflection.bytecode.size(), 2u);
    EXPECT_EQ(shader->pixelReflection.bytecode[1], std::byte{0xEF});

    ASSERT_EQ(shader->buffers.size(), 2u);
    EXPECT_EQ(shader->buffers[0].stage, 0);
    EXPECT_EQ(shader->buffers[0].size, 400);
    EXPECT_EQ(shader->buffers[1].stage, 1);
    EXPECT_EQ(shader->buffers[1].slot, 1);
    // The shadow copy has the buffer's declared size and starts zeroed, so uniforms nobody has set
    // read as 0.
    EXPECT_EQ(shader->buffers[1].shadow, std::vector<std::byte>(64));

    // Two vertex uniforms plus the two pixel uniforms that remain. "lost" refers to buffer 5 of a
    // blob with one buffer, so it takes no handle and u_pairs gets 3 instead of 4.
    ASSERT_EQ(shader->uniforms.size(), 4u);
    EXPECT_EQ(shader->uniforms[2].name, "u_tint");
    EXPECT_EQ(shader->uniforms[2].bufferIndex, 1);  // pixel buffers follow the vertex buffers
    EXPECT_EQ(shader->uniforms[3].name, "u_pairs");
    EXPECT_EQ(shader->uniforms[3].elements, 3);

    ASSERT_EQ(shader->samplers.size(), 2u);
    EXPECT_EQ(shader->samplers[1].stage, 1);

    struct Input
    {
        int32_t semantic, index;
    };
    // Semantic code and index in blob order: the three standard inputs of VertexBlob and then the
    // two added above. The location is simply the position in this list.
    const Input inputs[] = {{1, 0}, {2, 0}, {4, 0}, {3, 0}, {4, 2}};
    ASSERT_EQ(shader->inputs.size(), std::size(inputs));
    for (size_t i = 0; i < std::size(inputs); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(shader->inputs[i].semantic, inputs[i].semantic);
        EXPECT_EQ(shader->inputs[i].semanticIndex, inputs[i].index);
        EXPECT_EQ(shader->inputs[i].location, i);
    }

    // The built-in names are resolved when the shader is prepared.
    EXPECT_EQ(r->matricesHandle, 0);
    EXPECT_EQ(r->baseTextureSlot, 0);
    // A built-in uniform the shader does not declare keeps the handle -1, which the uniform
    // setters refuse.
    EXPECT_EQ(r->ambientColourHandle, -1);
    EXPECT_EQ(r->lightingEnabledHandle, -1);
}

TEST_F(Shaders, UniformsAndSamplersAreFoundWithTheirPrefixes)
{
    wadgen::ShdrData data;
    data.entries.push_back(GameShader("names"));
    ShaderFile file(data);
    ASSERT_TRUE(file.Load().ok());
    const CShaderResource* r = Shader_Get(0);
    struct Case
    {
        const char* name;
        int uniform;
        int sampler;
    };
    // Uniforms and samplers are separate name spaces, so a name found in one column has -1 in the
    // other. A partial name is not enough: "u_mask" is found but "mask" is not.
    const Case cases[] = {
        {"kf_Matrices", 0, -1},    {"u_offset", 1, -1},  // the blob says "_u_offset"
        {"_u_offset", 1, -1},      {"u_tint", 2, -1},   {"U_tint", -1, -1},  // exact case
        {"kf_BaseTexture", -1, 0}, {"u_mask", -1, 1},  // the blob says "sampler__u_mask"
        {"mask", -1, -1},          {"", -1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GR_D3D_GetShaderUniform(r, c.name), c.uniform);
        EXPECT_EQ(GR_D3D_GetShaderSampler(r, c.name), c.sampler);
    }
    // A null shader or a null name counts as not found, so callers may pass on a failed lookup
    // unchecked.
    EXPECT_EQ(GR_D3D_GetShaderUniform(nullptr, "u_tint"), -1);
    EXPECT_EQ(GR_D3D_GetShaderUniform(r, nullptr), -1);
    EXPECT_EQ(GR_D3D_GetShaderSampler(r, nullptr), -1);
}

// A float2 array is given as tightly packed floats, but each element begins on a 16-byte register.
// The three elements of u_pairs start at bytes 16, 32 and 48, and as the last one takes only 8
// bytes the array spans 40.
TEST_F(Shaders, ShortVectorArraysStartEachElementOnARegister)
{
    wadgen::ShdrData data;
    data.entries.push_back(GameShader("pack"));
    ShaderFile file(data);
    ASSERT_TRUE(file.Load().ok());
    CShaderResource* r = Shader_Get(0);
    Shader_Request(r);
    // The request alone does not bind anything; the uniform setters work on the bound shader, so
    // the apply has to come before them.
    Shader_Apply();
    CShader* s = Shader_GetBoundShader();
    ASSERT_NE(s, nullptr);
    const int pairs = GR_D3D_GetShaderUniform(r, "u_pairs");
    ShaderConstantBuffer& cb = s->buffers[1];

    const float six[] = {1, 2, 3, 4, 5, 6};
    // Cleared by hand so that the check after the call shows what this one call did.
    cb.dirty = false;
    EXPECT_TRUE(GR_D3D_SetShaderUniformF(pairs, six));
    EXPECT_TRUE(cb.dirty);
    std::vector<float> want(16, 0.0f);
    // Byte 16 is float 4, so the pairs land at floats 4 and 5, 8 and 9, 12 and 13. The two floats
    // after each pair are padding and stay 0.
    want[4] = 1, want[5] = 2, want[8] = 3, want[9] = 4, want[12] = 5, want[13] = 6;
    EXPECT_EQ(Floats(cb), want);

    DebugLog log;
    const float eight[] = {9, 9, 9, 9, 9, 9, 9, 9};
    cb.dirty = false;
    // True here means that the handle was good, not that data was stored. Eight floats exceed the
    // six that three float2 elements hold, so the call logs a line and leaves both the shadow copy
    // and the dirty flag alone.
    EXPECT_TRUE(GR_D3D_SetShaderUniformF(pairs, eight));
    const float one[] = {7};
    // One float does not fill even a single float2 element, and is refused in the same way.
    EXPECT_TRUE(GR_D3D_SetShaderUniformF(pairs, one));
    EXPECT_EQ(Floats(cb), want);
    EXPECT_FALSE(cb.dirty);
    EXPECT_EQ(log.Text(),
              "Trying to set too much data for shader uniform u_pairs...\n"
              "Trying to set too little data for shader uniform u_pairs...\n");

    // Five floats: two whole elements and the odd one in the third register.
    const float five[] = {1, 2, 3, 4, 5};
    EXPECT_TRUE(GR_D3D_SetShaderUniformF(pairs, five));
    // The 6 is left over from the first call: the fifth value goes to float 12 and nothing writes
    // float 13. A half-given element is not padded with zero.
    want[12] = 5, want[13] = 6;
    EXPECT_EQ(Floats(cb), want);

    // A plain vector takes the values as they come, cut to its size.
    const int tint = GR_D3D_GetShaderUniform(r, "u_tint");
    // The count 3 keeps the fourth value out, so float 3 still holds its initial 0 and not 99.
    EXPECT_TRUE(GR_D3D_SetShaderUniformFloats(tint, 3, {0.5, 0.25, 2, 99}));
    EXPECT_EQ(Floats(cb)[0], 0.5f);
    EXPECT_EQ(Floats(cb)[2], 2.0f);
    EXPECT_EQ(Floats(cb)[3], 0.0f);
    // The values are cut towards zero, 1.9 to 1 and -1.9 to -1, and stored as 32-bit integers.
    // That is why they are copied out as ints below instead of going through Floats.
    EXPECT_TRUE(GR_D3D_SetShaderUniformInts(tint, 4, {1.9, -1.9, 3, 4}));
    int32_t ints[4] = {};
    std::memcpy(ints, cb.shadow.data(), 16);
    EXPECT_EQ(ints[0], 1);
    EXPECT_EQ(ints[1], -1);

    // Bad handles do nothing.
    EXPECT_FALSE(GR_D3D_SetShaderUniformF(-1, six));
    // The shader has four uniforms with handles 0 to 3, so 4 is the first one past the end.
    EXPECT_FALSE(GR_D3D_SetShaderUniformF(4, six));
    Shader_Request(nullptr);
    Shader_Apply();
    // The handle itself is still the right number, but handles are looked up in the bound shader
    // and now there is none.
    EXPECT_FALSE(GR_D3D_SetShaderUniformF(pairs, six));
}

TEST_F(Shaders, MatricesOfTypeOneShadersAreStoredTransposed)
{
    Matrix m{};
    for (int i = 0; i < 16; ++i)
    {
        // Sixteen different values make a transposition visible; an identity matrix would look the
        // same either way.
        m[static_cast<size_t>(i)] = static_cast<float>(i + 1);
    }
    for (uint32_t type : {1u, 4u})
    {
        SCOPED_TRACE(type);
        wadgen::ShdrData data;
        wadgen::ShaderData s = GameShader("matrix");
        s.type = type;
        data.entries.push_back(s);
        ShaderFile file(data);
        ASSERT_TRUE(file.Load().ok());
        CShaderResource* r = Shader_Get(0);
        Shader_Request(r);
        Shader_Apply();
        // The uniform has room for five matrices and the count 1 writes just the first, at float 0
        // of the buffer.
        EXPECT_TRUE(GR_D3D_SetShaderUniformMatrix(r->matricesHandle, 1, m));
        const std::vector<float> stored = Floats(Shader_GetBoundShader()->buffers[0]);
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                const float given = m[static_cast<size_t>(4 * row + column)];
                // For row 0 and column 1 the matrix holds 2. Type 1 stores m[4] there, which is 5,
                // while type 4 stores the 2 unchanged.
                const float want = type == 1 ? m[static_cast<size_t>(4 * column + row)] : given;
                EXPECT_EQ(stored[static_cast<size_t>(4 * row + column)], want);
            }
        }
        // Drops this round's record while its file is still in scope, since records point into the
        // chunk.
        Shader_FreeAll();
    }
}

TEST_F(Shaders, ApplyUploadsTheBuiltinMatricesAndTheBaseTextureStage)
{
    wadgen::ShdrData data;
    data.entries.push_back(GameShader("apply"));
    wadgen::ShaderData plain = GameShader("plain");
    // Without samplers there is no kf_BaseTexture to find, which is what yields the stage -1
    // further down.
    plain.pixel->samplers.clear();
    data.entries.push_back(plain);
    ShaderFile file(data);
    ASSERT_TRUE(file.Load().ok());

    CShaderResource* a = Shader_Get(0);
    Shader_Request(a);
    EXPECT_TRUE(Shader_ChangePending());
    Shader_Apply();
    EXPECT_FALSE(Shader_ChangePending());
    EXPECT_EQ(Shader_GetBound(), a);
    EXPECT_EQ(Shader_GetBaseTextureStage(), 0);
    // The five renderer matrices, identities until set: 1 on each diagonal.
    const std::vector<float> m = Floats(GR_D3D_GetShader(a->shaderIndex)->buffers[0]);
    // A matrix takes 16 floats, so matrix k starts at float 16 * k and the last one at 64. The
    // first float is on the diagonal and the next one is off it.
    for (int k = 0; k < 5; ++k)
    {
        EXPECT_EQ(m[static_cast<size_t>(16 * k)], 1.0f);
        EXPECT_EQ(m[static_cast<size_t>(16 * k + 1)], 0.0f);
    }

    // Asking again for the bound shader uploads nothing and leaves nothing pending.
    ShaderConstantBuffer& cb = GR_D3D_GetShader(a->shaderIndex)->buffers[0];
    cb.dirty = false;
    Shader_Request(a);
    EXPECT_FALSE(Shader_ChangePending());
    EXPECT_FALSE(cb.dirty);

    // A shader without kf_BaseTexture has no base-texture stage; none at all gives stage 0.
    Shader_Request(Shader_Get(1));
    Shader_Apply();
    EXPECT_EQ(Shader_GetBaseTextureStage(), -1);
    Shader_Request(nullptr);
    EXPECT_TRUE(Shader_ChangePending());
    Shader_Apply();
    EXPECT_EQ(Shader_GetBound(), nullptr);
    EXPECT_EQ(Shader_GetBaseTextureStage(), 0);
}

// Sets up one point light that is on and one directional light that is off, then reads back the
// constant buffer that binding the shader fills. The light values travel from the built-ins
// through the device hook into the uniforms.
TEST_F(Shaders, ApplyUploadsTheLightsWithTheirEnableFactors)
{
    GR_D3D_ResetStateModel();
    // The device reads the lights as start-up wires it.
    g_deviceRunnerHooks.lightUniforms = &Lights_GetUniformValues;
    // The light built-ins are called straight from their rows.
    auto call = [](const char* name, std::vector<double> numbers) {
        std::vector<RValue> args;
        for (double n : numbers)
        {
            RValue v{};
            v.real = n;
            v.kind = kKindReal;
            args.push_back(v);
        }
        // The row is searched by name and called directly with the arguments as real values. A
        // name without a row calls nothing.
        for (const BuiltinRow& row : LightFunctionRows())
        {
            if (std::string(row.name) == name)
            {
                RValue result{};
                row.function(&result, nullptr, nullptr, static_cast<int>(args.size()), args.data());
            }
        }
    };
    call("draw_light_define_ambient", {0x804020});  // the top byte is taken as given: alpha 0
    call("draw_light_define_point", {0, 1, 2, 3, 50, 0x0000FF});
    call("draw_light_enable", {0, 1});
    call("draw_light_define_direction", {1, 0, 0, 1, 0x00FF00});
    call("draw_light_enable", {1, 0});  // stays defined but off
    call("draw_set_lighting", {1});

    wadgen::ShdrData data;
    wadgen::ShaderData s = GameShader("lights");
    // A second vertex buffer of 416 bytes: ambient at 0, eight directions from 16, eight colours
    // from 144, eight positions with range from 272, and the enable flag at 400.
    s.vertex->buffers.push_back({"Lights", 1, 416});
    s.vertex->uniforms.push_back({"kf_AmbientColour", 1, 0, 16, 3, 4, 1, 0});
    s.vertex->uniforms.push_back({"kf_Lights_Direction", 1, 16, 128, 3, 4, 1, 8});
    s.vertex->uniforms.push_back({"kf_Lights_Colour", 1, 144, 128, 3, 4, 1, 8});
    // The leading underscore checks that the built-in names are found through the same prefix rule
    // as ordinary uniforms.
    s.vertex->uniforms.push_back({"_kf_Lights_PosRange", 1, 272, 128, 3, 4, 1, 8});
    s.vertex->uniforms.push_back({"kf_LightingEnabled", 1, 400, 4, 2, 1, 1, 0});
    data.entries.push_back(s);
    ShaderFile file(data);
    ASSERT_TRUE(file.Load().ok());
    Shader_Request(Shader_Get(0));
    Shader_Apply();
    // Index 1 is the added "Lights" buffer, because vertex buffers come first; the pixel buffer
    // moves to index 2.
    const std::vector<float> f = Floats(Shader_GetBoundShader()->buffers[1]);
    // Offsets are in floats, a quarter of the byte offsets above: directions begin at 4, colours
    // at 36 and positions at 68. Light 1 follows light 0 by four.
    auto four = [&](size_t at) { return std::vector<float>(f.begin() + at, f.begin() + at + 4); };
    // The lowest byte is red: 0x804020 gives 0x20, 0x40 and 0x80 over 255, with 0 as the fourth
    // value.
    EXPECT_EQ(four(0), (std::vector<float>{0x20 / 255.0f, 0x40 / 255.0f, 0x80 / 255.0f, 0}));
    EXPECT_EQ(four(4), (std::vector<float>{0, 0, 0, 0}));       // light 0 is a point light
    // The direction (0, 0, 1) is stored reversed. Light 1 is off and still has its direction
    // written; being off shows in its colour row, where all four values become 0.
    EXPECT_EQ(four(4 + 4), (std::vector<float>{0, 0, -1, 1}));  // towards light 1
    EXPECT_EQ(four(36), (std::vector<float>{1, 0, 0, 1}));      // light 0 is on
    EXPECT_EQ(four(40), (std::vector<float>{0, 0, 0, 0}));      // light 1 is off
    EXPECT_EQ(four(68), (std::vector<float>{1, 2, 3, 50}));
    EXPECT_EQ(four(72), (std::vector<float>{0, 0, 0, 0}));  // no position for light 1
    int32_t enabled = 0;
    // The flag is an integer, so its bytes are copied out as one; read as a float, the bits of
    // integer 1 would not give 1.
    std::memcpy(&enabled, Shader_GetBoundShader()->buffers[1].shadow.data() + 400, 4);
    EXPECT_EQ(enabled, 1);

    // A device without the runner around it binds the shader with lighting off and no lights.
    g_deviceRunnerHooks.lightUniforms = nullptr;
    // Requesting the shader that is already bound uploads nothing, so it is unbound first to force
    // a fresh upload.
    Shader_Request(nullptr);
    Shader_Apply();
    Shader_Request(Shader_Get(0));
    Shader_Apply();
    const std::vector<float> unlit = Floats(Shader_GetBoundShader()->buffers[1]);
    // The 100 floats are the 400 bytes in front of the flag, so ambient, directions, colours and
    // positions have all been overwritten with 0.
    EXPECT_EQ(std::count(unlit.begin(), unlit.begin() + 100, 0.0f), 100);
    std::memcpy(&enabled, Shader_GetBoundShader()->buffers[1].shadow.data() + 400, 4);
    EXPECT_EQ(enabled, 0);

    // The fixture does not reset the lighting switch, so it is turned off here before the next
    // test runs.
    call("draw_set_lighting", {0});
    Shader_Request(nullptr);
    Shader_Apply();
    GR_D3D_ResetStateModel();
}

// An entry with just one of its two blobs cannot form a shader pair. The bytes of that blob are
// then taken as error text, and the stage it belongs to is recorded beside it.
TEST_F(Shaders, ALoneBlobIsTheCompilerMessage)
{
    wadgen::ShdrData data;
    wadgen::ShaderData vertexOnly = GameShader("vonly");
    vertexOnly.vertex->raw = wadgen::Bytes{};
    for (char c : std::string("error X3000: syntax error"))
    {
        vertexOnly.vertex->raw->push_back(static_cast<std::byte>(c));
    }
    // The text ends at this zero byte, which is not part of the stored message.
    vertexOnly.vertex->raw->push_back(std::byte{0});
    vertexOnly.pixel.reset();
    data.entries.push_back(vertexOnly);
    wadgen::ShaderData pixelOnly = GameShader("ponly");
    pixelOnly.vertex.reset();
    pixelOnly.pixel->raw = wadgen::Bytes{std::byte{'p'}, std::byte{0}};
    data.entries.push_back(pixelOnly);
    wadgen::ShaderData none = GameShader("none");
    none.vertex.reset();
    none.pixel.reset();
    // With neither blob there is no text to show, so this record gets the fixed message "Invalid
    // shader".
    data.entries.push_back(none);
    ShaderFile file(data);
    DebugLog log;
    ASSERT_TRUE(file.Load().ok());

    const CShaderResource* v = Shader_Get(0);
    EXPECT_TRUE(v->hasError);
    EXPECT_EQ(v->errorText, "error X3000: syntax error");
    EXPECT_EQ(v->errorStage, 0);
    EXPECT_EQ(v->shaderIndex, -1);
    EXPECT_EQ(Shader_Get(1)->errorText, "p");
    EXPECT_EQ(Shader_Get(1)->errorStage, 1);
    EXPECT_EQ(Shader_Get(2)->errorText, "Invalid shader");
    // Loading logs just the entry without blobs. The two with a message keep it in their records
    // until something binds them.
    EXPECT_EQ(log.Text(),
              "Invalid shader (is it marked as incompatible type for this target?) \"none\":\n");

    // Binding it raises the message in the context of its compilation, as the runner wires it.
    g_deviceRunnerHooks.raiseShaderCompileError = [](const char* text) {
        RaiseErrorInContext(ErrorEventContext{kErrorContextShaderCompile, 0, 0, 0}, text);
    };
    // The context passed with the error holds an event type and zeros. This provider adds the
    // shader's name and stage, which the long message prints in its heading.
    SetErrorNamesProvider([](const ErrorEventContext& context, ErrorContextNames* names) {
        if (context.eventType == kErrorContextShaderCompile)
        {
            Shader_GetReportedError(&names->shaderName, &names->fragmentShader);
        }
    });
    Shader_Request(Shader_Get(0));
    std::string message;
    std::string longMessage;
    try
    {
        // The load succeeded despite the errors; the exception comes from binding. If none were
        // thrown, both strings would stay empty and the checks below would fail.
        Shader_Apply();
    }
    catch (const RuntimeErrorException& e)
    {
        message = e.message();
        longMessage = e.longMessage();
    }
    // The provider and the hooks are globals outside the fixture's reset, so they are cleared
    // here.
    SetErrorNamesProvider(nullptr);
    g_deviceRunnerHooks = DeviceRunnerHooks{};
    EXPECT_EQ(message, "error X3000: syntax error");
    // A reverse search limited to position 0 tests for a prefix, so the message may go on after
    // the quoted part.
    EXPECT_EQ(
        longMessage.rfind("FATAL ERROR in Vertex Shader compilation\n\nShaderName: vonly\n\n\n"
                          "error X3000: syntax error",
                          0),
        0u)
        << longMessage;
    // The running context is back once the error has left.
    EXPECT_EQ(CurrentErrorContext().eventType, 0);
}

TEST_F(Shaders, BadCountsAndOffsetsAreRefused)
{
    // The damage is done to the second entry: the first must not be prepared either.
    wadgen::ShdrData data;
    data.entries.push_back(GameShader("good"));
    data.entries.push_back(GameShader("bad"));
    ShaderFile good(data);
    ASSERT_TRUE(good.Load().ok());
    const ::test::BuiltChunk& base = good.chunk();
    const size_t chunk = base.dataOffset;
    // The chunk begins with the entry count, followed by one file offset per entry: the word at +4
    // leads to the first entry and the one at +8 to the second.
    const uint32_t entry = base.u32(chunk + 8);
    const uint32_t size = static_cast<uint32_t>(base.file.size());
    const int shaders = GR_D3D_GetShaderCount();
    struct Case
    {
        const char* what;
        size_t offset;
        uint32_t value;
    };
    // A count of 0x40000000 at 4 bytes per offset makes 2^32, which is 0 in 32-bit arithmetic, so
    // the size check has to be wider. An entry at size - 8 starts inside the file but its fields
    // run past the end.
    const Case cases[] = {
        {"entry count", chunk, 0x40000000},
        {"entry offset", chunk + 8, size},
        {"entry offset at the end", chunk + 8, size - 8},
        {"name", entry, size + 10},
        {"source text", entry + 16, size},
        {"vertex blob", entry + 32, size},
        {"attribute count", entry + 40, 0x10000000},
        {"attribute name", entry + 44, size},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::test::BuiltChunk bad = base;
        // The word is patched in a fresh copy, so one wrong value is the whole difference from a
        // chunk that loads.
        bad.putU32(c.offset, c.value);
        const Result<void> loaded = Shader_LoadChunk(bad.bytes(), bad.dataOffset, bad.length);
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().message.rfind("SHDR: ", 0), 0u) << loaded.error().message;
        // A refused chunk leaves the table empty; the records of the earlier good load do not come
        // back.
        EXPECT_EQ(Shader_Count(), 0);
        EXPECT_EQ(GR_D3D_GetShaderCount(), shaders);  // nothing was prepared
    }
}

// Damage inside a blob is handled more mildly than damage to the entry tables: the load succeeds,
// and the record carries an error that names the stage.
TEST_F(Shaders, BadBlobTablesMakeTheStageIncompatible)
{
    wadgen::ShdrData data;
    data.entries.push_back(GameShader("table"));
    ShaderFile good(data);
    ASSERT_TRUE(good.Load().ok());
    const ::test::BuiltChunk& base = good.chunk();
    const uint32_t entry = base.u32(base.dataOffset + 4);
    const uint32_t vertexBlob = base.u32(entry + 32);
    const uint32_t pixelBlob = base.u32(entry + 36);
    struct Case
    {
        const char* what;
        size_t offset;
        uint32_t value;
        const char* error;
    };
    // At 32 bytes per uniform row, 0x08000000 rows make 2^32, again 0 in 32 bits. Values such as
    // 0xFFFFFFF0 wrap to a small number once a size is added. The sampler name lies behind a
    // 52-byte head, one 20-byte buffer row and two 32-byte uniform rows, at pixelBlob + 136.
    const Case cases[] = {
        {"uniform count", vertexBlob + 8, 0x08000000,
         "Vertex shader not compatible with this device"},
        {"uniform table", vertexBlob + 32, 0xFFFFFFF0,
         "Vertex shader not compatible with this device"},
        {"bytecode size", vertexBlob + 24, 0xFFFFFFFF,
         "Vertex shader not compatible with this device"},
        {"sampler name", pixelBlob + 52 + 20 + 2 * 32, 0x7FFFFFFF,
         "Pixel shader not compatible with this device"},
        {"input table with no offset", vertexBlob + 44, 0,
         "Vertex shader not compatible with this device"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::test::BuiltChunk bad = base;
        bad.putU32(c.offset, c.value);
        ASSERT_TRUE(Shader_LoadChunk(bad.bytes(), bad.dataOffset, bad.length).ok());
        EXPECT_EQ(Shader_Get(0)->errorText, c.error);
        // One bad stage is enough to leave the record without a shader pair, even though the other
        // blob is intact.
        EXPECT_EQ(Shader_Get(0)->shaderIndex, -1);
    }
}

// Goes through the whole data file loader instead of calling the chunk reader directly, which
// shows that the loader passes the chunk on and reports its failure.
TEST_F(Shaders, TheLoaderHandsTheShaderChunkToTheShaderTable)
{
    wadgen::ShdrData data;
    data.entries.push_back(GameShader("loaded"));
    const wadgen::Bytes file = loadertest::Build([&](wadgen::DataFile& f) {
        wadgen::addGameHeader(f, loadertest::Header());
        wadgen::addShdrChunk(f, data);
    });
    runner::LoaderState state;
    loadertest::RecordingBinder binder;
    loadertest::RecordingLog log;
    auto loaded = loadertest::LoadBoth(state, file, binder, log);
    ASSERT_TRUE(loaded) << loaded.error().describe();
    ASSERT_EQ(Shader_Count(), 1);
    EXPECT_STREQ(Shader_GetName(0), "loaded");
    EXPECT_FALSE(Shader_Get(0)->hasError);

    // A damaged chunk stops the load with the chunk's message.
    wadgen::Bytes damaged = file;
    // The first word of the chunk is its entry count, so one shader now claims to be 1000 and the
    // offset table no longer fits.
    loadertest::PutWord(damaged, loadertest::DataOffsetOf(damaged, "SHDR"), 1000);
    // A second state keeps the failing load apart from the one that succeeded.
    runner::LoaderState other;
    auto failed = loadertest::LoadBoth(other, damaged, binder, log);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().describe().find("SHDR"), std::string::npos)
        << failed.error().describe();
}

}  // namespace shader_load_test
