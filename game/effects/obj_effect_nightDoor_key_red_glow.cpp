// obj_effect_nightDoor_key_red_glow: the red glow of a filled key slot of a key door whose keys are
// not night flowers: the blue glow in red, with its drops from a band 16 pixels high and its
// centre one pixel higher. It follows and ends as the blue glow does.
#include "game/effects/PresetSpells.h"

namespace game
{

namespace obj_effect_nightDoor_key_red_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .size(0.5, 0.5, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x0000FF, 0xFF80FF, 0x0000FF)
        .alpha(1, 0.1, 0)
        .additive(true)
        .life(5, 50)
        .speed(2, 3, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(2)
        .size(0.05, 0.2, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF80FF, 0x0000FF, 0x0000FF)
        .alpha(0.81, 1, 0)
        .additive(true)
        .life(40, 60)
        .speed(4, 4, 0, 0)
        .direction(270, 270, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(0.8, 0.8, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFF0080, 0xFF4075, 0x800080)
        .alpha(0.51, 0.13, 0)
        .additive(true)
        .life(2, 6)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 1, -2, 2},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, 3, 19).stream(1, -3),
    PartEmitter(0).region(0, 0, -1, -1).stream(0, -1),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(60)
                                     .listCount(3);

}  // namespace obj_effect_nightDoor_key_red_glow_detail

GAME_EFFECT_PRESET(obj_effect_nightDoor_key_red_glow,
                   obj_effect_nightDoor_key_red_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0_RESTREAM(obj_effect_nightDoor_key_red_glow,
                                  obj_effect_nightDoor_key_red_glow_detail::kPreset)

}  // namespace game
