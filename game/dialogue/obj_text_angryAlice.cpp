// obj_text_angryAlice: a text trigger whose box leads to another room. From the first frame in
// which its box (and every other) is gone, it asks for target_room (room 77 unless the room sets
// another) every frame until the room changes.
#include "game/dialogue/obj_contextHandle_parent.h"

namespace game
{

GAME_EVENT(obj_text_angryAlice, PreCreate, 0)
{
    event_inherited();
    self["target_room"_v] = 77;
}

GAME_EVENT(obj_text_angryAlice, Create, 0)
{
    event_inherited();
    self["is_contextBox_created"_v] = false;
}

GAME_EVENT(obj_text_angryAlice, Draw, 0)
{
    if (TextTriggerOpens(self))
    {
        TextTriggerOpen(self);
        self["is_contextBox_created"_v] = true;
    }
    if (NoTextBox() && self["is_contextBox_created"_v] == Value(true))
    {
        room_goto(self["target_room"_v]);
    }
}

}  // namespace game
