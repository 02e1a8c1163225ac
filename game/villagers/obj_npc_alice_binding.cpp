// obj_npc_alice_binding: a figure tied by a tether to a leader (the player unless the room names
// another). Once the tether's ends are 500 pixels apart the tether pulls it toward the leader at
// 10 pixels a frame; it then slides on, 0.2 slower each frame, through anything. All of it happens
// in Draw.
#include "game/framework/sc_customSpeed.h"
#include "game/villagers/HumanVillager.h"

namespace game
{

GAME_EVENT(obj_npc_alice_binding, PreCreate, 0)
{
    event_inherited();
    self["target_obj"_v] = obj_player;
}

GAME_EVENT(obj_npc_alice_binding, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle_binding");
    skeleton_animation_mix("idle_binding", "run_binding", 0.2);
    skeleton_animation_mix("run_binding", "idle_binding", 0.6);
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v];
    customSpeed_create();
    self["move_friction"_v] = 0.2;
    skeleton_attachment_set("spr_face", "spr_face_panic");
}

GAME_EVENT(obj_npc_alice_binding, Draw, 0)
{
    event_inherited();
    // The type has no parent that draws it: the figure is drawn here, where the last frame left
    // it, before the tether.
    human_villager::DrawFigure(self);
    if (self["move_speed"_v].get() <= Value(0))
    {
        self["move_speed"_v] = 0;
    }
    else
    {
        self["move_speed"_v] -= self["move_friction"_v];
    }
    self["move_x_speed"_v] = lengthdir_x(self["move_speed"_v], self["move_angle"_v]);
    self["move_y_speed"_v] = lengthdir_y(self["move_speed"_v], self["move_angle"_v]);
    self["x"_v] += self["move_x_speed"_v];
    self["y"_v] += self["move_y_speed"_v];
    const Value sideways = self["move_x_speed"_v];
    const char* animation = abs(sideways) > Value(0) ? "run_binding" : "idle_binding";
    if (skeleton_animation_get() != Value(animation))
    {
        skeleton_animation_set(animation);
    }
    if (sideways < Value(0))
    {
        self["image_xscale"_v] = -1;
    }
    else if (sideways > Value(0))
    {
        self["image_xscale"_v] = 1;
    }
    const Value leader = self["target_obj"_v];
    if (!instance_exists(leader).truthy())
    {
        return;
    }
    const Value tx = of(leader)["x"_v];
    const Value ty = of(leader)["y"_v];
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value d = point_distance(x, y - Value(90), tx, ty - Value(100)) - Value(100);
    const Value s = Value(0.7) + Value(0.3) * floor(d / Value(71));
    const Value a = point_direction(x, y - Value(90), tx, ty - Value(100));
    draw_sprite_ext(484, 0, x, y - Value(90), s, 1, a, 16777215, 1);
    if (d >= Value(400))
    {
        self["move_angle"_v] = point_direction(x, y, tx, ty);
        self["move_speed"_v] = 10;
    }
}

}  // namespace game
