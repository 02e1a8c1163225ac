// obj_effect_player_heal: the screen-wide mark of the player's heal: warm particles rising over
// the screen and from below it, at an anchor that eases half of the way to the camera each Step.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_player_heal_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .sprite(553, true, false, false)
        .size(0.5, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x80FFFF, 0x40A0FF, 0x4080FF)
        .alpha(1, 0.93, 0)
        .additive(false)
        .life(90, 160)
        .speed(1, 4, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .size(3, 7, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x4080FF, 0x40A0FF, 0x0000FF)
        .alpha(0.31, 0.19, 0)
        .additive(false)
        .life(120, 160)
        .speed(0.2, 3, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(1)
        .size(0.2, 0.6, 0, 0.05)
        .scale(1.5, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x00FFFF, 0x40A0FF, 0x0000FF)
        .alpha(0.31, 1, 0)
        .additive(false)
        .life(120, 160)
        .speed(4, 16, -0.03, 0)
        .direction(82, 103, 0, 1)
        .gravity(0, 0),
    PartType(3)
        .shape(7)
        .size(1.5, 2, -0.01, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x00FFFF, 0x40A0FF, 0x0000FF)
        .alpha(0, 0.17, 0)
        .additive(true)
        .life(10, 10)
        .speed(1, 2, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
};
// A negative count is a chance, not a number: on each step a particle of PartType 0 has one chance
// in five of leaving one of PartType 3. Over a life of 90 to 160 steps that makes about 18 to 32
// of them. PartType 3 has no emitter and appears only this way.
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 0, -5, 3},
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-900, 900, 604, 804).burst(2, 20),
    PartEmitter(1).region(-900, 900, -500, 500).shape(0, 2).burst(1, 15),
    PartEmitter(0).region(-900, 900, -500, 500).shape(0, 2).burst(0, 15),
};
// The argument of cameraAnchor divides the remaining gap: with 2, a gap of 100 pixels shrinks to
// 50, then 25, then 12.5. A larger number makes the anchor lag more. listCount goes with the four
// types, not with the three emitters.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .cameraAnchor(2)
                                     .timer(160)
                                     .listCount(4);

}  // namespace obj_effect_player_heal_detail

// The easing is done in Step, so the preset needs the Step macro below as well as this one.
GAME_EFFECT_PRESET(obj_effect_player_heal, obj_effect_player_heal_detail::kPreset)
GAME_EFFECT_PRESET_STEP(obj_effect_player_heal, obj_effect_player_heal_detail::kPreset)

}  // namespace game
