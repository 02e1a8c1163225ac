/*
 * Builds the GL programs and input layouts for fixed-function style drawing by joining GLSL
 * fragments into whole sources. makeProgram assembles and links one program and ties its blocks
 * and sampler to their slots, makePair calls it for the full and the plain form, and
 * BuiltinShaders_Create gathers the results into one set. The fragments depend on their order,
 * since later ones use names that earlier ones declare. Creation stops at the first failure and
 * destroys what the set already holds.
 */
#include "Files/Graphics_API/WinMetro/BuiltinShaders.h"

#include "Files/Graphics_API/WinMetro/BuiltinConstantBuffers.h"

#include <string>
#include <utility>

namespace runner
{

namespace
{

using namespace host;

// The fog value from the world-view depth, after the matrices and vertex material blocks.
const char* kVertexFog = R"(float fogValue(vec4 p)
{
    return fogenable != 0u ? ((worldviewmat * p).z - fogstart) * rcpfogrange : 0.0;
}
)";

// A: unlit, all four inputs.
const char* kVertexA = R"(
in vec3 POSITION;
in vec3 NORMAL;
in vec4 COLOR;
in vec2 TEXCOORD;
out vec4 vColour;
out vec2 vTexCoord;
out float vFog;
void main()
{
    vec4 p = vec4(POSITION, 1.0);
    gl_Position = worldviewprojmat * p;
    vColour = COLOR;
    vTexCoord = TEXCOORD;
    vFog = fogValue(p);
}
)";

// B: lit by the ambient colour, 8 directional and 8 point lights.
const char* kVertexB = R"(
in vec3 POSITION;
in vec3 NORMAL;
in vec4 COLOR;
in vec2 TEXCOORD;
out vec4 vColour;
out vec2 vTexCoord;
out float vFog;
void main()
{
    vec4 p = vec4(POSITION, 1.0);
    gl_Position = worldviewprojmat * p;
    vColour = COLOR;
    if (lightingenable != 0u)
    {
        vec3 n = normalize(mat3(worldmat) * NORMAL);
        vec3 world = (worldmat * p).xyz;
        vec4 sum = vec4(0.0);
        for (int i = 0; i < 8; ++i)
        {
            sum += max(0.0, dot(-n, m_dirlights[i].posrange.xyz)) * m_dirlights[i].colour;
        }
        for (int i = 0; i < 8; ++i)
        {
            vec3 d = world - m_pointlights[i].posrange.xyz;
            float len = length(d);
            if (len > 0.0 && len < m_pointlights[i].posrange.w)
            {
                sum += max(0.0, dot(-n, d / len)) * m_pointlights[i].colour;
            }
        }
        vColour.rgb = min(vec3(1.0), sum.rgb * COLOR.rgb + ambientcol.rgb);
    }
    vTexCoord = TEXCOORD;
    vFog = fogValue(p);
}
)";

// C: position and colour.
const char* kVertexC = R"(
in vec3 POSITION;
in vec4 COLOR;
out vec4 vColour;
out float vFog;
void main()
{
    vec4 p = vec4(POSITION, 1.0);
    gl_Position = worldviewprojmat * p;
    vColour = COLOR;
    vFog = fogValue(p);
}
)";

// D: position, colour and texture coordinates.
const char* kVertexD = R"(
in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD;
out vec4 vColour;
out vec2 vTexCoord;
out float vFog;
void main()
{
    vec4 p = vec4(POSITION, 1.0);
    gl_Position = worldviewprojmat * p;
    vColour = COLOR;
    vTexCoord = TEXCOORD;
    vFog = fogValue(p);
}
)";

// D without the colour: position and texture coordinates.
const char* kVertexUntinted = R"(
in vec3 POSITION;
in vec2 TEXCOORD;
out vec2 vTexCoord;
void main()
{
    gl_Position = worldviewprojmat * vec4(POSITION, 1.0);
    vTexCoord = TEXCOORD;
}
)";

// The alpha test and the fog colour, after the pixel material block.
const char* kPixelFinish = R"(out vec4 outColour;
void finish(vec4 c, float fog)
{
    if (alphatestenable != 0u && alpharef >= c.a)
    {
        discard;
    }
    if (pfogenable != 0u)
    {
        c.rgb = c.rgb + clamp(fog, 0.0, 1.0) * (vec3(fogcol_r, fogcol_g, fogcol_b) - c.rgb);
    }
    outColour = c;
}
)";

