// The toggle flower: a glowing flower that switches turn on and off. While lit it holds one blood
// flower back from the room's count and, from its second step on, each switch moves the room's
// darkness target by `shadow_alpha_add` (lighter when lit, darker when put out) with a small
// shake, a screen fringe pulse and a particle effect. Its light hangs 200 pixels above it.
//
// The blood flower a flower lit from the start holds back is taken in its first Step, not at its
// Create: the game manager zeroes the count at Room Start, which comes after every Create of the
// room, and would erase it.
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_light.h"

namespace game
{

namespace toggle_flowers_detail
{

// The shake towards the player, and the screen pulse and particle effect of a switch.
void SwitchEffects(Inst self, bool on)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (on)
    {
        instance_create_layer(x, y, self["layer"_v], obj_effect_toggleFlower_on);
    }
    if (instance_exists(obj_player).truthy())
    {
        camera_set_shake(15, point_direction(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v]));
    }
    if (on)
    {
        instance_create_layer(x, y - Value(100), "instances_gui", obj_shader_sceneFringe_creater);
        return;
    }
    instance_create_layer(x, y, "instances_gui", obj_shader_sceneFringe_creater);
    instance_create_layer(x, y - Value(100), self["layer"_v], obj_effect_toggleFlower_off);
}

}  // namespace toggle_flowers_detail

GAME_EVENT(obj_toggleFlower, PreCreate, 0)
{
    event_inherited();
    self["activate"_v] = true;
    self["shadow_alpha_add"_v] = 0.5;
}

GAME_EVENT(obj_toggleFlower, Create, 0)
{
    skeleton_animation_set("activate");
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["glow_ef"_v] =
        instance_create_layer(x, y - Value(100), "Instances_effect", obj_effect_toggleFlower_glow);
    self["light"_v] =
        instance_create_layer(x, y - Value(200), "Instances_light", obj_toggleFlower_light);
    self["marker_id"_v] =
        instance_create_layer(x, y, self["layer"_v], obj_bloodFlower_marker_tracker);
    skeleton_animation_mix("activate", "deactivate", 0.3);
    skeleton_animation_mix("deactivate", "activate", 0.3);
    self["is_created"_v] = false;
}

GAME_EVENT(obj_toggleFlower, Step, 0)
{
    using namespace toggle_flowers_detail;
    const bool created = self["is_created"_v] == Value(true);
    if (!created)
    {
        // The lit flower of the room's start holds its blood flower back from here on.
        global["bloodFlower"_v] += -1;
    }
    const Value anim = skeleton_animation_get();
    const bool manager = instance_exists(obj_light_manager).truthy();
    const Value light = self["light"_v];
    if (self["activate"_v] == Value(true))
    {
        if (anim != Value("activate"))
        {
            skeleton_animation_set("activate");
            self["glow_ef"_v] =
                instance_create_layer(self["x"_v], self["y"_v] - Value(100), "Instances_effect",
                                      obj_effect_toggleFlower_glow);
            if (instance_exists(light).truthy())
            {
                of(light)["image_alpha"_v] = 1;
                of(light)["target_light_scale"_v] = 2;
            }
            if (manager && created)
            {
                of(obj_light_manager)["target_shadow_alpha"_v] =
                    of(obj_light_manager)["target_shadow_alpha"_v].get() -
                    self["shadow_alpha_add"_v].get();
                SwitchEffects(self, true);
            }
            global["bloodFlower"_v] += -1;
        }
    }
    else if (anim != Value("deactivate"))
    {
        skeleton_animation_set("deactivate");
        const Value glow = self["glow_ef"_v];
        if (instance_exists(glow).truthy())
        {
            of(glow)["destroy_activate"_v] = true;
        }
        if (instance_exists(light).truthy())
        {
            of(light)["image_alpha"_v] = 0.5;
            of(light)["target_light_scale"_v] = 1;
        }
        if (manager && created)
        {
            of(obj_light_manager)["target_shadow_alpha"_v] =
                of(obj_light_manager)["target_shadow_alpha"_v].get() +
                self["shadow_alpha_add"_v].get();
            SwitchEffects(self, false);
        }
        global["bloodFlower"_v] += 1;
    }
    self["is_created"_v] = true;
}

GAME_INHERITED_PRECREATE(obj_toggleFlower_light)

GAME_EVENT(obj_toggleFlower_light, Create, 0)
{
    self["image_xscale"_v] = 2;
    self["image_yscale"_v] = 2;
    self["glow_id"_v] =
        light_glow_create(self["sprite_index"_v], self["x"_v], self["y"_v], 2.2, 2.2, 0, 0.5, 255);
    self["target_light_scale"_v] = 2;
}

GAME_EVENT(obj_toggleFlower_light, Step, 0)
{
    const Value w = random_range(-0.02, 0.02);
    self["image_xscale"_v] = self["target_light_scale"_v] + w;
    self["image_yscale"_v] = self["target_light_scale"_v] + w;
    const Value glow = self["glow_id"_v];
    if (instance_exists(glow).truthy())
    {
        of(glow)["image_xscale"_v] = self["image_xscale"_v];
        of(glow)["image_yscale"_v] = self["image_yscale"_v];
    }
}

}  // namespace game
