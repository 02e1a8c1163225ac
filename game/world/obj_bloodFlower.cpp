// obj_bloodFlower: a red key flower, lit, glowing and on the compass, plucked through its
// interaction handle. Each pluck adds one to the room's count bloodFlower and pushes the darkness
// target 0.2 towards night; the pluck that brings full night bursts with a blood explosion, light
// flashes and a strong camera shake. It leaves a withered flower.
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_particle.h"
#include "game/framework/sc_search.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_bloodFlower_detail
{

constexpr double kPluckSound = 6;
constexpr double kBurstSounds[] = {72, 28};
constexpr double kDarknessStep = 0.2;
constexpr int kRays = 5;

// A shake towards the player; none in a room without one.
void ShakeTowardsPlayer(Inst self, double strength)
{
    if (!instance_exists(obj_player).truthy())
    {
        return;
    }
    camera_set_shake(strength, point_direction(self["x"_v], self["y"_v], of(obj_player)["x"_v],
                                               of(obj_player)["y"_v]));
}

void Burst(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    for (double sound : kBurstSounds)
    {
        props::PlaySfx(sound);
        audio_trace_create(x, y, 1);
    }
    ShakeTowardsPlayer(self, 160);
    instance_create_layer(x, y - Value(100), self["layer"_v], obj_effect_bloodFlower_bleed);
    instance_create_layer(x, y - Value(100), self["layer"_v], obj_effect_bloodFlower_bloodStain);
    instance_create_layer(x, y, self["layer"_v], obj_effect_bloodFlower_explode);
    instance_create_layer(x, y - Value(100), "Instances_light", obj_bloodFlower_lightDeathSpot);
    for (int i = 0; i < kRays; ++i)
    {
        const Value ray = instance_create_layer(x, y - Value(100), "Instances_light",
                                                obj_bloodFlower_lightDeathSport);
        of(ray)["image_angle"_v] = irandom_range(0, 360);
    }
}

}  // namespace obj_bloodFlower_detail

GAME_PROP_PLAIN_PRECREATE(obj_bloodFlower)

GAME_EVENT(obj_bloodFlower, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["light"_v] =
        instance_create_layer(x, y - Value(100), "Instances_light", obj_bloodFlower_light);
    self["handle_id"_v] = props::call_bound("handle_create"_v, self["id"_v], 0, -100, undefined);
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
    if (props::call_bound("handle_get"_v, self["handle_id"_v]) == Value(true))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_bloodFlower, Destroy, 0)
{
    using namespace obj_bloodFlower_detail;
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    instance_destroy(self["marker_id"_v]);
    global["bloodFlower"_v] += 1;
    instance_destroy(self["light"_v]);
    instance_create_layer(x, y, self["layer"_v], obj_bloodFlower_dead);
    // Without a light manager the darkness stays and the pluck is an ordinary one.
    Value target = 0;
    if (instance_exists(obj_light_manager).truthy())
    {
        target = of(obj_light_manager)["target_shadow_alpha"_v].get() + Value(kDarknessStep);
        of(obj_light_manager)["target_shadow_alpha"_v] = target;
    }
    if (instance_exists(self["ef"_v]).truthy())
    {
        of(self["ef"_v])["destroy_activate"_v] = true;
    }
    props::PlaySfx(kPluckSound);
    audio_trace_create(x, y, 1);
    instance_create_layer(x, y, "instances_gui", obj_shader_sceneFringe_creater);
    if (target < Value(1))
    {
        ShakeTowardsPlayer(self, 25);
        instance_create_layer(x, y - Value(100), "Instances_light", obj_effect_bloodFlower_pick);
    }
    else
    {
        Burst(self);
    }
}

}  // namespace game
