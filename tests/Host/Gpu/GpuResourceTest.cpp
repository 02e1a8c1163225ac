// Shaders, uniforms, constant buffers, formats, multiple targets, multisampling and the
// device's refusals. These do not depend on how the clip conventions are settled.
#include "GpuTestSupport.h"

namespace gpu_resource_test
{

using namespace gputest;

namespace
{

// The fixture adds nothing to GpuTest. Its own name gives these tests a separate suite, which the
// instantiation at the end of the file runs. The usual path is to create a resource through
// device_, check the returned result before dereferencing it, draw a quad over the bound target
// and compare the pixels read back. Pixels are compared as 32-bit words with red in the lowest
// byte and alpha in the highest.
class GpuResourceTest : public GpuTest
{};

// Opaque black as a read-back word. It must stay the same colour as kClearBlack, because tests
// compare untouched pixels with it.
constexpr uint32_t kBlack = 0xFF000000;
const std::array<float, 4> kClearBlack{0, 0, 0, 1};

// Pairs a fragment shader with the shared vertex shader, so a test supplies just the stage it is
// about. The three attribute names are given the numbers 0 to 2.
ShaderSource withFragment(const char* fragment)
{
    return ShaderSource{
        kVertexShader, fragment, {{"inPosition", 0}, {"inColour", 1}, {"inTexCoord", 2}}};
}

}  // namespace

TEST_P(GpuResourceTest, CompileErrorsCarryTheStageAndTheLog)
{
    ShaderSource bad = withFragment(kColourShader);
    // The fragment stage stays valid, so the failure can only come from the vertex stage. The odd
    // identifier is there to be found in the compiler's log, which proves that the log reaches the
    // error message.
    bad.vertex = "#version 330 core\nvoid main() { gl_Position = undeclaredThing; }\n";
    auto vs = device_->createShader(bad);
    ASSERT_FALSE(vs.ok());
    EXPECT_NE(vs.error().message.find("vertex shader does not compile"), std::string::npos);
    EXPECT_NE(vs.error().message.find("undeclaredThing"), std::string::npos) << vs.error().message;

    // Assigning an int to a vec4 is a type error. Log wording differs between drivers, so the size
    // check below merely asks that something follows the fixed prefix.
    auto fs = device_->createShader(
        withFragment("#version 330 core\nout vec4 c;\nvoid main() { c = 1; }\n"));
    ASSERT_FALSE(fs.ok());
    EXPECT_NE(fs.error().message.find("fragment shader does not compile"), std::string::npos);
    EXPECT_GT(fs.error().message.size(),
              std::string("gpu: fragment shader does not compile: ").size());

    // Each stage compiles, but the fragment stage calls a function nothing defines.
    auto link = device_->createShader(withFragment(
        "#version 330 core\nvec4 nowhere();\nout vec4 c;\nvoid main() { c = nowhere(); }\n"));
    ASSERT_FALSE(link.ok());
    EXPECT_NE(link.error().message.find("does not link"), std::string::npos)
        << link.error().message;
}

// Looks uniforms up by reflection, sets them through the reported locations, and then draws to
// prove that the values reached the shader.
TEST_P(GpuResourceTest, ReflectsUniformsAndSetsThemByLocation)
{
    // The output depends on all three uniforms. A GLSL linker may drop an unused uniform, and it
    // would then be missing from the reflected list.
    auto shader = device_->createShader(withFragment(R"(#version 330 core
uniform vec4 tint;
uniform float weights[3];
uniform mat4 transform;
out vec4 outColour;
void main()
{
    outColour = transform * tint * (weights[0] + weights[1] + weights[2]);
}
)"));
    ASSERT_TRUE(shader.ok()) << shader.error().message;
    const auto uniforms = device_->shaderUniforms(*shader);
    // Returns a copy, or a default ShaderUniform if the name is absent. An array is expected under
    // its plain name, "weights", without an index suffix.
    auto find = [&](const std::string& name) {
        for (const ShaderUniform& u : uniforms)
        {
            if (u.name == name)
            {
                return u;
            }
        }
        return ShaderUniform{};
    };
    EXPECT_EQ(find("tint").type, UniformType::Float4);
    EXPECT_EQ(find("weights").type, UniformType::Float);
    EXPECT_EQ(find("weights").arraySize, 3);
    EXPECT_EQ(find("transform").type, UniformType::Float4x4);
    EXPECT_EQ(device_->uniformLocation(*shader, "tint"), find("tint").location);

    const float tint[] = {1.0f, 0.5f, 0.25f, 1.0f};
    // The weights add up to exactly 1 and the matrix is the identity, so the shader's output is
    // the tint itself.
    const float weights[] = {0.25f, 0.25f, 0.5f};
    const float identity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ASSERT_TRUE(device_->setUniformFloats(*shader, find("tint").location, tint).ok());
    ASSERT_TRUE(device_->setUniformFloats(*shader, find("weights").location, weights).ok());
    ASSERT_TRUE(device_->setUniformFloats(*shader, find("transform").location, identity).ok());
    EXPECT_FALSE(
        device_->setUniformFloats(*shader, find("tint").location, std::span<const float>(tint, 3))
            .ok());  // fewer than one vec4
    // An integer setter must not be accepted for a float uniform, even though the location is
    // valid.
    const int32_t one[] = {1};
    EXPECT_FALSE(device_->setUniformInts(*shader, find("tint").location, one).ok());
    EXPECT_FALSE(device_->setUniformFloats(*shader, 9999, tint).ok());

    const TextureHandle t = target(2, 2, kClearBlack);
    drawStrip(quad(-1, -1, 1, 1, 0, 0xFFFFFFFF), *shader);
    const uint32_t w = word(read(t, 2, 2), 2, 0, 0);
    // The refused calls above must have left the tint alone. Red 1.0 gives 255, green 0.5 gives
    // 127.5 and blue 0.25 gives 63.75, so the last two are allowed to differ by one for rounding.
    EXPECT_EQ(w & 0xFF, 255u);
    EXPECT_NEAR(static_cast<int>((w >> 8) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>((w >> 16) & 0xFF), 64, 1);
}

// Follows a constant buffer from slot to shader: the block is tied to a slot of a stage, the
// buffer is bound to that same slot, and a later partial update shows in the next draw without
// binding again.
TEST_P(GpuResourceTest, ConstantBuffersFeedUniformBlocksBySlot)
{
    auto shader = device_->createShader(withFragment(R"(#version 330 core
layout(std140) uniform Material
{
    vec4 first;
    vec4 second;
};
out vec4 outColour;
void main()
{
    outColour = first + second;
}
)"));
    ASSERT_TRUE(shader.ok()) << shader.error().message;
    const auto blocks = device_->shaderBlocks(*shader);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].name, "Material");
    // Under std140 a vec4 takes 16 bytes, so "first" is at offset 0, "second" at 16, and the block
    // is 32 bytes long.
    EXPECT_EQ(blocks[0].size, 32u);
    ASSERT_TRUE(device_->bindUniformBlock(*shader, "Material", ShaderStage::Pixel, 2).ok());
    // An unknown block name is refused, and so is a slot equal to kConstantSlots, since slots
    // count from 0.
    EXPECT_FALSE(device_->bindUniformBlock(*shader, "Missing", ShaderStage::Pixel, 0).ok());
    EXPECT_FALSE(
        device_->bindUniformBlock(*shader, "Material", ShaderStage::Pixel, kConstantSlots).ok());

    // "first" is opaque red and "second" is zero, so the sum drawn is 0xFF0000FF.
    const std::vector<float> values = {1, 0, 0, 1, 0, 0, 0, 0};
    auto cb = device_->createBuffer(BufferDesc{32, BufferKind::Constant}, bytesOf(values));
    ASSERT_TRUE(cb.ok());
    // The same slot number of the other stage is a different binding.
    device_->setConstantBuffer(ShaderStage::Vertex, 2, {});
    device_->setConstantBuffer(ShaderStage::Pixel, 2, *cb);
    const TextureHandle t = target(2, 2, kClearBlack);
    drawStrip(quad(-1, -1, 1, 1, 0, 0xFFFFFFFF), *shader);
    EXPECT_EQ(word(read(t, 2, 2), 2, 1, 1), 0xFF0000FFu);

    const std::vector<float> blue = {0, 0, 1, 0};
    // Offset 16 overwrites "second" and leaves "first" as it was. The sum becomes (1, 0, 1, 1),
    // which reads back as 0xFFFF00FF.
    ASSERT_TRUE(device_->updateBuffer(*cb, 16, bytesOf(blue)).ok());
    drawStrip(quad(-1, -1, 1, 1, 0, 0xFFFFFFFF), *shader);
    EXPECT_EQ(word(read(t, 2, 2), 2, 1, 1), 0xFFFF00FFu);
    EXPECT_FALSE(device_->updateBuffer(*cb, 24, bytesOf(blue)).ok());  // runs past the end
}

// Binds two textures at once and gives them different colours, so swapped or duplicated outputs
// would show in the read-back.
TEST_P(GpuResourceTest, DrawsIntoSeveralTargetsAtOnce)
{
    auto shader = device_->createShader(withFragment(R"(#version 330 core
layout(location = 0) out vec4 first;
layout(location = 1) out vec4 second;
void main()
{
    first = vec4(1.0, 0.0, 0.0, 1.0);
    second = vec4(0.0, 0.0, 1.0, 1.0);
}
)"));
    ASSERT_TRUE(shader.ok()) << shader.error().message;
    auto a = device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 1, true});
    auto b = device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 1, true});
    auto small = device_->createTexture(TextureDesc{2, 2, TextureFormat::Rgba8, 1, true});
    ASSERT_TRUE(a.ok() && b.ok() && small.ok());
    // Targets bound together must agree in size; here one is 4x4 and the other 2x2.
    const TextureHandle mismatched[] = {*a, *small};
    EXPECT_FALSE(device_->setRenderTargets(mismatched, {}).ok());
    const TextureHandle both[] = {*a, *b};
    ASSERT_TRUE(device_->setRenderTargets(both, {}).ok());
    // The first argument is the position in the bound list, so each target needs its own clear.
    device_->clearColour(0, kClearBlack);
    device_->clearColour(1, kClearBlack);
    drawStrip(quad(-1, -1, 1, 1, 0, 0xFFFFFFFF), *shader);
    EXPECT_EQ(word(read(*a, 4, 4), 4, 2, 2), 0xFF0000FFu);
    EXPECT_EQ(word(read(*b, 4, 4), 4, 2, 2), 0xFFFF0000u);
}

