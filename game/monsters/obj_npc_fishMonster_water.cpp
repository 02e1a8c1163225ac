// obj_npc_fishMonster_water: a ripple on the water, left by the fish monster and the big wooden
// buckets. It spreads for 260 steps at 0.015 x chase_speed (as that stood at its making), fades out
// over its last hundred steps, and is tinted light blue by day and dark red at full night while a
// light manager is there.
#include "game/core/Game.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

namespace obj_npc_fishMonster_water_detail
{
void Tint(Inst self)
{
    const lighting_shared::Daylight now = lighting_shared::DaylightNow();
    if (now == lighting_shared::Daylight::kNoManager)
    {
        return;
    }
    const bool night = now == lighting_shared::Daylight::kFullNight;
    self["image_blend"_v] = night ? 64.0 : static_cast<double>(0xffffb591u);
}
}  // namespace obj_npc_fishMonster_water_detail

GAME_INHERITED_PRECREATE(obj_npc_fishMonster_water)

GAME_EVENT(obj_npc_fishMonster_water, Create, 0)
{
    event_inherited();
    self["image_alpha"_v] = 1;
    self["image_xscale"_v] = 0.5;
    self["image_yscale"_v] = 0.5;
    self["destroy_timer"_v] = 0;
    self["destroy_timer_limit"_v] = 260;
    obj_npc_fishMonster_water_detail::Tint(self);
    // A room run before any game start has set the difficulty's speed factor grows it as on
    // "normal".
    const Value factor =
        variable_global_exists("chase_speed").truthy() ? global["chase_speed"_v].get() : Value(1);
    self["scale_add"_v] = Value(0.015) * factor;
}

GAME_EVENT(obj_npc_fishMonster_water, Step, 0)
{
    event_inherited();
    obj_npc_fishMonster_water_detail::Tint(self);
    self["destroy_timer"_v] += 1;
    if (self["destroy_timer"_v] >= self["destroy_timer_limit"_v] - Value(100))
    {
        self["image_alpha"_v] -= 0.01;
    }
    else if (self["image_alpha"_v] < Value(1))
    {
        self["image_alpha"_v] += 0.01;
    }
    self["image_xscale"_v] += self["scale_add"_v];
    self["image_yscale"_v] += self["scale_add"_v];
    if (self["destroy_timer"_v] >= self["destroy_timer_limit"_v])
    {
        instance_destroy();
    }
}

}  // namespace game
