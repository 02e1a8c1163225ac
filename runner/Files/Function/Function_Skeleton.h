// The skeleton built-ins: animations, tracks, frames, skins, attachments, bones, slots and
// bounding boxes of the calling instance's skeleton record, the listings of a skeleton sprite
// into ds_lists and ds_maps, and the skeleton drawing built-ins.
//
// The members acting on self answer their default silently when self has no skeleton record;
// the sprite-taking members raise "... Sprite is not a Skeleton" for any other sprite and then
// the handle error for a bad list. Main thread only.
#pragma once

#include "Files/Code/BuiltinFunction.h"

#include <span>

namespace runner
{

// The 42 rows (38 functions; the colour/color spellings and skeleton_animation_get/_get_ext
// share theirs).
std::span<const BuiltinRow> SkeletonFunctionRows();

}  // namespace runner
