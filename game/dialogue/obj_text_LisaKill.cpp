// obj_text_LisaKill: the first kill. With its own story key "text_1_firstKill" its first use
// opens the box, zooms the camera to 0.8, starts the screen fringe and plays sound 71; once every
// box is gone it asks for target_room (room 20 unless the room sets another) once, and the scene
// is over. With any other key it is a plain re-readable trigger.
#include "game/dialogue/obj_contextHandle_parent.h"

#include "game/framework/sc_camera_set.h"

namespace game
{

namespace text_LisaKill_detail
{

constexpr const char* kFirstKillKey = "text_1_firstKill";

}  // namespace text_LisaKill_detail

GAME_STORY_KEYS(obj_text_LisaKill, {{"context_id"_v, text_LisaKill_detail::kFirstKillKey}});

GAME_EVENT(obj_text_LisaKill, PreCreate, 0)
{
    event_inherited();
    self["context_id"_v] = text_LisaKill_detail::kFirstKillKey;
    self["target_room"_v] = 20;
}

GAME_EVENT(obj_text_LisaKill, Create, 0)
{
    event_inherited();
    self["cut_numb"_v] = 0;
}

GAME_EVENT(obj_text_LisaKill, Draw, 0)
{
    if (TextTriggerUsed(self) && self["cut_numb"_v] == Value(0) && NoTextBox() &&
        TextTriggerReady(self))
    {
        TextTriggerOpen(self);
        if (self["context_id"_v] == Value(text_LisaKill_detail::kFirstKillKey))
        {
            camera_set_now_zoom(0.8);
            instance_create_layer(self["x"_v], self["y"_v], "instances_gui",
                                  obj_shader_sceneFringe_creater);
            PlaySceneSound(71);
            self["cut_numb"_v] += 1;
        }
    }
    if (self["cut_numb"_v] == Value(1) && NoTextBox())
    {
        room_goto(self["target_room"_v]);
        self["cut_numb"_v] += 1;
    }
}

}  // namespace game
