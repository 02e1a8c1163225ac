// The GL driver's resources: textures, buffers, input layouts, shader programs and the state
// objects built from Direct3D codes.
#include "Host/Gpu/GpuGl.h"

#include <algorithm>
#include <string>

namespace runner::host
{
namespace
{

// Empties GL's error queue so that the next check sees only the calls that follow.
void clearGlErrors()
{
    // glGetError hands back one recorded flag per call and resets it, and several may be waiting,
    // so one call would not be enough.
    while (glGetError() != GL_NO_ERROR)
    {}
}

// Turns the first error recorded since the last clearGlErrors() into an Error that names the step.
// Callers clear the queue before their own GL calls; otherwise an older error would be blamed on
// this step.
Result<void> checkGl(const std::string& what)
{
    const GLenum e = glGetError();
    // The first code is already held in e. Draining the rest keeps them from showing up in the
    // next check.
    clearGlErrors();
    if (e == GL_OUT_OF_MEMORY)
    {
        return Error{"gpu: " + what + ": out of GPU memory"};
    }
    if (e != GL_NO_ERROR)
    {
        return Error{"gpu: " + what + ": GL error " + std::to_string(e)};
    }
    return {};
}

// The unit used for uploads, past the stages, so that uploads leave stage bindings alone.
constexpr GLenum kUploadUnit = GL_TEXTURE0 + kTextureStages;

// Maps GL's reflected type to the device's own. A type without a case, such as an unsigned
// integer, becomes Other: it is still listed among the shader's uniforms, but both typed setters
// refuse it.
UniformType uniformTypeOf(GLenum type)
{
    switch (type)
    {
        case GL_FLOAT:
            return UniformType::Float;
        case GL_FLOAT_VEC2:
            return UniformType::Float2;
        case GL_FLOAT_VEC3:
            return UniformType::Float3;
        case GL_FLOAT_VEC4:
            return UniformType::Float4;
        case GL_INT:
            return UniformType::Int;
        case GL_INT_VEC2:
            return UniformType::Int2;
        case GL_INT_VEC3:
            return UniformType::Int3;
        case GL_INT_VEC4:
            return UniformType::Int4;
        case GL_BOOL:
            return UniformType::Bool;
        case GL_FLOAT_MAT2:
            return UniformType::Float2x2;
        case GL_FLOAT_MAT3:
            return UniformType::Float3x3;
        case GL_FLOAT_MAT4:
            return UniformType::Float4x4;
        // These sampler kinds share one type because all of them are written the same way, as one
        // integer that names a texture unit.
        case GL_SAMPLER_2D:
        case GL_SAMPLER_2D_SHADOW:
        case GL_INT_SAMPLER_2D:
        case GL_UNSIGNED_INT_SAMPLER_2D:
            return UniformType::Sampler;
        default:
            return UniformType::Other;
    }
}

// Scalars in one array element of the type, by which the uniform setters divide the number of
// values they are given. A Float3x3 takes 9, so 18 floats make two elements.
int componentsOf(UniformType type)
{
    switch (type)
    {
        case UniformType::Float:
        case UniformType::Int:
        case UniformType::Bool:
        case UniformType::Sampler:
            return 1;
        case UniformType::Float2:
        case UniformType::Int2:
            return 2;
        case UniformType::Float3:
        case UniformType::Int3:
            return 3;
        case UniformType::Float4:
        case UniformType::Int4:
        case UniformType::Float2x2:
            return 4;
        case UniformType::Float3x3:
            return 9;
        case UniformType::Float4x4:
            return 16;
        // Zero must not reach the setters' division, so they reject types of the wrong kind before
        // they divide.
        case UniformType::Other:
            return 0;
    }
    return 0;
}

// The uniform of a shader at a location, for the typed uniform writes.
Result<const ShaderUniform*> findUniform(const ShaderGl* s, int location)
{
    // Callers pass the result of the table lookup straight in, so a dead handle arrives here as
    // null.
    if (!s)
    {
        return Error{"gpu: uniform write to a shader that does not exist"};
    }
    auto u = std::find_if(s->uniforms.begin(), s->uniforms.end(),
                          [location](const ShaderUniform& x) { return x.location == location; });
    // The sign test is needed as well as the search: members of uniform blocks are listed with
    // location -1, and a caller's -1 would otherwise match one of them. Only the location of an
    // array's first element is listed, so the location of a later element is refused.
    if (location < 0 || u == s->uniforms.end())
    {
        return Error{"gpu: the shader has no uniform at location " + std::to_string(location)};
    }
    // The pointer goes into the shader's own uniform list, so it must not be kept beyond the life
    // of the shader.
    return &*u;
}

// Whether every alpha byte of rows of four-byte texels is 255.
bool rowsOpaque(std::span<const std::byte> pixels, size_t pitch, size_t rowBytes, int rows)
{
    for (int row = 0; row < rows; ++row)
    {
        // Rows start pitch bytes apart but only rowBytes of each are read, so padding at the end
        // of a row never affects the answer.
        const std::byte* p = pixels.data() + pitch * static_cast<size_t>(row);
        // Alpha is the fourth byte of a texel: a row of two texels has 8 bytes, and bytes 3 and 7
        // are tested.
        for (size_t a = 3; a < rowBytes; a += 4)
        {
            if (p[a] != std::byte{0xFF})
            {
                return false;
            }
        }
    }
    return true;
}

// Whether the device keeps track of which texels of the texture have full alpha.
bool tracksOpacity(const TextureDesc& desc)
{
    // Drawing can change a render target's alpha without any upload to inspect, and the bits cover
    // a single level, so both render targets and mipmapped textures are left out.
    return desc.format == TextureFormat::Rgba8 && !desc.renderTarget && desc.mipLevels == 1;
}

// Length of one row of opacity bits in 64-bit words, rounded up so that every row starts on a word
// of its own. A width of 64 gives 127 / 64 = 1 word, a width of 65 gives 128 / 64 = 2.
size_t opacityWords(const TextureDesc& desc)
{
    return static_cast<size_t>((desc.width + 63) / 64);
}

// The bits of word w of a row that lie in the columns [left, right].
uint64_t columnMask(int left, int right, int w)
{
    // For columns 60 to 70, word 0 has low 60 and high 63, so bits 60..63 are set; word 1 has low
    // 0 and high 6, so bits 0..6 are set. Both shift counts stay within 0..63, as a shift by 64
    // would be undefined. The word w must lie between left / 64 and right / 64.
    const int low = w == left / 64 ? left % 64 : 0;
    const int high = w == right / 64 ? right % 64 : 63;
    return (~uint64_t{0} << low) & (~uint64_t{0} >> (63 - high));
}

// Writes the opacity of rows of four-byte texels into the box of the texture's bits.
void writeOpacity(TextureGl& t, const Box& box, std::span<const std::byte> pixels, size_t pitch)
{
    // The bit array must already have its full size, and the box must lie inside the texture;
    // nothing is checked here.
    const size_t words = opacityWords(t.desc);
    for (int row = 0; row < box.height; ++row)
    {
        const std::byte* p = pixels.data() + pitch * static_cast<size_t>(row);
        // The source starts at the box's corner while the bits cover the whole texture, so source
        // row 0 belongs to bit row box.y.
        uint64_t* line = t.opaqueTexels.data() + words * static_cast<size_t>(box.y + row);
        for (int x = 0; x < box.width; ++x)
        {
            // With box.x 62, the source texel x = 3 is column 65, which is bit 1 of word 1.
            const int column = box.x + x;
            const uint64_t bit = uint64_t{1} << (column % 64);
            if (p[4 * static_cast<size_t>(x) + 3] == std::byte{0xFF})
            {
                line[column / 64] |= bit;
            }
            else
            {
                // Clearing matters as much as setting, since the texel may have had full alpha
                // before this write.
                line[column / 64] &= ~bit;
            }
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Textures

Result<TextureHandle> GpuDeviceGl::createTexture(const TextureDesc& desc,
                                                 std::span<const std::byte> pixels)
{
    // Sizes are proved positive here, before the shifts and byte counts below use them.
    if (desc.width <= 0 || desc.height <= 0 || desc.width > caps_.maxTextureSize ||
        desc.height > caps_.maxTextureSize)
    {
        return Error{"gpu: texture size " + std::to_string(desc.width) + "x" +
                     std::to_string(desc.height) + " is outside 1.." +
                     std::to_string(caps_.maxTextureSize)};
    }
    // The largest side must still be at least 1 at the last level: 256x64 takes 9 levels, as 256
    // >> 8 is 1, but not 10, as 256 >> 9 is 0. The limits are tested first, which keeps the shift
    // count within 0..15.
    if (desc.mipLevels < 1 || desc.mipLevels > 16 ||
        (std::max(desc.width, desc.height) >> (desc.mipLevels - 1)) == 0)
    {
        return Error{"gpu: " + std::to_string(desc.mipLevels) + " mip levels do not fit a " +
                     std::to_string(desc.width) + "x" + std::to_string(desc.height) + " texture"};
    }
    if (desc.samples < 1 || desc.samples > caps_.maxSamples ||
        (desc.samples > 1 && !desc.renderTarget))
    {
        return Error{"gpu: " + std::to_string(desc.samples) +
                     " samples are not available for this texture (at most " +
                     std::to_string(caps_.maxSamples) + ", render targets only)"};
    }
    // The size_t operand comes first so that the whole product is computed in size_t. Only level 0
    // is measured, with rows packed tightly; extra bytes are ignored, and an empty span means that
    // the texture starts without defined contents.
    const size_t levelBytes = size_t{bytesPerTexel(desc.format)} * desc.width * desc.height;
    if (!pixels.empty() && pixels.size() < levelBytes)
    {
        return Error{"gpu: " + std::to_string(pixels.size()) + " bytes do not fill a " +
                     std::to_string(desc.width) + "x" + std::to_string(desc.height) + " texture"};
    }
    const auto f = gltranslate::textureFormat(desc.format);
    clearGlErrors();
    GLuint name = 0;
    glGenTextures(1, &name);
    TextureGl texture;
    texture.desc = desc;
    // The name goes to its GlName at once, which is why the error return further down has no
    // delete of its own.
    texture.texture = GlName<GlKind::Texture>(name);
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name);
    // A plain render target is kept in the window's own channel order where the window has one
    // other than the textures' and the driver lets an upload's order pick the storage (an
    // internal format without a size): a copy between it and the window's framebuffer is then a
    // copy of memory, not a conversion of every texel. What the texture holds is the same.
    bool stored = false;
    if (windowOrder_ != 0 && desc.renderTarget && desc.format == TextureFormat::Rgba8 &&
        desc.samples == 1 && desc.mipLevels == 1)
    {
        // No data is passed, so windowOrder_ only influences the storage the driver picks and does
        // not describe any pixels.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, desc.width, desc.height, 0, windowOrder_,
                     GL_UNSIGNED_BYTE, nullptr);
        const auto bits = [](GLenum channel) {
            GLint size = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, channel, &size);
            return size;
        };
        // An internal format without a size leaves the channel depths to the driver, so the result
        // is measured. If a channel did not get 8 bits, stored stays false and the code below
        // allocates the level again with a sized format. That is possible because glTexImage2D
        // storage can be replaced.
        stored = bits(GL_TEXTURE_RED_SIZE) == 8 && bits(GL_TEXTURE_GREEN_SIZE) == 8 &&
                 bits(GL_TEXTURE_BLUE_SIZE) == 8 && bits(GL_TEXTURE_ALPHA_SIZE) == 8;
        if (stored && !pixels.empty())
        {
            // The caller's pixels are in the texture format's order, not the window's, so the
            // upload names f.format and GL converts where the two differ.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, desc.width, desc.height, f.format, f.type,
                            pixels.data());
        }
    }
    if (!stored && textureStorage_)
    {
        // Allocates all levels in one call and fixes their size and format for good, so the
        // contents have to come through glTexSubImage2D.
        glTexStorage2D(GL_TEXTURE_2D, desc.mipLevels, f.internalFormat, desc.width, desc.height);
        if (!pixels.empty())
        {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, desc.width, desc.height, f.format, f.type,
                            pixels.data());
        }
    }
    else if (!stored)
    {
        // Without texture storage each level is allocated on its own. The caller's pixels fill
        // level 0 alone; smaller levels stay undefined until updateTexture() writes them.
        for (int level = 0; level < desc.mipLevels; ++level)
        {
            // Each side halves per level but never drops below 1: 8x2 is followed by 4x1, 2x1 and
            // 1x1.
            const int w = std::max(1, desc.width >> level);
            const int h = std::max(1, desc.height >> level);
            const void* data = (level == 0 && !pixels.empty()) ? pixels.data() : nullptr;
            glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(f.internalFormat), w, h, 0,
                         f.format, f.type, data);
        }
    }
    // Only the allocated levels count, so that mip filters work on textures without mips.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, desc.mipLevels - 1);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The samples live in a renderbuffer of the same size and internal format, next to the
    // single-sample texture made above.
    if (desc.samples > 1)
    {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        texture.multisample = GlName<GlKind::Renderbuffer>(rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples, f.internalFormat,
                                         desc.width, desc.height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    // One check covers every allocation above, including the multisample one, before the texture
    // gets a handle. On failure the caller therefore never sees a half-made texture.
    if (auto ok = checkGl("creating a texture"); !ok)
    {
        return ok.error();
    }
    const size_t rowBytes = size_t{bytesPerTexel(desc.format)} * desc.width;
    // Opacity has three states. With opaque set, every texel has full alpha and no bits are
    // stored. With opaque clear and bits present, the bits tell for each texel. With opaque clear
    // and no bits, nothing is known, which is how a texture created without pixels starts.
    texture.opaque = tracksOpacity(desc) && !pixels.empty() &&
                     rowsOpaque(pixels, rowBytes, rowBytes, desc.height);
    if (tracksOpacity(desc) && !pixels.empty() && !texture.opaque)
    {
        // The array has to be sized before writeOpacity(), which indexes it without growing it.
        texture.opaqueTexels.assign(opacityWords(desc) * static_cast<size_t>(desc.height), 0);
        writeOpacity(texture, Box{0, 0, desc.width, desc.height}, pixels, rowBytes);
    }
    return textures_.add(std::move(texture));
}

// Checks the request, brings the opacity record up to date, then uploads the box. The span starts
// at the box's first texel, not at the texture's.
Result<void> GpuDeviceGl::updateTexture(TextureHandle texture, int mipLevel, const Box& box,
                                        std::span<const std::byte> pixels, int rowPitch)
{
    TextureGl* t = textures_.get(texture);
    if (!t)
    {
        return Error{"gpu: update of a texture that does not exist"};
    }
    if (t->window)
    {
        return Error{"gpu: the window's framebuffer takes no upload"};
    }
    if (mipLevel < 0 || mipLevel >= t->desc.mipLevels)
    {
        return Error{"gpu: texture has no mip level " + std::to_string(mipLevel)};
    }
    // The box is measured against the level it goes to: level 2 of a 100x50 texture is 25x12.
    const int levelWidth = std::max(1, t->desc.width >> mipLevel);
    const int levelHeight = std::max(1, t->desc.height >> mipLevel);
    // Comparing against the level size minus the box size avoids the sum box.x + box.width, which
    // could overflow an int for a large x.
    if (box.width <= 0 || box.height <= 0 || box.x < 0 || box.y < 0 ||
        box.x > levelWidth - box.width || box.y > levelHeight - box.height)
    {
        return Error{"gpu: update box " + std::to_string(box.x) + "," + std::to_string(box.y) +
                     " " + std::to_string(box.width) + "x" + std::to_string(box.height) +
                     " is not inside the " + std::to_string(levelWidth) + "x" +
                     std::to_string(levelHeight) + " level"};
    }
    const size_t bpp = bytesPerTexel(t->desc.format);
    const size_t rowBytes = bpp * box.width;
    // A pitch of zero or less means that the rows are packed without gaps.
    const size_t pitch = rowPitch > 0 ? static_cast<size_t>(rowPitch) : rowBytes;
    // GL is told the row length in texels, so the pitch must be a whole number of them. With
    // 4-byte texels, 1024 becomes 256 texels, while 1030 cannot be expressed and is refused.
    if (pitch < rowBytes || pitch % bpp != 0)
    {
        return Error{"gpu: row pitch " + std::to_string(pitch) + " does not suit rows of " +
                     std::to_string(rowBytes) + " bytes"};
    }
    // The last row needs no padding after it: three rows of 40 bytes at a pitch of 64 need 64 * 2
    // + 40 = 168 bytes, not 192.
    if (pixels.size() < pitch * (box.height - 1) + rowBytes)
    {
        return Error{"gpu: " + std::to_string(pixels.size()) + " bytes do not fill the update box"};
    }
    // Tracked textures have one level, so mipLevel is 0 here and the box can be compared with the
    // full texture size.
    if (tracksOpacity(t->desc))
    {
        // Matching sizes are enough: a box that lies inside the level and is as large as the level
        // must start at 0,0.
        const bool whole = box.width == t->desc.width && box.height == t->desc.height;
        const bool boxOpaque = rowsOpaque(pixels, pitch, rowBytes, box.height);
        // Up to now no bits were needed. They are created all set, and the shared writeOpacity()
        // call below then clears those of the box's texels that lack full alpha.
        if (t->opaque && !boxOpaque)
        {
            // The rest of the texture keeps its full alpha.
            t->opaqueTexels.assign(opacityWords(t->desc) * static_cast<size_t>(t->desc.height),
                                   ~uint64_t{0});
            t->opaque = false;
        }
        else if (!t->opaque && t->opaqueTexels.empty() && whole)
        {
            // Texels not known until now: the whole level is given.
            t->opaque = boxOpaque;
            // A fully opaque level needs no bits, as the flag alone says everything. Otherwise the
            // zeroed array only provides room, since the box covers every texel.
            if (!boxOpaque)
            {
                t->opaqueTexels.assign(opacityWords(t->desc) * static_cast<size_t>(t->desc.height),
                                       0);
            }
        }
        // Once bits exist they are kept and updated, and this step does not set opaque again even
        // if every bit ends up set. A partial update of a texture in the unknown state finds no
        // bits and leaves it unknown.
        if (!t->opaqueTexels.empty())
        {
            writeOpacity(*t, box, pixels, pitch);
        }
    }
    else
    {
        t->opaque = false;
    }
    const auto f = gltranslate::textureFormat(t->desc.format);
    clearGlErrors();
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, t->texture.get());
    // GL counts the row length in texels and uses it to step over the padding between source rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / bpp));
    glTexSubImage2D(GL_TEXTURE_2D, mipLevel, box.x, box.y, box.width, box.height, f.format, f.type,
                    pixels.data());
    noteWritten(*t, box);
    // This setting belongs to the context, not the texture. Zero means rows as wide as the upload,
    // which the uploads in createTexture() rely on.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The check comes last so that the row length and the binding are reset even when the upload
    // failed.
    return checkGl("updating a texture");
}

