// obj_effect_item_rabbitFootGlow: the glow of a rabbit foot, a backpack or the dash object: rising
// pink haze and a growing ring at the centre; its owner may move it, and ends it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_item_rabbitFootGlow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(32, false, false, true)
        .size(1.5, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xC080FF, 0xC080FF, 0x0000FF)
        .alpha(0, 0.6, 0)
        .additive(true)
        .life(30, 50)
        .speed(0, 5, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(6)
        .size(2, 2, 0.1, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF80FF, 0xC080FF, 0x0000FF)
        .alpha(0, 0.14, 0)
        .additive(true)
        .life(9, 12)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(0, 0, 0, 0).stream(1, 1),
    PartEmitter(0).region(-50, 50, -50, 50).shape(1, 0).stream(0, 1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(60)
                                     .listCount(2);

}  // namespace obj_effect_item_rabbitFootGlow_detail

GAME_EFFECT_PRESET(obj_effect_item_rabbitFootGlow, obj_effect_item_rabbitFootGlow_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_item_rabbitFootGlow,
                         obj_effect_item_rabbitFootGlow_detail::kPreset)

}  // namespace game
