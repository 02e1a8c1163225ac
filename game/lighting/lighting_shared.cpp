// The shared pieces of the lighting (see lighting_shared.h).
#include "game/lighting/lighting_shared.h"

namespace game::lighting_shared
{

// Reads the room's darkness and manages the light presets that lamps own. The day and night tests
// all build on the one reading taken here. A lamp needs its settings first, then its presets,
// whose ids it stores under each row's variable; reapplying, the night swap and the bone following
// find the presets through those variables.
std::optional<Value> Darkness()
{
    if (!instance_exists(obj_light_manager).truthy())
    {
        return std::nullopt;
    }
    return of(obj_light_manager)["shadow_alpha"_v].get();
}

Value DarknessLevel()
{
    return Darkness().value_or(Value(0));
}

bool FullNightAt(const Value& darkness)
{
    return darkness >= Value(1);
}

bool FullNight()
{
    return FullNightAt(DarknessLevel());
}

Daylight DaylightNow()
{
    // Kept optional so that a room without a manager stays distinct from a level of 0, which
    // DarknessLevel merges.
    const std::optional<Value> darkness = Darkness();
    if (!darkness)
    {
        return Daylight::kNoManager;
    }
    return FullNightAt(*darkness) ? Daylight::kFullNight : Daylight::kDay;
}

bool LinkOn(const Value& source)
{
    // Existence is tested first, so a source of noone, which SetLampDefaults stores, gives false
    // without being read.
    return instance_exists(source).truthy() && of(source)["activate"_v].get() == Value(1);
}

Value MakeStandardGlow(Inst light)
{
    const Value glow = instance_create_layer(light["x"_v], light["y"_v], "Instances_light",
                                             obj_light_glow_standard);
    of(glow)["target_id"_v] = light["id"_v];
    return glow;
}

void ApplyPreset(Inst lamp, const Value& preset, const PresetRow& row)
{
    const Target p = of(preset);
    const Value scale = lamp["light_scale"_v];
    p["light_wiggle_range"_v] = lamp["light_wiggle_range"_v];
    p["toggle_duration"_v] = lamp["toggle_duration"_v];
    p["max_light_strangth"_v] = Value(row.strengthFactor) * lamp["max_light_strangth"_v];
    p["triger_inst"_v] = lamp["triger_inst"_v];
    p["image_blend"_v] = lamp["light_color"_v];
    if (row.turned)
    {
        p["image_angle"_v] = 270;
    }
    p["sprite_index"_v] = row.sprite;
    // With light_scale 1.5, the lamp post's ray row (1, 0, 0, 1) gives 1 by 1.5 and its main row
    // (0, 2, 0, 2) gives 3 by 3.
    p["image_xscale"_v] = Value(row.xFixed) + Value(row.xPerScale) * scale;
    p["image_yscale"_v] = Value(row.yFixed) + Value(row.yPerScale) * scale;
}

void MakePresets(Inst lamp, std::span<const PresetRow> rows)
{
    for (const PresetRow& row : rows)
    {
        const Value preset = instance_create_layer(lamp["x"_v], lamp["y"_v] + Value(row.dy),
                                                   "Instances_light", obj_light_preset);
        // The later functions reach the preset only through this id, so a second call would cut
        // them off from the first set.
        lamp[row.id] = preset;
        ApplyPreset(lamp, preset, row);
    }
}

void ReapplyPresets(Inst lamp, std::span<const PresetRow> rows)
{
    for (const PresetRow& row : rows)
    {
        const Value preset = lamp[row.id];
        if (instance_exists(preset).truthy())
        {
            ApplyPreset(lamp, preset, row);
        }
    }
}

void NightTransformation(Inst day, Obj night, std::span<const PresetRow> rows, double wiggleFactor)
{
    if (!FullNight())
    {
        return;
    }
    for (const PresetRow& row : rows)
    {
        // The presets are instances of their own and would outlive the lamp if they were not
        // destroyed here.
        instance_destroy(day[row.id]);
    }
    const Value form = instance_create_layer(day["x"_v], day["y"_v], day["layer"_v], night);
    day["lampPost_night"_v] = form;
    const Target n = of(form);
    // Written after creation, so these values replace what the form's own Create event stored in
    // them.
    n["light_wiggle_range"_v] = Value(wiggleFactor) * day["light_wiggle_range"_v];
    n["toggle_duration"_v] = day["toggle_duration"_v];
    n["max_light_strangth"_v] = day["max_light_strangth"_v];
    n["light_scale"_v] = day["light_scale"_v];
    n["triger_inst"_v] = day["triger_inst"_v];
    // Without an argument this destroys the calling instance, so day must be self.
    instance_destroy();
}

void RideEye(Inst night, bool hasRay)
{
    const Value map = night["bone_eye_map"_v];
    if (!ds_exists(map, 1).truthy())
    {
        return;
    }
    skeleton_bone_state_get("eye", map);
    const Value worldX = ds_map_find_value(map, "worldX");
    const Value worldY = ds_map_find_value(map, "worldY");
    of(night["mainGlow"_v])["x"_v] = worldX;
    of(night["mainGlow"_v])["y"_v] = worldY;
    if (hasRay)
    {
        of(night["rayGlow"_v])["x"_v] = worldX;
        of(night["rayGlow"_v])["y"_v] = worldY;
    }
    // Only x follows the bone, so the floor light keeps its height while the eye moves.
    of(night["floorGlow"_v])["x"_v] = worldX;
}

void FreeEyeMap(Inst night)
{
    const Value map = night["bone_eye_map"_v];
    if (ds_exists(map, 1).truthy())
    {
        // A map is not freed along with the instance that holds its id, so it needs this explicit
        // call.
        ds_map_destroy(map);
    }
}

void SetLampDefaults(Inst lamp, const LampDefaults& d)
{
    lamp["light_wiggle_range"_v] = d.wiggle;
    lamp["toggle_duration"_v] = d.duration;
    lamp["max_light_strangth"_v] = d.strength;
    lamp["light_scale"_v] = d.scale;
    lamp["triger_inst"_v] = noone;
    lamp["light_color"_v] = Value(d.colour);
}

}  // namespace game::lighting_shared
