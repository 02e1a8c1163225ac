// obj_effect_heartProtect: the shield of a protected heart, streaming until the heart tells it to
// stop: a faint ring of blue particles circling the centre at about 382 pixels (each leaves a
// spot 375 to 391 pixels right of the centre moving up and turns 0.75 degrees a step), a
// flickering glow at the centre, and now and then a rising spark with a short trail that ends in
// a small flash.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_heartProtect_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(6)
        .sprite(332, true, false, false)
        .size(3, 3, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0xFF0080, 0x0000FF)
        .alpha(0.18, 0.1, 0)
        .additive(true)
        .life(4, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(553, true, false, false)
        .size(0.4, 1, 0, 0.02)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF8000, 0x80FFFF, 0x0000FF)
        .alpha(0, 0.86, 0)
        .additive(true)
        .life(80, 80)
        .speed(3, 6, -0.05, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(2)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF8000, 0xFF8000, 0xFF8000)
        .alpha(0, 0.49, 0)
        .additive(true)
        .life(500, 500)
        .speed(5, 5, 0, 0)
        .direction(90, 90, 0.75, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(5)
        .size(1.5, 1.5, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x00FFFF, 0x40A0FF, 0x0000FF)
        .alpha(0.13, 0.23, 0)
        .additive(true)
        .life(2, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(4)
        .shape(5)
        .size(1, 1, 0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x80FFFF, 0x80FFFF, 0x0000FF)
        .alpha(1, 0.22, 0)
        .additive(false)
        .life(12, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 1, 1, 4},
    {PartLinkKind::Step, 1, 1, 3},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(375, 391, -13, 3).stream(2, -40),
    PartEmitter(1).region(-300, 300, -300, 300).shape(1, 0).stream(1, -34),
    PartEmitter(0).region(0, 0, 0, 0).stream(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(500)
                                     .listCount(5);

}  // namespace obj_effect_heartProtect_detail

GAME_EFFECT_PRESET(obj_effect_heartProtect, obj_effect_heartProtect_detail::kPreset)

}  // namespace game