// Uploads one raw texel per case, samples it into a 1x1 Rgba8 target and checks how the channels
// expand. Channels that the format lacks must read as 0 for colour and 1 for alpha.
TEST_P(GpuResourceTest, SingleChannelAndPackedFormatsSampleAsExpected)
{
    SamplerDesc point;
    point.filter = d3d11::kFilterMinMagMipPoint;
    auto sampler = device_->createSampler(point);
    ASSERT_TRUE(sampler.ok());
    device_->setSampler(0, *sampler);
    struct Case
    {
        TextureFormat format;
        std::vector<uint8_t> texel;
        uint32_t expected;
    };
    // Texel bytes are little-endian. For B5G6R5, {0x00, 0xF8} is 0xF800, whose top five bits are
    // all set, giving red 255. For R32F the bytes form 0x3E800000, which is 0.25; 0.25 * 255 =
    // 63.75 rounds to 0x40.
    const Case cases[] = {
        {TextureFormat::R8, {0x80}, 0xFF000080},
        {TextureFormat::B5G6R5, {0x00, 0xF8}, 0xFF0000FF},            // red in the high five bits
        {TextureFormat::B5G6R5, {0x1F, 0x00}, 0xFFFF0000},            // blue in the low five bits
        {TextureFormat::R32F, {0x00, 0x00, 0x80, 0x3E}, 0xFF000040},  // 0.25
        {TextureFormat::R16F, {0x00, 0x38}, 0xFF000080},              // 0.5
    };
    const TextureHandle t = target(1, 1, kClearBlack);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(c.format));
        auto tex = device_->createTexture(TextureDesc{1, 1, c.format}, bytesOf(c.texel));
        ASSERT_TRUE(tex.ok()) << tex.error().message;
        device_->setTexture(0, *tex);
        drawStrip(quad(-1, -1, 1, 1, 0, 0xFFFFFFFF), textureShader_);
        const uint32_t w = word(read(t, 1, 1), 1, 0, 0);
        // Compared byte by byte so that the tolerance of one applies to each channel. For example,
        // 0.5 * 255 = 127.5 may come back as 0x7F or 0x80.
        for (int shift = 0; shift < 32; shift += 8)
        {
            EXPECT_NEAR(static_cast<int>((w >> shift) & 0xFF),
                        static_cast<int>((c.expected >> shift) & 0xFF), 1)
                << "byte " << shift / 8;
        }
        device_->destroyTexture(*tex);
    }
}

