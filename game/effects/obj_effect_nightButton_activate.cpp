// obj_effect_nightButton_activate: the main flash when a night button is worked: a lasting square
// at the centre, rising squares that shed spheres now and then, a large dark square and flares
// thrown up that fall back.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_nightButton_activate_detail
{

// Colours are written blue first, so 0xFF8000 is a blue and 0x400000 a very dark one. Type 2 is
// not additive because so dark a colour added to the picture would hardly show; blended, it
// darkens what lies behind while it grows from 9 to 21 over 40 steps. Type 3 is pulled down by 1 a
// step, so a flare sent straight up at 22 turns after about 22 steps and is back at its starting
// height near step 44, if it lives that long.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .size(3, 3, 0.01, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF80FF, 0xFF8000, 0xFF80FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(80, 80)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(2)
        .size(0.3, 1, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFFFF80, 0xFF80FF, 0xFF8000)
        .alpha(1, 1, 0)
        .additive(true)
        .life(30, 40)
        .speed(9, 15, -0.3, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(2)
        .size(9, 9, 0.3, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x400000, 0x400040, 0x400000)
        .alpha(0.38, 0.19, 0)
        .additive(false)
        .life(40, 40)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(0.1, 0.2, 0, 0)
        .scale(5, 0.3)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFF80FF, 0xFF8000, 0x8000FF)
        .alpha(0, 1, 0.48)
        .additive(true)
        .life(30, 60)
        .speed(16, 22, 0, 0)
        .direction(34, 139, 0, 0)
        .gravity(1, 270),
    PartType(4)
        .shape(7)
        .sprite(32, false, false, true)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF8000, 0xFF80FF, 0xFF80FF)
        .alpha(0.31, 0.67, 0)
        .additive(true)
        .life(9, 40)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// Type 4 has no emitter and comes only from here. The negative count is a chance, one in 4 on each
// step, so a type 1 square living 30 to 40 steps sheds about 8 to 10 spheres.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 1, -4, 4},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-50, 50, -50, 50).burst(3, 15),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(1).region(-50, 50, -150, 150).burst(1, 9),
    PartEmitter(0).region(0, 0, 0, 0).burst(0, 1),
};
// The timer of 80 covers the shed spheres too: one born at the end of a square's 40 steps can live
// 40 more.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .timer(80)
                                     .listCount(5);

}  // namespace obj_effect_nightButton_activate_detail

// One burst at creation is the whole effect, so only the preset is bound.
GAME_EFFECT_PRESET(obj_effect_nightButton_activate, obj_effect_nightButton_activate_detail::kPreset)

}  // namespace game
