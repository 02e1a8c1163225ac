// obj_effect_butterflyTrace: a small swarm of glowing butterflies with a light of its own
// (mainGlow) that shows the way to obj_friendsOnTable: each step it stands 900 pixels from the
// player along the line to the first of them, its regions and its light with it, and once the
// player is within 900 pixels it flashes, takes its light away and winds down.
#include "game/effects/PresetAmbience.h"
#include "game/items/sc_item.h"

namespace game
{

namespace obj_effect_butterflyTrace_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(189, true, false, true)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.77, 1, 0)
        .additive(true)
        .life(60, 80)
        .speed(6, 9, 0, 2)
        .direction(0, 360, 3, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(32, false, false, true)
        .size(1, 4, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.3, 0.13, 0)
        .additive(false)
        .life(80, 80)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 4, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .size(1, 2, -0.03, 0)
        .scale(1, 1.5)
        .orientation(0, 360, 4, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.02, 0.03, 0)
        .additive(true)
        .life(20, 30)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 0, -1, 2},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(0, 0, 0, 0).shape(1, 0).stream(1, 1),
    PartEmitter(0).region(-60, 60, -60, 60).stream(0, -6),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(110)
                                     .listCount(3);

constexpr double kGuide = 900;
constexpr double kArrivalFlash = 5;
constexpr double kLightSprite = 263;

}  // namespace obj_effect_butterflyTrace_detail

GAME_INHERITED_PRECREATE(obj_effect_butterflyTrace)

GAME_EVENT(obj_effect_butterflyTrace, Create, 0)
{
    event_inherited();
    part_system_layer(self["effect_part_system"_v], "Instances_light");
    // The light goes on the trace's own layer in a room without "Instances_light".
    const Value light =
        instance_create_layer(self["x"_v].get(), self["y"_v].get(),
                              EffectPresetLayerOr("Instances_light"), obj_light_preset);
    self["mainGlow"_v] = light;
    of(light)["light_wiggle_range"_v] = 0.2;
    of(light)["toggle_duration"_v] = 4;
    of(light)["max_light_strangth"_v] = 1;
    of(light)["image_blend"_v] = 0xFFFFFF;
    of(light)["sprite_index"_v] = obj_effect_butterflyTrace_detail::kLightSprite;
    of(light)["image_xscale"_v] = 2;
    of(light)["image_yscale"_v] = 2;
    EffectPresetApply(obj_effect_butterflyTrace_detail::kPreset);
}

GAME_EVENT(obj_effect_butterflyTrace, Other, 10)
{
    if (instance_exists(obj_player).truthy() && instance_exists(obj_friendsOnTable).truthy())
    {
        const Value px = of(obj_player)["x"_v];
        const Value py = of(obj_player)["y"_v];
        const Value fx = of(obj_friendsOnTable)["x"_v];
        const Value fy = of(obj_friendsOnTable)["y"_v];
        const Value dir = point_direction(px, py, fx, fy);
        const Value dist = point_distance(px, py, fx, fy);
        self["x"_v] = px + lengthdir_x(obj_effect_butterflyTrace_detail::kGuide, dir);
        self["y"_v] = py + lengthdir_y(obj_effect_butterflyTrace_detail::kGuide, dir);
        const Value light = self["mainGlow"_v];
        if (instance_exists(light).truthy())
        {
            of(light)["x"_v] = self["x"_v].get();
            of(light)["y"_v] = self["y"_v].get();
        }
        if (dist <= Value(obj_effect_butterflyTrace_detail::kGuide))
        {
            damage_flash(obj_effect_butterflyTrace_detail::kArrivalFlash);
            if (instance_exists(light).truthy())
            {
                instance_destroy(light);
            }
            self["destroy_activate"_v] = true;
        }
    }
    EffectPresetUser0(obj_effect_butterflyTrace_detail::kPreset);
}

}  // namespace game
