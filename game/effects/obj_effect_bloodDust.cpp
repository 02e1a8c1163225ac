// obj_effect_bloodDust: a wide field of falling blood streaks and drops and a faint drifting haze,
// placed in a room and streaming for as long as the room runs, carried along with the camera:
// each step the system's drawing offset closes an eighth of the way to the camera manager. Its
// regions are laid out around the origin and the offset starts at the instance's position, so
// the field is first drawn where it is placed and then sits around the camera's view wherever
// the room places it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_bloodDust_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(564, false, false, true)
        .size(2, 4, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF0080, 0x0000FF, 0x0000FF)
        .alpha(0, 0.11, 0)
        .additive(true)
        .life(120, 160)
        .speed(0, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(1, 2, 0, 0)
        .scale(0.2, 9)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x000040)
        .alpha(0, 0.11, 0)
        .additive(false)
        .life(12, 20)
        .speed(40, 90, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .size(3, 4, 0, 0)
        .scale(1, 6)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(0.04, 0.14, 0)
        .additive(true)
        .life(20, 32)
        .speed(12, 16, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .size(0.1, 0.2, 0, 0)
        .scale(1, 3)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(0.56, 0.3, 0)
        .additive(false)
        .life(80, 80)
        .speed(9, 15, 1, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(7)
        .size(0.1, 0.2, 0, 0)
        .scale(1, 7)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(0.56, 0.3, 0)
        .additive(false)
        .life(80, 80)
        .speed(15, 20, 2, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-1302, 1298, -716, -316).stream(4, 1),
    PartEmitter(3).region(-1302, 1298, -716, -316).stream(3, 1),
    PartEmitter(2).region(-1300, 1300, -571, 229).stream(2, 1),
    PartEmitter(1).region(-1300, 1300, -391, 9).stream(1, 1),
    PartEmitter(0).region(-1300, 1300, -800, 800).stream(0, -6),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .cameraAnchor(8)
                                     .streaming()
                                     .timer(190)
                                     .listCount(5);

}  // namespace obj_effect_bloodDust_detail

GAME_EFFECT_PRESET(obj_effect_bloodDust, obj_effect_bloodDust_detail::kPreset)
GAME_EFFECT_PRESET_STEP(obj_effect_bloodDust, obj_effect_bloodDust_detail::kPreset)

// Its User event 0 does nothing: the field moves only by its drawing offset.
GAME_EVENT(obj_effect_bloodDust, Other, 10)
{}

}  // namespace game