// Releases every use of the texture before its entry goes: first the stages, then the framebuffers
// made with it, then the entry, and at last the render targets if it was one of them. A dead
// handle is ignored.
void GpuDeviceGl::destroyTexture(TextureHandle texture)
{
    if (!textures_.get(texture))
    {
        return;
    }
    for (int stage = 0; stage < kTextureStages; ++stage)
    {
        if (stageTextures_[stage] == texture.id)
        {
            setTexture(stage, {});
        }
    }
    // Asked up front because the answer is needed after the entry has been removed.
    const bool wasTarget = isBoundTarget(texture.id);
    forgetFramebuffersOf(texture.id);
    textures_.remove(texture);
    // The device's own back colour and back depth textures do not start a rebind from here.
    if (wasTarget && texture != backColour_ && texture != backDepth_)
    {
        // Drawing goes on into the targets that are left, or the back buffer.
        std::array<TextureHandle, kMaxColourTargets> left{};
        for (int i = 0; i < kMaxColourTargets; ++i)
        {
            // The other targets keep their slots: if the second of three is destroyed, the request
            // is first, none, third.
            left[i] = TextureHandle{colourTargets_[i] == texture.id ? 0 : colourTargets_[i]};
        }
        const TextureHandle depth{depthTarget_ == texture.id ? 0 : depthTarget_};
        // What is left may not be accepted as a set of targets, and then an empty request takes
        // its place.
        if (!setRenderTargets(left, depth))
        {
            (void)setRenderTargets({}, {});
        }
    }
}