TEST_P(GpuResourceTest, MultisampledTargetsResolveBeforeTheyAreRead)
{
    // Support for four samples depends on the device, so the test is skipped rather than failed
    // where it is lacking.
    if (device_->caps().maxSamples < 4)
    {
        GTEST_SKIP() << "no 4-sample render targets";
    }
    auto ms = device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 1, true, 4});
    ASSERT_TRUE(ms.ok()) << ms.error().message;
    const TextureHandle colours[] = {*ms};
    ASSERT_TRUE(device_->setRenderTargets(colours, {}).ok());
    device_->clearColour(0, kClearBlack);
    drawStrip(quad(-1, -1, 1, 1, 0, 0xFF00FF00));
    // The quad covers the whole target, so the samples of a pixel agree and the resolved colour is
    // exactly the one drawn.
    EXPECT_EQ(word(read(*ms, 4, 4), 4, 1, 1), 0xFF00FF00u);
    // The same description without the render target flag is refused: a multisampled texture has
    // to be a target.
    EXPECT_FALSE(device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 1, false, 4}).ok());
}

// A handle kept after its texture is destroyed must fail on lookup, update and binding, even once
// another texture has been created.
TEST_P(GpuResourceTest, StaleHandlesAreRefused)
{
    auto first = device_->createTexture(TextureDesc{2, 2});
    ASSERT_TRUE(first.ok());
    device_->destroyTexture(*first);
    EXPECT_EQ(device_->textureDesc(*first), nullptr);
    auto second = device_->createTexture(TextureDesc{3, 3});
    ASSERT_TRUE(second.ok());
    EXPECT_NE(second->id, first->id);  // the slot is reused under a new generation
    EXPECT_EQ(device_->textureDesc(*first), nullptr);
    ASSERT_NE(device_->textureDesc(*second), nullptr);
    EXPECT_EQ(device_->textureDesc(*second)->width, 3);
    const uint32_t texel = 0;
    // The box and the data would be valid for either texture, the live 3x3 one included. The
    // refusal therefore has to come from the handle, and the write must not land in the newer
    // texture.
    EXPECT_FALSE(device_
                     ->updateTexture(*first, 0, Box{0, 0, 1, 1},
                                     std::as_bytes(std::span<const uint32_t>(&texel, 1)))
                     .ok());
    const TextureHandle colours[] = {*first};
    EXPECT_FALSE(device_->setRenderTargets(colours, {}).ok());
}

