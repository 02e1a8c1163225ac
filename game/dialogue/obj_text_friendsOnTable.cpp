// obj_text_friendsOnTable: the friends at the table. Its first use opens the box and, where the
// room has the table (obj_friendsOnTable), shows the table's other picture, zooms the camera to
// 0.6, starts the screen fringe, a blood storm and a teeth burst and plays sound 52; once every
// box is gone it asks for target_room (room 36 unless the room sets another) once.
#include "game/dialogue/obj_contextHandle_parent.h"

#include "game/framework/sc_camera_set.h"

namespace game
{

GAME_EVENT(obj_text_friendsOnTable, PreCreate, 0)
{
    event_inherited();
    self["target_room"_v] = 36;
}

GAME_EVENT(obj_text_friendsOnTable, Create, 0)
{
    event_inherited();
    self["cut_numb"_v] = 0;
}

GAME_EVENT(obj_text_friendsOnTable, Draw, 0)
{
    if (TextTriggerUsed(self) && self["cut_numb"_v] == Value(0) && NoTextBox() &&
        TextTriggerReady(self))
    {
        TextTriggerOpen(self);
        if (instance_exists(obj_friendsOnTable).truthy())
        {
            for (Inst table : with(obj_friendsOnTable))
            {
                table["activate"_v] = true;
            }
            camera_set_now_zoom(0.6);
            const Value x = self["x"_v];
            const Value y = self["y"_v];
            instance_create_layer(x, y, "instances_gui", obj_shader_sceneFringe_creater);
            instance_create_layer(x, y - Value(950), self["layer"_v], obj_effect_bloodStorm);
            instance_create_layer(x, y - Value(500), self["layer"_v], obj_effect_teethExplode);
            PlaySceneSound(52);
        }
        self["cut_numb"_v] += 1;
    }
    if (self["cut_numb"_v] == Value(1) && NoTextBox())
    {
        room_goto(self["target_room"_v]);
        self["cut_numb"_v] += 1;
    }
}

}  // namespace game
