// obj_effect_urn_bloodRain_up: red drops and streaks rising over a wide area around a breaking
// urn's starting point, with a sound, for 300 steps, then a fade of 40. It has no em_3, and its
// system stays where the base made it.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_urn_bloodRain_up_detail
{

// Streams four particle types upwards over a wide area, while the fifth, type 3, has no emitter
// and comes only from type 2 through the link. Type 1 starts at rest and is lifted by gravity of 1
// towards 90, so after 30 steps it moves at about 30 pixels a step and has risen some 450. Type 4
// keeps a steady 40 for 6 to 12 steps, covering 240 to 480 pixels as a tall, thin streak.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .sprite(646, true, false, false)
        .size(1.5, 1.5, 0.01, 0.01)
        .scale(1.5, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF80FF, 0x0000FF, 0xFF8000)
        .alpha(0.07, 0.02, 0)
        .additive(true)
        .life(40, 40)
        .speed(4, 4, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(1)
        .sprite(353, true, false, false)
        .size(0.2, 1, 0, 0)
        .scale(1, 1.5)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000CE, 0x0000AC, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(30, 40)
        .speed(0, 0, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(1, 90),
    PartType(2)
        .shape(1)
        .size(0.4, 1.2, 0.02, 0)
        .scale(1.5, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000B7, 0x0000D2, 0x00008E)
        .alpha(0.5, 0.42, 0)
        .additive(false)
        .life(5, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .size(0.1, 0.2, 0, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x0000B0, 0x0000AE, 0x000080)
        .alpha(1, 0.21, 0)
        .additive(false)
        .life(12, 24)
        .speed(12, 12, -0.1, 0)
        .direction(0, 180, 0, 0)
        .gravity(1, 90),
    PartType(4)
        .shape(8)
        .size(0.5, 2, 0.1, 0)
        .scale(0.6, 12)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000040, 0x0000FF, 0x000080)
        .alpha(0, 0.21, 0)
        .additive(false)
        .life(6, 12)
        .speed(40, 40, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
};
// A negative count is a chance: each type 2 particle has a one in 6 chance per step of shedding a
// type 3 drop. One that lives 24 steps sheds about four.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 2, -6, 3},
};
// The emitters in the order they are made.
constexpr int kCreation[] = {0, 1, 2, 4};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-404, 396, -1079, -79).stream(4, 3),
    PartEmitter(2).region(-600, 600, -300, 300).shape(1, 0).stream(2, 1),
    PartEmitter(1).region(-502, 498, -581, 219).shape(1, 0).stream(1, 2),
    PartEmitter(0).region(0, 0, 0, 0).stream(0, 1),
};
constexpr EffectExtra kExtras[] = {
    EffectExtra::sound(63).at(EffectStage::BeforeBase),
};
// The creation list and the emitter rows must name the same numbers, here 0, 1, 2 and 4, though in
// opposite orders. Because the preset streams, the row counts repeat every step: 3 + 1 + 2 + 1
// makes 7 new particles a step, before the shed drops.
constexpr EffectPreset kPreset = EffectPreset()
                                     .extras(kExtras)
                                     .types(kTypes)
                                     .links(kLinks)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(40)
                                     .listCount(5);

}  // namespace obj_effect_urn_bloodRain_up_detail

// The 300 is how long the emitters run, about 2100 streamed particles; the preset's timer of 40
// follows it, for 340 steps in all.
GAME_EFFECT_PRESET_STOPS_AFTER(obj_effect_urn_bloodRain_up,
                               obj_effect_urn_bloodRain_up_detail::kPreset, 300)

}  // namespace game