// Points into the texture's entry, so the result must not be used after the texture is destroyed.
// Null stands for an unknown handle.
const TextureDesc* GpuDeviceGl::textureDesc(TextureHandle texture) const
{
    const TextureGl* t = textures_.get(texture);
    return t ? &t->desc : nullptr;
}

// False can also mean that the alpha is not known, so it must not be read as proof that some texel
// is transparent.
bool GpuDeviceGl::textureOpaque(TextureHandle texture) const
{
    const TextureGl* t = textures_.get(texture);
    return t != nullptr && t->opaque;
}

// Answers true only if the record proves full alpha for every texel of the box. A missing texture,
// an empty box, a box that leaves the texture and an unknown state all give false.
bool GpuDeviceGl::textureTexelsOpaque(TextureHandle texture, const Box& box) const
{
    const TextureGl* t = textures_.get(texture);
    if (t == nullptr || box.width <= 0 || box.height <= 0 || box.x < 0 || box.y < 0 ||
        box.x > t->desc.width - box.width || box.y > t->desc.height - box.height)
    {
        return false;
    }
    // Without bits the flag is the whole answer: true for a fully opaque texture, false for one
    // whose texels are not known.
    if (t->opaque || t->opaqueTexels.empty())
    {
        return t->opaque;
    }
    const size_t words = opacityWords(t->desc);
    // The last column is inclusive, as columnMask() expects: x 60 with width 11 ends at column 70,
    // so words 0 and 1 are visited.
    const int right = box.x + box.width - 1;
    for (int row = box.y; row < box.y + box.height; ++row)
    {
        const uint64_t* line = t->opaqueTexels.data() + words * static_cast<size_t>(row);
        for (int w = box.x / 64; w <= right / 64; ++w)
        {
            const uint64_t mask = columnMask(box.x, right, w);
            // Tests up to 64 texels at once. Bits outside the box are masked away, so transparent
            // neighbours do not count.
            if ((line[w] & mask) != mask)
            {
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Buffers

Result<BufferHandle> GpuDeviceGl::createBuffer(const BufferDesc& desc,
                                               std::span<const std::byte> initial)
{
    if (desc.size == 0)
    {
        return Error{"gpu: a buffer needs at least one byte"};
    }
    // Fewer initial bytes than the buffer holds are accepted, and the remainder is left undefined.
    if (!initial.empty() && initial.size() > desc.size)
    {
        return Error{"gpu: " + std::to_string(initial.size()) + " initial bytes overflow a " +
                     std::to_string(desc.size) + "-byte buffer"};
    }
    // Kinds other than Index and Constant use the vertex target. The choice is only stored in the
    // buffer's entry here; the calls below go through the copy target.
    GLenum target = GL_ARRAY_BUFFER;
    if (desc.kind == BufferKind::Index)
    {
        target = GL_ELEMENT_ARRAY_BUFFER;
    }
    else if (desc.kind == BufferKind::Constant)
    {
        target = GL_UNIFORM_BUFFER;
    }
    clearGlErrors();
    GLuint name = 0;
    glGenBuffers(1, &name);
    BufferGl buffer{desc, target, GlName<GlKind::Buffer>(name), false};
    // Index buffers are bound through a vertex array; bind them through the copy target instead
    // so that no vertex array's element binding changes here.
    glBindBuffer(GL_COPY_WRITE_BUFFER, name);
    // Space is reserved without data because glBufferData would read desc.size bytes from a given
    // pointer, and the initial data may be shorter than that.
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(desc.size), nullptr,
                 desc.usage == BufferUsage::Dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    if (!initial.empty())
    {
        glBufferSubData(GL_COPY_WRITE_BUFFER, 0, static_cast<GLsizeiptr>(initial.size()),
                        initial.data());
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    if (auto ok = checkGl("creating a buffer"); !ok)
    {
        return ok.error();
    }
    return buffers_.add(std::move(buffer));
}

// Normal writes go through glBufferSubData, which keeps earlier draws correct. The other modes map
// the range instead, so that mapBuffer() is the one place that turns a mode into GL flags.
Result<void> GpuDeviceGl::updateBuffer(BufferHandle buffer, size_t offset,
                                       std::span<const std::byte> bytes, WriteMode mode)
{
    if (mode != WriteMode::Normal)
    {
        // mapBuffer() also does the checks on this route. It refuses a size of 0, so an empty span
        // is an error here, whereas the Normal route lets it through.
        auto mapped = mapBuffer(buffer, offset, bytes.size(), mode);
        if (!mapped)
        {
            return mapped.error();
        }
        // The mapped span has exactly bytes.size() bytes, so the copy cannot run past it.
        std::copy(bytes.begin(), bytes.end(), mapped->begin());
        unmapBuffer(buffer);
        return {};
    }
    BufferGl* b = buffers_.get(buffer);
    if (!b)
    {
        return Error{"gpu: update of a buffer that does not exist"};
    }
    // The offset is tested first so that the unsigned subtraction cannot wrap. In a 100-byte
    // buffer, 20 bytes at offset 90 fail because only 10 are left.
    if (offset > b->desc.size || bytes.size() > b->desc.size - offset)
    {
        return Error{"gpu: " + std::to_string(bytes.size()) + " bytes at " +
                     std::to_string(offset) + " overflow a " + std::to_string(b->desc.size) +
                     "-byte buffer"};
    }
    // GL does not allow this write while the buffer is mapped, and no GL error check follows
    // below, so the case is caught here.
    if (b->mapped)
    {
        return Error{"gpu: update of a mapped buffer"};
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->buffer.get());
    glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset),
                    static_cast<GLsizeiptr>(bytes.size()), bytes.data());
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return {};
}

// Gives the caller a window to write into, which stays valid until unmapBuffer(). A buffer can
// have one mapping at a time, tracked by its mapped flag.
Result<std::span<std::byte>> GpuDeviceGl::mapBuffer(BufferHandle buffer, size_t offset, size_t size,
                                                    WriteMode mode)
{
    BufferGl* b = buffers_.get(buffer);
    if (!b)
    {
        return Error{"gpu: map of a buffer that does not exist"};
    }
    if (size == 0 || offset > b->desc.size || size > b->desc.size - offset)
    {
        return Error{"gpu: map of " + std::to_string(size) + " bytes at " + std::to_string(offset) +
                     " is outside a " + std::to_string(b->desc.size) + "-byte buffer"};
    }
    if (b->mapped)
    {
        return Error{"gpu: buffer is already mapped"};
    }
    // The mapping is for writing only, so the span must not be read back.
    GLbitfield access = GL_MAP_WRITE_BIT;
    if (mode == WriteMode::Discard)
    {
        // Discard gives up the contents of the whole buffer, including bytes outside the mapped
        // range. In return the driver may hand out fresh storage instead of waiting for draws that
        // still read the old data.
        access |= GL_MAP_INVALIDATE_BUFFER_BIT;
    }
    else if (mode == WriteMode::NoOverwrite)
    {
        // GL does not wait for pending draws here, so the caller must keep away from bytes they
        // still read. Only the mapped range loses its old contents; the rest of the buffer stays
        // as it was.
        access |= GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->buffer.get());
    void* p = glMapBufferRange(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(offset),
                               static_cast<GLsizeiptr>(size), access);
    // The mapping belongs to the buffer, not to the binding point, so it survives this unbind.
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    if (!p)
    {
        // The failure is reported by the return value, and the GL error behind it must not surface
        // in a later check.
        clearGlErrors();
        return Error{"gpu: the buffer could not be mapped"};
    }
    b->mapped = true;
    return std::span<std::byte>(static_cast<std::byte*>(p), size);
}

void GpuDeviceGl::unmapBuffer(BufferHandle buffer)
{
    BufferGl* b = buffers_.get(buffer);
    // Calling this for a buffer that is gone or not mapped does nothing, so callers need no check
    // of their own.
    if (!b || !b->mapped)
    {
        return;
    }
    // The copy target was released after mapping, so the buffer has to be bound again for GL to
    // know which one to unmap.
    glBindBuffer(GL_COPY_WRITE_BUFFER, b->buffer.get());
    glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    b->mapped = false;
}

// Clears the device's current vertex and index buffer first if they name this one, so that neither
// keeps a handle to a removed entry.
void GpuDeviceGl::destroyBuffer(BufferHandle buffer)
{
    if (vertexBuffer_ == buffer)
    {
        vertexBuffer_ = {};
    }
    if (indexBuffer_ == buffer)
    {
        indexBuffer_ = {};
    }
    buffers_.remove(buffer);
}

// ---------------------------------------------------------------------------------------------
// Input layouts

Result<InputLayoutHandle> GpuDeviceGl::createInputLayout(std::span<const VertexElement> elements,
                                                         uint32_t stride)
{
    // Sixteen is the least that GL guarantees, and it stands if the query writes nothing.
    GLint maxAttributes = 16;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maxAttributes);
    // Every element is checked before the vertex array is created, so a bad element leaves no GL
    // object behind.
    for (size_t i = 0; i < elements.size(); ++i)
    {
        const VertexElement& e = elements[i];
        const auto f = gltranslate::vertexFormat(e.format);
        const std::string where = "gpu: input element " + std::to_string(i);
        if (!f)
        {
            return Error{where + " has no valid format"};
        }
        if (e.location >= static_cast<uint32_t>(maxAttributes))
        {
            return Error{where + " uses location " + std::to_string(e.location) + ", past " +
                         std::to_string(maxAttributes - 1)};
        }
        // Float formats take 4 bytes per component, every other format 4 bytes in all. With a
        // stride of 32, three floats at offset 20 end at 32 and fit; at offset 24 they end at 36
        // and are refused.
        const uint32_t size = f->type == GL_FLOAT ? 4u * f->components : 4u;
        if (e.offset + size > stride)
        {
            return Error{where + " ends past the " + std::to_string(stride) + "-byte stride"};
        }
    }
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    // The elements are copied into the layout, so the caller's span need not outlive this call.
    InputLayoutGl layout{
        {elements.begin(), elements.end()}, stride, GlName<GlKind::VertexArray>(name), 0, 0, 0};
    glBindVertexArray(name);
    for (const VertexElement& e : elements)
    {
        // Only the enable flags are recorded in the vertex array. Attribute pointers refer to a
        // vertex buffer, and this call is given none.
        glEnableVertexAttribArray(e.location);
    }
    glBindVertexArray(0);
    return layouts_.add(std::move(layout));
}

// Drops the current layout first if it is this one, as destroyBuffer() does for its buffers.
void GpuDeviceGl::destroyInputLayout(InputLayoutHandle layout)
{
    if (layout_ == layout)
    {
        layout_ = {};
    }
    layouts_.remove(layout);
}

// ---------------------------------------------------------------------------------------------
// Shaders

// The vertex stage maps Direct3D's clip space to GL's: the shader's own main() is renamed and
// wrapped by one that flips y (row 0 at the top) and, without glClipControl, maps z 0..1 to
// -1..1.
std::string GpuDeviceGl::prepareVertexText(const std::string& text) const
{
    // Used when the text has no version directive of its own.
    std::string version = "#version 330 core\n";
    std::string body = text;
    const size_t at = text.find("#version");
    if (at != std::string::npos)
    {
        const size_t end = text.find('\n', at);
        // Takes everything up to the end of the directive's line, including comments that stand
        // before it. GLSL wants the directive ahead of all other code, so the added lines have to
        // come after it.
        version = text.substr(0, end == std::string::npos ? text.size() : end + 1);
        body = end == std::string::npos ? std::string() : text.substr(end + 1);
    }
    // Counts the version line's own lines so that log line numbers still match the text.
    const int firstBodyLine =
        1 + static_cast<int>(std::count(version.begin(), version.end(), '\n'));
    // Works in clip space, before the division by w: with w = 1, z 0 becomes -1, 0.5 becomes 0 and
    // 1 becomes 1. With clip control this line is left out, as no remapping of z is needed.
    const char* depth =
        caps_.clipControl ? "" : "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n";
    // The macro renames main in the body and is undone before the wrapper defines the real one.
    // Changing the sign of y also reverses the winding of triangles on screen, which whatever sets
    // the front face has to allow for.
    return version + "#define main runnerShaderMain\n#line " + std::to_string(firstBodyLine) +
           "\n" + body +
           "\n#undef main\nvoid main()\n{\n    runnerShaderMain();\n"
           "    gl_Position.y = -gl_Position.y;\n" +
           depth + "}\n";
}

// Returns a bare shader name that the caller must take ownership of; createShader() wraps it at
// once. On failure the shader is deleted here. Only vertex text is wrapped, as the clip-space
// change belongs to that stage.
Result<GLuint> GpuDeviceGl::compileStage(GLenum stage, const std::string& text)
{
    const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    const std::string full = stage == GL_VERTEX_SHADER ? prepareVertexText(text) : text;
    GLuint shader = glCreateShader(stage);
    const char* source = full.c_str();
    // GL copies the text during this call, so full only has to live until here. The null length
    // array means that the text ends at its zero byte.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one byte is reserved, since a driver may report a log length of 0.
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        // GL's length includes the closing zero byte, so the log is cut there to keep it out of
        // the message.
        log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
        return Error{std::string("gpu: ") + stageName + " shader does not compile: " + log};
    }
    return shader;
}

Result<ShaderHandle> GpuDeviceGl::createShader(const ShaderSource& source)
{
    auto vs = compileStage(GL_VERTEX_SHADER, source.vertex);
    if (!vs)
    {
        return vs.error();
    }
    // Wrapped before the fragment stage is compiled, so the error return below has no delete to
    // make by hand.
    GlName<GlKind::Shader> vertex(*vs);
    auto fs = compileStage(GL_FRAGMENT_SHADER, source.fragment);
    if (!fs)
    {
        return fs.error();
    }
    GlName<GlKind::Shader> fragment(*fs);
    ShaderGl shader;
    shader.program = GlName<GlKind::Program>(glCreateProgram());
    const GLuint program = shader.program.get();
    glAttachShader(program, vertex.get());
    glAttachShader(program, fragment.get());
    for (const auto& [name, location] : source.attributes)
    {
        // Attribute locations take effect when the program is linked, so they have to be set
        // before glLinkProgram.
        glBindAttribLocation(program, location, name.c_str());
    }
    glLinkProgram(program);
    // The linked program no longer needs its stages, and a shader that stays attached would not be
    // freed when it is deleted.
    glDetachShader(program, vertex.get());
    glDetachShader(program, fragment.get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
        return Error{"gpu: shader does not link: " + log};
    }

    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &length, &size, &type,
                           name);
        std::string n(name, static_cast<size_t>(length));
        // The location is asked for with the name exactly as GL reports it, before the suffix is
        // cut. For a member of a uniform block the answer is -1, and the member is listed all the
        // same.
        const int location = glGetUniformLocation(program, n.c_str());
        // GL reports an array by its first element, so "lights[0]" is stored as "lights", with the
        // element count in size.
        if (n.size() > 3 && n.ends_with("[0]"))
        {
            n.resize(n.size() - 3);
        }
        shader.uniforms.push_back(ShaderUniform{n, location, uniformTypeOf(type), size});
    }
    glGetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[256];
        GLsizei length = 0;
        glGetActiveUniformBlockName(program, static_cast<GLuint>(i), sizeof name, &length, name);
        GLint size = 0;
        // This is the size in bytes that a buffer bound to the block has to provide, padding
        // included.
        glGetActiveUniformBlockiv(program, static_cast<GLuint>(i), GL_UNIFORM_BLOCK_DATA_SIZE,
                                  &size);
        shader.blocks.push_back(ShaderBlock{std::string(name, static_cast<size_t>(length)),
                                            static_cast<uint32_t>(size)});
    }
    return shaders_.add(std::move(shader));
}

