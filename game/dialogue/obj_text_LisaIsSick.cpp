// obj_text_LisaIsSick: the start of a cut-scene. The room sets its story key to "text_2" and
// names a placed character (destroy_inst_0). Once the "text_2" box it opened is gone, the
// character is removed (when still there), the cut-scene obj_cutScene_creepyLisaWalk starts at
// the trigger and the trigger removes itself. With no character named it stays readable.
#include "game/dialogue/obj_contextHandle_parent.h"

namespace game
{

GAME_EVENT(obj_text_LisaIsSick, PreCreate, 0)
{
    event_inherited();
    self["destroy_inst_0"_v] = noone;
}

GAME_EVENT(obj_text_LisaIsSick, Create, 0)
{
    event_inherited();
    self["context_box_id"_v] = noone;
}

GAME_EVENT(obj_text_LisaIsSick, Draw, 0)
{
    if (TextTriggerOpens(self))
    {
        self["context_box_id"_v] = TextTriggerOpen(self);
    }
    const Value box = self["context_box_id"_v];
    const Value target = self["destroy_inst_0"_v];
    if (self["context_id"_v] == Value("text_2") && box != Value(noone) &&
        !instance_exists(box).truthy() && target != Value(noone))
    {
        if (instance_exists(target).truthy())
        {
            instance_destroy(target);
        }
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v],
                              obj_cutScene_creepyLisaWalk);
        instance_destroy();
    }
}

}  // namespace game
