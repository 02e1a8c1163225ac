// obj_effect_alert: the marker over a cat guard that turns hostile: the alert sprite swaying
// over three red glows.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_alert_detail
{

// Shows a marker made of exactly four particles, one of each type, all born at the same point
// because every region has no extent. GameMaker draws older particles first by default, so
// bursting type 0 last puts the sprite above the glows. Its sway comes from the wiggle alone: 1 on
// a speed of 0, and 35 on the direction. The glows grow and end in turn: type 3 from 3 to about
// 6.6 in 30 steps, type 2 from 1.5 to about 3.9 in 60, type 1 from 2 to about 10 in 160.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(416, true, false, false)
        .size(2, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(160, 160)
        .speed(0, 0, 0, 1)
        .direction(0, 360, 0, 35)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(2, 2, 0.05, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0.4, 0.19, 0)
        .additive(false)
        .life(160, 160)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(5)
        .size(1.5, 1.5, 0.04, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0.26, 0.3, 0)
        .additive(true)
        .life(60, 60)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .size(3, 3, 0.12, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0.13, 0.09, 0)
        .additive(true)
        .life(30, 30)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(0, 0, 0, 0).burst(3, 1),
    PartEmitter(2).region(0, 0, 0, 0).burst(2, 1),
    PartEmitter(1).region(0, 0, 0, 0).burst(1, 1),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 1),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash(2).at(EffectStage::AfterPlacement),
};
// The timer of 160 equals the life of the sprite and of the slowest glow, so change them together.
// No links are given because each type has an emitter of its own.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(160)
                                     .listCount(4);

}  // namespace obj_effect_alert_detail

GAME_EFFECT_PRESET(obj_effect_alert, obj_effect_alert_detail::kPreset)

}  // namespace game
