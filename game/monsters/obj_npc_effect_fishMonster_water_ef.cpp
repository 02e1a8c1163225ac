// obj_npc_effect_fishMonster_water_ef: the stream that rooms place over the fish monsters' water:
// faint dark red sprite particles (four a step) and, one step in twelve, a red-to-pink spark that
// sheds small flares as it climbs, drawn on "Instances_light". Both emitters are ellipses of
// em_x_size by em_y_size around the instance (points, as the rooms leave them), placed on it
// again every step; it streams until destroy_activate is set.
#include "game/framework/sc_particle.h"

namespace game
{

namespace obj_npc_effect_fishMonster_water_ef_detail
{

constexpr PartType kTypes[] = {
    PartType(0)
        .shape(7)
        .sprite(32, false, false, false)
        .size(1, 2, -0.03, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, true)
        .colour(64, 128, 64)
        .alpha(0, 0.6, 0)
        .additive(true)
        .life(16, 24)
        .speed(1, 2, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(1)
        .shape(0)
        .size(2, 6, 0, 3)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(255, 8388863, 8388863)
        .alpha(1, 1, 0)
        .additive(true)
        .life(60, 80)
        .speed(5, 8, -0.08, 0)
        .direction(90, 90, 0, 6)
        .gravity(0, 0),
    PartType(2)
        .shape(8)
        .size(0.8, 1, 0, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(255, 8388863, 255)
        .alpha(0.33, 0.26, 0)
        .additive(true)
        .life(12, 12)
        .speed(1, 3, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
};
constexpr PartLink kLinks[] = {
    {PartLinkKind::Step, 1, -5, 2},
};
// In the order of their streams and regions.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(1).region(0, 0, 0, 0).shape(1, 0).stream(1, -12),
    PartEmitter(0).region(0, 0, 0, 0).shape(1, 2).stream(0, 4),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .links(kLinks)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(60)
                                     .listCount(3);

// Both emitters as ellipses of em_x_size by em_y_size around the instance.
void PlaceRegions(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value w = self["em_x_size"_v];
    const Value h = self["em_y_size"_v];
    const Value system = self["effect_part_system"_v];
    part_emitter_region(system, self["em_1"_v], x - w, x + w, y - h, y + h, 1, 0);
    part_emitter_region(system, self["em_0"_v], x - w, x + w, y - h, y + h, 1, 2);
}

}  // namespace obj_npc_effect_fishMonster_water_ef_detail

GAME_INHERITED_PRECREATE(obj_npc_effect_fishMonster_water_ef)

GAME_EVENT(obj_npc_effect_fishMonster_water_ef, Create, 0)
{
    self["em_x_size"_v] = 0;
    self["em_y_size"_v] = 0;
    EffectPresetCreate(obj_npc_effect_fishMonster_water_ef_detail::kPreset);
}

GAME_EVENT(obj_npc_effect_fishMonster_water_ef, Other, 10)
{
    obj_npc_effect_fishMonster_water_ef_detail::PlaceRegions(self);
}

}  // namespace game
