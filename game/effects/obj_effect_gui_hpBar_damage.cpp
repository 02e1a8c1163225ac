// obj_effect_gui_hpBar_damage: the splash on the floating hp bar where a hit point was lost, drawn
// on the bar's layer.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_gui_hpBar_damage_detail
{

// Colours follow GameMaker's blue-green-red order, so 0x0000FF is full red and 0x000080 a dark
// red. The shrinking type 1 must outlast its own shrinkage: the smallest starts at 0.5 and loses
// 0.01 a step, so a life of 40 still leaves it at 0.1. Type 2 keeps full alpha and so vanishes
// abruptly; launched straight up at 12 against a gravity of 0.5, it climbs for about 24 steps
// before falling.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(537, false, false, true)
        .size(1, 3, 0.02, 0.2)
        .scale(0.2, 1)
        .orientation(90, 90, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(9, 16)
        .speed(0, 2, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(168, true, false, false)
        .size(0.5, 1, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000040, 0x000099, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(12, 40)
        .speed(0, 2, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0.1, 270),
    PartType(2)
        .shape(0)
        .size(3, 4, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x0000FF, 0x000040)
        .alpha(1, 1, 1)
        .additive(false)
        .life(40, 50)
        .speed(5, 12, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0.5, 270),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 12),
    PartEmitter(1).region(-8, 8, -8, 8).burst(1, 6),
    PartEmitter(0).region(-15, 15, -8, 8).burst(0, 5),
};
// Without streaming() each emitter fires its burst once, 23 particles in all. The first argument
// of burst() is a type number from kTypes, so renumbering a type means changing its emitter too.
constexpr EffectPreset kPreset =
    EffectPreset().ownLayer().types(kTypes).emitters(kEmitters).timer(40).listCount(3);

}  // namespace obj_effect_gui_hpBar_damage_detail

GAME_EFFECT_PRESET(obj_effect_gui_hpBar_damage, obj_effect_gui_hpBar_damage_detail::kPreset)

}  // namespace game
