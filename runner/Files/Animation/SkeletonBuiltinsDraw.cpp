// The drawing and slot-search entries of SkeletonDraw.h as the skeleton built-ins use them: each
// hands over to the sprite's own skeleton renderer (SkeletonDraw.cpp, SkeletonBounds.cpp).
#include "Files/Animation/SkeletonDraw.h"

#include "Files/Animation/SkeletonSprite.h"
#include "Files/Instance/CInstance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace runner
{

// Forwards skeleton drawing and slot searches to the methods of the sprite's skeleton object. The
// drawing functions take that object directly and do nothing when it is null, while the slot
// search finds it through the instance's sprite index. Arguments are passed on unchanged, and no
// state is kept here.
void Skeleton_DrawAnimated(CSkeletonSprite* sprite, const char* animation, const char* skin,
                           float frame, float x, float y, float xscale, float yscale, float angle,
                           uint32_t colour, float alpha, CInstance* instance)
{
    if (sprite != nullptr)
    {
        sprite->DrawAnimated(animation, skin, frame, x, y, xscale, yscale, angle, colour, alpha,
                             instance);
    }
}

void Skeleton_DrawTime(CSkeletonSprite* sprite, const char* animation, const char* skin, float time,
                       float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                       float alpha)
{
    if (sprite != nullptr)
    {
        sprite->DrawTime(animation, skin, time, x, y, xscale, yscale, angle, colour, alpha);
    }
}

void Skeleton_DrawInstance(CSkeletonSprite* sprite, const CSkeletonInstance& source,
                           const char* animation, const char* skin, float frame, float x, float y,
                           float xscale, float yscale, float angle, uint32_t colour, float alpha)
{
    if (sprite != nullptr)
    {
        sprite->DrawInstance(source, animation, skin, frame, x, y, xscale, yscale, angle, colour,
                             alpha);
    }
}

void Skeleton_DrawCollision(CSkeletonSprite* sprite, const char* animation, float frame, float x,
                            float y, float xscale, float yscale, float angle, const CSprite* rate)
{
    if (sprite != nullptr)
    {
        sprite->DrawCollision(animation, frame, x, y, xscale, yscale, angle, rate);
    }
}

void Skeleton_FindSlotsAtPoint(CInstance* instance, float x, float y, int32_t list)
{
    CSprite* sprite = instance != nullptr ? Sprite_Get(instance->spriteIndex) : nullptr;
    // Covers a null instance, an unknown sprite and a sprite without a skeleton. Returning here
    // happens before the list is touched, so it keeps its earlier contents, whereas a search that
    // runs clears it first.
    if (sprite == nullptr || sprite->skeleton == nullptr)
    {
        return;
    }
    // The two null names keep the animation and skin the record already has. The instance supplies
    // the placement, and x and y are the point searched for, not the position of the skeleton.
    sprite->skeleton->FindSlotsAtPoint(instance, nullptr, nullptr, instance->GetImageIndex(),
                                       instance->x, instance->y, instance->xScale, instance->yScale,
                                       instance->angle, x, y, list);
}

}  // namespace runner
