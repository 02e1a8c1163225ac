// obj_effect_in_blood: blood splashing round a character wading through water at full night:
// droplets thrown up that fall back, and a flat ripple. Its Step copies the character's position
// (target_id) after the base's Step, whose User event 0 places the regions around the position
// of the step before, so the splash trails the character by one step; it asks to end once the
// character is gone, and the character ends it when it leaves the water or the night ends.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_in_blood_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(373, true, false, false)
        .size(0.4, 0.8, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000040, 0x0000B9, 0x000040)
        .alpha(0.41, 0.59, 0)
        .additive(false)
        .life(30, 40)
        .speed(9, 12, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(0.7, 270),
    PartType(1)
        .shape(7)
        .sprite(591, true, false, false)
        .size(0.2, 1, 0.04, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000040, 0x000080, 0x000040)
        .alpha(1, 0.59, 0)
        .additive(false)
        .life(30, 40)
        .speed(4, 9, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(0.3, 270),
    PartType(2)
        .shape(7)
        .size(1, 1, 0.1, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000040, 0x000080, 0x000040)
        .alpha(0, 0.28, 0)
        .additive(false)
        .life(15, 20)
        .speed(1, 2, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-50, 50, -8, 8).stream(2, 1),
    PartEmitter(1).region(-80, 80, -20, 40).shape(1, 0).stream(1, 1),
    PartEmitter(0).region(-80, 80, -20, 40).shape(1, 0).stream(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .tracksTarget(0)
                                     .streaming()
                                     .timer(40)
                                     .listCount(3);

}  // namespace obj_effect_in_blood_detail

GAME_EFFECT_PRESET(obj_effect_in_blood, obj_effect_in_blood_detail::kPreset)
GAME_EFFECT_PRESET_STEP(obj_effect_in_blood, obj_effect_in_blood_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_in_blood, obj_effect_in_blood_detail::kPreset)

}  // namespace game
