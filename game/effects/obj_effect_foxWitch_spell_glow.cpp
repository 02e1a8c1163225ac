// obj_effect_foxWitch_spell_glow: the light gathering at the fox witch's staff while she winds up
// her spell: a flickering core, sprite motes rising from it and fine sparks drifting up around
// it. Its User event 0 keeps the three streams on the witch's staff bone (her bone_body_x and
// bone_body_y, through target_id); it asks to end once the witch is gone, and the witch ends it
// when she spins. Its types and emitters are numbered from 1.
#include "game/framework/sc_particle.h"

#include <string>

namespace game
{

namespace obj_effect_foxWitch_spell_glow_detail
{

constexpr PartType kTypes[] = {
    PartType(1)
        .shape(0)
        .sprite(32, false, false, true)
        .size(1, 2, 0, 0)
        .scale(1, 1)
        .orientation(0, 360, 0, 0, false)
        .colour(0xFF80FF, 0x800080, 0x400080)
        .alpha(1, 0.19, 0)
        .additive(true)
        .life(32, 45)
        .speed(5, 5, 0, 0)
        .direction(90, 90, 0, 0)
        .gravity(0, 0),
    PartType(2)
        .shape(7)
        .size(2, 2, -0.1, 0)
        .scale(1, 1)
        .orientation(0, 0, 0, 0, false)
        .colour(0x0000FF, 0xFF0080, 0x0000FF)
        .alpha(1, 0.62, 0)
        .additive(true)
        .life(2, 2)
        .speed(0, 0, 0, 0)
        .direction(0, 360, 0, 0)
        .gravity(0, 0),
    PartType(3)
        .shape(1)
        .size(0.02, 0.1, 0, 0)
        .scale(1, 1)
        .orientation(45, 45, 0, 0, false)
        .colour(0xFF00FF, 0x0000FF, 0x0000FF)
        .alpha(1, 1, 0)
        .additive(true)
        .life(45, 60)
        .speed(1, 5, 0, 0)
        .direction(0, 360, 0, 12)
        .gravity(0.2, 90),
};
// In the order of their regions and streams.
constexpr PartEmitter kEmitters[] = {
    PartEmitter(3).region(-24, 24, -24, 24).stream(3, 1),
    PartEmitter(2).region(-4, 4, -4, 4).stream(2, 1),
    PartEmitter(1).region(-8, 8, -8, 8).stream(1, -2),
};
constexpr EffectPreset kPreset = EffectPreset()
                                     .layer("Instances_light")
                                     .types(kTypes)
                                     .emitters(kEmitters)
                                     .streaming()
                                     .timer(60)
                                     .listCount(4);

}  // namespace obj_effect_foxWitch_spell_glow_detail

GAME_INHERITED_PRECREATE(obj_effect_foxWitch_spell_glow)

GAME_EVENT(obj_effect_foxWitch_spell_glow, Create, 0)
{
    EffectPresetCreate(obj_effect_foxWitch_spell_glow_detail::kPreset);
    // The witch names herself here right after the Create.
    self["target_id"_v] = noone;
}

// The base's Step (which follows the bone first), then the end of a glow whose witch is gone: its
// streams stop in the next Step.
GAME_EVENT(obj_effect_foxWitch_spell_glow, Step, 0)
{
    event_inherited();
    const Value target = self["target_id"_v];
    if (target != Value(noone) && !instance_exists(target).truthy())
    {
        self["destroy_activate"_v] = true;
    }
}

// The regions go to the witch's staff bone while she is there and has both bone variables; else
// they stay where they were.
GAME_EVENT(obj_effect_foxWitch_spell_glow, Other, 10)
{
    const Value target = self["target_id"_v];
    if (target == Value(noone) || !instance_exists(target).truthy())
    {
        return;
    }
    if (!variable_instance_exists(target, "bone_body_x").truthy() ||
        !variable_instance_exists(target, "bone_body_y").truthy())
    {
        return;
    }
    self["target_x"_v] = of(target)["bone_body_x"_v].get();
    self["target_y"_v] = of(target)["bone_body_y"_v].get();
    const double x = self["target_x"_v].get().real();
    const double y = self["target_y"_v].get().real();
    const Value id = self["id"_v];
    const Value system = self["effect_part_system"_v];
    for (const PartEmitter& e : obj_effect_foxWitch_spell_glow_detail::kEmitters)
    {
        const Value emitter = variable_instance_get(id, "em_" + std::to_string(e.number));
        part_emitter_region(system, emitter, x + e.x1, x + e.x2, y + e.y1, y + e.y2, e.regionShape,
                            e.distribution);
    }
}

}  // namespace game
