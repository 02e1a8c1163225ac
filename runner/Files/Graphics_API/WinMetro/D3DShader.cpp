// CShader: creation from the blobs' reflection tables, the GL program and its mapping by name,
// constant-buffer uploads, the input-layout cache and the device-loss cycle.
#include "Files/Graphics_API/WinMetro/D3DShader.h"

#include "Files/Graphics_API/WinMetro/BuiltinShaders.h"
#include "Files/Graphics_API/WinMetro/DeviceGeneration.h"
#include "Files/Graphics_API/WinMetro/DisplayState.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/ShaderRecord.h"
#include "Files/Graphics_API/WinMetro/VertexFormat.h"
#include "Host/Gpu/GpuShaderProgram.h"
#include "Platform/Console.h"

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <memory>

namespace runner
{

namespace
{

// 65,536 bytes. Sizes read from the blobs are cut to this before a shadow is allocated, which also
// keeps them within int32_t.
constexpr uint32_t kMaxConstantBufferSize = 4096 * 16;

// Owns the shaders made by CShader::Create. Entries are appended and never removed singly, so an
// index stays valid until GR_D3D_FreeShaders clears the table. The unique_ptr keeps a CShader at
// its address while the vector grows.
std::vector<std::unique_ptr<CShader>>& shaderTable()
{
    static std::vector<std::unique_ptr<CShader>> shaders;
    return shaders;
}

// Semantic names of the vertex inputs, codes 1 to 12; any other name reads as a texture
// coordinate.
int32_t semanticCode(const std::string& name)
{
    // The code is the position in this table plus one, so the order matters: COLOR at index 1
    // gives 2. The comparison ignores case.
    static const char* const kNames[] = {"POSITION",    "COLOR",        "NORMAL",    "TEXCOORD",
                                         "BLENDWEIGHT", "BLENDINDICES", "PSIZE",     "TANGENT",
                                         "BINORMAL",    "TESSFACTOR",   "POSITIONT", "FOG"};
    for (int i = 0; i < 12; ++i)
    {
        if (strcasecmp(name.c_str(), kNames[i]) == 0)
        {
            return i + 1;
        }
    }
    return kUsageTexCoord;
}

// The samplers, uniforms and vertex inputs from the two reflections, vertex stage first.
void buildTables(CShader& s)
{
    // Clearing first lets this run again on the same shader, as happens after a release.
    s.samplers.clear();
    s.uniforms.clear();
    s.inputs.clear();
    for (const ReflectedSampler& r : s.vertexReflection.samplers)
    {
        s.samplers.push_back(ShaderSampler{r.name, static_cast<int32_t>(r.slot), 0});
    }
    for (const ReflectedSampler& r : s.pixelReflection.samplers)
    {
        s.samplers.push_back(ShaderSampler{r.name, static_cast<int32_t>(r.slot), 1});
    }
    // CShader::Create stores the vertex buffers ahead of the pixel ones, so a pixel uniform's
    // buffer index is shifted by their number. With 2 vertex buffers, pixel buffer 1 becomes
    // buffer 3.
    const size_t vertexBuffers = s.vertexReflection.buffers.size();
    for (int stage = 0; stage < 2; ++stage)
    {
        const ShaderReflection& r = stage == 0 ? s.vertexReflection : s.pixelReflection;
        for (const ReflectedUniform& u : r.uniforms)
        {
            const uint64_t index = u.bufferIndex + (stage == 1 ? vertexBuffers : 0);
            // A uniform of a buffer that does not exist is dropped.
            if (index >= s.buffers.size())
            {
                continue;
            }
            ShaderUniform kept;
            kept.name = u.name;
            kept.bufferIndex = static_cast<int32_t>(index);
            // Larger values are cut to INT32_MAX, so the cast can't make an offset or size
            // negative.
            kept.offset = static_cast<int32_t>(std::min<uint32_t>(u.offset, INT32_MAX));
            kept.dataOffset = kept.offset;
            kept.size = static_cast<int32_t>(std::min<uint32_t>(u.size, INT32_MAX));
            kept.type = static_cast<int32_t>(u.type);
            kept.columns = static_cast<int32_t>(u.columns);
            kept.rows = static_cast<int32_t>(u.rows);
            kept.elements = static_cast<int32_t>(u.elements);
            s.uniforms.push_back(std::move(kept));
        }
    }
    // An input's position in the reflection becomes its attribute location. CreateDeviceObjects
    // numbers texts.attributes from 0 in the same way, so the two lists must have the same order
    // or vertex data reaches the wrong input.
    for (size_t i = 0; i < s.vertexReflection.inputs.size(); ++i)
    {
        const ReflectedInput& r = s.vertexReflection.inputs[i];
        s.inputs.push_back(ShaderInput{semanticCode(r.semantic),
                                       static_cast<int32_t>(r.semanticIndex),
                                       static_cast<uint32_t>(i)});
    }
}

// The program's uniform that a reflected name stands for: the same name, or the name without
// (or with) a leading "_". Samplers are looked up alike, with the "sampler__" prefix.
const host::ShaderUniform* deviceUniformFor(const std::vector<host::ShaderUniform>& list,
                                            const std::string& name, bool sampler)
{
    const std::string prefix = sampler ? "sampler__" : "_";
    for (const host::ShaderUniform& u : list)
    {
        // The kind has to agree before names are compared, so a sampler never answers for a plain
        // uniform of the same name.
        if ((u.type == host::UniformType::Sampler) != sampler)
        {
            continue;
        }
        // For a plain uniform, a reflected "_gain" finds the program's "gain", and a reflected
        // "gain" finds "_gain". For a sampler, "sampler__tex" and "tex" find each other.
        if (u.name == name || prefix + u.name == name || u.name == prefix + name)
        {
            return &u;
        }
    }
    return nullptr;
}

// Scalars and types not listed count as one component. uploadUniform handles matrices by
// matrixOrder and does not ask here for them.
int componentsOf(host::UniformType type)
{
    switch (type)
    {
        case host::UniformType::Float2:
        case host::UniformType::Int2:
            return 2;
        case host::UniformType::Float3:
        case host::UniformType::Int3:
            return 3;
        case host::UniformType::Float4:
        case host::UniformType::Int4:
            return 4;
        default:
            return 1;
    }
}

// Rows of a matrix type (0 for other types).
int matrixOrder(host::UniformType type)
{
    switch (type)
    {
        case host::UniformType::Float2x2:
            return 2;
        case host::UniformType::Float3x3:
            return 3;
        case host::UniformType::Float4x4:
            return 4;
        default:
            return 0;
    }
}

// Bool belongs here because it is sent as a 32-bit integer word.
bool isIntType(host::UniformType type)
{
    return type == host::UniformType::Int || type == host::UniformType::Int2 ||
           type == host::UniformType::Int3 || type == host::UniformType::Int4 ||
           type == host::UniformType::Bool;
}

// Sends one uniform's shadow bytes to its program uniform. Elements of arrays start on 16-byte
// registers, matrices take one register per row; bytes outside the uniform read as zero.
void uploadUniform(host::GpuDevice& gpu, host::ShaderHandle program, const ShaderUniform& u,
                   const std::vector<std::byte>& shadow)
{
    // Reading stops at the end of the uniform or of the shadow, whichever comes first: offset 16
    // and size 12 give 28 in a larger shadow.
    const size_t end =
        std::min(shadow.size(), static_cast<size_t>(u.dataOffset) + static_cast<size_t>(u.size));
    // A word is read whole or not at all. With the end at 28, the word at 24 is read and the one
    // at 28 gives 0.
    auto word = [&](size_t at) {
        uint32_t w = 0;
        if (at >= static_cast<size_t>(u.dataOffset) && at + 4 <= end)
        {
            std::memcpy(&w, shadow.data() + at, 4);
        }
        return w;
    };
    const int order = matrixOrder(u.deviceType);
    // At least one element is sent, even if the array size is 0.
    const int count = std::max(u.deviceArraySize, 1);
    std::vector<uint32_t> words;
    for (int e = 0; e < count; ++e)
    {
        if (order > 0)
        {
            // Element 2 of a Float3x3 array starts 2 * 16 * 3 = 96 bytes into the uniform. For
            // orders below 4 the rest of each register is skipped.
            const size_t base = static_cast<size_t>(u.dataOffset) +
                                static_cast<size_t>(e) * 16u * static_cast<size_t>(order);
            for (int r = 0; r < order; ++r)
            {
                for (int c = 0; c < order; ++c)
                {
                    // The flag swaps which index picks the register. For r = 0 and c = 1, the word
                    // at byte 4 is sent normally and the word at byte 16 when transposed.
                    const int row = u.transposed ? c : r;
                    const int column = u.transposed ? r : c;
                    words.push_back(word(base + 16u * static_cast<size_t>(row) +
                                         4u * static_cast<size_t>(column)));
                }
            }
        }
        else
        {
            // The register padding is dropped on the way out: a Float2 array of two reads bytes 0,
            // 4, 16 and 20 and sends four values in a row.
            const size_t base = static_cast<size_t>(u.dataOffset) + 16u * static_cast<size_t>(e);
            for (int c = 0; c < componentsOf(u.deviceType); ++c)
            {
                words.push_back(word(base + 4u * static_cast<size_t>(c)));
            }
        }
    }
    Result<void> sent{};
    // The words are copied bit for bit and no number is converted, so the shadow must already hold
    // the type that the program declares.
    if (isIntType(u.deviceType))
    {
        std::vector<int32_t> ints(words.size());
        std::memcpy(ints.data(), words.data(), words.size() * 4);
        sent = gpu.setUniformInts(program, u.deviceLocation, ints);
    }
    else
    {
        std::vector<float> floats(words.size());
        std::memcpy(floats.data(), words.data(), words.size() * 4);
        sent = gpu.setUniformFloats(program, u.deviceLocation, floats);
    }
    if (!sent)
    {
        GetDebugConsole().Output("Shader uniform %s: %s\n", u.name.c_str(),
                                 sent.error().message.c_str());
    }
}

// True when the shader's device objects belong to the current device; objects of an earlier
// device are forgotten (that device took them with it) and made again.
bool ensureDeviceObjects(CShader& s)
{
    host::GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr)
    {
        return false;
    }
    // The generation is compared as well as the pointer, because a new device can be allocated at
    // the address of an old one.
    if (s.device == gpu && s.generation == GR_D3D_GetDeviceGeneration() && s.program)
    {
        return true;
    }
    // A failed build is remembered for its device and generation. Without this, each draw would
    // compile the same texts and log the same failure again; a new generation allows another try.
    if (s.failedDevice == gpu && s.failedGeneration == GR_D3D_GetDeviceGeneration())
    {
        return false;
    }
    // Old handles given to the new device could name other objects there. The reflected tables and
    // the shadows stay, so the rebuild below restores the uniform values too.
    if (s.device != nullptr)
    {
        s.device = nullptr;  // stale: forget, do not destroy
        s.program = {};
        for (ShaderConstantBuffer& cb : s.buffers)
        {
            cb.buffer = {};
        }
        s.layoutCache.clear();
        s.lastLayoutHit = -1;
    }
    return s.CreateDeviceObjects() == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and device objects

int32_t CShader::Create(std::span<const std::byte> vertexBlob, std::span<const std::byte> pixelBlob,
                        ShaderProgramTexts texts)
{
    // The result is the new table index, or -1 for a vertex stage failure and -2 for a pixel stage
    // failure, which GR_D3D_PrepareShader turns into its messages. The shader joins the table only
    // at the end, so a failure leaves the table as it was.
    auto vertex = ShaderReflection_Read(vertexBlob);
    if (!vertex)
    {
        GetDebugConsole().Output("%s\n", vertex.error().describe().c_str());
        return -1;
    }
    auto pixel = ShaderReflection_Read(pixelBlob);
    if (!pixel)
    {
        GetDebugConsole().Output("%s\n", pixel.error().describe().c_str());
        return -2;
    }
    auto s = std::make_unique<CShader>();
    s->vertexReflection = std::move(*vertex);
    s->pixelReflection = std::move(*pixel);
    for (int stage = 0; stage < 2; ++stage)
    {
        const ShaderReflection& r = stage == 0 ? s->vertexReflection : s->pixelReflection;
        for (const ReflectedBuffer& b : r.buffers)
        {
            ShaderConstantBuffer cb;
            cb.slot = static_cast<int32_t>(b.slot);
            // No device buffer holds more than 4096 registers of 16 bytes.
            cb.size = static_cast<int32_t>(std::min<uint32_t>(b.size, kMaxConstantBufferSize));
            cb.stage = stage;
            cb.name = b.name;
            // The shadow starts at zero, so a uniform that nobody sets is uploaded as 0.
            cb.shadow.assign(static_cast<size_t>(cb.size), std::byte{0});
            s->buffers.push_back(std::move(cb));
        }
    }
    s->texts = std::move(texts);
    buildTables(*s);
    // Without a device the shader still gets its index; ensureDeviceObjects makes the program when
    // the shader is first used.
    if (GR_GetDevice() != nullptr)
    {
        const int32_t made = s->CreateDeviceObjects();
        if (made < 0)
        {
            s->ReleaseDeviceObjects();
            return made;
        }
    }
    auto& table = shaderTable();
    table.push_back(std::move(s));
    return static_cast<int32_t>(table.size()) - 1;
}

// Builds the program, then the block buffers, then the locations of loose uniforms, and last the
// sampler stages. Uniforms come after buffers because they need to know which buffers got a device
// buffer. It returns 0 without a device too, with nothing made, so a caller that needs the program
// checks the device first.
int32_t CShader::CreateDeviceObjects()
{
    host::GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr)
    {
        return 0;
    }
    const host::ShaderTextPair pairs[] = {
        {texts.sources[0], texts.sources[1]},
        {texts.sources[2], texts.sources[3]},
        {texts.sources[4], texts.sources[5]},
    };
    std::vector<std::pair<std::string, uint32_t>> attributes;
    for (size_t i = 0; i < texts.attributes.size(); ++i)
    {
        attributes.emplace_back(texts.attributes[i], static_cast<uint32_t>(i));
    }
    const host::ShaderProgramBuild build = host::createShaderFromPairs(*gpu, pairs, attributes);
    if (!build.shader)
    {
        failedDevice = gpu;
        failedGeneration = GR_D3D_GetDeviceGeneration();
        GetDebugConsole().Output("%s", build.log.c_str());
        // These are the same codes that Create uses for unreadable blobs; a failed stage other
        // than the vertex stage reads as -2.
        return build.failedStage == host::ShaderStage::Vertex ? -1 : -2;
    }
    program = build.shader;
    device = gpu;
    generation = GR_D3D_GetDeviceGeneration();
    // ReleaseDeviceObjects empties these tables, so they are rebuilt here after a release.
    // Straight after Create, or when a stale device was forgotten, they are still filled and stay
    // as they are.
    if (uniforms.empty() && samplers.empty() && inputs.empty())
    {
        buildTables(*this);
    }

