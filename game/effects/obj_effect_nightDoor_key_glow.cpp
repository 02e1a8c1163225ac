// obj_effect_nightDoor_key_glow: the blue glow of a filled key slot of a night door or a key door:
// diamonds sinking from the slot's centre, and small diamonds dropping from a short line below it
// that leave flares. The door writes the slot's position into x and y in its Draw; User event 0
// moves both emitters there, and the door ends the glow when its row closes or it opens.
#include "game/effects/PresetSpells.h"

namespace game
{

namespace obj_effect_nightDoor_key_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(2)
        .size(0.5, 0.5, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF0000, 0xFF8000, 0xFFFF80)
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
        .colour(0xFFFF80, 0xFF8000, 0xFF8000)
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
        .colour(0xFF8000, 0xFF4075, 0x800080)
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
// In the order of their regions and streams; the line of em_1 has no height.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, 8, 8).stream(1, -3),
    PartEmitter(0).region(0, 0, 0, 0).stream(0, -1),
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

}  // namespace obj_effect_nightDoor_key_glow_detail

GAME_EFFECT_PRESET(obj_effect_nightDoor_key_glow, obj_effect_nightDoor_key_glow_detail::kPreset)
GAME_EFFECT_PRESET_USER0_RESTREAM(obj_effect_nightDoor_key_glow,
                                  obj_effect_nightDoor_key_glow_detail::kPreset)

}  // namespace game