void GpuDeviceGl::destroyShader(ShaderHandle shader)
{
    // The current shader is let go through setShader() while its entry still exists, and only then
    // is the entry removed.
    if (shader_ == shader)
    {
        setShader({});
    }
    shaders_.remove(shader);
}

std::vector<ShaderUniform> GpuDeviceGl::shaderUniforms(ShaderHandle shader) const
{
    const ShaderGl* s = shaders_.get(shader);
    // The list is returned by value, so it stays usable after the shader is destroyed. An unknown
    // shader gives an empty one.
    return s ? s->uniforms : std::vector<ShaderUniform>{};
}

std::vector<ShaderBlock> GpuDeviceGl::shaderBlocks(ShaderHandle shader) const
{
    const ShaderGl* s = shaders_.get(shader);
    return s ? s->blocks : std::vector<ShaderBlock>{};
}

// Asks GL rather than the stored list, so a name with an index such as "lights[2]" works too. The
// result is -1 for a dead shader or an unknown name.
int GpuDeviceGl::uniformLocation(ShaderHandle shader, const std::string& name) const
{
    const ShaderGl* s = shaders_.get(shader);
    return s ? glGetUniformLocation(s->program.get(), name.c_str()) : -1;
}

int GpuDeviceGl::attributeLocation(ShaderHandle shader, const std::string& name) const
{
    const ShaderGl* s = shaders_.get(shader);
    // An attribute that the linker removed because nothing uses it also gives -1.
    return s ? glGetAttribLocation(s->program.get(), name.c_str()) : -1;
}

