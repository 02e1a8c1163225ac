// Sprite drawing: frame choice, culling against the view, and the hand-over to the textured
// quads, the nine-slice renderer, or the vector and skeleton renderers.
#include "Files/Sprite/Sprite_Class.h"

#include "Files/Code/GameFormat.h"
#include "Files/Code/ProfilerScope.h"
#include "Files/Code/RuntimeError.h"
#include "Files/Graphics/TexturedQuads.h"
#include "Files/Graphics_API/WinMetro/Viewport.h"
#include "Files/Instance/CInstance.h"
#include "Files/Sprite/NineSlice.h"
#include "Files/Sprite/SkeletonRig.h"
#include "Files/Sprite/SpriteRoomHooks.h"
#include "Platform/Console.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

// Single-precision value, so angles stay in float arithmetic all the way to the quads.
constexpr float kPi = 3.1415927f;
// Every bit set, so no colour channel is reduced. The simple draws pass it as their tint, and
// alpha travels as a separate argument.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Shared by DrawPart, DrawGeneral, DrawPos and DrawTiled, which refuse a nine-slice sprite. Draw,
// the simple and instance draws and DrawStretched hand such a sprite to CSprite_DrawNineSlice
// instead.
const char* const kNineSliceRefused =
    "This function can't be used to draw sprites that have nine-slice drawing enabled";

// Only the textured quads take radians. The vector, nine-slice and skeleton renderers are given
// the angle in degrees, so convert just for the quad calls: 90 becomes about 1.5708.
float Radians(float degrees)
{
    return degrees * kPi / 180.0f;
}

// The view test of a draw at (x, y) with the culling radius r.
bool InView(float x, float y, float r)
{
    // With culling off, each draw passes before the cull rectangle is refreshed or read.
    if (g_spriteCullingOff)
    {
        return true;
    }
    // The refresh has to come before the bounds are read, or the test would use the rectangle of
    // an earlier view.
    GR_UpdateCullRect();
    const CullRect c = GR_GetObjectCullBounds();
    // Tests the square of half-side r around (x, y), edges included. With c.left = 0 and r = 10, a
    // draw at x = -10 still touches the view and passes, while x = -11 goes on to the camera
    // check.
    if (x + r >= c.left && x - r <= c.right && y + r >= c.top && y - r <= c.bottom)
    {
        return true;
    }
    // A camera that is not 2D sees more than the rectangle: the draw is made.
    return g_version2 && SERVICE_FILLED(g_spriteRoomHooks, activeCameraNot2D) &&
           g_spriteRoomHooks.activeCameraNot2D();
}

// The number tells which draw call failed, since the sprite name alone would not. The entry and
// texture paths mostly use different numbers, for example 3 and 4 in DrawInstance. Draw passes 0
// for both, which selects the message without a number. Keep numbers distinct when adding a call.
void ReportFailure(const CSprite& sprite, int number)
{
    const char* name = sprite.name != nullptr ? sprite.name : "<undefined>";
    if (number == 0)
    {
        GetErrorConsole().Output("Error attempting to draw sprite %s\n", name);
    }
    else
    {
        GetErrorConsole().Output("Error attempting to draw sprite (%d) %s\n", number, name);
    }
}

