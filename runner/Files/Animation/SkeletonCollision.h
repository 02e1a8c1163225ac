// The skeleton side of the instance collision code: for an instance whose mask is its skeleton,
// the bounding box and the per-pixel tests come from the skeleton's bounding-box attachments,
// posed by the instance's image index, position, scales and angle.
//
// Thread: main thread.
#pragma once

#include "Files/Sprite/CollisionGeometry.h"

namespace runner
{

class CInstance;
struct MaskPose;

// The posed bounding-box attachments as whole pixels, computed with the instance as the current
// drawing instance; false when the instance has no skeleton or it shows no bounding box.
bool Skeleton_InstanceBounds(CInstance* instance, BBox* out);
bool Skeleton_InstancePoint(CInstance* instance, float px, float py);
bool Skeleton_InstanceRectangle(CInstance* instance, float x1, float y1, float x2, float y2);
bool Skeleton_InstanceEllipse(CInstance* instance, float x1, float y1, float x2, float y2);
bool Skeleton_InstanceLine(CInstance* instance, float x1, float y1, float x2, float y2);
// a's skeleton against b's skeleton, and against b's mask sprite.
bool Skeleton_InstanceAgainstSkeleton(CInstance* a, CInstance* b);
bool Skeleton_InstanceAgainstSprite(CInstance* a, const MaskPose& bMask);

}  // namespace runner
