// obj_effect_in_blood: blood splashing round a character wading through water at full night:
// droplets thrown up that fall back, and a flat ripple. Its Step copies the character's position
// (target_id) after the base's Step, whose User event 0 places the regions around the position
// of the step before, so the splash trails the character by one step; it asks to end once the
// character is gone, and the character ends it when it leaves the water or the night ends.
#include "game/effects/obj_effect_in_water.h"

namespace game
{

namespace obj_effect_in_blood_detail
{

namespace water = obj_effect_in_water_detail;

constexpr PartType kTypes[] = {
    water::kTypes[0].colour(0x000040, 0x0000B9, 0x000040),
    water::kTypes[1].colour(0x000040, 0x000080, 0x000040),
    water::kTypes[2]
        .size(1, 1, 0.1, 0)
        .colour(0x000040, 0x000080, 0x000040)
        .alpha(0, 0.28, 0)
        .direction(0, 360, 0, 0),
};
// In the order of their regions and streams: the ripple has a band of its own.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-50, 50, -8, 8).stream(2, 1),
    water::kEmitters[1],
    water::kEmitters[2],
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