// Each description is meant to be wrong in one respect, so that its refusal can be traced to that
// field. When a description is reused, it is reset to its defaults first.
TEST_P(GpuResourceTest, RefusesBadDescriptionsWithAReason)
{
    EXPECT_FALSE(device_->createTexture(TextureDesc{0, 4}).ok());
    EXPECT_FALSE(device_->createTexture(TextureDesc{device_->caps().maxTextureSize + 1, 1}).ok());
    EXPECT_FALSE(device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 4})
                     .ok());  // 4x4 has 3 levels
    EXPECT_TRUE(device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 3}).ok());
    // A 2x2 texture of four-byte texels needs 16 bytes, so 15 is one short.
    const std::vector<uint8_t> tooFew(15);
    EXPECT_FALSE(device_->createTexture(TextureDesc{2, 2}, bytesOf(tooFew)).ok());
    EXPECT_FALSE(device_->createBuffer(BufferDesc{0}).ok());

    BlendDesc blend;
    // State fields use Direct3D 11's numbering. That numbering has no blend factor 12, and the
    // message must name the offending value.
    blend.targets[0].srcBlend = 12;
    auto b = device_->createBlendState(blend);
    ASSERT_FALSE(b.ok());
    EXPECT_NE(b.error().message.find("source factor 12"), std::string::npos) << b.error().message;
    DepthStencilDesc depth;
    // Comparison functions run from 1 to 8, so 9 is just past the end. In these enumerations 0 is
    // not a value either, which is what the stencil operation and cull mode below rely on.
    depth.depthFunc = 9;
    EXPECT_FALSE(device_->createDepthStencilState(depth).ok());
    depth = {};
    depth.backFace.passOp = 0;
    EXPECT_FALSE(device_->createDepthStencilState(depth).ok());
    RasterizerDesc raster;
    raster.cullMode = 0;
    EXPECT_FALSE(device_->createRasterizerState(raster).ok());
    raster = {};
    raster.fillMode = 1;
    EXPECT_FALSE(device_->createRasterizerState(raster).ok());
    SamplerDesc sampler;
    sampler.addressU = 6;
    EXPECT_FALSE(device_->createSampler(sampler).ok());

    // A Float4 takes 16 bytes; starting at 12 it ends at 28, past the stride of 24.
    const VertexElement pastStride[] = {{0, VertexFormat::Float4, 12}};
    EXPECT_FALSE(device_->createInputLayout(pastStride, 24).ok());

    const TextureHandle t = target(4, 4, kClearBlack);
    // On a 4x4 target, x 2 plus width 3 reaches 5. The next two boxes have a negative origin and
    // no width.
    EXPECT_FALSE(device_->readPixels(t, Box{2, 0, 3, 1}).ok());
    EXPECT_FALSE(device_->readPixels(t, Box{-1, 0, 1, 1}).ok());
    EXPECT_FALSE(device_->readPixels(t, Box{0, 0, 0, 1}).ok());
    device_->setShader({});
    EXPECT_FALSE(device_->draw(Topology::TriangleList, 3, 0).ok());
    // The shader is put back so that the missing index buffer is what makes the indexed draw fail.
    device_->setShader(colourShader_);
    device_->setIndexBuffer({}, IndexFormat::U16);
    EXPECT_FALSE(device_->drawIndexed(Topology::TriangleList, 3, 0, 0).ok());
}