// Makes the shader's program current for a uniform write; restoreProgram() puts the bound
// shader back.
ShaderGl* GpuDeviceGl::withProgram(ShaderHandle shader)
{
    ShaderGl* s = shaders_.get(shader);
    // Skips the switch when the program is already current. program_ is left unchanged on purpose
    // of the pairing: restoreProgram() reads it to go back, so every call here needs one of those
    // after the write.
    if (s && s->program.get() != program_)
    {
        glUseProgram(s->program.get());
    }
    return s;
}

void GpuDeviceGl::restoreProgram()
{
    glUseProgram(program_);
}

// Writes as many whole elements as the values fill, starting at the given location. The uniform's
// reflected type, not the caller, decides which GL call is made.
Result<void> GpuDeviceGl::setUniformFloats(ShaderHandle shader, int location,
                                           std::span<const float> values)
{
    auto found = findUniform(shaders_.get(shader), location);
    if (!found)
    {
        return found.error();
    }
    const ShaderUniform* u = *found;
    const int components = componentsOf(u->type);
    const bool floats = u->type == UniformType::Float || u->type == UniformType::Float2 ||
                        u->type == UniformType::Float3 || u->type == UniformType::Float4 ||
                        u->type == UniformType::Float2x2 || u->type == UniformType::Float3x3 ||
                        u->type == UniformType::Float4x4;
    // Must come before the division below, as a type of Other has 0 components.
    if (!floats)
    {
        return Error{"gpu: uniform " + u->name + " does not hold floats"};
    }
    // Whole elements only, and no more than the array has. For a Float3 array of 4, ten values
    // give 10 / 3 = 3 elements and the last value is ignored; fifteen give 5, cut to 4.
    const GLsizei count = std::min(static_cast<GLsizei>(values.size() / components),
                                   static_cast<GLsizei>(u->arraySize));
    if (count == 0)
    {
        return Error{"gpu: " + std::to_string(values.size()) + " values are too few for uniform " +
                     u->name};
    }
    withProgram(shader);
    const float* v = values.data();
    switch (u->type)
    {
        case UniformType::Float:
            glUniform1fv(location, count, v);
            break;
        case UniformType::Float2:
            glUniform2fv(location, count, v);
            break;
        case UniformType::Float3:
            glUniform3fv(location, count, v);
            break;
        case UniformType::Float4:
            glUniform4fv(location, count, v);
            break;
        case UniformType::Float2x2:
            // GL_FALSE means no transpose: the values are taken column by column, as GL stores
            // matrices. The same holds for the larger matrices below.
            glUniformMatrix2fv(location, count, GL_FALSE, v);
            break;
        case UniformType::Float3x3:
            glUniformMatrix3fv(location, count, GL_FALSE, v);
            break;
        // Only Float4x4 can arrive here, since the floats test has let no other type through.
        default:
            glUniformMatrix4fv(location, count, GL_FALSE, v);
            break;
    }
    restoreProgram();
    return {};
}

