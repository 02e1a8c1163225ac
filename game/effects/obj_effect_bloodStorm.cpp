// obj_effect_bloodStorm: the blood storm of the blood scenes, 950 pixels above its creator: three
// kinds of red streaks falling from a band 1800 pixels wide, one leaving a splash where it dies,
// with sound 88 played once before the base's Create. It streams for 220 steps, then its Alarm 0
// ends it. Its system stays where the base made it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodStorm_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .size(3, 4, 0, 2)
        .scale(0.5, 4)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x0000FF, 0x000080)
        .alpha(0, 0.14, 0)
        .additive(true)
        .life(40, 50)
        .speed(5, 20, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(1, 270),
    PartType(1)
        .shape(8)
        .size(0.6, 1.2, 0, 0)
        .scale(5, 0.2)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000040, 0x000080, 0x000040)
        .alpha(0.29, 0.51, 0)
        .additive(false)
        .life(20, 34)
        .speed(2, 4, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(3, 270),
    PartType(2)
        .shape(7)
        .size(2, 3, 0.1, 1)
        .scale(1, 3)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000000)
        .alpha(0, 0.46, 0)
        .additive(false)
        .life(40, 50)
        .speed(5, 5, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(1, 270),
    PartType(3)
        .shape(1)
        .size(0, 1, 0.1, 0)
        .scale(1.5, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(0.52, 0.19, 0)
        .additive(false)
        .life(15, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 1, 1, 3},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-900, 900, -8, 8).stream(2, 1),
    PartEmitter(1).region(-900, 900, 0, 0).stream(1, 6),
    PartEmitter(0).region(-900, 900, -8, 8).stream(0, 1),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::sound(88).at(EffectStage::BeforeBase),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(80)
                                     .listCount(4);

}  // namespace obj_effect_bloodStorm_detail

GAME_EFFECT_PRESET_STOPS_AFTER(obj_effect_bloodStorm, obj_effect_bloodStorm_detail::kPreset, 220)

}  // namespace game
