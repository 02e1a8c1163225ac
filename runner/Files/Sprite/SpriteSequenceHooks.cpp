/*
 * Defines the one table through which sprites reach sequence code, and names its unfilled entries.
 */
#include "Files/Sprite/SpriteSequenceHooks.h"

namespace runner
{

SpriteSequenceHooks g_spriteSequenceHooks;

std::string SpriteSequenceHooks_Missing()
{
    ServiceCheck check("the sprites' sequence");
    SERVICE_NEED_LIST(check, SPRITE_SEQUENCE_HOOKS_ENTRIES, g_spriteSequenceHooks);
    return check.Line();
}

}  // namespace runner
