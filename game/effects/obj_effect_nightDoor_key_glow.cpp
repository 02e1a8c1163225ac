// obj_effect_nightDoor_key_glow: the blue glow of a filled key slot of a night door or a key door:
// diamonds sinking from the slot's centre, and small diamonds dropping from a short line below it
// that leave flares. The door writes the slot's position into x and y in its Draw; User event 0
// moves both emitters there, and the door ends the glow when its row closes or it opens.
#include "game/effects/obj_effect_nightDoor_key_glow.h"

namespace game
{

namespace obj_effect_nightDoor_key_glow_detail
{

constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(60)
                                     .listCount(3);

}  // namespace obj_effect_nightDoor_key_glow_detail

GAME_EFFECT_PRESET(obj_effect_nightDoor_key_glow, obj_effect_nightDoor_key_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0_RENEW(obj_effect_nightDoor_key_glow,
                               obj_effect_nightDoor_key_glow_detail::kPreset)

}  // namespace game
