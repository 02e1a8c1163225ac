// obj_text_makeFlesh: a one-shot text trigger. Its first use opens its box and removes the trigger
// at once; the box pages through its text alone.
#include "game/dialogue/obj_contextHandle_parent.h"

namespace game
{

GAME_EVENT(obj_text_makeFlesh, Draw, 0)
{
    if (TextTriggerOpens(self))
    {
        TextTriggerOpen(self);
        instance_destroy();
    }
}

}  // namespace game
