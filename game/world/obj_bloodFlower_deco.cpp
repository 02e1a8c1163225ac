// obj_bloodFlower_deco: a blood flower that only looks like one: lit and glowing, with no handle
// and no marker; it is never plucked and never counts.
#include "game/framework/sc_particle.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_bloodFlower_deco)

GAME_EVENT(obj_bloodFlower_deco, Create, 0)
{
    event_inherited();
    self["light"_v] = instance_create_layer(self["x"_v], self["y"_v] - Value(100),
                                            "Instances_light", obj_bloodFlower_light);
    self["ef"_v] = custom_part_inst_create(self["x"_v], self["y"_v] - Value(100),
                                           "Instances_effect", obj_effect_bloodFlower_glow);
}

}  // namespace game
