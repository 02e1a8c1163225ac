// Blocking the cells of a motion-planning grid that instances cover.
#include "Files/Instance/CInstance.h"
#include "Files/Motion/InstanceBounds.h"
#include "Files/Motion/InstanceQueries.h"
#include "Files/Motion/Motion_Grid.h"

#include <functional>

namespace runner
{
namespace
{

// A coarse mask blocks every cell its box reaches: one that is not asked to be precise and is
// either a mask sprite or a sprite that is no rotated rectangle.
bool IsCoarse(const CInstance* instance, bool precise)
{
    if (precise)
    {
        return false;
    }
    if (instance->maskIndex >= 0)
    {
        return true;
    }
    SpriteInfo sprite;
    return !GetMaskSprite(instance, &sprite) ||
           sprite.collisionKind != kCollisionKindRotatedRectangle;
}

}  // namespace

void MotionGrid_AddInstances(int32_t grid, int32_t target, bool precise)
{
    CGrid* g = MotionGrid_Get(grid);
    if (g == nullptr)
    {
        return;
    }
    ForEachTargetInstance(target, [&](CInstance* instance) {
        instance->ComputeBoundingBox(true);
        const BBox box = InstanceBox(instance);
        if (IsCoarse(instance, precise))
        {
            g->AddBox(box, nullptr);
            return true;
        }
        const std::function<bool(const BBox&)> test = [instance](const BBox& cell) {
            return instance->CollisionRectangle(cell.left, cell.top, cell.right, cell.bottom, true);
        };
        g->AddBox(box, &test);
        return true;
    });
}

}  // namespace runner
