// The glyph emitters of CFontKF: each draws one zero-terminated code-point line from the pen,
// one textured quad per glyph straight into the vertex batch, or one sprite frame per glyph for
// sprite fonts.
#include "Files/Font/Font_Class.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics/WindowViews.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace runner
{

namespace
{

constexpr float kPi = 3.1415927f;

// What a font's glyphs are drawn from: a texture with its texel size and the origin of the
// glyph coordinates on it, or a sprite.
struct GlyphSource
{
    // At most one of texture and sprite is set; SourceOf leaves both null when the font has
    // nothing to draw from.
    CTexture* texture = nullptr;
    float texelWidth = 0;
    float texelHeight = 0;
    float originX = 0;
    float originY = 0;
    CSprite* sprite = nullptr;

    bool None() const { return texture == nullptr && sprite == nullptr; }
};

// Tries the sprite first, then the page entry, then the TrueType texture. Glyph x and y count from
// the page entry's corner, so its source position becomes the origin; for a TrueType font the
// origin stays 0 and they count from the corner of the texture itself.
GlyphSource SourceOf(CFontKF& font)
{
    GlyphSource s;
    if (font.spriteIndex >= 0)
    {
        s.sprite = Sprite_Get(font.spriteIndex);
        if (s.sprite != nullptr)
        {
            return s;
        }
    }
    int id = -1;
    if (TexturePageEntry* e = font.GetPageEntry())
    {
        id = e->texture;
        s.originX = e->sourceX;
        s.originY = e->sourceY;
    }
    else if (font.IsTrueType())
    {
        id = font.texture;
    }
    const TextureEntry* row = GR_Texture_GetEntry(id);
    if (row != nullptr && row->texture != nullptr)
    {
        s.texture = row->texture;
        s.texelWidth = row->texelWidth;
        s.texelHeight = row->texelHeight;
    }
    return s;
}

// The texture rectangle of a glyph with its one-texel border, widened by e on every side.
struct GlyphUv
{
    float u0, v0, u1, v1;
};

GlyphUv UvOf(const GlyphSource& s, const FontGlyph& g, float e)
{
    // With origin 100, x 10, w 8 and e 0.5 the rectangle runs from texel 108.5 to 119.5: 8 texels
    // of glyph, with 1 of border and 0.5 of widening on each side. The quads are widened by the
    // same e, so at scale 1 texels and pixels stay in step.
    return {(s.originX + g.x - 1 - e) * s.texelWidth, (s.originY + g.y - 1 - e) * s.texelHeight,
            (s.originX + g.x + g.w + 1 + e) * s.texelWidth,
            (s.originY + g.y + g.h + 1 + e) * s.texelHeight};
}

// The line's width in whole pixels, each step truncated, as the four-colour forms spread their
// colours over it.
float WholePixelWidth(CFontKF& font, const uint32_t* line, float xscale)
{
    // Two steps of 7 at scale 1.5 give 10.5, cut to 10, then 20.5, cut to 20, where the plain sum
    // is 21. Kerning is not counted, and a character without a glyph adds 0.
    int32_t w = 0;
    for (const uint32_t* c = line; *c != 0; ++c)
    {
        w = static_cast<int32_t>(static_cast<float>(font.GetAdvance(*c)) * xscale +
                                 static_cast<float>(w));
    }
    return static_cast<float>(w);
}

// The corner colours TL, TR, BR, BL of a glyph covering the fractions f0..f1 of the line.
std::array<uint32_t, 4> MergedCorners(uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float f0,
                                      float f1, float alpha)
{
    // The merged colours lose their own top byte and take the line's alpha instead. c1 to c2 runs
    // along the top edge and c4 to c3 along the bottom, so f0 gives the left corners and f1 the
    // right ones.
    const uint32_t a = AlphaByte(alpha) << 24;
    std::array<uint32_t, 4> out = {
        (GR_Colour_Merge(c1, c2, f0) & 0xFFFFFF) | a, (GR_Colour_Merge(c1, c2, f1) & 0xFFFFFF) | a,
        (GR_Colour_Merge(c4, c3, f1) & 0xFFFFFF) | a, (GR_Colour_Merge(c4, c3, f0) & 0xFFFFFF) | a};
    // Bits 0 and 16 of each colour are overwritten to tell the corners apart: neither is set for
    // TL, bit 0 for TR, bit 16 for BR and both for BL.
    if (GR_GetCornerIdFlag())
    {
        out[0] &= ~0x10001u;
        out[1] = (out[1] & ~0x10000u) | 0x1u;
        out[2] = (out[2] & ~0x1u) | 0x10000u;
        out[3] |= 0x10001u;
    }
    return out;
}

// p holds x, y pairs in the order TL, TR, BR, BL, which is also the order of c. The texture
// rectangle stays upright; a turned glyph is turned by its positions alone.
void AddQuad(const GlyphSource& s, const std::array<float, 8>& p, const GlyphUv& uv,
             const std::array<uint32_t, 4>& c)
{
    GR_Texture_AddQuad(s.texture, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], uv.u0, uv.v0,
                       uv.u1, uv.v1, c[0], c[1], c[2], c[3]);
}

// The kerning amount between the previous glyph and this one, 0 without a pair.
float KerningOf(const FontGlyph* previous, const FontGlyph& glyph)
{
    if (previous == nullptr || glyph.kerning.empty())
    {
        return 0;
    }
    // The lookup uses the character of the record drawn before, not the one in the line, so a
    // missing character drawn as U+25AF kerns as U+25AF.
    const KerningPair* pair = CFontKF::FindKerning(previous->character, glyph);
    return pair != nullptr ? pair->amount : 0;
}

}  // namespace

