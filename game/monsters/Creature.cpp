// The shared pieces of the hostile creatures (Creature.h).
#include "game/monsters/Creature.h"

#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_pathFunction.h"

namespace game::creature
{

namespace creature_detail
{

constexpr double kSawSprite = 672;

}  // namespace creature_detail

void DrawShadow(Inst self, const Value& xscale, const Value& yscale, double alpha)
{
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], xscale * self["image_xscale"_v],
                    yscale * self["image_yscale"_v], 0, 16777215, alpha);
}

void CharCreate(Inst self)
{
    hp_set(1, 1);
    self["water_ef_instance"_v] = noone;
}

void DrawFlashBody(Inst self)
{
    // The flash pass below leaves image_alpha at the flash value, so without this reset the next
    // frame would draw the body itself half transparent.
    self["image_alpha"_v] = 1;
    draw_self();
    const Value flash = self["hitFlash_alpha"_v];
    if (flash > Value(0))
    {
        shader_set(2);
        self["image_alpha"_v] = flash;
        self["image_blend"_v] = self["hitFlash_color"_v];
        draw_self();
        // Without the reset, whatever is drawn after this creature would also go through shader 2.
        shader_reset();
    }
    else
    {
        // The flash tint stays in image_blend between frames; the first Draw with no flash left
        // puts it back to white.
        self["image_blend"_v] = 16777215;
    }
}

void ArmHitBox(Inst self, int steps, double damage, const char* target)
{
    alarm_set(0, steps);
    self["damage"_v] = damage;
    self["damage_target"_v] = target;
    self["ef_instance"_v] = noone;
    self["ef_triger"_v] = false;
}

void TakeHits(Inst self, const Band& hurt, const char* target)
{
    TakeHits(self["x"_v], self["y"_v], hurt, target);
}

void TakeHits(const Value& x, const Value& y, const Band& hurt, const char* target)
{
    // top and low are both distances above the point, as y grows downward. With half 40, top 100
    // and low 10, the point (200, 300) gives the rectangle from (160, 200) to (240, 290).
    damage_update(x - Value(hurt.half), y - Value(hurt.top), x + Value(hurt.half),
                  y - Value(hurt.low), target);
}

Value DropHitBox(Obj type, const Value& x, const Value& y, double xscale, double yscale)
{
    // No creature is passed in, so the layer comes from the running event's self. The box's Create
    // has run by the time this returns, so the scales set below override any that Create gave.
    const Value box = instance_create_layer(x, y, Inst(Context::self())["layer"_v], type);
    of(box)["image_xscale"_v] = xscale;
    of(box)["image_yscale"_v] = yscale;
    return box;
}

void TickSaw(Inst self, const Value& x, const Value& y, const Blow& saw)
{
    self["sawHitBox_timer"_v] += 1;
    // With `every` at 10 and the timer at 0, the tenth call drops a box and zeroes the count, so
    // calls 1 to 9 only count.
    if (self["sawHitBox_timer"_v] >= Value(saw.every))
    {
        const Value box = instance_create_layer(x, y, self["layer"_v], saw.box);
        self["hitBox_id"_v] = box;
        of(box)["sprite_index"_v] = creature_detail::kSawSprite;
        of(box)["image_xscale"_v] = saw.xscale;
        of(box)["image_yscale"_v] = saw.yscale;
        // Set after the box's own Create, so this target and damage replace what ArmHitBox may
        // have stored there.
        of(box)["damage_target"_v] = "player";
        of(box)["damage"_v] = saw.damage;
        self["sawHitBox_timer"_v] = 0;
    }
}

Value MakeLight(Inst self, const Value& x, const Value& y, const Light& l)
{
    const Value light = instance_create_layer(x, y, "Instances_light", obj_light_preset);
    of(light)["light_wiggle_range"_v] = l.wiggle;
    of(light)["max_light_strangth"_v] = l.strength;
    of(light)["toggle_duration"_v] = l.toggle;
    of(light)["triger_inst"_v] = self["id"_v];
    of(light)["image_blend"_v] = l.blend;
    of(light)["sprite_index"_v] = l.sprite;
    of(light)["image_xscale"_v] = l.scale;
    of(light)["image_yscale"_v] = l.scale;
    return light;
}

void CountSpawnDelay(Inst self)
{
    if (self["attack_start_timer"_v] <= Value(90))
    {
        self["attack_start_timer"_v] += 1;
    }
    else
    {
        // The timer rests at 91, so every later call sets attack_start again; clearing the flag
        // alone lasts only until the next call.
        self["attack_start"_v] = true;
    }
}

void TrackBody(Inst self, Var mapVar, Var xVar, Var yVar)
{
    const Value map = self[mapVar];
    if (!ds_exists(map, 1).truthy())
    {
        // Leaves xVar and yVar at the last position read.
        return;
    }
    skeleton_bone_state_get("body", map);
    self[xVar] = ds_map_find_value(map, "worldX");
    self[yVar] = ds_map_find_value(map, "worldY");
}

void Animate(const char* name)
{
    if (skeleton_animation_get() != Value(name))
    {
        skeleton_animation_set(name);
    }
}

void PickGoalAtStart(Inst self, const Value& grid, int tries, const std::function<void()>& pick)
{
    // Nothing here advances state_timer, so a goal is picked again on each call until other code
    // moves it off 0.
    if (self["state_timer"_v] != Value(0))
    {
        return;
    }
    for (int i = 0; i < tries; ++i)
    {
        pick();
        // pick must write target_x and target_y on this same creature, since the test reads them
        // from self.
        if (check_cell(self["target_x"_v], self["target_y"_v], grid).truthy())
        {
            return;
        }
    }
}

void PickGoalAtStart(Inst self, Var setter, const Value& grid, int tries)
{
    PickGoalAtStart(self, grid, tries, [&] { call_method(self[setter]); });
}

void RunState(Inst self, Var method, const char* next)
{
    // The method runs first, so `next` overwrites a state the method set itself before returning
    // false; on true, that state stands.
    if (!call_method(self[method]).truthy())
    {
        self["state"_v] = next;
    }
}

void RunState(Inst self, Var method, const Value& arg, const char* next)
{
    if (!call_method(self[method], arg).truthy())
    {
        self["state"_v] = next;
    }
}

}  // namespace game::creature
