// obj_bloodFlower: a red key flower, lit, glowing and on the compass, plucked through its
// interaction handle. Each pluck adds one to the room's count bloodFlower and pushes the darkness
// target 0.2 towards night; the pluck that brings full night bursts with a blood explosion, light
// flashes and a strong camera shake. It leaves a withered flower.
#include "game/framework/sc_particle.h"
#include "game/items/sc_hand.h"
#include "game/world/Flowers.h"
#include "game/world/Props.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_bloodFlower)

GAME_EVENT(obj_bloodFlower, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["light"_v] =
        instance_create_layer(x, y - Value(100), "Instances_light", obj_bloodFlower_light);
    self["handle_id"_v] = handle_create(self["id"_v], 0, -100, undefined);
    self["ef"_v] =
        custom_part_inst_create(x, y - Value(100), "Instances_effect", obj_effect_bloodFlower_glow);
    self["marker_id"_v] =
        instance_create_layer(x, y, self["layer"_v], obj_bloodFlower_marker_tracker);
}

// Empty: a blood flower runs no Step of its parent's.
GAME_EVENT(obj_bloodFlower, Step, 0)
{}

GAME_EVENT(obj_bloodFlower, Draw, 0)
{
    event_inherited();
    // No parent type draws the flower here: it draws its own sprite.
    props::DrawSelfIfShown(self);
    if (handle_get(self["handle_id"_v]) == Value(true))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_bloodFlower, Destroy, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    instance_destroy(self["marker_id"_v]);
    global["bloodFlower"_v] += 1;
    instance_destroy(self["light"_v]);
    instance_create_layer(x, y, self["layer"_v], obj_bloodFlower_dead);
    // Without a light manager the darkness stays and the pluck is an ordinary one.
    const Value target = flowers::PushDarkness(0.2);
    if (instance_exists(self["ef"_v]).truthy())
    {
        of(self["ef"_v])["destroy_activate"_v] = true;
    }
    flowers::DeathBurst(self, target, 100);
}

}  // namespace game
