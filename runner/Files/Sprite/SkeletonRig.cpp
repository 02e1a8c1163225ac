#include "Files/Sprite/SkeletonRig.h"

#include "Platform/ServiceCheck.h"

namespace runner
{

SpriteSkeletonHooks g_spriteSkeletonHooks;

std::string SpriteSkeletonHooks_Missing()
{
    ServiceCheck check("the sprites' skeleton");
    SERVICE_NEED(check, g_spriteSkeletonHooks, fromPayload);
    SERVICE_NEED(check, g_spriteSkeletonHooks, fromFile);
    return check.Line();
}

}  // namespace runner
