// obj_effect_glitch_black: a stream of short-lived black blots over a 2400 by 1400 rectangle
// round the instance. Its cutscene ends it by clearing stream_mode, which leaves the emitter
// streaming through the countdown until the instance's Clean Up.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_glitch_black_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(537, true, false, true)
        .size(2, 4, 0, 1)
        .scale(3, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000000, 0x000000, 0x000000)
        .alpha(0.38, 1, 0.57)
        .additive(false)
        .life(4, 5)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartEmitter kEmitters[] = {
    PartEmitter(0).region(-1200, 1200, -700, 700).stream(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(80)
                                     .listCount(1);

}  // namespace obj_effect_glitch_black_detail

GAME_EFFECT_PRESET(obj_effect_glitch_black, obj_effect_glitch_black_detail::kPreset)

}  // namespace game