TEST_P(GpuResourceTest, ATargetIsNotSampledWhileBound)
{
    auto rt = device_->createTexture(TextureDesc{2, 2, TextureFormat::Rgba8, 1, true});
    ASSERT_TRUE(rt.ok());
    const TextureHandle colours[] = {*rt};
    ASSERT_TRUE(device_->setRenderTargets(colours, {}).ok());
    // White contents make the two outcomes distinct: black means that the texture was not sampled,
    // white that it was.
    device_->clearColour(0, {1, 1, 1, 1});
    // Bound as a target, the stage stays empty and reads black.
    device_->setTexture(0, *rt);
    // This binds a new target, yet the stage stays empty: the check is made when setTexture is
    // called, not when the draw happens. Callers have to set the texture again after changing
    // targets.
    const TextureHandle t = target(2, 2, kClearBlack);
    drawStrip(quad(-1, -1, 1, 1, 0, 0xFFFFFFFF), textureShader_);
    EXPECT_EQ(word(read(t, 2, 2), 2, 0, 0), kBlack);
    // Once another target is bound it can be read.
    device_->setTexture(0, *rt);
    drawStrip(quad(-1, -1, 1, 1, 0, 0xFFFFFFFF), textureShader_);
    EXPECT_EQ(word(read(t, 2, 2), 2, 0, 0), 0xFFFFFFFFu);
}