Result<void> GpuDeviceGl::setUniformInts(ShaderHandle shader, int location,
                                         std::span<const int32_t> values)
{
    auto found = findUniform(shaders_.get(shader), location);
    if (!found)
    {
        return found.error();
    }
    const ShaderUniform* u = *found;
    const int components = componentsOf(u->type);
    // Booleans and samplers count as integers: GL accepts an int for a bool, with zero as false,
    // and a sampler's value is the number of its texture unit.
    const bool ints = u->type == UniformType::Int || u->type == UniformType::Int2 ||
                      u->type == UniformType::Int3 || u->type == UniformType::Int4 ||
                      u->type == UniformType::Bool || u->type == UniformType::Sampler;
    if (!ints)
    {
        return Error{"gpu: uniform " + u->name + " does not hold integers"};
    }
    // Same rule as for floats: five values for an Int2 array make two elements, and the fifth is
    // ignored.
    const GLsizei count = std::min(static_cast<GLsizei>(values.size() / components),
                                   static_cast<GLsizei>(u->arraySize));
    if (count == 0)
    {
        return Error{"gpu: " + std::to_string(values.size()) + " values are too few for uniform " +
                     u->name};
    }
    withProgram(shader);
    // The component count is enough to choose the call, because int, bool and sampler uniforms
    // share the one-component form.
    switch (components)
    {
        case 1:
            glUniform1iv(location, count, values.data());
            break;
        case 2:
            glUniform2iv(location, count, values.data());
            break;
        case 3:
            glUniform3iv(location, count, values.data());
            break;
        default:
            glUniform4iv(location, count, values.data());
            break;
    }
    restoreProgram();
    return {};
}

