// Pixel tests of the device's conventions and draws, run with and without glClipControl.
#include "GpuTestSupport.h"

#include <array>
#include <optional>
#include <span>

namespace gpu_draw_test
{

using namespace gputest;

namespace
{

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;
const std::array<float, 4> kClearBlack{0, 0, 0, 1};

}  // namespace

TEST_P(GpuTest, ClearFillsTheTargetWithExactRgbaBytes)
{
    const TextureHandle t = target(4, 3, {1.0f, 0.5f, 0.0f, 0.25f});
    // A scissor does not limit a clear.
    device_->setScissorRect(ScissorRect{1, 1, 2, 2});
    device_->clearColour(0, {1.0f, 0.5f, 0.0f, 0.25f});
    auto pixels = device_->readPixels(t, Box{0, 0, 4, 3});
    ASSERT_TRUE(pixels.ok()) << pixels.error().message;
    ASSERT_EQ(pixels->size(), 4u * 3u * 4u);
    EXPECT_EQ((*pixels)[0], 255);  // byte 0 is red
    EXPECT_EQ((*pixels)[1], 128);
    EXPECT_EQ((*pixels)[2], 0);
    EXPECT_EQ((*pixels)[3], 64);
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            EXPECT_EQ(word(*pixels, 4, x, y), 0x400080FFu) << x << "," << y;
        }
    }
}

TEST_P(GpuTest, TriangleColoursThePixelsInsideOnly)
{
    const TextureHandle t = target(8, 8, kClearBlack);
    // Upper-left half of the target: top-left, top-right, bottom-left corners.
    const std::vector<Vertex> tri = {
        {-1, 1, 0, 0, 255, 0, 255, 0, 0},
        {1, 1, 0, 0, 255, 0, 255, 0, 0},
        {-1, -1, 0, 0, 255, 0, 255, 0, 0},
    };
    drawStrip(tri);
    const auto px = read(t, 8, 8);
    EXPECT_EQ(word(px, 8, 0, 0), kGreen);
    EXPECT_EQ(word(px, 8, 6, 0), kGreen);
    EXPECT_EQ(word(px, 8, 0, 6), kGreen);
    EXPECT_EQ(word(px, 8, 2, 2), kGreen);
    EXPECT_EQ(word(px, 8, 7, 7), kBlack);
    EXPECT_EQ(word(px, 8, 5, 5), kBlack);
}

TEST_P(GpuTest, ClipSpaceTopIsRowZero)
{
    const TextureHandle t = target(4, 4, kClearBlack);
    drawStrip(quad(-1, 0, 1, 1, 0, kRed));  // the upper half in clip space
    const auto px = read(t, 4, 4);
    for (int x = 0; x < 4; ++x)
    {
        EXPECT_EQ(word(px, 4, x, 0), kRed);
        EXPECT_EQ(word(px, 4, x, 1), kRed);
        EXPECT_EQ(word(px, 4, x, 2), kBlack);
        EXPECT_EQ(word(px, 4, x, 3), kBlack);
    }
}

// Edges through pixel centres follow the top-left rule: a centre on a top or left edge is
// inside, one on a bottom or right edge is outside. Pixel coordinates run from the top-left.
TEST_P(GpuTest, EdgesThroughPixelCentresFollowTheTopLeftRule)
{
    constexpr int kSide = 32;
    struct Case
    {
        float left, top, right, bottom;  // in pixels
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    const Case cases[] = {
        {10.5f, 10.5f, 18.5f, 18.5f, 10, 17, 10, 17},
        {3.5f, 20.5f, 4.5f, 21.5f, 3, 3, 20, 20},  // one pixel exactly
        {0.0f, 0.5f, 32.0f, 1.5f, 0, 31, 0, 0},    // one whole row
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
        const TextureHandle t = target(kSide, kSide, kClearBlack);
        auto clipX = [](float px) { return px / kSide * 2.0f - 1.0f; };
        auto clipY = [](float py) { return 1.0f - py / kSide * 2.0f; };
        drawStrip(quad(clipX(c.left), clipY(c.bottom), clipX(c.right), clipY(c.top), 0, kRed));
        const auto px = read(t, kSide, kSide);
        for (int y = 0; y < kSide; ++y)
        {
            for (int x = 0; x < kSide; ++x)
            {
                const bool inside =
                    x >= c.firstColumn && x <= c.lastColumn && y >= c.firstRow && y <= c.lastRow;
                EXPECT_EQ(word(px, kSide, x, y), inside ? kRed : kBlack) << x << "," << y;
            }
        }
    }
}

TEST_P(GpuTest, ClockwiseTrianglesAreFrontFacing)
{
    struct Case
    {
        int cull;
        bool frontCounterClockwise;
        bool clockwiseDrawn;
        bool counterClockwiseDrawn;
    };
    const Case cases[] = {
        {d3d11::kCullBack, false, true, false},
        {d3d11::kCullFront, false, false, true},
        {d3d11::kCullBack, true, false, true},
        {d3d11::kCullNone, false, true, true},
    };
    // On the target (y down): top-left, top-right, bottom-left is clockwise.
    const std::vector<Vertex> clockwise = {
        {-1, 1, 0, 255, 255, 255, 255, 0, 0},
        {1, 1, 0, 255, 255, 255, 255, 0, 0},
        {-1, -1, 0, 255, 255, 255, 255, 0, 0},
    };
    const std::vector<Vertex> counter = {clockwise[0], clockwise[2], clockwise[1]};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cull " << c.cull << " ccw " << c.frontCounterClockwise);
        RasterizerDesc desc;
        desc.cullMode = c.cull;
        desc.frontCounterClockwise = c.frontCounterClockwise;
        auto state = device_->createRasterizerState(desc);
        ASSERT_TRUE(state.ok());
        device_->setRasterizerState(*state);
        const TextureHandle t = target(4, 4, kClearBlack);
        drawStrip(clockwise);
        EXPECT_EQ(word(read(t, 4, 4), 4, 0, 0), c.clockwiseDrawn ? kWhite : kBlack);
        device_->clearColour(0, kClearBlack);
        drawStrip(counter);
        EXPECT_EQ(word(read(t, 4, 4), 4, 0, 0), c.counterClockwiseDrawn ? kWhite : kBlack);
        device_->destroyTexture(t);
    }
}

