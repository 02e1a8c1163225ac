// sc_particle: the particle lists of effect instances and the preset form (see sc_particle.h).
#include "game/framework/sc_particle.h"

#include <algorithm>
#include <cmath>
#include <string>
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
    const double count = std::trunc(args[0].real());
    const Value id = self["id"_v];
    self["part_type_list"_v] = ds_list_create();
    self["part_emitter_list"_v] = ds_list_create();
    sc_particle_detail::AppendNumbered(id, self["part_type_list"_v], "pt_", count);
    sc_particle_detail::AppendNumbered(id, self["part_emitter_list"_v], "em_", count);
    return undefined;
}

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

void EffectPresetApply(const EffectPreset& preset)
{
    namespace detail = sc_particle_detail;
    const Inst self(Context::self());
    const Value id = self["id"_v];
    const Value system = self["effect_part_system"_v];

    if (preset.onOwnLayer)
    {
        part_system_layer(system, self["layer"_v]);
    }
    else if (preset.layerName != nullptr)
    {
        part_system_layer(system, preset.layerName);
    }

    int highest = -1;
    for (const PartType& t : preset.partTypes)
    {
        const Value type = part_type_create();
        detail::SetNumbered(id, "pt_", t.number, type);
        detail::ApplyType(type, t);
        highest = std::max(highest, t.number);
    }
    for (const PartLink& link : preset.partLinks)
    {
        const Value from = detail::Numbered(id, "pt_", link.from);
        const Value to = detail::Numbered(id, "pt_", link.to);
        if (link.kind == PartLinkKind::Death)
        {
            part_type_death(from, link.count, to);
        }
        else
        {
            part_type_step(from, link.count, to);
        }
    }

    std::vector<int> created(preset.creationOrder.begin(), preset.creationOrder.end());
    if (created.empty())
    {
        for (const PartEmitter& e : preset.partEmitters)
        {
            created.push_back(e.number);
        }
        std::sort(created.begin(), created.end());
        created.erase(std::unique(created.begin(), created.end()), created.end());
    }
    for (const int number : created)
    {
        detail::SetNumbered(id, "em_", number, part_emitter_create(system));
        highest = std::max(highest, number);
    }
    // The regions are placed around the position the instance has now.
    const double x = preset.regionsAtOrigin ? 0 : self["x"_v].get().real();
    const double y = preset.regionsAtOrigin ? 0 : self["y"_v].get().real();
    for (const PartEmitter& e : preset.partEmitters)
    {
        const Value emitter = detail::Numbered(id, "em_", e.number);
        const Value type = detail::Numbered(id, "pt_", e.type);
        part_emitter_region(system, emitter, x + e.x1, x + e.x2, y + e.y1, y + e.y2, e.regionShape,
                            e.distribution);
        if (e.streams)
        {
            part_emitter_stream(system, emitter, type, e.count);
        }
        else
        {
            part_emitter_burst(system, emitter, type, e.count);
        }
    }

    self["stream_mode"_v] = preset.stream;
    self["destroy_timer"_v] = preset.destroyTimer;
    custom_part_list_auto(preset.listed >= 0 ? preset.listed : highest + 1);
}

}  // namespace game
