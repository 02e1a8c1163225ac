/*
 * Turns requests to draw a texture, a part of one or a texture page entry into coloured, textured
 * quads in the vertex batch. The draw functions first look up a live row of the texture table and
 * return false without one; they then work out corners, texture coordinates and colour words. Most
 * pass these to emitList, while the two tiled forms write their vertices themselves. Lookups can
 * also repair zero sizes in the shared row or entry, and that repair lasts beyond the call.
 * GR_D3D_CopyTextureToTarget stands apart: it flushes the batch around its quad and swaps the
 * device matrices for it.
 */
#include "Files/Graphics/TexturedQuads.h"

#include "Files/Code/GameFormat.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/GraphicsRoomHooks.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics_API/WinMetro/DeviceMatrices.h"
#include "Files/Graphics_API/WinMetro/GraphicsContext.h"
#include "Files/Graphics_API/WinMetro/TexturesM.h"
#include "Files/Graphics_API/WinMetro/VertexBatch.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace runner
{

namespace
{

// Angles are in radians, as they go straight to sin and cos. Below the threshold a quad is placed
// without any turning; the general forms use the finer limit and so still turn by angles that the
// others ignore.
constexpr float kRotationThreshold = 0.001f;
constexpr float kGeneralRotationThreshold = 0.0001f;

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

using Corners = std::array<Point, 4>;
using Colours = std::array<uint32_t, 4>;

uint32_t withAlpha(uint32_t colour, uint32_t alphaByte)
{
    // The top byte of the colour is dropped, not blended: colour 0xFF123456 with alpha byte 0x80
    // gives 0x80123456.
    return alphaByte << 24 | (colour & 0xFFFFFFu);
}

Colours same(uint32_t word)
{
    return {word, word, word, word};
}

// The corners of the relative rectangle (left, top)-(right, bottom) placed at (x, y), turned by
// the angle when it is not below the threshold.
Corners place(float x, float y, float left, float top, float right, float bottom, float angle,
              float threshold)
{
    // Corners run clockwise on screen from the top left. Texture coordinates and colours elsewhere
    // use the same order, so it can't be changed here alone.
    const Point rel[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    Corners out{};
    if (std::fabs(angle) < threshold)
    {
        for (int i = 0; i < 4; ++i)
        {
            out[i] = {x + rel[i].x, y + rel[i].y};
        }
        return out;
    }
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    for (int i = 0; i < 4; ++i)
    {
        // With y pointing down, a positive angle turns counter-clockwise on screen: at a quarter
        // turn the relative point (10, 0) lands at (x, y - 10).
        out[i] = {x + c * rel[i].x + s * rel[i].y, y - s * rel[i].x + c * rel[i].y};
    }
    return out;
}

// Six list vertices 1, 2, 3, 3, 4, 1 with the texture rectangle (u0, v0)-(u1, v1).
void emitList(CTexture* texture, const Corners& p, float u0, float v0, float u1, float v1,
              const Colours& colours)
{
    // The last argument is the number of vertices reserved, and the loop below has to fill exactly
    // that many.
    auto* v = static_cast<Vertex24*>(VertexBatch_Alloc(4, texture, kVertexFormat24, 6));
    const float z = GR_GetDrawDepth();
    const Point uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Corners 0 and 2 are used twice: the two triangles share the diagonal between them.
    constexpr int order[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i)
    {
        const int k = order[i];
        v[i] = Vertex24{uv[k].x, uv[k].y, colours[k], p[k].x, p[k].y, z};
    }
}

// A live row of the texture table, or null.
TextureEntry* liveRow(int id)
{
    TextureEntry* row = GR_Texture_GetEntry(id);
    return row != nullptr && row->texture != nullptr ? row : nullptr;
}

// A zero target size is taken as 1 from the first draw on.
void fixTargetSize(TexturePageEntry& e)
{
    // clipEntryPart divides by both target sizes, so callers run this before it. The change is
    // made in the entry itself, and later readers such as Texture_GetUvs see the 1.
    if (e.targetWidth == 0)
    {
        e.targetWidth = 1;
    }
    if (e.targetHeight == 0)
    {
        e.targetHeight = 1;
    }
}

void fixImageSize(TextureEntry& row)
{
    // One zero side is enough to replace both. The texel size goes with it, so that 8 * 0.125 = 1
    // and the quad still spans the whole texture.
    if (row.imageWidth == 0 || row.imageHeight == 0)
    {
        row.imageWidth = 8;
        row.imageHeight = 8;
        row.texelWidth = 0.125f;
        row.texelHeight = 0.125f;
    }
}

// The clipped part of an entry's frame rectangle, shared by the part and general forms.
struct EntryPart
{
    // The place of the part's top left corner, already moved past any cropped border.
    float x = 0.0f;
    float y = 0.0f;
    // Still unscaled; the callers multiply by xs and ys.
    float width = 0.0f;
    float height = 0.0f;
    // Texture coordinates as fractions of the page.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
};

// Takes a rectangle in the uncropped frame and cuts it down to the area that has pixels on the
// page. A false result means that nothing is left, and then out is not written.
bool clipEntryPart(const TexturePageEntry& e, const TextureEntry& row, float left, float top,
                   float width, float height, float x, float y, float xs, float ys, float angle,
                   EntryPart& out)
{
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    // A part that begins in the cropped border loses that strip and its position moves on by as
    // much. With targetX 4, left 0, width 10, xs 2 and no angle, d is 4, the width becomes 6 and x
    // grows by 8.
    if (left < e.targetX)
    {
        const float d = e.targetX - left;
        width -= d;
        x += d * c * xs;
        y -= d * s * ys;
        left = 0.0f;
    }
    else
    {
        // From here on left counts from the edge of the cropped image instead of the frame.
        left -= e.targetX;
    }
    if (top < e.targetY)
    {
        const float d = e.targetY - top;
        height -= d;
        x += d * s * xs;
        y += d * c * ys;
        top = 0.0f;
    }
    else
    {
        top -= e.targetY;
    }
    // Cuts off what reaches beyond the cropped image. The result is zero or negative when the part
    // lies wholly in the border, which the next test catches.
    width = std::min(width, e.targetWidth - left);
    height = std::min(height, e.targetHeight - top);
    if (width <= 0.0f || height <= 0.0f)
    {
        return false;
    }
    // Page texels per frame unit, for images stored at another size than they are drawn. Source
    // width 32 and target width 64 give 0.5, so a left of 16 starts 8 texels into the source. The
    // cast keeps this from being an integer division.
    const float rx = static_cast<float>(e.sourceWidth) / e.targetWidth;
    const float ry = static_cast<float>(e.sourceHeight) / e.targetHeight;
    out.x = x;
    out.y = y;
    out.width = width;
    out.height = height;
    out.u0 = (e.sourceX + left * rx) * row.texelWidth;
    out.v0 = (e.sourceY + top * ry) * row.texelHeight;
    out.u1 = (e.sourceX + left * rx + width * rx) * row.texelWidth;
    out.v1 = (e.sourceY + top * ry + height * ry) * row.texelHeight;
    return true;
}

// The row of an entry's texture, or null for no entry or a dead texture.
TextureEntry* entryRow(TexturePageEntry* e)
{
    // Reads the entry's texture field as an id, which holds only once the page numbers of the data
    // file have been replaced.
    return e != nullptr ? liveRow(e->texture) : nullptr;
}

}  // namespace

uint32_t Texture_AlphaByte(float alpha)
{
    const float a = alpha * 255.0f;
    // Written as a negated test so that NaN ends up as 0 too.
    if (!(a > 0.0f))
    {
        return 0;
    }
    // The upper bound is tested before the cast, since converting a float too large for the
    // integer type is undefined. The cast cuts off the fraction: alpha 0.5 gives 127.
    return a >= 256.0f ? 255u : std::min(255u, static_cast<uint32_t>(a));
}

uint32_t Texture_AlphaByteRounded(float alpha)
{
    const float a = std::clamp(alpha * 255.0f, 0.0f, 255.0f);
    // Rounds where Texture_AlphaByte cuts off, so alpha 0.5 gives 128 here. The two differ by one
    // step for many values and are not interchangeable if output must stay the same.
    return static_cast<uint32_t>(std::lround(a));
}

bool GR_Texture_Draw(int id, float xo, float yo, float x, float y, float xs, float ys, float angle,
                     uint32_t colour, float alpha)
{
    TextureEntry* row = liveRow(id);
    if (row == nullptr)
    {
        return false;
    }
    const uint32_t word = withAlpha(colour, Texture_AlphaByte(alpha));
    // Has to come before the size is read for the corners and the texture coordinates.
    fixImageSize(*row);
    // The origin is scaled and then turned with the quad, so the image's point (xo, yo) lands on
    // (x, y) at every angle. With xo 16, xs 2 and an image width of 32, the quad runs from -32 to
    // 32.
    const float left = -xs * xo;
    const float top = -ys * yo;
    const float right = row->imageWidth * xs + left;
    const float bottom = row->imageHeight * ys + top;
    emitList(row->texture, place(x, y, left, top, right, bottom, angle, kRotationThreshold), 0.0f,
             0.0f, row->imageWidth * row->texelWidth, row->imageHeight * row->texelHeight,
             same(word));
    return true;
}

bool GR_Texture_DrawEntry(TexturePageEntry* e, float xo, float yo, float x, float y, float xs,
                          float ys, float angle, uint32_t colour, float alpha)
{
    TextureEntry* row = entryRow(e);
    if (row == nullptr)
    {
        return false;
    }
    fixTargetSize(*e);
    // The origin counts in the uncropped frame, hence the shift by the target position. With
    // targetX 5, xo 8, xs 2 and target width 10, left is -6 and right is 14.
    const float left = (e->targetX - xo) * xs;
    const float top = (e->targetY - yo) * ys;
    const float right = left + e->targetWidth * xs;
    const float bottom = top + e->targetHeight * ys;
    const auto words = Graphics_GetCornerColours(colour, alpha);
    // The corners use the target size and the texture rectangle the source size, so an image
    // stored smaller is stretched to its frame size.
    emitList(row->texture, place(x, y, left, top, right, bottom, angle, kRotationThreshold),
             e->sourceX * row->texelWidth, e->sourceY * row->texelHeight,
             (e->sourceX + e->sourceWidth) * row->texelWidth,
             (e->sourceY + e->sourceHeight) * row->texelHeight, words);
    return true;
}

bool GR_Texture_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                         float xs, float ys, float angle, uint32_t colour, float alpha)
{
    TextureEntry* row = liveRow(id);
    if (row == nullptr)
    {
        return false;
    }
    const uint32_t word = withAlpha(colour, Texture_AlphaByte(alpha));
    // The part is measured in texels of the texture and isn't clipped to the image. Its top left
    // corner sits at (x, y) and is also the point it turns about.
    emitList(row->texture,
             place(x, y, 0.0f, 0.0f, width * xs, height * ys, angle, kRotationThreshold),
             left * row->texelWidth, top * row->texelHeight, (left + width) * row->texelWidth,
             (top + height) * row->texelHeight, same(word));
    return true;
}

bool GR_Texture_DrawEntryPart(TexturePageEntry* e, float left, float top, float width, float height,
                              float x, float y, float xs, float ys, float angle, uint32_t colour,
                              float alpha)
{
    TextureEntry* row = entryRow(e);
    if (row == nullptr)
    {
        return false;
    }
    fixTargetSize(*e);
    EntryPart part;
    if (!clipEntryPart(*e, *row, left, top, width, height, x, y, xs, ys, angle, part))
    {
        // A part lying wholly in the cropped border counts as drawn; false is kept for a missing
        // texture.
        return true;
    }
    emitList(row->texture,
             place(part.x, part.y, 0.0f, 0.0f, part.width * xs, part.height * ys, angle,
                   kRotationThreshold),
             part.u0, part.v0, part.u1, part.v1, Graphics_GetCornerColours(colour, alpha));
    return true;
}

bool GR_Texture_DrawGeneral(int id, float left, float top, float width, float height, float x,
                            float y, float xs, float ys, float angle, uint32_t colour1,
                            uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha)
{
    TextureEntry* row = liveRow(id);
    if (row == nullptr)
    {
        return false;
    }
    const uint32_t a = Texture_AlphaByte(alpha);
    // The four colours belong to the corners clockwise from the top left, and all of them get the
    // same alpha.
    emitList(row->texture,
             place(x, y, 0.0f, 0.0f, width * xs, height * ys, angle, kGeneralRotationThreshold),
             left * row->texelWidth, top * row->texelHeight, (left + width) * row->texelWidth,
             (top + height) * row->texelHeight,
             {withAlpha(colour1, a), withAlpha(colour2, a), withAlpha(colour3, a),
              withAlpha(colour4, a)});
    return true;
}

bool GR_Texture_DrawEntryGeneral(TexturePageEntry* e, float left, float top, float width,
                                 float height, float x, float y, float xs, float ys, float angle,
                                 uint32_t colour1, uint32_t colour2, uint32_t colour3,
                                 uint32_t colour4, float alpha)
{
    TextureEntry* row = entryRow(e);
    if (row == nullptr)
    {
        return false;
    }
    fixTargetSize(*e);
    EntryPart part;
    if (!clipEntryPart(*e, *row, left, top, width, height, x, y, xs, ys, angle, part))
    {
        return true;
    }
    // Rounded here, whereas GR_Texture_DrawGeneral cuts the fraction off.
    const uint32_t a = Texture_AlphaByteRounded(alpha);
    Colours c = {withAlpha(colour1, a), withAlpha(colour2, a), withAlpha(colour3, a),
                 withAlpha(colour4, a)};
    // Writes the corner's number into bits 0 and 16 of its colour: corner 0 has neither, 1 has bit
    // 0, 2 has bit 16 and 3 has both. Four words of 0xFFFFFFFF become 0xFFFEFFFE, 0xFFFEFFFF,
    // 0xFFFFFFFE and 0xFFFFFFFF. The two colour bytes concerned change by at most one.
    if (GR_GetCornerIdFlag())
    {
        c[0] &= ~0x10001u;
        c[1] = (c[1] & ~0x10000u) | 0x1u;
        c[2] = (c[2] & ~0x1u) | 0x10000u;
        c[3] |= 0x10001u;
    }
    const Corners p = place(part.x, part.y, 0.0f, 0.0f, part.width * xs, part.height * ys, angle,
                            kGeneralRotationThreshold);
    return GR_Texture_AddQuad(row->texture, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x,
                              p[3].y, part.u0, part.v0, part.u1, part.v1, c[0], c[1], c[2], c[3]);
}

bool GR_Texture_DrawEntryPos(TexturePageEntry* e, float x1, float y1, float x2, float y2, float x3,
                             float y3, float x4, float y4, uint32_t colour, float alpha)
{
    TextureEntry* row = entryRow(e);
    if (row == nullptr)
    {
        return false;
    }
    // The corners are taken as given, clockwise from the image's top left. Each of the two
    // triangles maps its half of the image separately, so in a shape that is no parallelogram the
    // picture bends along the diagonal from corner 1 to corner 3.
    emitList(row->texture, Corners{Point{x1, y1}, Point{x2, y2}, Point{x3, y3}, Point{x4, y4}},
             e->sourceX * row->texelWidth, e->sourceY * row->texelHeight,
             (e->sourceX + e->sourceWidth) * row->texelWidth,
             (e->sourceY + e->sourceHeight) * row->texelHeight,
             Graphics_GetCornerColours(colour, alpha));
    return true;
}

bool GR_Texture_DrawSimple(int id, float x, float y)
{
    TextureEntry* row = liveRow(id);
    if (row == nullptr)
    {
        return false;
    }
    fixImageSize(*row);
    // The zero angle takes the branch of place that does no turning; colour is white and alpha is
    // the current draw alpha.
    emitList(row->texture,
             place(x, y, 0.0f, 0.0f, row->imageWidth, row->imageHeight, 0.0f, kRotationThreshold),
             0.0f, 0.0f, row->imageWidth * row->texelWidth, row->imageHeight * row->texelHeight,
             Graphics_GetCornerColours(0xFFFFFF, GR_GetDrawAlpha()));
    return true;
}

bool GR_Texture_DrawEntrySimple(TexturePageEntry* e, float x, float y)
{
    TextureEntry* row = entryRow(e);
    if (row == nullptr)
    {
        return false;
    }
    fixTargetSize(*e);
    // No origin and no scale: (x, y) is the top left of the uncropped frame, and the target
    // position leaves room for the cropped border.
    emitList(row->texture,
             place(x + e->targetX, y + e->targetY, 0.0f, 0.0f, e->targetWidth, e->targetHeight,
                   0.0f, kRotationThreshold),
             e->sourceX * row->texelWidth, e->sourceY * row->texelHeight,
             (e->sourceX + e->sourceWidth) * row->texelWidth,
             (e->sourceY + e->sourceHeight) * row->texelHeight,
             Graphics_GetCornerColours(0xFFFFFF, GR_GetDrawAlpha()));
    return true;
}

bool GR_Texture_DrawTiled(int id, float xo, float yo, float x, float y, float xs, float ys,
                          bool tileHorizontally, bool tileVertically, float areaLeft, float areaTop,
                          float areaWidth, float areaHeight, uint32_t colour, float alpha)
{
    TextureEntry* row = liveRow(id);
    if (row == nullptr)
    {
        return false;
    }
    // Tiles advance by whole units, but each quad keeps its exact size: an image 10 wide at scale
    // 1.25 is drawn 12.5 wide every 12 units.
    const int w = static_cast<int>(row->imageWidth * xs);
    const int h = static_cast<int>(row->imageHeight * ys);
    // A step of zero would divide by zero in the remainder below and keep the loops from
    // advancing. Negative scales end here as well.
    if (w <= 0 || h <= 0)
    {
        return false;
    }
    const uint32_t word = withAlpha(colour, Texture_AlphaByteRounded(alpha));
    // The first column and row: the tiling phase of (x, y), stepped to the area's edge.
    auto start = [](float p, int step, bool tiled, float areaStart) {
        // The clamp keeps the value within what llround can return.
        int64_t s = std::llround(std::clamp(p, -1e15f, 1e15f));
        if (tiled)
        {
            // The remainder takes the sign of s, so a positive one is moved back a tile and s ends
            // above -step and at most 0. For p 70 and step 32 that is 6, then -26.
            s %= step;
            if (s > 0)
            {
                s -= step;
            }
            // Step whole tiles towards the area until the column reaches past its edge.
            const double edge = std::clamp<double>(areaStart, -1e15, 1e15);
            // Jumps in one go instead of looping over far-off tiles. With s -26, step 32 and an
            // edge at 100, skip is ceil(126 / 32) - 1 = 3, so s becomes 70 and that tile spans 70
            // to 102.
            const double skip = std::ceil((edge - static_cast<double>(s)) / step) - 1.0;
            if (skip > 0.0)
            {
                s += static_cast<int64_t>(skip) * step;
            }
            while (edge > static_cast<double>(s + step))
            {
                s += step;
            }
        }
        return s;
    };
    const int64_t firstColumn = start(x, w, tileHorizontally, areaLeft);
    const int64_t firstRow = start(y, h, tileVertically, areaTop);
    const float u1 = row->imageWidth * row->texelWidth;
    const float v1 = row->imageHeight * row->texelHeight;
    const float z = GR_GetDrawDepth();
    const double areaRight = double{areaLeft} + areaWidth;
    const double areaBottom = double{areaTop} + areaHeight;
    // The limit counts quads over both loops. Reaching it ends the tiling early, and the call
    // still returns true.
    int64_t quads = 0;
    for (int64_t l = firstColumn; static_cast<double>(l) < areaRight && quads < kTiledDrawMaxQuads;
         l += w)
    {
        for (int64_t r = firstRow;
             static_cast<double>(r) < areaBottom && quads < kTiledDrawMaxQuads; r += h)
        {
            const float x0 = static_cast<float>(l) - xs * xo;
            const float y0 = static_cast<float>(r) - ys * yo;
            const float x1 = x0 + row->imageWidth * xs;
            const float y1 = y0 + row->imageHeight * ys;
            // One reservation per quad, with the four corners in ring order instead of the six
            // vertices of emitList.
            auto* v =
                static_cast<Vertex24*>(VertexBatch_Alloc(6, row->texture, kVertexFormat24, 4));
            v[0] = Vertex24{0.0f, 0.0f, word, x0, y0, z};
            v[1] = Vertex24{u1, 0.0f, word, x1, y0, z};
            v[2] = Vertex24{u1, v1, word, x1, y1, z};
            v[3] = Vertex24{0.0f, v1, word, x0, y1, z};
            ++quads;
            if (!tileVertically)
            {
                break;
            }
        }
        if (!tileHorizontally)
        {
            break;
        }
    }
    return true;
}

bool GR_Texture_DrawEntryTiled(TexturePageEntry* e, float xo, float yo, float x, float y, float xs,
                               float ys, bool tileHorizontally, bool tileVertically, float, float,
                               float, float, uint32_t colour, float alpha)
{
    // The four area values are left unnamed because this form fills the cull rectangle instead.
    // Negative scales are refused along with tiny ones.
    if (e == nullptr || xs < 0.0001f || ys < 0.0001f)
    {
        return false;
    }
    TextureEntry* row = entryRow(e);
    if (row == nullptr)
    {
        return false;
    }
    // The hook is called only after the check that it is filled, so the order of these conditions
    // matters. Without tiling in either direction the job is a plain entry draw.
    if ((g_version2 && SERVICE_FILLED(g_graphicsRoomHooks, activeCameraNot2D) &&
         g_graphicsRoomHooks.activeCameraNot2D()) ||
        (!tileHorizontally && !tileVertically))
    {
        return GR_Texture_DrawEntry(e, xo, yo, x, y, xs, ys, 0.0f, colour, alpha);
    }
    fixTargetSize(*e);
    // The step is the uncropped size, so the transparent borders that were cropped stay as gaps
    // between the tiles.
    const float tileW = e->originalWidth * xs;
    const float tileH = e->originalHeight * ys;
    if (!(tileW > 0.0f) || !(tileH > 0.0f))
    {
        return true;
    }
    const CullRect cull = GR_GetCullRect();
    float spanX = tileW;
    float spanY = tileH;
    if (tileHorizontally)
    {
        // The two extra tiles make up for a start of up to two tiles before the cull edge, since
        // fmod keeps the sign of x. For a cull range of 0 to 100, tile width 32 and x 70, the
        // start is 6 - 32 = -26 and the span is 6.09 tiles, cut to 6 columns below.
        spanX = ((cull.right - cull.left + tileW - 1.0f) / tileW + 2.0f) * tileW;
        x = std::fmod(x - cull.left, tileW) + cull.left - tileW;
    }
    if (tileVertically)
    {
        spanY = ((cull.bottom - cull.top + tileH - 1.0f) / tileH + 2.0f) * tileH;
        y = std::fmod(y - cull.top, tileH) + cull.top - tileH;
    }
    // Clamped as a double, before the cast, so a huge ratio cannot overflow the integer. A
    // direction without tiling has a span of one tile and gives 1.
    const int64_t columns =
        static_cast<int64_t>(std::clamp<double>(spanX / tileW, 0.0, double{kTiledDrawMaxQuads}));
    const int64_t rows =
        static_cast<int64_t>(std::clamp<double>(spanY / tileH, 0.0, double{kTiledDrawMaxQuads}));
    if (columns <= 0 || rows <= 0)
    {
        return true;
    }
    const Colours words = Graphics_GetCornerColours(colour, alpha);
    const float u0 = e->sourceX * row->texelWidth;
    const float v0 = e->sourceY * row->texelHeight;
    const float u1 = (e->sourceX + e->sourceWidth) * row->texelWidth;
    const float v1 = (e->sourceY + e->sourceHeight) * row->texelHeight;
    const float quadW = e->targetWidth * xs;
    const float quadH = e->targetHeight * ys;
    const float z = GR_GetDrawDepth();
    const Point uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    constexpr int order[6] = {0, 1, 2, 2, 3, 0};

    // Counted in vertices and always a multiple of six, so the limit never splits a quad.
    const int64_t total = std::min(rows * columns, kTiledDrawMaxQuads) * 6;
    int64_t written = 0;
    Vertex24* v = nullptr;
    int64_t chunkLeft = 0;
    for (int64_t r = 0; r < rows && written < total; ++r)
    {
        const float top = y + e->targetY * ys + static_cast<float>(r) * tileH;
        for (int64_t c = 0; c < columns && written < total; ++c)
        {
            if (chunkLeft == 0)
            {
                // Fills the batch in blocks no larger than it allows, rounded down to whole quads:
                // a limit of 1000 vertices gives blocks of 996.
                int64_t chunk = std::min<int64_t>(total - written, VertexBatch_GetMaxVerts());
                if (chunk > 6)
                {
                    chunk -= chunk % 6;
                }
                v = static_cast<Vertex24*>(
                    VertexBatch_Alloc(4, row->texture, kVertexFormat24, static_cast<int>(chunk)));
                chunkLeft = chunk;
            }
            // Computed from the column number instead of adding up tile widths, which would let
            // rounding errors grow along the row.
            const float left = x + e->targetX * xs + static_cast<float>(c) * tileW;
            const Point p[4] = {
                {left, top}, {left + quadW, top}, {left + quadW, top + quadH}, {left, top + quadH}};
            for (int i = 0; i < 6; ++i)
            {
                const int k = order[i];
                *v++ = Vertex24{uv[k].x, uv[k].y, words[k], p[k].x, p[k].y, z};
            }
            // Both counters move by whole quads. At chunkLeft 0 the next quad reserves a new
            // block, so v is never used past the block it points into.
            chunkLeft -= 6;
            written += 6;
        }
    }
    return true;
}

bool GR_Texture_AddQuad(CTexture* texture, float x1, float y1, float x2, float y2, float x3,
                        float y3, float x4, float y4, float leftU, float topV, float rightU,
                        float bottomV, uint32_t colour1, uint32_t colour2, uint32_t colour3,
                        uint32_t colour4)
{
    // The colours are complete words with their alpha in the top byte. The texture is passed on
    // without a lookup, so the caller has to supply a live one.
    emitList(texture, Corners{Point{x1, y1}, Point{x2, y2}, Point{x3, y3}, Point{x4, y4}}, leftU,
             topV, rightU, bottomV, {colour1, colour2, colour3, colour4});
    return true;
}

void GR_D3D_CopyTextureToTarget(CTexture* target, int x, int y, CTexture* source, int left, int top,
                                int width, int height)
{
    // The source sizes are divisors below. Of the target only the size is used; no render target
    // is set here, so the caller chooses where the quad goes.
    if (GR_GetDevice() == nullptr || target == nullptr || source == nullptr || source->width <= 0 ||
        source->height <= 0)
    {
        return;
    }
    // Quads already waiting in the batch must be drawn with the old matrices, before these are
    // replaced.
    VertexBatch_Flush();
    Matrix saved[5];
    for (int type = 0; type < 5; ++type)
    {
        GR_D3D_GetMatrix(type, saved[type]);
    }
    Matrix view{};
    Matrix projection{};
    // A view as large as the target makes one unit equal one of its pixels, so x, y, width and
    // height can serve as vertex positions directly.
    GR_BuildView2D(0.0f, 0.0f, static_cast<float>(target->width),
                   static_cast<float>(target->height), 0.0f, view, projection);
    GR_D3D_SetMatrices(nullptr, &view, &projection);

    const float x0 = static_cast<float>(x);
    const float y0 = static_cast<float>(y);
    const float x1 = static_cast<float>(x + width);
    const float y1 = static_cast<float>(y + height);
    // Turns source pixels into fractions of the source: a left of 64 in a width of 256 gives 0.25.
    const float u0 = static_cast<float>(left) / static_cast<float>(source->width);
    const float v0 = static_cast<float>(top) / static_cast<float>(source->height);
    const float u1 = static_cast<float>(left + width) / static_cast<float>(source->width);
    const float v1 = static_cast<float>(top + height) / static_cast<float>(source->height);
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    GR_Texture_AddQuad(source, x0, y0, x1, y0, x1, y1, x0, y1, u0, v0, u1, v1, kWhite, kWhite,
                       kWhite, kWhite);
    // The quad has to leave the batch while the temporary matrices are still set; flushed after
    // the restore, it would be drawn with the saved ones.
    VertexBatch_Flush();

    // All five matrices were read, but only world, view and projection are put back. The stored
    // viewport is then applied again for the draws that follow.
    GR_D3D_SetMatrices(&saved[kMatrixWorld], &saved[kMatrixView], &saved[kMatrixProjection]);
    const IntRect stored = GR_D3D_GetStoredViewport();
    GR_D3D_SetViewport(stored.x, stored.y, stored.width, stored.height);
}

}  // namespace runner
