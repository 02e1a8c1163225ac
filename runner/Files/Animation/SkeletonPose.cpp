// Skeleton runtime: bones and their world transforms, slots, skeletons and skins, attachment
// world vertices, bounding boxes and triangle clipping.
#include "Files/Animation/SkeletonAlloc.h"
#include "Files/Animation/SkeletonRuntime.h"

#include <algorithm>
#include <cmath>

using runner::skeleton::Delete;
using runner::skeleton::New;

namespace
{

// Poses work in degrees and the math library in radians, so these two factors convert at the
// edges: 90 degrees times kDegRad is about 1.571, and kRadDeg turns an atan2 result back.
constexpr float kDegRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadDeg = 180.0f / 3.14159265358979323846f;

// One flag shared by all skeletons. The pose code reads it only for root bones, and children pick
// up the flip through their parent's matrix.
int g_yDown = 0;

}  // namespace

// ----------------------------------------------------------------------------------------------
// Bones

void spBone_setYDown(int yDown)
{
    g_yDown = yDown;
}

int spBone_isYDown()
{
    return g_yDown;
}

// Resets only the local values. The world matrix stays as it was until the bone is updated again.
void spBone_setToSetupPose(spBone* bone)
{
    const spBoneData* data = bone->data;
    bone->x = data->x;
    bone->y = data->y;
    bone->rotation = data->rotation;
    bone->scaleX = data->scaleX;
    bone->scaleY = data->scaleY;
    bone->shearX = data->shearX;
    bone->shearY = data->shearY;
}

// Every transform mode is posed as the normal one: the bone inherits its parent's whole
// transform.
void spBone_updateWorldTransform(spBone* bone)
{
    // Records the local values this world transform was built from. The calculation below reads
    // the originals, not these copies.
    bone->ax = bone->x;
    bone->ay = bone->y;
    bone->arotation = bone->rotation;
    bone->ascaleX = bone->scaleX;
    bone->ascaleY = bone->scaleY;
    bone->ashearX = bone->shearX;
    bone->ashearY = bone->shearY;
    const float rotationX = (bone->rotation + bone->shearX) * kDegRad;
    // The y axis sits 90 degrees ahead of the x axis, and shear turns each axis on its own. With
    // no rotation or shear, lb is about 0 and ld equals scaleY.
    const float rotationY = (bone->rotation + 90.0f + bone->shearY) * kDegRad;
    const float la = std::cos(rotationX) * bone->scaleX;
    const float lb = std::cos(rotationY) * bone->scaleY;
    const float lc = std::sin(rotationX) * bone->scaleX;
    const float ld = std::sin(rotationY) * bone->scaleY;
    const spBone* parent = bone->parent;
    // A root bone has no parent matrix, so the skeleton's own scale and position take its place.
    if (parent == nullptr)
    {
        const spSkeleton* skeleton = bone->skeleton;
        const float sx = skeleton->scaleX;
        // Flipping y at the root is enough for the whole tree. With y down, scaleY 1, skeleton y
        // 100 and bone y 10, worldY becomes 100 - 10 = 90.
        const float sy = g_yDown ? -skeleton->scaleY : skeleton->scaleY;
        bone->a = la * sx;
        bone->b = lb * sx;
        bone->c = lc * sy;
        bone->d = ld * sy;
        bone->worldX = bone->x * sx + skeleton->x;
        bone->worldY = bone->y * sy + skeleton->y;
        return;
    }
    const float pa = parent->a;
    const float pb = parent->b;
    const float pc = parent->c;
    const float pd = parent->d;
    // The local position goes through the parent's matrix. Under a parent turned by 90 degrees (a
    // 0, b -1, c 1, d 0), a child at (5, 0) lands 5 above the parent's origin on the y axis.
    bone->worldX = pa * bone->x + pb * bone->y + parent->worldX;
    bone->worldY = pc * bone->x + pd * bone->y + parent->worldY;
    // Parent matrix times local matrix, in that order; swapping the factors would apply the
    // parent's scale and rotation on the wrong side.
    bone->a = pa * la + pb * lc;
    bone->b = pa * lb + pb * ld;
    bone->c = pc * la + pd * lc;
    bone->d = pc * lb + pd * ld;
}

