// obj_effect_toggleFlower_glow: the glow that streams above a toggle flower while it is on:
// drifting sprite petals that shed flares, rising red glints from an ellipse, and two kinds of
// faint sprite haze. The flower ends it when it turns off.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_toggleFlower_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(155, true, false, false)
        .size(1, 2, -0.01, 0.2)
        .scale(0.5, 0.5)
        .orientation(0, 360, 2, 0, false)
        .colour(0x7E82FE, 0x6868FF, 0xFFFFFF)
        .alpha(0.41, 1, 0)
        .additive(false)
        .life(60, 80)
        .speed(2, 12, 0, 0)
        .direction(60, 120, 0, 12)
        .gravity(0.2, 270),
    PartType(1)
        .shape(2)
        .size(0.05, 0.1, 0, 0.05)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(20, 60)
        .speed(3, 5, -0.05, 0)
        .direction(90, 90, 0, 12)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .sprite(32, false, false, false)
        .size(1, 3, 0.02, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000080, 0x000080, 0x0000FF)
        .alpha(0, 0.42, 0)
        .additive(true)
        .life(40, 40)
        .speed(1, 2, 0, 0)
        .direction(31, 151, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(7)
        .sprite(32, false, false, false)
        .size(3, 4, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000080)
        .alpha(0, 0.14, 0)
        .additive(false)
        .life(20, 40)
        .speed(1, 2, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(8)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x4080FF, 0x0000FF, 0x0000FF)
        .alpha(0.37, 0.39, 0)
        .additive(true)
        .life(12, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 0, -4, 4},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-51, 49, -261, 39).stream(3, 1),
    PartEmitter(2).region(-61, 59, -253, 47).stream(2, 1),
    PartEmitter(1).region(-101, 99, -261, 39).shape(1, 0).stream(1, -5),
    PartEmitter(0).region(-62, 58, -112, 8).stream(0, -15),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_toggleFlower_glow_detail

GAME_INHERITED_PRECREATE(obj_effect_toggleFlower_glow)

// The glow follows nothing; its target_id is noone all its life.
GAME_EVENT(obj_effect_toggleFlower_glow, Create, 0)
{
    EffectPresetCreate(obj_effect_toggleFlower_glow_detail::kPreset);
    self["target_id"_v] = noone;
}

}  // namespace game
