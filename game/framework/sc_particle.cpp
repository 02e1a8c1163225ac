// sc_particle: the particle lists of effect instances and the preset form (see sc_particle.h).
#include "game/framework/sc_particle.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_item.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace game
{

namespace sc_particle_detail
{

// The instance variable "<prefix><number>" of self, by name: the numbers a preset uses are
// data, not names of the code.
std::string NumberedName(const char* prefix, int number)
{
    return prefix + std::to_string(number);
}

// Both lists of custom_part_list_auto are filled here, so the pairing of emitter and type comes
// from what each pass finds, not from equal numbers. With pt_0, pt_1, em_0 and em_2 and a count of
// 3, em_2 lands at position 1 and is paired with pt_1. A count of 0 or less adds nothing.
void AppendNumbered(const Value& id, const Value& list, const char* prefix, double count)
{
    for (int i = 0; i < count; ++i)
    {
        const std::string name = NumberedName(prefix, i);
        if (variable_instance_exists(id, name).truthy())
        {
            ds_list_add(list, variable_instance_get(id, name));
        }
    }
}

Value Numbered(const Value& id, const char* prefix, int number)
{
    return variable_instance_get(id, NumberedName(prefix, number));
}

void SetNumbered(const Value& id, const char* prefix, int number, const Value& value)
{
    variable_instance_set(id, NumberedName(prefix, number), value);
}

// PartType's setters record a bit in calls beside their arguments, and the bit, not the argument,
// decides whether the runtime's setter runs. A row built with shape, size and life has calls 1 + 4
// + 256 = 261, so three setters run here and the zeros in the other fields are never passed on.
void ApplyType(const Value& type, const PartType& t)
{
    if (t.calls & PartType::kShape)
    {
        part_type_shape(type, t.shapeIndex);
    }
    if (t.calls & PartType::kSprite)
    {
        part_type_sprite(type, t.spriteIndex, t.spriteFlags[0], t.spriteFlags[1], t.spriteFlags[2]);
    }
    if (t.calls & PartType::kSize)
    {
        part_type_size(type, t.sizes[0], t.sizes[1], t.sizes[2], t.sizes[3]);
    }
    if (t.calls & PartType::kScale)
    {
        part_type_scale(type, t.scales[0], t.scales[1]);
    }
    if (t.calls & PartType::kOrientation)
    {
        part_type_orientation(type, t.orientations[0], t.orientations[1], t.orientations[2],
                              t.orientations[3], t.relative);
    }
    if (t.calls & PartType::kColour)
    {
        part_type_color3(type, t.colours[0], t.colours[1], t.colours[2]);
    }
    if (t.calls & PartType::kAlpha)
    {
        part_type_alpha3(type, t.alphas[0], t.alphas[1], t.alphas[2]);
    }
    if (t.calls & PartType::kBlend)
    {
        part_type_blend(type, t.additiveBlend);
    }
    if (t.calls & PartType::kLife)
    {
        part_type_life(type, t.lives[0], t.lives[1]);
    }
    if (t.calls & PartType::kSpeed)
    {
        part_type_speed(type, t.speeds[0], t.speeds[1], t.speeds[2], t.speeds[3]);
    }
    if (t.calls & PartType::kDirection)
    {
        part_type_direction(type, t.directions[0], t.directions[1], t.directions[2],
                            t.directions[3]);
    }
    if (t.calls & PartType::kGravity)
    {
        part_type_gravity(type, t.gravities[0], t.gravities[1]);
    }
}

}  // namespace sc_particle_detail

GAME_SCRIPT(custom_part_list_auto)
{
    // Truncated because the loop tests i < count on a double: 2.5 would otherwise let i = 2
    // through and take in a third number.
    const double count = std::trunc(args[0].real());
    const Value id = self["id"_v];
    self["part_type_list"_v] = ds_list_create();
    self["part_emitter_list"_v] = ds_list_create();
    // Both passes share one count, so it has to reach past the highest number among the types and
    // the emitters together. The variables must already be set, since the lists copy the handles
    // as they are now.
    sc_particle_detail::AppendNumbered(id, self["part_type_list"_v], "pt_", count);
    sc_particle_detail::AppendNumbered(id, self["part_emitter_list"_v], "em_", count);
    return undefined;
}

// The loop is bounded by the emitter list and reads the type list at the same index, so the type
// list has to be at least as long. A stream of 0 ends the emission, while particles already in the
// air live out their lives.
GAME_SCRIPT(custom_part_emitter_stop)
{
    const Value system = self["effect_part_system"_v];
    const Value emitters = self["part_emitter_list"_v];
    const Value types = self["part_type_list"_v];
    const int size = ds_list_size(emitters).toInt();
    for (int i = 0; i < size; ++i)
    {
        part_emitter_stream(system, ds_list_find_value(emitters, i), ds_list_find_value(types, i),
                            0);
    }
    return undefined;
}

GAME_SCRIPT(custom_part_inst_create)
{
    return instance_create_layer(args[0], args[1], args[2], args[3]);
}

GAME_SCRIPT(custom_part_list_clear)
{
    // An instance that never ran custom_part_list_auto leaves here, with its particle system
    // untouched as well.
    if (!self["part_type_list"_v].exists())
    {
        return undefined;
    }
    const Value types = self["part_type_list"_v];
    const int size = ds_list_size(types).toInt();
    for (int i = 0; i < size; ++i)
    {
        part_type_destroy(ds_list_find_value(types, i));
    }
    // Emitters belong to their system, so they go before it. The instance's variables still hold
    // the old handles afterwards, and the two lists themselves are not destroyed here. Code that
    // may run later has to ask part_system_exists first, as EffectPresetReady and
    // EffectPresetFollowView do.
    part_emitter_destroy_all(self["effect_part_system"_v]);
    part_system_destroy(self["effect_part_system"_v]);
    return undefined;
}

GAME_SCRIPT_FILE(sc_particle)
{
    GAME_BIND(custom_part_list_auto);
    GAME_BIND(custom_part_emitter_stop);
    GAME_BIND(custom_part_inst_create);
    GAME_BIND(custom_part_list_clear);
}

namespace sc_particle_detail
{

// The variable that holds a preset's type.
std::string TypeName(const EffectPreset& preset, int number)
{
    // Links and emitter rows know a type by its number alone, so the number is turned into a
    // variable name here. A row that carries a name gives that name; a row without one, or a
    // number with no row at all, falls through to pt_<number>.
    for (const PartType& t : preset.partTypes)
    {
        if (t.number == number && t.name != nullptr)
        {
            return t.name;
        }
    }
    return NumberedName("pt_", number);
}

Value TypeOf(const Value& id, const EffectPreset& preset, int number)
{
    return variable_instance_get(id, TypeName(preset, number));
}

// Called once for each stage, it walks the whole list and skips the rows of other stages, which
// keeps the listed order within a stage. BeforeBase is run from EffectPresetCreate alone, so a
// preset applied through EffectPresetApply directly does not make those extras.
void RunExtras(const EffectPreset& preset, EffectStage stage)
{
    const Inst self(Context::self());
    for (const EffectExtra& e : preset.extraSteps)
    {
        if (e.stage != stage)
        {
            continue;
        }
        switch (e.kind)
        {
            case EffectExtra::kFlash:
                // flash() leaves scale at 0, so the flag is what tells "use the script's default"
                // apart from a flash of scale 0.
                if (e.defaultScale)
                {
                    damage_flash(undefined);
                }
                else
                {
                    damage_flash(e.scale);
                }
                break;
            case EffectExtra::kTrace:
                audio_trace_create(self["x"_v].get(), self["y"_v].get(), e.scale);
                break;
            case EffectExtra::kSound:
                audio_play_sound(e.soundAsset, 0, e.loop);
                // The gain goes to the sound asset, not to the playing sound that audio_play_sound
                // returns, and a fade time of 0 makes it take effect at once.
                audio_sound_gain(e.soundAsset, global["sfx_vol"_v].get(), 0);
                break;
            case EffectExtra::kSoundOn:
                // The instance has one sfx_emitter, and that is the handle EffectPresetCleanUp
                // frees. A preset should therefore list one kSoundOn extra at most, as a second
                // would overwrite the first handle.
                self["sfx_emitter"_v] = audio_npc_emitter_create(e.reference, e.maximum);
                if (e.reposition)
                {
                    audio_emitter_position(self["sfx_emitter"_v].get(), self["x"_v].get(),
                                           self["y"_v].get(), 0);
                }
                audio_play_sound_on(self["sfx_emitter"_v].get(), e.soundAsset, e.loop, 0);
                audio_sound_gain(e.soundAsset, global["sfx_vol"_v].get(), 0);
                break;
        }
    }
}

// The point the regions lie around: the instance's position, the origin or the mouse.
std::pair<double, double> AnchorPoint(const EffectPreset& preset)
{
    const Inst self(Context::self());
    switch (preset.anchor)
    {
        case EffectAnchor::Origin:
            return {0, 0};
        case EffectAnchor::Mouse:
            // mouse_x and mouse_y: the first device's position in the room.
            return {device_mouse_x(0).real() + preset.anchorDx,
                    device_mouse_y(0).real() + preset.anchorDy};
        case EffectAnchor::Self:
            break;
    }
    return {self["x"_v].get().real(), self["y"_v].get().real()};
}

// Regions are absolute coordinates, so they do not move with the instance and have to be placed
// again whenever the anchor moves. A region of -8, 8, -8, 8 around (100, 50) becomes x 92 to 108
// and y 42 to 58.
void PlaceRegion(const Value& id, const Value& system, const PartEmitter& e, double x, double y)
{
    part_emitter_region(system, Numbered(id, "em_", e.number), x + e.x1, x + e.x2, y + e.y1,
                        y + e.y2, e.regionShape, e.distribution);
}

// The type is looked up through TypeOf, so rows also work with types kept under a name of their
// own. A burst appears at once in whatever region the emitter has at that moment, so PlaceRegion
// has to come first. A stream goes on by itself until its count is changed.
void EmitRow(const Value& id, const Value& system, const EffectPreset& preset, const PartEmitter& e)
{
    const Value emitter = Numbered(id, "em_", e.number);
    const Value type = TypeOf(id, preset, e.type);
    if (e.streams)
    {
        part_emitter_stream(system, emitter, type, e.count);
    }
    else
    {
        part_emitter_burst(system, emitter, type, e.count);
    }
}

}  // namespace sc_particle_detail

void EffectPresetCreate(const EffectPreset& preset)
{
    sc_particle_detail::RunExtras(preset, EffectStage::BeforeBase);
    // The base's Create supplies effect_part_system, which EffectPresetApply places and fills;
    // extras of the stage before it cannot count on that system.
    event_inherited();
    EffectPresetApply(preset);
}

void EffectPresetApply(const EffectPreset& preset)
{
    namespace detail = sc_particle_detail;
    const Inst self(Context::self());
    const Value id = self["id"_v];

    detail::RunExtras(preset, EffectStage::AfterBase);
    // The instance's own layer wins over a named one, and below its own depth wins over a constant
    // one, when a preset sets both.
    if (preset.onOwnLayer)
    {
        part_system_layer(self["effect_part_system"_v].get(), self["layer"_v].get());
    }
    else if (preset.layerName != nullptr)
    {
        part_system_layer(self["effect_part_system"_v].get(), preset.layerName);
    }
    if (preset.onOwnDepth)
    {
        part_system_depth(self["effect_part_system"_v].get(), self["depth"_v].get());
    }
    else if (preset.hasDepth)
    {
        part_system_depth(self["effect_part_system"_v].get(), preset.depthValue);
    }
    // This comes after the layer and depth calls, which went to the system destroyed here. The new
    // system gets systemDepth alone, so a preset with ownSystem does not keep what layer() or
    // depth() asked for.
    if (preset.replacesSystem)
    {
        // The base's system would otherwise stay in the room's update and drawing for good.
        part_system_destroy(self["effect_part_system"_v].get());
        self["effect_part_system"_v] = part_system_create();
        part_system_depth(self["effect_part_system"_v].get(), preset.systemDepth);
    }
    detail::RunExtras(preset, EffectStage::AfterPlacement);
    // Read only now, because the handle may just have been replaced; an earlier copy would name a
    // destroyed system.
    const Value system = self["effect_part_system"_v];

    // Starts at -1 so that a preset without types and emitters lists highest + 1 = 0 entries. With
    // types 0 to 2 and emitters 0 to 3 it ends at 3, and the count is 4.
    int highest = -1;
    for (const PartType& t : preset.partTypes)
    {
        const Value type = part_type_create();
        variable_instance_set(id, detail::TypeName(preset, t.number), type);
        detail::ApplyType(type, t);
        highest = std::max(highest, t.number);
    }
    for (const PartLink& link : preset.partLinks)
    {
        const Value from = detail::TypeOf(id, preset, link.from);
        const Value to = detail::TypeOf(id, preset, link.to);
        if (link.kind == PartLinkKind::Death)
        {
            part_type_death(from, link.count, to);
        }
        else
        {
            part_type_step(from, link.count, to);
        }
    }

    // A creation order given by the preset has to name the emitter of each row, since only the
    // numbers in it get an em_ variable for PlaceRegion to find.
    std::vector<int> created(preset.creationOrder.begin(), preset.creationOrder.end());
    if (created.empty())
    {
        for (const PartEmitter& e : preset.partEmitters)
        {
            created.push_back(e.number);
        }
        // Several rows may share one emitter, so duplicates go: rows 2, 0, 0, 1 create 0, 1, 2.
        // Creating 0 twice would overwrite em_0 and lose the first handle. The sort has to come
        // first, as std::unique drops only neighbouring equals.
        std::sort(created.begin(), created.end());
        created.erase(std::unique(created.begin(), created.end()), created.end());
    }
    for (const int number : created)
    {
        detail::SetNumbered(id, "em_", number, part_emitter_create(system));
        highest = std::max(highest, number);
    }
    // The regions are placed around the anchor as it is now.
    const auto [x, y] = detail::AnchorPoint(preset);
    for (const PartEmitter& e : preset.partEmitters)
    {
        // Region and emission alternate row by row, so rows that share an emitter can each burst
        // in a region of their own. When the emission waits for Alarm 0, all regions are set first
        // and such rows emit from the last one.
        detail::PlaceRegion(id, system, e, x, y);
        if (preset.emitsInCreate)
        {
            detail::EmitRow(id, system, preset, e);
        }
    }

    self["stream_mode"_v] = preset.stream;
    self["destroy_timer"_v] = preset.destroyTimer;
    if (preset.anchorDivisor > 0)
    {
        self["target_x"_v] = self["x"_v].get();
        self["target_y"_v] = self["y"_v].get();
    }
    // A count of 0 or more from the preset is taken as it stands. One that is too small leaves the
    // higher numbers out of the lists, and so out of custom_part_emitter_stop and of the
    // destruction of types in custom_part_list_clear; one that is too large does no harm, because
    // absent numbers are skipped.
    custom_part_list_auto(preset.listed >= 0 ? preset.listed : highest + 1);
    if (preset.hasTarget)
    {
        self["target_id"_v] = noone;
    }
    if (!preset.emitsInCreate)
    {
        alarm_set(0, preset.alarmSteps);
    }
}

void EffectPresetStep(const EffectPreset& preset)
{
    const Inst self(Context::self());
    // A divisor of 0 means no camera anchor, and the test also keeps the division in
    // EffectPresetFollowView from dividing by zero. Without a camera manager the Step ends here,
    // so a preset that also tracks a target does not track it in such a room.
    if (preset.anchorDivisor > 0 && !EffectPresetFollowView(preset.anchorDivisor))
    {
        return;
    }
    if (preset.tracks)
    {
        const Value target = self["target_id"_v];
        // noone means that the spawner has not set a target yet, so the effect waits. Without this
        // test the existence check below would fail and end the effect before it ever had a
        // target.
        if (target == Value(noone))
        {
            return;
        }
        if (instance_exists(target).truthy())
        {
            self["x"_v] = of(target)["x"_v].get();
            self["y"_v] = of(target)["y"_v].get() + Value(preset.trackDy);
        }
        else
        {
            self["destroy_activate"_v] = true;
        }
    }
}

void EffectPresetUser0(const EffectPreset& preset)
{
    namespace detail = sc_particle_detail;
    const Inst self(Context::self());
    const Value id = self["id"_v];
    const Value system = self["effect_part_system"_v];
    if (preset.follow == EffectFollow::Anchor)
    {
        const auto [x, y] = detail::AnchorPoint(preset);
        EffectPresetPlaceAt(preset, x, y);
        return;
    }
    if (preset.follow != EffectFollow::Target)
    {
        return;
    }
    const Value target = self["target_id"_v];
    if (target == Value(noone))
    {
        return;
    }
    if (!instance_exists(target).truthy())
    {
        // What it followed is gone: its streams end and it fades out.
        self["destroy_activate"_v] = true;
        return;
    }
    const Value angle = of(target)["image_angle"_v];
    const double x = of(target)["x"_v].get().real();
    const double y = of(target)["y"_v].get().real();
    for (const PartEmitter& e : preset.partEmitters)
    {
        detail::PlaceRegion(id, system, e, x, y);
        if (e.turnsWithTarget)
        {
            // Equal minimum and maximum give new particles exactly the target's angle, with no
            // spread. The orientation belongs to the type, not the emitter, so it replaces what
            // ApplyType set and also turns particles that other rows emit with the same type.
            part_type_orientation(detail::TypeOf(id, preset, e.type), angle, angle, 0, 0, false);
        }
    }
}

void EffectPresetPlaceAt(const EffectPreset& preset, double x, double y)
{
    const Inst self(Context::self());
    const Value id = self["id"_v];
    const Value system = self["effect_part_system"_v];
    for (const PartEmitter& e : preset.partEmitters)
    {
        sc_particle_detail::PlaceRegion(id, system, e, x, y);
    }
}

void EffectPresetRenew(const EffectPreset& preset)
{
    namespace detail = sc_particle_detail;
    const Inst self(Context::self());
    const Value id = self["id"_v];
    const Value system = self["effect_part_system"_v];
    const auto [x, y] = detail::AnchorPoint(preset);
    for (const PartEmitter& e : preset.partEmitters)
    {
        detail::PlaceRegion(id, system, e, x, y);
        // A burst row fires again on each call, whereas a stream row merely has its type and count
        // set to what they already were.
        detail::EmitRow(id, system, preset, e);
    }
}

bool EffectPresetFollowView(double divisor)
{
    const Inst self(Context::self());
    if (!instance_exists(obj_camera_manager).truthy())
    {
        return false;
    }
    const Value k = divisor;
    // Each call covers a fixed share of the remaining distance, so the anchor slows down as it
    // closes in: from 100 towards 200 with divisor 10 it goes to 110, then 119. A divisor of 1
    // jumps straight there.
    self["target_x"_v] += (of(obj_camera_manager)["x"_v].get() - self["target_x"_v]) / k;
    self["target_y"_v] += (of(obj_camera_manager)["y"_v].get() - self["target_y"_v]) / k;
    // The base's Step may have ended the instance, and its system with it.
    if (part_system_exists(self["effect_part_system"_v].get()).truthy())
    {
        part_system_position(self["effect_part_system"_v].get(), self["target_x"_v].get(),
                             self["target_y"_v].get());
    }
    // The result speaks only of the camera manager; it is true even when the system was gone and
    // nothing was drawn at the new place.
    return true;
}

bool EffectPresetReady(const EffectPreset& preset)
{
    namespace detail = sc_particle_detail;
    const Inst self(Context::self());
    const Value id = self["id"_v];
    const Value system = self["effect_part_system"_v];
    // Checked first because the emitter test below needs a living system. An alarm can fire after
    // the particles were freed, while the variables still hold their handles.
    if (!part_system_exists(system).truthy())
    {
        return false;
    }
    std::vector<int> emitters;
    std::vector<int> types;
    for (const PartEmitter& e : preset.partEmitters)
    {
        emitters.push_back(e.number);
        types.push_back(e.type);
    }
    // Sorting sets only the order of the checks, not the result. Types reached solely through
    // links are not checked, because no row names them.
    std::sort(emitters.begin(), emitters.end());
    std::sort(types.begin(), types.end());
    for (const int n : emitters)
    {
        if (!part_emitter_exists(system, detail::Numbered(id, "em_", n)).truthy())
        {
            return false;
        }
    }
    for (const int n : types)
    {
        if (!part_type_exists(detail::TypeOf(id, preset, n)).truthy())
        {
            return false;
        }
    }
    return true;
}

void EffectPresetEmit(const EffectPreset& preset)
{
    const Inst self(Context::self());
    const Value id = self["id"_v];
    const Value system = self["effect_part_system"_v];
    for (const PartEmitter& e : preset.partEmitters)
    {
        sc_particle_detail::EmitRow(id, system, preset, e);
    }
}

void EffectPresetAlarm0(const EffectPreset& preset)
{
    // When something is missing the emission is dropped, not postponed: the alarm is not set again
    // here.
    if (EffectPresetReady(preset))
    {
        EffectPresetEmit(preset);
    }
}

void EffectPresetCleanUp(const EffectPreset& preset)
{
    const Inst self(Context::self());
    const Value id = self["id"_v];
    for (const PartType& t : preset.partTypes)
    {
        // Types without a name are left alone, since those in pt_<number> are destroyed through
        // part_type_list and must not be destroyed twice. The existence test covers an instance
        // whose Create never got as far as making the type.
        if (t.name != nullptr && variable_instance_exists(id, t.name).truthy())
        {
            part_type_destroy(variable_instance_get(id, t.name));
        }
    }
    // An emitter that audio never made (audio switched off) is no number: nothing to free.
    if (self["sfx_emitter"_v].exists() && self["sfx_emitter"_v].get().isNumber())
    {
        audio_emitter_free(self["sfx_emitter"_v].get());
    }
}

}  // namespace game
