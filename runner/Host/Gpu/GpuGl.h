// The OpenGL 3.3 core driver behind Host/Gpu: one SDL GL context and the tables of GL objects
// that device handles name. Private to Host/Gpu.
#pragma once

#include "Host/Gpu/Gpu.h"
#include "Host/Gpu/GpuTranslate.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <optional>
#include <utility>
#include <vector>

namespace runner::host
{

// A GL object name that deletes itself: the move-only owner of one texture, buffer, program...
enum class GlKind : uint8_t
{
    Texture,
    Buffer,
    VertexArray,
    Framebuffer,
    Renderbuffer,
    Sampler,
    Program,
    Shader,
};

template <GlKind Kind>
class GlName
{
public:
    GlName() = default;
    explicit GlName(GLuint name) : name_(name) {}
    GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlName& operator=(GlName&& other) noexcept
    {
        if (this != &other)
        {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { reset(); }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

    void reset()
    {
        if (name_ == 0)
        {
            return;
        }
        switch (Kind)
        {
            case GlKind::Texture:
                glDeleteTextures(1, &name_);
                break;
            case GlKind::Buffer:
                glDeleteBuffers(1, &name_);
                break;
            case GlKind::VertexArray:
                glDeleteVertexArrays(1, &name_);
                break;
            case GlKind::Framebuffer:
                glDeleteFramebuffers(1, &name_);
                break;
            case GlKind::Renderbuffer:
                glDeleteRenderbuffers(1, &name_);
                break;
            case GlKind::Sampler:
                glDeleteSamplers(1, &name_);
                break;
            case GlKind::Program:
                glDeleteProgram(name_);
                break;
            case GlKind::Shader:
                glDeleteShader(name_);
                break;
        }
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

// Objects named by handles: the low 20 bits are slot + 1, the high 12 bits the slot's
// generation, bumped whenever the slot is freed so that stale handles miss.
template <typename T, typename Handle>
class HandleTable
{
public:
    Handle add(T&& value)
    {
        size_t index = slots_.size();
        if (!free_.empty())
        {
            index = free_.back();
            free_.pop_back();
        }
        else
        {
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.value.emplace(std::move(value));
        return Handle{(slot.generation << kIndexBits) | static_cast<uint32_t>(index + 1)};
    }

    T* get(Handle handle)
    {
        const size_t index = (handle.id & kIndexMask);
        if (index == 0 || index > slots_.size())
        {
            return nullptr;
        }
        Slot& slot = slots_[index - 1];
        if (!slot.value || slot.generation != (handle.id >> kIndexBits))
        {
            return nullptr;
        }
        return &*slot.value;
    }
    const T* get(Handle handle) const { return const_cast<HandleTable*>(this)->get(handle); }

    bool remove(Handle handle)
    {
        if (!get(handle))
        {
            return false;
        }
        Slot& slot = slots_[(handle.id & kIndexMask) - 1];
        slot.value.reset();
        slot.generation = (slot.generation + 1) & kGenerationMask;
        free_.push_back((handle.id & kIndexMask) - 1);
        return true;
    }

    void clear()
    {
        slots_.clear();
        free_.clear();
    }

private:
    static constexpr uint32_t kIndexBits = 20;
    static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

    struct Slot
    {
        std::optional<T> value;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<size_t> free_;  // freed slots, reused before the table grows
};

struct TextureGl
{
    TextureDesc desc;
    // The window's own framebuffer (its colour or its depth-stencil), which has no texture.
    bool window = false;
    GlName<GlKind::Texture> texture;
    GlName<GlKind::Renderbuffer> multisample;  // drawn into instead of the texture when set
    bool unresolved = false;                   // the multisample copy holds newer drawing
    bool opaque = false;                       // every texel has alpha 255 (textureOpaque)
    // Once a texel without full alpha has been seen on a texture whose texels are known, a bit
    // a texel of level 0 (rows of whole 64-bit words), set where the alpha is 255; empty while
    // the texture is opaque or its texels are not known.
    std::vector<uint64_t> opaqueTexels;
    // targetContent: whether a whole clear came since the texture was made, its colour and the
    // box written since (empty: width 0).
    bool cleared = false;
    std::array<float, 4> clearColour{};
    Box drawn;
};

struct BufferGl
{
    BufferDesc desc;
    GLenum target = GL_ARRAY_BUFFER;
    GlName<GlKind::Buffer> buffer;
    bool mapped = false;
};

// A vertex array object and the buffer it was last pointed at (GL 3.3 ties the attribute
// pointers to the buffer, so they are set again when the bound buffer or offset changes).
struct InputLayoutGl
{
    std::vector<VertexElement> elements;
    uint32_t stride = 0;
    GlName<GlKind::VertexArray> vao;
    uint32_t vertexBuffer = 0;  // BufferHandle id
    size_t vertexOffset = 0;
    uint32_t indexBuffer = 0;
};

struct ShaderGl
{
    GlName<GlKind::Program> program;
    std::vector<ShaderUniform> uniforms;
    std::vector<ShaderBlock> blocks;
};

struct TargetBlendGl
{
    bool enable = false;
    GLenum src = GL_ONE, dst = GL_ZERO, op = GL_FUNC_ADD;
    GLenum srcAlpha = GL_ONE, dstAlpha = GL_ZERO, opAlpha = GL_FUNC_ADD;
    uint8_t writeMask = 0xF;
};

struct BlendStateGl
{
    bool alphaToCoverage = false;
    bool independent = false;
    std::array<TargetBlendGl, kMaxColourTargets> targets{};
};

struct StencilFaceGl
{
    GLenum fail = GL_KEEP, depthFail = GL_KEEP, pass = GL_KEEP, func = GL_ALWAYS;
};

struct DepthStencilStateGl
{
    bool depthTest = true;
    bool depthWrite = true;
    GLenum depthFunc = GL_LESS;
    bool stencilTest = false;
    GLuint readMask = 0xFF, writeMask = 0xFF;
    StencilFaceGl front, back;
};

struct RasterizerStateGl
{
    GLenum polygonMode = GL_FILL;
    gltranslate::CullState cull{true, GL_BACK};
    bool frontCounterClockwise = false;
    float depthBias = 0.0f;
    float slopeBias = 0.0f;
    bool depthClamp = false;
    bool scissorEnable = false;
};

struct SamplerGl
{
    GlName<GlKind::Sampler> sampler;
};

class GpuDeviceGl final : public GpuDevice
{
public:
    GpuDeviceGl() = default;
    GpuDeviceGl(const GpuDeviceGl&) = delete;
    GpuDeviceGl& operator=(const GpuDeviceGl&) = delete;
    ~GpuDeviceGl() override;

    Result<void> open(SDL_Window* window, const GpuDeviceDesc& desc);

    const GpuCaps& caps() const override { return caps_; }

    Result<TextureHandle> createTexture(const TextureDesc& desc,
                                        std::span<const std::byte> pixels) override;
    Result<void> updateTexture(TextureHandle texture, int mipLevel, const Box& box,
                               std::span<const std::byte> pixels, int rowPitch) override;
    void destroyTexture(TextureHandle texture) override;
    const TextureDesc* textureDesc(TextureHandle texture) const override;
    bool textureOpaque(TextureHandle texture) const override;
    bool textureTexelsOpaque(TextureHandle texture, const Box& box) const override;
    Result<void> resolveTexture(TextureHandle texture) override;
    Result<void> copyTexture(TextureHandle source, const Box& box, TextureHandle target, int x,
                             int y) override;

    Result<BufferHandle> createBuffer(const BufferDesc& desc,
                                      std::span<const std::byte> initial) override;
    Result<void> updateBuffer(BufferHandle buffer, size_t offset, std::span<const std::byte> bytes,
                              WriteMode mode) override;
    Result<std::span<std::byte>> mapBuffer(BufferHandle buffer, size_t offset, size_t size,
                                           WriteMode mode) override;
    void unmapBuffer(BufferHandle buffer) override;
    void destroyBuffer(BufferHandle buffer) override;

    Result<InputLayoutHandle> createInputLayout(std::span<const VertexElement> elements,
                                                uint32_t stride) override;
    void destroyInputLayout(InputLayoutHandle layout) override;

    Result<ShaderHandle> createShader(const ShaderSource& source) override;
    void destroyShader(ShaderHandle shader) override;
    Result<void> compileShaderStage(ShaderStage stage, const std::string& text) override;
    std::vector<ShaderUniform> shaderUniforms(ShaderHandle shader) const override;
    std::vector<ShaderBlock> shaderBlocks(ShaderHandle shader) const override;
    int uniformLocation(ShaderHandle shader, const std::string& name) const override;
    int attributeLocation(ShaderHandle shader, const std::string& name) const override;
    Result<void> setUniformFloats(ShaderHandle shader, int location,
                                  std::span<const float> values) override;
    Result<void> setUniformInts(ShaderHandle shader, int location,
                                std::span<const int32_t> values) override;
    Result<void> bindUniformBlock(ShaderHandle shader, const std::string& block, ShaderStage stage,
                                  int slot) override;
    Result<void> setSamplerStage(ShaderHandle shader, const std::string& sampler,
                                 int stage) override;

    Result<BlendStateHandle> createBlendState(const BlendDesc& desc) override;
    Result<DepthStencilStateHandle> createDepthStencilState(const DepthStencilDesc& d) override;
    Result<RasterizerStateHandle> createRasterizerState(const RasterizerDesc& desc) override;
    Result<SamplerHandle> createSampler(const SamplerDesc& desc) override;
    void destroyBlendState(BlendStateHandle state) override;
    void destroyDepthStencilState(DepthStencilStateHandle state) override;
    void destroyRasterizerState(RasterizerStateHandle state) override;
    void destroySampler(SamplerHandle sampler) override;

    void setBlendState(BlendStateHandle state, const std::array<float, 4>& blendFactor,
                       uint32_t sampleMask) override;
    void setDepthStencilState(DepthStencilStateHandle state, uint32_t stencilRef) override;
    void setRasterizerState(RasterizerStateHandle state) override;
    void setSampler(int stage, SamplerHandle sampler) override;
    void setTexture(int stage, TextureHandle texture) override;
    void setShader(ShaderHandle shader) override;
    void setInputLayout(InputLayoutHandle layout) override;
    void setVertexBuffer(BufferHandle buffer, size_t byteOffset) override;
    void setIndexBuffer(BufferHandle buffer, IndexFormat format, size_t byteOffset) override;
    void setConstantBuffer(ShaderStage stage, int slot, BufferHandle buffer) override;

    Result<void> setRenderTargets(std::span<const TextureHandle> colours,
                                  TextureHandle depth) override;
    void setViewport(const Viewport& viewport) override;
    void setScissorRect(const ScissorRect& rect) override;
    Viewport viewport() const override;
    void clearColour(int slot, const std::array<float, 4>& rgba) override;
    void clearColourBox(int slot, const std::array<float, 4>& rgba, const Box& box) override;
    std::optional<TargetContent> targetContent(TextureHandle texture) const override;
    void setDrawBounds(const std::optional<Box>& box) override;
    void clearDepthStencil(bool depth, bool stencil, float depthValue,
                           uint8_t stencilValue) override;

    Result<void> draw(Topology topology, uint32_t vertexCount, uint32_t startVertex) override;
    Result<void> drawIndexed(Topology topology, uint32_t indexCount, uint32_t startIndex,
                             int32_t baseVertex) override;

    Result<std::vector<uint8_t>> readPixels(TextureHandle target, const Box& box) override;
    Result<void> resizeBackBuffer(int width, int height) override;
    Box backBufferSize() const override;
    TextureHandle backBufferColour() const override { return backColour_; }
    TextureHandle backBufferDepth() const override { return backDepth_; }
    bool backBufferIsWindow() const override { return windowBackBuffer_; }
    Result<void> present(int swapInterval) override;

private:
    // A framebuffer object for one combination of attachments (texture handle ids).
    struct FramebufferGl
    {
        std::array<uint32_t, kMaxColourTargets> colours{};
        uint32_t depth = 0;
        GlName<GlKind::Framebuffer> fbo;
    };

    // GpuGl.cpp
    Result<void> createBackBuffer(int width, int height);
    Result<GLuint> framebufferFor(const std::array<uint32_t, kMaxColourTargets>& colours,
                                  uint32_t depth);
    void forgetFramebuffersOf(uint32_t textureId);
    // Whether the context and the window's framebuffer let the back buffer be the window's own.
    bool windowFramebufferFits() const;
    // The size of the window's own framebuffer as the system made it.
    Box windowFramebufferSize() const;
    // GL_BGRA where the window's framebuffer keeps its 8-bit channels in that order, else 0.
    GLenum windowChannelOrder() const;
    void bindCurrentFramebuffer();
    // The clip-space origin for the bound target: turned upside down on the window's own
    // framebuffer, whose GL rows run bottom up, so that its pixels are laid and rasterised as on
    // a texture target (row 0 at the top, the same tie rule for edges through pixel centres).
    void applyClipOrigin();
    // The GL row of the bottom of a box of `height` rows from `top` on the bound target (the
    // window's framebuffer counts its rows from the bottom).
    int glRow(int top, int height) const;
    void applyViewport();
    void applyScissor();
    // Widens the box a texture's writes have stayed in by `box` (clipped to the texture).
    static void noteWritten(TextureGl& texture, const Box& box);
    // A draw into the bound colour targets, within the draw bounds given for it.
    void noteDraw();
    // Clears the colour target of a slot where the scissor (if on) and the colour mask let it.
    void clearColourBuffer(int slot, const std::array<float, 4>& rgba);
    void applyBlend();
    void applyDepthStencil();
    void applyRasterizer();
    Result<void> prepareDraw();
    bool isBoundTarget(uint32_t textureId) const;
    Result<void> resolve(TextureGl& texture);

    // GpuGlResources.cpp
    Result<GLuint> compileStage(GLenum stage, const std::string& text);
    std::string prepareVertexText(const std::string& text) const;
    ShaderGl* withProgram(ShaderHandle shader);
    void restoreProgram();

    // The context is declared first so that it is deleted after every GL object below.
    struct Context
    {
        SDL_GLContext context = nullptr;
        ~Context()
        {
            if (context)
            {
                SDL_GL_DeleteContext(context);
            }
        }
    } context_;
    SDL_Window* window_ = nullptr;
    GpuCaps caps_;
    // Textures get all their levels at creation (glTexStorage2D), so adding mip levels never
    // makes the driver move a texture into a larger one.
    bool textureStorage_ = false;
    bool mirrorOnce_ = false;
    // The window framebuffer's own channel order in memory (GL_BGRA) where it is not the
    // textures' red, green, blue, alpha; 0 otherwise.
    GLenum windowOrder_ = 0;

    HandleTable<TextureGl, TextureHandle> textures_;
    HandleTable<BufferGl, BufferHandle> buffers_;
    HandleTable<InputLayoutGl, InputLayoutHandle> layouts_;
    HandleTable<ShaderGl, ShaderHandle> shaders_;
    HandleTable<BlendStateGl, BlendStateHandle> blendStates_;
    HandleTable<DepthStencilStateGl, DepthStencilStateHandle> depthStates_;
    HandleTable<RasterizerStateGl, RasterizerStateHandle> rasterStates_;
    HandleTable<SamplerGl, SamplerHandle> samplers_;
    std::vector<FramebufferGl> framebuffers_;
    GlName<GlKind::Framebuffer> readFbo_;
    GlName<GlKind::Framebuffer> resolveFbo_;
    GlName<GlKind::VertexArray> emptyVao_;
    uint32_t emptyVaoIndexBuffer_ = 0;
    SamplerHandle defaultSampler_;

    // The back buffer: an internal render target pair that present() shows, or the window's own
    // framebuffer.
    TextureHandle backColour_;
    TextureHandle backDepth_;
    // Whether the back buffer may be the window's framebuffer, and whether it is now (it is not
    // while the window's framebuffer is smaller than it).
    bool windowAllowed_ = false;
    bool windowBackBuffer_ = false;
    // The rows of the window's framebuffer, at whose top the back buffer lies.
    int windowRows_ = 0;
    // glClipControl is there to turn the clip-space origin (whether or not it settles the depth
    // range), and the origin set now.
    bool clipOrigin_ = false;
    bool upperLeftOrigin_ = false;

    // Bound state.
    std::array<uint32_t, kMaxColourTargets> colourTargets_{};
    uint32_t depthTarget_ = 0;
    GLuint currentFbo_ = 0;
    bool windowBound_ = false;  // the window's own framebuffer is the bound target
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    std::optional<Viewport> viewport_;
    std::optional<ScissorRect> scissor_;
    std::optional<Box> drawBounds_;
    BlendStateGl blend_;
    std::array<float, 4> blendFactor_{};
    uint32_t sampleMask_ = 0xFFFFFFFF;
    DepthStencilStateGl depth_;
    uint32_t stencilRef_ = 0;
    RasterizerStateGl raster_;
    std::array<uint32_t, kTextureStages> stageTextures_{};
    ShaderHandle shader_;
    GLuint program_ = 0;
    InputLayoutHandle layout_;
    BufferHandle vertexBuffer_;
    size_t vertexOffset_ = 0;
    BufferHandle indexBuffer_;
    IndexFormat indexFormat_ = IndexFormat::U16;
    size_t indexOffset_ = 0;
    int swapInterval_ = -1;
    // The window shows nothing (SDL's offscreen driver): presenting a frame would only copy it
    // where nobody sees it.
    bool windowUnseen_ = false;
    bool drawPixels_ = true;  // GpuDeviceDesc::drawPixels
};

}  // namespace runner::host
