// Shared set-up for the back end's tests: a hidden offscreen window, the graphics start-up on it
// and an open frame, with helpers that draw rectangles through the vertex batch in room pixels
// and read the back-buffer texture back as 0xAABBGGRR words.
#pragma once

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/WinMetro/BuiltinShaders.h"
#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/DeviceState.h"
#include "Files/Graphics_API/WinMetro/FramePresent.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/GraphicsDevice.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/RenderTargets.h"
#include "Files/Graphics_API/WinMetro/StateManager.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Host/Gpu/Gpu.h"
#include "Host/Window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace gfxtest
{

using namespace runner;

constexpr uint32_t kRed = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

class GraphicsTest : public testing::Test
{
protected:
    void SetUp() override { start(16, 16, 0); }

    void TearDown() override { stop(); }

    void start(int width, int height, uint32_t flags)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        width_ = width;
        height_ = height;
        auto window =
            host::makeWindow(host::WindowDesc{width, height, "graphics test", host::kWindowHidden});
        ASSERT_TRUE(window.ok()) << window.error().message;
        window_ = std::move(*window);
        GR_D3D_ResetPacing();
        // The device starts the texture table with itself, as start-up wires it.
        GR_Texture_FillDeviceHooks();
        ASSERT_TRUE(GR_D3D_Init(window_.get(), width, height, flags));
        ASSERT_NE(GR_GetDevice(), nullptr);
        ASSERT_TRUE(GR_BeginFrame());
        GR_D3D_Clear(kBlack, 1.0f, 0, kClearColour | kClearDepthStencil | kClearAll);
    }

    void stop()
    {
        GR_D3D_EndScene();
        GR_Shutdown();
        window_.reset();
        GR_D3D_SetPacingHooks({});
        GR_D3D_ResetPacing();
        GR_D3D_SetFrameTarget(FrameTarget::Window);
    }

    // The graphics started again, drawing the frame into the given target.
    void restart(FrameTarget target)
    {
        stop();
        GR_D3D_SetFrameTarget(target);
        start(width_, height_, 0);
    }

    // A filled rectangle of room pixels as two triangles of format 16.
    static void rect16(float x0, float y0, float x1, float y1, uint32_t colour, float z = 0.0f)
    {
        auto* v = static_cast<Vertex16*>(VertexBatch_Alloc(4, nullptr, kVertexFormat16, 6));
        v[0] = {x0, y0, z, colour};
        v[1] = {x1, y0, z, colour};
        v[2] = {x0, y1, z, colour};
        v[3] = {x1, y0, z, colour};
        v[4] = {x1, y1, z, colour};
        v[5] = {x0, y1, z, colour};
    }

    // The same with the whole texture mapped onto it, format 24.
    static void rect24(CTexture* texture, float x0, float y0, float x1, float y1, uint32_t colour)
    {
        auto* v = static_cast<Vertex24*>(VertexBatch_Alloc(4, texture, kVertexFormat24, 6));
        v[0] = {0, 0, colour, x0, y0, 0};
        v[1] = {1, 0, colour, x1, y0, 0};
        v[2] = {0, 1, colour, x0, y1, 0};
        v[3] = {1, 0, colour, x1, y0, 0};
        v[4] = {1, 1, colour, x1, y1, 0};
        v[5] = {0, 1, colour, x0, y1, 0};
    }

    std::vector<uint32_t> frame()
    {
        auto pixels = GR_D3D_ReadBackBufferRegion(0, 0, width_, height_);
        EXPECT_EQ(pixels.size(), static_cast<size_t>(width_) * height_);
        pixels.resize(static_cast<size_t>(width_) * height_);
        return pixels;
    }

    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) const
    {
        return pixels[static_cast<size_t>(y) * width_ + x];
    }

    // Every pixel of the frame: inside the rectangle [x0, x1) x [y0, y1) one colour, outside
    // another.
    void expectRect(const std::vector<uint32_t>& pixels, int x0, int y0, int x1, int y1,
                    uint32_t inside, uint32_t outside)
    {
        for (int y = 0; y < height_; ++y)
        {
            for (int x = 0; x < width_; ++x)
            {
                const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                ASSERT_EQ(at(pixels, x, y), in ? inside : outside) << "pixel " << x << "," << y;
            }
        }
    }

    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<host::Window> window_;
};

}  // namespace gfxtest
