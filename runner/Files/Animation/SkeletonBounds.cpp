// Skeleton bounds and collisions: the instance's bounding box from its bounding-box attachments,
// the six collision tests the instance collision code runs for instances whose mask is their
// skeleton, and the search for the slots under a point.
#include "Files/Animation/SkeletonCollision.h"
#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Code/RValue.h"
#include "Files/Code/StringRef.h"
#include "Files/Graphics/DrawState.h"
#include "Files/Instance/CInstance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DS_Handles.h"
#include "Files/Support/Support_Data_Structures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

namespace runner
{

namespace
{

// Answers whether a posed skeleton touches a point, line, rectangle, ellipse, another skeleton or
// a sprite mask, and finds its box and the slots under a point. The free functions at the end take
// an instance, fetch its skeleton record, turn its position, scales and angle into a placement,
// and call the matching record method. Each record method first poses the skeleton at that
// placement and then reads the record's shared bounds, so the pose must come before any read of
// them. Posing changes the record, which keeps the last placement tested. A missing record,
// skeleton or bounds object counts as no hit.
constexpr float kPi = 3.1415927f;

// The y-down flag is global to the Spine runtime, so it is set before each pose rather than once;
// a pose made with the other setting would come out flipped vertically. The instance may be null,
// as it is for the collision tests.
void PoseAt(CSkeletonInstance& record, const SkeletonPlacement& at, CInstance* instance)
{
    spBone_setYDown(1);
    record.Pose(at.frame, at.x, at.y, at.xscale, at.yscale, at.angle, instance, nullptr);
}

// Whether a sample point lies inside the bounds' extent measured from its minimum corner, the
// placement's turn and scales undone.
bool InsideExtent(const spSkeletonBounds& bounds, const spSkeleton& skeleton,
                  const SkeletonPlacement& at, int i, int j)
{
    const float width = bounds.maxX - bounds.minX;
    const float height = bounds.maxY - bounds.minY;
    float u = 0.0f;
    float v = 0.0f;
    // An unturned, unscaled placement needs only a subtraction. With at.x and skeleton.x both 100
    // and minX 80, the corner is int(100 - 20 - 0.5) = 79, so sample column 80 gives u = 1.
    if (at.xscale == 1.0f && at.yscale == 1.0f && std::fabs(at.angle) < 0.0001f)
    {
        u = static_cast<float>(i - static_cast<int>(at.x - (skeleton.x - bounds.minX) - 0.5f));
        v = static_cast<float>(j - static_cast<int>(at.y - (skeleton.y - bounds.minY) - 0.5f));
    }
    else
    {
        // Negating the angle undoes the placement's turn. At 90 degrees s is -1 and c is 0, so a
        // sample 10 above the origin (dy = -10) gives dy * s = 10 along the unturned x axis. A
        // zero scale makes the quotient infinite or NaN, which fails the range test at the end, so
        // the answer is false.
        const float a = -at.angle * kPi / 180.0f;
        const float s = std::sin(a);
        const float c = std::cos(a);
        const float dx = static_cast<float>(i) - at.x;
        const float dy = static_cast<float>(j) - at.y;
        u = std::floor((dy * s + dx * c) / at.xscale + skeleton.x - bounds.minX);
        v = std::floor((dy * c - dx * s) / at.yscale + skeleton.y - bounds.minY);
    }
    return u >= 0.0f && u < width && v >= 0.0f && v < height;
}

// The sign of (yb - ya)(px - xa) - (xb - xa)(py - ya).
float Cross(float xa, float ya, float xb, float yb, float px, float py)
{
    return (yb - ya) * (px - xa) - (xb - xa) * (py - ya);
}

// The point lies on the side of every edge of the closed polygon that sign picks (-1 or 1).
bool InsideEdges(const float* v, int points, float px, float py, float sign)
{
    // Fewer than three points enclose nothing, and returning here also keeps an empty vertex
    // buffer from being read.
    if (points < 3)
    {
        return false;
    }
    for (int i = 0; i < points; ++i)
    {
        // The modulo joins the last point back to the first, closing the outline.
        const int j = (i + 1) % points;
        if (Cross(v[2 * i], v[2 * i + 1], v[2 * j], v[2 * j + 1], px, py) * sign <= 0.0f)
        {
            return false;
        }
    }
    return true;
}

// Expects a slot with an attachment, which the caller checks. The corners are computed in world
// space from the slot's current bone, so the skeleton must be posed first. The scratch buffer is
// passed in so that one allocation can serve many slots. Attachment types without a case here are
// never hit.
bool SlotUnderPoint(const spSlot* slot, float px, float py, std::vector<float>& scratch)
{
    const spAttachment* attachment = slot->attachment;
    switch (attachment->type)
    {
        case SP_ATTACHMENT_REGION:
        {
            float quad[8];
            spRegionAttachment_computeWorldVertices(
                static_cast<const spRegionAttachment*>(attachment), slot->bone, quad, 0, 2);
            return InsideEdges(quad, 4, px, py, -1.0f);
        }
        case SP_ATTACHMENT_BOUNDING_BOX:
        {
            const auto* box = static_cast<const spBoundingBoxAttachment*>(attachment);
            // The length is clamped at zero because a negative value converted to size_t would ask
            // for an enormous buffer.
            scratch.resize(static_cast<size_t>(std::max(box->worldVerticesLength, 0)));
            spVertexAttachment_computeWorldVertices(box, slot, 0, box->worldVerticesLength,
                                                    scratch.data(), 0, 2);
            return InsideEdges(scratch.data(), box->worldVerticesLength / 2, px, py, 1.0f);
        }
        case SP_ATTACHMENT_MESH:
        {
            const auto* mesh = static_cast<const spMeshAttachment*>(attachment);
            const int floats = mesh->worldVerticesLength;
            scratch.resize(static_cast<size_t>(std::max(floats, 0)));
            spVertexAttachment_computeWorldVertices(mesh, slot, 0, floats, scratch.data(), 0, 2);
            const std::vector<unsigned short>& t = mesh->triangles;
            // Triangles are index triples, and the f + 2 bound drops an incomplete triple at the
            // end.
            for (size_t f = 0; f + 2 < t.size(); f += 3)
            {
                // Skips a triangle that refers to a vertex beyond the computed ones. With 8
                // floats, vertex 3 ends at index 7 and passes, while vertex 4 would need index 9
                // and is skipped.
                if (2 * std::max({t[f], t[f + 1], t[f + 2]}) + 1 >= floats)
                {
                    continue;
                }
                const float face[6] = {scratch[2 * t[f]],     scratch[2 * t[f] + 1],
                                       scratch[2 * t[f + 1]], scratch[2 * t[f + 1] + 1],
                                       scratch[2 * t[f + 2]], scratch[2 * t[f + 2] + 1]};
                if (InsideEdges(face, 3, px, py, -1.0f))
                {
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

SkeletonPlacement PlacementOf(CInstance* instance)
{
    return {instance->GetImageIndex(), instance->x,      instance->y,
            instance->xScale,          instance->yScale, instance->angle};
}

}  // namespace

// Writes out only on success, so a caller must not read it after false. Each edge has 0.5 added
// and is then cut to a whole number: 10.4 becomes 10 and 10.6 becomes 11.
bool CSkeletonInstance::GetBounds(BBox* out, const SkeletonPlacement& at)
{
    if (bounds_ == nullptr || skeleton_ == nullptr)
    {
        return false;
    }
    if (bounds_->count == 0)
    {
        // Not posed yet, or no box shown at the last pose: the slots shown now decide.
        spSkeletonBounds_update(bounds_, skeleton_, 0);
        if (bounds_->count == 0)
        {
            return false;
        }
    }
    // Unlike the collision tests, this pose is given the current drawing instance, which
    // Skeleton_InstanceBounds sets beforehand.
    PoseAt(*this, at, Graphics_GetCurrentDrawingInstance());
    // Checked again because the pose may change which attachments are shown, and with no polygons
    // the extent has no meaning.
    if (bounds_->count == 0)
    {
        return false;
    }
    *out = {static_cast<float>(static_cast<int32_t>(bounds_->minX + 0.5f)),
            static_cast<float>(static_cast<int32_t>(bounds_->minY + 0.5f)),
            static_cast<float>(static_cast<int32_t>(bounds_->maxX + 0.5f)),
            static_cast<float>(static_cast<int32_t>(bounds_->maxY + 0.5f))};
    return true;
}

bool CSkeletonInstance::CollidePoint(const SkeletonPlacement& at, float px, float py)
{
    if (bounds_ == nullptr || skeleton_ == nullptr)
    {
        return false;
    }
    PoseAt(*this, at, nullptr);
    return spSkeletonBounds_containsPoint(bounds_, px, py) != nullptr;
}

bool CSkeletonInstance::CollideLine(const SkeletonPlacement& at, float x1, float y1, float x2,
                                    float y2)
{
    if (bounds_ == nullptr || skeleton_ == nullptr)
    {
        return false;
    }
    PoseAt(*this, at, nullptr);
    return spSkeletonBounds_intersectsSegment(bounds_, x1, y1, x2, y2) != nullptr;
}

bool CSkeletonInstance::CollideRectangle(const SkeletonPlacement& at, float x1, float y1, float x2,
                                         float y2)
{
    if (bounds_ == nullptr || skeleton_ == nullptr)
    {
        return false;
    }
    PoseAt(*this, at, nullptr);
    // The diagonal comes first, then the four sides. A small shape around (5,5) inside the
    // rectangle (0,0)-(10,10) crosses no side but is caught by the diagonal. The corners may come
    // in either order, since swapped ones still give the same outline.
    const float lines[5][4] = {
        {x1, y1, x2, y2}, {x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
    for (const auto& l : lines)
    {
        if (spSkeletonBounds_intersectsSegment(bounds_, l[0], l[1], l[2], l[3]) != nullptr)
        {
            return true;
        }
    }
    return false;
}

// Samples whole-number points where the ellipse's rectangle and the skeleton's bounds overlap, and
// stops at the first one inside both shapes. The cost of a miss grows with the overlap's area.
// Expects left <= right and top <= bottom.
bool CSkeletonInstance::CollideEllipse(const SkeletonPlacement& at, float left, float top,
                                       float right, float bottom)
{
    if (bounds_ == nullptr || skeleton_ == nullptr)
    {
        return false;
    }
    PoseAt(*this, at, nullptr);
    const float cx = (left + right) / 2.0f;
    const float cy = (top + bottom) / 2.0f;
    const float rx = (right - left) / 2.0f;
    const float ry = (bottom - top) / 2.0f;
    // Also guards the divisions by rx and ry below; an ellipse with no width or height never
    // collides.
    if (bounds_->count == 0 || rx <= 0.0f || ry <= 0.0f)
    {
        return false;
    }
    // Bounds from 0 to 20 against an ellipse from 15 to 40 scan columns 15 to 20. If the two do
    // not overlap by a column or row, the start passes the end and the loop does not run.
    const int i0 = static_cast<int>(std::max(bounds_->minX, left));
    const int i1 = static_cast<int>(std::min(bounds_->maxX, right));
    const int j0 = static_cast<int>(std::max(bounds_->minY, top));
    const int j1 = static_cast<int>(std::min(bounds_->maxY, bottom));
    for (int j = j0; j <= j1; ++j)
    {
        for (int i = i0; i <= i1; ++i)
        {
            const float u = (static_cast<float>(i) - cx) / rx;
            const float v = (static_cast<float>(j) - cy) / ry;
            // Offsets are in radii, so (0.5, 0.5) gives 0.5 and is inside while (0.9, 0.9) gives
            // 1.62 and is not. These cheap tests run before the polygon search.
            if (u * u + v * v > 1.0f || !InsideExtent(*bounds_, *skeleton_, at, i, j))
            {
                continue;
            }
            if (spSkeletonBounds_containsPoint(bounds_, static_cast<float>(i),
                                               static_cast<float>(j)) != nullptr)
            {
                return true;
            }
        }
    }
    return false;
}

// Tests each edge of the other skeleton's polygons against this one's polygons. Both records are
// posed before either is read, and both keep these poses afterwards.
bool CSkeletonInstance::CollideInstance(const SkeletonPlacement& at, CSkeletonInstance& other,
                                        const SkeletonPlacement& otherAt)
{
    if (bounds_ == nullptr || skeleton_ == nullptr || other.bounds_ == nullptr ||
        other.skeleton_ == nullptr)
    {
        return false;
    }
    PoseAt(*this, at, nullptr);
    PoseAt(other, otherAt, nullptr);
    const spSkeletonBounds& theirs = *other.bounds_;
    for (int b = 0; b < theirs.count; ++b)
    {
        const spPolygon* polygon = theirs.polygons[b];
        const float* v = polygon->vertices.data();
        // The polygon's count is in floats, two per point. With no points the loop is skipped, so
        // the modulo never divides by zero.
        const int n = polygon->count / 2;
        for (int i = 0; i < n; ++i)
        {
            const int j = (i + 1) % n;
            if (spSkeletonBounds_intersectsSegment(bounds_, v[2 * j], v[2 * j + 1], v[2 * i],
                                                   v[2 * i + 1]) != nullptr)
            {
                return true;
            }
        }
    }
    return false;
}

bool CSkeletonInstance::CollideMask(const SkeletonPlacement& at, CSprite* other,
                                    const BBox& otherBox, int32_t otherFrame,
                                    const SkeletonPlacement& otherAt)
{
    if (other == nullptr || other->frameCount <= 0 || bounds_ == nullptr || skeleton_ == nullptr)
    {
        return false;
    }
    PoseAt(*this, at, nullptr);
    if (bounds_->count == 0)
    {
        return false;
    }
    // Must come before masks is read below, since the choice of mask depends on what is there
    // after unpacking.
    other->UnpackMasks();
    // Stays null when the sprite has no masks of its own; the whole width by height area then
    // counts as solid.
    const std::vector<uint8_t>* mask = nullptr;
    if (other->masksOwned && !other->masks.empty())
    {
        const auto count = static_cast<int32_t>(other->masks.size());
        // Wraps any frame into range, negatives included: with 4 masks, frame 5 gives 1 and frame
        // -1 gives (-1 + 4) % 4 = 3.
        mask = &other->masks[static_cast<size_t>(((otherFrame % count) + count) % count)];
    }
    const int i0 = static_cast<int>(std::max(bounds_->minX, otherBox.left));
    const int i1 = static_cast<int>(std::min(bounds_->maxX, otherBox.right));
    const int j0 = static_cast<int>(std::max(bounds_->minY, otherBox.top));
    const int j1 = static_cast<int>(std::min(bounds_->maxY, otherBox.bottom));
    const float a = -otherAt.angle * kPi / 180.0f;
    const float s = std::sin(a);
    const float c = std::cos(a);
    for (int j = j0; j <= j1; ++j)
    {
        for (int i = i0; i <= i1; ++i)
        {
            const float dx = static_cast<float>(i) - otherAt.x;
            const float dy = static_cast<float>(j) - otherAt.y;
            // Takes the room point back to a sprite pixel: undo the turn, then the scale, then add
            // the origin, the reverse of how the sprite is placed.
            const int u = static_cast<int>((dy * s + dx * c) / otherAt.xscale +
                                           static_cast<float>(other->originX));
            const int v = static_cast<int>((dy * c - dx * s) / otherAt.yscale +
                                           static_cast<float>(other->originY));
            if (u < 0 || v < 0 || u >= other->width || v >= other->height)
            {
                continue;
            }
            // Masks hold one byte per pixel, row by row: in a sprite 16 wide, pixel (3, 2) is
            // entry 35. A pixel beyond the end of a short mask counts as empty.
            if (mask != nullptr && (static_cast<size_t>(v * other->width + u) >= mask->size() ||
                                    (*mask)[static_cast<size_t>(v * other->width + u)] == 0))
            {
                continue;
            }
            if (spSkeletonBounds_containsPoint(bounds_, static_cast<float>(i),
                                               static_cast<float>(j)) != nullptr)
            {
                return true;
            }
        }
    }
    return false;
}

void CSkeletonSprite::FindSlotsAtPoint(CInstance* instance, const char* animation, const char* skin,
                                       float frame, float x, float y, float xscale, float yscale,
                                       float angle, float px, float py, int32_t list)
{
    CDS_List* target = DS_ListGetChecked(list);
    if (target == nullptr)
    {
        return;
    }
    // Cleared before the remaining checks, so a sprite without data leaves an empty list rather
    // than old results.
    target->Clear();
    spBone_setYDown(1);
    if (data_ == nullptr)
    {
        return;
    }
    std::unique_ptr<CSkeletonInstance> temporary;
    CSkeletonInstance* record = instance != nullptr ? instance->GetSkeletonInstance() : nullptr;
    // The instance's own record is used only if it was built from this sprite's data. Otherwise a
    // temporary one stands in, and it must outlive the skeleton pointer taken from it below.
    if (record == nullptr || record->GetSkeletonData() != data_)
    {
        temporary = std::make_unique<CSkeletonInstance>(this);
        record = temporary.get();
        record->MarkDirty();
    }
    spSkeleton* skeleton = record->GetSkeleton();
    if (skeleton == nullptr)
    {
        return;
    }
    // A null name keeps the current animation, and a name already playing is not set again. On the
    // instance's own record, a change made here stays after the search.
    if (animation != nullptr && record->GetAnimationName(0) != std::string_view(animation) &&
        record->SetAnimation(animation))
    {
        record->MarkDirty();
    }
    if (skin != nullptr && (skeleton->skin == nullptr || skeleton->skin->name != skin) &&
        spSkeleton_setSkinByName(skeleton, skin) != 0)
    {
        // Slots keep their old attachments when the skin changes, so they are reset to pick up
        // those of the new skin.
        spSkeleton_setSlotsToSetupPose(skeleton);
    }
    record->Pose(frame, x, y, xscale, yscale, angle, instance, nullptr);
    std::vector<float> scratch;
    std::vector<const spSlot*> hits;
    for (const spSlot* slot : skeleton->drawOrder)
    {
        if (slot->attachment != nullptr && SlotUnderPoint(slot, px, py, scratch))
        {
            hits.push_back(slot);
        }
    }
    // Draw order runs from back to front, so walking the hits backwards lists the topmost slot
    // first: body, arm, hand drawn in that order become hand, arm, body.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
    {
        RValue value{};
        MakeStringValue(&value, (*it)->data->name.c_str());
        target->Add(&value);
        FreeValue(&value);
    }
}

// ---------------------------------------------------------------------------------------------
// The instance collision code's side
// ---------------------------------------------------------------------------------------------

bool Skeleton_InstanceBounds(CInstance* instance, BBox* out)
{
    CSkeletonInstance* record = instance->GetSkeletonInstance();
    if (record == nullptr)
    {
        return false;
    }
    // GetBounds poses with the current drawing instance, so this instance takes that place for the
    // call. The former one is put back whether or not a box was found.
    CInstance* saved = Graphics_GetCurrentDrawingInstance();
    Graphics_SetCurrentDrawingInstance(instance);
    const bool found = record->GetBounds(out, PlacementOf(instance));
    Graphics_SetCurrentDrawingInstance(saved);
    return found;
}

bool Skeleton_InstancePoint(CInstance* instance, float px, float py)
{
    CSkeletonInstance* record = instance->GetSkeletonInstance();
    return record != nullptr && record->CollidePoint(PlacementOf(instance), px, py);
}

bool Skeleton_InstanceRectangle(CInstance* instance, float x1, float y1, float x2, float y2)
{
    CSkeletonInstance* record = instance->GetSkeletonInstance();
    return record != nullptr && record->CollideRectangle(PlacementOf(instance), x1, y1, x2, y2);
}

bool Skeleton_InstanceEllipse(CInstance* instance, float x1, float y1, float x2, float y2)
{
    CSkeletonInstance* record = instance->GetSkeletonInstance();
    // The corners are sorted because CollideEllipse rejects a negative radius: x from 30 to 10
    // would give rx = -10 and never hit.
    return record != nullptr &&
           record->CollideEllipse(PlacementOf(instance), std::min(x1, x2), std::min(y1, y2),
                                  std::max(x1, x2), std::max(y1, y2));
}

bool Skeleton_InstanceLine(CInstance* instance, float x1, float y1, float x2, float y2)
{
    CSkeletonInstance* record = instance->GetSkeletonInstance();
    return record != nullptr && record->CollideLine(PlacementOf(instance), x1, y1, x2, y2);
}

bool Skeleton_InstanceAgainstSkeleton(CInstance* a, CInstance* b)
{
    CSkeletonInstance* mine = a->GetSkeletonInstance();
    CSkeletonInstance* theirs = b->GetSkeletonInstance();
    return mine != nullptr && theirs != nullptr &&
           mine->CollideInstance(PlacementOf(a), *theirs, PlacementOf(b));
}

bool Skeleton_InstanceAgainstSprite(CInstance* a, const MaskPose& bMask)
{
    CSkeletonInstance* mine = a->GetSkeletonInstance();
    if (mine == nullptr)
    {
        return false;
    }
    // The frame is passed twice: CollideMask picks the mask by the integer one and does not read
    // the one in this placement. It also handles a null sprite.
    const SkeletonPlacement otherAt = {static_cast<float>(bMask.at.frame),
                                       bMask.at.x,
                                       bMask.at.y,
                                       bMask.at.xscale,
                                       bMask.at.yscale,
                                       bMask.at.angle};
    return mine->CollideMask(PlacementOf(a), Sprite_Get(bMask.sprite), bMask.at.box, bMask.at.frame,
                             otherAt);
}

}  // namespace runner
