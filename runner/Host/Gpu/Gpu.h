// Host/Gpu: the graphics device, shaped like the Direct3D 11 device and immediate context that
// the runtime's graphics back end was written against, built on OpenGL 3.3 core.
//
// The runtime's graphics code (device set-up, the state model, the vertex batch, textures,
// render targets, shaders, present) calls this interface only; no GL type or call leaves
// Host/Gpu. State objects are described with Direct3D 11's own numeric codes (the values the
// runtime keeps in its state model and shows to game logic) and translated to GL here. Main
// thread only: the GL context is current on the thread that made the device.
//
// Conventions (the same on every target, tested with real pixels):
// - Clip space is Direct3D's: x and y in -1..1 with +y up, depth 0..1. Every vertex shader gets
//   a stage appended that flips y; on GL 4.5 or with ARB_clip_control the device sets
//   glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE) for the depth range, otherwise the same stage
//   maps z from 0..1 to -1..1. Shader texts are written for Direct3D's clip space either way.
// - Edges through pixel centres follow Direct3D's top-left rule on the target (row 0 at the
//   top): a centre on a top or left edge is inside, on a bottom or right edge outside.
// - Row 0 of every texture, render target and the back buffer is the top row: uploads give
//   the top row first, texture coordinate v = 0 samples the top row, viewport and scissor
//   rectangles are measured from the top-left corner, and readbacks return the top row first.
//   Drawing goes into an internal back-buffer render target; present() copies it to the window
//   flipped, so what is at row 0 shows at the top of the window.
// - Readback bytes are R, G, B, A in that order for every pixel (byte 0 = red), so a 32-bit
//   little-endian word reads 0xAABBGGRR.
// - Front faces are clockwise as seen on the target (Direct3D's default), unless a rasterizer
//   state says counter-clockwise.
// - The scissor test is always on. Without a scissor rectangle, or with a rasterizer state
//   whose scissor flag is off, it covers the whole bound target. Clears ignore the scissor and
//   the viewport and fill whole targets, as Direct3D's clears do.
// - Viewport and scissor cover the whole target until the caller sets them; they persist
//   across render-target changes, as on Direct3D 11.
// - Constant buffers are GL uniform blocks. The vertex and pixel stages have separate slot
//   numbers (0..kConstantSlots-1 each); a shader's block is tied to a stage and slot by name.
//   Matrices in uniforms and blocks are passed as the runtime keeps them and used in GLSL as
//   `matrix * vector`.
#pragma once

#include "Host/Gpu/D3d11Codes.h"
#include "Host/Result.h"

#include <array>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace runner::host
{

class Window;

constexpr int kMaxColourTargets = 4;
constexpr int kTextureStages = 8;
constexpr int kConstantSlots = 14;

// Device objects are named by small typed handles; the device owns the objects behind them and
// frees whatever is left when it is destroyed. A zero handle is "none". A handle whose object
// was destroyed is rejected (its slot's generation no longer matches), never reused by accident.
template <typename Tag>
struct GpuHandle
{
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const GpuHandle&) const = default;
};
using TextureHandle = GpuHandle<struct TextureTag>;
using BufferHandle = GpuHandle<struct BufferTag>;
using ShaderHandle = GpuHandle<struct ShaderTag>;
using InputLayoutHandle = GpuHandle<struct InputLayoutTag>;
using SamplerHandle = GpuHandle<struct SamplerTag>;
using BlendStateHandle = GpuHandle<struct BlendStateTag>;
using DepthStencilStateHandle = GpuHandle<struct DepthStencilStateTag>;
using RasterizerStateHandle = GpuHandle<struct RasterizerStateTag>;

// ---------------------------------------------------------------------------------------------
// Textures and render targets

enum class TextureFormat : uint8_t
{
    Rgba8,            // 8-bit unsigned normalised red, green, blue, alpha (bytes in that order)
    R8,               // one 8-bit unsigned normalised channel
    R16F,             // one half float
    R32F,             // one float
    Rgba16F,          // four half floats
    Rgba32F,          // four floats
    B5G6R5,           // 16-bit words: blue in bits 0-4, green 5-10, red 11-15
    Depth24Stencil8,  // depth-stencil target: 32-bit words, depth in the high 24 bits
};

// Bytes of one texel in upload data.
uint32_t bytesPerTexel(TextureFormat format);