TEST_P(GpuTest, TextureRowZeroIsSampledAtTheTop)
{
    const std::vector<uint32_t> texels = {kRed, kGreen, kBlue, kWhite};  // 2x2, top row first
    auto tex = device_->createTexture(TextureDesc{2, 2}, bytesOf(texels));
    ASSERT_TRUE(tex.ok()) << tex.error().message;
    SamplerDesc point;
    point.filter = d3d11::kFilterMinMagMipPoint;
    auto sampler = device_->createSampler(point);
    ASSERT_TRUE(sampler.ok());
    device_->setSampler(0, *sampler);
    device_->setTexture(0, *tex);
    const TextureHandle t = target(4, 4, kClearBlack);
    drawStrip(quad(-1, -1, 1, 1, 0, kWhite), textureShader_);
    const auto px = read(t, 4, 4);
    EXPECT_EQ(word(px, 4, 0, 0), kRed);
    EXPECT_EQ(word(px, 4, 3, 0), kGreen);
    EXPECT_EQ(word(px, 4, 0, 3), kBlue);
    EXPECT_EQ(word(px, 4, 3, 3), kWhite);
}

TEST_P(GpuTest, SubregionUpdateReplacesOnlyItsTexels)
{
    const std::vector<uint32_t> black(16, kBlack);
    auto tex = device_->createTexture(TextureDesc{4, 4}, bytesOf(black));
    ASSERT_TRUE(tex.ok());
    // A 2x1 patch with a row pitch of 3 texels (the third is padding).
    const std::vector<uint32_t> patch = {kRed, kGreen, 0x12345678};
    ASSERT_TRUE(device_->updateTexture(*tex, 0, Box{1, 2, 2, 1}, bytesOf(patch), 12).ok());
    SamplerDesc point;
    point.filter = d3d11::kFilterMinMagMipPoint;
    auto sampler = device_->createSampler(point);
    device_->setSampler(0, *sampler);
    device_->setTexture(0, *tex);
    const TextureHandle t = target(4, 4, kClearBlack);
    drawStrip(quad(-1, -1, 1, 1, 0, kWhite), textureShader_);
    const auto px = read(t, 4, 4);
    EXPECT_EQ(word(px, 4, 1, 2), kRed);
    EXPECT_EQ(word(px, 4, 2, 2), kGreen);
    EXPECT_EQ(word(px, 4, 0, 2), kBlack);
    EXPECT_EQ(word(px, 4, 3, 2), kBlack);
    EXPECT_EQ(word(px, 4, 1, 1), kBlack);
    EXPECT_FALSE(device_->updateTexture(*tex, 0, Box{3, 0, 2, 1}, bytesOf(patch)).ok());
    EXPECT_FALSE(device_->updateTexture(*tex, 1, Box{0, 0, 1, 1}, bytesOf(patch)).ok());
    EXPECT_FALSE(device_->updateTexture(*tex, 0, Box{0, 0, 2, 2}, bytesOf(patch)).ok());
}

TEST_P(GpuTest, AlphaBlendMixesOverTheClearColour)
{
    BlendDesc desc;
    desc.targets[0].blendEnable = true;
    desc.targets[0].srcBlend = d3d11::kBlendSrcAlpha;
    desc.targets[0].destBlend = d3d11::kBlendInvSrcAlpha;
    desc.targets[0].srcBlendAlpha = d3d11::kBlendOne;
    desc.targets[0].destBlendAlpha = d3d11::kBlendZero;
    auto blend = device_->createBlendState(desc);
    ASSERT_TRUE(blend.ok()) << blend.error().message;
    device_->setBlendState(*blend, {0, 0, 0, 0});
    const TextureHandle t = target(2, 2, {0, 0, 1, 1});
    drawStrip(quad(-1, -1, 1, 1, 0, 0x800000FF));  // red at alpha 128
    const uint32_t w = word(read(t, 2, 2), 2, 1, 1);
    EXPECT_NEAR(static_cast<int>(w & 0xFF), 128, 1);
    EXPECT_EQ((w >> 8) & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>((w >> 16) & 0xFF), 127, 1);
    EXPECT_EQ(w >> 24, 128u);
}

