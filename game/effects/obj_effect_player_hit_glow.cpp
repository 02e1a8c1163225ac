// obj_effect_player_hit_glow: the screen-wide glow of low health: dark red glows at the screen's
// edges and flickers along its middle line, streaming until the heal ends it, at an anchor that
// eases half of the way to the camera each Step.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_player_hit_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(373, true, false, false)
        .size(3, 4, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000080, 0x000080, 0x000040)
        .alpha(0.06, 0.36, 0)
        .additive(true)
        .life(300, 300)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(386, true, false, false)
        .size(3, 4, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000080, 0x000040, 0x000040)
        .alpha(0, 0.39, 0)
        .additive(false)
        .life(300, 300)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(537, true, true, true)
        .size(4, 8, 0, 0)
        .scale(1, 0.2)
        .orientation(90, 90, 0, 0, false)
        .colour(0xFFFFFF, 0x000080, 0x000000)
        .alpha(0.31, 0.54, 0)
        .additive(false)
        .life(15, 20)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(2).region(-960, 960, 0, 0).shape(3, 2).stream(2, -40),
    PartEmitter(1).region(-960, 960, -540, 540).shape(0, 2).stream(1, -15),
    PartEmitter(0).region(-960, 960, -540, 540).shape(0, 2).stream(0, -40),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_gui")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .cameraAnchor(2)
                                     .streaming()
                                     .timer(300)
                                     .listCount(3);

}  // namespace obj_effect_player_hit_glow_detail

GAME_EFFECT_PRESET(obj_effect_player_hit_glow, obj_effect_player_hit_glow_detail::kPreset)
GAME_EFFECT_PRESET_STEP(obj_effect_player_hit_glow, obj_effect_player_hit_glow_detail::kPreset)

}  // namespace game
