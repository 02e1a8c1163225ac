// obj_npc_humanFly: a flying creature that circles an anchor at orbit_length (500 pixels), about
// 6.9 pixels a step. The anchor backs away from a player within detect_range (500) by 15 pixels a
// step, kept 200 pixels inside the room, and heads home otherwise, eased by a sixteenth. It
// mutters every 20 to 30 steps, facing a random side each time, cannot be hurt inside a wall and
// leaves a blue flask on a free walking cell where it dies.
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/monsters/Creature.h"
#include "game/villagers/HumanVillager.h"

namespace game
{

GAME_METHOD(obj_npc_humanFly, Create, 0, humanFly_speak)
{
    if (human_villager::Speak(self, choose(96, 91, 54), 20, 30))
    {
        self["image_xscale"_v] = choose(1, -1);
    }
    return undefined;
}

GAME_EVENT(obj_npc_humanFly, PreCreate, 0)
{
    event_inherited();
    self["orbit_length"_v] = 500;
    self["detect_range"_v] = stats::obj_npc_humanFly.near;
}

GAME_EVENT(obj_npc_humanFly, Create, 0)
{
    event_inherited();
    // The type has no parent to give it health: one hit point, as the damageable base gives.
    creature::CharCreate(self);
    self["bone_map"_v] = ds_map_create();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["bone_x"_v] = x;
    self["bone_y"_v] = y;
    self["first_x"_v] = x;
    self["first_y"_v] = y;
    self["target_orbit_anchor_x"_v] = x;
    self["target_orbit_anchor_y"_v] = y;
    self["orbit_anchor_x"_v] = x;
    self["orbit_anchor_y"_v] = y;
    self["orbit_angle"_v] = 0;
    self["sfx_emitter"_v] = audio_npc_emitter_create(200, 600);
    self["speak_timer"_v] = 0;
    self["speak_timer_limit"_v] = irandom_range(20, 30);
    self["humanFly_speak"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_humanFly, Create, 0, humanFly_speak), self);
}

// Animation Update.
GAME_EVENT(obj_npc_humanFly, Other, 58)
{
    creature::TrackBody(self, "bone_map"_v, "bone_x"_v, "bone_y"_v);
}

GAME_EVENT(obj_npc_humanFly, Step, 0)
{
    if (!place_meeting(self["x"_v], self["y"_v], obj_wall).truthy())
    {
        creature::TakeHits(self["bone_x"_v], self["bone_y"_v], stats::obj_npc_humanFly.hit, "all");
    }
    if (self["hp"_v].get() <= Value(0))
    {
        instance_destroy();
    }
    if (instance_exists(obj_player).truthy())
    {
        const Value px = of(obj_player)["x"_v];
        const Value py = of(obj_player)["y"_v];
        const Value d = point_distance(self["x"_v], self["y"_v], px, py);
        const Value dir = point_direction(self["x"_v], self["y"_v], px, py);
        if (d <= self["detect_range"_v].get())
        {
            self["target_orbit_anchor_x"_v] += lengthdir_x(-stats::obj_npc_humanFly.run, dir);
            self["target_orbit_anchor_y"_v] += lengthdir_y(-stats::obj_npc_humanFly.run, dir);
        }
        else
        {
            self["target_orbit_anchor_x"_v] = self["first_x"_v];
            self["target_orbit_anchor_y"_v] = self["first_y"_v];
        }
        self["target_orbit_anchor_x"_v] =
            clamp(self["target_orbit_anchor_x"_v], 200, global["room_width"_v] - Value(200));
        self["target_orbit_anchor_y"_v] =
            clamp(self["target_orbit_anchor_y"_v], 200, global["room_height"_v] - Value(200));
    }
    self["orbit_angle"_v] += Value(360) / self["orbit_length"_v] * Value(1.1);
    if (self["orbit_angle"_v].get() >= Value(360))
    {
        self["orbit_angle"_v] -= 360;
    }
    self["orbit_anchor_x"_v] +=
        (self["target_orbit_anchor_x"_v] - self["orbit_anchor_x"_v]) / Value(16);
    self["orbit_anchor_y"_v] +=
        (self["target_orbit_anchor_y"_v] - self["orbit_anchor_y"_v]) / Value(16);
    self["x"_v] =
        self["orbit_anchor_x"_v] + lengthdir_x(self["orbit_length"_v], self["orbit_angle"_v]);
    self["y"_v] =
        self["orbit_anchor_y"_v] + lengthdir_y(self["orbit_length"_v], self["orbit_angle"_v]);
    call_method(self["humanFly_speak"_v]);
}

GAME_EVENT(obj_npc_humanFly, Draw, 0)
{
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], self["image_xscale"_v] * Value(1.5),
                    self["image_yscale"_v], 0, 16777215, 0.7);
    event_inherited();
    // The type has no parent that draws it: the figure is drawn here, over its shadow.
    human_villager::DrawFigure(self);
}

GAME_EVENT(obj_npc_humanFly, Destroy, 0)
{
    event_inherited();
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v];
    check_freeCell_on_path(self["target_x"_v], self["target_y"_v], global["nomal_grid"_v]);
    instance_create_layer(self["target_x"_v], self["target_y"_v], self["layer"_v],
                          obj_item_plask_blue);
}

GAME_EVENT(obj_npc_humanFly, CleanUp, 0)
{
    ds_map_destroy(self["bone_map"_v]);
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
