// State set through the render-state cache reaches real draws: the cache flushes into the device
// state model, UpdateD3DStates makes the state objects and uploads the built-in constant
// buffers, and a small shader pair that reads those buffers draws into a render target that is
// read back. Runs headless on the offscreen video driver.
#include "Files/Code/GameFormat.h"
#include "Files/Graphics_API/WinMetro/BuiltinConstantBuffers.h"
#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/StateManager.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

namespace state_object_draw_test
{

using namespace runner;
using namespace runner::host;

namespace
{

// Sixteen bytes, position first and colour at offset 12. The input layout in SetUp repeats these
// offsets, so both must change together.
struct Vertex
{
    float x, y, z;
    uint32_t colour;  // 0xAABBGGRR
};

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlack = 0xFF000000;

// The matrices block is pasted in after the version line and declares worldviewprojmat, so the
// shader reads the same block the state manager uploads.
const std::string kVertexShader = std::string("#version 330 core\n") + kGlslMatricesBlock + R"(
in vec3 inPosition;
in vec4 inColour;
out vec4 colour;
void main()
{
    gl_Position = worldviewprojmat * vec4(inPosition, 1.0);
    colour = inColour;
}
)";

// The discard test uses >=, so a pixel whose alpha equals the reference is dropped too.
const std::string kPixelShader = std::string("#version 330 core\n") + kGlslPixelMaterialBlock + R"(
in vec4 colour;
out vec4 outColour;
void main()
{
    if (alphatestenable != 0u && alpharef >= colour.a)
    {
        discard;
    }
    outColour = colour;
}
)";

// Corners come in triangle-strip order: top left, top right, bottom left, bottom right when y1 is
// above y0.
std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, float z, uint32_t colour)
{
    return {{x0, y1, z, colour}, {x1, y1, z, colour}, {x0, y0, z, colour}, {x1, y0, z, colour}};
}

// Packs one RGBA pixel with red in the low byte, the same layout as Vertex::colour, so a read-back
// pixel compares directly with the colour that was drawn. For x = 1, y = 1 and width 4 the offset
// is (4 + 1) * 4 = 20.
uint32_t Word(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return uint32_t{rgba[i]} | uint32_t{rgba[i + 1]} << 8 | uint32_t{rgba[i + 2]} << 16 |
           uint32_t{rgba[i + 3]} << 24;
}

