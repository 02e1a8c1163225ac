// obj_text_LisaInLimbo: a re-readable text trigger; the one whose story key is "text_8" leads to
// target_room (room 95 unless the room sets another) once its box is gone, asking in every frame
// in which its handle is not being used until the room changes.
#include "game/dialogue/obj_contextHandle_parent.h"

namespace game
{

GAME_EVENT(obj_text_LisaInLimbo, PreCreate, 0)
{
    event_inherited();
    self["target_room"_v] = 95;
}

GAME_EVENT(obj_text_LisaInLimbo, Create, 0)
{
    event_inherited();
    self["is_text_created"_v] = false;
}

GAME_EVENT(obj_text_LisaInLimbo, Draw, 0)
{
    if (TextTriggerUsed(self) && NoTextBox())
    {
        if (TextTriggerReady(self))
        {
            TextTriggerOpen(self);
            self["is_text_created"_v] = true;
        }
    }
    else if (NoTextBox() && self["is_text_created"_v] == Value(true) &&
             self["context_id"_v] == Value("text_8"))
    {
        room_goto(self["target_room"_v]);
    }
}

}  // namespace game
