// The Direct3D 11 to GL value tables. GL values are written as numbers with their GL names.
#include "Host/Gpu/GpuTranslate.h"

#include <gtest/gtest.h>

namespace gpu_translate_test
{

using namespace runner::host;
namespace t = runner::host::gltranslate;

namespace
{

// One row of a table: a Direct3D code and the GL value it must become. The code is a plain int so
// that a row can also hold numbers outside the enumeration, such as -1.
struct Pair
{
    int d3d;
    uint32_t gl;  // kInvalid: the code has no GL value
};

// Marks a row whose code must translate to nothing. Zero could not serve, because it is a real GL
// value: GL_ZERO is 0x0000.
constexpr uint32_t kInvalid = 0xFFFFFFFF;

// Runs each row through translate, which takes the int code and returns an optional. A kInvalid
// row must come back empty, the others must hold exactly the listed value.
template <typename F>
void checkTable(const char* name, F translate, std::initializer_list<Pair> pairs)
{
    for (const Pair& p : pairs)
    {
        // Adds the table name and code to a failure message, as in "blend 14", since the failing
        // line is the same for each row.
        SCOPED_TRACE(testing::Message() << name << " " << p.d3d);
        const auto gl = translate(p.d3d);
        if (p.gl == kInvalid)
        {
            EXPECT_FALSE(gl.has_value());
        }
        else
        {
            // A missing value leaves this function before the dereference below. The remaining
            // rows of the table are then skipped, but the calling test carries on after
            // checkTable.
            ASSERT_TRUE(gl.has_value());
            EXPECT_EQ(*gl, p.gl);
        }
    }
}

}  // namespace

TEST(GpuTranslate, BlendFactors)
{
    // Code 1 must give an optional that holds 0, which is different from the empty result for code
    // 0. Codes 12 and 13 are a gap inside the range, so a bounds check alone would not reject
    // them; 20 and -1 lie outside it.
    checkTable("blend", t::blendFactor,
               {
                   {0, kInvalid},  {1, 0x0000},                   // GL_ZERO
                   {2, 0x0001},                                   // GL_ONE
                   {3, 0x0300},                                   // GL_SRC_COLOR
                   {4, 0x0301},                                   // GL_ONE_MINUS_SRC_COLOR
                   {5, 0x0302},                                   // GL_SRC_ALPHA
                   {6, 0x0303},                                   // GL_ONE_MINUS_SRC_ALPHA
                   {7, 0x0304},                                   // GL_DST_ALPHA
                   {8, 0x0305},                                   // GL_ONE_MINUS_DST_ALPHA
                   {9, 0x0306},                                   // GL_DST_COLOR
                   {10, 0x0307},                                  // GL_ONE_MINUS_DST_COLOR
                   {11, 0x0308},                                  // GL_SRC_ALPHA_SATURATE
                   {12, kInvalid}, {13, kInvalid}, {14, 0x8001},  // GL_CONSTANT_COLOR
                   {15, 0x8002},                                  // GL_ONE_MINUS_CONSTANT_COLOR
                   {16, 0x88F9},                                  // GL_SRC1_COLOR
                   {17, 0x88FA},                                  // GL_ONE_MINUS_SRC1_COLOR
                   {18, 0x8589},                                  // GL_SRC1_ALPHA
                   {19, 0x88FB},                                  // GL_ONE_MINUS_SRC1_ALPHA
                   {20, kInvalid}, {-1, kInvalid},
               });
}

TEST(GpuTranslate, BlendOperations)
{
    // The GL values do not follow the order of the codes: 1 gives 0x8006 but 2 gives 0x800A, while
    // 4 and 5 drop back to 0x8007 and 0x8008. Adding a fixed offset to the code would therefore
    // fail here.
    checkTable("op", t::blendOp,
               {
                   {0, kInvalid},
                   {1, 0x8006},  // GL_FUNC_ADD
                   {2, 0x800A},  // GL_FUNC_SUBTRACT
                   {3, 0x800B},  // GL_FUNC_REVERSE_SUBTRACT
                   {4, 0x8007},  // GL_MIN
                   {5, 0x8008},  // GL_MAX
                   {6, kInvalid},
               });
}

TEST(GpuTranslate, ComparisonFunctions)
{
    // Here the two sequences run in step, the GL value being 0x0200 + code - 1: code 4 gives
    // 0x0203. Codes 0 and 9 check both ends, where the same sum would yield numbers that are no
    // comparison.
    checkTable("comparison", t::comparison,
               {
                   {0, kInvalid},
                   {1, 0x0200},  // GL_NEVER
                   {2, 0x0201},  // GL_LESS
                   {3, 0x0202},  // GL_EQUAL
                   {4, 0x0203},  // GL_LEQUAL
                   {5, 0x0204},  // GL_GREATER
                   {6, 0x0205},  // GL_NOTEQUAL
                   {7, 0x0206},  // GL_GEQUAL
                   {8, 0x0207},  // GL_ALWAYS
                   {9, kInvalid},
               });
}

TEST(GpuTranslate, StencilOperations)
{
    // Codes 4 and 5 stop at the ends of the stencil range while 7 and 8 wrap round, so swapping
    // the pairs would only show at those ends when drawing. Code 2 is another valid zero.
    checkTable("stencil", t::stencilOp,
               {
                   {0, kInvalid},
                   {1, 0x1E00},  // GL_KEEP
                   {2, 0x0000},  // GL_ZERO
                   {3, 0x1E01},  // GL_REPLACE
                   {4, 0x1E02},  // GL_INCR (saturating)
                   {5, 0x1E03},  // GL_DECR (saturating)
                   {6, 0x150A},  // GL_INVERT
                   {7, 0x8507},  // GL_INCR_WRAP
                   {8, 0x8508},  // GL_DECR_WRAP
                   {9, kInvalid},
               });
}

TEST(GpuTranslate, AddressModes)
{
    // The lambda fixes the second argument to true, as checkTable passes only the code. With true,
    // code 5 gets its own GL mode.
    checkTable("address", [](int c) { return t::addressMode(c, true); },
               {
                   {0, kInvalid},
                   {1, 0x2901},  // GL_REPEAT
                   {2, 0x8370},  // GL_MIRRORED_REPEAT
                   {3, 0x812F},  // GL_CLAMP_TO_EDGE
                   {4, 0x812D},  // GL_CLAMP_TO_BORDER
                   {5, 0x8743},  // GL_MIRROR_CLAMP_TO_EDGE
                   {6, kInvalid},
               });
    // With false, code 5 falls back to GL_CLAMP_TO_EDGE, the value code 3 has, instead of coming
    // back empty.
    EXPECT_EQ(t::addressMode(5, false), std::optional<uint32_t>(0x812F));
}

TEST(GpuTranslate, CullAndFillModes)
{
    EXPECT_FALSE(t::cullMode(0).has_value());
    // Code 1 is valid and means no culling, so it holds a value with enable false. Codes 0 and 4
    // hold no value at all.
    EXPECT_FALSE(t::cullMode(1)->enable);
    EXPECT_TRUE(t::cullMode(2)->enable);
    EXPECT_EQ(t::cullMode(2)->face, 0x0404u);  // GL_FRONT
    EXPECT_EQ(t::cullMode(3)->face, 0x0405u);  // GL_BACK
    EXPECT_FALSE(t::cullMode(4).has_value());
    // The valid fill codes start at 2, so 1 is rejected here although it is valid in the other
    // tables.
    checkTable("fill", t::polygonMode,
               {
                   {1, kInvalid},
                   {2, 0x1B01},  // GL_LINE
                   {3, 0x1B02},  // GL_FILL
                   {4, kInvalid},
               });
}

TEST(GpuTranslate, Filters)
{
    constexpr uint32_t kNearest = 0x2600, kLinear = 0x2601;
    // GL puts the minification filter and the mip filter into one value, so the two choices make
    // four combinations. Magnification uses no mip levels and needs only the two values above.
    constexpr uint32_t kNearestMipNearest = 0x2700, kLinearMipNearest = 0x2701,
                       kNearestMipLinear = 0x2702, kLinearMipLinear = 0x2703;
    struct Case
    {
        int code;
        bool valid;
        // Expected GL filters; the zeros in the invalid rows are never compared.
        uint32_t min, mag;
        bool anisotropic, comparison;
    };
    // The codes are sums of bits: 0x01 is linear between mips, 0x04 linear magnification, 0x10
    // linear minification, 0x40 anisotropic and 0x80 comparison. So 0x11 gives kLinearMipLinear
    // with kNearest, and 0xD5 is 0x15 + 0x40 + 0x80. A bit outside these (0x02, 0x100) is refused,
    // and so is 0x40 without the linear bits.
    const Case cases[] = {
        {0x00, true, kNearestMipNearest, kNearest, false, false},
        {0x01, true, kNearestMipLinear, kNearest, false, false},
        {0x04, true, kNearestMipNearest, kLinear, false, false},
        {0x05, true, kNearestMipLinear, kLinear, false, false},
        {0x10, true, kLinearMipNearest, kNearest, false, false},
        {0x11, true, kLinearMipLinear, kNearest, false, false},
        {0x14, true, kLinearMipNearest, kLinear, false, false},
        {0x15, true, kLinearMipLinear, kLinear, false, false},
        {0x55, true, kLinearMipLinear, kLinear, true, false},
        {0x95, true, kLinearMipLinear, kLinear, false, true},
        {0xD5, true, kLinearMipLinear, kLinear, true, true},
        {0x02, false, 0, 0, false, false},
        {0x40, false, 0, 0, false, false},
        {0x100, false, 0, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "filter 0x" << std::hex << c.code);
        const auto f = t::filter(c.code);
        // Checks valid and invalid rows alike, and ends the test on a mismatch so that f is not
        // dereferenced empty below.
        ASSERT_EQ(f.has_value(), c.valid);
        if (!c.valid)
        {
            continue;
        }
        EXPECT_EQ(f->minFilter, c.min);
        EXPECT_EQ(f->magFilter, c.mag);
        EXPECT_EQ(f->anisotropic, c.anisotropic);
        EXPECT_EQ(f->comparison, c.comparison);
    }
}

TEST(GpuTranslate, TextureAndVertexFormats)
{
    struct Case
    {
        TextureFormat format;
        // The first three are the arguments GL takes to create and fill a texture; bytes is the
        // size of one texel, checked against bytesPerTexel rather than textureFormat.
        uint32_t internal, pixelFormat, type, bytes;
    };
    // The sizes follow from the channels: Rgba16F is 4 halves of 2 bytes, 8 in all, and B5G6R5
    // packs 5 + 6 + 5 bits into 2 bytes.
    const Case cases[] = {
        {TextureFormat::Rgba8, 0x8058, 0x1908, 0x1401, 4},            // GL_RGBA8
        {TextureFormat::R8, 0x8229, 0x1903, 0x1401, 1},               // GL_R8
        {TextureFormat::R16F, 0x822D, 0x1903, 0x140B, 2},             // GL_R16F
        {TextureFormat::R32F, 0x822E, 0x1903, 0x1406, 4},             // GL_R32F
        {TextureFormat::Rgba16F, 0x881A, 0x1908, 0x140B, 8},          // GL_RGBA16F
        {TextureFormat::Rgba32F, 0x8814, 0x1908, 0x1406, 16},         // GL_RGBA32F
        {TextureFormat::B5G6R5, 0x8D62, 0x1907, 0x8363, 2},           // GL_RGB565
        {TextureFormat::Depth24Stencil8, 0x88F0, 0x84F9, 0x84FA, 4},  // GL_DEPTH24_STENCIL8
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(c.format));
        const auto f = t::textureFormat(c.format);
        EXPECT_EQ(f.internalFormat, c.internal);
        EXPECT_EQ(f.format, c.pixelFormat);
        EXPECT_EQ(f.type, c.type);
        EXPECT_EQ(bytesPerTexel(c.format), c.bytes);
    }
    EXPECT_EQ(t::vertexFormat(VertexFormat::Float3)->components, 3);
    // Normalised bytes reach the shader as floats from 0 to 1, integer ones keep their whole
    // values. Mixing up the two flags would turn a colour byte of 255 into something other than
    // 1.0.
    EXPECT_TRUE(t::vertexFormat(VertexFormat::UNorm8x4)->normalised);
    EXPECT_FALSE(t::vertexFormat(VertexFormat::UNorm8x4)->integer);
    EXPECT_TRUE(t::vertexFormat(VertexFormat::UInt8x4)->integer);
    // A number that names no vertex format gives an empty result.
    EXPECT_FALSE(t::vertexFormat(static_cast<VertexFormat>(7)).has_value());
    // primitiveMode returns the bare GL value, not an optional, and 0 is a proper result:
    // GL_POINTS.
    EXPECT_EQ(t::primitiveMode(Topology::TriangleStrip), 0x0005u);  // GL_TRIANGLE_STRIP
    EXPECT_EQ(t::primitiveMode(Topology::LineStrip), 0x0003u);      // GL_LINE_STRIP
    EXPECT_EQ(t::primitiveMode(Topology::PointList), 0x0000u);      // GL_POINTS
}

}  // namespace gpu_translate_test