TEST_P(GpuTest, WriteMaskAndBlendFactorApply)
{
    BlendDesc desc;
    desc.targets[0].blendEnable = true;
    desc.targets[0].srcBlend = d3d11::kBlendFactor;
    desc.targets[0].destBlend = d3d11::kBlendZero;
    desc.targets[0].writeMask = 0x1 | 0x8;  // red and alpha only
    auto blend = device_->createBlendState(desc);
    ASSERT_TRUE(blend.ok());
    device_->setBlendState(*blend, {0.5f, 1, 1, 1});
    const TextureHandle t = target(2, 2, {0, 0, 1, 1});
    drawStrip(quad(-1, -1, 1, 1, 0, kWhite));
    const uint32_t w = word(read(t, 2, 2), 2, 0, 0);
    EXPECT_NEAR(static_cast<int>(w & 0xFF), 128, 1);
    EXPECT_EQ(w & 0xFFFF00, 0xFF0000u);  // green and blue kept from the clear
}

TEST_P(GpuTest, ScissorLimitsDrawingWhenTheRasterizerEnablesIt)
{
    RasterizerDesc desc;
    desc.cullMode = d3d11::kCullNone;
    desc.scissorEnable = true;
    auto scissored = device_->createRasterizerState(desc);
    desc.scissorEnable = false;
    auto open = device_->createRasterizerState(desc);
    ASSERT_TRUE(scissored.ok() && open.ok());

    const TextureHandle t = target(8, 8, kClearBlack);
    device_->setScissorRect(ScissorRect{2, 1, 5, 3});
    device_->setRasterizerState(*scissored);
    drawStrip(quad(-1, -1, 1, 1, 0, kRed));
    auto px = read(t, 8, 8);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(word(px, 8, x, y), inside ? kRed : kBlack) << x << "," << y;
        }
    }
    device_->setRasterizerState(*open);
    drawStrip(quad(-1, -1, 1, 1, 0, kGreen));
    px = read(t, 8, 8);
    EXPECT_EQ(word(px, 8, 0, 0), kGreen);
    EXPECT_EQ(word(px, 8, 7, 7), kGreen);
}

TEST_P(GpuTest, PartialViewportMapsClipSpaceIntoItsRectangle)
{
    const TextureHandle t = target(8, 8, kClearBlack);
    device_->setViewport(Viewport{4, 0, 4, 4, 0, 1});  // the top-right quadrant
    drawStrip(quad(-1, 0, 0, 1, 0, kRed));             // the viewport's own top-left quadrant
    const auto px = read(t, 8, 8);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const bool inside = x >= 4 && x < 6 && y < 2;
            EXPECT_EQ(word(px, 8, x, y), inside ? kRed : kBlack) << x << "," << y;
        }
    }
}

TEST_P(GpuTest, DepthRunsFromZeroToOne)
{
    auto depth = device_->createTexture(TextureDesc{4, 4, TextureFormat::Depth24Stencil8, 1, true});
    ASSERT_TRUE(depth.ok()) << depth.error().message;
    DepthStencilDesc desc;  // depth test on, less, writes on
    auto state = device_->createDepthStencilState(desc);
    ASSERT_TRUE(state.ok());
    device_->setDepthStencilState(*state, 0);
    const TextureHandle t = target(4, 4, kClearBlack, *depth);
    device_->clearDepthStencil(true, true, 0.5f, 0);

    // Depth 0.25 is nearer than the cleared 0.5 (with GL's -1..1 it would land at 0.625).
    drawStrip(quad(-1, -1, 1, 1, 0.25f, kRed));
    EXPECT_EQ(word(read(t, 4, 4), 4, 0, 0), kRed);
    drawStrip(quad(-1, -1, 1, 1, 0.4f, kGreen));  // behind the red quad
    EXPECT_EQ(word(read(t, 4, 4), 4, 0, 0), kRed);
    drawStrip(quad(-1, -1, 1, 1, 0.1f, kBlue));
    EXPECT_EQ(word(read(t, 4, 4), 4, 0, 0), kBlue);
    // Below depth 0 is outside the clip volume.
    device_->clearDepthStencil(true, false, 1.0f, 0);
    device_->clearColour(0, kClearBlack);
    drawStrip(quad(-1, -1, 1, 1, -0.25f, kWhite));
    EXPECT_EQ(word(read(t, 4, 4), 4, 0, 0), kBlack);
    drawStrip(quad(-1, -1, 1, 1, 0.0f, kWhite));
    EXPECT_EQ(word(read(t, 4, 4), 4, 0, 0), kWhite);
}