// T: textured.
const char* kPixelT = R"(
uniform sampler2D simpleTexture;
in vec4 vColour;
in vec2 vTexCoord;
in float vFog;
void main()
{
    finish(texture(simpleTexture, vTexCoord) * vColour, vFog);
}
)";

// U: untextured.
const char* kPixelU = R"(
in vec4 vColour;
in float vFog;
void main()
{
    finish(vColour, vFog);
}
)";

// T and U without the alpha test and the fog.
const char* kPixelPlainT = R"(
uniform sampler2D simpleTexture;
in vec4 vColour;
in vec2 vTexCoord;
out vec4 outColour;
void main()
{
    outColour = texture(simpleTexture, vTexCoord) * vColour;
}
)";

// T for vertices all in opaque white: the texel as it is, which is what the product with the
// colour 1.0 gives, without interpolating the colour across every pixel.
const char* kPixelUntintedT = R"(
uniform sampler2D simpleTexture;
in vec2 vTexCoord;
out vec4 outColour;
void main()
{
    outColour = texture(simpleTexture, vTexCoord);
}
)";

const char* kPixelPlainU = R"(
in vec4 vColour;
out vec4 outColour;
void main()
{
    outColour = vColour;
}
)";

// The vertex source is put together here from the shared blocks, but pixelSource must arrive with
// the blocks and functions its body uses. The name serves only the error text.
Result<ShaderHandle> makeProgram(GpuDevice& gpu, const std::string& name, const char* vertex,
                                 const std::string& pixelSource, bool lit, bool textured)
{
    const std::string header = "#version 330 core\n";
    // GLSL wants the version line first. The blocks come next because fogValue reads worldviewmat,
    // fogenable, fogstart and rcpfogrange, and the body comes last because it calls fogValue.
    std::string vertexSource = header + kGlslMatricesBlock + kGlslVertexMaterialBlock;
    // kVertexB reads ambientcol and both light arrays, so it compiles only when lit is true.
    if (lit)
    {
        vertexSource += kGlslLightingBlock;
    }
    vertexSource += kVertexFog;
    vertexSource += vertex;
    // Fixed locations let one input layout serve several programs: layout36 feeds A and B in both
    // their forms. The same list goes to each program, including those that declare no NORMAL or
    // TEXCOORD.
    ShaderSource source{std::move(vertexSource),
                        header + pixelSource,
                        {{"POSITION", kAttribPosition},
                         {"NORMAL", kAttribNormal},
                         {"COLOR", kAttribColour},
                         {"TEXCOORD", kAttribTexCoord}}};
    auto shader = gpu.createShader(source);
    if (!shader)
    {
        return Error{"built-in shader " + name + ": " + shader.error().message};
    }
    // A block the shader lacks (lighting in the unlit ones) or that the compiler dropped as
    // unused has nothing to bind; that is not a failure.
    for (const BuiltinBufferBinding& b : kBuiltinBufferBindings)
    {
        (void)gpu.bindUniformBlock(*shader, b.block, b.stage, b.slot);
    }
    // kPixelU and kPixelPlainU declare no sampler, so the colour-only programs skip this step.
    if (textured)
    {
        (void)gpu.setSamplerStage(*shader, "simpleTexture", kBatchTextureStage);
    }
    return *shader;
}

// Both forms of a pair: the full pixel shader, then the plain one.
Result<BuiltinShaderPair> makePair(GpuDevice& gpu, const char* name, const char* vertex,
                                   const char* pixel, const char* plainPixel, bool lit,
                                   bool textured)
{
    // The pixel body calls finish, and finish reads the material block, so the block is joined
    // first and finish second.
    auto full =
        makeProgram(gpu, name, vertex, std::string(kGlslPixelMaterialBlock) + kPixelFinish + pixel,
                    lit, textured);
    if (!full)
    {
        return full.error();
    }
    // Both forms use the same vertex body, so a draw can switch between them without changing its
    // vertices or layout. The plain body stands alone, without the material block.
    auto plain =
        makeProgram(gpu, std::string(name) + " (plain)", vertex, plainPixel, lit, textured);
    if (!plain)
    {
        // The first program is not in the caller's set yet, so the cleanup in
        // BuiltinShaders_Create could not reach it. Without this call it would leak when the
        // second one fails.
        gpu.destroyShader(*full);
        return plain.error();
    }
    BuiltinShaderPair pair{};
    pair[kShaderFull] = *full;
    pair[kShaderPlain] = *plain;
    return pair;
}

