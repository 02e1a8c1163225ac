// obj_npc_shipUndertaker_attack: the flash of the ship undertaker's throw, 55 particles at once: a
// purple glow swelling to red, pale streaks and thin columns shooting up, and a fountain of dark
// red sprite particles that rise and fall back. Its system stays at depth 0; the effect base
// ends it after 60 steps.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_npc_shipUndertaker_attack_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(1)
        .size(8, 8, 0.2, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(8388736, 8388736, 255)
        .alpha(1, 0.11, 0)
        .additive(true)
        .life(26, 26)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(8)
        .size(0.2, 0.8, -0.01, 0)
        .scale(4, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(8454143, 8388736, 255)
        .alpha(1, 0.46, 0)
        .additive(true)
        .life(15, 26)
        .speed(0, 12, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .size(1, 1.5, -0.1, 0)
        .scale(0.2, 15)
        .orientation(0, 0, 0, 0, false)
        .colour(8454143, 8388736, 255)
        .alpha(1, 0.26, 0.47)
        .additive(true)
        .life(5, 10)
        .speed(0, 20, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(88, true, false, false)
        .size(1, 1.2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(213, 128, 64)
        .alpha(1, 1, 0)
        .additive(false)
        .life(40, 40)
        .speed(19, 29, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(1, 270),
    PartType(4)
        .shape(11)
        .sprite(373, false, false, true)
        .size(0.4, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(64, 128, 64)
        .alpha(1, 0.38, 0)
        .additive(false)
        .life(50, 60)
        .speed(22, 40, 0, 0)
        .direction(80, 100, 0, 0)
        .gravity(1, 270),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(4).region(-60, 60, -80, 80).burst(4, 15),
    PartEmitter(3).region(-8, 8, -120, 120).burst(3, 30),
    PartEmitter(2).region(-16, 14, -264, 24).burst(2, 4),
    PartEmitter(1).region(0, 0, -200, 200).burst(1, 5),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 1),
};
constexpr EffectPreset kPreset =
    EffectPreset().types(kTypes).emitters(kEmitters).timer(60).listCount(5);

}  // namespace obj_npc_shipUndertaker_attack_detail

GAME_EFFECT_PRESET(obj_npc_shipUndertaker_attack, obj_npc_shipUndertaker_attack_detail::kPreset)

}  // namespace game
