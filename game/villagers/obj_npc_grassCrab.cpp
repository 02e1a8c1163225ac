// obj_npc_grassCrab: a crab that walks straight on, easing to its cruising speed (5 by default)
// and turning back at walls, carrying a hiding cover the player can crouch in. Twister markers
// give it new headings; its shadow shrinks as its body bone rises.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

GAME_EVENT(obj_npc_grassCrab, PreCreate, 0)
{
    event_inherited();
    self["move_start_speed"_v] = stats::obj_npc_grassCrab.walk;
    self["move_start_angle"_v] = 0;
}

GAME_EVENT(obj_npc_grassCrab, Create, 0)
{
    event_inherited();
    const Value cover =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_hideCollision);
    self["hideCollision_id"_v] = cover;
    of(cover)["sprite_index"_v] = 740;
    of(cover)["image_yscale"_v] = 1.6;
    of(cover)["target_id"_v] = self["id"_v];
    skeleton_animation_set("run");
    customSpeed_create();
    self["move_angle"_v] = self["move_start_angle"_v];
    self["bone_map"_v] = ds_map_create();
    self["bone_x"_v] = self["x"_v];
    self["bone_y"_v] = self["y"_v] - Value(50);
}

GAME_EVENT(obj_npc_grassCrab, Step, 0)
{
    event_inherited();
    self["move_speed"_v] += (self["move_start_speed"_v] - self["move_speed"_v]) / Value(16);
    customSpeed_update(true);
    const Value cover = self["hideCollision_id"_v];
    if (instance_exists(cover).truthy())
    {
        of(cover)["x"_v] = self["x"_v];
        of(cover)["y"_v] = self["y"_v];
    }
}

GAME_EVENT(obj_npc_grassCrab, Other, 58)
{
    const Value map = self["bone_map"_v];
    if (ds_exists(map, 1).truthy())
    {
        skeleton_bone_state_get("body", map);
        self["bone_x"_v] = ds_map_find_value(map, "worldX");
        self["bone_y"_v] = ds_map_find_value(map, "worldY");
    }
}

GAME_EVENT(obj_npc_grassCrab, Draw, 0)
{
    const Value s = clamp(Value(3) - (self["y"_v] - self["bone_y"_v]) / Value(100), 0, 3);
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], s * Value(1.5), s, 0, 16777215, 0.8);
    event_inherited();
}

GAME_EVENT(obj_npc_grassCrab, CleanUp, 0)
{
    if (ds_exists(self["bone_map"_v], 1).truthy())
    {
        ds_map_destroy(self["bone_map"_v]);
    }
}

}  // namespace game
