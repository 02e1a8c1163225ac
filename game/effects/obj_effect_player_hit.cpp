// obj_effect_player_hit: the screen-wide mark of a hit on the player: pieces flung out from the
// centre and dark red glows at the edges, drawn at an anchor that eases a quarter of the way
// to the camera each Step.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_player_hit_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(537, false, false, true)
        .size(3, 4, 0, 0.05)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0x000080, 0x000080)
        .alpha(1, 0.48, 0)
        .additive(false)
        .life(60, 90)
        .speed(400, 400, -80, 5)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(373, true, false, false)
        .size(3, 4, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x0000B7, 0x000080, 0x000040)
        .alpha(0.22, 0.07, 0)
        .additive(true)
        .life(120, 160)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(386, true, false, false)
        .size(3, 4, 0.02, 0)
        .scale(1, 1)
        .orientation(0, 360, 0.2, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(0.22, 0.17, 0)
        .additive(false)
        .life(120, 160)
        .speed(0, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-960, 960, -540, 540).shape(0, 2).burst(2, 9),
    PartEmitter(1).region(-960, 960, -540, 540).shape(0, 2).burst(1, 20),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 15),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .cameraAnchor(4)
                                     .timer(160)
                                     .listCount(3);

}  // namespace obj_effect_player_hit_detail

GAME_EFFECT_PRESET(obj_effect_player_hit, obj_effect_player_hit_detail::kPreset)
GAME_EFFECT_PRESET_STEP(obj_effect_player_hit, obj_effect_player_hit_detail::kPreset)

}  // namespace game