// Builds a real window, device, shader pair and vertex buffer for each test and resets the global
// cache, model and matrices around it, because those outlive the fixture.
class StateObjectDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument 0 keeps a driver already chosen in the environment. It has to be set
        // before the window is made.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto window = makeWindow(WindowDesc{64, 64, "state test", kWindowHidden});
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so TearDown has
        // to cope with a half-built fixture.
        ASSERT_TRUE(window.ok()) << window.error().message;
        window_ = std::move(*window);
        auto device = makeGpuDevice(*window_);
        ASSERT_TRUE(device.ok()) << device.error().message;
        device_ = std::move(*device);
        GR_SetDevice(device_.get(), window_.get());
        // Every test has a new device, so objects the state manager made for an earlier one must
        // not be reused.
        GR_D3D_NextDeviceGeneration();
        GR_D3D_ResetStateModel();
        GR_D3D_ResetMatrices();
        g_version2 = false;

        // Locations 0 and 1 are the ones the input layout below refers to.
        auto shader = device_->createShader(
            ShaderSource{kVertexShader, kPixelShader, {{"inPosition", 0}, {"inColour", 1}}});
        ASSERT_TRUE(shader.ok()) << shader.error().message;
        shader_ = *shader;
        for (const BuiltinBufferBinding& b : kBuiltinBufferBindings)
        {
            if (b.slot == 0)  // the two blocks this shader pair declares
            {
                ASSERT_TRUE(device_->bindUniformBlock(shader_, b.block, b.stage, b.slot).ok())
                    << b.block;
            }
        }
        const VertexElement elements[] = {{0, VertexFormat::Float3, 0},
                                          {1, VertexFormat::UNorm8x4, 12}};
        auto layout = device_->createInputLayout(elements, sizeof(Vertex));
        ASSERT_TRUE(layout.ok());
        layout_ = *layout;
        // Room for 16 vertices. Draw writes from the start of the buffer each time, and a quad
        // uses 4.
        auto buffer = device_->createBuffer(
            BufferDesc{16 * sizeof(Vertex), BufferKind::Vertex, BufferUsage::Dynamic});
        ASSERT_TRUE(buffer.ok());
        vertices_ = *buffer;

        // The start-up path: cache defaults, then every value sent to the model.
        GetRenderStateCache().Reset();
        GR_ResetRenderStates();
    }

    void TearDown() override
    {
        // The manager's objects belong to the device, so they are released while it still exists.
        // The device then goes before the window it was made from.
        StateManager_Release();
        GR_SetDevice(nullptr, nullptr);
        device_.reset();
        window_.reset();
        GetRenderStateCache().Reset();
        GR_D3D_ResetStateModel();
        GR_D3D_ResetMatrices();
    }

    // Makes a colour texture, and a depth texture on request, binds them as the render target and
    // clears them. The returned colour handle is what Pixel reads back; the depth texture stays
    // bound but is not returned.
    TextureHandle Target(int size, const std::array<float, 4>& clear, bool withDepth = false)
    {
        // A default handle stands for no depth buffer.
        TextureHandle depth;
        if (withDepth)
        {
            auto d = device_->createTexture(
                TextureDesc{size, size, TextureFormat::Depth24Stencil8, 1, true});
            EXPECT_TRUE(d.ok());
            depth = *d;
        }
        auto t = device_->createTexture(TextureDesc{size, size, TextureFormat::Rgba8, 1, true});
        EXPECT_TRUE(t.ok());
        const TextureHandle colours[] = {*t};
        EXPECT_TRUE(device_->setRenderTargets(colours, depth).ok());
        device_->clearColour(0, clear);
        if (withDepth)
        {
            // Depth starts at the far value 1.0, so the first nearer quad passes a "less" test.
            device_->clearDepthStencil(true, true, 1.0f, 0);
        }
        return *t;
    }

    // What the vertex batch does for one run of vertices: the cache's dirty values go to the
    // model, the shaders are bound, the model reaches the device, then the draw.
    void Draw(const std::vector<Vertex>& v, bool builtIn = true)
    {
        // Has to come before UpdateD3DStates, which works from the model and would otherwise miss
        // values still waiting in the cache.
        GetRenderStateCache().Flush();
        ASSERT_TRUE(device_
                        ->updateBuffer(vertices_, 0, std::as_bytes(std::span<const Vertex>(v)),
                                       WriteMode::Discard)
                        .ok());
        device_->setShader(shader_);
        device_->setInputLayout(layout_);
        device_->setVertexBuffer(vertices_, 0);
        // With builtIn false this is a draw with a game shader: state objects are brought up to
        // date but the built-in constant buffers are not.
        UpdateD3DStates(builtIn);
        // Four vertices as a strip make the two triangles of a quad.
        ASSERT_TRUE(
            device_->draw(Topology::TriangleStrip, static_cast<uint32_t>(v.size()), 0).ok());
    }

    // Reads the whole target and picks one pixel. A failed read gives 0, which matches none of the
    // colours the tests expect.
    uint32_t Pixel(TextureHandle t, int size, int x, int y)
    {
        auto px = device_->readPixels(t, Box{0, 0, size, size});
        EXPECT_TRUE(px.ok());
        return px.ok() ? Word(*px, size, x, y) : 0;
    }

    // Declared before the device so that the device is destroyed first.
    std::unique_ptr<Window> window_;
    std::unique_ptr<GpuDevice> device_;
    ShaderHandle shader_;
    InputLayoutHandle layout_;
    BufferHandle vertices_;
};

// Channel 0 is red, 1 green, 2 blue and 3 alpha, following the byte order of Word.
int Channel(uint32_t word, int i)
{
    return static_cast<int>((word >> (8 * i)) & 0xFF);
}

}  // namespace

