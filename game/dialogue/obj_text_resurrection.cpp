// obj_text_resurrection: a one-shot text trigger. Its first use opens the box "resurrection_1"
// and removes the trigger at once; the box pages through its text alone, and the handle goes at
// its next Step.
#include "game/dialogue/obj_contextHandle_parent.h"

namespace game
{

GAME_EVENT(obj_text_resurrection, PreCreate, 0)
{
    TextTriggerPreCreate(self, "resurrection_1");
}

GAME_EVENT(obj_text_resurrection, Draw, 0)
{
    if (TextTriggerOpens(self))
    {
        TextTriggerOpen(self);
        instance_destroy();
    }
}

}  // namespace game
