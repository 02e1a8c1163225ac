// obj_legholdTrap_ready: the armed leghold trap. It lays a hit box over itself (its own sprite as
// the mask) that hurts anything, player or monster, by 6, and is gone once a victim has used it.
// The snap's own sequence and effect belong to the traps' art and are not played here.
#include "game/core/Game.h"

namespace game
{

namespace obj_legholdTrap_ready_detail
{

constexpr double kDamage = 6;

}  // namespace obj_legholdTrap_ready_detail

GAME_INHERITED_PRECREATE(obj_legholdTrap_ready)

GAME_EVENT(obj_legholdTrap_ready, Create, 0)
{
    const Value box =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_damage_collision);
    self["hitBox_id"_v] = box;
    of(box)["sprite_index"_v] = self["sprite_index"_v];
    of(box)["damage_target"_v] = "all";
    of(box)["damage"_v] = obj_legholdTrap_ready_detail::kDamage;
}

GAME_EVENT(obj_legholdTrap_ready, Step, 0)
{
    if (!instance_exists(self["hitBox_id"_v]).truthy())
    {
        instance_destroy();
    }
}

}  // namespace game