TEST_F(StateObjectDraw, BlendStatesFromTheCacheDecideHowADrawMixes)
{
    RenderStateCache& cache = GetRenderStateCache();
    const TextureHandle t = Target(4, {0, 0, 1, 1});
    // Alpha 0x80 is 128 / 255, about 0.502, so source and destination weigh almost the same in a
    // blend.
    const auto halfRed = Quad(-1, -1, 1, 1, 0, 0x800000FF);

    cache.SetRenderState(kRsBlendEnable, 0);
    Draw(halfRed);
    // With blending off the source is stored as it is, alpha included.
    EXPECT_EQ(Pixel(t, 4, 1, 1), 0x800000FFu);

    // Starts again from blue, because blending would otherwise mix with the result of the previous
    // draw.
    device_->clearColour(0, {0, 0, 1, 1});
    cache.SetRenderState(kRsBlendEnable, 1);  // source alpha, inverse source alpha
    Draw(halfRed);
    uint32_t w = Pixel(t, 4, 1, 1);
    // Red is 255 * 0.502 = 128 and blue 255 * 0.498 = 127. The margin of 1 allows for rounding in
    // the GPU.
    EXPECT_NEAR(Channel(w, 0), 128, 1);
    EXPECT_NEAR(Channel(w, 2), 127, 1);

    device_->clearColour(0, {0, 0, 1, 1});
    GR_SetBlendMode(1);  // additive: source alpha, one
    Draw(halfRed);
    w = Pixel(t, 4, 1, 1);
    EXPECT_NEAR(Channel(w, 0), 128, 1);
    // The destination factor is one, so the blue background keeps its full 255.
    EXPECT_EQ(Channel(w, 2), 255);

    device_->clearColour(0, {0, 0, 1, 1});
    GR_SetBlendMode(0);
    cache.SetRenderState(kRsColourWriteEnable, 0x1 | 0x8);  // red and alpha only
    cache.SetRenderState(kRsBlendEnable, 0);
    Draw(Quad(-1, -1, 1, 1, 0, 0xFFFFFFFF));
    EXPECT_EQ(Pixel(t, 4, 1, 1), 0xFFFF00FFu);  // green stays 0, blue stays 255
}

TEST_F(StateObjectDraw, DepthStatesFromTheCacheDecideWhichQuadShows)
{
    RenderStateCache& cache = GetRenderStateCache();
    const TextureHandle t = Target(4, {0, 0, 0, 1}, true);
    cache.SetRenderState(kRsBlendEnable, 0);
    cache.SetRenderState(kRsZTestEnable, 1);  // also depth write without the new-format flag
    cache.SetRenderState(kRsZFunc, 2);        // less
    Draw(Quad(-1, -1, 1, 1, 0.25f, kGreen));
    // Farther than the green quad, so it fails "less" and green stays visible although red is
    // drawn later.
    Draw(Quad(-1, -1, 1, 1, 0.5f, kRed));
    EXPECT_EQ(Pixel(t, 4, 2, 2), kGreen);

    cache.SetRenderState(kRsZFunc, 8);  // always
    // The same quad that was just rejected now passes, and it also stores its depth of 0.5.
    Draw(Quad(-1, -1, 1, 1, 0.5f, kRed));
    EXPECT_EQ(Pixel(t, 4, 2, 2), kRed);

    // Depth write off: a far quad drawn with "always" leaves the depth at 0.5, so a quad at 0.4
    // still passes "less" afterwards.
    cache.SetRenderState(kRsZWriteEnable, 0);
    Draw(Quad(-1, -1, 1, 1, 0.9f, kBlack));
    cache.SetRenderState(kRsZFunc, 2);
    Draw(Quad(-1, -1, 1, 1, 0.4f, kGreen));
    EXPECT_EQ(Pixel(t, 4, 2, 2), kGreen);
}

TEST_F(StateObjectDraw, AlphaTestGoesThroughThePixelMaterialBuffer)
{
    RenderStateCache& cache = GetRenderStateCache();
    const TextureHandle t = Target(4, {0, 0, 0, 1});
    cache.SetRenderState(kRsBlendEnable, 0);
    cache.SetRenderState(kRsAlphaTestEnable, 1);
    // The reference is given on the 0 to 255 scale, while the shader compares it with an alpha
    // from 0 to 1. Alphas of 100 and 200 lie on either side of 128.
    cache.SetRenderState(kRsAlphaTestRef, 128);
    Draw(Quad(-1, -1, 1, 1, 0, 0x640000FF));  // alpha 100: discarded
    EXPECT_EQ(Pixel(t, 4, 1, 1), kBlack);
    Draw(Quad(-1, -1, 1, 1, 0, 0xC800FF00));  // alpha 200: drawn
    EXPECT_EQ(Pixel(t, 4, 1, 1), 0xC800FF00u);
    cache.SetRenderState(kRsAlphaTestEnable, 0);
    // The vertices that were discarded first are now drawn, which shows that turning the test off
    // reached the constant buffer again.
    Draw(Quad(-1, -1, 1, 1, 0, 0x640000FF));
    EXPECT_EQ(Pixel(t, 4, 1, 1), 0x640000FFu);
}

