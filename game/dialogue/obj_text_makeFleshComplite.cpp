// obj_text_makeFleshComplite: a text trigger that gives one night flower. Once the box it opened
// is gone (and no other box is open), nightFlower rises by one and the trigger removes itself.
#include "game/dialogue/obj_contextHandle_parent.h"

namespace game
{

GAME_EVENT(obj_text_makeFleshComplite, Create, 0)
{
    event_inherited();
    self["is_contextBox_created"_v] = false;
}

GAME_EVENT(obj_text_makeFleshComplite, Draw, 0)
{
    if (TextTriggerUsed(self) && NoTextBox())
    {
        if (TextTriggerReady(self))
        {
            TextTriggerOpen(self);
            self["is_contextBox_created"_v] = true;
        }
    }
    else if (NoTextBox() && self["is_contextBox_created"_v] == Value(true))
    {
        global["nightFlower"_v] += 1;
        instance_destroy();
    }
}

}  // namespace game
