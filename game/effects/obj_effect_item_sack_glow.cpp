// obj_effect_item_sack_glow: the glow 80 pixels above an item sack: a flare, rising sparks and now
// and then a turning sprite; its owner moves it and ends it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_item_sack_glow_detail
{

// Type 2 lives only 5 or 6 steps, but one is made on each step, so several overlap at different
// points of their fade and the eye sees one steady flare; a slower stream would make it flicker.
// Type 0 turns 1 degree a step, 40 over its life, from a random start between 27 and 114. The last
// number in the direction of type 1 makes the sparks sway as they rise.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(540, true, false, false)
        .size(0.2, 1, 0, 0)
        .scale(1, 0.4)
        .orientation(27, 114, 1, 0, false)
        .colour(0x0080FF, 0x0080FF, 0x0000FF)
        .alpha(0, 0.27, 0)
        .additive(true)
        .life(40, 40)
        .speed(0, 0, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(9)
        .size(0.05, 0.1, 0, 0.2)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x00FFFF, 0x40A0FF, 0x0000FF)
        .alpha(1, 1, 1)
        .additive(true)
        .life(30, 60)
        .speed(1, 5, 0, 0)
        .direction(90, 90, 0, 12)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(2.6, 3, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x4080FF, 0x4080FF, 0x0000FF)
        .alpha(0, 0.38, 0)
        .additive(true)
        .life(5, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(0, 0, 0, 0).stream(2, 1),
    PartEmitter(1).region(-40, 40, -20, 20).shape(1, 0).stream(1, -10),
    PartEmitter(0).region(0, 0, 2, 2).shape(1, 0).stream(0, -10),
};
// The regions lie on the effect's own position, so the height above the sack comes from where the
// owner places it and not from these numbers. At -10 about four of the turning sprites are alive
// at a time, each living 40 steps.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(40)
                                     .listCount(3);

}  // namespace obj_effect_item_sack_glow_detail

// As the preset streams, the object needs its User event 0 beside its creation.
GAME_EFFECT_PRESET(obj_effect_item_sack_glow, obj_effect_item_sack_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_item_sack_glow, obj_effect_item_sack_glow_detail::kPreset)

}  // namespace game