TEST_F(StateObjectDraw, WorldMatrixReachesTheMatricesBuffer)
{
    const TextureHandle t = Target(8, {0, 0, 0, 1});
    GetRenderStateCache().SetRenderState(kRsBlendEnable, 0);
    Matrix half = kMatrixIdentity;
    // Elements 0 and 5 scale x and y. The quad shrinks to -0.5 to 0.5, which on an 8 pixel target
    // covers pixels 2 to 5, so the corners keep the clear colour.
    half[0] = 0.5f;
    half[5] = 0.5f;
    GR_D3D_SetMatrix(kMatrixWorld, half);
    // Setting the matrix only raises the flag; the buffer is uploaded by the next built-in draw.
    EXPECT_NE(GR_D3D_GetRebuildFlags() & kRebuildMatrices, 0u);
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    EXPECT_EQ(Pixel(t, 8, 0, 0), kBlack);
    EXPECT_EQ(Pixel(t, 8, 3, 3), kRed);
    EXPECT_EQ(Pixel(t, 8, 4, 4), kRed);
    EXPECT_EQ(Pixel(t, 8, 7, 7), kBlack);
}

TEST_F(StateObjectDraw, GameShaderDrawLeavesTheBuiltinBuffersPending)
{
    Target(4, {0, 0, 0, 1});
    // The matrix, light and fog changes concern built-in constant buffers, while the cull mode set
    // below goes into a state object. The game-shader draw must treat the two kinds differently.
    GR_D3D_SetMatrix(kMatrixView, kMatrixIdentity);
    GR_D3D_SetAmbientLight(0xFFFFFF);
    GetRenderStateCache().SetRenderState(kRsFogEnable, 1);
    GetRenderStateCache().SetRenderState(kRsCullMode, 2);
    Draw(Quad(-1, -1, 1, 1, 0, kRed), false);
    // Built-in work that was skipped stays recorded in this one flag until a built-in draw takes
    // it up.
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), kRebuildGameShader);
    EXPECT_FALSE(StateManager_GetBuffer(BuiltinBuffer::Matrices));
    // The cull change did take effect, since state objects are needed whichever shader draws.
    EXPECT_EQ(StateManager_GetDescs().rasterizer.cullMode, d3d11::kCullBack);

    // Nothing is set again in between, so all four buffers must come from the work left pending.
    Draw(Quad(-1, -1, 1, 1, 0, kRed), true);
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), 0u);
    EXPECT_TRUE(StateManager_GetBuffer(BuiltinBuffer::Matrices));
    EXPECT_TRUE(StateManager_GetBuffer(BuiltinBuffer::VertexMaterial));
    EXPECT_TRUE(StateManager_GetBuffer(BuiltinBuffer::Lighting));
    EXPECT_TRUE(StateManager_GetBuffer(BuiltinBuffer::PixelMaterial));
}

