// Drawing and slot-search entry points of skeleton sprites that the skeleton built-ins call: the
// drawing built-ins pose a temporary (or the calling instance's) record and draw it.
//
// Thread: main thread.
#pragma once

#include <cstdint>

namespace runner
{

class CInstance;
class CSkeletonInstance;
class CSkeletonSprite;
class CSprite;

// draw_skeleton: the instance's own record when it is given and has one, else a temporary one;
// the named (or first) animation and the named (or default) skin.
void Skeleton_DrawAnimated(CSkeletonSprite* sprite, const char* animation, const char* skin,
                           float frame, float x, float y, float xscale, float yscale, float angle,
                           uint32_t colour, float alpha, CInstance* instance);
// draw_skeleton_time: a temporary record at a time in seconds.
void Skeleton_DrawTime(CSkeletonSprite* sprite, const char* animation, const char* skin, float time,
                       float x, float y, float xscale, float yscale, float angle, uint32_t colour,
                       float alpha);
// draw_skeleton_instance: a temporary copy of an instance's record.
void Skeleton_DrawInstance(CSkeletonSprite* sprite, const CSkeletonInstance& record,
                           const char* animation, const char* skin, float frame, float x, float y,
                           float xscale, float yscale, float angle, uint32_t colour, float alpha);
// draw_skeleton_collision: the bounding boxes of a temporary pose as lines in the draw colour.
void Skeleton_DrawCollision(CSkeletonSprite* sprite, const char* animation, float frame, float x,
                            float y, float xscale, float yscale, float angle, const CSprite* rate);

// Appends to a ds_list the names of the instance's slots under a point of its current pose,
// topmost first.
void Skeleton_FindSlotsAtPoint(CInstance* instance, float x, float y, int32_t list);

}  // namespace runner