// The angle comes from the world matrix, so it includes parents and the y flip, and it lies
// between -180 and 180 however many turns the local rotation holds.
float spBone_getWorldRotationX(const spBone* bone)
{
    return std::atan2(bone->c, bone->a) * kRadDeg;
}

float spBone_getWorldRotationY(const spBone* bone)
{
    return std::atan2(bone->d, bone->b) * kRadDeg;
}

// The length of the transformed x axis, hence never negative: a local scale of -2 on an unscaled
// root reads back as 2.
float spBone_getWorldScaleX(const spBone* bone)
{
    return std::sqrt(bone->a * bone->a + bone->c * bone->c);
}

float spBone_getWorldScaleY(const spBone* bone)
{
    return std::sqrt(bone->b * bone->b + bone->d * bone->d);
}

// Inverts the bone's 2x2 matrix after removing its origin. With a = d = 2, b = c = 0 and the
// origin at (10, 20), the world point (14, 26) gives (2, 3).
void spBone_worldToLocal(const spBone* bone, float worldX, float worldY, float* localX,
                         float* localY)
{
    const float det = bone->a * bone->d - bone->b * bone->c;
    // A bone scaled to zero on an axis has no inverse, so the result is (0, 0) instead of a
    // division by zero.
    if (det == 0.0f)
    {
        *localX = 0.0f;
        *localY = 0.0f;
        return;
    }
    const float x = worldX - bone->worldX;
    const float y = worldY - bone->worldY;
    *localX = (x * bone->d - y * bone->b) / det;
    *localY = (y * bone->a - x * bone->c) / det;
}

// The forward transform that the attachment vertex functions below use for each point. The inputs
// are copies, so the output pointers may refer to the caller's own input variables.
void spBone_localToWorld(const spBone* bone, float localX, float localY, float* worldX,
                         float* worldY)
{
    *worldX = localX * bone->a + localY * bone->b + bone->worldX;
    *worldY = localX * bone->c + localY * bone->d + bone->worldY;
}

// ----------------------------------------------------------------------------------------------
// Slots and skeletons

void spSlot_setAttachment(spSlot* slot, spAttachment* attachment)
{
    slot->attachment = attachment;
}

void spSlot_setToSetupPose(spSlot* slot)
{
    slot->color = slot->data->color;
    // A non-null darkColor marks a slot that has a dark colour. spSkeleton_create points it at the
    // slot's own darkColorValue, so writing the value is enough.
    if (slot->darkColor != nullptr)
    {
        slot->darkColorValue = slot->data->darkColor;
    }
    // Cleared first, so a slot whose setup names no attachment ends up showing nothing.
    slot->attachment = nullptr;
    if (slot->data->hasAttachmentName)
    {
        // The lookup goes through the skeleton, so the current skin decides which attachment the
        // setup name yields.
        slot->attachment = spSkeleton_getAttachmentForSlotIndex(
            slot->bone->skeleton, slot->data->index, slot->data->attachmentName.c_str());
    }
}

// Builds a posed instance on top of shared data, which the skeleton refers to but does not own.
// Returns null for null data or data without bones. Bones come first, then slots, then the setup
// pose, as each step uses the pointers set by the one before.
spSkeleton* spSkeleton_create(spSkeletonData* data)
{
    if (data == nullptr || data->bones.empty())
    {
        return nullptr;
    }
    spSkeleton* skeleton = New<spSkeleton>();
    skeleton->data = data;
    for (spBoneData* boneData : data->bones)
    {
        spBone* bone = New<spBone>();
        bone->data = boneData;
        bone->skeleton = skeleton;
        // The parent is looked up among the bones created so far, so the data must list each
        // parent before its children. The same order lets spSkeleton_updateWorldTransform work in
        // a single pass.
        bone->parent =
            boneData->parent != nullptr ? skeleton->bones[boneData->parent->index] : nullptr;
        spBone_setToSetupPose(bone);
        skeleton->bones.push_back(bone);
    }
    for (spSlotData* slotData : data->slots)
    {
        spSlot* slot = New<spSlot>();
        slot->data = slotData;
        slot->bone = skeleton->bones[slotData->boneData->index];
        // Points into the slot itself, so copying an spSlot by value would leave the copy pointing
        // at the original's colour.
        slot->darkColor = slotData->hasDarkColor ? &slot->darkColorValue : nullptr;
        skeleton->slots.push_back(slot);
    }
    skeleton->drawOrder = skeleton->slots;
    spSkeleton_setSlotsToSetupPose(skeleton);
    spSkeleton_updateWorldTransform(skeleton);
    return skeleton;
}

