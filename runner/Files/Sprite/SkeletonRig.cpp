/*
 * Defines the single table of skeleton entries that sprites call through, and lists the entries
 * still null by name.
 */
#include "Files/Sprite/SkeletonRig.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

SpriteSkeletonHooks g_spriteSkeletonHooks;

std::string SpriteSkeletonHooks_Missing()
{
    ServiceCheck check("the sprites' skeleton");
    SERVICE_NEED_LIST(check, SPRITE_SKELETON_HOOKS_ENTRIES, g_spriteSkeletonHooks);
    return check.Line();
}

}  // namespace runner