struct TextureDesc
{
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::Rgba8;
    int mipLevels = 1;          // levels allocated (1 = no mips); the caller uploads each level
    bool renderTarget = false;  // can be bound with setRenderTargets
    int samples = 1;            // render targets: multisample count (1 = off)
};

struct Box
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// ---------------------------------------------------------------------------------------------
// Buffers and vertex input

enum class BufferKind : uint8_t
{
    Vertex,
    Index,
    Constant,
};

enum class BufferUsage : uint8_t
{
    Static,   // written rarely (updateBuffer)
    Dynamic,  // rewritten every frame through mapBuffer with Discard / NoOverwrite
};

struct BufferDesc
{
    size_t size = 0;
    BufferKind kind = BufferKind::Vertex;
    BufferUsage usage = BufferUsage::Static;
};

// How a write treats the buffer's earlier contents, as Direct3D's map modes do.
enum class WriteMode : uint8_t
{
    Normal,       // ordinary update; the device waits for draws still reading the range
    Discard,      // the whole buffer's old contents may go: draws in flight keep their copy
    NoOverwrite,  // the caller promises not to touch bytes a queued draw still reads
};

enum class IndexFormat : uint8_t
{
    U16,
    U32,
};

// Element types of vertex input, numbered as the runtime's vertex formats number them.
enum class VertexFormat : uint8_t
{
    Float1 = 1,
    Float2 = 2,
    Float3 = 3,
    Float4 = 4,
    UNorm8x4 = 5,  // four bytes read as 0..1 floats (colours)
    UInt8x4 = 6,   // four bytes read as unsigned integers
};

struct VertexElement
{
    uint32_t location = 0;  // the shader attribute location (see ShaderSource::attributes)
    VertexFormat format = VertexFormat::Float3;
    uint32_t offset = 0;  // bytes from the start of the vertex
};

enum class Topology : uint8_t
{
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
};

// ---------------------------------------------------------------------------------------------
// Shaders

enum class ShaderStage : uint8_t
{
    Vertex,
    Pixel,
};

struct ShaderSource
{
    std::string vertex;    // GLSL text; "#version 330 core" is assumed when it has no #version
    std::string fragment;  // GLSL text
    // Attribute name to location, fixed before linking so that input layouts can name them.
    std::vector<std::pair<std::string, uint32_t>> attributes;
};

enum class UniformType : uint8_t
{
    Float,
    Float2,
    Float3,
    Float4,
    Int,
    Int2,
    Int3,
    Int4,
    Bool,
    Float2x2,
    Float3x3,
    Float4x4,
    Sampler,
    Other,
};

struct ShaderUniform
{
    std::string name;   // without a trailing "[0]" for arrays
    int location = -1;  // for setUniform*; -1 for members of uniform blocks
    UniformType type = UniformType::Other;
    int arraySize = 1;
};

struct ShaderBlock
{
    std::string name;
    uint32_t size = 0;  // bytes, std140 layout
};

// ---------------------------------------------------------------------------------------------
// State objects, described with Direct3D 11 codes (see D3d11Codes.h)

struct TargetBlendDesc
{
    bool blendEnable = false;
    int srcBlend = d3d11::kBlendOne;
    int destBlend = d3d11::kBlendZero;
    int blendOp = d3d11::kBlendOpAdd;
    int srcBlendAlpha = d3d11::kBlendOne;
    int destBlendAlpha = d3d11::kBlendZero;
    int blendOpAlpha = d3d11::kBlendOpAdd;
    uint8_t writeMask = 0xF;  // bit 0 red, 1 green, 2 blue, 3 alpha
};

struct BlendDesc
{
    bool alphaToCoverage = false;
    bool independentBlend = false;  // false: target 0's description applies to every target
    std::array<TargetBlendDesc, kMaxColourTargets> targets{};
};

struct StencilFaceDesc
{
    int failOp = d3d11::kStencilKeep;
    int depthFailOp = d3d11::kStencilKeep;
    int passOp = d3d11::kStencilKeep;
    int func = d3d11::kComparisonAlways;
};

struct DepthStencilDesc
{
    bool depthEnable = true;
    int depthWriteMask = d3d11::kDepthWriteAll;  // kDepthWriteZero or kDepthWriteAll
    int depthFunc = d3d11::kComparisonLess;
    bool stencilEnable = false;
    uint8_t stencilReadMask = 0xFF;
    uint8_t stencilWriteMask = 0xFF;
    StencilFaceDesc frontFace{};
    StencilFaceDesc backFace{};
};

