// obj_effect_bloodFlower_bleed: blood thrown up from a dying blood flower that falls back, with a
// faint stretched flicker 90 pixels above it. It streams for 120 steps and then fades out; its User
// event 0 declares every row again where it stands.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_bloodFlower_bleed_detail
{

// In the order they are made.
constexpr PartType kTypes[] = {
    PartType(2)
        .shape(10)
        .sprite(540, true, false, false)
        .size(0.5, 4, 0, 0)
        .scale(5, 1)
        .orientation(-10, 10, 0, 5, true)
        .colour(0xFF00FF, 0x0000FF, 0x0000FF)
        .alpha(0.08, 0.42, 0)
        .additive(false)
        .life(2, 10)
        .speed(0, 0, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(0)
        .shape(0)
        .sprite(591, true, false, false)
        .size(1, 2, 0.02, 0)
        .scale(1, 1)
        .orientation(0, 360, 1, 0, false)
        .colour(0x000040, 0x000080, 0x000080)
        .alpha(1, 1, 0)
        .additive(false)
        .life(40, 60)
        .speed(16, 24, -0.2, 0)
        .direction(50, 128, 0, 0)
        .gravity(0.6, 270),
    PartType(1)
        .shape(1)
        .size(0.1, 0.2, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x000080, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(60, 90)
        .speed(20, 60, -0.5, 0)
        .direction(25, 152, 0, 0)
        .gravity(1, 270),
};
// The emitters in the order they are made.
constexpr int kCreation[] = {2, 0, 1};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, -8, 8).stream(1, -5),
    PartEmitter(0).region(-8, 8, -8, 8).stream(0, 2),
    PartEmitter(2).region(-8, 8, -90, -90).stream(2, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(90)
                                     .listCount(3);

}  // namespace obj_effect_bloodFlower_bleed_detail

GAME_EFFECT_PRESET_STOPS_AFTER(obj_effect_bloodFlower_bleed,
                               obj_effect_bloodFlower_bleed_detail::kPreset, 120)
GAME_EFFECT_PRESET_USER0_RENEW(obj_effect_bloodFlower_bleed,
                               obj_effect_bloodFlower_bleed_detail::kPreset)

}  // namespace game
