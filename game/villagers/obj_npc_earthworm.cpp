// obj_npc_earthworm: a worm that shows itself while the player is more than 880 px away, and can
// then be hurt by any hit box, and hides within 880 px. At no health it leaves an earthworm item.
#include "game/core/Creatures.h"
#include "game/core/Game.h"
#include "game/framework/sc_hp_system.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_npc_earthworm)

GAME_EVENT(obj_npc_earthworm, Create, 0)
{
    event_inherited();
    // The health a parent would give a one-hit critter.
    hp_set(stats::obj_npc_earthworm.hp, stats::obj_npc_earthworm.hp);
    skeleton_animation_set("idle");
    skeleton_animation_mix("idle", "hide", 0.2);
    skeleton_animation_mix("hide", "idle", 0.2);
}

GAME_EVENT(obj_npc_earthworm, Step, 0)
{
    if (instance_exists(obj_player).truthy())
    {
        const Value posture = skeleton_animation_get();
        const Value d =
            point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v], of(obj_player)["y"_v]);
        if (d > Value(880))
        {
            if (posture != Value("idle"))
            {
                skeleton_animation_set("idle");
                self["image_xscale"_v] = choose(1, -1);
            }
            damage_update(self["bbox_left"_v], self["bbox_top"_v], self["bbox_right"_v],
                          self["bbox_bottom"_v], "all");
        }
        else if (posture != Value("hide"))
        {
            skeleton_animation_set("hide");
        }
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_earthworm);
        instance_destroy();
    }
}

}  // namespace game
