// obj_effect_dustOld: dust that fills the view: grey sprites, white motes, small fast black flares
// and a band of large ones, in regions around the origin of its system, which each Step moves an
// eighth of the way to the camera manager. Nothing ever stops it.
#include "game/effects/PresetAmbience.h"

namespace game
{

namespace obj_effect_dustOld_detail
{

// In the order they are made.
constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(564, false, false, true)
        .size(1.5, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0.2, 0, false)
        .colour(0x484848, 0x808080, 0x505050)
        .alpha(0, 0.34, 0)
        .additive(false)
        .life(160, 260)
        .speed(0.2, 1, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(0.1, 0.2, 0, 0.05)
        .scale(2, 1)
        .orientation(0, 0, 0, 0, true)
        .colour(0x000000, 0x000000, 0x000000)
        .alpha(0.32, 1, 0.38)
        .additive(false)
        .life(40, 60)
        .speed(6, 12, 0, 0)
        .direction(0, 360, 2, 12)
        .gravity(0, 0),
    PartType(1)
        .shape(7)
        .sprite(348, false, false, true)
        .size(0.5, 1.5, 0, 0.03)
        .scale(1, 1)
        .orientation(0, 360, 1, 1, false)
        .colour(0xFFFFFF, 0xFFFFFF, 0xFFFFFF)
        .alpha(0, 0.54, 0)
        .additive(false)
        .life(80, 80)
        .speed(0.2, 1, 0, 0.3)
        .direction(-7, 187, 0, 6)
        .gravity(0, 0),
    PartType(3)
        .shape(8)
        .size(9, 12, 0, 0)
        .scale(1, 3)
        .orientation(-6, 6, 0, 0, false)
        .colour(0x000000, 0x000000, 0x000000)
        .alpha(0, 0.29, 0)
        .additive(false)
        .life(80, 80)
        .speed(0, 2, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
};
// The emitters in the order they are made.
constexpr int kCreation[] = {0, 2, 1, 3};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-1200, 1200, -8, 8).stream(3, -4),
    PartEmitter(1).region(-1200, 1200, -700, 700).shape(0, 2).stream(1, -1),
    PartEmitter(2).region(-1200, 1200, -700, 700).shape(0, 2).stream(2, 2),
    PartEmitter(0).region(-1200, 1200, -700, 700).shape(0, 2).stream(0, -3),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_effect")
                                     .types(kTypes)
                                     .creation(kCreation)
                                     .emitters(kEmitters)
                                     .atOrigin()
                                     .streaming()
                                     .timer(260)
                                     .listCount(4);

constexpr double kEasing = 8;

}  // namespace obj_effect_dustOld_detail

GAME_EFFECT_PRESET_VIEW(obj_effect_dustOld, obj_effect_dustOld_detail::kPreset)

GAME_EVENT(obj_effect_dustOld, Step, 0)
{
    event_inherited();
    EffectPresetFollowView(obj_effect_dustOld_detail::kEasing);
}

// Its User event 0 does nothing: the system moves, not the regions.
GAME_EVENT(obj_effect_dustOld, Other, 10)
{}

}  // namespace game