void CFontKF::Draw(float x, float y, const uint32_t* line, uint32_t colour, float alpha)
{
    EmitLine(x, y - static_cast<float>(ascenderOffset) * scaleY, line, colour, alpha, 0, 0);
}

void CFontKF::DrawSpaced(float x, float y, const uint32_t* line, uint32_t colour, float alpha,
                         float characterSpacing, float wordSpacing)
{
    // With y 100, lineHeight 20, ascender 15, ascenderOffset 2 and scaleY 1 the line's top is 103,
    // where Draw puts it at 98.
    EmitLine(x, y + static_cast<float>(lineHeight - ascender - ascenderOffset) * scaleY, line,
             colour, alpha, characterSpacing, wordSpacing);
}

void CFontKF::EmitLine(float x, float lineY, const uint32_t* line, uint32_t colour, float alpha,
                       float characterSpacing, float wordSpacing)
{
    const GlyphSource s = SourceOf(*this);
    if (s.None() || line == nullptr)
    {
        return;
    }
    const float sx = scaleX;
    const float sy = scaleY;
    const float e = texelExpansion;
    const std::array<uint32_t, 4> corners = Graphics_GetCornerColours(colour, alpha);
    float pen = x;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* c = line; *c != 0; ++c)
    {
        // Fetched before UvOf reads the rectangle, because this call may be what renders a
        // TrueType glyph into the cache.
        const FontGlyph* g = GetGlyph(*c);
        if (g != nullptr)
        {
            if (s.sprite != nullptr)
            {
                // In a sprite font's record w is the frame to draw, not a width. A space draws
                // nothing and only moves the pen.
                if (g->character != 32)
                {
                    s.sprite->Draw(g->w, pen + g->offset * sx, lineY, sx, sy, 0, colour, alpha);
                }
                pen += g->shift * sx;
            }
            else
            {
                pen += KerningOf(previous, *g) * sx;
                // The border's 1 pixel is not scaled here, while the w + 2 texels are. At sx 2
                // with w 8 and e 0.5 the quad is 21 pixels wide and starts 1.5 pixels left of the
                // scaled offset.
                const float left = pen + g->offset * sx - 1 - e;
                const float right = pen + g->offset * sx - 1 + e + (g->w + 2) * sx;
                const float top = lineY - 1 - e;
                const float bottom = lineY - 1 + e + (g->h + 2) * sy;
                AddQuad(s, {left, top, right, top, right, bottom, left, bottom}, UvOf(s, *g, e),
                        corners);
                pen += g->shift * sx;
            }
        }
        // Set even when g is null, so a character with no glyph at all breaks the kerning chain.
        // The three other emitters skip such a character and kern across it.
        previous = g;
        // Spacing is in unscaled pixels, is added for characters without a glyph as well, and has
        // no effect on sprite fonts. A space with shift 4, characterSpacing 2 and wordSpacing 5
        // moves the pen by 11 at scale 1.
        if (s.sprite == nullptr)
        {
            pen += characterSpacing;
            if (*c == 32)
            {
                pen += wordSpacing;
            }
        }
    }
}