TEST_P(GpuTest, StencilMasksLaterDraws)
{
    auto depth = device_->createTexture(TextureDesc{4, 4, TextureFormat::Depth24Stencil8, 1, true});
    ASSERT_TRUE(depth.ok());
    const TextureHandle t = target(4, 4, kClearBlack, *depth);
    device_->clearDepthStencil(true, true, 1.0f, 0);

    DepthStencilDesc write;
    write.depthEnable = false;
    write.stencilEnable = true;
    write.frontFace = {d3d11::kStencilKeep, d3d11::kStencilKeep, d3d11::kStencilReplace,
                       d3d11::kComparisonAlways};
    write.backFace = write.frontFace;
    DepthStencilDesc test = write;
    test.frontFace = {d3d11::kStencilKeep, d3d11::kStencilKeep, d3d11::kStencilKeep,
                      d3d11::kComparisonEqual};
    test.backFace = test.frontFace;
    auto writeState = device_->createDepthStencilState(write);
    auto testState = device_->createDepthStencilState(test);
    ASSERT_TRUE(writeState.ok() && testState.ok());

    BlendDesc noColour;
    noColour.targets[0].writeMask = 0;
    auto masked = device_->createBlendState(noColour);
    ASSERT_TRUE(masked.ok());
    device_->setBlendState(*masked, {0, 0, 0, 0});
    device_->setDepthStencilState(*writeState, 1);
    drawStrip(quad(-1, -1, 0, 1, 0, kWhite));  // left half marks stencil 1
    device_->setBlendState({}, {0, 0, 0, 0});
    device_->setDepthStencilState(*testState, 1);
    drawStrip(quad(-1, -1, 1, 1, 0, kGreen));
    const auto px = read(t, 4, 4);
    EXPECT_EQ(word(px, 4, 0, 0), kGreen);
    EXPECT_EQ(word(px, 4, 1, 3), kGreen);
    EXPECT_EQ(word(px, 4, 2, 0), kBlack);
    EXPECT_EQ(word(px, 4, 3, 3), kBlack);
}

TEST_P(GpuTest, IndexedDrawsUseBaseVertexAndStartIndex)
{
    const TextureHandle t = target(4, 4, kClearBlack);
    std::vector<Vertex> v = quad(-1, -1, 0, 1, 0, kRed);  // left half, red
    const auto right = quad(0, -1, 1, 1, 0, kBlue);
    v.insert(v.end(), right.begin(), right.end());
    ASSERT_TRUE(device_->updateBuffer(vertices_, 0, bytesOf(v), WriteMode::Discard).ok());
    const std::vector<uint16_t> indices = {9, 9, 9, 0, 1, 2, 2, 1, 3};
    auto ib =
        device_->createBuffer(BufferDesc{indices.size() * 2, BufferKind::Index}, bytesOf(indices));
    ASSERT_TRUE(ib.ok()) << ib.error().message;
    device_->setShader(colourShader_);
    device_->setInputLayout(layout_);
    device_->setVertexBuffer(vertices_, 0);
    device_->setIndexBuffer(*ib, IndexFormat::U16, 0);
    // Skip the first three indices; base vertex 4 picks the blue quad.
    ASSERT_TRUE(device_->drawIndexed(Topology::TriangleList, 6, 3, 4).ok());
    const auto px = read(t, 4, 4);
    EXPECT_EQ(word(px, 4, 0, 0), kBlack);
    EXPECT_EQ(word(px, 4, 3, 3), kBlue);
}

TEST_P(GpuTest, StreamedVerticesDrawFromMappedRanges)
{
    const TextureHandle t = target(4, 4, kClearBlack);
    device_->setShader(colourShader_);
    device_->setInputLayout(layout_);
    device_->setVertexBuffer(vertices_, 0);
    const auto first = quad(-1, -1, 0, 1, 0, kRed);
    const auto second = quad(0, -1, 1, 1, 0, kGreen);
    auto span = device_->mapBuffer(vertices_, 0, sizeof(Vertex) * 4, WriteMode::Discard);
    ASSERT_TRUE(span.ok()) << span.error().message;
    std::memcpy(span->data(), first.data(), sizeof(Vertex) * 4);
    device_->unmapBuffer(vertices_);
    ASSERT_TRUE(device_->draw(Topology::TriangleStrip, 4, 0).ok());
    span = device_->mapBuffer(vertices_, sizeof(Vertex) * 4, sizeof(Vertex) * 4,
                              WriteMode::NoOverwrite);
    ASSERT_TRUE(span.ok());
    std::memcpy(span->data(), second.data(), sizeof(Vertex) * 4);
    device_->unmapBuffer(vertices_);
    ASSERT_TRUE(device_->draw(Topology::TriangleStrip, 4, 4).ok());
    const auto px = read(t, 4, 4);
    EXPECT_EQ(word(px, 4, 0, 0), kRed);
    EXPECT_EQ(word(px, 4, 3, 0), kGreen);
    EXPECT_FALSE(
        device_->mapBuffer(vertices_, 64 * sizeof(Vertex) - 4, 8, WriteMode::Discard).ok());
}

