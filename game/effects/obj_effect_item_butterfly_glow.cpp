// obj_effect_item_butterfly_glow: the glow of a butterfly item: sparks, a soft haze and now and
// then a flying sprite that drops spheres (pt_3 has no emitter); its owner moves it and ends it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_item_butterfly_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(9)
        .size(0.1, 0.2, 0, 0.2)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFF0000)
        .alpha(1, 1, 0)
        .additive(true)
        .life(15, 20)
        .speed(0.2, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(32, false, false, true)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFF8000)
        .alpha(0, 0.23, 0)
        .additive(true)
        .life(30, 50)
        .speed(0.5, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(189, true, false, true)
        .size(0.6, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(1, 0.31, 0)
        .additive(true)
        .life(80, 80)
        .speed(6, 12, -0.04, 0)
        .direction(0, 360, 4, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(7)
        .size(1, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0.36, 0.2, 0)
        .additive(true)
        .life(2, 2)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// A positive count is exact, not a chance: a type 2 particle leaves one sphere on each step. A
// sphere lives 2 steps, so the flier draws a short tail and not a lasting line.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 2, 1, 3},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-60, 60, -60, 60).stream(2, -24),
    PartEmitter(1).region(-60, 60, -60, 60).shape(1, 0).stream(1, -1),
    PartEmitter(0).region(-100, 100, -100, 100).shape(1, 0).stream(0, -4),
};
// The negative streams are odds per step. Type 2 at -24 comes about once in 24 steps and lives 80,
// so about three fly at a time; type 0 at -4 comes about once in four. The timer of 80 equals the
// life of type 2, the longest here.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(80)
                                     .listCount(4);

}  // namespace obj_effect_item_butterfly_glow_detail

// User event 0 goes with streaming(): a stream has no last particle of its own, while a burst is
// over once its particles have died.
GAME_EFFECT_PRESET(obj_effect_item_butterfly_glow, obj_effect_item_butterfly_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_item_butterfly_glow,
                         obj_effect_item_butterfly_glow_detail::kPreset)

}  // namespace game
