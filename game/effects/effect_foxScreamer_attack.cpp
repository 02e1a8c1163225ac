// effect_foxScreamer_attack: the landing of the fox screamer's jump: pieces thrown up over a
// wide ellipse and glowing motes that each leave a trail of flares (pt_2 has no emitter).
#include "game/framework/sc_particle.h"

namespace game
{

namespace effect_foxScreamer_attack_detail
{

// Bursts a landing whose pieces go straight up and come down again, while a few motes climb
// through them trailing flares. Type 3 starts at 19 to 24 and loses 1 a step to gravity, so it
// peaks by step 24 and falls for the rest of its 30 to 40 steps. The motes have no gravity and
// start in a smaller region, 600 by 400 inside the pieces' 1152 by 768. Their size of 10 to 15 is
// multiplied by the scale of 0.1, so they show at 1 to 1.5 times the sprite.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(88, true, false, false)
        .size(1, 2, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 360, 0.5, 0, false)
        .colour(0x0000DB, 0x0000C1, 0x000040)
        .alpha(1, 0.59, 0)
        .additive(false)
        .life(30, 40)
        .speed(20, 30, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(1, 270),
    PartType(1)
        .shape(0)
        .sprite(650, false, false, true)
        .size(10, 15, -0.1, 0)
        .scale(0.1, 0.1)
        .orientation(0, 360, 4, 0, false)
        .colour(0x0000FF, 0x80FFFF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(12, 50)
        .speed(15, 30, -0.1, 0)
        .direction(90, 90, 0, 9)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x8000FF, 0x8000FF)
        .alpha(0.39, 0.2, 0)
        .additive(true)
        .life(30, 30)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(7)
        .sprite(591, true, false, false)
        .size(3, 4, -0.03, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x0000B0, 0x0000A2, 0x00006A)
        .alpha(1, 1, 0)
        .additive(false)
        .life(30, 40)
        .speed(19, 24, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(1, 270),
    PartType(4)
        .shape(7)
        .sprite(471, true, false, false)
        .size(5, 5, 0.03, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0xFF0080)
        .alpha(1, 0.51, 0)
        .additive(true)
        .life(12, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// A positive count is a certainty, not a chance: each type 1 mote makes one type 2 flare every
// step. The flares have no speed, so they stay where they were made and draw the mote's path. Six
// motes living 12 to 50 steps make 72 to 300 flares; raising the burst or the count multiplies
// that.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 1, 1, 2},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 1),
    PartEmitter(3).region(-576, 576, -384, 384).shape(1, 0).burst(3, 20),
    PartEmitter(1).region(-300, 300, -200, 200).shape(1, 0).burst(1, 6),
    PartEmitter(0).region(-576, 576, -384, 384).shape(1, 0).burst(0, 50),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::flash().at(EffectStage::BeforeBase),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(5);

}  // namespace effect_foxScreamer_attack_detail

// With bursts alone and no startsAfter, this one line is the whole binding; obj_effect_arrow_glow,
// which waits and streams, adds events for Alarm 0 and User 0.
GAME_EFFECT_PRESET(effect_foxScreamer_attack, effect_foxScreamer_attack_detail::kPreset)

}  // namespace game
