// sc_hp_system: health, damage and regeneration (see sc_hp_system.h).
#include "game/framework/sc_hp_system.h"

namespace game
{

namespace sc_hp_system_detail
{

// The regeneration of both heal scripts; full restores hp_max instead of adding one point.
void Regenerate(Inst self, const Args& args, bool full)
{
    const Value period = args[0];
    const Value showEffect = args[1].isUndefined() ? Value(false) : args[1];
    const Value effectX = args[2].isUndefined() ? Value(0) : args[2];
    const Value effectY = args[3].isUndefined() ? Value(0) : args[3];

    // The timer runs only while hit points are missing, and keeps its count otherwise.
    if (!(self["hp"_v] < self["hp_max"_v]))
    {
        return;
    }
    self["hp_heal_timer"_v] += 1;
    // A missing period never compares as reached.
    if (self["hp_heal_timer"_v] >= period)
    {
        if (full)
        {
            self["hp"_v] = self["hp_max"_v];
        }
        else
        {
            // One point, not clamped: an hp less than one below hp_max ends above it.
            self["hp"_v] += 1;
        }
        self["hp_heal_timer"_v] = 0;
        if (showEffect == Value(true))
        {
            instance_create_layer(effectX, effectY, self["layer"_v], obj_effect_heal);
        }
    }
}

}  // namespace sc_hp_system_detail

GAME_SCRIPT(hp_set)
{
    self["hp"_v] = args[0];
    self["hp_max"_v] = args[1];
    self["hitFlash_alpha"_v] = 0;
    self["hitFlash_color"_v] = 255;
    self["hp_heal_timer"_v] = 0;
    return undefined;
}

GAME_SCRIPT(damage_update)
{
    const Value target = args[4];

    // The flash fades only while the victim keeps calling.
    if (self["hitFlash_alpha"_v] > Value(0))
    {
        self["hitFlash_alpha"_v] -= 0.05;
    }

    // One hit box per call: the first the precise test yields. One whose kind does not fit
    // shadows any other in the rectangle for this step.
    const Value hit =
        collision_rectangle(args[0], args[1], args[2], args[3], obj_damage_collision, true, true);
    if (hit == Value(noone))
    {
        return noone;
    }
    const Value damageTarget = of(hit)["damage_target"_v];
    const bool hurt =
        target == damageTarget || damageTarget == Value("all") || target == Value("all");
    if (!hurt)
    {
        return hit;
    }

    const double damage = of(hit)["damage"_v].get().real();
    self["hp"_v] = self["hp"_v] - Value(damage);
    self["hp"_v] = clamp(self["hp"_v], 0, self["hp_max"_v]);
    // Victims test for a hit in this step by comparing the flash with 1.
    self["hitFlash_alpha"_v] = 1;
    self["hitFlash_color"_v] = 255;

    // Knock-back for victims that move by momentum: added to the speed, heading from the hit
    // box's origin through the victim (180..540, not wrapped).
    const Value me = self["id"_v];
    if (variable_instance_exists(me, "move_speed").truthy() &&
        variable_instance_exists(me, "move_angle").truthy())
    {
        self["move_speed"_v] += Value(damage * 10);
        self["move_angle"_v] =
            point_direction(self["x"_v], self["y"_v], of(hit)["x"_v], of(hit)["y"_v]) + Value(180);
    }

    // The first victim hurt uses the hit box up (its Destroy may leave its effect).
    instance_destroy(hit);
    return hit;
}

GAME_SCRIPT(damage_heal_auto)
{
    sc_hp_system_detail::Regenerate(self, args, false);
    return undefined;
}

GAME_SCRIPT(damage_heal_max)
{
    sc_hp_system_detail::Regenerate(self, args, true);
    return undefined;
}

GAME_SCRIPT_FILE(sc_hp_system)
{
    GAME_BIND(hp_set);
    GAME_BIND(damage_update);
    GAME_BIND(damage_heal_auto);
    GAME_BIND(damage_heal_max);
}

}  // namespace game
