// obj_npc_humanDoor: a standing figure that works as a passage within a room. A use of its handle
// carries every player to its exit_inst (60 pixels below the exit's origin) with the door-open
// burst there; three cyan lights hang on it, and while the player is near, an arrow above it
// turns toward the exit.
#include "game/items/sc_hand.h"
#include "game/villagers/HumanVillager.h"

namespace game
{

namespace obj_npc_humanDoor_detail
{

struct Light
{
    double dy, strength, sprite, xscale, yscale;
    bool turned;  // hangs at 270 degrees
};

constexpr Light kLights[] = {
    {-311, 0.2, 263, 3, 3, false},
    {32, 0.3, 318, 1, 1, false},
    {-900, 0.5, 521, 3, 1.5, true},
};

bool ExitThere(Inst self)
{
    const Value exit = self["exit_inst"_v];
    return exit != Value(noone) && instance_exists(exit).truthy();
}

}  // namespace obj_npc_humanDoor_detail

GAME_EVENT(obj_npc_humanDoor, PreCreate, 0)
{
    event_inherited();
    self["exit_inst"_v] = noone;
}

GAME_EVENT(obj_npc_humanDoor, Create, 0)
{
    using namespace obj_npc_humanDoor_detail;
    event_inherited();
    skeleton_animation_set("idle");
    self["handle_id"_v] = handle_create(self["id"_v], 0, 0, undefined);
    self["activate"_v] = true;
    for (const Light& l : kLights)
    {
        const Value light = instance_create_layer(self["x"_v], self["y"_v] + Value(l.dy),
                                                  "Instances_light", obj_light_preset);
        self["mainGlow"_v] = light;
        of(light)["light_wiggle_range"_v] = 0.1;
        of(light)["max_light_strangth"_v] = l.strength;
        of(light)["toggle_duration"_v] = 4;
        of(light)["triger_inst"_v] = self["id"_v];
        of(light)["image_blend"_v] = 16776960;
        of(light)["sprite_index"_v] = l.sprite;
        of(light)["image_xscale"_v] = l.xscale;
        of(light)["image_yscale"_v] = l.yscale;
        if (l.turned)
        {
            of(light)["image_angle"_v] = 270;
        }
    }
    self["compass_target_angle"_v] = 0;
    self["compass_now_angle"_v] = 0;
    self["compass_target_alpha"_v] = 0;
    self["compass_now_alpha"_v] = 0;
}

GAME_EVENT(obj_npc_humanDoor, Step, 0)
{
    if (!instance_exists(self["handle_id"_v]).truthy() ||
        handle_get(self["handle_id"_v]) != Value(true) ||
        !obj_npc_humanDoor_detail::ExitThere(self))
    {
        return;
    }
    const Value exit = self["exit_inst"_v];
    of(obj_player)["x"_v] = of(exit)["x"_v];
    of(obj_player)["y"_v] = of(exit)["y"_v] + Value(60);
    instance_create_layer(of(exit)["x"_v], of(exit)["y"_v], self["layer"_v],
                          obj_effect_humanDoor_open);
}

GAME_EVENT(obj_npc_humanDoor, Draw, 0)
{
    human_villager::DrawBroadShadow(self);
    event_inherited();
    // The type has no parent that draws it: the figure is drawn here, over its shadow.
    human_villager::DrawFigure(self);
    if (!obj_npc_humanDoor_detail::ExitThere(self) || !instance_exists(obj_player).truthy())
    {
        return;
    }
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value d = point_distance(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v]);
    if (!(d < Value(1000)))
    {
        return;
    }
    self["compass_now_alpha"_v] +=
        (self["compass_target_alpha"_v] - self["compass_now_alpha"_v]) / Value(8);
    self["compass_now_angle"_v] +=
        (self["compass_target_angle"_v] - self["compass_now_angle"_v]) / Value(8);
    if (d < Value(500))
    {
        const Value exit = self["exit_inst"_v];
        self["compass_target_alpha"_v] = 1;
        self["compass_target_angle"_v] = point_direction(x, y, of(exit)["x"_v], of(exit)["y"_v]);
    }
    else
    {
        self["compass_target_alpha"_v] = 0;
        self["compass_target_angle"_v] = 0;
    }
    const Value alpha = self["compass_now_alpha"_v];
    const Value angle = self["compass_now_angle"_v];
    draw_sprite_ext(343, 0, x, y - Value(300), 1, 1, 0, 0, alpha);
    draw_sprite_ext(343, 0, x, y - Value(310), 1, 1, 0, 16777215, alpha);
    draw_sprite_ext(23, 0, x, y - Value(310), 1, 1, angle, 0, alpha);
    draw_sprite_ext(23, 0, x, y - Value(320), 1, 1, angle, 16777215, alpha);
}

}  // namespace game