TEST_F(StateObjectDraw, DescriptionsCarryMappedDeviceCodes)
{
    RenderStateCache& cache = GetRenderStateCache();
    Target(4, {0, 0, 0, 1});
    // Alpha blending has no colour factors in Direct3D 11, so a colour factor in an alpha slot is
    // turned into its alpha counterpart.
    cache.SetRenderState(kRsSrcBlendAlpha, 3);  // source colour: source alpha for alpha
    cache.SetRenderState(kRsDestBlend, 12);     // no such factor: zero
    cache.SetRenderState(kRsCullMode, 3);       // no such mode: none
    cache.SetRenderState(kRsFillMode, 1);
    cache.SetRenderState(kRsZFunc, 9);
    cache.SetRenderState(kRsStencilPass, 0);
    // The device description holds an 8-bit mask, so 0x1234 is cut down to 0x34.
    cache.SetRenderState(kRsStencilReadMask, 0x1234);
    cache.SetRenderState(kRsStencilRef, 3);
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    const StateManagerDescs& d = StateManager_GetDescs();
    EXPECT_EQ(d.blend.targets[0].srcBlendAlpha, d3d11::kBlendSrcAlpha);
    EXPECT_EQ(d.blend.targets[0].destBlend, d3d11::kBlendZero);
    EXPECT_EQ(d.rasterizer.cullMode, d3d11::kCullNone);
    EXPECT_EQ(d.rasterizer.fillMode, d3d11::kFillWireframe);
    // Scissoring is on although the test never asked for it.
    EXPECT_TRUE(d.rasterizer.scissorEnable);
    EXPECT_EQ(d.depthStencil.depthFunc, d3d11::kComparisonAlways);
    EXPECT_EQ(d.depthStencil.frontFace.passOp, d3d11::kStencilKeep);
    // The test sets no stencil function, so this is the cache default 8, and the back face
    // receives it too.
    EXPECT_EQ(d.depthStencil.backFace.func, d3d11::kComparisonAlways);
    EXPECT_EQ(d.depthStencil.stencilReadMask, 0x34);
    EXPECT_EQ(d.stencilRef, 3u);
}

TEST_F(StateObjectDraw, SamplersAreMadeOnlyForStagesWithATexture)
{
    RenderStateCache& cache = GetRenderStateCache();
    Target(4, {0, 0, 0, 1});
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    // Copied, not referenced, because later draws change the descriptions in place.
    const SamplerDesc before = StateManager_GetDescs().samplers[1];
    cache.SetSamplerState(1, kSsMipFilter, 2);
    cache.SetSamplerState(1, kSsAddressU, 0);
    cache.SetSamplerState(1, kSsMaxMip, std::bit_cast<int32_t>(4.0f));
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    // Stage 1 has no texture, so the three new values wait in the model and its description stays
    // as it was.
    EXPECT_EQ(StateManager_GetDescs().samplers[1].filter, before.filter);

    // Binding a texture is enough for the next draw to pick up the values set earlier; they are
    // not sent again.
    GR_D3D_SetStageTextureBound(1, true);
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    const SamplerDesc& s = StateManager_GetDescs().samplers[1];
    EXPECT_EQ(s.filter, d3d11::kFilterAnisotropic);
    EXPECT_EQ(s.addressU, d3d11::kAddressWrap);
    // V was never changed and keeps the default clamp, so the two axes are mapped separately.
    EXPECT_EQ(s.addressV, d3d11::kAddressClamp);
    EXPECT_EQ(s.maxLod, 4.0f);
    EXPECT_EQ(s.maxAnisotropy, 16);

    // Point filtering from the start-up's interpolation flag, then linear magnification only.
    cache.SetSamplerState(1, kSsMipFilter, 0);
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    EXPECT_EQ(StateManager_GetDescs().samplers[1].filter, d3d11::kFilterMinMagMipPoint);
    // Only magnification becomes linear; minification and mip selection stay on point.
    cache.SetSamplerState(1, kSsMagFilter, 1);
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    EXPECT_EQ(StateManager_GetDescs().samplers[1].filter, d3d11::kFilterMagLinear);
}

// A stage flagged again without a change keeps its sampler; a change makes a new one.
TEST_F(StateObjectDraw, AStageKeepsItsSamplerUntilItsStateChanges)
{
    RenderStateCache& cache = GetRenderStateCache();
    Target(4, {0, 0, 0, 1});
    GR_D3D_SetStageTextureBound(1, true);
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    const SamplerHandle made = StateManager_GetSampler(1);
    ASSERT_TRUE(made);
    // Raises stage 1's flag by hand, with no state change behind it.
    GR_D3D_AddRebuildFlags(kRebuildSampler0 << 1);
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    EXPECT_EQ(StateManager_GetSampler(1), made);
    // The flag is cleared even though the sampler was kept; otherwise the stage would be checked
    // again on every draw.
    EXPECT_EQ(GR_D3D_GetRebuildFlags() & (kRebuildSampler0 << 1), 0u);

    const int32_t address = cache.GetSamplerState(1, kSsAddressU);
    // Picks whichever of 0 and 1 is not the current value, so the set is a real change whatever
    // the default is.
    cache.SetSamplerState(1, kSsAddressU, address == 0 ? 1 : 0);
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    EXPECT_NE(StateManager_GetSampler(1), made);
}

