/*
 * Turns Direct3D 11 state numbers and the host's own format and topology enums into the constants
 * GL expects. The functions are plain lookups that share no state and make no GL calls, so they
 * can be called in any order. Raw Direct3D integers that have no case come back as nullopt, which
 * leaves the caller to handle the refusal, while the texture and topology lookups fall back to a
 * usable default. bytesPerTexel and textureFormat describe the same formats from two sides and
 * have to change together.
 */
#include "Host/Gpu/GpuTranslate.h"

#include <epoxy/gl.h>

namespace runner::host
{

// The size has to match the format and type that textureFormat gives for the same value: Rgba16F
// is four half floats of 2 bytes, hence 8.
uint32_t bytesPerTexel(TextureFormat format)
{
    switch (format)
    {
        case TextureFormat::Rgba8:
        case TextureFormat::R32F:
        case TextureFormat::Depth24Stencil8:
            return 4;
        case TextureFormat::R8:
            return 1;
        case TextureFormat::R16F:
        case TextureFormat::B5G6R5:
            return 2;
        case TextureFormat::Rgba16F:
            return 8;
        case TextureFormat::Rgba32F:
            return 16;
    }
    // Reached only by a value outside the cases; 4 agrees with the RGBA8 fallback in
    // textureFormat.
    return 4;
}

namespace gltranslate
{

// GL_ZERO is itself 0, so an unknown factor is reported as nullopt and a caller must not test the
// result's value for zero.
std::optional<uint32_t> blendFactor(int d3dBlend)
{
    switch (d3dBlend)
    {
        case d3d11::kBlendZero:
            return GL_ZERO;
        case d3d11::kBlendOne:
            return GL_ONE;
        case d3d11::kBlendSrcColour:
            return GL_SRC_COLOR;
        case d3d11::kBlendInvSrcColour:
            return GL_ONE_MINUS_SRC_COLOR;
        case d3d11::kBlendSrcAlpha:
            return GL_SRC_ALPHA;
        case d3d11::kBlendInvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case d3d11::kBlendDestAlpha:
            return GL_DST_ALPHA;
        case d3d11::kBlendInvDestAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case d3d11::kBlendDestColour:
            return GL_DST_COLOR;
        case d3d11::kBlendInvDestColour:
            return GL_ONE_MINUS_DST_COLOR;
        case d3d11::kBlendSrcAlphaSat:
            return GL_SRC_ALPHA_SATURATE;
        case d3d11::kBlendFactor:
            return GL_CONSTANT_COLOR;
        case d3d11::kBlendInvFactor:
            return GL_ONE_MINUS_CONSTANT_COLOR;
        // The Src1 factors read the fragment shader's second colour output (dual-source blending),
        // so they need a program that writes one.
        case d3d11::kBlendSrc1Colour:
            return GL_SRC1_COLOR;
        case d3d11::kBlendInvSrc1Colour:
            return GL_ONE_MINUS_SRC1_COLOR;
        case d3d11::kBlendSrc1Alpha:
            return GL_SRC1_ALPHA;
        case d3d11::kBlendInvSrc1Alpha:
            return GL_ONE_MINUS_SRC1_ALPHA;
        default:
            return std::nullopt;
    }
}

std::optional<uint32_t> blendOp(int d3dBlendOp)
{
    switch (d3dBlendOp)
    {
        case d3d11::kBlendOpAdd:
            return GL_FUNC_ADD;
        case d3d11::kBlendOpSubtract:
            return GL_FUNC_SUBTRACT;
        case d3d11::kBlendOpRevSubtract:
            return GL_FUNC_REVERSE_SUBTRACT;
        case d3d11::kBlendOpMin:
            return GL_MIN;
        case d3d11::kBlendOpMax:
            return GL_MAX;
        default:
            return std::nullopt;
    }
}

// Both APIs put the incoming depth or the stencil reference on the left of the test, so Less maps
// straight to GL_LESS and nothing is mirrored.
std::optional<uint32_t> comparison(int d3dComparison)
{
    switch (d3dComparison)
    {
        case d3d11::kComparisonNever:
            return GL_NEVER;
        case d3d11::kComparisonLess:
            return GL_LESS;
        case d3d11::kComparisonEqual:
            return GL_EQUAL;
        case d3d11::kComparisonLessEqual:
            return GL_LEQUAL;
        case d3d11::kComparisonGreater:
            return GL_GREATER;
        case d3d11::kComparisonNotEqual:
            return GL_NOTEQUAL;
        case d3d11::kComparisonGreaterEqual:
            return GL_GEQUAL;
        case d3d11::kComparisonAlways:
            return GL_ALWAYS;
        default:
            return std::nullopt;
    }
}

// The names cross over between the APIs: Direct3D's plain Incr and Decr wrap, while GL's plain
// GL_INCR and GL_DECR clamp. With 8 stencil bits, IncrSat keeps 255 at 255 and Incr takes it to 0.
std::optional<uint32_t> stencilOp(int d3dStencilOp)
{
    switch (d3dStencilOp)
    {
        case d3d11::kStencilKeep:
            return GL_KEEP;
        case d3d11::kStencilZero:
            return GL_ZERO;
        case d3d11::kStencilReplace:
            return GL_REPLACE;
        case d3d11::kStencilIncrSat:
            return GL_INCR;
        case d3d11::kStencilDecrSat:
            return GL_DECR;
        case d3d11::kStencilInvert:
            return GL_INVERT;
        case d3d11::kStencilIncr:
            return GL_INCR_WRAP;
        case d3d11::kStencilDecr:
            return GL_DECR_WRAP;
        default:
            return std::nullopt;
    }
}

std::optional<uint32_t> addressMode(int d3dAddress, bool mirrorOnce)
{
    switch (d3dAddress)
    {
        case d3d11::kAddressWrap:
            return GL_REPEAT;
        case d3d11::kAddressMirror:
            return GL_MIRRORED_REPEAT;
        case d3d11::kAddressClamp:
            return GL_CLAMP_TO_EDGE;
        case d3d11::kAddressBorder:
            return GL_CLAMP_TO_BORDER;
        case d3d11::kAddressMirrorOnce:
            // Without mirrorOnce the mode degrades to a plain edge clamp: a coordinate of -0.25
            // then reads the edge texel, where the mirrored mode would read at 0.25.
            return mirrorOnce ? GL_MIRROR_CLAMP_TO_EDGE : GL_CLAMP_TO_EDGE;
        default:
            return std::nullopt;
    }
}

std::optional<CullState> cullMode(int d3dCull)
{
    switch (d3dCull)
    {
        case d3d11::kCullNone:
            // Culling is off here, but the face is still a valid value for glCullFace.
            return CullState{false, GL_BACK};
        case d3d11::kCullFront:
            return CullState{true, GL_FRONT};
        case d3d11::kCullBack:
            return CullState{true, GL_BACK};
        default:
            return std::nullopt;
    }
}

std::optional<uint32_t> polygonMode(int d3dFill)
{
    switch (d3dFill)
    {
        case d3d11::kFillWireframe:
            return GL_LINE;
        case d3d11::kFillSolid:
            return GL_FILL;
        default:
            return std::nullopt;
    }
}

// Splits the Direct3D filter bits into GL's separate minification and magnification filters, with
// comparison and anisotropy as flags. For example, comparison with linear min and mag but point
// mip gives GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR and comparison set.
std::optional<FilterState> filter(int d3dFilter)
{
    FilterState s;
    s.comparison = (d3dFilter & d3d11::kFilterComparison) != 0;
    // The comparison bit is removed first so that comparison and ordinary samplers share the
    // decoding below.
    const int base = d3dFilter & ~d3d11::kFilterComparison;
    // This must come before the mask test: Direct3D's anisotropic value carries a bit beyond the
    // three linear ones and would be refused there.
    if (base == d3d11::kFilterAnisotropic)
    {
        s.minFilter = GL_LINEAR_MIPMAP_LINEAR;
        s.magFilter = GL_LINEAR;
        s.anisotropic = true;
        return s;
    }
    // Any other leftover bit, such as those of the minimum and maximum reduction filters, has no
    // equivalent here and is refused.
    if (base & ~(d3d11::kFilterMipLinear | d3d11::kFilterMagLinear | d3d11::kFilterMinLinear))
    {
        return std::nullopt;
    }
    const bool mip = base & d3d11::kFilterMipLinear;
    const bool mag = base & d3d11::kFilterMagLinear;
    const bool min = base & d3d11::kFilterMinLinear;
    // GL folds the mip choice into the minification filter: the first word of the constant filters
    // within a level, the last one between levels. Magnification has no mip part.
    if (min)
    {
        s.minFilter = mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    else
    {
        s.minFilter = mip ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    }
    s.magFilter = mag ? GL_LINEAR : GL_NEAREST;
    return s;
}

uint32_t primitiveMode(Topology topology)
{
    switch (topology)
    {
        case Topology::PointList:
            return GL_POINTS;
        case Topology::LineList:
            return GL_LINES;
        case Topology::LineStrip:
            return GL_LINE_STRIP;
        case Topology::TriangleList:
            return GL_TRIANGLES;
        case Topology::TriangleStrip:
            return GL_TRIANGLE_STRIP;
    }
    // There is no refusal path as in the Direct3D lookups; a value outside the cases draws as a
    // triangle list.
    return GL_TRIANGLES;
}

// Gives the internal format, then the pixel format and type that describe the data in memory.
// Single-channel formats use GL_RED, so a shader samples green and blue as 0 and alpha as 1 unless
// a swizzle is set.
TextureFormatGl textureFormat(TextureFormat format)
{
    switch (format)
    {
        case TextureFormat::Rgba8:
            return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case TextureFormat::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::R16F:
            return {GL_R16F, GL_RED, GL_HALF_FLOAT};
        case TextureFormat::R32F:
            return {GL_R32F, GL_RED, GL_FLOAT};
        case TextureFormat::Rgba16F:
            return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TextureFormat::Rgba32F:
            return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
        case TextureFormat::B5G6R5:
            // GL's 5_6_5 packs its first component (red) in the high bits, which is
            // Direct3D's B5G6R5 word.
            return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case TextureFormat::Depth24Stencil8:
            // Depth and stencil share one 32-bit word, so the packed type must go with
            // GL_DEPTH_STENCIL.
            return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

std::optional<VertexFormatGl> vertexFormat(VertexFormat format)
{
    switch (format)
    {
        case VertexFormat::Float1:
            return VertexFormatGl{1, GL_FLOAT, false, false};
        case VertexFormat::Float2:
            return VertexFormatGl{2, GL_FLOAT, false, false};
        case VertexFormat::Float3:
            return VertexFormatGl{3, GL_FLOAT, false, false};
        case VertexFormat::Float4:
            return VertexFormatGl{4, GL_FLOAT, false, false};
        // Both byte formats hold four unsigned bytes and differ only in the flags: a stored 255
        // reaches the shader as 1.0 when normalised, but as the integer 255 for UInt8x4, which
        // needs an integer attribute.
        case VertexFormat::UNorm8x4:
            return VertexFormatGl{4, GL_UNSIGNED_BYTE, true, false};
        case VertexFormat::UInt8x4:
            return VertexFormatGl{4, GL_UNSIGNED_BYTE, false, true};
    }
    return std::nullopt;
}

}  // namespace gltranslate
}  // namespace runner::host