struct RasterizerDesc
{
    int fillMode = d3d11::kFillSolid;
    int cullMode = d3d11::kCullBack;
    bool frontCounterClockwise = false;
    int depthBias = 0;
    float slopeScaledDepthBias = 0.0f;
    bool depthClipEnable = true;
    bool scissorEnable = false;  // off: the scissor covers the whole target
};

struct SamplerDesc
{
    int filter = d3d11::kFilterMinMagMipLinear;
    int addressU = d3d11::kAddressClamp;
    int addressV = d3d11::kAddressClamp;
    int addressW = d3d11::kAddressClamp;
    float mipLodBias = 0.0f;
    int maxAnisotropy = 1;
    int comparisonFunc = d3d11::kComparisonNever;  // used by comparison filters only
    std::array<float, 4> borderColour{};
    float minLod = 0.0f;
    float maxLod = FLT_MAX;
};

struct Viewport
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
};

// Direct3D's RECT: left and top inside, right and bottom outside.
struct ScissorRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// ---------------------------------------------------------------------------------------------
// The device

struct GpuDeviceDesc
{
    int backBufferWidth = 0;  // 0: the window's drawable size
    int backBufferHeight = 0;
    // Use glClipControl for the depth range when the context offers it. Off forces the
    // vertex-stage depth remap (tests run both ways).
    bool allowClipControl = true;
    // Off: draws, clears and copies between targets are taken and noted as drawn, but no pixel
    // is written (a run whose pixels nobody reads; the software rasteriser's time is most of a
    // drawn frame's). Readbacks then see what the targets held before.
    bool drawPixels = true;
    // The back buffer is the window's own framebuffer where the context allows (it can turn the
    // clip-space origin, and the window has 8-bit red, green, blue and alpha and a 24-bit depth
    // with 8-bit stencil): the frame is drawn where it is shown and presenting it copies
    // nothing. Off, or where the context does not allow it, the back buffer is a texture that
    // present() copies into the window (tests run both ways).
    bool windowBackBuffer = true;
};

struct GpuCaps
{
    std::string renderer;  // the GL renderer string ("llvmpipe ..." on Mesa's software path)
    std::string version;   // the GL version string
    int glVersion = 0;     // major * 10 + minor
    int maxTextureSize = 0;
    // Texture sides must be powers of two. OpenGL 3.3 (like GL ES 3) takes any size; a device
    // of the older kind would set it.
    bool powerOfTwoTextures = false;
    int maxSamples = 1;          // largest multisample count for render targets
    float maxAnisotropy = 1.0f;  // 1 when anisotropic filtering is not available
    bool clipControl = false;    // true when glClipControl settles the depth range
};

class GpuDevice
{
public:
    virtual ~GpuDevice() = default;

    virtual const GpuCaps& caps() const = 0;

    // Textures. Pixel data is rows of width x bytesPerTexel bytes, top row first, unless a row
    // pitch in bytes is given. createTexture uploads level 0 when pixels are given.
    virtual Result<TextureHandle> createTexture(const TextureDesc& desc,
                                                std::span<const std::byte> pixels = {}) = 0;
    virtual Result<void> updateTexture(TextureHandle texture, int mipLevel, const Box& box,
                                       std::span<const std::byte> pixels, int rowPitch = 0) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
    virtual const TextureDesc* textureDesc(TextureHandle texture) const = 0;
    // Whether every texel the texture can be sampled at has full alpha: an Rgba8 texture of one
    // level, not a render target, made from pixels all of alpha 255 and only ever updated with
    // such pixels. A draw of its texels alone under a blend that keeps a fully opaque source as it
    // is may then leave the blend out.
    virtual bool textureOpaque(TextureHandle texture) const
    {
        (void)texture;
        return false;
    }
    // Whether every texel of the box of level 0 has full alpha, on the same textures as
    // textureOpaque (whose pixels the device has seen); false for any other texture and for a
    // box that is not inside the level. Sprites with soft edges hide what lies under their solid
    // middle; the vertex batch asks for the middle of each quad it may leave out.
    virtual bool textureTexelsOpaque(TextureHandle texture, const Box& box) const
    {
        (void)texture;
        (void)box;
        return false;
    }
    // Copies a multisampled render target's drawing into its plain texture. Done on its own when
    // such a texture is bound to a stage or read back.
    virtual Result<void> resolveTexture(TextureHandle texture) = 0;
    // Copies a box of a colour texture's level 0 into a render target (no handle: the window's
    // back buffer) with its top-left at (x, y), texel for texel. The copy is not a draw: no
    // blend, scissor, colour mask or shader takes part. Both hold the same format, the box lies
    // inside the source and the target, and the target is not multisampled; else an error and
    // nothing copied.
    virtual Result<void> copyTexture(TextureHandle source, const Box& box, TextureHandle target,
                                     int x, int y) = 0;

