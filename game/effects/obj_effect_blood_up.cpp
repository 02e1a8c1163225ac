// obj_effect_blood_up: the rising blood of the resurrection scene over a wide area: red disks
// that fade in and, dying, shoot up as thin streaks, sparks thrown off by the disks and two kinds
// of rising sprites. It streams for 160 steps, then its Alarm 0 ends it. Its system stays where
// the base made it; its emitters are em_0, em_3 and em_4.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_blood_up_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .size(1, 2, -0.1, 0)
        .scale(1.3, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0x000080, 0x000080)
        .alpha(0, 0.27, 1)
        .additive(true)
        .life(12, 16)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .size(0.6, 2, 0, 0)
        .scale(0.2, 2)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000ABD, 0x0000B0, 0x000080)
        .alpha(0, 0.91, 0)
        .additive(true)
        .life(30, 60)
        .speed(19, 42, -0.1, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .size(0.1, 0.2, 0, 0)
        .scale(3, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFF80FF, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(7, 24)
        .speed(5, 5, 0, 0)
        .direction(0, 180, 0, 0)
        .gravity(1, 90),
    PartType(3)
        .shape(8)
        .sprite(537, true, true, true)
        .size(2, 5, 0, 0)
        .scale(3, 1)
        .orientation(90, 90, 0, 0, false)
        .colour(0x0000FF, 0x000080, 0x000000)
        .alpha(0.4, 0.5, 0)
        .additive(false)
        .life(5, 16)
        .speed(4, 15, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(0)
        .sprite(138, false, false, true)
        .size(0.2, 0.7, 0, 0.05)
        .scale(1, 1)
        .orientation(0, 360, 1, 5, false)
        .colour(0x000000, 0x000080, 0x000000)
        .alpha(0, 1, 0)
        .additive(false)
        .life(80, 80)
        .speed(4, 9, -0.02, 0)
        .direction(90, 90, 0, 6)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 0, 1, 1},
    {PartLinkKind::Step, 0, -7, 2},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-900, 900, -300, 300).stream(4, -2),
    PartEmitter(3).region(-1100, 1100, -300, 300).shape(0, 2).stream(3, -3),
    PartEmitter(0).region(-900, 900, -300, 300).stream(0, 1),
};
constexpr EffectPreset kPreset =
    EffectPreset().types(kTypes).links(kLinks).emitters(kEmitters).streaming().timer(80).listCount(
        5);

}  // namespace obj_effect_blood_up_detail

GAME_EFFECT_PRESET_STOPS_AFTER(obj_effect_blood_up, obj_effect_blood_up_detail::kPreset, 160)

}  // namespace game
