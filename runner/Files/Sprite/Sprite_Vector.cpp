// Vector sprites: the sprite's fields from its shape data, ".vks" files, and drawing a frame
// with clip masks in the stencil buffer and anti-aliasing fringes.
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/D3DShader.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/RenderStateCache.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_RunTime.h"
#include "Files/Sprite/VectorShapes.h"
#include "Host/Gpu/D3d11Codes.h"
#include "Platform/Console.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace runner
{

namespace
{

// Shape positions count in twentieths of a pixel, so 20 units make one pixel. Multiplying by this
// turns units into pixels, and dividing by it turns pixels into units.
constexpr float kTwentieth = 0.05f;
// Faces and edges index their points with uint16_t, whose highest value is 65535, so a table of
// this many points has room for whatever index a face can hold.
constexpr size_t kMaxPathVerts = 65536;
constexpr int kColourWriteAll = 0xF;

// The four fixed tables every draw writes its transformed points into.
struct PointTables
{
    // Point p lies at p * 2 (x) and p * 2 + 1 (y), the layout the vertex lists of the paths use
    // too.
    std::array<float, kMaxPathVerts * 2> fill;
    std::array<float, kMaxPathVerts * 2> fillFringe;
    std::array<float, kMaxPathVerts * 2> line;
    std::array<float, kMaxPathVerts * 2> lineFringe;
};
PointTables& Tables()
{
    // Made on the first draw and kept from then on: four tables of 131072 floats, 2 MB in all, too
    // much for the stack. Each path overwrites the points of the one before, so its faces have to
    // be emitted before the next path is transformed.
    static PointTables* tables = new PointTables();
    return *tables;
}

// A colour split into signed channels wider than a byte, so that products and sums may leave 0-255
// on the way and are limited at the end. Channel 3 holds the alpha.
struct Rgba
{
    int32_t c[4] = {};  // channel 0 is the low byte of a colour word

    static Rgba FromWord(uint32_t w)
    {
        Rgba r;
        for (int i = 0; i < 4; ++i)
        {
            r.c[i] = static_cast<int32_t>((w >> (8 * i)) & 0xFF);
        }
        return r;
    }
    uint32_t Word() const
    {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
        {
            // Limiting the channel before the shift keeps a value above 255 from spilling into the
            // next channel, and a negative one from setting the bits above it.
            w |= uint32_t(std::clamp(c[i], 0, 255)) << (8 * i);
        }
        return w;
    }
};

// channel' = channel x multiplier / 256 + addition, limited to 0-255.
uint32_t Transform(Rgba colour, const int32_t (&multiply)[4], const int32_t (&add)[4])
{
    for (int i = 0; i < 4; ++i)
    {
        // A multiplier of 256 leaves a channel as it is. Channel 200 with multiplier 128 and
        // addition 10 gives 200 * 128 / 256 + 10 = 110. The product is divided before the
        // addition, so the addition counts in whole channel steps.
        colour.c[i] = std::clamp(colour.c[i] * multiply[i] / 256 + add[i], 0, 255);
    }
    return colour.Word();
}

// Multiplies channel by channel with a divisor of 256, so two full channels give 255 * 255 / 256 =
// 254, and a zero in either colour gives zero.
Rgba Times(Rgba a, const Rgba& b)
{
    for (int i = 0; i < 4; ++i)
    {
        a.c[i] = a.c[i] * b.c[i] / 256;
    }
    return a;
}

// The sprite's blend colour in two forms: inner for the shape itself and outer for the far side of
// its fringe. They differ in alpha, which is zero in outer, so an edge fades out across the
// fringe.
struct Tints
{
    Rgba inner;
    Rgba outer;
};

// How the faces of one fill are coloured and textured.
struct FillLook
{
    CTexture* texture = nullptr;
    // While this is false the batch is asked for without a texture and the vertices carry zero
    // texture coordinates.
    bool textured = false;
    const float* matrix = nullptr;  // texture coordinates from shape positions
    // Applied after the matrix: u = (matrix result) * uScale + uOffset, and likewise for v.
    // Without a matrix the offsets alone are the coordinates.
    float uScale = 1, vScale = 1, uOffset = 0, vOffset = 0;
    // Finished colour words for the vertices: inner for the faces and the near side of the fringe,
    // outer for its far side.
    uint32_t inner = 0;
    uint32_t outer = 0;
};

// The faces go to the vertex batch in requests of whole faces within its vertex limit.
class FaceWriter
{
public:
    // The look is held by reference, so it has to outlive the writer.
    FaceWriter(const FillLook& look, float depth) : look_(look), depth_(depth) {}

    void Vertex(float x, float y, float sx, float sy, uint32_t colour)
    {
        // After a failed allocation there is no room, and the vertices are dropped without being
        // counted. A caller can therefore emit its faces without testing for failure.
        if (left_ == 0)
        {
            return;
        }
        float u = 0, v = 0;
        if (look_.textured && look_.matrix != nullptr)
        {
            const float* m = look_.matrix;
            // The coordinates come from the untransformed shape position (sx, sy), not from the
            // screen position, so the texture moves, turns and scales together with the shape.
            u = (m[0] * sx + m[1] * sy + m[2]) * look_.uScale + look_.uOffset;
            v = (m[3] * sx + m[4] * sy + m[5]) * look_.vScale + look_.vOffset;
        }
        else if (look_.textured)
        {
            // A textured look without a matrix gives every vertex the same coordinates, so the
            // whole face samples a single point.
            u = look_.uOffset;
            v = look_.vOffset;
        }
        *out_++ = {u, v, colour, x, y, depth_};
        --left_;
        // Counts vertices in spite of its name; faces() divides by three.
        ++faces_;
    }
    // Room for count more vertices (a multiple of 3 or 6).
    void Reserve(int count)
    {
        // Called before each face or fringe quad with its full vertex count, so none of them is
        // split between two allocations.
        if (left_ >= count)
        {
            return;
        }
        if (left_ > 0)
        {
            // Hands the unused tail of the current allocation back before asking for another, or
            // the batch would keep vertices that nobody wrote.
            VertexBatch_Unalloc(left_);
        }
        // Asks for as much of the outstanding total as one request may hold, rounded down to a
        // multiple of 6 so that it fits quads and triangles alike. If the limit were 100, 252
        // vertices would go out as 96, 96 and 60. The count is the lower bound, which keeps the
        // request valid even when pending_ has run down to zero or below.
        const int ask = std::max(count, std::min(pending_, kVertexBatchMaxVerts / 6 * 6));
        out_ = static_cast<Vertex24*>(
            VertexBatch_Alloc(4, look_.textured ? look_.texture : nullptr, kVertexFormat24, ask));
        left_ = out_ != nullptr ? ask : 0;
        pending_ -= ask;
    }
    // Gives the total that Reserve divides into requests, so it has to be set before the first
    // Reserve.
    void Expect(int total) { pending_ = total; }
    // Returns whatever was reserved and not written, such as the one or two places left when the
    // face list is not a multiple of three. It has to run after the last vertex.
    void Finish()
    {
        if (left_ > 0)
        {
            VertexBatch_Unalloc(left_);
            left_ = 0;
        }
    }
    int faces() const { return faces_ / 3; }

private:
    const FillLook& look_;
    float depth_;
    Vertex24* out_ = nullptr;
    int left_ = 0;
    int pending_ = 0;
    int faces_ = 0;
};

// Emits the fringe faces of edges, then the faces, of points already transformed.
int EmitFaces(const FillLook& look, float depth, const float* points, const float* fringePoints,
              const std::vector<float>& source, const std::vector<float>& offsets, float f,
              const std::vector<uint16_t>& faces, const std::vector<uint16_t>& fringeEdges)
{
    FaceWriter w(look, depth);
    // Null fringe points switch the fringe off, and the edge list is then ignored.
    const size_t fringeCount = fringePoints != nullptr ? fringeEdges.size() / 2 : 0;
    w.Expect(static_cast<int>(fringeCount * 6 + faces.size()));
    for (size_t e = 0; e < fringeCount; ++e)
    {
        const uint16_t a = fringeEdges[e * 2];
        const uint16_t b = fringeEdges[e * 2 + 1];
        // The shape position of the outer fringe point, found with the same offset and scale that
        // moved the point on screen. The texture thus runs on across the fringe instead of
        // stretching.
        const float sa[2] = {source[a * 2] + offsets[a * 2] * f,
                             source[a * 2 + 1] + offsets[a * 2 + 1] * f};
        const float sb[2] = {source[b * 2] + offsets[b * 2] * f,
                             source[b * 2 + 1] + offsets[b * 2 + 1] * f};
        w.Reserve(6);
        // Each edge becomes a quad of two triangles: a, b, a' and then a', b, b', where the marked
        // points are the outer ones. The inner colour sits on the shape's edge and the outer
        // colour on the far side, and the blend between them is the smoothing.
        w.Vertex(points[a * 2], points[a * 2 + 1], source[a * 2], source[a * 2 + 1], look.inner);
        w.Vertex(points[b * 2], points[b * 2 + 1], source[b * 2], source[b * 2 + 1], look.inner);
        w.Vertex(fringePoints[a * 2], fringePoints[a * 2 + 1], sa[0], sa[1], look.outer);
        w.Vertex(fringePoints[a * 2], fringePoints[a * 2 + 1], sa[0], sa[1], look.outer);
        w.Vertex(points[b * 2], points[b * 2 + 1], source[b * 2], source[b * 2 + 1], look.inner);
        w.Vertex(fringePoints[b * 2], fringePoints[b * 2 + 1], sb[0], sb[1], look.outer);
    }
    // Takes whole triples; one or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < faces.size(); i += 3)
    {
        w.Reserve(3);
        for (size_t k = 0; k < 3; ++k)
        {
            const uint16_t p = faces[i + k];
            w.Vertex(points[p * 2], points[p * 2 + 1], source[p * 2], source[p * 2 + 1],
                     look.inner);
        }
    }
    w.Finish();
    return w.faces();
}

// Points through the matrix into the table; with offsets, the fringe points too (offset x f
// through the matrix's linear part).
void TransformPoints(const VectorAffine& m, const std::vector<float>& points, float* out,
                     const std::vector<float>* offsets, float f, float* fringeOut)
{
    const size_t n = points.size() / 2;
    for (size_t i = 0; i < n; ++i)
    {
        const float x = points[i * 2];
        const float y = points[i * 2 + 1];
        out[i * 2] = m.X(x, y);
        out[i * 2 + 1] = m.Y(x, y);
    }
    if (offsets != nullptr && fringeOut != nullptr)
    {
        // The shorter list decides, so a short offset list is not read past its end, and a long
        // one does not use points that were not transformed.
        const size_t k = std::min(n, offsets->size() / 2);
        for (size_t i = 0; i < k; ++i)
        {
            const float ox = (*offsets)[i * 2] * f;
            const float oy = (*offsets)[i * 2 + 1] * f;
            // The translation is already in out, so adding it again would throw the fringe far
            // from the shape. With a = d = 2 and b = c = 0, an offset of (1, 0) at f = 0.5 moves
            // the point by 1 in x.
            fringeOut[i * 2] = out[i * 2] + m.a * ox + m.c * oy;
            fringeOut[i * 2 + 1] = out[i * 2 + 1] + m.b * ox + m.d * oy;
        }
    }
}

// The page entry named by a fill's page index, or null.
TexturePageEntry* PageEntry(const CSprite& sprite, int32_t pageIndex)
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. A stored offset of 0 means that no page entry belongs to this index.
    if (pageIndex < 0 || static_cast<size_t>(pageIndex) >= sprite.vectorFillEntries.size() ||
        sprite.vectorFillEntries[pageIndex] == 0)
    {
        return nullptr;
    }
    return TexturePage_FindByOffset(sprite.vectorFillEntries[pageIndex]);
}

// Maps texture coordinates 0..1 onto the page rectangle of an entry; false when its page is
// not loaded.
bool LookAtPage(const TexturePageEntry& e, FillLook& look)
{
    const TextureEntry* t = GR_Texture_GetEntry(e.texture);
    look.texture = GR_Texture_GetCTexture(e.texture);
    if (t == nullptr || look.texture == nullptr)
    {
        return false;
    }
    // Multiplies the scale that is already there, so a caller that needs its own scale sets it
    // first. Width minus one keeps coordinate 1 on the entry's last texel instead of the
    // neighbouring image on the page. In an entry 64 texels wide, the middle (0.5) lies 31.5
    // texels from its left side.
    look.uScale *= static_cast<float>(e.sourceWidth - 1) * t->texelWidth;
    look.vScale *= static_cast<float>(e.sourceHeight - 1) * t->texelHeight;
    look.uOffset = static_cast<float>(e.sourceX) * t->texelWidth;
    look.vOffset = static_cast<float>(e.sourceY) * t->texelHeight;
    return true;
}

// Points a solid fill at the top-left texel of the sprite's first fill page, when that page is
// loaded; otherwise the fill stays untextured.
void SampleFirstPageTexel(const CSprite& sprite, FillLook& look)
{
    const TexturePageEntry* e = PageEntry(sprite, 0);
    if (e == nullptr)
    {
        return;
    }
    const TextureEntry* t = GR_Texture_GetEntry(e->texture);
    CTexture* texture = GR_Texture_GetCTexture(e->texture);
    if (t == nullptr || texture == nullptr)
    {
        return;
    }
    // The matrix stays null, so each vertex gets these offsets unchanged and the whole fill reads
    // one texel. The look is not touched before both lookups have succeeded.
    look.textured = true;
    look.texture = texture;
    look.uOffset = static_cast<float>(e->sourceX) * t->texelWidth;
    look.vOffset = static_cast<float>(e->sourceY) * t->texelHeight;
}

enum class FillSetup
{
    Draw,
    SkipFill,      // the fill is not drawn; its lines are
    SkipSubshape,  // a page texture is not loaded: the rest of the subshape goes
};

// Fills in the look and sets the sampler states it needs, so it has to run before the faces are
// emitted. The address modes stay set afterwards; DrawVector puts the old ones back at the end of
// the sprite.
FillSetup SetUpFill(const CSprite& sprite, const VectorShapes& shapes, const VectorFill& fill,
                    const VectorDisplayItem& item, const Tints& tints, FillLook& look)
{
    RenderStateCache& rs = GetRenderStateCache();
    switch (fill.kind)
    {
        case kVectorFillSolid:
        {
            const Rgba colour = Rgba::FromWord(fill.colour);
            look.inner = Transform(Times(colour, tints.inner), item.multiply, item.add);
            int32_t fringeAdd[4] = {0, item.add[1], item.add[2], item.add[3]};
            look.outer = Transform(Times(colour, tints.outer), item.multiply, fringeAdd);
            // Under a game shader the fill samples one texel, the top-left one of the sprite's
            // first fill page, so a shader that reads its base texture gets a real texel
            // instead of an unbound sampler.
            if (Shader_GetRequested() != nullptr)
            {
                SampleFirstPageTexel(sprite, look);
            }
            // Returns here because the fill's own colour is already mixed into the tints. The code
            // after the switch would replace it with the bare tints.
            return FillSetup::Draw;
        }
        case kVectorFillGradient:
        {
            look.textured = true;
            look.matrix = fill.matrix;
            // A gradient lies either on one of the sprite's texture pages or, with a negative page
            // index, in a texture of its own that the matrix addresses directly.
            if (fill.pageIndex >= 0)
            {
                const TexturePageEntry* e = PageEntry(sprite, fill.pageIndex);
                if (e == nullptr)
                {
                    return FillSetup::SkipFill;
                }
                if (!LookAtPage(*e, look))
                {
                    return FillSetup::SkipSubshape;
                }
            }
            else
            {
                look.texture = GR_Texture_GetCTexture(fill.texture);
                if (look.texture == nullptr)
                {
                    return FillSetup::SkipFill;
                }
            }
            // Gradients take the same address mode as a clamped bitmap fill.
            rs.SetSamplerState(0, kSsAddressU, 1);
            rs.SetSamplerState(0, kSsAddressV, 1);
            break;
        }
        case kVectorFillBitmap:
        {
            if (fill.bitmapItem < 0)
            {
                return FillSetup::SkipFill;
            }
            const VectorItem& bitmap = shapes.items[static_cast<size_t>(fill.bitmapItem)];
            look.textured = true;
            look.matrix = fill.matrix;
            if (bitmap.pageIndex >= 0)
            {
                const TexturePageEntry* e = PageEntry(sprite, bitmap.pageIndex);
                if (e == nullptr)
                {
                    return FillSetup::SkipFill;
                }
                // A bitmap's matrix yields positions in bitmap pixels, so they are first brought
                // to 0..1. This has to come before LookAtPage, which multiplies the scale. The
                // lower limit of 1 avoids a division by zero.
                look.uScale = 1.0f / std::max(1, static_cast<int>(e->sourceWidth));
                look.vScale = 1.0f / std::max(1, static_cast<int>(e->sourceHeight));
                if (!LookAtPage(*e, look))
                {
                    return FillSetup::SkipSubshape;
                }
            }
            else
            {
                look.texture = GR_Texture_GetCTexture(bitmap.texture);
                if (look.texture == nullptr || bitmap.width <= 0 || bitmap.height <= 0)
                {
                    return FillSetup::SkipFill;
                }
                look.uScale = 1.0f / static_cast<float>(bitmap.width);
                look.vScale = 1.0f / static_cast<float>(bitmap.height);
            }
            rs.SetSamplerState(0, kSsAddressU, fill.clamped ? 1 : 0);
            rs.SetSamplerState(0, kSsAddressV, fill.clamped ? 1 : 0);
            break;
        }
        default:
            return FillSetup::SkipFill;
    }
    // Gradient and bitmap fills take the tints themselves through the colour transform.
    look.inner = Transform(tints.inner, item.multiply, item.add);
    int32_t fringeAdd[4] = {0, item.add[1], item.add[2], item.add[3]};
    look.outer = Transform(tints.outer, item.multiply, fringeAdd);
    return FillSetup::Draw;
}

// The fringe scale: one pixel of the viewport in shape units, times the anti-aliasing level.
float FringeScale(const VectorAffine& m)
{
    const Matrix& wvp = GR_D3D_GetMatrices()[kMatrixWorldViewProjection];
    const IntRect viewport = GR_D3D_GetStoredViewport();
    auto project = [&](float x, float y) {
        const auto p = Matrix_TransformVertex(wvp, m.X(x, y), m.Y(x, y), 0);
        // Clip space runs from -1 to 1, two units across the viewport, so half the viewport size
        // turns it into pixels.
        return std::array<float, 2>{p[0] * 0.5f * static_cast<float>(viewport.width),
                                    p[1] * 0.5f * static_cast<float>(viewport.height)};
    };
    const auto o = project(0, 0);
    const auto ux = project(1, 0);
    const auto uy = project(0, 1);
    // Subtracting the projected origin removes the translation and leaves the length in pixels of
    // one shape unit along x; the next line does the same for y.
    const float lx = std::hypot(ux[0] - o[0], ux[1] - o[1]);
    const float ly = std::hypot(uy[0] - o[0], uy[1] - o[1]);
    // The more magnified axis sets the scale. If one shape unit covers 0.05 pixels, r is 0.025 and
    // the result is 40 shape units times the level. A shape scaled down to nothing has r = 0 and
    // falls back to 1.
    const float r = std::max(lx, ly) * 0.5f;
    return (r > 0 ? 1.0f / r : 1.0f) * g_vectorAntiAliasingLevel;
}

// Draws one shape under the combined matrix; the number of faces emitted.
int DrawShape(const CSprite& sprite, const VectorShapes& shapes, const VectorItem& shape,
              const VectorAffine& m, float f, bool fringes, const Tints& tints,
              const VectorDisplayItem& item)
{
    PointTables& t = Tables();
    const float depth = GR_GetDrawDepth();
    int faces = 0;
    for (const VectorSubshape& subshape : shape.subshapes)
    {
        for (const VectorPath& path : subshape.paths)
        {
            const size_t vertexCount = path.vertices.size() / 2;
            const bool hasFill = path.fill >= 0 && !path.faces.empty();
            if (hasFill && vertexCount > kMaxPathVerts)
            {
                GetErrorConsole().Output("SWF subshape has too many verts!!\n");
                // Leaves out the whole path, its line included, and goes on with the next one. The
                // fixed tables have no room for more points.
                continue;
            }
            const bool fillFringe = fringes && !path.fringeOffsets.empty();
            if (hasFill && fillFringe && path.fringeOffsets.size() / 2 > kMaxPathVerts)
            {
                GetErrorConsole().Output("SWF subshape has too many aa verts!!\n");
                continue;
            }
            if (hasFill && static_cast<size_t>(path.fill) < subshape.fills.size())
            {
                FillLook look;
                const FillSetup setup =
                    SetUpFill(sprite, shapes, subshape.fills[path.fill], item, tints, look);
                if (setup == FillSetup::SkipSubshape)
                {
                    // Leaves the loop over the paths, not the one over the subshapes: the
                    // remaining paths of this subshape are dropped, lines too, and the next
                    // subshape is still drawn.
                    break;
                }
                if (setup == FillSetup::Draw)
                {
                    // The tables are filled and emitted path by path, because the next path writes
                    // over the same points.
                    TransformPoints(m, path.vertices, t.fill.data(),
                                    fillFringe ? &path.fringeOffsets : nullptr, f,
                                    t.fillFringe.data());
                    faces += EmitFaces(look, depth, t.fill.data(),
                                       fillFringe ? t.fillFringe.data() : nullptr, path.vertices,
                                       path.fringeOffsets, f, path.faces, path.fringeEdges);
                }
            }
            // Reached also when the path has no fill or its fill was skipped. A line with too many
            // points for the table is left out without a message.
            if (path.line >= 0 && !path.lineFaces.empty() &&
                static_cast<size_t>(path.line) < subshape.lineColours.size() &&
                path.lineVertices.size() / 2 <= kMaxPathVerts)
            {
                // Too many fringe offsets cost a line just its smoothing, whereas a fill in that
                // case is not drawn at all.
                const bool lineFringe = fringes && !path.lineFringeOffsets.empty() &&
                                        path.lineFringeOffsets.size() / 2 <= kMaxPathVerts;
                const Rgba colour = Rgba::FromWord(subshape.lineColours[path.line]);
                // A fresh look, so a line stays untextured even when the fill of its path used a
                // texture.
                FillLook look;
                look.inner = Transform(Times(colour, tints.inner), item.multiply, item.add);
                int32_t fringeAdd[4] = {0, item.add[1], item.add[2], item.add[3]};
                look.outer = Transform(Times(colour, tints.outer), item.multiply, fringeAdd);
                TransformPoints(m, path.lineVertices, t.line.data(),
                                lineFringe ? &path.lineFringeOffsets : nullptr, f,
                                t.lineFringe.data());
                faces += EmitFaces(look, depth, t.line.data(),
                                   lineFringe ? t.lineFringe.data() : nullptr, path.lineVertices,
                                   path.lineFringeOffsets, f, path.lineFaces, path.lineFringeEdges);
            }
        }
    }
    return faces;
}

void DrawItem(const CSprite& sprite, const VectorShapes& shapes, const VectorDisplayItem& item,
              const VectorAffine& spriteMatrix, const Tints& tints, bool fringes)
{
    if (!item.present || item.shape < 0 || static_cast<size_t>(item.shape) >= shapes.items.size())
    {
        return;
    }
    const VectorItem& shape = shapes.items[static_cast<size_t>(item.shape)];
    // The item table holds other things besides shapes, such as the bitmaps that fills refer to,
    // and those are not drawn by themselves.
    if (shape.type != kVectorItemShape)
    {
        return;
    }
    // The item's own placement comes first and the sprite's second. The fringe scale is taken from
    // the combined matrix, so an item that is enlarged within the frame still gets a fringe fitted
    // to its size on screen.
    const VectorAffine m = VectorAffine_Then(item.matrix, spriteMatrix);
    const float f = fringes ? FringeScale(m) : 1.0f;
    DrawShape(sprite, shapes, shape, m, f, fringes, tints, item);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The record
// ---------------------------------------------------------------------------------------------

void CSprite::FreeVectorData()
{
    vectorShapes.reset();
}

Result<void> CSprite::ReadVectorData(std::span<const std::byte> data, int32_t xOrigin,
                                     int32_t yOrigin, std::vector<std::byte> owned)
{
    VectorReadResult read = VectorShapes_Read(data, std::move(owned));
    // Returns before a field of the sprite has been changed, so a failed read leaves the earlier
    // shapes in place.
    if (read.shapes == nullptr)
    {
        return Error{read.error};
    }
    vectorShapes = std::move(read.shapes);
    const VectorShapes& v = *vectorShapes;
    const bool hasMasks = !v.maskRuns.empty();
    // A sprite from the data file keeps the collision mode, preload flag and box mode it has.
    // Others get them here: precise exactly when the file carries masks.
    if (!vectorFromDataFile)
    {
        precise = hasMasks;
        preload = true;
        bboxMode = kBBoxAutomatic;
    }
    // Masks decide the size when there are some, so the width and height agree with the expanded
    // masks. Otherwise the size is the right and bottom edge of the bounds, fraction dropped,
    // counted from zero and not from the left or top edge.
    if (hasMasks)
    {
        width = v.maskWidth;
        height = v.maskHeight;
    }
    else
    {
        width = static_cast<int32_t>(v.bounds.right);
        height = static_cast<int32_t>(v.bounds.bottom);
    }
    // The old masks go first, since the new ones are appended to the list. The expanded masks are
    // new memory that belongs to the sprite, hence masksOwned.
    if (precise && hasMasks)
    {
        FreeMasks();
        const size_t pixels = static_cast<size_t>(v.maskWidth) * static_cast<size_t>(v.maskHeight);
        for (std::span<const std::byte> runs : v.maskRuns)
        {
            masks.push_back(VectorMask_Expand(runs, pixels));
        }
        masksOwned = true;
        // Masks are matched to frames only when there are exactly as many of each.
        masksPerFrame = masks.size() == v.frames.size();
    }
    // A data-file sprite without precise collisions keeps its box and origin, and the two origin
    // arguments are then unused. Edges lose their fraction towards zero: -3.7 becomes -3.
    if (!vectorFromDataFile || precise)
    {
        bboxLeft = std::trunc(v.bounds.left);
        bboxTop = std::trunc(v.bounds.top);
        bboxRight = std::trunc(v.bounds.right);
        bboxBottom = std::trunc(v.bounds.bottom);
        originX = xOrigin;
        originY = yOrigin;
    }
    frameCount = static_cast<int32_t>(v.frames.size());
    transparent = true;
    // The radius is the distance from the origin to the farthest corner of the box, so it has to
    // be worked out after both are set. A box from (0, 0) to (30, 40) with its origin at (0, 0)
    // gives 50; fractions are dropped.
    double largest = 0;
    for (float cx : {bboxLeft, bboxRight})
    {
        for (float cy : {bboxTop, bboxBottom})
        {
            largest = std::max(largest, std::hypot(double(cx) - originX, double(cy) - originY));
        }
    }
    boundingRadius = static_cast<int32_t>(largest);
    return {};
}

bool CSprite::LoadVectorFile(const std::string& path, int32_t xOrigin, int32_t yOrigin)
{
    std::optional<std::vector<std::byte>> bytes = Sprite_ReadFile(path);
    if (!bytes)
    {
        return false;
    }
    // Cleared only after the file has been read, so a missing file leaves the sprite as it was.
    // Data that cannot be decoded leaves it cleared.
    Clear();
    if (!ReadVectorData({}, xOrigin, yOrigin, std::move(*bytes)))
    {
        Clear();
        return false;
    }
    // Set last, so a failed load does not mark the sprite as a vector one.
    kind = kSpriteKindVector;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

void CSprite::DrawVector(int32_t frame, float xOrigin, float yOrigin, float x, float y,
                         float xscale, float yscale, float angle, uint32_t colour, float alpha)
{
    VectorShapes* v = vectorShapes.get();
    if (v == nullptr || v->items.empty() || v->frames.empty())
    {
        return;
    }
    v->PrepareTextures();
    RenderStateCache& rs = GetRenderStateCache();
    // These are the states that masks, clipping and fills change below. Each one saved here is put
    // back at the end; a return added in between would leave them changed for the next draw.
    const int32_t savedU = rs.GetSamplerState(0, kSsAddressU);
    const int32_t savedV = rs.GetSamplerState(0, kSsAddressV);
    const int32_t savedRef = rs.GetRenderState(kRsStencilRef);
    const int32_t savedEnable = rs.GetRenderState(kRsStencilEnable);
    const int32_t savedFunc = rs.GetRenderState(kRsStencilFunc);
    const int32_t savedPass = rs.GetRenderState(kRsStencilPass);
    const int32_t savedColourWrite = rs.GetRenderState(kRsColourWriteEnable);
    const int32_t savedDepthWrite = rs.GetRenderState(kRsZWriteEnable);

    Tints tints;
    tints.inner = Rgba::FromWord(colour & 0xFFFFFFu);
    // The colour's top byte is ignored and alpha is taken from its own argument: 0.5 gives 127.
    tints.inner.c[3] = std::clamp(static_cast<int32_t>(alpha * 255.0f), 0, 255);
    tints.outer = tints.inner;
    tints.outer.c[3] = 0;

    // Translation by the origin (in twentieths), scale, rotation, translation to (x, y).
    VectorAffine m{1, 0, 0, 1, -xOrigin / kTwentieth, -yOrigin / kTwentieth};
    m = VectorAffine_Then(m, {xscale * kTwentieth, 0, 0, yscale * kTwentieth, 0, 0});
    const float t = angle * 3.1415927f / 180.0f;
    // Positive angles turn counter-clockwise on a screen whose y runs downwards: at 90 degrees the
    // point (10, 0) goes to (0, -10).
    m = VectorAffine_Then(m, {std::cos(t), -std::sin(t), std::sin(t), std::cos(t), 0, 0});
    m = VectorAffine_Then(m, {1, 0, 0, 1, x, y});

    // Draws into the stencil alone, without colour or depth. Each mask adds one where it covers
    // and takes it away when it ends, so a pixel inside n open masks holds n. This counts on the
    // stencil being zero under the sprite at the start.
    auto maskStates = [&](int32_t pass) {
        rs.SetRenderState(kRsStencilEnable, 1);
        rs.SetRenderState(kRsStencilFunc, host::d3d11::kComparisonAlways);
        rs.SetRenderState(kRsStencilPass, pass);
        rs.SetRenderState(kRsColourWriteEnable, 0);
        rs.SetRenderState(kRsZWriteEnable, 0);
    };
    // Lets through just those pixels whose count equals the number of open masks, that is, those
    // inside every one of them. The stencil is kept unchanged, and colour and depth writing return
    // to what the game had set, not to fully on.
    auto clippedStates = [&](int32_t active) {
        rs.SetRenderState(kRsStencilRef, active);
        rs.SetRenderState(kRsStencilFunc, host::d3d11::kComparisonEqual);
        rs.SetRenderState(kRsStencilPass, host::d3d11::kStencilKeep);
        rs.SetRenderState(kRsColourWriteEnable, savedColourWrite);
        rs.SetRenderState(kRsZWriteEnable, savedDepthWrite);
    };

    const VectorFrame& shown =
        v->frames[static_cast<size_t>(Sprite_WrapFrame(frame, int32_t(v->frames.size())))];
    std::vector<const VectorDisplayItem*> active;
    for (const VectorDisplayItem& item : shown.items)
    {
        // A mask clips items up to and including its clip depth, which relies on the items coming
        // in rising depth. With a mask at depth 2 and clip depth 5, the item at depth 3 is drawn
        // with reference 1, and the one at depth 6 first removes the mask.
        while (!active.empty() && active.back()->clipDepth < item.depth)
        {
            maskStates(host::d3d11::kStencilDecr);
            // Draws the mask again with the same matrix and without fringes, so that exactly the
            // pixels it raised are lowered.
            DrawItem(*this, *v, *active.back(), m, tints, false);
            active.pop_back();
            clippedStates(static_cast<int32_t>(active.size()));
        }
        const bool isMask = item.clipDepth > 0;
        if (isMask)
        {
            // Put on the stack before it is drawn, so that the size passed to clippedStates
            // afterwards counts this mask too.
            active.push_back(&item);
            maskStates(host::d3d11::kStencilIncr);
        }
        else if (active.empty())
        {
            rs.SetRenderState(kRsStencilEnable, 0);
        }
        // Masks get no fringe: the stencil knows no partial cover, so the fringe would widen the
        // mask by its full width.
        DrawItem(*this, *v, item, m, tints, !isMask && g_vectorAntiAliasing);
        if (isMask)
        {
            clippedStates(static_cast<int32_t>(active.size()));
        }
    }
    // Masks still open after the last item are taken out of the stencil, or their counts would
    // clip whatever uses the stencil next.
    while (!active.empty())
    {
        maskStates(host::d3d11::kStencilDecr);
        DrawItem(*this, *v, *active.back(), m, tints, false);
        active.pop_back();
    }
    rs.SetSamplerState(0, kSsAddressU, savedU);
    rs.SetSamplerState(0, kSsAddressV, savedV);
    rs.SetRenderState(kRsStencilRef, savedRef);
    rs.SetRenderState(kRsStencilEnable, savedEnable);
    rs.SetRenderState(kRsStencilFunc, savedFunc);
    rs.SetRenderState(kRsStencilPass, savedPass);
    rs.SetRenderState(kRsColourWriteEnable, savedColourWrite);
    rs.SetRenderState(kRsZWriteEnable, savedDepthWrite);
}

void CSprite::DrawVectorTiled(int32_t frame, float x, float y, float xscale, float yscale,
                              bool tileHorizontally, bool tileVertically, float areaLeft,
                              float areaTop, float areaWidth, float areaHeight, uint32_t colour,
                              float alpha)
{
    if (xscale == 0 || yscale == 0)
    {
        return;
    }
    // Where the first copy goes on one axis and how many copies cover the area.
    auto axis = [](bool tiled, float position, float areaStart, float areaSize, float size,
                   float origin, float& start, int& count) {
        if (!tiled)
        {
            start = position;
            count = 1;
            return;
        }
        // How far the grid is shifted from the start of the area, brought into one tile size so
        // that the first copy lies next to the area however far away the position is.
        float d = position - areaStart - origin;
        if (size > 0)
        {
            d = WrapFloat(d, size);
        }
        // Steps back one tile unless the grid meets the area's start exactly. With position 70,
        // area start 0, origin 0 and size 32, the shift is 6 and the first copy starts at -26.
        start = origin + areaStart + d - (d > 0 ? size : 0);
        // The extra copy makes up for the part of the first one outside the area: an area of 100
        // with tiles of 32 needs 4 + 1 = 5, which reach from -26 to 134. A size of zero gives one
        // copy, not a division by zero.
        count = size > 0 ? static_cast<int>(std::ceil(areaSize / size)) + 1 : 1;
    };
    const float w = std::fabs(xscale) * static_cast<float>(width);
    const float h = std::fabs(yscale) * static_cast<float>(height);
    // Distance from a tile's left side to its origin on screen. Mirroring swaps the sides: width
    // 32, origin 8 and scale -1 give -8 + 32 = 24.
    const float ox = static_cast<float>(originX) * xscale + (xscale < 0 ? w : 0);
    const float oy = static_cast<float>(originY) * yscale + (yscale < 0 ? h : 0);
    float startX = 0, startY = 0;
    int columns = 1, rows = 1;
    axis(tileHorizontally, x, areaLeft, areaWidth, w, ox, startX, columns);
    axis(tileVertically, y, areaTop, areaHeight, h, oy, startY, rows);
    for (int row = 0; row < rows; ++row)
    {
        for (int column = 0; column < columns; ++column)
        {
            // The origin is passed unscaled because DrawVector scales it itself, and the start
            // positions already say where the origin of each copy goes.
            DrawVector(frame, static_cast<float>(originX), static_cast<float>(originY),
                       startX + static_cast<float>(column) * w,
                       startY + static_cast<float>(row) * h, xscale, yscale, 0, colour, alpha);
        }
    }
}

}  // namespace runner