// Frees the slots, the bones and the skeleton, but not the data or the skin. drawOrder holds the
// same slot pointers as slots, so walking it too would free them twice.
void spSkeleton_dispose(spSkeleton* skeleton)
{
    if (skeleton == nullptr)
    {
        return;
    }
    for (spSlot* slot : skeleton->slots)
    {
        Delete(slot);
    }
    for (spBone* bone : skeleton->bones)
    {
        Delete(bone);
    }
    Delete(skeleton);
}

void spSkeleton_updateWorldTransform(spSkeleton* skeleton)
{
    // Parents come before their children.
    for (spBone* bone : skeleton->bones)
    {
        spBone_updateWorldTransform(bone);
    }
}

void spSkeleton_setToSetupPose(spSkeleton* skeleton)
{
    spSkeleton_setBonesToSetupPose(skeleton);
    spSkeleton_setSlotsToSetupPose(skeleton);
}

void spSkeleton_setBonesToSetupPose(spSkeleton* skeleton)
{
    for (spBone* bone : skeleton->bones)
    {
        spBone_setToSetupPose(bone);
    }
}

void spSkeleton_setSlotsToSetupPose(spSkeleton* skeleton)
{
    // Drawing order is part of the setup pose: any reordering is undone by copying the original
    // slot list back.
    skeleton->drawOrder = skeleton->slots;
    for (spSlot* slot : skeleton->slots)
    {
        spSlot_setToSetupPose(slot);
    }
}

spBone* spSkeleton_findBone(const spSkeleton* skeleton, const char* name)
{
    // Null has to be caught before the loop, because comparing a string with a null character
    // pointer is undefined.
    if (name == nullptr)
    {
        return nullptr;
    }
    for (spBone* bone : skeleton->bones)
    {
        if (bone->data->name == name)
        {
            return bone;
        }
    }
    return nullptr;
}

spSlot* spSkeleton_findSlot(const spSkeleton* skeleton, const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    for (spSlot* slot : skeleton->slots)
    {
        if (slot->data->name == name)
        {
            return slot;
        }
    }
    return nullptr;
}

// Changes the skin and carries over visible attachments where it can. Passing null only drops the
// skin: slots keep whatever they show until something else sets them.
void spSkeleton_setSkin(spSkeleton* skeleton, spSkin* skin)
{
    if (skin == skeleton->skin)
    {
        return;
    }
    if (skin != nullptr)
    {
        if (skeleton->skin != nullptr)
        {
            // Slots showing an attachment of the old skin take the same-named one of the new.
            for (const spSkin::Entry& entry : skeleton->skin->entries)
            {
                spSlot* slot = skeleton->slots[entry.slotIndex];
                // A slot that has since been given another attachment, or none, is left alone, so
                // a change made by animation or by the caller survives the switch.
                if (slot->attachment == entry.attachment)
                {
                    // If the new skin has no entry under that name, the slot goes on showing the
                    // old skin's attachment.
                    if (spAttachment* next =
                            spSkin_getAttachment(skin, entry.slotIndex, entry.name.c_str()))
                    {
                        spSlot_setAttachment(slot, next);
                    }
                }
            }
        }
        else
        {
            // Without an earlier skin there is nothing to match against, so the setup attachment
            // names are tried in the new skin. Slots it does not cover keep their attachment.
            for (spSlot* slot : skeleton->slots)
            {
                if (slot->data->hasAttachmentName)
                {
                    if (spAttachment* attachment = spSkin_getAttachment(
                            skin, slot->data->index, slot->data->attachmentName.c_str()))
                    {
                        spSlot_setAttachment(slot, attachment);
                    }
                }
            }
        }
    }
    // Assigned last, since the loop above still reads the old skin's entries through this field.
    skeleton->skin = skin;
}