// The stride also identifies the layout in the error text, as in "built-in input layout 24".
Result<InputLayoutHandle> makeLayout(GpuDevice& gpu, std::span<const VertexElement> elements,
                                     uint32_t stride)
{
    auto layout = gpu.createInputLayout(elements, stride);
    if (!layout)
    {
        return Error{"built-in input layout " + std::to_string(stride) + ": " +
                     layout.error().message};
    }
    return *layout;
}

}  // namespace

// On success the caller owns nine programs, two for each of the four pairs and the untinted one,
// and three layouts, and gives them back through BuiltinShaders_Destroy. On failure nothing stays
// with the caller.
Result<BuiltinShaderSet> BuiltinShaders_Create(GpuDevice& gpu)
{
    BuiltinShaderSet set;
    // Works on whatever set holds at that moment, so each result has to be stored in set before
    // the next step can fail. Members not reached yet are still default handles.
    auto fail = [&](const Error& e) -> Result<BuiltinShaderSet> {
        BuiltinShaders_Destroy(gpu, set);
        return e;
    };
    auto a = makePair(gpu, "A+T", kVertexA, kPixelT, kPixelPlainT, false, true);
    if (!a)
    {
        return fail(a.error());
    }
    set.unlitTextured = *a;
    auto b = makePair(gpu, "B+T", kVertexB, kPixelT, kPixelPlainT, true, true);
    if (!b)
    {
        return fail(b.error());
    }
    set.litTextured = *b;
    auto c = makePair(gpu, "C+U", kVertexC, kPixelU, kPixelPlainU, false, false);
    if (!c)
    {
        return fail(c.error());
    }
    set.colourOnly = *c;
    auto d = makePair(gpu, "D+T", kVertexD, kPixelT, kPixelPlainT, false, true);
    if (!d)
    {
        return fail(d.error());
    }
    set.colourTextured = *d;
    // A single program with no full form. It ignores vertex colour, alpha test and fog, so a draw
    // that needs one of them has to use colourTextured.
    auto untinted =
        makeProgram(gpu, "D+T (untinted)", kVertexUntinted, kPixelUntintedT, false, true);
    if (!untinted)
    {
        return fail(untinted.error());
    }
    set.untintedTextured = *untinted;

    // The offsets follow the fields of Vertex16: three floats take 12 bytes, then four colour
    // bytes end at the stride of 16. UNorm8x4 turns a byte of 255 into 1.0 in the shader.
    const VertexElement layout16[] = {
        {kAttribPosition, VertexFormat::Float3, 0},
        {kAttribColour, VertexFormat::UNorm8x4, 12},
    };
    // Texture coordinates lead in this format: 8 bytes of them, 4 of colour, then position from 12
    // to 24.
    const VertexElement layout24[] = {
        {kAttribTexCoord, VertexFormat::Float2, 0},
        {kAttribColour, VertexFormat::UNorm8x4, 8},
        {kAttribPosition, VertexFormat::Float3, 12},
    };
    // Position takes 12 bytes, normal 12, colour 4 and texture coordinates 8, which gives the
    // offsets 0, 12, 24 and 28 and the stride 36.
    const VertexElement layout36[] = {
        {kAttribPosition, VertexFormat::Float3, 0},
        {kAttribNormal, VertexFormat::Float3, 12},
        {kAttribColour, VertexFormat::UNorm8x4, 24},
        {kAttribTexCoord, VertexFormat::Float2, 28},
    };
    auto l16 = makeLayout(gpu, layout16, 16);
    if (!l16)
    {
        return fail(l16.error());
    }
    set.layout16 = *l16;
    auto l24 = makeLayout(gpu, layout24, 24);
    if (!l24)
    {
        return fail(l24.error());
    }
    set.layout24 = *l24;
    auto l36 = makeLayout(gpu, layout36, 36);
    if (!l36)
    {
        return fail(l36.error());
    }
    set.layout36 = *l36;
    return set;
}

// Also runs on a partly filled set when creation fails. The set is reset at the end, so the caller
// keeps no handle to a destroyed object.
void BuiltinShaders_Destroy(GpuDevice& gpu, BuiltinShaderSet& set)
{
    for (const BuiltinShaderPair* pair :
         {&set.unlitTextured, &set.litTextured, &set.colourOnly, &set.colourTextured})
    {
        for (const ShaderHandle shader : *pair)
        {
            gpu.destroyShader(shader);
        }
    }
    gpu.destroyShader(set.untintedTextured);
    gpu.destroyInputLayout(set.layout16);
    gpu.destroyInputLayout(set.layout24);
    gpu.destroyInputLayout(set.layout36);
    set = BuiltinShaderSet{};
}

}  // namespace runner