    const std::vector<host::ShaderBlock> blocks = gpu->shaderBlocks(program);
    for (ShaderConstantBuffer& cb : buffers)
    {
        // The new program and buffers hold none of the shadow yet, so the next BindConstantBuffers
        // has to send it all.
        cb.dirty = true;
        const auto block =
            std::find_if(blocks.begin(), blocks.end(),
                         [&](const host::ShaderBlock& b) { return b.name == cb.name; });
        // A buffer without a block of the same name gets no device buffer. Its uniforms are looked
        // up one by one below and sent separately.
        if (block == blocks.end() || cb.size <= 0)
        {
            continue;
        }
        // GL needs the bound buffer to cover the whole block, so the larger size is taken: 20
        // reflected bytes and a 32-byte block make 32.
        const size_t size = std::max<size_t>(static_cast<size_t>(cb.size), block->size);
        auto made = gpu->createBuffer(
            host::BufferDesc{size, host::BufferKind::Constant, host::BufferUsage::Static});
        if (!made)
        {
            GR_D3D_CheckResult(made.error(), "GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
            continue;
        }
        cb.buffer = *made;
        const host::ShaderStage stage =
            cb.stage == 0 ? host::ShaderStage::Vertex : host::ShaderStage::Pixel;
        (void)gpu->bindUniformBlock(program, cb.name, stage, cb.slot);
    }

    const std::vector<host::ShaderUniform> list = gpu->shaderUniforms(program);
    for (ShaderUniform& u : uniforms)
    {
        // -1 marks a uniform with no location of its own, and BindConstantBuffers passes over it.
        u.deviceLocation = -1;
        // The index is in range because buildTables dropped the uniforms whose buffer does not
        // exist.
        if (buffers[static_cast<size_t>(u.bufferIndex)].buffer)
        {
            continue;  // sent with its block
        }
        if (const host::ShaderUniform* d = deviceUniformFor(list, u.name, false))
        {
            u.deviceLocation = d->location;
            u.deviceType = d->type;
            u.deviceArraySize = d->arraySize;
        }
    }
    for (const ShaderSampler& sampler : samplers)
    {
        // The reflected slot becomes the texture stage the sampler reads. One that the program
        // lacks, for instance because the compiler removed it as unused, is passed over.
        if (const host::ShaderUniform* d = deviceUniformFor(list, sampler.name, true))
        {
            (void)gpu->setSamplerStage(program, d->name, sampler.slot);
        }
    }
    return 0;
}

// Handles are destroyed only if GR_GetDevice still returns the device stored at creation;
// otherwise they are just dropped. The texts, reflections, buffer list and shadows stay, and from
// them CreateDeviceObjects can rebuild the program and the three tables emptied here.
void CShader::ReleaseDeviceObjects()
{
    host::GpuDevice* gpu = GR_GetDevice();
    const bool current = gpu != nullptr && gpu == device;
    if (current)
    {
        gpu->destroyShader(program);
        for (ShaderConstantBuffer& cb : buffers)
        {
            gpu->destroyBuffer(cb.buffer);
        }
        for (const InputLayoutCacheEntry& e : layoutCache)
        {
            gpu->destroyInputLayout(e.layout);
        }
    }
    program = {};
    device = nullptr;
    for (ShaderConstantBuffer& cb : buffers)
    {
        cb.buffer = {};
    }
    layoutCache.clear();
    lastLayoutHit = -1;
    samplers.clear();
    uniforms.clear();
    inputs.clear();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CShader::BindConstantBuffers()
{
    if (!ensureDeviceObjects(*this))
    {
        return;
    }
    // ensureDeviceObjects returned true, so device is set and is the current one.
    host::GpuDevice& gpu = *device;
    for (size_t i = 0; i < buffers.size(); ++i)
    {
        ShaderConstantBuffer& cb = buffers[i];
        // A buffer with a device copy receives its whole shadow when dirty and is bound on each
        // call, since another shader may have taken the slot meanwhile. One without a copy sends
        // its uniforms singly and only when dirty, because GL keeps those values in the program
        // itself.
        if (cb.buffer)
        {
            if (cb.dirty)
            {
                if (auto sent = gpu.updateBuffer(cb.buffer, 0, cb.shadow); !sent)
                {
                    GR_D3D_CheckResult(sent.error(), "UpdateSubresource", __FILE__, __LINE__);
                }
            }
            gpu.setConstantBuffer(
                cb.stage == 0 ? host::ShaderStage::Vertex : host::ShaderStage::Pixel, cb.slot,
                cb.buffer);
        }
        else if (cb.dirty)
        {
            for (const ShaderUniform& u : uniforms)
            {
                if (u.bufferIndex == static_cast<int32_t>(i) && u.deviceLocation >= 0)
                {
                    uploadUniform(gpu, program, u, cb.shadow);
                }
            }
        }
        // Cleared whatever the upload returned, so the same bytes are not sent again until
        // something marks the buffer dirty.
        cb.dirty = false;
    }
}

// Gives an empty handle when the program can't be made. The cache belongs to the shader because a
// layout depends on this shader's inputs and their locations.
host::InputLayoutHandle CShader::GetInputLayout(int32_t formatId)
{
    if (!ensureDeviceObjects(*this))
    {
        return {};
    }
    return GR_D3D_GetInputLayout(formatId, lastLayoutHit, layoutCache, inputs);
}

// Tries the last hit, then searches the cache, then makes a layout. Entries are keyed by the
// format id alone, so a cache must always be used with the same list of inputs.
host::InputLayoutHandle GR_D3D_GetInputLayout(int32_t formatId, int32_t& lastHit,
                                              std::vector<InputLayoutCacheEntry>& cache,
                                              std::span<const ShaderInput> inputs)
{
    // The range test covers both the starting value of -1 and an index left from a longer cache.
    // Repeated calls with one format end here without a search.
    if (lastHit >= 0 && lastHit < static_cast<int32_t>(cache.size()) &&
        cache[static_cast<size_t>(lastHit)].formatId == formatId)
    {
        return cache[static_cast<size_t>(lastHit)].layout;
    }
    for (size_t i = 0; i < cache.size(); ++i)
    {
        if (cache[i].formatId == formatId)
        {
            lastHit = static_cast<int32_t>(i);
            return cache[i].layout;
        }
    }
    host::GpuDevice* gpu = GR_GetDevice();
    if (gpu == nullptr)
    {
        return {};
    }
    using host::VertexFormat;
    std::vector<host::VertexElement> elements;
    uint32_t stride = 0;
    auto add = [&](const ShaderInput& in, VertexFormat format, uint32_t offset) {
        elements.push_back(host::VertexElement{in.location, format, offset});
    };
    // A custom id that VertexFormat_Find doesn't know adds no elements, so the result is an empty
    // handle.
    if ((formatId & kVertexFormatCustomBit) != 0)
    {
        if (const runner::VertexFormat* f = VertexFormat_Find(formatId))
        {
            stride = static_cast<uint32_t>(f->stride);
            for (const ShaderInput& in : inputs)
            {
                for (const VertexInputElement& e : f->inputElements)
                {
                    // Name and index must both agree, so an input TEXCOORD1 is not fed from
                    // TEXCOORD0. The first matching element is taken.
                    if (e.semantic == in.semantic && e.semanticIndex == in.semanticIndex)
                    {
                        add(in, e.format, static_cast<uint32_t>(e.offset));
                        break;
                    }
                }
            }
        }
    }
    else
    {
        // A built-in format's id is its stride in bytes. Only 16, 24 and 36 add elements, at the
        // offsets of the Vertex16, Vertex24 and Vertex36 fields. The semantic index plays no part
        // here, so two texture coordinate inputs would read the same bytes.
        stride = static_cast<uint32_t>(formatId);
        for (const ShaderInput& in : inputs)
        {
            const int32_t code = in.semantic;
            if (formatId == 16)
            {
                if (code == kUsagePosition)
                {
                    add(in, VertexFormat::Float3, 0);
                }
                else if (code == kUsageColour)
                {
                    add(in, VertexFormat::UNorm8x4, 12);
                }
            }
            else if (formatId == 24)
            {
                if (code == kUsageTexCoord)
                {
                    add(in, VertexFormat::Float2, 0);
                }
                else if (code == kUsageColour)
                {
                    add(in, VertexFormat::UNorm8x4, 8);
                }
                else if (code == kUsagePosition)
                {
                    add(in, VertexFormat::Float3, 12);
                }
            }
            else if (formatId == 36)
            {
                if (code == kUsagePosition)
                {
                    add(in, VertexFormat::Float3, 0);
                }
                else if (code == kUsageNormal)
                {
                    add(in, VertexFormat::Float3, 12);
                }
                else if (code == kUsageColour)
                {
                    add(in, VertexFormat::UNorm8x4, 24);
                }
                else if (code == kUsageTexCoord)
                {
                    add(in, VertexFormat::Float2, 28);
                }
            }
        }
    }
    host::InputLayoutHandle layout;
    // Format 16 with a shader that reads position, colour and texture coordinates yields 2
    // elements for 3 inputs, so no layout is made and the message appears. With no elements at all
    // the handle stays empty without a message.
    if (!elements.empty())
    {
        // As on the original device, a layout must feed every input the vertex stage reads.
        auto made = elements.size() == inputs.size()
                        ? gpu->createInputLayout(elements, stride)
                        : Result<host::InputLayoutHandle>(Error{"an input has no element"});
        if (made)
        {
            layout = *made;
        }
        else
        {
            GetDebugConsole().Output(
                "Could not generate input layout (is there a mismatch between your shader and "
                "vertex format?)\n");
        }
    }
    // An empty handle is stored too, so a mismatch is reported once for a format and not at each
    // draw. lastHit is left alone; the next call with this format finds the entry by search and
    // sets it.
    cache.push_back(InputLayoutCacheEntry{formatId, layout});
    return layout;
}

namespace
{

// Keeps the device and generation beside the layouts, so that handles made on an earlier device
// can be recognised and dropped.
struct BuiltinLayoutCache
{
    std::vector<InputLayoutCacheEntry> cache;
    int32_t lastHit = -1;
    host::GpuDevice* device = nullptr;
    int32_t generation = 0;
};

std::array<BuiltinLayoutCache, 4>& builtinCaches()
{
    static std::array<BuiltinLayoutCache, 4> caches;
    return caches;
}

}  // namespace

host::InputLayoutHandle GR_D3D_GetBuiltinInputLayout(BuiltinVertexShader shader, int32_t formatId)
{
    // The locations are those that makeProgram gives to the same inputs; if the two differed,
    // vertex data would reach the wrong attributes.
    static const ShaderInput kA[] = {{kUsagePosition, 0, kAttribPosition},
                                     {kUsageNormal, 0, kAttribNormal},
                                     {kUsageColour, 0, kAttribColour},
                                     {kUsageTexCoord, 0, kAttribTexCoord}};
    static const ShaderInput kC[] = {{kUsagePosition, 0, kAttribPosition},
                                     {kUsageColour, 0, kAttribColour}};
    static const ShaderInput kD[] = {{kUsagePosition, 0, kAttribPosition},
                                     {kUsageColour, 0, kAttribColour},
                                     {kUsageTexCoord, 0, kAttribTexCoord}};
    std::span<const ShaderInput> inputs;
    switch (shader)
    {
        // A and B read the same four inputs and differ only in lighting, so they share a list,
        // though each has its own cache.
        case BuiltinVertexShader::A:
        case BuiltinVertexShader::B:
            inputs = kA;
            break;
        case BuiltinVertexShader::C:
            inputs = kC;
            break;
        case BuiltinVertexShader::D:
            inputs = kD;
            break;
        case BuiltinVertexShader::None:
            return {};
    }
    // The subtraction relies on None being 0 and A to D being 1 to 4, which gives the caches 0 to
    // 3. None has already returned above.
    BuiltinLayoutCache& c = builtinCaches()[static_cast<size_t>(shader) - 1];
    host::GpuDevice* gpu = GR_GetDevice();
    if (c.device != gpu || c.generation != GR_D3D_GetDeviceGeneration())
    {
        // Layouts of an earlier device went with it.
        c = BuiltinLayoutCache{{}, -1, gpu, GR_D3D_GetDeviceGeneration()};
    }
    return GR_D3D_GetInputLayout(formatId, c.lastHit, c.cache, inputs);
}

// Has to run while the device still exists if its layouts are to be destroyed. Handles from
// another device or generation are dropped, and the caches end up empty in both cases.
void GR_D3D_ReleaseBuiltinLayoutCaches()
{
    host::GpuDevice* gpu = GR_GetDevice();
    for (BuiltinLayoutCache& c : builtinCaches())
    {
        if (gpu != nullptr && c.device == gpu && c.generation == GR_D3D_GetDeviceGeneration())
        {
            for (const InputLayoutCacheEntry& e : c.cache)
            {
                gpu->destroyInputLayout(e.layout);
            }
        }
        c = BuiltinLayoutCache{};
    }
}

// ---------------------------------------------------------------------------------------------
// The CShader table and the records

CShader* GR_D3D_GetShader(int index)
{
    auto& table = shaderTable();
    // An index of -1, which a record holds when its shader could not be prepared, gives null here.
    return index >= 0 && index < static_cast<int>(table.size())
               ? table[static_cast<size_t>(index)].get()
               : nullptr;
}

int GR_D3D_GetShaderCount()
{
    return static_cast<int>(shaderTable().size());
}

void GR_D3D_FreeShaders()
{
    // Records hold indices into this table, which mean nothing after the clear below, so the
    // records are dealt with first.
    Shader_ForgetRecords();
    for (auto& s : shaderTable())
    {
        s->ReleaseDeviceObjects();
    }
    shaderTable().clear();
}

// Makes a CShader from the record's blobs and then looks up the kf_ names that drawing needs.
// shaderIndex is -1 whenever this returns false. A record with neither blob fails without an error
// text, while the other failures set hasError, errorText and errorStage.
bool GR_D3D_PrepareShader(CShaderResource& record)
{
    const bool vertex = !record.vertexBlob.empty();
    const bool pixel = !record.pixelBlob.empty();
    record.shaderIndex = -1;
    if (vertex != pixel)
    {
        // A blob alone holds the compiler's message for the other stage, as text.
        const std::span<const std::byte> blob = vertex ? record.vertexBlob : record.pixelBlob;
        const char* text = reinterpret_cast<const char*>(blob.data());
        // The text may end at a zero byte or fill the whole blob; memchr stops at the blob's size,
        // so a blob without a zero is not read past its end.
        const void* end = std::memchr(text, 0, blob.size());
        record.errorText.assign(text, end != nullptr ? static_cast<const char*>(end) - text
                                                     : static_cast<ptrdiff_t>(blob.size()));
        record.hasError = true;
        record.errorStage = vertex ? 0 : 1;
        return false;
    }
    if (!vertex)
    {
        return false;
    }
    // The texts are copied into strings because the CShader keeps them for later rebuilds and must
    // not depend on the record's storage.
    ShaderProgramTexts texts;
    for (size_t i = 0; i < texts.sources.size(); ++i)
    {
        texts.sources[i] = std::string(record.sources[i]);
    }
    for (std::string_view name : record.attributeNames)
    {
        texts.attributes.emplace_back(name);
    }
    const int32_t made = CShader::Create(record.vertexBlob, record.pixelBlob, std::move(texts));
    if (made < 0)
    {
        record.errorText = made == -1 ? "Vertex shader not compatible with this device"
                                      : "Pixel shader not compatible with this device";
        record.hasError = true;
        record.errorStage = made == -1 ? 0 : 1;
        return false;
    }
    record.shaderIndex = made;
    // The lookups are given the record itself, so shaderIndex is set before they run.
    record.baseTextureSlot = GR_D3D_GetShaderSampler(&record, "kf_BaseTexture");
    record.matricesHandle = GR_D3D_GetShaderUniform(&record, "kf_Matrices");
    record.lightsDirectionHandle = GR_D3D_GetShaderUniform(&record, "kf_Lights_Direction");
    record.lightsPosRangeHandle = GR_D3D_GetShaderUniform(&record, "kf_Lights_PosRange");
    record.lightsColourHandle = GR_D3D_GetShaderUniform(&record, "kf_Lights_Colour");
    record.ambientColourHandle = GR_D3D_GetShaderUniform(&record, "kf_AmbientColour");
    record.lightingEnabledHandle = GR_D3D_GetShaderUniform(&record, "kf_LightingEnabled");
    return true;
}

// Unlike GR_D3D_FreeShaders this keeps the table, so the indices in the records stay valid and
// GR_D3D_RecreateShaders can fill the same shaders again.
void GR_D3D_ReleaseShaders()
{
    for (auto& s : shaderTable())
    {
        s->ReleaseDeviceObjects();
    }
}

// Tries each shader again, even one whose earlier build failed on this device, since the failure
// mark is not consulted here. The shadows survive, so uniform values carry over to the new
// program.
void GR_D3D_RecreateShaders()
{
    for (auto& s : shaderTable())
    {
        // Objects still held are released first; otherwise the new handles would overwrite them
        // and they would leak.
        if (s->device != nullptr)
        {
            s->ReleaseDeviceObjects();
        }
        // With no device only the tables are rebuilt, so names can still be looked up, and the
        // program follows at first use.
        if (GR_GetDevice() == nullptr)
        {
            buildTables(*s);
            continue;
        }
        // A shader whose program cannot be made again is skipped; its tables stay empty.
        (void)s->CreateDeviceObjects();
    }
}

}  // namespace runner
