// obj_effect_woodBreak: a wooden wall falling apart: pieces thrown up that fall and leave a piece
// where they land, and splinters. Its system stays where the base made it; it has no em_1.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_woodBreak_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(146, false, true, true)
        .size(0.6, 1.2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 5, 3, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0x000000)
        .alpha(1, 1, 0)
        .additive(false)
        .life(30, 30)
        .speed(25, 35, 0, 0)
        .direction(70, 110, 0, 4)
        .gravity(2, 270),
    PartType(1)
        .shape(0)
        .sprite(146, false, false, true)
        .size(0.2, 0.5, 0, 0)
        .scale(1.3, 1)
        .orientation(-13, 22, 0, 0, false)
        .colour(0x808080, 0x808080, 0x000000)
        .alpha(0.82, 1, 0)
        .additive(false)
        .life(40, 50)
        .speed(0, 1.2, -0.1, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(146, true, true, true)
        .size(0.2, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x808080, 0x000000, 0x000000)
        .alpha(1, 0.4, 0)
        .additive(false)
        .life(12, 24)
        .speed(36, 72, -2, 0)
        .direction(0, 180, 0, 0)
        .gravity(1, 270),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 0, 1, 1},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 6),
    PartEmitter(0).region(-90, 90, -90, 90).burst(0, 15),
};
constexpr EffectPreset kPreset =
    EffectPreset().types(kTypes).links(kLinks).emitters(kEmitters).timer(80).listCount(3);

}  // namespace obj_effect_woodBreak_detail

GAME_EFFECT_PRESET(obj_effect_woodBreak, obj_effect_woodBreak_detail::kPreset)

}  // namespace game
