// obj_foxPolice_lamp_flesh: a lamp of flesh that stands lit until it is activated, then releases a
// searchlight lamp guard where it stands and removes itself. It is activated by enough flowers
// collected, or its linked instance gone (or carrying an `activate`), while the player is within
// range, or by any writer of its `activate`. On "veryVery_easy" a lamp marked
// `difficulty_destroy` never releases its guard.
#include "game/core/Creatures.h"
#include "game/monsters/Hunter.h"

namespace game
{

GAME_EVENT(obj_foxPolice_lamp_flesh, PreCreate, 0)
{
    event_inherited();
    self["activate_flowerNumb"_v] = 3;
    self["activate_buttonNumb"_v] = 3;
    self["target_id"_v] = noone;
    self["activate_range"_v] = stats::obj_foxPolice_lamp_flesh.near;
    self["wander_range_x"_v] = 800;
    self["wander_range_y"_v] = 400;
    self["light_wiggle_range"_v] = 0.07;
    self["toggle_duration"_v] = 4;
    self["max_light_strangth"_v] = 0.6;
    self["light_scale"_v] = 2.6;
    self["light_color"_v] = Value(int64_t{0xFF7C3161});
    self["triger_inst"_v] = noone;
    self["difficulty_destroy"_v] = false;
}

GAME_EVENT(obj_foxPolice_lamp_flesh, Create, 0)
{
    event_inherited();
    hunter::LightLampPost(self);
    self["activate"_v] = false;
}

GAME_EVENT(obj_foxPolice_lamp_flesh, Step, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (instance_exists(obj_player).truthy() &&
        point_distance(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v]) <=
            self["activate_range"_v].get())
    {
        if (global["bloodFlower"_v] >= self["activate_flowerNumb"_v].get() ||
            global["nightFlower"_v] >= self["activate_buttonNumb"_v].get())
        {
            self["activate"_v] = true;
        }
        const Value target = self["target_id"_v];
        if (target != Value(noone))
        {
            if (!instance_exists(target).truthy() ||
                variable_instance_exists(target, "activate").truthy())
            {
                self["activate"_v] = true;
            }
        }
    }
    if (self["activate"_v] != Value(true))
    {
        return;
    }
    if (global["difficulty"_v] == Value("veryVery_easy") &&
        self["difficulty_destroy"_v] == Value(true))
    {
        return;
    }
    for (const Var glow : {"mainGlow"_v, "rayGlow"_v, "floorGlow"_v})
    {
        if (instance_exists(self[glow]).truthy())
        {
            instance_destroy(self[glow]);
        }
    }
    const Value guard = instance_create_layer(x, y, self["layer"_v], obj_foxPolice_lamp_night);
    of(guard)["wander_range_x"_v] = self["wander_range_x"_v];
    of(guard)["wander_range_y"_v] = self["wander_range_y"_v];
    instance_destroy();
}

}  // namespace game
