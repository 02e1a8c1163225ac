// obj_effect_bloodFlower_bloodStain: the stain of a dying blood flower or heart: dark stains,
// scattered sprite frames and ripples that each end in three splashing drops, over wide ellipses,
// drawn with the objects. It streams for 210 steps and then fades out; its User event 0 declares
// every row again where it stands.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_bloodFlower_bloodStain_detail
{

// In the order they are made.
constexpr PartType kTypes[] = {
    PartType(3)
        .shape(7)
        .size(0.1, 0.2, 0, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x0000BF, 0x000080, 0x03006F)
        .alpha(1, 1, 0)
        .additive(false)
        .life(15, 20)
        .speed(12, 20, 0, 0)
        .direction(60, 120, 0, 0)
        .gravity(2, 270),
    PartType(1)
        .shape(6)
        .size(0.2, 0.4, 0.08, 0)
        .scale(1.5, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000000, 0x000080, 0x000000)
        .alpha(1, 0.43, 0)
        .additive(false)
        .life(9, 12)
        .speed(0, 0, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(0)
        .shape(10)
        .sprite(591, true, false, false)
        .size(1, 2, 0.01, 0)
        .scale(3, 1)
        .orientation(-5, 5, 0, 0, false)
        .colour(0x000080, 0x000040, 0x000000)
        .alpha(0.8, 0.49, 0)
        .additive(false)
        .life(40, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(637, false, false, true)
        .size(0.8, 1, 0, 0.01)
        .scale(1.2, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x000040, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(80, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 1, 3, 3},
};
// The emitters in the order they are made.
constexpr int kCreation[] = {1, 0, 2};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-400, 400, -300, 300).shape(1, 0).stream(2, -6),
    PartEmitter(0).region(-400, 400, -300, 300).shape(1, 0).stream(0, 1),
    PartEmitter(1).region(-300, 300, -200, 200).shape(1, 0).stream(1, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_obj")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(80)
                                     .listCount(4);

}  // namespace obj_effect_bloodFlower_bloodStain_detail

GAME_EFFECT_PRESET_STOPS_AFTER(obj_effect_bloodFlower_bloodStain,
                               obj_effect_bloodFlower_bloodStain_detail::kPreset, 210)
GAME_EFFECT_PRESET_USER0_RENEW(obj_effect_bloodFlower_bloodStain,
                               obj_effect_bloodFlower_bloodStain_detail::kPreset)

}  // namespace game