// Returns 1 on success and 0 for an unknown name, in which case the current skin stays. A null
// name counts as success and removes the skin.
int spSkeleton_setSkinByName(spSkeleton* skeleton, const char* name)
{
    if (name == nullptr)
    {
        spSkeleton_setSkin(skeleton, nullptr);
        return 1;
    }
    spSkin* skin = spSkeletonData_findSkin(skeleton->data, name);
    if (skin == nullptr)
    {
        return 0;
    }
    spSkeleton_setSkin(skeleton, skin);
    return 1;
}

spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* skeleton, int slotIndex,
                                                   const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    // The current skin wins over the default skin, which supplies whatever the current one lacks.
    if (spAttachment* attachment = spSkin_getAttachment(skeleton->skin, slotIndex, name))
    {
        return attachment;
    }
    return spSkin_getAttachment(skeleton->data->defaultSkin, slotIndex, name);
}

// ----------------------------------------------------------------------------------------------
// World vertices

void spRegionAttachment_computeWorldVertices(const spRegionAttachment* attachment,
                                             const spBone* bone, float* out, int offset, int stride)
{
    // Writes four x, y pairs, each stride floats after the last. With offset 0 and stride 5 they
    // land at 0-1, 5-6, 10-11 and 15-16, leaving the floats between them for the caller's other
    // vertex data.
    for (int i = 0; i < 4; ++i)
    {
        const float ox = attachment->offset[i * 2];
        const float oy = attachment->offset[i * 2 + 1];
        spBone_localToWorld(bone, ox, oy, &out[offset], &out[offset + 1]);
        offset += stride;
    }
}

// start and count are in floats, not points: start 2 and count 4 transform the second and third
// points. Every point follows the slot's bone alone, whose world transform must be current.
void spVertexAttachment_computeWorldVertices(const spVertexAttachment* attachment,
                                             const spSlot* slot, int start, int count, float* out,
                                             int offset, int stride)
{
    // Clamps the request to the stored vertices. Output places beyond them are not written, and an
    // odd float at the end is skipped.
    const int end = std::min(start + count, static_cast<int>(attachment->vertices.size()));
    for (int v = start; v + 1 < end; v += 2)
    {
        spBone_localToWorld(slot->bone, attachment->vertices[v], attachment->vertices[v + 1],
                            &out[offset], &out[offset + 1]);
        offset += stride;
    }
}

// ----------------------------------------------------------------------------------------------
// Bounding boxes

int spPolygon_containsPoint(const spPolygon* polygon, float x, float y)
{
    const float* v = polygon->vertices.data();
    const int n = polygon->count;
    bool inside = false;
    for (int i = 0, prev = n - 2; i < n; prev = i, i += 2)
    {
        const float yi = v[i + 1];
        const float yp = v[prev + 1];
        // One end counts as below only when strictly less, the other as above when equal, so a
        // vertex exactly at height y is not counted twice. Horizontal edges never pass, which
        // keeps yp - yi below from being zero.
        if ((yi < y && yp >= y) || (yp < y && yi >= y))
        {
            const float xi = v[i];
            const float xp = v[prev];
            if (xi + (y - yi) / (yp - yi) * (xp - xi) < x)
            {
                inside = !inside;
            }
        }
    }
    return inside ? 1 : 0;
}

namespace
{

// The closed segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) share a point (parallel ones
// never do).
bool SegmentsCross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    const float dx12 = x2 - x1;
    const float dy12 = y2 - y1;
    const float dx34 = x4 - x3;
    const float dy34 = y4 - y3;
    const float det = dx12 * dy34 - dy12 * dx34;
    if (det == 0.0f)
    {
        return false;
    }
    // t and u are the positions of the crossing along the first and second segment. For (0, 0)-(4,
    // 0) and (2, -1)-(2, 1), det is 8 and both come out as 0.5; a value outside 0 to 1 means the
    // lines meet beyond a segment's end.
    const float t = ((x3 - x1) * dy34 - (y3 - y1) * dx34) / det;
    const float u = ((x3 - x1) * dy12 - (y3 - y1) * dx12) / det;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

}  // namespace

// Tests the outline only, including the closing edge from the last point to the first. A segment
// lying wholly inside the polygon returns 0.
int spPolygon_intersectsSegment(const spPolygon* polygon, float x1, float y1, float x2, float y2)
{
    const float* v = polygon->vertices.data();
    const int n = polygon->count;
    for (int i = 0, prev = n - 2; i < n; prev = i, i += 2)
    {
        if (SegmentsCross(x1, y1, x2, y2, v[prev], v[prev + 1], v[i], v[i + 1]))
        {
            return 1;
        }
    }
    return 0;
}

