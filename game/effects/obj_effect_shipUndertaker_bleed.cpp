// obj_effect_shipUndertaker_bleed: the trail of blood that streams 90 pixels above a flying head
// bomb or tooth (its target_id) and ends once the target is gone; its system is drawn at its
// own depth.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_shipUndertaker_bleed_detail
{

// Direction 270 is straight down. PartType 0 has a fixed speed of 12 and a fixed life of 12, so
// every drop falls exactly 144 pixels and ends at the same distance below its starting point.
// PartType 2 does not move at all: it hangs where it was left and fades.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(88, true, false, false)
        .size(0.5, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x0000B9, 0x000071, 0x000080)
        .alpha(1, 1, 0)
        .additive(false)
        .life(12, 12)
        .speed(12, 12, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(591, true, false, false)
        .size(2, 1, -0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000040, 0x000040)
        .alpha(1, 1, 0)
        .additive(false)
        .life(24, 35)
        .speed(0, 12, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(5)
        .sprite(537, false, false, true)
        .size(0.4, 0.6, 0, 0)
        .scale(1, 4)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000AE, 0x000062, 0x000057)
        .alpha(0.7, 0.26, 0)
        .additive(false)
        .life(12, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// One particle of PartType 2 marks the spot where each drop of PartType 0 ends. The drops stream
// at -2, a chance of one in two each step, so about one mark appears every second step.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 0, 1, 2},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-30, 30, -8, 8).stream(1, 1),
    PartEmitter(0).region(-15, 15, 0, 0).stream(0, -2),
};
// The offset is negative because y grows downwards, which puts the anchor above the target. As the
// stream has no fixed end, the timer is not the length of the trail; it is longer than the 36
// steps that a drop and its mark can last together, 12 and 24.
constexpr EffectPreset kPreset = EffectPreset()
                                     .ownDepth()
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .tracksTarget(-90)
                                     .streaming()
                                     .timer(61)
                                     .listCount(3);

}  // namespace obj_effect_shipUndertaker_bleed_detail

// All three macros are needed: Step keeps the anchor on the moving target, and User event 0 places
// the emitter regions at the anchor. Without them the stream would stay where it began.
GAME_EFFECT_PRESET(obj_effect_shipUndertaker_bleed, obj_effect_shipUndertaker_bleed_detail::kPreset)
GAME_EFFECT_PRESET_STEP(obj_effect_shipUndertaker_bleed,
                        obj_effect_shipUndertaker_bleed_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_shipUndertaker_bleed,
                         obj_effect_shipUndertaker_bleed_detail::kPreset)

}  // namespace game