void CFontKF::DrawColour(float x, float y, const uint32_t* line, uint32_t c1, uint32_t c2,
                         uint32_t c3, uint32_t c4, float alpha)
{
    const GlyphSource s = SourceOf(*this);
    // Must come before WholePixelWidth, which reads the line without testing it for null.
    if (s.None() || line == nullptr)
    {
        return;
    }
    // TrueType glyphs are laid out at scale 1.
    const float sx = IsTrueType() ? 1.0f : scaleX;
    const float sy = IsTrueType() ? 1.0f : scaleY;
    const float lineY = y - static_cast<float>(ascenderOffset) * sy;
    // Measured with the same scale as the glyph steps below; with another one the colours would
    // not end where the line does.
    const float width = WholePixelWidth(*this, line, sx);
    float pen = x;
    int32_t covered = 0;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* c = line; *c != 0; ++c)
    {
        const FontGlyph* g = GetGlyph(*c);
        if (g == nullptr)
        {
            continue;
        }
        const float advance = g->shift * sx;
        // Two glyphs of 8 and 12 pixels give a width of 20 and the fractions 0 to 0.4 and 0.4 to
        // 1. A line whose width comes to 0 uses 0 for both, which avoids the division.
        const float f0 = width > 0 ? static_cast<float>(covered) / width : 0;
        const float f1 = width > 0 ? (static_cast<float>(covered) + advance) / width : 0;
        if (s.sprite != nullptr)
        {
            if (g->character != 32)
            {
                const CSprite& sprite = *s.sprite;
                s.sprite->DrawGeneral(g->w, 0, 0, static_cast<float>(sprite.width),
                                      static_cast<float>(sprite.height), pen + g->offset * sx,
                                      lineY, sx, sy, 0, GR_Colour_Merge(c1, c2, f0),
                                      GR_Colour_Merge(c1, c2, f1), GR_Colour_Merge(c4, c3, f1),
                                      GR_Colour_Merge(c4, c3, f0), alpha);
            }
        }
        else
        {
            pen += KerningOf(previous, *g) * sx;
            const float left = pen + g->offset * sx - 1;
            const float right = left + (g->w + 2) * sx;
            const float top = lineY - 1;
            const float bottom = top + (g->h + 2) * sy;
            AddQuad(s, {left, top, right, top, right, bottom, left, bottom}, UvOf(s, *g, 0),
                    MergedCorners(c1, c2, c3, c4, f0, f1, alpha));
        }
        pen += advance;
        // Truncated the way WholePixelWidth does it, so the count after the last glyph equals
        // width. Kerning moves the pen but not this count.
        covered = static_cast<int32_t>(static_cast<float>(covered) + advance);
        previous = g;
    }
}

// Scales by the arguments and not by the font's scaleX and scaleY. The angle is in degrees, and a
// positive one turns the line counter-clockwise, since the pen's y falls as it advances.
void CFontKF::DrawTransformed(float x, float y, const uint32_t* line, float xscale, float yscale,
                              float angle, uint32_t colour, float alpha)
{
    const std::array<uint32_t, 4> corners = Graphics_GetCornerColours(colour, alpha);
    const GlyphSource s = SourceOf(*this);
    if (s.None() || line == nullptr)
    {
        return;
    }
    const float X = xscale;
    const float Y = yscale;
    const float e = texelExpansion;
    const float r = angle * kPi / 180.0f;
    const float sn = std::sin(r);
    const float cs = std::cos(r);
    // Below a thousandth of a degree the pen and the quads use exactly 1 and 0 in place of cs and
    // sn, so rounding cannot tilt straight text.
    const bool turned = std::fabs(angle) >= 0.001f;
    // The pen moves along the right vector; the line's top is raised along the down vector.
    float penX = x - static_cast<float>(ascenderOffset) * Y * (turned ? sn : 0.0f);
    // At 90 degrees the down vector is (1, 0): an ascenderOffset of 4 at scale 1 moves the start 4
    // pixels left and leaves y alone.
    float penY = y - static_cast<float>(ascenderOffset) * Y * (turned ? cs : 1.0f);
    const FontGlyph* previous = nullptr;
    for (const uint32_t* c = line; *c != 0; ++c)
    {
        const FontGlyph* g = GetGlyph(*c);
        if (g == nullptr)
        {
            continue;
        }
        float step = 0;
        if (s.sprite != nullptr)
        {
            if (g->character != 32)
            {
                const float along = g->offset * X;
                s.sprite->Draw(g->w, penX + along * cs, penY - along * sn, X, Y, angle, colour,
                               alpha);
            }
        }
        else
        {
            step += KerningOf(previous, *g) * X;
            penX += step * (turned ? cs : 1.0f);
            penY -= step * (turned ? sn : 0.0f);
            // The quad relative to the pen before turning; the expansion stays along the
            // screen axes.
            const float left = (g->offset - 1) * X;
            const float right = left + (g->w + 2) * X;
            const float top = -Y;
            const float bottom = top + (g->h + 2) * Y;
            auto at = [&](float a, float b, float ex, float ey) {
                if (!turned)
                {
                    return std::array<float, 2>{penX + a + ex, penY + b + ey};
                }
                // a runs along the right vector (cs, -sn) and b along the down vector (sn, cs). At
                // 90 degrees the point a 10, b 0 lands 10 pixels above the pen.
                return std::array<float, 2>{penX + a * cs + b * sn + ex,
                                            penY - a * sn + b * cs + ey};
            };
            const auto tl = at(left, top, -e, -e);
            const auto tr = at(right, top, e, -e);
            const auto br = at(right, bottom, e, e);
            const auto bl = at(left, bottom, -e, e);
            AddQuad(s, {tl[0], tl[1], tr[0], tr[1], br[0], br[1], bl[0], bl[1]}, UvOf(s, *g, e),
                    corners);
        }
        const float advance = g->shift * X;
        penX += advance * (turned ? cs : 1.0f);
        penY -= advance * (turned ? sn : 0.0f);
        previous = g;
    }
}

