// The device objects of a benchmark's own reference drawing, straight through the GPU layer:
// a program that draws textured quads from vertices of position and texture coordinates, its
// input layout, one vertex buffer, point sampling, alpha blending and no depth test, as the
// runner draws sprites. Freed with the holder. Also the wait for the GPU that each timed frame
// ends with.
#pragma once

#include "Host/Gpu/D3d11Codes.h"
#include "Host/Gpu/Gpu.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <span>

namespace bench
{

struct QuadVertex
{
    float x, y, u, v;
};

class QuadPipeline
{
public:
    // The program's inputs are inPosition and inTexCoord; its texture is the sampler uniform of
    // the given name, at stage 0. The buffer is made from the description and initial bytes.
    QuadPipeline(runner::host::GpuDevice& gpu, const char* vertexShader, const char* pixelShader,
                 const char* sampler, const runner::host::BufferDesc& buffer,
                 std::span<const std::byte> initial = {})
        : gpu_(gpu)
    {
        using namespace runner::host;
        auto shader = gpu.createShader(
            ShaderSource{vertexShader, pixelShader, {{"inPosition", 0}, {"inTexCoord", 1}}});
        const VertexElement elements[] = {{0, VertexFormat::Float2, 0},
                                          {1, VertexFormat::Float2, 8}};
        auto layout = gpu.createInputLayout(elements, sizeof(QuadVertex));
        auto vertices = gpu.createBuffer(buffer, initial);
        SamplerDesc point;
        point.filter = d3d11::kFilterMinMagMipPoint;
        auto pointSampler = gpu.createSampler(point);
        BlendDesc blend;
        blend.targets[0].blendEnable = true;
        blend.targets[0].srcBlend = blend.targets[0].srcBlendAlpha = d3d11::kBlendSrcAlpha;
        blend.targets[0].destBlend = blend.targets[0].destBlendAlpha = d3d11::kBlendInvSrcAlpha;
        auto blendState = gpu.createBlendState(blend);
        DepthStencilDesc noDepth;
        noDepth.depthEnable = false;
        auto depthState = gpu.createDepthStencilState(noDepth);
        if (shader && layout && vertices && pointSampler && blendState && depthState)
        {
            shader_ = *shader;
            layout_ = *layout;
            buffer_ = *vertices;
            sampler_ = *pointSampler;
            blend_ = *blendState;
            depth_ = *depthState;
            ok_ = static_cast<bool>(gpu.setSamplerStage(shader_, sampler, 0));
        }
    }
    ~QuadPipeline()
    {
        gpu_.destroyBuffer(buffer_);
        gpu_.destroyInputLayout(layout_);
        gpu_.destroyShader(shader_);
        gpu_.destroySampler(sampler_);
        gpu_.destroyBlendState(blend_);
        gpu_.destroyDepthStencilState(depth_);
    }
    QuadPipeline(const QuadPipeline&) = delete;
    QuadPipeline& operator=(const QuadPipeline&) = delete;

    bool ok() const { return ok_; }
    runner::host::BufferHandle buffer() const { return buffer_; }

    // Binds everything for a draw of the buffer's quads with the texture at stage 0.
    void Bind(runner::host::TextureHandle texture)
    {
        gpu_.setShader(shader_);
        gpu_.setInputLayout(layout_);
        gpu_.setVertexBuffer(buffer_, 0);
        gpu_.setTexture(0, texture);
        gpu_.setSampler(0, sampler_);
        gpu_.setBlendState(blend_, {0, 0, 0, 0}, 0xFFFFFFFFu);
        gpu_.setDepthStencilState(depth_, 0);
    }

private:
    runner::host::GpuDevice& gpu_;
    runner::host::ShaderHandle shader_{};
    runner::host::InputLayoutHandle layout_{};
    runner::host::BufferHandle buffer_{};
    runner::host::SamplerHandle sampler_{};
    runner::host::BlendStateHandle blend_{};
    runner::host::DepthStencilStateHandle depth_{};
    bool ok_ = false;
};

// Waits for the GPU to finish the drawing into the target (none: the window's back buffer) by
// reading one of its pixels back.
inline void WaitForGpu(runner::host::GpuDevice& gpu, runner::host::TextureHandle target)
{
    benchmark::DoNotOptimize(gpu.readPixels(target, runner::host::Box{0, 0, 1, 1}));
}

}  // namespace bench
