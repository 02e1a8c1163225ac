// obj_seq_play_onece: plays one sequence once. sequence_create_onece sets seq_id after the
// Create has run, so the sequence is put on the instance's layer at its position by Alarm 0, one
// frame later; once the element reports it has finished, the element and the instance go. An
// instance whose seq_id was never set ends itself at the alarm; a looping sequence never
// finishes, and an element removed by other means leaves the instance waiting.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_seq_play_onece)

GAME_EVENT(obj_seq_play_onece, Create, 0)
{
    alarm_set(0, 1);
    self["seq_id"_v] = noone;
    self["seq_element_id"_v] = noone;
}

GAME_EVENT(obj_seq_play_onece, Alarm, 0)
{
    if (self["seq_id"_v] != Value(noone))
    {
        self["seq_element_id"_v] =
            layer_sequence_create(self["layer"_v], self["x"_v], self["y"_v], self["seq_id"_v]);
    }
    else
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_seq_play_onece, Step, 0)
{
    if (self["seq_id"_v] != Value(noone) && self["seq_element_id"_v] != Value(noone))
    {
        if (layer_sequence_is_finished(self["seq_element_id"_v]).truthy())
        {
            layer_sequence_destroy(self["seq_element_id"_v]);
            instance_destroy();
        }
    }
}

}  // namespace game