spSkeletonBounds* spSkeletonBounds_create()
{
    return New<spSkeletonBounds>();
}

// Frees every polygon ever allocated, including those beyond count that the last update did not
// use.
void spSkeletonBounds_dispose(spSkeletonBounds* bounds)
{
    if (bounds == nullptr)
    {
        return;
    }
    for (spPolygon* polygon : bounds->polygons)
    {
        Delete(polygon);
    }
    Delete(bounds);
}

// Takes a snapshot of the bounding boxes now shown by the slots, for the queries below to read.
// Call it after the skeleton's world transforms are updated, and again whenever the pose or
// attachments change.
void spSkeletonBounds_update(spSkeletonBounds* bounds, spSkeleton* skeleton, int updateAabb)
{
    bounds->boundingBoxes.clear();
    bounds->count = 0;
    for (spSlot* slot : skeleton->slots)
    {
        if (slot->attachment == nullptr || slot->attachment->type != SP_ATTACHMENT_BOUNDING_BOX)
        {
            continue;
        }
        auto* box = static_cast<spBoundingBoxAttachment*>(slot->attachment);
        // Polygons are kept between updates and reused, so the list may be longer than count. Only
        // the first count entries are current, which is why the loops here stop at count and not
        // at the list's size.
        if (bounds->polygons.size() <= static_cast<size_t>(bounds->count))
        {
            bounds->polygons.push_back(New<spPolygon>());
        }
        spPolygon* polygon = bounds->polygons[bounds->count];
        polygon->vertices.resize(box->worldVerticesLength);
        polygon->count = box->worldVerticesLength;
        spVertexAttachment_computeWorldVertices(box, slot, 0, box->worldVerticesLength,
                                                polygon->vertices.data(), 0, 2);
        // Added in step with polygons, so that the same index in both lists means the same box.
        // The queries rely on this to turn a polygon hit into its attachment.
        bounds->boundingBoxes.push_back(box);
        ++bounds->count;
    }
    // Without updateAabb, the old minX to maxY values remain and may describe an earlier pose.
    if (!updateAabb)
    {
        return;
    }
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    bool any = false;
    for (int p = 0; p < bounds->count; ++p)
    {
        const spPolygon* polygon = bounds->polygons[p];
        for (int i = 0; i + 1 < polygon->count; i += 2)
        {
            const float x = polygon->vertices[i];
            const float y = polygon->vertices[i + 1];
            // The first point seeds the extents. Starting from zero would stretch a box spanning
            // 50 to 60 back to the origin. With no points at all, the extents stay 0.
            if (!any)
            {
                minX = maxX = x;
                minY = maxY = y;
                any = true;
            }
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    bounds->minX = minX;
    bounds->minY = minY;
    bounds->maxX = maxX;
    bounds->maxY = maxY;
}

// Checks the polygons themselves, not the overall extents, and returns the first hit in slot order
// when boxes overlap.
spBoundingBoxAttachment* spSkeletonBounds_containsPoint(spSkeletonBounds* bounds, float x, float y)
{
    for (int i = 0; i < bounds->count; ++i)
    {
        if (spPolygon_containsPoint(bounds->polygons[i], x, y))
        {
            return bounds->boundingBoxes[i];
        }
    }
    return nullptr;
}

spBoundingBoxAttachment* spSkeletonBounds_intersectsSegment(spSkeletonBounds* bounds, float x1,
                                                            float y1, float x2, float y2)
{
    for (int i = 0; i < bounds->count; ++i)
    {
        if (spPolygon_intersectsSegment(bounds->polygons[i], x1, y1, x2, y2))
        {
            return bounds->boundingBoxes[i];
        }
    }
    return nullptr;
}

// Matches by pointer, and only boxes found by the last update. The polygon still belongs to bounds
// and is overwritten by a later update.
spPolygon* spSkeletonBounds_getPolygon(spSkeletonBounds* bounds, const spBoundingBoxAttachment* box)
{
    for (int i = 0; i < bounds->count; ++i)
    {
        if (bounds->boundingBoxes[i] == box)
        {
            return bounds->polygons[i];
        }
    }
    return nullptr;
}

// ----------------------------------------------------------------------------------------------
// Clipping

spSkeletonClipping* spSkeletonClipping_create()
{
    return New<spSkeletonClipping>();
}

void spSkeletonClipping_dispose(spSkeletonClipping* clipping)
{
    Delete(clipping);
}

// Starts clipping with the attachment's world polygon and returns its length in floats, 6 for a
// triangle. Returns 0 and changes nothing if a clip is already active or there are fewer than
// three points, so clips do not nest.
int spSkeletonClipping_clipStart(spSkeletonClipping* clipping, spSlot* slot,
                                 spClippingAttachment* clip)
{
    if (clipping->clipAttachment != nullptr || clip->worldVerticesLength < 6)
    {
        return 0;
    }
    clipping->clipAttachment = clip;
    std::vector<float>& polygon = clipping->clippingPolygon;
    polygon.resize(clip->worldVerticesLength);
    spVertexAttachment_computeWorldVertices(clip, slot, 0, clip->worldVerticesLength,
                                            polygon.data(), 0, 2);
    // One winding for the inside test: positive signed area.
    float area = 0.0f;
    const size_t n = polygon.size();
    for (size_t i = 0, prev = n - 2; i < n; prev = i, i += 2)
    {
        // Sums to twice the signed area. The square (0, 0), (0, 2), (2, 2), (2, 0) gives -8, so
        // its points are reversed below.
        area += polygon[prev] * polygon[i + 1] - polygon[i] * polygon[prev + 1];
    }
    if (area < 0.0f)
    {
        // Swaps whole x, y pairs from both ends. Without this, ClipAgainstEdge would take the
        // outside of such a polygon for its inside.
        for (size_t i = 0, j = n - 2; i < j; i += 2, j -= 2)
        {
            std::swap(polygon[i], polygon[j]);
            std::swap(polygon[i + 1], polygon[j + 1]);
        }
    }
    return static_cast<int>(n);
}

int spSkeletonClipping_isClipping(const spSkeletonClipping* clipping)
{
    return clipping->clipAttachment != nullptr ? 1 : 0;
}

// Can be called after each slot: it does nothing until the slot is the one at which the active
// clip ends.
void spSkeletonClipping_clipEnd(spSkeletonClipping* clipping, spSlot* slot)
{
    if (clipping->clipAttachment != nullptr && clipping->clipAttachment->endSlot == slot->data)
    {
        spSkeletonClipping_clipEnd2(clipping);
    }
}

// Ends the clip whichever slot is current. The clipped output is emptied as well, so it has to be
// used before this call.
void spSkeletonClipping_clipEnd2(spSkeletonClipping* clipping)
{
    clipping->clipAttachment = nullptr;
    clipping->clippingPolygon.clear();
    clipping->clippedVertices.clear();
    clipping->clippedUVs.clear();
    clipping->clippedTriangles.clear();
}

namespace
{

struct Point
{
    float x;
    float y;
};

// Keeps the part of a convex polygon on the left of the edge a-b (positive winding inside).
void ClipAgainstEdge(const std::vector<Point>& in, Point a, Point b, std::vector<Point>& out)
{
    out.clear();
    // Cross product of the edge with the vector to p: positive on the left, zero on the line.
    // Points on the line count as inside.
    auto side = [&](Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    for (size_t i = 0; i < in.size(); ++i)
    {
        const Point current = in[i];
        const Point previous = in[(i + in.size() - 1) % in.size()];
        const float sc = side(current);
        const float sp = side(previous);
        // The signs differ here, so sp - sc cannot be zero. For the edge (0, 0)-(4, 0), going from
        // (1, -1) to (1, 3) gives sp -4, sc 12 and t 0.25, which is the point (1, 0). It is added
        // before current to keep the outline in order.
        if ((sc >= 0.0f) != (sp >= 0.0f))
        {
            const float t = sp / (sp - sc);
            out.push_back({previous.x + (current.x - previous.x) * t,
                           previous.y + (current.y - previous.y) * t});
        }
        if (sc >= 0.0f)
        {
            out.push_back(current);
        }
    }
}

}  // namespace

// Cuts each triangle by every edge of the clip polygon in turn and replaces the previous call's
// output. Keeping the left side of each edge yields the true overlap only for a convex clip
// polygon. With no clip active there are no edges, and triangles pass uncut.
void spSkeletonClipping_clipTriangles(spSkeletonClipping* clipping, const float* vertices,
                                      int /*verticesLength*/, const unsigned short* triangles,
                                      int trianglesLength, const float* uvs, int stride)
{
    clipping->clippedVertices.clear();
    clipping->clippedUVs.clear();
    clipping->clippedTriangles.clear();
    const std::vector<float>& polygon = clipping->clippingPolygon;
    const size_t edges = polygon.size() / 2;
    std::vector<Point> shape;
    std::vector<Point> next;
    for (int t = 0; t + 2 < trianglesLength; t += 3)
    {
        Point corner[3];
        Point uv[3];
        for (int k = 0; k < 3; ++k)
        {
            // Indices count vertices, and positions and texture coordinates share one stride:
            // index 3 with stride 2 reads floats 6 and 7 of both arrays.
            const int at = triangles[t + k] * stride;
            corner[k] = {vertices[at], vertices[at + 1]};
            uv[k] = {uvs[at], uvs[at + 1]};
        }
        shape.assign(corner, corner + 3);
        // Twice the triangle's signed area, also the divisor for the weights below. A triangle
        // without area is skipped, which avoids dividing by zero.
        const float winding = (corner[1].x - corner[0].x) * (corner[2].y - corner[0].y) -
                              (corner[1].y - corner[0].y) * (corner[2].x - corner[0].x);
        if (winding == 0.0f)
        {
            continue;
        }
        for (size_t e = 0; e < edges && !shape.empty(); ++e)
        {
            const size_t f = (e + 1) % edges;
            ClipAgainstEdge(shape, {polygon[e * 2], polygon[e * 2 + 1]},
                            {polygon[f * 2], polygon[f * 2 + 1]}, next);
            // The result becomes the input for the next edge, and the two buffers are reused
            // without copying.
            shape.swap(next);
        }
        // Points on a clip edge come out twice; drop the repeats.
        auto same = [](Point a, Point b) {
            return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f;
        };
        next.clear();
        for (const Point& p : shape)
        {
            if (next.empty() || !same(next.back(), p))
            {
                next.push_back(p);
            }
        }
        // The outline is closed, so its last point is also a neighbour of the first and may repeat
        // it.
        while (next.size() > 1 && same(next.front(), next.back()))
        {
            next.pop_back();
        }
        shape.swap(next);
        // Fewer than three distinct points means the triangle lies outside the clip or only
        // touches it.
        if (shape.size() < 3)
        {
            continue;
        }
        // Texture coordinates by the barycentric weights of each clipped point.
        const size_t first = clipping->clippedVertices.size() / 2;
        for (const Point& p : shape)
        {
            // Each weight is the signed area opposite a corner divided by the whole, so the sign
            // cancels and either winding works. At corner 0 the weights are 1, 0, 0; halfway
            // between corners 0 and 1 they are 0.5, 0.5, 0.
            const float w0 = ((corner[1].x - p.x) * (corner[2].y - p.y) -
                              (corner[1].y - p.y) * (corner[2].x - p.x)) /
                             winding;
            const float w1 = ((corner[2].x - p.x) * (corner[0].y - p.y) -
                              (corner[2].y - p.y) * (corner[0].x - p.x)) /
                             winding;
            const float w2 = 1.0f - w0 - w1;
            clipping->clippedVertices.insert(clipping->clippedVertices.end(), {p.x, p.y});
            clipping->clippedUVs.insert(clipping->clippedUVs.end(),
                                        {uv[0].x * w0 + uv[1].x * w1 + uv[2].x * w2,
                                         uv[0].y * w0 + uv[1].y * w1 + uv[2].y * w2});
        }
        // A fan over the clipped polygon, which keeps the triangle's winding.
        for (size_t k = 1; k + 1 < shape.size(); ++k)
        {
            // Indices are relative to the whole output, hence the offset first. Four points
            // starting at 4 give the triangles 4, 5, 6 and 4, 6, 7.
            clipping->clippedTriangles.insert(
                clipping->clippedTriangles.end(),
                {static_cast<unsigned short>(first), static_cast<unsigned short>(first + k),
                 static_cast<unsigned short>(first + k + 1)});
        }
    }
}