Result<void> GpuDeviceGl::bindUniformBlock(ShaderHandle shader, const std::string& block,
                                           ShaderStage stage, int slot)
{
    const ShaderGl* s = shaders_.get(shader);
    if (!s)
    {
        return Error{"gpu: block binding on a shader that does not exist"};
    }
    // The range check keeps a slot from spilling into the binding points of the next stage.
    if (slot < 0 || slot >= kConstantSlots)
    {
        return Error{"gpu: constant-buffer slot " + std::to_string(slot) + " is outside 0.." +
                     std::to_string(kConstantSlots - 1)};
    }
    const GLuint index = glGetUniformBlockIndex(s->program.get(), block.c_str());
    if (index == GL_INVALID_INDEX)
    {
        return Error{"gpu: the shader has no uniform block " + block};
    }
    // Each stage has its own run of kConstantSlots binding points: stage value 1 with slot 2 gives
    // kConstantSlots + 2. Code that binds constant buffers has to use the same formula. The
    // binding is stored in the named program, so no program switch is needed.
    glUniformBlockBinding(s->program.get(), index,
                          static_cast<GLuint>(static_cast<int>(stage) * kConstantSlots + slot));
    return {};
}

Result<void> GpuDeviceGl::setSamplerStage(ShaderHandle shader, const std::string& sampler,
                                          int stage)
{
    const ShaderGl* s = shaders_.get(shader);
    if (!s)
    {
        return Error{"gpu: sampler binding on a shader that does not exist"};
    }
    // The unit right after the last stage is kUploadUnit, so a sampler pointed past the range
    // would read whatever an upload leaves bound there.
    if (stage < 0 || stage >= kTextureStages)
    {
        return Error{"gpu: texture stage " + std::to_string(stage) + " is outside 0.." +
                     std::to_string(kTextureStages - 1)};
    }
    const GLint location = glGetUniformLocation(s->program.get(), sampler.c_str());
    if (location < 0)
    {
        return Error{"gpu: the shader has no sampler " + sampler};
    }
    // glUniform1i writes to the current program, so this shader has to be made current for the
    // moment of the write.
    withProgram(shader);
    glUniform1i(location, stage);
    restoreProgram();
    return {};
}

// ---------------------------------------------------------------------------------------------
// State objects

Result<BlendStateHandle> GpuDeviceGl::createBlendState(const BlendDesc& desc)
{
    BlendStateGl state;
    state.alphaToCoverage = desc.alphaToCoverage;
    state.independent = desc.independentBlend;
    // All targets are translated even when independentBlend is off, so the codes of unused targets
    // have to be valid as well.
    for (int i = 0; i < kMaxColourTargets; ++i)
    {
        const TargetBlendDesc& d = desc.targets[i];
        TargetBlendGl& t = state.targets[i];
        const std::string where = "gpu: blend target " + std::to_string(i) + ": ";
        struct Factor
        {
            int code;
            GLenum* out;
            const char* name;
        };
        // Pairs each Direct3D code with the field it fills and the name used in the error, so one
        // loop serves all four factors.
        const Factor factors[] = {{d.srcBlend, &t.src, "source factor"},
                                  {d.destBlend, &t.dst, "destination factor"},
                                  {d.srcBlendAlpha, &t.srcAlpha, "source alpha factor"},
                                  {d.destBlendAlpha, &t.dstAlpha, "destination alpha factor"}};
        for (const Factor& f : factors)
        {
            const auto gl = gltranslate::blendFactor(f.code);
            if (!gl)
            {
                return Error{where + f.name + " " + std::to_string(f.code) +
                             " is not a blend value"};
            }
            *f.out = *gl;
        }
        const auto op = gltranslate::blendOp(d.blendOp);
        const auto opAlpha = gltranslate::blendOp(d.blendOpAlpha);
        if (!op || !opAlpha)
        {
            // Names the colour operation if that one is invalid, and otherwise the alpha
            // operation.
            return Error{where + "blend operation " +
                         std::to_string(op ? d.blendOpAlpha : d.blendOp) + " is not valid"};
        }
        t.op = *op;
        t.opAlpha = *opAlpha;
        t.enable = d.blendEnable;
        // Only the four channel bits are kept: a mask of 0x1F becomes 0xF.
        t.writeMask = d.writeMask & 0xF;
    }
    return blendStates_.add(std::move(state));
}

