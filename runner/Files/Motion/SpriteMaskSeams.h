// What the collision tests need of skeletons, in the form the skeleton module will answer it:
// the posed bounds and the tests of a skeleton's bounding-box attachments. Until that module
// installs its hooks every hook is null: with no skeleton test the answer of the earlier stages
// stands (the bounding box), and with no skeleton bounds an instance with a skeleton uses its
// sprite's box.
//
// Thread: main thread.
#pragma once

#include "Files/Motion/CollisionGeometry.h"
#include "Files/Motion/InstanceBounds.h"

#include <cstdint>

namespace runner
{

class CInstance;

struct SpriteMaskHooks
{
    // Skeletons, posed by the instance's image index, position, scales and angle. The bounds
    // are the posed bounding-box attachments as whole pixels; false when there are none.
    bool (*skeletonBounds)(CInstance* instance, BBox* out) = nullptr;
    bool (*skeletonPoint)(CInstance* instance, float px, float py) = nullptr;
    bool (*skeletonRectangle)(CInstance* instance, float x1, float y1, float x2,
                              float y2) = nullptr;
    bool (*skeletonEllipse)(CInstance* instance, float x1, float y1, float x2, float y2) = nullptr;
    bool (*skeletonLine)(CInstance* instance, float x1, float y1, float x2, float y2) = nullptr;
    bool (*skeletonAgainstSkeleton)(CInstance* a, CInstance* b) = nullptr;
    // a's skeleton against b's mask sprite.
    bool (*skeletonAgainstSprite)(CInstance* a, CInstance* b, const MaskPose& bMask) = nullptr;
};
extern SpriteMaskHooks g_spriteMaskHooks;

}  // namespace runner