TEST_P(GpuTest, LinesAndPointsHitTheirPixels)
{
    const TextureHandle t = target(8, 8, kClearBlack);
    // Pixel centres of row 2 and of the point at (5, 6), in clip space.
    auto cx = [](float px) { return (px + 0.5f) / 4.0f - 1.0f; };
    auto cy = [](float py) { return 1.0f - (py + 0.5f) / 4.0f; };
    const std::vector<Vertex> v = {
        {cx(0) - 0.1f, cy(2), 0, 255, 0, 0, 255, 0, 0},
        {cx(7) + 0.1f, cy(2), 0, 255, 0, 0, 255, 0, 0},
        {cx(5), cy(6), 0, 0, 255, 0, 255, 0, 0},
    };
    ASSERT_TRUE(device_->updateBuffer(vertices_, 0, bytesOf(v)).ok());
    device_->setShader(colourShader_);
    device_->setInputLayout(layout_);
    device_->setVertexBuffer(vertices_, 0);
    ASSERT_TRUE(device_->draw(Topology::LineList, 2, 0).ok());
    ASSERT_TRUE(device_->draw(Topology::PointList, 1, 2).ok());
    const auto px = read(t, 8, 8);
    EXPECT_EQ(word(px, 8, 1, 2), kRed);
    EXPECT_EQ(word(px, 8, 6, 2), kRed);
    EXPECT_EQ(word(px, 8, 3, 1), kBlack);
    EXPECT_EQ(word(px, 8, 3, 3), kBlack);
    EXPECT_EQ(word(px, 8, 5, 6), kGreen);
    EXPECT_EQ(word(px, 8, 4, 6), kBlack);
}

TEST_P(GpuTest, BackBufferKeepsTheSameOrientationAndPresents)
{
    ASSERT_TRUE(device_->setRenderTargets({}, {}).ok());
    const Box size = device_->backBufferSize();
    EXPECT_EQ(size.width, 64);
    EXPECT_EQ(size.height, 64);
    device_->clearColour(0, kClearBlack);
    drawStrip(quad(-1, 0, 1, 1, 0, kRed));
    auto px = device_->readPixels({}, Box{0, 0, 64, 64});
    ASSERT_TRUE(px.ok()) << px.error().message;
    EXPECT_EQ(word(*px, 64, 10, 0), kRed);
    EXPECT_EQ(word(*px, 64, 10, 63), kBlack);
    EXPECT_TRUE(device_->present(0).ok());
    EXPECT_TRUE(device_->present(1).ok());

    ASSERT_TRUE(device_->resizeBackBuffer(32, 16).ok());
    EXPECT_EQ(device_->backBufferSize().width, 32);
    device_->clearColour(0, {0, 1, 0, 1});
    px = device_->readPixels({}, Box{0, 0, 32, 16});
    ASSERT_TRUE(px.ok()) << px.error().message;
    EXPECT_EQ(word(*px, 32, 31, 15), kGreen);
    EXPECT_FALSE(device_->resizeBackBuffer(0, 16).ok());
}

