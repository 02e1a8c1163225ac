// The drawing and slot-search entries of SkeletonDraw.h as the skeleton built-ins use them. The
// drawing entries pose the record they would draw (so animation events and the animation time move
// as in a real draw) but send no geometry yet: the slot renderer, bounds lines and the slot search
// join here when the skeleton renderer lands.
#include "Files/Animation/SkeletonDraw.h"

#include "Files/Animation/SkeletonInstance.h"
#include "Files/Animation/SkeletonRuntime.h"
#include "Files/Animation/SkeletonSprite.h"
#include "Files/Instance/CInstance.h"
#include "Files/Sprite/Sprite_Class.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace runner
{

namespace
{

// The named animation (else the first) on track 0 when it is not playing there, and the named
// skin (else the default).
void ChooseAnimationAndSkin(CSkeletonInstance& record, const char* animation, const char* skin)
{
    const char* current = record.GetAnimationName(0);
    if (animation == nullptr || std::string(current) != animation)
    {
        if (animation != nullptr || current[0] == '\0')
        {
            record.SetAnimation(animation);
        }
    }
    record.SetSkin(skin);
}

}  // namespace

void Skeleton_DrawAnimated(CSkeletonSprite* sprite, const char* animation, const char* skin,
                           float frame, float x, float y, float xscale, float yscale, float angle,
                           uint32_t, float, CInstance* instance)
{
    if (sprite == nullptr)
    {
        return;
    }
    spBone_setYDown(1);
    CSkeletonInstance* own = instance != nullptr ? instance->GetSkeletonInstance() : nullptr;
    std::unique_ptr<CSkeletonInstance> temporary;
    if (own == nullptr)
    {
        temporary = std::make_unique<CSkeletonInstance>(sprite);
        own = temporary.get();
    }
    ChooseAnimationAndSkin(*own, animation, skin);
    own->Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
}

void Skeleton_DrawTime(CSkeletonSprite* sprite, const char* animation, const char* skin, float time,
                       float x, float y, float xscale, float yscale, float angle, uint32_t, float)
{
    if (sprite == nullptr)
    {
        return;
    }
    spBone_setYDown(1);
    CSkeletonInstance record(sprite);
    ChooseAnimationAndSkin(record, animation, skin);
    float frame = 0.0f;
    const spTrackEntry* entry = record.GetAnimationState() != nullptr
                                    ? spAnimationState_getCurrent(record.GetAnimationState(), 0)
                                    : nullptr;
    if (entry != nullptr && entry->animation->duration > 0.0f)
    {
        const float duration = entry->animation->duration;
        frame = std::floor(time / duration * (Skeleton_FrameRate(nullptr) * duration) + 0.5f);
    }
    record.Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
}

void Skeleton_DrawInstance(CSkeletonSprite* sprite, const CSkeletonInstance& source,
                           const char* animation, const char* skin, float frame, float x, float y,
                           float xscale, float yscale, float angle, uint32_t, float)
{
    if (sprite == nullptr)
    {
        return;
    }
    spBone_setYDown(1);
    CSkeletonInstance copy(sprite);
    copy.CopyFrom(source);
    ChooseAnimationAndSkin(copy, animation, skin);
    copy.Pose(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
}

void Skeleton_DrawCollision(CSkeletonSprite* sprite, const char* animation, float frame, float x,
                            float y, float xscale, float yscale, float angle, const CSprite* rate)
{
    if (sprite == nullptr)
    {
        return;
    }
    spBone_setYDown(1);
    CSkeletonInstance record(sprite);
    ChooseAnimationAndSkin(record, animation, nullptr);
    record.Pose(frame, x, y, xscale, yscale, angle, nullptr, rate);
}

void Skeleton_FindSlotsAtPoint(CInstance*, float, float, int32_t)
{}

}  // namespace runner