    // Buffers. A mapped range stays valid until unmapBuffer; map one buffer at a time.
    virtual Result<BufferHandle> createBuffer(const BufferDesc& desc,
                                              std::span<const std::byte> initial = {}) = 0;
    virtual Result<void> updateBuffer(BufferHandle buffer, size_t offset,
                                      std::span<const std::byte> bytes,
                                      WriteMode mode = WriteMode::Normal) = 0;
    virtual Result<std::span<std::byte>> mapBuffer(BufferHandle buffer, size_t offset, size_t size,
                                                   WriteMode mode) = 0;
    virtual void unmapBuffer(BufferHandle buffer) = 0;
    virtual void destroyBuffer(BufferHandle buffer) = 0;

    // Input layouts: where each attribute sits in a vertex of stride bytes.
    virtual Result<InputLayoutHandle> createInputLayout(std::span<const VertexElement> elements,
                                                        uint32_t stride) = 0;
    virtual void destroyInputLayout(InputLayoutHandle layout) = 0;

    // Shaders. A compile or link failure returns an error naming the stage with the GL log.
    virtual Result<ShaderHandle> createShader(const ShaderSource& source) = 0;
    virtual void destroyShader(ShaderHandle shader) = 0;
    // Compiles one stage's text alone and drops it: tells which stage of a pair is at fault.
    virtual Result<void> compileShaderStage(ShaderStage stage, const std::string& text) = 0;
    virtual std::vector<ShaderUniform> shaderUniforms(ShaderHandle shader) const = 0;
    virtual std::vector<ShaderBlock> shaderBlocks(ShaderHandle shader) const = 0;
    virtual int uniformLocation(ShaderHandle shader, const std::string& name) const = 0;
    virtual int attributeLocation(ShaderHandle shader, const std::string& name) const = 0;
    // Sets a uniform of the shader (bound or not) from floats or ints: vectors and matrices
    // take their element count from the uniform's type, arrays take as many as the span holds.
    virtual Result<void> setUniformFloats(ShaderHandle shader, int location,
                                          std::span<const float> values) = 0;
    virtual Result<void> setUniformInts(ShaderHandle shader, int location,
                                        std::span<const int32_t> values) = 0;
    // Ties the shader's uniform block to a constant-buffer slot of a stage.
    virtual Result<void> bindUniformBlock(ShaderHandle shader, const std::string& block,
                                          ShaderStage stage, int slot) = 0;
    // Makes the shader's sampler uniform read the texture stage.
    virtual Result<void> setSamplerStage(ShaderHandle shader, const std::string& sampler,
                                         int stage) = 0;

    // State objects. Invalid codes are refused with an error naming the field.
    virtual Result<BlendStateHandle> createBlendState(const BlendDesc& desc) = 0;
    virtual Result<DepthStencilStateHandle> createDepthStencilState(const DepthStencilDesc& d) = 0;
    virtual Result<RasterizerStateHandle> createRasterizerState(const RasterizerDesc& desc) = 0;
    virtual Result<SamplerHandle> createSampler(const SamplerDesc& desc) = 0;
    virtual void destroyBlendState(BlendStateHandle state) = 0;
    virtual void destroyDepthStencilState(DepthStencilStateHandle state) = 0;
    virtual void destroyRasterizerState(RasterizerStateHandle state) = 0;
    virtual void destroySampler(SamplerHandle sampler) = 0;