// A frame drawn straight into the window's own framebuffer holds the very pixels of one drawn into
// a back buffer texture of the device's own: clears whole and of a box, edges through pixel
// centres, filtered texels at fractional positions, culling by winding, a viewport and a scissor
// rectangle off the corner, blending, depth and stencil, lines and points, copies into and out of
// the back buffer, and readbacks of the whole and of a box.
TEST_P(GpuTest, TheWindowsFramebufferDrawsWhatABackBufferTextureDraws)
{
    constexpr int kSide = 64;
    const auto pixelQuad = [](float left, float top, float right, float bottom, float z,
                              uint32_t colour) {
        const auto x = [](float px) { return px / kSide * 2.0f - 1.0f; };
        const auto y = [](float py) { return 1.0f - py / kSide * 2.0f; };
        return quad(x(left), y(bottom), x(right), y(top), z, colour);
    };
    const auto scene = [&]() -> std::vector<uint8_t> {
        std::vector<uint8_t> out;
        EXPECT_TRUE(device_->setRenderTargets({}, {}).ok());
        EXPECT_EQ(device_->backBufferSize().width, kSide);
        device_->clearColour(0, {0.1f, 0.2f, 0.3f, 0.4f});
        device_->clearDepthStencil(true, true, 1.0f, 0);
        drawStrip(pixelQuad(10.5f, 10.5f, 18.5f, 18.5f, 0, kRed));
        drawStrip(pixelQuad(3.5f, 20.5f, 4.5f, 21.5f, 0, kGreen));

        // A 4 x 4 texture stretched, linearly filtered, over a box of fractional bounds.
        std::vector<uint32_t> texels(16);
        for (size_t i = 0; i < texels.size(); ++i)
        {
            texels[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x0F1D2B);
        }
        auto texture = device_->createTexture(TextureDesc{4, 4}, bytesOf(texels));
        EXPECT_TRUE(texture.ok());
        device_->setSampler(0, {});
        device_->setTexture(0, *texture);
        drawStrip(pixelQuad(20.25f, 2.75f, 43.75f, 19.5f, 0, 0xC0FFFFFF), textureShader_);

        // Culling: of two triangles of opposite winding only the clockwise one is drawn.
        RasterizerDesc culled;
        culled.cullMode = d3d11::kCullBack;
        auto cullBack = device_->createRasterizerState(culled);
        EXPECT_TRUE(cullBack.ok());
        device_->setRasterizerState(*cullBack);
        const auto tri = pixelQuad(46, 2, 62, 18, 0, kBlue);
        drawStrip({tri[0], tri[1], tri[2]});
        drawStrip({tri[1], tri[2], tri[3]});

        // A viewport and a scissor rectangle, blended.
        BlendDesc blend;
        blend.targets[0].blendEnable = true;
        blend.targets[0].srcBlend = d3d11::kBlendSrcAlpha;
        blend.targets[0].destBlend = d3d11::kBlendInvSrcAlpha;
        auto blended = device_->createBlendState(blend);
        EXPECT_TRUE(blended.ok());
        device_->setBlendState(*blended, {0, 0, 0, 0});
        device_->setViewport(Viewport{40, 24, 20, 12, 0, 1});
        drawStrip(quad(-1, -1, 0.5f, 1, 0, 0x8000FF00));
        device_->setViewport(Viewport{0, 0, kSide, kSide, 0, 1});
        RasterizerDesc scissored;
        scissored.cullMode = d3d11::kCullNone;
        scissored.scissorEnable = true;
        auto scissor = device_->createRasterizerState(scissored);
        EXPECT_TRUE(scissor.ok());
        device_->setRasterizerState(*scissor);
        device_->setScissorRect(ScissorRect{5, 40, 21, 47});
        drawStrip(pixelQuad(0, 30, 30, 60, 0, 0x80FF00FF));
        device_->clearColourBox(0, {1, 1, 0, 1}, Box{18, 44, 10, 10});

        // Depth and stencil: a near quad hides a far one; a stencil mark limits a later draw.
        RasterizerDesc open;
        open.cullMode = d3d11::kCullNone;
        device_->setRasterizerState(*device_->createRasterizerState(open));
        device_->setBlendState({}, {0, 0, 0, 0});
        DepthStencilDesc depthWrite;
        depthWrite.stencilEnable = true;
        depthWrite.frontFace = {d3d11::kStencilKeep, d3d11::kStencilKeep, d3d11::kStencilReplace,
                                d3d11::kComparisonAlways};
        depthWrite.backFace = depthWrite.frontFace;
        auto writes = device_->createDepthStencilState(depthWrite);
        EXPECT_TRUE(writes.ok());
        device_->setDepthStencilState(*writes, 1);
        drawStrip(pixelQuad(34, 40, 50, 56, 0.25f, kRed));
        drawStrip(pixelQuad(40, 46, 60, 62, 0.5f, kGreen));
        DepthStencilDesc masked;
        masked.depthEnable = false;
        masked.stencilEnable = true;
        masked.frontFace = {d3d11::kStencilKeep, d3d11::kStencilKeep, d3d11::kStencilKeep,
                            d3d11::kComparisonNotEqual};
        masked.backFace = masked.frontFace;
        auto test = device_->createDepthStencilState(masked);
        EXPECT_TRUE(test.ok());
        device_->setDepthStencilState(*test, 1);
        drawStrip(pixelQuad(30, 36, 64, 64, 0, 0xFF808080));

        // Lines and a point.
        DepthStencilDesc none;
        none.depthEnable = false;
        device_->setDepthStencilState(*device_->createDepthStencilState(none), 0);
        const auto cx = [&](float px) { return (px + 0.5f) / kSide * 2.0f - 1.0f; };
        const auto cy = [&](float py) { return 1.0f - (py + 0.5f) / kSide * 2.0f; };
        const std::vector<Vertex> lines = {
            {cx(1), cy(25), 0, 255, 255, 255, 255, 0, 0},
            {cx(30), cy(33), 0, 255, 255, 255, 255, 0, 0},
            {cx(33), cy(22), 0, 0, 255, 255, 255, 0, 0},
        };
        EXPECT_TRUE(device_->updateBuffer(vertices_, 0, bytesOf(lines)).ok());
        device_->setShader(colourShader_);
        EXPECT_TRUE(device_->draw(Topology::LineList, 2, 0).ok());
        EXPECT_TRUE(device_->draw(Topology::PointList, 1, 2).ok());

        // Copies: a texture into the back buffer, a box of the back buffer out and drawn back.
        EXPECT_TRUE(device_->copyTexture(*texture, Box{1, 0, 3, 4}, {}, 2, 58).ok());
        auto box = device_->createTexture(TextureDesc{12, 9, TextureFormat::Rgba8, 1, true});
        EXPECT_TRUE(box.ok());
        EXPECT_TRUE(
            device_->copyTexture(device_->backBufferColour(), Box{8, 8, 12, 9}, *box, 0, 0).ok());
        EXPECT_TRUE(device_->copyTexture(*box, Box{2, 1, 8, 6}, {}, 50, 20).ok());
        SamplerDesc point;
        point.filter = d3d11::kFilterMinMagMipPoint;
        device_->setSampler(0, *device_->createSampler(point));
        device_->setTexture(0, *box);
        drawStrip(pixelQuad(20, 22, 32, 31, 0, kWhite), textureShader_);

        auto whole = device_->readPixels({}, Box{0, 0, kSide, kSide});
        auto part = device_->readPixels({}, Box{17, 3, 9, 14});
        EXPECT_TRUE(whole.ok() && part.ok());
        if (whole.ok() && part.ok())
        {
            out = *whole;
            out.insert(out.end(), part->begin(), part->end());
        }
        return out;
    };

    if (!device_->backBufferIsWindow())
    {
        GTEST_SKIP() << "the window's framebuffer cannot be the back buffer here";
    }
    const std::vector<uint8_t> window = scene();
    openDevice(false);
    ASSERT_FALSE(device_->backBufferIsWindow());
    const std::vector<uint8_t> texture = scene();
    ASSERT_EQ(window.size(), texture.size());
    ASSERT_EQ(window.size(), (kSide * kSide + 9 * 14) * 4u);
    for (size_t i = 0; i < window.size(); i += 4)
    {
        const size_t p = std::min<size_t>(i / 4, kSide * kSide);
        ASSERT_EQ(word(window, 1, static_cast<int>(i / 4), 0),
                  word(texture, 1, static_cast<int>(i / 4), 0))
            << (i / 4 < kSide * kSide ? "pixel " : "box pixel ") << (i / 4) % kSide << ","
            << p / kSide;
    }
    // Something of each part of the scene is there.
    EXPECT_EQ(word(window, kSide, 14, 14), kRed);
    EXPECT_EQ(word(window, kSide, 54, 4), kBlue);
    EXPECT_EQ(word(window, kSide, 20, 45), 0xFF00FFFFu);
}

