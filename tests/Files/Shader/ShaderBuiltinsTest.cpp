// The shader built-ins as game code calls them: selecting and resetting shaders, names and
// handles, uniform setters with their argument rules and errors, compile state and texel sizes.
#include "Files/Code/FunctionResults.h"
#include "Files/Function/Function_Shader.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Shader/ShaderTestSupport.h"
#include "Support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace shader_builtins_test
{

using namespace shadertest;

namespace
{

// Loads three shaders whose handles are their positions in the file: 0 "first", 1 "second" and 2
// "broken". Tests run the built-ins by name through Call or Number and then look at the returned
// value, the text left in error, or the bound shader's buffers.
class ShaderBuiltins : public testing::Test
{
protected:
    void SetUp() override
    {
        // The function table, the error flags and the matrices are global, so each is put into a
        // known state first. The matrix reset is what lets a later test expect an identity world
        // matrix.
        FreeBuiltinFunctions();
        InitShaderFunctions();
        g_errorSuppressed = false;
        g_errorPending = false;
        GR_D3D_ResetMatrices();
        wadgen::ShdrData data;
        data.entries.push_back(GameShader("first"));
        data.entries.push_back(GameShader("second"));
        wadgen::ShaderData broken = GameShader("broken");
        // Replaces the vertex stage's data with two bytes that are no shader. The file still
        // loads, as the ASSERT below requires, and the entry keeps handle 2, so shader_is_compiled
        // has a failed shader to report.
        broken.vertex->raw = wadgen::Bytes{std::byte{'x'}, std::byte{0}};
        data.entries.push_back(broken);
        file_ = std::make_unique<ShaderFile>(data);
        ASSERT_TRUE(file_->Load().ok());
    }
    void TearDown() override
    {
        // Unbinding takes both a request for no shader and an apply. It is done before the shaders
        // are freed, so that none is still bound when it goes away.
        Shader_Request(nullptr);
        Shader_Apply();
        Shader_FreeAll();
        GR_D3D_FreeShaders();
        FreeBuiltinFunctions();
    }

    // Works on its own argument list and frees those values after the call. A caller that keeps an
    // array in a variable still frees that variable itself, and a returned string also belongs to
    // the caller.
    RValue Call(const char* name, std::vector<RValue> args = {})
    {
        RValue result = runner::test::CallBuiltin(name, args, &error);
        for (RValue& arg : args)
        {
            FreeValue(&arg);
        }
        return result;
    }
    double Number(const char* name, std::vector<RValue> args = {})
    {
        RValue r = Call(name, std::move(args));
        // -1000 stands for a result that is not a real. It cannot be confused with the -1, 0 and 1
        // that the built-ins return as real answers.
        const double n = GetValueKind(&r) == kKindReal ? r.real : -1000;
        FreeValue(&r);
        return n;
    }
    static RValue Numbers(std::vector<double> values)
    {
        RValue v{};
        SetRealArrayResult(&v, values);
        return v;
    }
    // The floats of the bound shader's constant buffer slot.
    static std::vector<float> Floats(int slot)
    {
        // Needs a bound shader, so shader_set has to run first. It reads the shadow copy held in
        // memory, not the device's buffer, and a uniform's place is its byte offset divided by 4.
        const ShaderConstantBuffer& cb = Shader_GetBoundShader()->buffers[slot];
        std::vector<float> out(cb.shadow.size() / 4);
        std::memcpy(out.data(), cb.shadow.data(), out.size() * 4);
        return out;
    }

    std::unique_ptr<ShaderFile> file_;
    std::string error;
};

using runner::test::Real;
using runner::test::StringValue;

}  // namespace

TEST_F(ShaderBuiltins, SelectionNamesAndHandles)
{
    EXPECT_EQ(Number("shader_current"), -1);
    Call("shader_set", {Real(1)});
    EXPECT_EQ(Number("shader_current"), 1);
    // shader_set has already bound the shader by this point; no draw is needed to make the request
    // take effect.
    EXPECT_EQ(Shader_GetBound(), Shader_Get(1));
    Call("shader_reset", {Real(0)});
    EXPECT_EQ(Number("shader_current"), -1);
    EXPECT_EQ(Shader_GetBound(), nullptr);

    RValue name = Call("shader_get_name", {Real(1)});
    ASSERT_EQ(GetValueKind(&name), kKindString);
    EXPECT_STREQ(name.str->text, "second");
    FreeValue(&name);

    // The handle's value is not fixed, only that it is not negative. A name the shader lacks gives
    // -1.
    EXPECT_GE(Number("shader_get_uniform", {Real(0), StringValue("u_tint")}), 0);
    EXPECT_EQ(Number("shader_get_uniform", {Real(0), StringValue("u_missing")}), -1);
    EXPECT_EQ(Number("shader_get_sampler_index", {Real(0), StringValue("kf_BaseTexture")}), 0);
    EXPECT_EQ(Number("shader_get_sampler_index", {Real(0), StringValue("nothing")}), -1);
    EXPECT_EQ(Number("shader_is_compiled", {Real(0)}), 1);
    // Handle 2 is valid although its shader failed to build, so the answer is 0. Handle -5 in the
    // table below is an error instead.
    EXPECT_EQ(Number("shader_is_compiled", {Real(2)}), 0);
    EXPECT_EQ(Number("shaders_are_supported"), 1);
    EXPECT_EQ(error, "");

    const struct
    {
        const char* name;
        std::vector<RValue> args;
        std::string error;
    } cases[] = {
        {"shader_set", {Real(3)}, "Illegal shader handle"},
        {"shader_set", {Real(-2)}, "Illegal shader handle"},
        {"shader_get_name", {Real(9)}, "Illegal shader index 9"},
        {"shader_get_uniform", {Real(7), StringValue("u_tint")}, "Illegal shader handle"},
        {"shader_is_compiled", {Real(-5)}, "Illegal shader handle"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RValue r = Call(c.name, c.args);
        FreeValue(&r);
        // The whole text is compared. shader_get_name differs from the others in that it puts the
        // refused index into its message.
        EXPECT_EQ(error, c.error);
    }
    // A refused selection leaves the requested shader as it was.
    EXPECT_EQ(Number("shader_current"), -1);
}

TEST_F(ShaderBuiltins, UniformSettersTakeTheirValuesAndRefuseBadArrays)
{
    // The setters write to the bound shader, so it is selected before any uniform is set, and
    // Floats later reads that same shader.
    Call("shader_set", {Real(0)});
    const double tint = Number("shader_get_uniform", {Real(0), StringValue("u_tint")});
    const double pairs = Number("shader_get_uniform", {Real(0), StringValue("u_pairs")});
    const double matrices = Number("shader_get_uniform", {Real(0), StringValue("kf_Matrices")});

    // At most four values; a fifth is ignored.
    Call("shader_set_uniform_f", {Real(tint), Real(1), Real(2), Real(3), Real(4), Real(5)});
    const std::vector<float> t = Floats(1);
    EXPECT_EQ(std::vector<float>(t.begin(), t.begin() + 4), (std::vector<float>{1, 2, 3, 4}));
    // An unknown handle does nothing.
    Call("shader_set_uniform_f", {Real(-1), Real(9)});
    EXPECT_EQ(Floats(1)[0], 1.0f);

    RValue six = Numbers({1, 2, 3, 4, 5, 6});
    // Six numbers fill three pairs of two, which the setter has to spread over the padded array
    // elements.
    Call("shader_set_uniform_f_array", {Real(pairs), six});
    FreeValue(&six);
    const std::vector<float> f = Floats(1);
    // u_tint takes floats 0 to 3 and u_pairs starts at 4. Each pair is padded to four floats, so
    // the pairs begin at 4, 8 and 12, and the third one, 5 and 6, lands at 12 and 13. Tightly
    // packed values would have put them at 8 and 9.
    EXPECT_EQ(std::vector<float>(f.begin() + 4, f.begin() + 6), (std::vector<float>{1, 2}));
    EXPECT_EQ(std::vector<float>(f.begin() + 12, f.begin() + 14), (std::vector<float>{5, 6}));

    // Twenty elements upload one matrix, the first sixteen values.
    std::vector<double> twenty;
    for (int i = 0; i < 20; ++i)
    {
        // Float k of the upload holds k + 1, so a misplaced value shows at once: index 15 must be
        // 16, and a 17 at index 16 would mean the four surplus values were written.
        twenty.push_back(i + 1);
    }
    RValue m = Numbers(twenty);
    Call("shader_set_uniform_matrix_array", {Real(matrices), m});
    FreeValue(&m);
    std::vector<float> v = Floats(0);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[15], 16.0f);
    EXPECT_NE(v[16], 17.0f);  // the second matrix keeps what the apply uploaded
    // The world matrix (identity after a reset) by shader_set_uniform_matrix.
    Call("shader_set_uniform_matrix", {Real(matrices)});
    v = Floats(0);
    // The earlier upload left 1, 2, 3, 4, 5 here, so the zeros prove that the matrix was really
    // replaced.
    EXPECT_EQ(std::vector<float>(v.begin(), v.begin() + 5), (std::vector<float>{1, 0, 0, 0, 0}));
    EXPECT_EQ(error, "");

    RValue empty = Numbers({});
    // One value short of a matrix, the largest count that must still be refused.
    RValue fifteen = Numbers(std::vector<double>(15, 1.0));
    const struct
    {
        const char* name;
        std::vector<RValue> args;
        std::string error;
    } cases[] = {
        {"shader_set_uniform_f_array", {Real(pairs), empty}, "Illegal array count"},
        {"shader_set_uniform_f_array", {Real(pairs), Real(3)}, "Illegal argument type"},
        {"shader_set_uniform_i_array", {Real(pairs), empty}, "Illegal array count"},
        {"shader_set_uniform_i_array", {Real(pairs), StringValue("x")}, "Illegal argument type"},
        {"shader_set_uniform_matrix_array", {Real(matrices), fifteen}, "Illegal array count"},
        {"shader_set_uniform_matrix_array", {Real(matrices), Real(1)}, "Illegal argument type"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The function names repeat in the table, so the expected error is traced as well to tell
        // the cases apart.
        SCOPED_TRACE(c.error);
        Call(c.name, c.args);
        EXPECT_EQ(error, c.error);
    }
    // Freed only after the loop, because the argument lists in the table were built from these two
    // arrays.
    FreeValue(&empty);
    FreeValue(&fifteen);
    // The refused calls changed nothing.
    EXPECT_EQ(Floats(0)[0], 1.0f);
}

TEST_F(ShaderBuiltins, TexelSizesAreOneOverTheTextureSize)
{
    // Width and height differ so that swapped axes would show. Both are powers of two, so 1/256 =
    // 0.00390625 and 1/2 = 0.5 are exact and can be compared for equality.
    const std::vector<uint32_t> pixels(256 * 2, 0xFFFFFFFFu);
    const int texture = GR_Texture_CreateFromPixels(256, 2, pixels);
    ASSERT_GE(texture, 0);
    EXPECT_EQ(Number("texture_get_texel_width", {Real(texture)}), 0.00390625);
    EXPECT_EQ(Number("texture_get_texel_height", {Real(texture)}), 0.5);
    // With no texture behind the handle the answer is 1, not an error or a division by zero.
    EXPECT_EQ(Number("texture_get_texel_width", {Real(-1)}), 1);
    Call("texture_set_stage", {Real(1), Real(-1)});
    EXPECT_EQ(error, "");
    // TearDown releases shaders only, so the test frees its own texture.
    GR_Texture_Free(texture);
}

}  // namespace shader_builtins_test
