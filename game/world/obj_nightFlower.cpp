// obj_nightFlower: a blue key flower, opened from its bud at full night. A crystal floats and bobs
// above it with a flickering blue glow and a light; the player picks it through its interaction
// handle, which adds one to the room's count nightFlower and leaves a withered flower.
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_particle.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_hand.h"
#include "game/world/Props.h"

namespace game
{

namespace obj_nightFlower_detail
{

constexpr double kCrystalSprite = 390;
constexpr double kGlowSprite = 45;
constexpr double kBlue = 16711680;
constexpr double kPickSound = 6;
constexpr double kWigglePeriod = 60;

}  // namespace obj_nightFlower_detail

GAME_INHERITED_PRECREATE(obj_nightFlower)

GAME_EVENT(obj_nightFlower, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["crystal_y"_v] = y - Value(200);
    self["target_crystal_y"_v] = y - Value(200);
    self["crystal_wiggle_timer"_v] = 0;
    self["light"_v] =
        instance_create_layer(x, y - Value(200), "Instances_light", obj_nightFlower_light);
    self["handle_id"_v] = handle_create(self["id"_v], 0, -100, undefined);
    self["ef"_v] =
        custom_part_inst_create(x, y - Value(100), "Instances_effect", obj_effect_nightFlower_glow);
}

// Empty: a night flower runs no Step of its parent's.
GAME_EVENT(obj_nightFlower, Step, 0)
{}

GAME_EVENT(obj_nightFlower, Draw, 0)
{
    using namespace obj_nightFlower_detail;
    event_inherited();
    // No parent type draws the flower here: it draws its own sprite, under its crystal.
    props::DrawSelfIfShown(self);
    self["crystal_wiggle_timer"_v] += 1;
    if (self["crystal_wiggle_timer"_v] >= Value(kWigglePeriod))
    {
        self["target_crystal_y"_v] = self["y"_v] + irandom_range(-260, -160);
        self["crystal_wiggle_timer"_v] = 0;
    }
    self["crystal_y"_v] += (self["target_crystal_y"_v] - self["crystal_y"_v]) / Value(32);
    const Value x = self["x"_v];
    const Value crystalY = self["crystal_y"_v];
    draw_sprite_ext(kCrystalSprite, 0, x, crystalY, 1, 1, 0, props::kWhite, 1);
    gpu_set_blendmode(1);
    const Value flicker = random_range(-0.1, 0.1);
    draw_sprite_ext(kGlowSprite, 0, x, crystalY, Value(1.5) + flicker, Value(2) + flicker, 0, kBlue,
                    1);
    gpu_set_blendmode(0);
    const Value light = self["light"_v];
    if (instance_exists(light).truthy())
    {
        of(light)["x"_v] = x;
        of(light)["y"_v] = crystalY;
        of(light)["image_xscale"_v] = Value(1) + flicker;
        of(light)["image_yscale"_v] = Value(1) + flicker;
    }
    if (handle_get(self["handle_id"_v]) == Value(true))
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_nightFlower, Destroy, 0)
{
    using namespace obj_nightFlower_detail;
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    instance_destroy(self["light"_v]);
    instance_create_layer(x, y, self["layer"_v], obj_nightFlower_realDead);
    global["nightFlower"_v] += 1;
    if (instance_exists(self["ef"_v]).truthy())
    {
        of(self["ef"_v])["destroy_activate"_v] = true;
    }
    instance_create_layer(x, y - Value(100), "Instances_light", obj_effect_nightFlower_pick);
    props::PlaySfx(kPickSound);
    audio_trace_create(x, y, 1);
    // A room without a player has nobody to shake towards.
    if (instance_exists(obj_player).truthy())
    {
        camera_set_shake(25, point_direction(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v]));
    }
}

}  // namespace game