// What the device knows a target holds: after a whole clear its colour everywhere but the box the
// writes since have stayed in. A draw widens the box by the bounds given for it (or by the whole
// target without them), a box clear by its part inside the scissor, an upload and a copy by
// theirs; a new texture is known only once cleared.
TEST_P(GpuTest, TargetsKeepTheBoxWrittenSinceTheirLastClear)
{
    const auto boxOf = [&](TextureHandle t) -> std::optional<std::array<int, 4>> {
        const auto content = device_->targetContent(t);
        if (!content)
        {
            return std::nullopt;
        }
        EXPECT_EQ(content->clear, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
        const Box& b = content->drawn;
        return std::array<int, 4>{b.x, b.y, b.width, b.height};
    };
    const TextureHandle t = target(8, 8, kClearBlack);
    EXPECT_EQ(boxOf(t), (std::array<int, 4>{0, 0, 0, 0}));
    // A quad over the top-left 4 x 4, said to stay in (1, 1) 2 x 3 and then in (3, 0) 2 x 2.
    device_->setDrawBounds(Box{1, 1, 2, 3});
    drawStrip(quad(-1, 0, 0, 1, 0, kRed));
    EXPECT_EQ(boxOf(t), (std::array<int, 4>{1, 1, 2, 3}));
    device_->setDrawBounds(Box{3, -2, 2, 4});
    drawStrip(quad(-1, 0, 0, 1, 0, kRed));
    EXPECT_EQ(boxOf(t), (std::array<int, 4>{1, 0, 4, 4}));
    // Each draw takes its own bounds: the next has none.
    drawStrip(quad(-1, 0, 0, 1, 0, kRed));
    EXPECT_EQ(boxOf(t), (std::array<int, 4>{0, 0, 8, 8}));

    // A box clear inside the scissor: pixels (5, 6) and (6, 6) only.
    device_->clearColour(0, {0, 0, 0, 1});
    RasterizerDesc desc;
    desc.cullMode = d3d11::kCullNone;
    desc.scissorEnable = true;
    auto scissored = device_->createRasterizerState(desc);
    ASSERT_TRUE(scissored.ok());
    device_->setRasterizerState(*scissored);
    device_->setScissorRect(ScissorRect{0, 6, 7, 8});
    device_->clearColourBox(0, {0, 1, 0, 1}, Box{5, 4, 4, 3});
    EXPECT_EQ(boxOf(t), (std::array<int, 4>{5, 6, 2, 1}));
    const auto px = read(t, 8, 8);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const bool cleared = (x == 5 || x == 6) && y == 6;
            EXPECT_EQ(word(px, 8, x, y), cleared ? kGreen : kBlack) << x << "," << y;
        }
    }

    // An upload and a copy into the target.
    device_->clearColour(0, {0, 0, 0, 1});
    const std::vector<uint8_t> texels(4 * 2 * 1, 0xFF);
    ASSERT_TRUE(
        device_->updateTexture(t, 0, Box{2, 3, 2, 1}, std::as_bytes(std::span(texels)), 8).ok());
    EXPECT_EQ(boxOf(t), (std::array<int, 4>{2, 3, 2, 1}));
    auto source = device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 1, true});
    ASSERT_TRUE(source.ok());
    EXPECT_FALSE(device_->targetContent(*source).has_value());
    ASSERT_TRUE(device_->copyTexture(*source, Box{0, 0, 2, 2}, t, 6, 6).ok());
    EXPECT_EQ(boxOf(t), (std::array<int, 4>{2, 3, 6, 5}));
}

