// PresetAmbience: what the flower, pot, urn, nature, ambience and machine presets add to the
// preset form (sc_particle.h).
//
// A system that follows the view (GAME_EFFECT_PRESET_VIEW, then EffectPresetFollowView): its
// regions lie around the origin, and the point it is drawn at (target_x, target_y) starts at the
// room's origin, wherever the instance stands; each follow moves that point 1/divisor of the way
// to obj_camera_manager and draws the system there.
//
// The darkness of the room (EffectPresetDark) and a layer that the room may lack
// (EffectPresetLayerOr), for the presets that end at nightfall or make instances of their own.
#pragma once

#include "game/framework/sc_particle.h"
#include "game/lighting/lighting_shared.h"

namespace game
{

// True when the room has a light manager whose darkness (shadow_alpha) is at least level, in the
// runtime's comparison (within 0.00001 counts).
inline bool EffectPresetDark(double level)
{
    const std::optional<Value> darkness = lighting_shared::Darkness();
    return darkness && *darkness >= Value(level);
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

#define GAME_EFFECT_PRESET_VIEW(object, preset) \
    GAME_EFFECT_PRESET_PRECREATE(object)        \
    GAME_EVENT(object, Create, 0)               \
    {                                           \
        ::game::EffectPresetCreate(preset);     \
        self["target_x"_v] = 0;                 \
        self["target_y"_v] = 0;                 \
    }

}  // namespace game