// Which texels have full alpha: known from the pixels a texture is made with and every update
// of them, on plain textures of one level; not for render targets, mip chains or textures whose
// pixels the device has not been given.
TEST_P(GpuResourceTest, TellsWhichTexelsAreOpaque)
{
    // 70 x 3 (two words a row): opaque but for column 1 and the texel (66, 2).
    constexpr int kWidth = 70;
    // Alpha is the top byte of a word. The width passes 64 so that boxes cross from the first word
    // of a row into the second, where column 66 lies.
    std::vector<uint32_t> texels(kWidth * 3, 0xFF102030u);
    for (int y = 0; y < 3; ++y)
    {
        texels[static_cast<size_t>(y) * kWidth + 1] = 0x80102030u;
    }
    texels[2 * kWidth + 66] = 0x00000000u;
    auto t = device_->createTexture(TextureDesc{kWidth, 3}, bytesOf(texels));
    ASSERT_TRUE(t.ok());
    struct Case
    {
        Box box;
        bool opaque;
    };
    // A true answer promises that the whole box is opaque. False also covers boxes that are empty
    // or reach outside the texture, so it does not prove that a translucent texel exists.
    const Case cases[] = {
        {{2, 0, 68, 2}, true},   // past column 1, above the last row
        {{2, 0, 68, 3}, false},  // the last row holds (66, 2)
        {{2, 0, 64, 3}, true},   // up to column 65
        {{67, 0, 3, 3}, true},   // after it
        {{0, 0, 1, 3}, true},    // column 0
        {{1, 1, 1, 1}, false},   // column 1
        {{0, 0, 71, 1}, false},  // beyond the texture
        {{-1, 0, 2, 1}, false},  // likewise
        {{5, 0, 0, 1}, false},   // an empty box
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.box.x << "," << c.box.y << " " << c.box.width << "x" << c.box.height);
        EXPECT_EQ(device_->textureTexelsOpaque(*t, c.box), c.opaque);
    }
    EXPECT_FALSE(device_->textureOpaque(*t));

    // Updates change what is known: column 1 made opaque, (3, 0) made translucent.
    const std::vector<uint32_t> column(3, 0xFFFFFFFFu);
    ASSERT_TRUE(device_->updateTexture(*t, 0, Box{1, 0, 1, 3}, bytesOf(column)).ok());
    // Columns 0 to 65 now qualify, since the box stops just short of the texel at (66, 2).
    EXPECT_TRUE(device_->textureTexelsOpaque(*t, Box{0, 0, 66, 3}));
    // Alpha 0x7F, so not opaque. The same texel is used again on the solid texture below.
    const std::vector<uint32_t> one = {0x7FFFFFFFu};
    ASSERT_TRUE(device_->updateTexture(*t, 0, Box{3, 0, 1, 1}, bytesOf(one)).ok());
    EXPECT_FALSE(device_->textureTexelsOpaque(*t, Box{0, 0, 66, 3}));
    EXPECT_TRUE(device_->textureTexelsOpaque(*t, Box{4, 0, 62, 3}));

    // An opaque texture that takes a translucent texel keeps the rest opaque.
    const std::vector<uint32_t> solid(16, 0xFF0000FFu);
    auto s = device_->createTexture(TextureDesc{4, 4}, bytesOf(solid));
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(device_->textureOpaque(*s));
    EXPECT_TRUE(device_->textureTexelsOpaque(*s, Box{0, 0, 4, 4}));
    ASSERT_TRUE(device_->updateTexture(*s, 0, Box{0, 0, 1, 1}, bytesOf(one)).ok());
    EXPECT_FALSE(device_->textureOpaque(*s));
    EXPECT_FALSE(device_->textureTexelsOpaque(*s, Box{0, 0, 2, 2}));
    EXPECT_TRUE(device_->textureTexelsOpaque(*s, Box{1, 0, 3, 4}));

    // Made without pixels, its texels are known once the whole level is given.
    auto empty = device_->createTexture(TextureDesc{4, 4});
    ASSERT_TRUE(empty.ok());
    EXPECT_FALSE(device_->textureTexelsOpaque(*empty, Box{0, 0, 1, 1}));
    // The update supplies an opaque texel, but the other fifteen are still unknown. Even the texel
    // just written is not reported as opaque until a whole level has been given.
    ASSERT_TRUE(device_->updateTexture(*empty, 0, Box{0, 0, 1, 1}, bytesOf(solid)).ok());
    EXPECT_FALSE(device_->textureTexelsOpaque(*empty, Box{0, 0, 1, 1}));
    ASSERT_TRUE(device_->updateTexture(*empty, 0, Box{0, 0, 4, 4}, bytesOf(solid)).ok());
    EXPECT_TRUE(device_->textureTexelsOpaque(*empty, Box{0, 0, 4, 4}));

    // Render targets and mip chains are not followed.
    auto rt = device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 1, true});
    // This one is made from fully opaque pixels, so the false answer below comes from its having
    // three levels and not from its contents.
    auto mips = device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 3}, bytesOf(solid));
    ASSERT_TRUE(rt.ok());
    ASSERT_TRUE(mips.ok());
    EXPECT_FALSE(device_->textureTexelsOpaque(*rt, Box{0, 0, 1, 1}));
    EXPECT_FALSE(device_->textureTexelsOpaque(*mips, Box{0, 0, 1, 1}));
}

