// obj_effect_legholdTrap_on: a leghold trap snapping shut: a flash light, a sound and a camera
// shake towards the player before the base's Create, then sparks, a dark sphere, rising streaks,
// glows and flares.
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_particle.h"
#include "game/items/sc_item.h"

namespace game
{

namespace obj_effect_legholdTrap_on_detail
{

// The streaks of type 3 lose 2 of speed a step while an upward gravity of 0.4 gives a little back,
// so one at 46 shoots up and has slowed to almost nothing after about 29 steps. Type 5 at 46 loses
// 1.6 a step and stops after about 29 too, then hangs in place for the rest of its 60 steps. The
// sphere of type 2 is not additive, since it has to darken the scene.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(0)
        .sprite(467, true, false, false)
        .size(1, 2, 0, 1)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x80FFFF, 0x0000FF, 0x0000FF)
        .alpha(1, 0.2, 0)
        .additive(true)
        .life(6, 14)
        .speed(5, 5, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(505, true, false, false)
        .size(0.4, 0.6, -0.02, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x0000FF, 0x0000FF, 0x0000FF)
        .alpha(0.2, 0.44, 0)
        .additive(true)
        .life(15, 20)
        .speed(26, 35, -2, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .size(12, 12, 0.05, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x000040, 0x000040, 0x000000)
        .alpha(1, 0.49, 0)
        .additive(false)
        .life(15, 15)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(0)
        .size(1, 5, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0x00FFFF, 0x40A0FF, 0x0000FF)
        .alpha(1, 1, 0.07)
        .additive(true)
        .life(30, 50)
        .speed(25, 46, -2, 0)
        .direction(90, 90, 0, 0)
        .gravity(0.4, 90),
    PartType(4)
        .shape(7)
        .size(1, 4, -0.02, 0)
        .scale(1.4, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0x8000FF, 0x0000FF, 0x0000FF)
        .alpha(0.36, 0.26, 0)
        .additive(true)
        .life(24, 35)
        .speed(8, 16, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(5)
        .shape(8)
        .sprite(14, true, false, false)
        .size(0.2, 0.6, -0.01, 0)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x00FFFF, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(false)
        .life(60, 60)
        .speed(32, 46, -1.6, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// In the order of their regions and bursts.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(5).region(-8, 8, -8, 8).burst(5, 12),
    PartEmitter(4).region(-36, 36, -35, 35).burst(4, 12),
    PartEmitter(3).region(-49, 49, -49, 49).burst(3, 24),
    PartEmitter(2).region(-8, 8, -8, 8).burst(2, 1),
    PartEmitter(1).region(0, 0, 0, 0).burst(1, 5),
    PartEmitter(0).region(-8, 8, -8, 8).burst(0, 5),
};
// There are no extras: the flash, the sound and the shake are done by hand in the Create below.
// The timer equals the 60 steps of type 5.
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .timer(60)
                                     .listCount(6);

// Used for both the play and the gain call, which must name the same sound.
constexpr int32_t kSound = 62;
constexpr double kShake = 20;

}  // namespace obj_effect_legholdTrap_on_detail

// Pre-Create is just inherited, but Create is written out in place of the usual preset entry,
// because the shake needs a direction that is known only when the trap shuts.
GAME_INHERITED_PRECREATE(obj_effect_legholdTrap_on)

GAME_EVENT(obj_effect_legholdTrap_on, Create, 0)
{
    damage_flash(undefined);
    audio_play_sound(obj_effect_legholdTrap_on_detail::kSound, 0, false);
    // The gain is set on the sound itself and not on the one playing instance, and with a time of
    // 0 it applies at once, so the snap is heard at the player's effects volume: a setting of 0.5
    // gives half gain.
    audio_sound_gain(obj_effect_legholdTrap_on_detail::kSound, global["sfx_vol"_v].get(), 0);
    // Towards the first player; straight right in a room without one.
    Value direction = 0;
    // Reading x or y through an object with no instance is an error in GameMaker, so this check
    // must stay ahead of the reads.
    if (instance_exists(obj_player).truthy())
    {
        // The angle runs from the trap to the player, in degrees counter-clockwise from the right:
        // a player straight above gives 90, one straight to the left 180. Swapping the two points
        // would turn the shake round by 180.
        direction = point_direction(static_cast<float>(self["x"_v].get().real()),
                                    static_cast<float>(self["y"_v].get().real()),
                                    static_cast<float>(of(obj_player)["x"_v].get().real()),
                                    static_cast<float>(of(obj_player)["y"_v].get().real()));
    }
    camera_set_shake(obj_effect_legholdTrap_on_detail::kShake, direction);
    // Runs the parent's Create, after the flash, sound and shake and before the particles.
    event_inherited();
    // Comes last, so the preset is applied to an instance the base has already set up.
    EffectPresetApply(obj_effect_legholdTrap_on_detail::kPreset);
}

}  // namespace game