// The frame's texture id for sprites without page entries, -1 when it has none.
int TextureId(const CSprite& sprite, int32_t frame)
{
    // The cast turns a negative frame into a huge index, so one comparison rejects both ends. A
    // texture list shorter than the frame count also gives -1 instead of a read past its end.
    return static_cast<size_t>(frame) < sprite.textures.size() ? sprite.textures[frame] : -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Whole frames
// ---------------------------------------------------------------------------------------------

void CSprite::Draw(float subimage, float x, float y, float xscale, float yscale, float angle,
                   uint32_t colour, float alpha)
{
    const ProfilerSectionScope profiled(kSectionSpriteDraw);
    // Both tests must come before the wrap: Sprite_WrapFrame needs a count above 0, and wrapping
    // would turn a negative subimage into an ordinary frame, hiding the case a sequence sprite has
    // to skip.
    if (frameCount <= 0 || (HasSequence() && subimage < 0))
    {
        return;
    }
    // Floor, not truncation, keeps negative subimages stepping evenly. With 4 frames, 5.7 becomes
    // 5 and then frame 1, while -0.5 becomes -1 and then frame 3.
    const int32_t frame = Sprite_WrapFrame(static_cast<int32_t>(std::floor(subimage)), frameCount);
    if (kind == kSpriteKindSkeleton)
    {
        if (skeleton != nullptr)
        {
            // The skeleton position is worked out from the raw subimage, fraction included, not
            // from the wrapped frame. This branch returns before the view test, so boundingRadius
            // plays no part for skeletons.
            SERVICE_CALL(g_spriteSkeletonHooks, draw, *this,
                         SERVICE_CALL(g_spriteSkeletonHooks, framePosition, *this, subimage), x, y,
                         xscale, yscale, angle, colour, alpha);
        }
        return;
    }
    // The radius is measured from the origin, which lands on (x, y), so the circle holds at any
    // angle. Absolute values matter for mirrored draws: radius 20 with scales -3 and 1 gives 60,
    // where the plain maximum would give only 20.
    if (!InView(
            x, y,
            static_cast<float>(boundingRadius) * std::max(std::fabs(xscale), std::fabs(yscale))))
    {
        return;
    }
    if (kind == kSpriteKindVector)
    {
        DrawVector(frame, static_cast<float>(originX), static_cast<float>(originY), x, y, xscale,
                   yscale, angle, colour, alpha);
        return;
    }
    if (NineSliceEnabled())
    {
        // The nine-slice renderer takes a target size, not scales: a 64-wide sprite at xscale 2 is
        // asked for at 128, and a negative scale gives a negative size. The last argument is true
        // only in DrawStretched, the draw that ignores the origin.
        CSprite_DrawNineSlice(*this, x, y, static_cast<float>(width) * xscale,
                              static_cast<float>(height) * yscale, angle, colour, alpha, frame,
                              false);
        return;
    }
    const auto ox = static_cast<float>(originX);
    const auto oy = static_cast<float>(originY);
    // Page entries take precedence over texture ids. The frame is already wrapped, as
    // GetFrameEntry requires. A refused draw ends as a console line and the caller is not told.
    const bool drawn = HasFrameEntries()
                           ? GR_Texture_DrawEntry(GetFrameEntry(frame), ox, oy, x, y, xscale,
                                                  yscale, Radians(angle), colour, alpha)
                           : GR_Texture_Draw(TextureId(*this, frame), ox, oy, x, y, xscale, yscale,
                                             Radians(angle), colour, alpha);
    if (!drawn)
    {
        ReportFailure(*this, 0);
    }
}

namespace
{

// The simple draw of a frame at (x, y): unscaled, untinted, with the draw alpha.
void DrawFrameSimple(CSprite& sprite, int32_t frame, float x, float y, int entryFailure,
                     int textureFailure)
{
    if (sprite.kind == kSpriteKindVector)
    {
        sprite.DrawVector(frame, static_cast<float>(sprite.originX),
                          static_cast<float>(sprite.originY), x, y, 1, 1, 0, kWhite, 1);
        return;
    }
    // Both callers deal with skeletons before they get here, so this stops any other non-bitmap
    // kind from reaching the quads.
    if (sprite.kind != kSpriteKindBitmap)
    {
        return;
    }
    if (sprite.NineSliceEnabled())
    {
        CSprite_DrawNineSlice(sprite, x, y, static_cast<float>(sprite.width),
                              static_cast<float>(sprite.height), 0, kWhite, 1, frame, false);
        return;
    }
    // The simple quads take the frame's top-left corner and no origin, so the origin is subtracted
    // here: x = 100 with originX = 16 puts the left edge at 84.
    const float left = x - static_cast<float>(sprite.originX);
    const float top = y - static_cast<float>(sprite.originY);
    if (sprite.HasFrameEntries())
    {
        if (!GR_Texture_DrawEntrySimple(sprite.GetFrameEntry(frame), left, top))
        {
            ReportFailure(sprite, entryFailure);
        }
    }
    else if (!GR_Texture_DrawSimple(TextureId(sprite, frame), left, top))
    {
        ReportFailure(sprite, textureFailure);
    }
}

}  // namespace

void CSprite::DrawSimple(int32_t subimage, float x, float y)
{
    const ProfilerSectionScope profiled(kSectionSpriteDrawSimple);
    if (frameCount <= 0 || (HasSequence() && subimage < 0))
    {
        return;
    }
    const int32_t frame = Sprite_WrapFrame(subimage, frameCount);
    if (kind == kSpriteKindSkeleton)
    {
        if (skeleton != nullptr)
        {
            // The wrapped frame is passed on directly as the position, without the framePosition
            // call that Draw makes.
            SERVICE_CALL(g_spriteSkeletonHooks, draw, *this, static_cast<float>(frame), x, y, 1, 1,
                         0, kWhite, 1);
        }
        return;
    }
    if (!InView(x, y, static_cast<float>(boundingRadius)))
    {
        return;
    }
    // The failure numbers go in as entry first, texture second: 7 means the page-entry draw
    // failed, 6 the texture draw.
    DrawFrameSimple(*this, frame, x, y, 7, 6);
}

void CSprite::DrawInstance(CInstance* instance)
{
    const ProfilerSectionScope profiled(kSectionSpriteDraw);
    // Unlike Draw, there is no sequence test here, so a negative image index is wrapped even for a
    // sprite that carries a sequence.
    if (instance == nullptr || frameCount <= 0)
    {
        return;
    }
    // Truncation goes towards zero, so an image index of -0.5 shows frame 0, where Draw's floor
    // would pick the last frame. Swapping one for the other changes which frame appears for
    // negative indices.
    const auto whole = static_cast<int32_t>(std::trunc(instance->GetImageIndex()));
    const int32_t frame = Sprite_WrapFrame(whole, frameCount);
    if (kind == kSpriteKindSkeleton)
    {
        if (skeleton != nullptr)
        {
            // The instance itself is handed over, and the frame computed above is not used on this
            // path.
            SERVICE_CALL(g_spriteSkeletonHooks, drawForInstance, *this, instance, instance->xScale,
                         instance->yScale, instance->angle, instance->blend, instance->alpha);
        }
        return;
    }
    const float x = instance->x;
    const float y = instance->y;
    const float xs = instance->xScale;
    const float ys = instance->yScale;
    if (!InView(x, y, static_cast<float>(boundingRadius) * std::max(std::fabs(xs), std::fabs(ys))))
    {
        return;
    }
    if (kind == kSpriteKindVector)
    {
        DrawVector(frame, static_cast<float>(originX), static_cast<float>(originY), x, y, xs, ys,
                   instance->angle, instance->blend, instance->alpha);
        return;
    }
    if (NineSliceEnabled())
    {
        CSprite_DrawNineSlice(*this, x, y, static_cast<float>(width) * xs,
                              static_cast<float>(height) * ys, instance->angle, instance->blend,
                              instance->alpha, frame, false);
        return;
    }
    const auto ox = static_cast<float>(originX);
    const auto oy = static_cast<float>(originY);
    // Converted only after the vector and nine-slice branches, which take the instance's angle in
    // degrees.
    const float angle = Radians(instance->angle);
    if (HasFrameEntries())
    {
        if (!GR_Texture_DrawEntry(GetFrameEntry(frame), ox, oy, x, y, xs, ys, angle,
                                  instance->blend, instance->alpha))
        {
            ReportFailure(*this, 3);
        }
    }
    else if (!GR_Texture_Draw(TextureId(*this, frame), ox, oy, x, y, xs, ys, angle, instance->blend,
                              instance->alpha))
    {
        ReportFailure(*this, 4);
    }
}

void CSprite::DrawInstanceSimple(CInstance* instance)
{
    const ProfilerSectionScope profiled(kSectionSpriteDrawSimple);
    if (instance == nullptr || frameCount <= 0)
    {
        return;
    }
    const auto whole = static_cast<int32_t>(std::trunc(instance->GetImageIndex()));
    const int32_t frame = Sprite_WrapFrame(whole, frameCount);
    if (kind == kSpriteKindSkeleton)
    {
        if (skeleton != nullptr)
        {
            // The instance is still passed, but scale 1, angle 0, white and alpha 1 replace its
            // own transform and blend.
            SERVICE_CALL(g_spriteSkeletonHooks, drawForInstance, *this, instance, 1, 1, 0, kWhite,
                         1);
        }
        return;
    }
    if (!InView(instance->x, instance->y, static_cast<float>(boundingRadius)))
    {
        return;
    }
    // DrawFrameSimple reports 9 for a failed page-entry draw and 8 for a failed texture draw,
    // which sets these apart from DrawSimple's 7 and 6.
    DrawFrameSimple(*this, frame, instance->x, instance->y, 9, 8);
}

void CSprite::DrawStretched(int32_t subimage, float x, float y, float w, float h, uint32_t colour,
                            float alpha)
{
    // The sprite's width and height are divisors below, so zero must be turned away here. A target
    // size of zero or less draws nothing, which means this call cannot mirror a frame. No view
    // test follows.
    if (frameCount <= 0 || (HasSequence() && subimage < 0) || w <= 0 || h <= 0 || width <= 0 ||
        height <= 0 || kind == kSpriteKindSkeleton)
    {
        return;
    }
    const int32_t frame = Sprite_WrapFrame(subimage, frameCount);
    if (kind == kSpriteKindVector)
    {
        // An origin of 0, 0 makes (x, y) the top-left corner. The size becomes a scale: w = 96 on
        // a sprite 32 wide gives 3.
        DrawVector(frame, 0, 0, x, y, w / static_cast<float>(width), h / static_cast<float>(height),
                   0, colour, alpha);
        return;
    }
    if (NineSliceEnabled())
    {
        CSprite_DrawNineSlice(*this, x, y, w, h, 0, colour, alpha, frame, true);
        return;
    }
    const float xs = w / static_cast<float>(width);
    const float ys = h / static_cast<float>(height);
    if (HasFrameEntries())
    {
        if (!GR_Texture_DrawEntry(GetFrameEntry(frame), 0, 0, x, y, xs, ys, 0, colour, alpha))
        {
            ReportFailure(*this, 10);
        }
    }
    else if (!GR_Texture_Draw(TextureId(*this, frame), 0, 0, x, y, xs, ys, 0, colour, alpha))
    {
        ReportFailure(*this, 11);
    }
}

// ---------------------------------------------------------------------------------------------
// Parts, corners and tiles
// ---------------------------------------------------------------------------------------------

void CSprite::DrawPart(int32_t subimage, float left, float top, float w, float h, float x, float y,
                       float xscale, float yscale, uint32_t colour, float alpha)
{
    // The kind is checked before nine-slice, so a vector or skeleton sprite returns quietly and
    // never reaches the script error.
    if (frameCount <= 0 || (HasSequence() && subimage < 0) || kind != kSpriteKindBitmap)
    {
        return;
    }
    if (NineSliceEnabled())
    {
        ReportRuntimeError("%s", kNineSliceRefused);
        return;
    }
    const int32_t frame = Sprite_WrapFrame(subimage, frameCount);
    if (HasFrameEntries())
    {
        if (!GR_Texture_DrawEntryPart(GetFrameEntry(frame), left, top, w, h, x, y, xscale, yscale,
                                      0, colour, alpha))
        {
            ReportFailure(*this, 12);
        }
    }
    else if (!GR_Texture_DrawPart(TextureId(*this, frame), left, top, w, h, x, y, xscale, yscale, 0,
                                  colour, alpha))
    {
        ReportFailure(*this, 13);
    }
}

void CSprite::DrawGeneral(int32_t subimage, float left, float top, float w, float h, float x,
                          float y, float xscale, float yscale, float angle, uint32_t colour1,
                          uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha)
{
    if (frameCount <= 0 || (HasSequence() && subimage < 0) || kind != kSpriteKindBitmap)
    {
        return;
    }
    // The part's centre under its own scales, and half its diagonal at the larger scale: a
    // mirrored part is tested around its mirrored centre with the same square.
    const float a = Radians(angle);
    // These halves keep the sign of the scales, so a mirrored part has its centre on the other
    // side of (x, y).
    const float hw = w / 2 * xscale;
    const float hh = h / 2 * yscale;
    // Turns the half-size vector counter-clockwise with y growing downwards. A 40 x 20 part at
    // scale 1 and 90 degrees has hw = 20 and hh = 10, so its centre is at (x + 10, y - 20).
    const float cx = x + std::cos(a) * hw + std::sin(a) * hh;
    const float cy = y - (std::sin(a) * hw - std::cos(a) * hh);
    // For a 30 x 40 part at scales 2 and 1 the diagonal is 50, and 50 * 2 / 2 gives a radius of
    // 50.
    const float radius =
        std::sqrt(w * w + h * h) * std::max(std::fabs(xscale), std::fabs(yscale)) / 2;
    // Comes before the nine-slice check, so a call culled here returns without raising the script
    // error.
    if (!InView(cx, cy, radius))
    {
        return;
    }
    if (NineSliceEnabled())
    {
        ReportRuntimeError("%s", kNineSliceRefused);
        return;
    }
    const int32_t frame = Sprite_WrapFrame(subimage, frameCount);
    if (HasFrameEntries())
    {
        if (!GR_Texture_DrawEntryGeneral(GetFrameEntry(frame), left, top, w, h, x, y, xscale,
                                         yscale, a, colour1, colour2, colour3, colour4, alpha))
        {
            ReportFailure(*this, 14);
        }
    }
    else if (!GR_Texture_DrawGeneral(TextureId(*this, frame), left, top, w, h, x, y, xscale, yscale,
                                     a, colour1, colour2, colour3, colour4, alpha))
    {
        ReportFailure(*this, 15);
    }
}

void CSprite::DrawPos(int32_t subimage, float x1, float y1, float x2, float y2, float x3, float y3,
                      float x4, float y4, uint32_t colour, float alpha)
{
    if (frameCount <= 0 || (HasSequence() && subimage < 0))
    {
        return;
    }
    if (NineSliceEnabled())
    {
        ReportRuntimeError("%s", kNineSliceRefused);
        return;
    }
    // Corner drawing has no texture-id path: a sprite without page entries, vector and skeleton
    // sprites included when they have none, returns here with no console report.
    if (!HasFrameEntries())
    {
        return;
    }
    const int32_t frame = Sprite_WrapFrame(subimage, frameCount);
    // The four corners fully place the frame, so origin, scale and angle are not passed.
    if (!GR_Texture_DrawEntryPos(GetFrameEntry(frame), x1, y1, x2, y2, x3, y3, x4, y4, colour,
                                 alpha))
    {
        ReportFailure(*this, 5);
    }
}

void CSprite::DrawTiled(int32_t subimage, float x, float y, float xscale, float yscale,
                        bool tileHorizontally, bool tileVertically, float areaLeft, float areaTop,
                        float areaWidth, float areaHeight, uint32_t colour, float alpha)
{
    if (frameCount <= 0 || (HasSequence() && subimage < 0))
    {
        return;
    }
    // Checked ahead of the kind, so a vector sprite with nine-slice enabled is refused too, not
    // tiled.
    if (NineSliceEnabled())
    {
        ReportRuntimeError("%s", kNineSliceRefused);
        return;
    }
    const int32_t frame = Sprite_WrapFrame(subimage, frameCount);
    if (kind == kSpriteKindVector)
    {
        DrawVectorTiled(frame, x, y, xscale, yscale, tileHorizontally, tileVertically, areaLeft,
                        areaTop, areaWidth, areaHeight, colour, alpha);
        return;
    }
    if (kind != kSpriteKindBitmap)
    {
        return;
    }
    const auto ox = static_cast<float>(originX);
    const auto oy = static_cast<float>(originY);
    if (HasFrameEntries())
    {
        // There is no view test in this method: a circle around (x, y) covers one copy only and
        // says nothing about where the repeats fall.
        if (!GR_Texture_DrawEntryTiled(GetFrameEntry(frame), ox, oy, x, y, xscale, yscale,
                                       tileHorizontally, tileVertically, areaLeft, areaTop,
                                       areaWidth, areaHeight, colour, alpha))
        {
            ReportFailure(*this, 16);
        }
    }
    else if (!GR_Texture_DrawTiled(TextureId(*this, frame), ox, oy, x, y, xscale, yscale,
                                   tileHorizontally, tileVertically, areaLeft, areaTop, areaWidth,
                                   areaHeight, colour, alpha))
    {
        ReportFailure(*this, 17);
    }
}

}  // namespace runner