// A copy lays a box of texels, alpha and all, on the target as they are, whatever scissor and
// blend the draws have set, and leaves the bound target and the draws after it as they were;
// into the window's back buffer too. Boxes that do not fit, other formats and multisampled
// targets are refused with nothing copied.
TEST_P(GpuResourceTest, CopiesABoxTexelForTexel)
{
    std::vector<uint32_t> texels(16);
    for (size_t i = 0; i < texels.size(); ++i)
    {
        // Makes sixteen different words with alpha from 0x10 to 0x1F, so a shifted box, a blended
        // copy or a forced alpha would show. Texel 5, for example, is 0x15253505.
        texels[i] = 0x10203000u + static_cast<uint32_t>(i) * 0x01010101u + (i % 3 == 0 ? 0x40u : 0);
    }
    auto source =
        device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 1, true}, bytesOf(texels));
    ASSERT_TRUE(source.ok()) << source.error().message;
    const TextureHandle t = target(6, 6, kClearBlack);
    // The scissor admits just pixel (0, 0) and the blend state writes only green. The copy lands
    // wholly outside that scissor, so it succeeds only if it ignores both.
    RasterizerDesc raster;
    raster.cullMode = d3d11::kCullNone;
    raster.scissorEnable = true;
    auto scissored = device_->createRasterizerState(raster);
    ASSERT_TRUE(scissored.ok());
    device_->setRasterizerState(*scissored);
    device_->setScissorRect(ScissorRect{0, 0, 1, 1});
    BlendDesc greenOnly;
    greenOnly.targets[0].writeMask = 0x2;
    auto masked = device_->createBlendState(greenOnly);
    ASSERT_TRUE(masked.ok());
    device_->setBlendState(*masked, {0, 0, 0, 0}, 0xFFFFFFFFu);

    // Takes columns 1 to 2 and rows 1 to 3 of the source and places them at columns 3 to 4 and
    // rows 2 to 4 of the target.
    ASSERT_TRUE(device_->copyTexture(*source, Box{1, 1, 2, 3}, t, 3, 2).ok());
    const std::vector<uint8_t> copied = read(t, 6, 6);
    for (int y = 0; y < 6; ++y)
    {
        for (int x = 0; x < 6; ++x)
        {
            const bool inside = x >= 3 && x < 5 && y >= 2 && y < 5;
            // Maps a target pixel back to its source texel. Pixel (3, 2) comes from (1, 1), index
            // 5, and pixel (4, 4) from (2, 3), index 14. Pixels outside the box must still be
            // black.
            const uint32_t want =
                inside ? texels[static_cast<size_t>(y - 2 + 1) * 4 + (x - 3 + 1)] : kBlack;
            EXPECT_EQ(word(copied, 6, x, y), want) << x << "," << y;
        }
    }
    // The draws go on into the bound target, under their scissor and colour mask.
    drawStrip(quad(-1, -1, 1, 1, 0, 0xFFFFFFFF));
    std::vector<uint8_t> drawn = read(t, 6, 6);
    // White drawn through the green mask over opaque black sets green and keeps the other
    // channels.
    EXPECT_EQ(word(drawn, 6, 0, 0), 0xFF00FF00u);
    // Byte 1 is the green of pixel (0, 0). With it cleared the image must equal the one before the
    // draw, which proves that the scissor kept the draw out of the other pixels.
    drawn[1] = 0;
    EXPECT_EQ(drawn, copied);
    // Read again because the check above altered the local copy; this image is the baseline for
    // the refused copies.
    drawn = read(t, 6, 6);

    // An empty target handle stands for the back buffer, read here as 64x64. The 4x4 box at (60,
    // 60) just fits, and pixel (61, 62) holds source texel (1, 2), index 9.
    ASSERT_TRUE(device_->copyTexture(*source, Box{0, 0, 4, 4}, {}, 60, 60).ok());
    EXPECT_EQ(word(read({}, 64, 64), 64, 61, 62), texels[2 * 4 + 1]);

    auto depth = device_->createTexture(TextureDesc{4, 4, TextureFormat::Depth24Stencil8, 1, true});
    ASSERT_TRUE(depth.ok());
    const struct
    {
        TextureHandle from;
        Box box;
        TextureHandle to;
        int x, y;
    } refused[] = {
        {*source, {2, 0, 3, 1}, t, 0, 0},  // past the source's right edge
        {*source, {0, 0, 1, 1}, t, 6, 0},  // past the target's
        {*source, {0, 0, 1, 1}, t, 0, -1},     {*source, {0, 0, 0, 1}, t, 0, 0},  // an empty box
        {*depth, {0, 0, 1, 1}, t, 0, 0},                                          // a depth format
        {*source, {0, 0, 1, 1}, *depth, 0, 0},
    };
    for (const auto& c : refused)
    {
        EXPECT_FALSE(device_->copyTexture(c.from, c.box, c.to, c.x, c.y).ok())
            << c.box.x << "," << c.box.y << " " << c.box.width << "x" << c.box.height << " at "
            << c.x << "," << c.y;
    }
    // Refusal must come before anything is written, so the target still matches the baseline.
    EXPECT_EQ(read(t, 6, 6), drawn);
    if (device_->caps().maxSamples >= 4)
    {
        auto ms = device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 1, true, 4});
        ASSERT_TRUE(ms.ok());
        // The box fits both textures and the formats match, which leaves the sample count as the
        // reason for refusal.
        EXPECT_FALSE(device_->copyTexture(*source, Box{0, 0, 1, 1}, *ms, 0, 0).ok());
    }
}

// Parameterised tests need an instantiation to run. One value gives one run per test, and clipName
// supplies the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Device, GpuResourceTest, testing::Values(false), clipName);

}  // namespace gpu_resource_test
