// Shared set-up for the GPU tests: a hidden offscreen window, the device on it, a small vertex
// format with position, colour and texture coordinates, and two shader pairs using it.
#pragma once

#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace gputest
{

using namespace runner::host;

struct Vertex
{
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};
static_assert(sizeof(Vertex) == 24);

inline const char* kVertexShader = R"(#version 330 core
in vec3 inPosition;
in vec4 inColour;
in vec2 inTexCoord;
out vec4 colour;
out vec2 uv;
void main()
{
    gl_Position = vec4(inPosition, 1.0);
    colour = inColour;
    uv = inTexCoord;
}
)";

inline const char* kColourShader = R"(#version 330 core
in vec4 colour;
out vec4 outColour;
void main()
{
    outColour = colour;
}
)";

inline const char* kTextureShader = R"(#version 330 core
in vec4 colour;
in vec2 uv;
uniform sampler2D baseTexture;
out vec4 outColour;
void main()
{
    outColour = texture(baseTexture, uv) * colour;
}
)";

inline uint32_t word(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return uint32_t{rgba[i]} | uint32_t{rgba[i + 1]} << 8 | uint32_t{rgba[i + 2]} << 16 |
           uint32_t{rgba[i + 3]} << 24;
}

template <typename T>
std::span<const std::byte> bytesOf(const std::vector<T>& v)
{
    return std::as_bytes(std::span<const T>(v));
}

// Two triangles over the rectangle (x0, y0)-(x1, y1) in clip space (y up), as a strip:
// top-left, top-right, bottom-left, bottom-right, with texture coordinates 0..1 from the top-left.
inline std::vector<Vertex> quad(float x0, float y0, float x1, float y1, float z, uint32_t abgr)
{
    const uint8_t r = abgr & 0xFF, g = (abgr >> 8) & 0xFF, b = (abgr >> 16) & 0xFF, a = abgr >> 24;
    return {
        {x0, y1, z, r, g, b, a, 0.0f, 0.0f},
        {x1, y1, z, r, g, b, a, 1.0f, 0.0f},
        {x0, y0, z, r, g, b, a, 0.0f, 1.0f},
        {x1, y0, z, r, g, b, a, 1.0f, 1.0f},
    };
}

// The device on a hidden offscreen window; the parameter says whether glClipControl may be used,
// so that each pixel test runs through both ways of settling the clip conventions.
class GpuTest : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto window = makeWindow(WindowDesc{64, 64, "gpu test", kWindowHidden});
        ASSERT_TRUE(window.ok()) << window.error().message;
        window_ = std::move(*window);
        openDevice(true);
    }

    // The device (made again when there is one) with its shaders, layout, buffer and states; its
    // back buffer the window's own framebuffer where it can be.
    void openDevice(bool windowBackBuffer)
    {
        device_.reset();
        GpuDeviceDesc desc;
        desc.allowClipControl = GetParam();
        desc.drawPixels = drawPixels_;
        desc.windowBackBuffer = windowBackBuffer;
        auto device = makeGpuDevice(*window_, desc);
        ASSERT_TRUE(device.ok()) << device.error().message;
        device_ = std::move(*device);
        if (GetParam() && !device_->caps().clipControl)
        {
            GTEST_SKIP() << "the context has no clip control";
        }

        ShaderSource source{
            kVertexShader, kColourShader, {{"inPosition", 0}, {"inColour", 1}, {"inTexCoord", 2}}};
        auto colour = device_->createShader(source);
        ASSERT_TRUE(colour.ok()) << colour.error().message;
        colourShader_ = *colour;
        source.fragment = kTextureShader;
        auto textured = device_->createShader(source);
        ASSERT_TRUE(textured.ok()) << textured.error().message;
        textureShader_ = *textured;
        ASSERT_TRUE(device_->setSamplerStage(textureShader_, "baseTexture", 0).ok());

        const VertexElement elements[] = {
            {0, VertexFormat::Float3, 0},
            {1, VertexFormat::UNorm8x4, 12},
            {2, VertexFormat::Float2, 16},
        };
        auto layout = device_->createInputLayout(elements, sizeof(Vertex));
        ASSERT_TRUE(layout.ok()) << layout.error().message;
        layout_ = *layout;
        auto buffer = device_->createBuffer(
            BufferDesc{64 * sizeof(Vertex), BufferKind::Vertex, BufferUsage::Dynamic});
        ASSERT_TRUE(buffer.ok()) << buffer.error().message;
        vertices_ = *buffer;
        // Culling off unless a test says otherwise, so that winding matters only where tested.
        RasterizerDesc raster;
        raster.cullMode = d3d11::kCullNone;
        auto noCull = device_->createRasterizerState(raster);
        ASSERT_TRUE(noCull.ok());
        device_->setRasterizerState(*noCull);
        DepthStencilDesc depth;
        depth.depthEnable = false;
        auto noDepth = device_->createDepthStencilState(depth);
        ASSERT_TRUE(noDepth.ok());
        device_->setDepthStencilState(*noDepth, 0);
    }

    // A render target of the given size, bound alone, cleared to the colour.
    TextureHandle target(int width, int height, const std::array<float, 4>& clear,
                         TextureHandle depth = {})
    {
        auto t = device_->createTexture(TextureDesc{width, height, TextureFormat::Rgba8, 1, true});
        EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().message);
        const TextureHandle colours[] = {*t};
        auto bound = device_->setRenderTargets(colours, depth);
        EXPECT_TRUE(bound.ok()) << (bound.ok() ? "" : bound.error().message);
        device_->clearColour(0, clear);
        return *t;
    }

    void drawStrip(const std::vector<Vertex>& v, ShaderHandle shader = {})
    {
        ASSERT_TRUE(device_->updateBuffer(vertices_, 0, bytesOf(v), WriteMode::Discard).ok());
        device_->setShader(shader ? shader : colourShader_);
        device_->setInputLayout(layout_);
        device_->setVertexBuffer(vertices_, 0);
        auto drawn = device_->draw(Topology::TriangleStrip, static_cast<uint32_t>(v.size()), 0);
        ASSERT_TRUE(drawn.ok()) << drawn.error().message;
    }

    std::vector<uint8_t> read(TextureHandle t, int width, int height)
    {
        auto pixels = device_->readPixels(t, Box{0, 0, width, height});
        EXPECT_TRUE(pixels.ok()) << (pixels.ok() ? "" : pixels.error().message);
        return pixels.ok() ? *pixels : std::vector<uint8_t>(size_t(width) * height * 4);
    }

    bool drawPixels_ = true;  // the device's GpuDeviceDesc::drawPixels, set before SetUp
    std::unique_ptr<Window> window_;
    std::unique_ptr<GpuDevice> device_;
    ShaderHandle colourShader_;
    ShaderHandle textureShader_;
    InputLayoutHandle layout_;
    BufferHandle vertices_;
};

inline std::string clipName(const testing::TestParamInfo<bool>& info)
{
    return info.param ? "ClipControl" : "VertexRemap";
}

}  // namespace gputest
