// obj_effect_sawHiuman: the spray that rides on the saw human's saw for as long as it lives: white
// sprites flung out from the saw's point, and now and then a red drop thrown up that spins,
// falls, leaves a dark speck every step and a faint glow where it dies. The saw human moves the
// preset onto its saw every step (User event 0 places the regions there) and destroys it.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_sawHiuman_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(295, true, false, false)
        .size(1, 1, 0.04, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0xFFFFFF, 0xFFFFFF, 0x000000)
        .alpha(0, 1, 0)
        .additive(false)
        .life(10, 10)
        .speed(15, 15, -1, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .sprite(138, false, false, true)
        .size(0.6, 1, -0.01, 0.1)
        .scale(1, 1)
        .orientation(0, 0, 5, 0, false)
        .colour(0x0000FF, 0x0000FF, 0x808080)
        .alpha(0.53, 1, 0.54)
        .additive(false)
        .life(45, 60)
        .speed(20, 30, 0, 0)
        .direction(50, 130, 0, 0)
        .gravity(1, 270),
    PartType(2)
        .shape(1)
        .size(0.2, 0.6, -0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000C4, 0x00008A, 0x000040)
        .alpha(0.42, 1, 0)
        .additive(false)
        .life(12, 20)
        .speed(0, 4, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .size(0.6, 1, 0.03, 0)
        .scale(1.5, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000D0, 0x0000C4, 0x000079)
        .alpha(0.39, 0.11, 0)
        .additive(true)
        .life(20, 30)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 1, 1, 3},
    {PartLinkKind::Step, 1, -1, 2},
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(-8, 8, -8, 8).stream(1, -15),
    PartEmitter(0).region(0, 0, 0, 0).stream(0, -2),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .followsAnchor()
                                     .streaming()
                                     .timer(90)
                                     .listCount(4);

}  // namespace obj_effect_sawHiuman_detail

GAME_EFFECT_PRESET(obj_effect_sawHiuman, obj_effect_sawHiuman_detail::kPreset)
GAME_EFFECT_PRESET_USER0(obj_effect_sawHiuman, obj_effect_sawHiuman_detail::kPreset)

}  // namespace game