// A clear leaves the pixels the device knows hold its colour: a box clear writes only within the
// box written since the last whole clear of that colour, and a whole clear of a target that holds
// the colour throughout writes nothing. A draw said to stay in less than it covers shows which
// pixels each clear wrote.
TEST_P(GpuTest, ClearsOfTheColourATargetHoldsWriteOnlyWhereItWasWritten)
{
    const TextureHandle t = target(8, 8, kClearBlack);
    const auto expect = [&](auto colourAt) {
        const auto px = read(t, 8, 8);
        for (int y = 0; y < 8; ++y)
        {
            for (int x = 0; x < 8; ++x)
            {
                EXPECT_EQ(word(px, 8, x, y), colourAt(x, y)) << x << "," << y;
            }
        }
    };
    const auto drawnBox = [&] {
        const Box b = device_->targetContent(t)->drawn;
        return std::array<int, 4>{b.x, b.y, b.width, b.height};
    };
    // Red over the top-left 4 x 4, said to stay in its top-left 2 x 2.
    device_->setDrawBounds(Box{0, 0, 2, 2});
    drawStrip(quad(-1, 0, 0, 1, 0, kRed));
    device_->clearColourBox(0, kClearBlack, Box{0, 0, 8, 8});
    expect([](int x, int y) { return x < 4 && y < 4 && (x >= 2 || y >= 2) ? kRed : kBlack; });
    EXPECT_EQ(drawnBox(), (std::array<int, 4>{0, 0, 2, 2}));
    // Another colour: the whole box.
    device_->clearColourBox(0, {0, 1, 0, 1}, Box{3, 3, 2, 2});
    expect([](int x, int y) {
        if (x >= 3 && x < 5 && y >= 3 && y < 5)
        {
            return kGreen;
        }
        return x < 4 && y < 4 && (x >= 2 || y >= 2) ? kRed : kBlack;
    });
    EXPECT_EQ(drawnBox(), (std::array<int, 4>{0, 0, 5, 5}));
    // A whole clear after writes, then one of a target said to hold its colour throughout.
    device_->clearColour(0, kClearBlack);
    expect([](int, int) { return kBlack; });
    device_->setDrawBounds(Box{0, 0, 0, 0});
    drawStrip(quad(-1, 0, 0, 1, 0, kRed));
    device_->clearColour(0, kClearBlack);
    expect([](int x, int y) { return x < 4 && y < 4 ? kRed : kBlack; });
    device_->clearColour(0, {0, 0, 1, 1});
    expect([](int, int) { return kBlue; });
}

INSTANTIATE_TEST_SUITE_P(Conventions, GpuTest, testing::Bool(), clipName);

// A device that draws no pixels takes every clear, draw and copy and notes what each wrote, as
// the drawing device does, and leaves the pixels as they were.
class GpuNoPixelsTest : public GpuTest
{
protected:
    GpuNoPixelsTest() { drawPixels_ = false; }
};

TEST_P(GpuNoPixelsTest, ClearsDrawsAndCopiesAreNotedAndWriteNoPixel)
{
    const TextureHandle t = target(8, 8, {1, 0, 0, 1});
    const auto content = [&] {
        const auto c = device_->targetContent(t);
        EXPECT_TRUE(c.has_value());
        return c ? std::array<int, 4>{c->drawn.x, c->drawn.y, c->drawn.width, c->drawn.height}
                 : std::array<int, 4>{};
    };
    EXPECT_EQ(content(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(device_->targetContent(t)->clear, (std::array<float, 4>{1, 0, 0, 1}));
    drawStrip(quad(-1, -1, 1, 1, 0, kGreen));
    EXPECT_EQ(content(), (std::array<int, 4>{0, 0, 8, 8}));
    device_->clearColour(0, {0, 0, 1, 1});
    device_->clearColourBox(0, {1, 1, 1, 1}, Box{2, 2, 2, 2});
    EXPECT_EQ(content(), (std::array<int, 4>{2, 2, 2, 2}));
    auto source = device_->createTexture(TextureDesc{4, 4, TextureFormat::Rgba8, 1, true});
    ASSERT_TRUE(source.ok());
    ASSERT_TRUE(device_->copyTexture(*source, Box{0, 0, 2, 2}, t, 6, 6).ok());
    EXPECT_EQ(content(), (std::array<int, 4>{2, 2, 6, 6}));
    const auto px = read(t, 8, 8);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
        {
            const uint32_t p = word(px, 8, x, y);
            EXPECT_TRUE(p != kRed && p != kGreen && p != kBlue && p != kWhite) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Conventions, GpuNoPixelsTest, testing::Bool(), clipName);

}  // namespace gpu_draw_test
