// Collision masks, bounding boxes and the per-pixel collision tests of a sprite.
//
// A mask is one byte per frame pixel, row by row, 1 = solid. Masks of data-file sprites are
// unpacked from the SPRT entry's 1-bit masks on first use; run-time sprites build theirs from
// their frame bitmaps. A sprite without masks is solid over its whole frame.
#include "Files/Sprite/Sprite_Class.h"

#include "Files/Code/ProfilerScope.h"
#include "Files/Code/RValue.h"
#include "Files/Graphics/TexturePageEntry.h"
#include "Files/Sprite/NineSlice.h"

#include <algorithm>
#include <cmath>

namespace runner
{

namespace
{

constexpr float kPi = 3.1415927f;
// In degrees, like SpritePlacement::angle; smaller turns count as none in SolidAt.
constexpr float kUnitAngle = 0.0001f;

// Counts unpacking runs that did work; nothing here lowers it.
int32_t g_unpackedCount = 0;

// The opaque bounds (alpha above the threshold) of a bitmap; false when no pixel qualifies.
bool FindOpaqueBounds(const CBitmap32& bitmap, uint32_t threshold, int32_t& minX, int32_t& minY,
                      int32_t& maxX, int32_t& maxY)
{
    // The bounds start inverted, so the first pixel that qualifies sets all four, and maxX stays
    // -1 when none does. After a false result the outputs hold these start values and must not be
    // used as a box.
    minX = bitmap.width;
    minY = bitmap.height;
    maxX = -1;
    maxY = -1;
    for (int32_t y = 0; y < bitmap.height; ++y)
    {
        for (int32_t x = 0; x < bitmap.width; ++x)
        {
            if (bitmap.Alpha(x, y) > threshold)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    return maxX >= 0;
}

// Compares in double with the engine's g_mathEpsilon, both ends included. The
// sprite-against-sprite tests use it where SolidAt compares scales with exactly 1.
bool WithinEpsilon(float value, float centre)
{
    const double eps = g_mathEpsilon;
    return value >= centre - eps && value <= centre + eps;
}

}  // namespace

int32_t Sprite_UnpackedCount()
{
    return g_unpackedCount;
}

// ---------------------------------------------------------------------------------------------
// Masks
// ---------------------------------------------------------------------------------------------

void CSprite::UnpackMasks()
{
    // Does nothing once the masks are owned, so each collision test can call it first at little
    // cost. A sprite without packed masks or with an empty frame is left as it is.
    if (masksOwned || packedMaskCount <= 0 || packedMasks.empty() || width <= 0 || height <= 0)
    {
        return;
    }
    // True when there is one mask for each frame; otherwise FrameMask wraps the frame number into
    // the masks there are.
    masksPerFrame = packedMaskCount == frameCount;
    // Packed rows start on a whole byte: a width of 10 gives (10 + 7) / 8 = 2 bytes, the last 6
    // bits being padding. packedMasks has to hold packedMaskCount times packedSize bytes, as the
    // reads below do not test its length.
    const size_t rowBytes = (static_cast<size_t>(width) + 7) / 8;
    const size_t packedSize = rowBytes * static_cast<size_t>(height);
    masks.assign(static_cast<size_t>(packedMaskCount), {});
    for (size_t m = 0; m < masks.size(); ++m)
    {
        std::vector<uint8_t>& mask = masks[m];
        mask.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        const std::byte* rows = packedMasks.data() + m * packedSize;
        for (int32_t y = 0; y < height; ++y)
        {
            for (int32_t x = 0; x < width; ++x)
            {
                const auto bits = static_cast<uint8_t>(rows[size_t(y) * rowBytes + size_t(x) / 8]);
                // The leftmost pixel is the highest bit. For x = 10 the byte is 10 / 8 = 1 and the
                // shift is 7 - 2 = 5.
                mask[size_t(y) * width + x] = (bits >> (7 - (x & 7))) & 1;
            }
        }
    }
    masksOwned = true;
    ++g_unpackedCount;
}

void CSprite::BuildPixelMasks()
{
    // Runs before the test, so a sprite that does not qualify ends without unpacked masks and is
    // then not tested per pixel.
    FreeMasks();
    if (!precise || !transparent || frameCount <= 0 || kind != kSpriteKindBitmap || !OwnsFrames())
    {
        return;
    }
    for (const CBitmap32& bitmap : frameBitmaps)
    {
        std::vector<uint8_t> mask;
        // Tolerance 0 makes a pixel solid as soon as its alpha is not zero.
        BuildMask(nullptr, mask, bitmap, kMaskPrecise, 0);
        masks.push_back(std::move(mask));
    }
    masksOwned = true;
}

// Fills target with one frame's mask at the sprite's size, not the bitmap's. The shape kinds
// ignore the frame's pixels and draw inside the current bounding box, so the box has to be set
// first. A kind outside the known ones leaves the mask empty, apart from what shared adds.
void CSprite::BuildMask(const std::vector<uint8_t>* shared, std::vector<uint8_t>& target,
                        const CBitmap32& frame, int32_t maskKind, uint32_t tolerance) const
{
    const int32_t w = std::max(width, 0);
    const int32_t h = std::max(height, 0);
    target.assign(size_t(w) * size_t(h), 0);
    // The tolerance sits in the top byte, in the place of alpha in a 32-bit colour: 0x40000000
    // gives 64, so alpha 65 is solid and 64 is not.
    const uint32_t threshold = tolerance >> 24;
    if (maskKind == kMaskPrecise)
    {
        // Where the bitmap is smaller than the sprite, the rest of the mask stays 0.
        for (int32_t y = 0; y < std::min(h, frame.height); ++y)
        {
            for (int32_t x = 0; x < std::min(w, frame.width); ++x)
            {
                target[size_t(y) * w + x] = frame.Alpha(x, y) > threshold ? 1 : 0;
            }
        }
    }
    else if (maskKind >= kMaskRectangle && maskKind <= kMaskDiamond)
    {
        const float cx = (bboxLeft + bboxRight) / 2;
        const float cy = (bboxTop + bboxBottom) / 2;
        // The added half pixel takes the radius from the centre of the edge pixel to its outer
        // side. A box from 0 to 9 has cx = 4.5 and rx = 5.
        const float rx = cx - bboxLeft + 0.5f;
        const float ry = cy - bboxTop + 0.5f;
        for (int32_t y = std::max(0, static_cast<int32_t>(bboxTop)); y <= bboxBottom && y < h; ++y)
        {
            for (int32_t x = std::max(0, static_cast<int32_t>(bboxLeft)); x <= bboxRight && x < w;
                 ++x)
            {
                bool solid = maskKind == kMaskRectangle;
                // A box turned inside out can give a radius of zero or less; the shape is then
                // left empty instead of dividing by it.
                if (maskKind != kMaskRectangle && rx > 0 && ry > 0)
                {
                    const float ex = (x - cx) / rx;
                    const float ey = (y - cy) / ry;
                    // In a box of 0 to 9 both ways, pixel (1, 2) has ex = -0.7 and ey = -0.5. The
                    // ellipse sums 0.49 + 0.25 = 0.74, which is solid; the diamond sums 1.2, which
                    // is not.
                    solid = maskKind == kMaskEllipse ? ex * ex + ey * ey < 1
                                                     : std::fabs(ex) + std::fabs(ey) < 1;
                }
                target[size_t(y) * w + x] = solid ? 1 : 0;
            }
        }
    }
    if (shared != nullptr)
    {
        for (size_t i = 0; i < target.size() && i < shared->size(); ++i)
        {
            // Solid pixels of the shared mask are added; none is taken away.
            target[i] |= (*shared)[i];
        }
    }
}

// Sets the box first and builds the masks from it afterwards, because BuildMask reads the box for
// the rectangle, ellipse and diamond kinds. A sprite that is not a bitmap is left untouched. One
// that does not own its frames loses its masks and keeps its box and mode.
void CSprite::CollisionMask(bool separateMasks, int32_t mode, const BBox& rectangle,
                            int32_t maskKind, uint32_t tolerance)
{
    if (kind != kSpriteKindBitmap)
    {
        return;
    }
    FreeMasks();
    if (!OwnsFrames())
    {
        return;
    }
    bboxMode = mode;
    if (mode == kBBoxFullImage)
    {
        bboxLeft = bboxTop = 0;
        // Box edges are inclusive pixel numbers, so a frame 32 wide ends at 31.
        bboxRight = static_cast<float>(width - 1);
        bboxBottom = static_cast<float>(height - 1);
    }
    else if (mode == kBBoxManual)
    {
        // The inner max keeps the upper limit from falling below 0, which std::clamp does not
        // allow, when the width is 0.
        bboxLeft = std::clamp(rectangle.left, 0.0f, static_cast<float>(std::max(width - 1, 0)));
        bboxRight = std::clamp(rectangle.right, 0.0f, static_cast<float>(std::max(width - 1, 0)));
        bboxTop = std::clamp(rectangle.top, 0.0f, static_cast<float>(std::max(height - 1, 0)));
        bboxBottom =
            std::clamp(rectangle.bottom, 0.0f, static_cast<float>(std::max(height - 1, 0)));
    }
    else if (mode == kBBoxAutomatic)
    {
        const uint32_t threshold = tolerance >> 24;
        // One box for all the frames: it grows to take in the opaque bounds of each, and frames
        // without a qualifying pixel add nothing.
        int32_t left = width;
        int32_t top = height;
        int32_t right = -1;
        int32_t bottom = -1;
        for (const CBitmap32& bitmap : frameBitmaps)
        {
            int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (FindOpaqueBounds(bitmap, threshold, x0, y0, x1, y1))
            {
                left = std::min(left, x0);
                top = std::min(top, y0);
                right = std::max(right, x1);
                bottom = std::max(bottom, y1);
            }
        }
        if (right < 0)
        {
            // No frame had a qualifying pixel; the box becomes the single pixel at (0, 0).
            left = top = right = bottom = 0;
        }
        bboxLeft = static_cast<float>(left);
        bboxTop = static_cast<float>(top);
        bboxRight = static_cast<float>(right);
        bboxBottom = static_cast<float>(bottom);

        // Each frame's entry is cropped to its own opaque pixels.
        if (HasFrameEntries() && entriesOwned)
        {
            for (size_t i = 0; i < frameBitmaps.size(); ++i)
            {
                TexturePageEntry* e = GetFrameEntry(static_cast<int32_t>(i));
                if (e == nullptr)
                {
                    continue;
                }
                int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                // Uses threshold 0 and not the tolerance: the crop decides what is drawn, so faint
                // pixels that do not collide must still be inside it. Opaque columns 3 to 10 give
                // sourceX = targetX = 3 and a width of 8.
                if (FindOpaqueBounds(frameBitmaps[i], 0, x0, y0, x1, y1))
                {
                    e->sourceX = static_cast<int16_t>(x0);
                    e->sourceY = static_cast<int16_t>(y0);
                    e->sourceWidth = e->targetWidth = static_cast<int16_t>(x1 - x0 + 1);
                    e->sourceHeight = e->targetHeight = static_cast<int16_t>(y1 - y0 + 1);
                    e->targetX = static_cast<int16_t>(x0);
                    e->targetY = static_cast<int16_t>(y0);
                }
                else
                {
                    // A fully transparent frame gets a 1 by 1 target at the corner; its source
                    // rectangle is left as it was.
                    e->targetX = e->targetY = 0;
                    e->targetWidth = e->targetHeight = 1;
                }
            }
        }
    }

    const size_t count = static_cast<size_t>(std::max(frameCount, 0));
    masks.assign(count, {});
    // Stands in for frames that have no bitmap, so masks still gets one element for each of
    // frameCount.
    static const CBitmap32 kEmpty;
    for (size_t i = 0; i < count; ++i)
    {
        const CBitmap32& bitmap = i < frameBitmaps.size() ? frameBitmaps[i] : kEmpty;
        // Null for the first frame and for separate masks. The pointer stays valid through the
        // loop because masks already has its full size, and masks[0] is finished before a later
        // frame reads it.
        const std::vector<uint8_t>* shared = separateMasks || i == 0 ? nullptr : &masks[0];
        BuildMask(shared, masks[i], bitmap, maskKind, tolerance);
    }
    masksOwned = true;
}

// ---------------------------------------------------------------------------------------------
// Boxes
// ---------------------------------------------------------------------------------------------

void CSprite::ComputeBBox()
{
    // Done before the manual mode returns, so the radius is renewed in that mode too.
    ComputeBoundingRadius();
    if (bboxMode == kBBoxManual)
    {
        return;
    }
    if (!transparent || bboxMode == kBBoxFullImage)
    {
        bboxLeft = bboxTop = 0;
        bboxRight = static_cast<float>(width - 1);
        bboxBottom = static_cast<float>(height - 1);
    }
    if (frameCount == 0)
    {
        bboxLeft = bboxTop = bboxRight = bboxBottom = 0;
    }
    // Vector bounds replace the box set above even in full-image mode. The fraction is cut toward
    // zero: 12.8 becomes 12 and -0.5 becomes 0.
    if (kind == kSpriteKindVector && vectorShapes != nullptr)
    {
        bboxLeft = std::trunc(vectorShapes->bounds.left);
        bboxTop = std::trunc(vectorShapes->bounds.top);
        bboxRight = std::trunc(vectorShapes->bounds.right);
        bboxBottom = std::trunc(vectorShapes->bounds.bottom);
        return;
    }
    if (kind == kSpriteKindVector || bboxMode == kBBoxFullImage)
    {
        return;
    }
    // Frames on texture pages are read back to find their opaque pixels. The copies are not
    // kept: a sprite with frame bitmaps counts as duplicated, which a box change must not make it.
    const bool readBack = frameBitmaps.empty() && kind == kSpriteKindBitmap && frameCount > 0;
    // A failed read may have left some frames behind. Clearing them leads into the return below,
    // so the box is not taken from part of the animation.
    if (readBack && !ReadFramesFromPages())
    {
        frameBitmaps.clear();
    }
    if (frameBitmaps.empty())
    {
        return;
    }
    int32_t left = width - 1;
    int32_t top = height - 1;
    int32_t right = 0;
    int32_t bottom = 0;
    for (const CBitmap32& bitmap : frameBitmaps)
    {
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Threshold 0: each pixel that is not fully transparent counts.
        if (FindOpaqueBounds(bitmap, 0, x0, y0, x1, y1))
        {
            left = std::min(left, x0);
            top = std::min(top, y0);
            right = std::max(right, x1);
            bottom = std::max(bottom, y1);
        }
    }
    bboxLeft = static_cast<float>(left);
    bboxTop = static_cast<float>(top);
    bboxRight = static_cast<float>(right);
    bboxBottom = static_cast<float>(bottom);
    if (readBack)
    {
        frameBitmaps.clear();
    }
}

void CSprite::SetBBox(float left, float top, float right, float bottom)
{
    // In the other modes the box is derived, so a box given from outside is ignored.
    if (bboxMode != kBBoxManual)
    {
        return;
    }
    bboxLeft = left;
    bboxTop = top;
    bboxRight = right;
    bboxBottom = bottom;
}

void CSprite::SetBBoxMode(int32_t mode)
{
    if (mode < kBBoxAutomatic || mode > kBBoxManual || mode == bboxMode)
    {
        return;
    }
    // The mode is stored before ComputeBBox, which reads it. On a change to manual the box keeps
    // its present values until SetBBox is called.
    bboxMode = mode;
    ComputeBBox();
}

// Gives the box scaled about the origin, relative to the instance's position and without rotation.
// It works with the absolute scales first and mirrors afterwards. The far edges come out exclusive
// unless wholePixel takes one pixel off them.
BBox CSprite::GetBBox(float xscale, float yscale, bool wholePixel) const
{
    const float sx = std::fabs(xscale);
    const float sy = std::fabs(yscale);
    const float e = wholePixel ? 1.0f : 0.0f;
    const float ox = static_cast<float>(originX);
    const float oy = static_cast<float>(originY);
    BBox out;
    if (NineSliceEnabled())
    {
        const CNineSliceData& n = *nineSlice;
        const auto w = static_cast<float>(width);
        const auto h = static_cast<float>(height);
        // The slice borders go into the mapping, so box edges do not simply scale with the frame.
        // The origin is still scaled plainly, by ox * sx.
        auto mapX = [&](float u) {
            return NineSlice_MapCoordinate(u, w, sx, static_cast<float>(n.left),
                                           static_cast<float>(n.right));
        };
        auto mapY = [&](float u) {
            return NineSlice_MapCoordinate(u, h, sy, static_cast<float>(n.top),
                                           static_cast<float>(n.bottom));
        };
        out.left = mapX(bboxLeft) - ox * sx;
        out.right = mapX(bboxRight + 1) - ox * sx;
        out.top = mapY(bboxTop) - oy * sy;
        out.bottom = mapY(bboxBottom + 1) - oy * sy;
    }
    else
    {
        out.left = (bboxLeft - ox) * sx;
        // The + 1 turns the inclusive last pixel into its outer edge: a box of 0 to 7 is 8 wide
        // before scaling.
        out.right = (bboxRight + 1 - ox) * sx;
        out.top = (bboxTop - oy) * sy;
        out.bottom = (bboxBottom + 1 - oy) * sy;
    }
    if (xscale < 0)
    {
        out.left = -out.left;
        out.right = -out.right;
    }
    if (yscale < 0)
    {
        out.top = -out.top;
        out.bottom = -out.bottom;
    }
    // Mirroring swaps the sides. With originX 3, a box of 0 to 7 and xscale -1.5, the edges are
    // -4.5 and 7.5, then 4.5 and -7.5 after the sign change. Swapped, left is -7.5 and right is
    // trunc(4.5) = 4. Just the new far edge loses its fraction, and just when a swap took place.
    if (out.left > out.right)
    {
        const float oldLeft = out.left;
        out.left = out.right;
        out.right = std::trunc(oldLeft);
    }
    if (out.top > out.bottom)
    {
        const float oldTop = out.top;
        out.top = out.bottom;
        out.bottom = std::trunc(oldTop);
    }
    out.right -= e;
    out.bottom -= e;
    return out;
}

// ---------------------------------------------------------------------------------------------
// Per-pixel tests
// ---------------------------------------------------------------------------------------------

namespace
{

// The mask a placed frame is tested with, or null when the sprite has none.
const std::vector<uint8_t>* FrameMask(const CSprite& sprite, int32_t frame)
{
    if (sprite.masks.empty())
    {
        return nullptr;
    }
    // Wraps by the number of masks, not of frames, because a sprite can have fewer masks than
    // frames. The pointer goes into sprite.masks and is lost when the masks are rebuilt.
    return &sprite.masks[Sprite_WrapFrame(frame, static_cast<int32_t>(sprite.masks.size()))];
}

bool MaskAt(const CSprite& sprite, const std::vector<uint8_t>& mask, int32_t u, int32_t v)
{
    // Outside the frame is empty, which is what lets callers pass coordinates they have not
    // clipped.
    if (u < 0 || u >= sprite.width || v < 0 || v >= sprite.height)
    {
        return false;
    }
    const size_t at = size_t(v) * size_t(sprite.width) + size_t(u);
    return at < mask.size() && mask[at] == 1;
}

// The first placed-frame mapping when it applies (unit scales, no angle), else the second.
bool SolidAt(const CSprite& sprite, const SpritePlacement& at, const std::vector<uint8_t>& mask,
             int32_t i, int32_t j)
{
    // The two mappings do not always pick the same pixel. With at.x = 10.25, originX = 4 and i =
    // 12, this one gives 5.75 and so column 5; SolidAtRoomPixel adds half a pixel, gets 6.25 and
    // takes column 6.
    if (at.xscale == 1 && at.yscale == 1 && std::fabs(at.angle) < kUnitAngle)
    {
        const auto u = static_cast<int32_t>(i - at.x + sprite.originX);
        const auto v = static_cast<int32_t>(j - at.y + sprite.originY);
        return MaskAt(sprite, mask, u, v);
    }
    return sprite.SolidAtRoomPixel(at, static_cast<float>(i), static_cast<float>(j));
}

// True when the test is decided before any pixel is looked at; answer holds the decision.
bool Decided(CSprite& sprite, bool& answer)
{
    // Comes first, since the empty test below would otherwise take a sprite whose masks are still
    // packed for one without masks.
    sprite.UnpackMasks();
    if (sprite.frameCount <= 0)
    {
        answer = false;
        return true;
    }
    if (sprite.masks.empty())
    {
        // True without a look at the placement's box, so a caller that needs the box tested has to
        // do that itself.
        answer = true;
        return true;
    }
    // From here on the sprite has at least one mask, which is why callers may dereference
    // FrameMask.
    return false;
}

// The inclusive whole-pixel region where the box and the rectangle meet.
struct Region
{
    // The defaults describe an empty region: right lies before left, so a loop over it does not
    // run.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = -1;
    int32_t bottom = -1;
};

Region Meet(const BBox& a, const BBox& b)
{
    return {static_cast<int32_t>(std::max(a.left, b.left)),
            static_cast<int32_t>(std::max(a.top, b.top)),
            static_cast<int32_t>(std::min(a.right, b.right)),
            static_cast<int32_t>(std::min(a.bottom, b.bottom))};
}

}  // namespace

// Takes a room pixel back into the frame: move to the origin, undo the turn, undo the scale, add
// the origin. It is const and does not unpack, so UnpackMasks has to have run; a sprite whose
// masks are still packed answers true here.
bool CSprite::SolidAtRoomPixel(const SpritePlacement& at, float i, float j) const
{
    const std::vector<uint8_t>* mask = FrameMask(*this, at.frame);
    if (mask == nullptr)
    {
        return true;
    }
    // Room y grows downward, and a positive angle turns the sprite counter-clockwise on screen. At
    // 90 degrees c is about 0 and s is -1, so u follows -dy: a pixel above the position falls to
    // the right of the origin in the frame.
    const float t = -at.angle * kPi / 180.0f;
    const float c = std::cos(t);
    const float s = std::sin(t);
    // Samples the middle of the room pixel. At scale 2 with position and origin 0, pixel 5 gives
    // 5.5 / 2 = 2.75 and so column 2.
    const float dx = i - at.x + 0.5f;
    const float dy = j - at.y + 0.5f;
    // floor and not a plain cast, which would pull -0.4 up to 0 and make the frame's first column
    // wider.
    const auto u = static_cast<int32_t>(std::floor((dx * c + dy * s) / at.xscale + originX));
    const auto v = static_cast<int32_t>(std::floor((dy * c - dx * s) / at.yscale + originY));
    return MaskAt(*this, *mask, u, v);
}

bool CSprite::CollisionPoint(const SpritePlacement& at, float px, float py)
{
    const ProfilerSectionScope profiled(kSectionPreciseCollision);
    bool answer = false;
    if (Decided(*this, answer))
    {
        return answer;
    }
    return SolidAtRoomPixel(at, px, py);
}

bool CSprite::CollisionRectangle(const SpritePlacement& at, const BBox& rectangle)
{
    const ProfilerSectionScope profiled(kSectionPreciseCollision);
    bool answer = false;
    if (Decided(*this, answer))
    {
        return answer;
    }
    const std::vector<uint8_t>& mask = *FrameMask(*this, at.frame);
    const Region r = Meet(at.box, rectangle);
    // Both ends are inclusive, and the first solid pixel ends the search.
    for (int32_t j = r.top; j <= r.bottom; ++j)
    {
        for (int32_t i = r.left; i <= r.right; ++i)
        {
            if (SolidAt(*this, at, mask, i, j))
            {
                return true;
            }
        }
    }
    return false;
}

bool CSprite::CollisionEllipse(const SpritePlacement& at, const BBox& rectangle)
{
    const ProfilerSectionScope profiled(kSectionPreciseCollision);
    const float cx = (rectangle.left + rectangle.right) / 2;
    const float cy = (rectangle.top + rectangle.bottom) / 2;
    const float rx = (rectangle.right - rectangle.left) / 2;
    const float ry = (rectangle.bottom - rectangle.top) / 2;
    // Comes before Decided, as CollisionRectangle makes that decision itself.
    if (rx <= 0 || ry <= 0)
    {
        // A flat ellipse is its rectangle (the division below needs both radii).
        return CollisionRectangle(at, rectangle);
    }
    bool answer = false;
    if (Decided(*this, answer))
    {
        return answer;
    }
    const std::vector<uint8_t>& mask = *FrameMask(*this, at.frame);
    const Region r = Meet(at.box, rectangle);
    for (int32_t j = r.top; j <= r.bottom; ++j)
    {
        for (int32_t i = r.left; i <= r.right; ++i)
        {
            const float ex = (static_cast<float>(i) - cx) / rx;
            const float ey = (static_cast<float>(j) - cy) / ry;
            // The cheap ellipse test goes first and spares the mask lookup. The rim counts: for a
            // rectangle of 0 to 10 both ways, (5, 0) gives exactly 1 and is inside, while the
            // corner (0, 0) gives 2.
            if (ex * ex + ey * ey <= 1 && SolidAt(*this, at, mask, i, j))
            {
                return true;
            }
        }
    }
    return false;
}

bool CSprite::CollisionLine(const SpritePlacement& at, float x1, float y1, float x2, float y2)
{
    const ProfilerSectionScope profiled(kSectionPreciseCollision);
    // A line along an axis covers the same pixels as a flat rectangle. Taking it out here also
    // leaves both differences non-zero for the divisions below.
    if (x1 == x2 || y1 == y2)
    {
        return CollisionRectangle(
            at, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
    bool answer = false;
    if (Decided(*this, answer))
    {
        return answer;
    }
    // Steps along the longer extent, so neighbouring samples lie at most one pixel apart on the
    // other axis and the line has no gaps.
    const bool alongX = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    const float low = alongX ? std::min(x1, x2) : std::min(y1, y2);
    const float high = alongX ? std::max(x1, x2) : std::max(y1, y2);
    const float boxLow = alongX ? at.box.left : at.box.top;
    const float boxHigh = alongX ? at.box.right : at.box.bottom;
    // Clips the walk to the box on the stepped axis alone. On the other axis a sample outside the
    // frame is turned down by the mask lookup.
    const auto first = static_cast<int32_t>(std::max(boxLow, low));
    const auto last = static_cast<int32_t>(std::min(boxHigh, high));
    for (int32_t k = first; k <= last; ++k)
    {
        const float along = static_cast<float>(k);
        // The line's equation, solved for the other axis. From (0, 0) to (10, 5), step k = 4 gives
        // 0 + 4 * 5 / 10 = 2.
        const float other = alongX ? y1 + (along - x1) * (y2 - y1) / (x2 - x1)
                                   : x1 + (along - y1) * (x2 - x1) / (y2 - y1);
        const float i = alongX ? along : other;
        const float j = alongX ? other : along;
        if (SolidAtRoomPixel(at, i, j))
        {
            return true;
        }
    }
    return false;
}

// Tests whole room pixels where the two boxes meet and looks each one up in both masks. A sprite
// without a mask counts as solid over its frame. Zero scales are refused first because the mapping
// divides by them.
bool CSprite::CollisionSpritePixelExact(const SpritePlacement& at, CSprite* other,
                                        const SpritePlacement& otherAt)
{
    const ProfilerSectionScope profiled(kSectionPreciseCollision);
    if (other == nullptr || frameCount <= 0 || other->frameCount <= 0 || at.xscale == 0 ||
        at.yscale == 0 || otherAt.xscale == 0 || otherAt.yscale == 0)
    {
        return false;
    }
    // Both sprites are unpacked before a mask pointer is taken, as unpacking refills the vector
    // the pointer leads into.
    UnpackMasks();
    other->UnpackMasks();
    const std::vector<uint8_t>* maskA = FrameMask(*this, at.frame);
    const std::vector<uint8_t>* maskB = FrameMask(*other, otherAt.frame);
    const Region r = Meet(at.box, otherAt.box);

    // One choice for the pair: both placements have to be unscaled and unturned for the
    // whole-number mapping, so the two are never sampled by different rules.
    const bool unit = WithinEpsilon(at.xscale, 1) && WithinEpsilon(at.yscale, 1) &&
                      WithinEpsilon(otherAt.xscale, 1) && WithinEpsilon(otherAt.yscale, 1) &&
                      WithinEpsilon(at.angle, 0) && WithinEpsilon(otherAt.angle, 0);
    const bool turned = !WithinEpsilon(at.angle, 0) || !WithinEpsilon(otherAt.angle, 0);

    auto solid = [&](const CSprite& sprite, const SpritePlacement& p,
                     const std::vector<uint8_t>* mask, int32_t i, int32_t j) {
        int32_t u = 0;
        int32_t v = 0;
        if (unit)
        {
            // The position is rounded to a whole pixel, by default with halves going to the even
            // number: 10.5 becomes 10 and 11.5 becomes 12.
            u = sprite.originX + i - static_cast<int32_t>(std::nearbyint(p.x));
            v = sprite.originY + j - static_cast<int32_t>(std::nearbyint(p.y));
        }
        else
        {
            // A mirrored sprite's first column lies left of its position. With p.x = 10, xscale -1
            // and origin 0, x is 9, so room pixel 9 gives dx = 0 and column 0.
            const float x = p.xscale < 0 ? p.x - 1 : p.x;
            const float y = p.yscale < 0 ? p.y - 1 : p.y;
            const float dx = static_cast<float>(i) - x;
            const float dy = static_cast<float>(j) - y;
            float fu = 0;
            float fv = 0;
            if (turned)
            {
                const float t = -p.angle * kPi / 180.0f;
                fu = (dx * std::cos(t) + dy * std::sin(t)) / p.xscale + sprite.originX;
                fv = (dy * std::cos(t) - dx * std::sin(t)) / p.yscale + sprite.originY;
            }
            else
            {
                fu = dx / p.xscale + sprite.originX;
                fv = dy / p.yscale + sprite.originY;
            }
            // Tested before the cast, which would turn -0.4 into 0 and let in a pixel from outside
            // the frame.
            if (fu < 0 || fu >= sprite.width || fv < 0 || fv >= sprite.height)
            {
                return false;
            }
            u = static_cast<int32_t>(fu);
            v = static_cast<int32_t>(fv);
        }
        // The whole-number mapping has had no bounds test yet, so it needs this one.
        if (u < 0 || u >= sprite.width || v < 0 || v >= sprite.height)
        {
            return false;
        }
        const size_t index = size_t(v) * size_t(sprite.width) + size_t(u);
        return mask == nullptr || (index < mask->size() && (*mask)[index] != 0);
    };

    for (int32_t j = r.top; j <= r.bottom; ++j)
    {
        for (int32_t i = r.left; i <= r.right; ++i)
        {
            if (solid(*this, at, maskA, i, j) && solid(*other, otherAt, maskB, i, j))
            {
                return true;
            }
        }
    }
    return false;
}

// Samples the centres of the room pixels where the two boxes meet. Unlike
// CollisionSpritePixelExact, it also holds each sprite to its own bounding box, turned and scaled
// with it, and reads the mask just for precise sprites. A sprite that is not precise therefore
// takes part as a rotated rectangle.
bool CSprite::CollisionSprite(const SpritePlacement& at, CSprite* other,
                              const SpritePlacement& otherAt)
{
    const ProfilerSectionScope profiled(kSectionPreciseCollision);
    if (other == nullptr || at.xscale == 0 || at.yscale == 0 || otherAt.xscale == 0 ||
        otherAt.yscale == 0)
    {
        return false;
    }
    UnpackMasks();
    other->UnpackMasks();

    // One placed sprite with its sine, cosine and bounds worked out once before the pixel loops.
    // It keeps references to the sprite and the placement, so both have to outlive it.
    struct Sampler
    {
        const CSprite& sprite;
        const SpritePlacement& at;
        const std::vector<uint8_t>* mask;
        float left, top, right, bottom;  // sampling bounds in frame coordinates
        bool turned;
        float c, s;

        bool Inside(float px, float py) const
        {
            const float dx = px - at.x;
            const float dy = py - at.y;
            float u = 0;
            float v = 0;
            if (turned)
            {
                u = (dy * s + dx * c) / at.xscale + sprite.originX;
                v = (dy * c - dx * s) / at.yscale + sprite.originY;
            }
            else
            {
                u = dx / at.xscale + sprite.originX;
                v = dy / at.yscale + sprite.originY;
            }
            // The near edges are included and the far ones are not, so adjoining boxes do not
            // share a sample. Written as a negated test, it also turns down a NaN coordinate.
            if (!(u >= left && u < right && v >= top && v < bottom))
            {
                return false;
            }
            if (!sprite.precise || mask == nullptr)
            {
                return true;
            }
            // For a precise sprite the bounds were held to the frame, so u and v are not negative
            // here and the cast rounds down.
            const size_t index = size_t(static_cast<int32_t>(v)) * size_t(sprite.width) +
                                 size_t(static_cast<int32_t>(u));
            return index < mask->size() && (*mask)[index] != 0;
        }
    };
    auto makeSampler = [](const CSprite& sprite, const SpritePlacement& p) {
        float left = sprite.bboxLeft;
        float top = sprite.bboxTop;
        // The box is stored with inclusive edges; adding 1 gives the exclusive end that Inside
        // expects.
        float right = sprite.bboxRight + 1;
        float bottom = sprite.bboxBottom + 1;
        if (sprite.precise)
        {
            // Keeps the mask index within a row even when the box reaches past the frame. A sprite
            // that is not precise reads no mask and keeps its full box.
            left = std::max(left, 0.0f);
            top = std::max(top, 0.0f);
            right = std::min(right, static_cast<float>(sprite.width));
            bottom = std::min(bottom, static_cast<float>(sprite.height));
        }
        const bool turned = !WithinEpsilon(p.angle, 0);
        const float t = -p.angle * kPi / 180.0f;
        return Sampler{
            sprite,      p,          FrameMask(sprite, p.frame), left, top, right, bottom, turned,
            std::cos(t), std::sin(t)};
    };
    const Sampler a = makeSampler(*this, at);
    const Sampler b = makeSampler(*other, otherAt);

    // The range is widened to whole pixels: a left of 3.6 and a right of 7.2 become 3 and 8, so x
    // runs from 3 to 7, as 7.5 is below 8 and 8.5 is not. The extra edge pixels do no harm, since
    // Inside tests each centre exactly.
    const double xEnd = std::ceil(std::min(at.box.right, otherAt.box.right));
    const double yEnd = std::ceil(std::min(at.box.bottom, otherAt.box.bottom));
    // The 64-bit counters hold room positions beyond the 32-bit range.
    const auto xStart = static_cast<int64_t>(std::floor(std::max(at.box.left, otherAt.box.left)));
    const auto yStart = static_cast<int64_t>(std::floor(std::max(at.box.top, otherAt.box.top)));
    for (int64_t y = yStart; static_cast<double>(y) + 0.5 < yEnd; ++y)
    {
        for (int64_t x = xStart; static_cast<double>(x) + 0.5 < xEnd; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            if (a.Inside(px, py) && b.Inside(px, py))
            {
                return true;
            }
        }
    }
    return false;
}

}  // namespace runner
