// What the lights, lamps and plants of the lighting share: the darkness level as they read it,
// the activation link as they follow it, the light presets that lamps own (made and configured
// from rows of a table), the night transformation of the living lamps, and the standard glow
// that a light makes for itself.
//
// The darkness level is shadow_alpha of the room's light manager; full night holds from 0.99999
// on (the runtime's tolerant comparison), so no reader compares with 1 exactly. A room without a
// light manager reads as day (0).
//
// Thread: main thread, from the handlers of the lighting's object types.
#pragma once

#include "game/core/Game.h"

#include <optional>
#include <span>

namespace game::lighting_shared
{

// The darkness level of the room: the light manager's shadow_alpha, nothing without a manager.
std::optional<Value> Darkness();
// The darkness level of the room: the light manager's shadow_alpha, 0 without a manager.
Value DarknessLevel();
// True when a darkness level is full night: at least 1 under the tolerant comparison.
bool FullNightAt(const Value& darkness);
// True while the darkness level is full night (false without a light manager).
bool FullNight();
// Day or full night, as the room's light manager says; kNoManager in a room without one.
enum class Daylight
{
    kNoManager,
    kDay,
    kFullNight,
};
Daylight DaylightNow();
// True while the activation-link source `source` exists and its activate equals 1.
bool LinkOn(const Value& source);

// A standard glow (obj_light_glow_standard) at the light, on "Instances_light", that mirrors it.
Value MakeStandardGlow(Inst light);

// One light preset of a lamp: the lamp variable that holds its id, where it is made (relative to
// the lamp), and how its looks follow the lamp's settings.
struct PresetRow
{
    Var id;                    // mainGlow, rayGlow, floorGlow
    double dy;                 // made at (x, y + dy)
    double sprite;             // sprite_index
    bool turned;               // image_angle 270 (else left as the preset has it)
    double strengthFactor;     // max_light_strangth = factor x the lamp's
    double xFixed, xPerScale;  // image_xscale = xFixed + xPerScale x light_scale
    double yFixed, yPerScale;  // image_yscale likewise
};

// Writes the lamp's settings into one preset: light_wiggle_range, toggle_duration,
// max_light_strangth, triger_inst, image_blend (= light_color), then image_angle, sprite_index
// and the scales of the row.
void ApplyPreset(Inst lamp, const Value& preset, const PresetRow& row);
// Makes each row's preset on "Instances_light", keeps its id in the row's variable and applies
// the lamp's settings to it, row by row.
void MakePresets(Inst lamp, std::span<const PresetRow> rows);
// Applies the lamp's current settings again to each row's preset that still exists.
void ReapplyPresets(Inst lamp, std::span<const PresetRow> rows);

// The night transformation of a day lamp, run in its Step: at full night it destroys its
// presets, makes its night form at its place on its layer (kept in lampPost_night), hands over
// its settings (the flicker range times wiggleFactor; not light_color) and destroys itself.
void NightTransformation(Inst day, Obj night, std::span<const PresetRow> rows, double wiggleFactor);
// The night form's animation update: the presets of mainGlow (and rayGlow, when the lamp has
// one) sit on the bone "eye", floorGlow slides under it.
void RideEye(Inst night, bool hasRay);
// The night form's Clean Up: frees its bone map.
void FreeEyeMap(Inst night);

// The settings that a lamp hands to its presets, as variable definitions.
struct LampDefaults
{
    double wiggle, duration, strength, scale;
    int64_t colour;
};
void SetLampDefaults(Inst lamp, const LampDefaults& d);

}  // namespace game::lighting_shared