// Joins the placing of DrawTransformed with the line-wide colours of DrawColour. Sine and cosine
// are used at every angle, with no shortcut for upright text, and the quads get no texel
// expansion.
void CFontKF::DrawTransformedColour(float x, float y, const uint32_t* line, float xscale,
                                    float yscale, float angle, uint32_t c1, uint32_t c2,
                                    uint32_t c3, uint32_t c4, float alpha)
{
    const GlyphSource s = SourceOf(*this);
    if (s.None() || line == nullptr)
    {
        return;
    }
    const float X = xscale;
    const float Y = yscale;
    const float r = angle * kPi / 180.0f;
    const float sn = std::sin(r);
    const float cs = std::cos(r);
    float penX = x - static_cast<float>(ascenderOffset) * Y * sn;
    float penY = y - static_cast<float>(ascenderOffset) * Y * cs;
    // Taken along the unturned line, so the colours follow the text as it turns.
    const float width = WholePixelWidth(*this, line, X);
    int32_t covered = 0;
    const FontGlyph* previous = nullptr;
    for (const uint32_t* c = line; *c != 0; ++c)
    {
        const FontGlyph* g = GetGlyph(*c);
        if (g == nullptr)
        {
            continue;
        }
        const float advance = g->shift * X;
        const float f0 = width > 0 ? static_cast<float>(covered) / width : 0;
        const float f1 = width > 0 ? (static_cast<float>(covered) + advance) / width : 0;
        if (s.sprite != nullptr)
        {
            if (g->character != 32)
            {
                const float along = g->offset * X;
                s.sprite->DrawGeneral(g->w, 0, 0, static_cast<float>(s.sprite->width),
                                      static_cast<float>(s.sprite->height), penX + along * cs,
                                      penY - along * sn, X, Y, angle, GR_Colour_Merge(c1, c2, f0),
                                      GR_Colour_Merge(c1, c2, f1), GR_Colour_Merge(c4, c3, f1),
                                      GR_Colour_Merge(c4, c3, f0), alpha);
            }
        }
        else
        {
            const float kern = KerningOf(previous, *g) * X;
            penX += kern * cs;
            penY -= kern * sn;
            const float left = (g->offset - 1) * X;
            const float right = left + (g->w + 2) * X;
            const float top = -Y;
            const float bottom = top + (g->h + 2) * Y;
            auto at = [&](float a, float b) {
                return std::array<float, 2>{penX + a * cs + b * sn, penY - a * sn + b * cs};
            };
            const auto tl = at(left, top);
            const auto tr = at(right, top);
            const auto br = at(right, bottom);
            const auto bl = at(left, bottom);
            AddQuad(s, {tl[0], tl[1], tr[0], tr[1], br[0], br[1], bl[0], bl[1]}, UvOf(s, *g, 0),
                    MergedCorners(c1, c2, c3, c4, f0, f1, alpha));
        }
        penX += advance * cs;
        penY -= advance * sn;
        // Kept in whole pixels like width, while the pen keeps its fractions.
        covered = static_cast<int32_t>(static_cast<float>(covered) + advance);
        previous = g;
    }
}

}  // namespace runner