Result<DepthStencilStateHandle> GpuDeviceGl::createDepthStencilState(const DepthStencilDesc& d)
{
    DepthStencilStateGl state;
    // Just the two defined values are accepted, so the comparison that fills depthWrite below
    // loses nothing.
    if (d.depthWriteMask != d3d11::kDepthWriteZero && d.depthWriteMask != d3d11::kDepthWriteAll)
    {
        return Error{"gpu: depth write mask " + std::to_string(d.depthWriteMask) + " is not valid"};
    }
    const auto depthFunc = gltranslate::comparison(d.depthFunc);
    if (!depthFunc)
    {
        return Error{"gpu: depth function " + std::to_string(d.depthFunc) + " is not a comparison"};
    }
    state.depthTest = d.depthEnable;
    state.depthWrite = d.depthWriteMask == d3d11::kDepthWriteAll;
    state.depthFunc = *depthFunc;
    state.stencilTest = d.stencilEnable;
    state.readMask = d.stencilReadMask;
    state.writeMask = d.stencilWriteMask;
    // Translates one face and fills out only after all four codes have proved valid.
    auto face = [](const StencilFaceDesc& f, StencilFaceGl& out,
                   const char* which) -> Result<void> {
        const auto fail = gltranslate::stencilOp(f.failOp);
        const auto depthFail = gltranslate::stencilOp(f.depthFailOp);
        const auto pass = gltranslate::stencilOp(f.passOp);
        const auto func = gltranslate::comparison(f.func);
        if (!fail || !depthFail || !pass)
        {
            return Error{std::string("gpu: ") + which + " stencil operation is not valid"};
        }
        if (!func)
        {
            return Error{std::string("gpu: ") + which + " stencil function " +
                         std::to_string(f.func) + " is not a comparison"};
        }
        out = StencilFaceGl{*fail, *depthFail, *pass, *func};
        return {};
    };
    // Both faces are translated even when the stencil test is off, so their codes must be valid in
    // any case.
    if (auto ok = face(d.frontFace, state.front, "front"); !ok)
    {
        return ok.error();
    }
    if (auto ok = face(d.backFace, state.back, "back"); !ok)
    {
        return ok.error();
    }
    return depthStates_.add(std::move(state));
}

Result<RasterizerStateHandle> GpuDeviceGl::createRasterizerState(const RasterizerDesc& desc)
{
    const auto fill = gltranslate::polygonMode(desc.fillMode);
    if (!fill)
    {
        return Error{"gpu: fill mode " + std::to_string(desc.fillMode) + " is not valid"};
    }
    const auto cull = gltranslate::cullMode(desc.cullMode);
    if (!cull)
    {
        return Error{"gpu: cull mode " + std::to_string(desc.cullMode) + " is not valid"};
    }
    RasterizerStateGl state;
    state.polygonMode = *fill;
    state.cull = *cull;
    state.frontCounterClockwise = desc.frontCounterClockwise;
    // The bias arrives as an integer, while GL's polygon offset takes floats.
    state.depthBias = static_cast<float>(desc.depthBias);
    state.slopeBias = desc.slopeScaledDepthBias;
    // The sense is reversed: where Direct3D turns depth clipping off, GL has to clamp depth
    // instead.
    state.depthClamp = !desc.depthClipEnable;
    state.scissorEnable = desc.scissorEnable;
    return rasterStates_.add(std::move(state));
}

Result<SamplerHandle> GpuDeviceGl::createSampler(const SamplerDesc& desc)
{
    const auto f = gltranslate::filter(desc.filter);
    if (!f)
    {
        return Error{"gpu: filter " + std::to_string(desc.filter) + " is not valid"};
    }
    const int codes[] = {desc.addressU, desc.addressV, desc.addressW};
    GLenum wrap[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        // The codes run in the order U, V, W and fill S, T, R below. mirrorOnce_ is passed along
        // because the translation of an address mode depends on it.
        const auto a = gltranslate::addressMode(codes[i], mirrorOnce_);
        if (!a)
        {
            return Error{"gpu: address mode " + std::to_string(codes[i]) + " is not valid"};
        }
        wrap[i] = *a;
    }
    const auto compare = gltranslate::comparison(desc.comparisonFunc);
    // The comparison code matters only if the filter compares. Otherwise an invalid code is
    // tolerated, and compare is not read further down.
    if (f->comparison && !compare)
    {
        return Error{"gpu: sampler comparison " + std::to_string(desc.comparisonFunc) +
                     " is not valid"};
    }
    // The GL sampler is created only after all codes have passed, so none of the error returns
    // above leaves one behind.
    GLuint name = 0;
    glGenSamplers(1, &name);
    SamplerGl sampler{GlName<GlKind::Sampler>(name)};
    glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(f->minFilter));
    glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(f->magFilter));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap[0]));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap[1]));
    glSamplerParameteri(name, GL_TEXTURE_WRAP_R, static_cast<GLint>(wrap[2]));
    glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, desc.mipLodBias);
    glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, desc.minLod);
    glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, desc.maxLod);
    glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, desc.borderColour.data());
    if (f->comparison)
    {
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC, static_cast<GLint>(*compare));
    }
    if (f->anisotropic && caps_.maxAnisotropy > 1.0f)
    {
        // Keeps the request between 1 and the device's limit: 16 on a device that allows 8 becomes
        // 8, and 0 becomes 1.
        const float a =
            std::clamp(static_cast<float>(desc.maxAnisotropy), 1.0f, caps_.maxAnisotropy);
        glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT, a);
    }
    return samplers_.add(std::move(sampler));
}

void GpuDeviceGl::destroyBlendState(BlendStateHandle state)
{
    blendStates_.remove(state);
}

void GpuDeviceGl::destroyDepthStencilState(DepthStencilStateHandle state)
{
    depthStates_.remove(state);
}

void GpuDeviceGl::destroyRasterizerState(RasterizerStateHandle state)
{
    rasterStates_.remove(state);
}

void GpuDeviceGl::destroySampler(SamplerHandle sampler)
{
    // The default sampler belongs to the device, so a request to destroy it is ignored.
    if (sampler == defaultSampler_)
    {
        return;
    }
    samplers_.remove(sampler);
}

}  // namespace runner::host
