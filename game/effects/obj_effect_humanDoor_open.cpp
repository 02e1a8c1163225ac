// obj_effect_humanDoor_open: the burst where a human door lets the player out, with sound 51 from
// an emitter of its own set up before the base's Create: a dark red glow, spinning pieces, curling
// sprites rising from an ellipse to its right, a growing circle and pieces thrown up that fall.
// Its Clean Up frees the sound emitter.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_humanDoor_open_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(332, true, false, false)
        .size(1, 1, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000080)
        .alpha(0.4, 0.19, 0)
        .additive(false)
        .life(60, 60)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(88, true, false, false)
        .size(1, 1.5, 0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0x000080, 0x0000A4, 0x000040)
        .alpha(1, 0.74, 0)
        .additive(false)
        .life(15, 30)
        .speed(12, 16, -0.2, 0)
        .direction(0, 360, 4, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(570, true, false, false)
        .size(0.1, 0.2, 0, 0.1)
        .scale(1.2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000080, 0x0000C4, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(60, 80)
        .speed(12, 12, 0, 0)
        .direction(90, 90, 6, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(5)
        .size(1, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(0.37, 0.14, 0)
        .additive(false)
        .life(80, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .sprite(138, false, false, true)
        .size(0.2, 0.6, 0, 0.1)
        .scale(1, 1)
        .orientation(0, 0, 12, 0, false)
        .colour(0x000040, 0x000080, 0x000080)
        .alpha(1, 1, 0)
        .additive(false)
        .life(20, 60)
        .speed(15, 30, 0, 0)
        .direction(40, 140, 0, 0)
        .gravity(1, 270),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 9),
    PartEmitter(3).region(-8, 8, -8, 8).burst(3, 1),
    PartEmitter(2).region(51, 151, -52, 48).shape(1, 0).burst(2, 9),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 16),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::soundOn(51, 200, 1200).placed().at(EffectStage::BeforeBase),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_humanDoor_open_detail

GAME_EFFECT_PRESET(obj_effect_humanDoor_open, obj_effect_humanDoor_open_detail::kPreset)
GAME_EFFECT_PRESET_CLEANUP(obj_effect_humanDoor_open, obj_effect_humanDoor_open_detail::kPreset)

}  // namespace game