TEST_F(StateObjectDraw, ANewDeviceGenerationRemakesEverything)
{
    const TextureHandle t = Target(4, {0, 0, 0, 1});
    GetRenderStateCache().SetRenderState(kRsBlendEnable, 0);
    Draw(Quad(-1, -1, 1, 1, 0, kRed));
    const BufferHandle oldBuffer = StateManager_GetBuffer(BuiltinBuffer::PixelMaterial);
    ASSERT_TRUE(oldBuffer);
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), 0u);

    // The device object itself is the same; only the generation number moves on, and that alone
    // must make the manager drop its handles.
    GR_D3D_NextDeviceGeneration();
    device_->clearColour(0, {0, 0, 0, 1});
    // No state changes here, so a new buffer can be due only to the new generation.
    Draw(Quad(-1, -1, 1, 1, 0, kGreen));
    EXPECT_EQ(GR_D3D_GetRebuildFlags(), 0u);
    EXPECT_TRUE(StateManager_GetBuffer(BuiltinBuffer::PixelMaterial));
    EXPECT_NE(StateManager_GetBuffer(BuiltinBuffer::PixelMaterial), oldBuffer);
    // Shows that the remade objects really work in a draw, not just that new handles exist.
    EXPECT_EQ(Pixel(t, 4, 1, 1), kGreen);
}

namespace
{

Matrix g_worldAtFlush{};
int g_flushes = 0;
std::array<Matrix, kMatrixCount> g_uploaded{};

// Reads the world matrix while the flush is running, which shows the matrix that pending vertices
// would be drawn with.
void RecordFlush()
{
    ++g_flushes;
    GR_D3D_GetMatrix(kMatrixWorld, g_worldAtFlush);
}

void RecordUpload(const std::array<Matrix, kMatrixCount>& matrices)
{
    // Keeps a copy so the test can look at the matrices after the hook has returned.
    g_uploaded = matrices;
}

}  // namespace

TEST_F(StateObjectDraw, MatrixChangesFlushTheBatchBeforeTheyTakeEffect)
{
    // The counter is a global and keeps its value between runs of the test.
    g_flushes = 0;
    RenderStateCache_SetFlushCallback(RecordFlush);
    GR_D3D_SetMatrixUploadHook(RecordUpload);
    Matrix world = kMatrixIdentity;
    // Element 12 is the x translation.
    world[12] = 3.0f;
    Matrix projection = kMatrixIdentity;
    projection[5] = 2.0f;
    // A null pointer leaves that matrix alone, here the view. Two matrices change in one call, yet
    // the batch is flushed once.
    GR_D3D_SetMatrices(&world, nullptr, &projection);
    EXPECT_EQ(g_flushes, 1);
    EXPECT_EQ(g_worldAtFlush, kMatrixIdentity);  // pending vertices saw the old world
    EXPECT_EQ(g_uploaded[kMatrixWorld], world);
    // The products are rebuilt before the upload: with an identity view the translation of 3
    // passes through unchanged, and the projection's y scale of 2 reaches the full product.
    EXPECT_EQ(g_uploaded[kMatrixWorldView][12], 3.0f);
    EXPECT_EQ(g_uploaded[kMatrixWorldViewProjection][5], 2.0f);

    GR_D3D_SetMatrix(kMatrixView, kMatrixIdentity);
    EXPECT_EQ(g_flushes, 2);
    // The second flush already sees the world set by the first call.
    EXPECT_EQ(g_worldAtFlush, world);
    GR_D3D_SetMatrix(kMatrixWorldView, kMatrixIdentity);  // derived: not settable
    EXPECT_EQ(g_flushes, 2);

    // Both hooks are global, so they are taken out before TearDown and later tests change
    // matrices.
    RenderStateCache_SetFlushCallback(nullptr);
    GR_D3D_SetMatrixUploadHook(nullptr);
}

}  // namespace state_object_draw_test
