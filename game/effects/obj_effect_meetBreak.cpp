// obj_effect_meetBreak: the red burst of something made of flesh breaking: a splash, lumps thrown
// up that trail drops and lie where they land, glowing now and then, with one of four sounds on a
// sound emitter of its own (sfx_emitter), which its Clean Up frees. Its system stays where the base
// made it.
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_effect_meetBreak_detail
{

// In the order they are made.
constexpr PartType kTypes[] = {
    PartType(4)
        .shape(0)
        .sprite(88, true, true, true)
        .size(1, 1.2, 0, 0)
        .scale(1, 1)
        .orientation(-45, 40, 0, 0, true)
        .colour(0x0000FF, 0x000040, 0x0000FF)
        .alpha(1, 0.52, 0)
        .additive(false)
        .life(12, 24)
        .speed(40, 44, -4, 4)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(0)
        .shape(0)
        .sprite(138, false, false, true)
        .size(0.7, 1, 0, 0.2)
        .scale(1, 1)
        .orientation(0, 360, 3, 4, false)
        .colour(0xFFFFFF, 0x000080, 0x000000)
        .alpha(1, 1, 0.18)
        .additive(false)
        .life(40, 40)
        .speed(50, 50, 0, 0)
        .direction(70, 110, 0, 0)
        .gravity(2.6, 270),
    PartType(1)
        .shape(0)
        .sprite(537, false, false, true)
        .size(0.4, 1, -0.01, 0.01)
        .scale(1, 2)
        .orientation(0, 0, 0, 0, false)
        .colour(0xFFFFFF, 0x12112D, 0x000000)
        .alpha(0.78, 0.48, 0)
        .additive(false)
        .life(60, 80)
        .speed(1, 1, -0.1, 0)
        .direction(-180, 0, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .sprite(32, false, false, true)
        .size(1, 1.5, 0.02, 0)
        .scale(1, 1)
        .orientation(0, 360, 2, 0, false)
        .colour(0x0000A8, 0x330080, 0x000040)
        .alpha(0, 0.81, 0)
        .additive(true)
        .life(45, 60)
        .speed(0, 7, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(0)
        .sprite(373, true, false, false)
        .size(0, 0.2, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x000040, 0x000AB9, 0x000040)
        .alpha(0.32, 0.58, 0)
        .additive(false)
        .life(9, 24)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0.4, 270),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Death, 0, 1, 1},
    {PartLinkKind::Step, 0, -2, 2},
    {PartLinkKind::Step, 1, -12, 3},
};
// The emitters in the order they are made.
constexpr int kCreation[] = {4, 0};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(0).region(-150, 150, -100, 100).burst(0, 12),
    PartEmitter(4).region(-8, 8, -8, 8).burst(4, 25),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .types(kTypes)
                                     .links(kLinks)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .timer(180)
                                     .listCount(5);

// The falloff of its sound: full up to 800 pixels, silent from 2600.
constexpr double kFalloffReference = 800;
constexpr double kFalloffMaximum = 2600;

}  // namespace obj_effect_meetBreak_detail

GAME_INHERITED_PRECREATE(obj_effect_meetBreak)

// The sound starts before the base makes the particle system.
GAME_EVENT(obj_effect_meetBreak, Create, 0)
{
    self["sfx_emitter"_v] = audio_npc_emitter_create(obj_effect_meetBreak_detail::kFalloffReference,
                                                     obj_effect_meetBreak_detail::kFalloffMaximum);
    const Value sound = choose(105, 147, 76, 49);
    audio_emitter_position(self["sfx_emitter"_v].get(), self["x"_v].get(), self["y"_v].get(), 0);
    audio_play_sound_on(self["sfx_emitter"_v].get(), sound, false, 0);
    audio_sound_gain(sound, global["sfx_vol"_v].get(), 0);
    event_inherited();
    EffectPresetApply(obj_effect_meetBreak_detail::kPreset);
}

GAME_EFFECT_PRESET_CLEANUP(obj_effect_meetBreak, obj_effect_meetBreak_detail::kPreset)

}  // namespace game
