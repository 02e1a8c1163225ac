// PresetSpells: what some spell, blood and door presets add to the preset form (sc_particle.h).
//
// A stream that ends itself: its Create runs the preset's whole Create and then sets alarm 0 to
// the stream's length; its Alarm 0 asks the streams to end (destroy_activate), after which the
// effect base fades it out over destroy_timer steps like any stream.
//
// A glow that its owner carries: its User event 0 places the regions again around the instance's
// x and y and issues each row's stream once more (with the same type and count, which keeps it
// running), so the emitters follow wherever the owner last put the instance.
#pragma once

#include "game/framework/sc_particle.h"

namespace game
{

#define GAME_EFFECT_PRESET_ENDS_AFTER(object, preset, steps) \
    GAME_EVENT(object, PreCreate, 0)                         \
    {                                                        \
        ::game::event_inherited();                           \
    }                                                        \
    GAME_EVENT(object, Create, 0)                            \
    {                                                        \
        ::game::EffectPresetCreate(preset);                  \
        ::game::alarm_set(0, steps);                         \
    }                                                        \
    GAME_EVENT(object, Alarm, 0)                             \
    {                                                        \
        self["destroy_activate"_v] = true;                   \
    }

#define GAME_EFFECT_PRESET_USER0_RESTREAM(object, preset) \
    GAME_EVENT(object, Other, 10)                         \
    {                                                     \
        ::game::EffectPresetUser0(preset);                \
        ::game::EffectPresetEmit(preset);                 \
    }

}  // namespace game
