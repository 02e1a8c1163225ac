// obj_effect_item_keyGlow: the glow of a key: rising haze and sparks over diamonds and a rare long
// flare on the rising diagonal; its owner moves it and ends it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_item_keyGlow_detail
{

// Direction 90 is up, so the haze and the sparks climb: haze at speed 5 covers 300 pixels in 60
// steps, a spark at 1.5 only about 22 in 15. The sparks hold alpha 1 to the end and simply go out,
// while the haze and the flare fade in and out from 0. Type 2 is scaled 0.3 by 5, which makes the
// long thin flare.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(32, false, false, true)
        .size(1, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x00FFFF, 0x40A0FF, 0x0000FF)
        .alpha(0, 0.43, 0)
        .additive(true)
        .life(50, 60)
        .speed(1, 5, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(9)
        .size(0.1, 0.12, 0, 0.2)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x4080FF, 0x4080FF, 0x0000FF)
        .alpha(1, 1, 1)
        .additive(true)
        .life(10, 15)
        .speed(0.5, 1.5, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(0.5, 2, 0, 0.05)
        .scale(0.3, 5)
        .orientation(0, 360, 0, 0, false)
        .colour(0x4080FF, 0x4080FF, 0x0000FF)
        .alpha(0, 0.27, 0)
        .additive(true)
        .life(50, 60)
        .speed(0, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-50, 50, 60, -60).shape(3, 0).stream(2, -120),
    PartEmitter(1).region(-60, 60, -60, 60).shape(2, 0).stream(1, -6),
    PartEmitter(0).region(-80, 80, -80, 80).shape(2, 0).stream(0, -5),
};
// The line region of type 2 has its y pair as 60, -60 by need: y grows downwards, so the line runs
// from lower left to upper right, and putting the pair in ascending order would tilt it the other
// way. At -120 a flare comes about once in 120 steps and lives at most 60, so most of the time
// there is none; haze at -5 keeps about 10 to 12 in the air.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(60)
                                     .listCount(3);

}  // namespace obj_effect_item_keyGlow_detail

// Both entries must name the same preset, as they act on the same streams.
GAME_EFFECT_PRESET(obj_effect_item_keyGlow, obj_effect_item_keyGlow_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_item_keyGlow, obj_effect_item_keyGlow_detail::kPreset)

}  // namespace game
