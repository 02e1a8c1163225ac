// obj_effect_mousePointerGlow: the glow at the mouse pointer: a faint green haze and a trickle of
// curling pixels around (mouse_x + 15, mouse_y + 15), following the pointer every step.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_mousePointerGlow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(32, false, false, true)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x80FF00, 0x80FF00, 0x80FF00)
        .alpha(0, 0.05, 0)
        .additive(true)
        .life(24, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x00FFFF, 0x80FF00, 0xFFFF80)
        .alpha(1, 1, 1)
        .additive(false)
        .life(24, 36)
        .speed(0.2, 1, 0, 0)
        .direction(0, 360, 5, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-15, 15, -15, 15).stream(1, -3),
    PartEmitter(0).region(-8, 8, -8, 8).stream(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_gui")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .atMouse(15, 15)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(40)
                                     .listCount(2);

}  // namespace obj_effect_mousePointerGlow_detail

GAME_EFFECT_PRESET(obj_effect_mousePointerGlow, obj_effect_mousePointerGlow_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_mousePointerGlow, obj_effect_mousePointerGlow_detail::kPreset)

}  // namespace game