    // Binding. A none handle binds the default (the default-constructed description's state,
    // no texture, no buffer). Out-of-range stages and slots are ignored.
    virtual void setBlendState(BlendStateHandle state, const std::array<float, 4>& blendFactor,
                               uint32_t sampleMask = 0xFFFFFFFF) = 0;
    virtual void setDepthStencilState(DepthStencilStateHandle state, uint32_t stencilRef) = 0;
    virtual void setRasterizerState(RasterizerStateHandle state) = 0;
    virtual void setSampler(int stage, SamplerHandle sampler) = 0;
    virtual void setTexture(int stage, TextureHandle texture) = 0;
    virtual void setShader(ShaderHandle shader) = 0;
    virtual void setInputLayout(InputLayoutHandle layout) = 0;
    virtual void setVertexBuffer(BufferHandle buffer, size_t byteOffset = 0) = 0;
    virtual void setIndexBuffer(BufferHandle buffer, IndexFormat format, size_t byteOffset = 0) = 0;
    virtual void setConstantBuffer(ShaderStage stage, int slot, BufferHandle buffer) = 0;

    // Render targets: up to kMaxColourTargets colour textures (none handles leave a slot empty)
    // and an optional depth-stencil texture. No colour target and no depth binds the back
    // buffer with its own depth-stencil buffer. Every target must have the same size.
    virtual Result<void> setRenderTargets(std::span<const TextureHandle> colours,
                                          TextureHandle depth) = 0;
    virtual void setViewport(const Viewport& viewport) = 0;
    virtual void setScissorRect(const ScissorRect& rect) = 0;
    // The viewport draws use now: the one set last, or the whole bound target.
    virtual Viewport viewport() const = 0;

    // Clears of the bound targets (whole targets, see the conventions above). Pixels that hold
    // the clear colour as far as targetContent knows are left as they are.
    virtual void clearColour(int slot, const std::array<float, 4>& rgba) = 0;
    // Clears the box of the bound colour target of a slot, within the scissor rectangle as a
    // draw would be.
    virtual void clearColourBox(int slot, const std::array<float, 4>& rgba, const Box& box) = 0;

    // What a colour render target holds, as far as the device knows: since its last whole clear,
    // every draw, clear of a box, copy and upload into it has stayed within `drawn` (empty when
    // nothing has), and the rest of its level 0 holds the clear colour. Nothing when no whole
    // clear came since it was made.
    struct TargetContent
    {
        std::array<float, 4> clear{};
        Box drawn;
    };
    virtual std::optional<TargetContent> targetContent(TextureHandle texture) const = 0;
    // The next draw (or indexed draw) covers no pixel outside this box of its targets; nothing
    // says it may cover any pixel. Each draw takes the bounds given before it and drops them.
    virtual void setDrawBounds(const std::optional<Box>& box) = 0;
    virtual void clearDepthStencil(bool depth, bool stencil, float depthValue,
                                   uint8_t stencilValue) = 0;

    // Draws with the bound shader, layout, buffers, textures and states.
    virtual Result<void> draw(Topology topology, uint32_t vertexCount, uint32_t startVertex) = 0;
    virtual Result<void> drawIndexed(Topology topology, uint32_t indexCount, uint32_t startIndex,
                                     int32_t baseVertex) = 0;

    // Pixels of a render target (a none handle reads the back buffer) as RGBA bytes, top row
    // first. The box must lie inside the target.
    virtual Result<std::vector<uint8_t>> readPixels(TextureHandle target, const Box& box) = 0;

    // The back buffer that present() shows.
    virtual Result<void> resizeBackBuffer(int width, int height) = 0;
    virtual Box backBufferSize() const = 0;
    // The back buffer's colour and depth-stencil as handles, which bind, clear, copy and read
    // back as the none handle does. Bound with any other target (or its colour sampled) the
    // window's own framebuffer takes no part: that binding is refused, the stage gets nothing.
    virtual TextureHandle backBufferColour() const = 0;
    virtual TextureHandle backBufferDepth() const = 0;
    // Whether the back buffer is the window's own framebuffer (GpuDeviceDesc::windowBackBuffer).
    virtual bool backBufferIsWindow() const = 0;
    // Shows the back buffer in the window (a copy into it first unless the back buffer is the
    // window's own framebuffer) and swaps. swapInterval 0 shows at once, 1 waits for the next
    // vertical blank where the system supports it. The window's framebuffer holds what the system
    // leaves in it after a swap.
    virtual Result<void> present(int swapInterval) = 0;
};

// Makes an OpenGL 3.3 core context on the window and the device on it. The window must outlive
// the device; the error says why the context could not be made.
Result<std::unique_ptr<GpuDevice>> makeGpuDevice(Window& window, const GpuDeviceDesc& desc = {});

}  // namespace runner::host
