// obj_effect_nightDoor_key_red_glow: the red glow of a filled key slot of a key door whose keys are
// not night flowers: the blue glow in red, with its drops from a band 16 pixels high and its
// centre one pixel higher. It follows and ends as the blue glow does.
#include "game/effects/obj_effect_nightDoor_key_glow.h"

namespace game
{

namespace obj_effect_nightDoor_key_red_glow_detail
{

namespace blue = obj_effect_nightDoor_key_glow_detail;

constexpr PartType kTypes[] = {
    blue::kTypes[0].colour(0x0000FF, 0xFF80FF, 0x0000FF),
    blue::kTypes[1].colour(0xFF80FF, 0x0000FF, 0x0000FF),
    blue::kTypes[2].colour(0xFF0080, 0xFF4075, 0x800080),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    blue::kEmitters[0].region(-8, 8, 3, 19),
    blue::kEmitters[1].region(0, 0, -1, -1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .links(blue::kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(60)
                                     .listCount(3);

}  // namespace obj_effect_nightDoor_key_red_glow_detail

GAME_EFFECT_PRESET(obj_effect_nightDoor_key_red_glow,
                   obj_effect_nightDoor_key_red_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0_RENEW(obj_effect_nightDoor_key_red_glow,
                               obj_effect_nightDoor_key_red_glow_detail::kPreset)

}  // namespace game
