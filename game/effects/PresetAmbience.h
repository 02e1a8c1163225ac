// PresetAmbience: what the flower, pot, urn, nature, ambience and machine presets add to the
// preset form (sc_particle.h).
//
// A stream that ends itself (GAME_EFFECT_PRESET_STOPS_AFTER): its Create runs the preset's whole
// Create and sets alarm 0 to the stream's length; its Alarm 0 asks the streams to end
// (destroy_activate), after which the effect base fades it out over destroy_timer steps.
//
// A stream whose User event 0 declares every row again (GAME_EFFECT_PRESET_USER0_RENEW): row by
// row, the region around the instance's x and y and then the stream with the same type and count.
//
// A system that follows the view (GAME_EFFECT_PRESET_VIEW, EffectPresetFollowView): its regions
// lie around the origin, and the point it is drawn at (target_x, target_y) starts at the room's
// origin, wherever the instance stands; each follow moves that point 1/divisor of the way to
// obj_camera_manager and draws the system there.
//
// The darkness of the room (EffectPresetDark) and a layer that the room may lack
// (EffectPresetLayerOr), for the presets that end at nightfall or make instances of their own.
#pragma once

#include "game/framework/sc_particle.h"

#include <string>

namespace game
{

// Every row of the preset declared again around self's x and y: its region, then its stream.
inline void EffectPresetRenew(const EffectPreset& preset)
{
    const Inst self(Context::self());
    const Value id = self["id"_v];
    const Value system = self["effect_part_system"_v];
    const double x = self["x"_v].get().real();
    const double y = self["y"_v].get().real();
    for (const PartEmitter& e : preset.partEmitters)
    {
        const Value emitter = variable_instance_get(id, "em_" + std::to_string(e.number));
        part_emitter_region(system, emitter, x + e.x1, x + e.x2, y + e.y1, y + e.y2, e.regionShape,
                            e.distribution);
        part_emitter_stream(system, emitter,
                            variable_instance_get(id, "pt_" + std::to_string(e.type)), e.count);
    }
}

// The region of every row of the preset around the point (x, y); the streams stay as they are.
inline void EffectPresetPlaceAt(const EffectPreset& preset, double x, double y)
{
    const Inst self(Context::self());
    const Value id = self["id"_v];
    const Value system = self["effect_part_system"_v];
    for (const PartEmitter& e : preset.partEmitters)
    {
        part_emitter_region(system, variable_instance_get(id, "em_" + std::to_string(e.number)),
                            x + e.x1, x + e.x2, y + e.y1, y + e.y2, e.regionShape, e.distribution);
    }
}

// Moves self's target_x and target_y 1/divisor of the way to the camera manager and draws the
// system there; nothing in a room without a camera manager.
inline void EffectPresetFollowView(double divisor)
{
    const Inst self(Context::self());
    if (!instance_exists(obj_camera_manager).truthy())
    {
        return;
    }
    const Value k = divisor;
    self["target_x"_v] += (of(obj_camera_manager)["x"_v].get() - self["target_x"_v]) / k;
    self["target_y"_v] += (of(obj_camera_manager)["y"_v].get() - self["target_y"_v]) / k;
    // The base's Step may have ended the instance, and its system with it.
    if (part_system_exists(self["effect_part_system"_v].get()).truthy())
    {
        part_system_position(self["effect_part_system"_v].get(), self["target_x"_v].get(),
                             self["target_y"_v].get());
    }
}

// True when the room has a light manager whose darkness (shadow_alpha) is at least level, in the
// runtime's comparison (within 0.00001 counts).
inline bool EffectPresetDark(double level)
{
    return instance_exists(obj_light_manager).truthy() &&
           of(obj_light_manager)["shadow_alpha"_v].get() >= Value(level);
}

// The layer of that name when the room has it, else self's own layer: an instance that a preset
// or its walker makes on a named layer still appears in a room without it.
inline Value EffectPresetLayerOr(const char* name)
{
    if (layer_exists(name).truthy())
    {
        return Value(name);
    }
    return Inst(Context::self())["layer"_v].get();
}

#define GAME_EFFECT_PRESET_ALARM0_STOP(object) \
    GAME_EVENT(object, Alarm, 0)               \
    {                                          \
        self["destroy_activate"_v] = true;     \
    }

#define GAME_EFFECT_PRESET_STOPS_AFTER(object, preset, steps) \
    GAME_EVENT(object, PreCreate, 0)                          \
    {                                                         \
        ::game::event_inherited();                            \
    }                                                         \
    GAME_EVENT(object, Create, 0)                             \
    {                                                         \
        ::game::EffectPresetCreate(preset);                   \
        ::game::alarm_set(0, steps);                          \
    }                                                         \
    GAME_EFFECT_PRESET_ALARM0_STOP(object)

#define GAME_EFFECT_PRESET_USER0_RENEW(object, preset) \
    GAME_EVENT(object, Other, 10)                      \
    {                                                  \
        ::game::EffectPresetRenew(preset);             \
    }

#define GAME_EFFECT_PRESET_VIEW(object, preset) \
    GAME_EVENT(object, PreCreate, 0)            \
    {                                           \
        ::game::event_inherited();              \
    }                                           \
    GAME_EVENT(object, Create, 0)               \
    {                                           \
        ::game::EffectPresetCreate(preset);     \
        self["target_x"_v] = 0;                 \
        self["target_y"_v] = 0;                 \
    }

}  // namespace game
