// obj_effect_in_water: the splash round a character wading by day: sprites thrown up in a narrow
// cone that fall back, and pale-blue glows swelling at its feet. Its Step copies the character's
// position (target_id) after the base's Step, whose User event 0 places the regions around the
// position of the step before, so the splash trails the character by one step; it asks to end once
// the character is gone or full night comes.
#include "game/effects/obj_effect_in_water.h"
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_in_water_detail
{

constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .tracksTarget(0)
                                     .streaming()
                                     .timer(40)
                                     .listCount(3);

constexpr double kFullNight = 1;

}  // namespace obj_effect_in_water_detail

GAME_EFFECT_PRESET(obj_effect_in_water, obj_effect_in_water_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_in_water, obj_effect_in_water_detail::kPreset)

GAME_EVENT(obj_effect_in_water, Step, 0)
{
    event_inherited();
    EffectPresetStep(obj_effect_in_water_detail::kPreset);
    if (EffectPresetDark(obj_effect_in_water_detail::kFullNight))
    {
        self["destroy_activate"_v] = true;
    }
}

}  // namespace game
