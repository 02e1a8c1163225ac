// obj_npc_humanDoor_fixing: a broken human door. It asks for its input_item (a human head unless
// the room says otherwise), takes one such item a frame from a wide rectangle around it with a
// "charge" and sound 134, and once it has item_change_limit of them stands a working human door
// with its exit_inst in its place. All of it happens in Draw.
#include "game/items/sc_npc_change_item.h"
#include "game/villagers/HumanVillager.h"

namespace game
{

GAME_EVENT(obj_npc_humanDoor_fixing, PreCreate, 0)
{
    event_inherited();
    self["input_item"_v] = obj_item_humanHead;
    self["item_change_limit"_v] = 1;
    self["exit_inst"_v] = noone;
}

GAME_EVENT(obj_npc_humanDoor_fixing, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
    self["item_changed_numb"_v] = 0;
}

// Animation End.
GAME_EVENT(obj_npc_humanDoor_fixing, Other, 7)
{
    if (skeleton_animation_get() == Value("charge"))
    {
        skeleton_animation_set("idle");
    }
}

GAME_EVENT(obj_npc_humanDoor_fixing, Draw, 0)
{
    human_villager::DrawBroadShadow(self);
    event_inherited();
    // The type has no parent that draws it: the figure is drawn here, over its shadow.
    human_villager::DrawFigure(self);
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    npc_item_draw(x, y, x, y - Value(300), self["input_item"_v], self["item_change_limit"_v],
                  self["item_changed_numb"_v]);
    const Value inst = collision_rectangle(x - Value(450), y + Value(50), x + Value(450),
                                           y - Value(300), self["input_item"_v], true, true);
    if (self["item_changed_numb"_v].get() < self["item_change_limit"_v].get())
    {
        if (inst != Value(noone))
        {
            self["item_changed_numb"_v] += 1;
            of(inst)["hp"_v] = 0;
            audio_play_sound(134, 0, false);
            audio_sound_gain(134, global["sfx_vol"_v], 0);
            skeleton_animation_set("charge");
        }
        return;
    }
    const Value door = instance_create_layer(x, y, self["layer"_v], obj_npc_humanDoor);
    of(door)["exit_inst"_v] = self["exit_inst"_v];
    instance_destroy();
}

}  // namespace game
