// The hunter frame (Hunter.h).
#include "game/monsters/Hunter.h"

#include "game/framework/sc_angle_interplation.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/framework/sc_search.h"
#include "game/monsters/Creature.h"

namespace game::hunter
{

namespace hunter_detail
{

// The hunter whose Step is running, and whether it was destroyed in it: its target list is
// still read by the rest of that Step and is released at its end.
Inst g_stepping;
// CleanUp raises this when the instance it cleans is g_stepping, and Step acts on it after its
// last use of the target list.
bool g_releaseAfterStep = false;

constexpr double kViewLightSprite = 163;

// kDefault is NaN, which compares unequal even to itself, so only std::isnan can detect it. A
// given tolerance such as 6 passes through unchanged, while NaN becomes undefined, the form of an
// omitted argument.
Value Tolerance(double tolerance)
{
    return std::isnan(tolerance) ? undefined : Value(tolerance);
}

// Read from the global at every use, so a changed chase_speed takes effect at the next sight test
// or chase step.
Value ChaseFactor()
{
    return global["chase_speed"_v];
}

void ReleaseList(Inst self)
{
    const Value list = self["search_obj_list"_v];
    // Type 2 is ds_type_list. The test makes a repeated release do nothing instead of destroying a
    // list that is already gone.
    if (ds_exists(list, 2).truthy())
    {
        ds_list_destroy(list);
    }
}

}  // namespace hunter_detail

using namespace hunter_detail;

// The handle is looked up on each call and not kept, so a grid replaced under the same global is
// picked up by the next caller.
Value GridOf(Grid grid)
{
    return grid == Grid::Walk ? global["nomal_grid"_v] : global["unbreakable_grid"_v];
}

// ---- Helpers -----------------------------------------------------------------------------------

void PlayOn(const Value& emitter, double sound, const Value& gain)
{
    const Inst self(Context::self());
    // The emitter does not follow the hunter by itself; without this move the sound would come
    // from where the emitter was last placed.
    audio_emitter_position(emitter, self["x"_v], self["y"_v], 0);
    audio_play_sound_on(emitter, sound, false, 0);
    audio_sound_gain(sound, gain, 0);
}

Value EventField(const char* key)
{
    // Works on the instance whose event is running, and the map belongs to that animation event,
    // so call it only while one is being handled.
    return ds_map_find_value(Inst(Context::self())["event_data"_v], key);
}

SoundEvent ReadSoundEvent(const Args& args)
{
    return {args[0], EventField("name"), EventField("string"), global["sfx_vol"_v]};
}

// Works through the attack one key at a time as the animation reaches them; a key that matches
// none of the four does nothing.
void FoxAttackEvent(Inst self, const Value& key, const Value& emitter, double swingSound, Obj slash,
                    Obj hitBox, const Value& x, const Value& y)
{
    if (key == Value("ready"))
    {
        instance_create_layer(x, y, "Instances_light", obj_effect_beforeAttack);
    }
    else if (key == Value("hit_start"))
    {
        PlayOn(emitter, swingSound, global["sfx_vol"_v]);
    }
    else if (key == Value("hit"))
    {
        instance_create_layer(x, y, "Instances_light", slash);
        instance_create_layer(x, y, self["layer"_v], hitBox);
    }
    else if (key == Value("end"))
    {
        // Only a flag: StateAttack sees it the next time it runs, clears it and returns false, and
        // Dispatch then assigns "idle".
        self["attack_end"_v] = true;
    }
}

// Unlike FoxAttackEvent, this ends the attack by writing the state itself, without going through
// attack_end.
void LeapAttackEvent(Inst self, const Value& key, const Value& emitter, Obj hitBox)
{
    const Value sfx = global["sfx_vol"_v];
    if (key == Value("attack_start"))
    {
        PlayOn(emitter, 87, sfx);
    }
    else if (key == Value("attack_fly"))
    {
        PlayOn(emitter, 140, sfx);
    }
    else if (key == Value("attack_sit"))
    {
        PlayOn(emitter, 135, sfx);
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], hitBox);
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], effect_foxScreamer_attack);
    }
    else if (key == Value("attack_end"))
    {
        self["state"_v] = "idle";
    }
}

void Scream(const Value& emitter)
{
    // With sfx_vol at 0.8 the scream plays at gain 0.4.
    PlayOn(emitter, choose(120, 144, 116, 19).real(), Value(0.5) * global["sfx_vol"_v]);
}

void DrawBody(Inst self, double xscale, double yscale)
{
    // Drawn before the body so that the body covers it. Face leaves image_xscale at -1 or 1, so a
    // factor of 1.5 gives -1.5 for a hunter facing left and the shadow mirrors with it.
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], Value(xscale) * self["image_xscale"_v],
                    Value(yscale) * self["image_yscale"_v], 0, 0xFFFFFF, 0.5);
    draw_self();
}

void MakeHitBox(Inst self, double xscale, double yscale, int steps, double damage)
{
    self["image_xscale"_v] = xscale;
    self["image_yscale"_v] = yscale;
    alarm_set(0, steps);
    self["damage"_v] = damage;
    // Hunters take hits from boxes aimed at "enemy" (see Step), so a box made here is meant for
    // the player and not for other hunters.
    self["damage_target"_v] = "player";
    self["ef_instance"_v] = noone;
    self["ef_triger"_v] = false;
}

void LightLampPost(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value scale = self["light_scale"_v];
    // y grows downwards, so subtracting moves the glow up the post. With light_scale 2 the main
    // glow is scaled 4 by 4, the ray 1 by 2 and the floor glow 2 by 2.
    const Value main =
        instance_create_layer(x, y - Value(350), "Instances_light", obj_light_preset);
    self["mainGlow"_v] = main;
    HandOverLight(self, main, 270, 94, Value(2) * scale, Value(2) * scale);
    const Value ray = instance_create_layer(x, y - Value(370), "Instances_light", obj_light_preset);
    self["rayGlow"_v] = ray;
    HandOverLight(self, ray, 270, 73, 1, scale);
    const Value floor = instance_create_layer(x, y, "Instances_light", obj_light_preset);
    self["floorGlow"_v] = floor;
    // The undefined angle leaves the floor glow at the image_angle it was created with, while the
    // other two are turned to 270.
    HandOverLight(self, floor, undefined, 574, scale, scale);
}

void Face(Inst self)
{
    const Value direction = self["direction"_v];
    // Straight up (90) counts as right and straight down (270) as left. The scale is overwritten
    // with -1 or 1 on every Step, so a horizontal size stored in image_xscale would be lost.
    self["image_xscale"_v] = direction > Value(90) && direction <= Value(270) ? -1 : 1;
}

Value Companion(Obj type, const Value& x, const Value& y, const Value& layer)
{
    const Value id = instance_create_layer(x, y, layer, type);
    // Written once the instance exists, so the companion's own Create event has already run and
    // cannot rely on target_id.
    of(id)["target_id"_v] = Inst(Context::self())["id"_v];
    return id;
}

// Must run after the light's creation, because these writes replace whatever its Create event set.
// An undefined angle or a negative sprite means that the light keeps its own.
void HandOverLight(Inst self, const Value& light, const Value& angle, double sprite,
                   const Value& xscale, const Value& yscale)
{
    of(light)["light_wiggle_range"_v] = self["light_wiggle_range"_v];
    of(light)["toggle_duration"_v] = self["toggle_duration"_v];
    of(light)["max_light_strangth"_v] = self["max_light_strangth"_v];
    of(light)["triger_inst"_v] = self["triger_inst"_v];
    of(light)["image_blend"_v] = self["light_color"_v];
    if (!angle.isUndefined())
    {
        of(light)["image_angle"_v] = angle;
    }
    if (sprite >= 0)
    {
        of(light)["sprite_index"_v] = sprite;
    }
    of(light)["image_xscale"_v] = xscale;
    of(light)["image_yscale"_v] = yscale;
}

// ---- The frame ---------------------------------------------------------------------------------

void Create(Inst self, const Config& c, const Methods& m)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (c.musicTracker)
    {
        self["monster_bgm_tracker_id"_v] = Companion(obj_bgm_monsterTracker, x, y, self["layer"_v]);
    }
    // The same hp test guards the bleeding and death checks in Step, so a hunter configured with
    // hp 0 never has its health variables read there.
    if (c.hp > 0)
    {
        hp_set(c.hp, c.hp);
        self["hpBar_id"_v] = Companion(obj_gui_hpBar, x, y, "Instances_light");
        self["attack_end"_v] = false;
    }
    self["sfx_emitter"_v] = audio_npc_emitter_create(c.falloffRef, c.falloffMax);
    // Bound to self, so the method runs as this hunter whoever calls it through the variable.
    self["audio_npc_anim_sounds"_v] = MakeMethod(m.animSounds, self);
    skeleton_animation_set("idle");
    for (const Mix& mix : c.mixes)
    {
        skeleton_animation_mix(mix.from, mix.to, mix.seconds);
    }
    if (c.customSpeed)
    {
        customSpeed_create();
    }
    self["main_light_id"_v] = Companion(c.mainLight, x, y, "Instances_light");
    const Value view = Companion(c.viewLight, x, y, "Instances_light");
    of(view)["sprite_index"_v] = kViewLightSprite;
    of(view)["target_scale"_v] = c.viewScale;
    self["view_light_id"_v] = view;
    self["view_light_set"_v] = MakeMethod(m.viewLightSet, self);

    self["state"_v] = "idle";
    self["state_timer"_v] = 0;
    // The spawn point is the fixed centre of wandering: WanderTargetPosSet offsets from it and not
    // from the current position, so the hunter does not drift away over time.
    self["first_x"_v] = x;
    self["first_y"_v] = y;
    self["state_idle"_v] = MakeMethod(m.stateIdle, self);
    self["path_wander"_v] = noone;
    self["wander_target_pos_set"_v] = MakeMethod(m.wanderTargetPosSet, self);
    self["state_wander"_v] = MakeMethod(m.stateWander, self);
    // Starts at the spawn point so that SearchTargetPosSet has valid coordinates even before a
    // noise was heard.
    self["audio_trace_x"_v] = x;
    self["audio_trace_y"_v] = y;
    self["path_search"_v] = noone;
    self["search_target_pos_set"_v] = MakeMethod(m.searchTargetPosSet, self);

    self["search_length"_v] = c.searchLength;
    self["search_direction"_v] = 0;
    self["search_direction_target"_v] = 0;
    self["search_direction_range"_v] = c.coneRange;
    self["search_start_x"_v] = x;
    // Matters only with previousOrigin: at y 1000 and eye 90 the first look searches around 910,
    // then SearchEye stores the feet position and later looks use that.
    self["search_start_y"_v] = y - Value(c.eye);
    // The hunter owns this list, and ReleaseList is its counterpart. It holds object types, not
    // instances, so it needs no update when targets appear or die.
    const Value list = ds_list_create();
    for (const Obj target : c.targets)
    {
        ds_list_add(list, target);
    }
    self["search_obj_list"_v] = list;
    self["search_eye"_v] = MakeMethod(m.searchEye, self);

    self["path_chase"_v] = noone;
    self["state_attack_check"_v] = false;
    self["state_chase"_v] = MakeMethod(m.stateChase, self);
    self["state_attack"_v] = MakeMethod(m.stateAttack, self);
    self["target_x"_v] = x;
    self["target_y"_v] = y;
    self["path_break_reason"_v] = "noone";
    self["debug_path"_v] = MakeMethod(m.debugPath, self);
    // Runs last so that the creature's own code finds every frame variable in place and can
    // override it.
    if (c.create != nullptr)
    {
        c.create(self);
    }
}

void Step(Inst self, const Config& c)
{
    // Saved and put back at the end, so a Step that runs inside another hunter's Step does not
    // lose the outer one's bookkeeping.
    const Inst outer = g_stepping;
    const bool outerRelease = g_releaseAfterStep;
    g_stepping = self;
    g_releaseAfterStep = false;

    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (c.hurt.top > 0)
    {
        creature::TakeHits(self, c.hurt, "enemy");
    }
    if (c.hp > 0)
    {
        // Only a flash at exactly 1 makes blood; a flash that is fading adds no more.
        if (self["hitFlash_alpha"_v] == Value(1))
        {
            instance_create_layer(x, y - Value(150), self["layer"_v], obj_effect_npcBleed);
        }
        if (self["hp"_v] <= Value(0))
        {
            // The Step does not return here: the sight search below still reads search_obj_list,
            // which is why CleanUp postpones its release.
            instance_destroy();
        }
    }
    Face(self);
    if (c.chaseImageSpeed > 0)
    {
        // Set before the sight test, so a chase that begins in this Step gets its faster animation
        // from the next one.
        self["image_speed"_v] = self["state"_v] == Value("chase") ? c.chaseImageSpeed : 1.0;
    }
    const Value seen = call_method(self["search_eye"_v]);
    if (seen != Value(noone))
    {
        // A running attack is not interrupted by a sighting; it has to end through StateAttack or
        // its own event.
        if (self["state"_v] != Value("attack"))
        {
            bool chase = true;
            if (c.chaseRange > 0)
            {
                const Value d = point_distance(x, y, of(seen)["x"_v], of(seen)["y"_v]);
                // With chaseRange 300, a target seen at 250 while wandering starts a chase, and a
                // sighting on the next Step finds the state already "chase" and attacks. At 400
                // the attack starts at once.
                chase = d <= Value(c.chaseRange) && self["state"_v] != Value("chase");
            }
            self["state"_v] = chase ? "chase" : "attack";
            // Puts state_timer at 0 so the forced state begins as on its first step. With
            // chaseRange 0 this repeats on every Step of a chase in which the target is in sight.
            timer_reset(false);
        }
    }
    else if (c.hears)
    {
        const Value trace = audio_trace_detect(x, y - Value(c.eye), c.hearing);
        const Value state = self["state"_v];
        // Sight has priority, since this branch runs only when nothing was seen. "chase" is not
        // excluded, so a hunter that lost its target can be drawn off by a noise. During "alert"
        // and "search_area" a new noise does not replace the stored one.
        if (trace != Value(noone) && state != Value("attack") && state != Value("alert") &&
            state != Value("search_area"))
        {
            self["state"_v] = "alert";
            // The position is copied, so the search goes to where the noise was even if its source
            // has moved on or vanished.
            self["audio_trace_x"_v] = of(trace)["x"_v];
            self["audio_trace_y"_v] = of(trace)["y"_v];
            timer_reset(false);
        }
    }
    if (c.hand)
    {
        // Placed after the sight and hearing interrupts, so the method finds the state that
        // Dispatch is about to run.
        call_method(self["hand_set"_v]);
    }
    Dispatch(self, c, seen);

    // Checked after Dispatch, because the hunter may also be destroyed inside a state method.
    if (g_releaseAfterStep)
    {
        ReleaseList(self);
    }
    g_stepping = outer;
    g_releaseAfterStep = outerRelease;
}

void Dispatch(Inst self, const Config& c, const Value& seen)
{
    // Read once, so one state runs per Step; a successor assigned below has its first run on the
    // next Step.
    const Value state = self["state"_v];
    if (state == Value("idle"))
    {
        creature::RunState(self, "state_idle"_v, "wander");
    }
    else if (c.hears && state == Value("alert"))
    {
        creature::RunState(self, "state_alert"_v, "search_area");
    }
    else if (state == Value("wander"))
    {
        creature::RunState(self, "state_wander"_v, "idle");
    }
    else if (c.hears && state == Value("search_area"))
    {
        creature::RunState(self, "state_search_area"_v, "idle");
    }
    else if (state == Value("chase"))
    {
        // Handled here and not by RunState because the method needs the seen instance and the
        // chase has two possible successors.
        if (!call_method(self["state_chase"_v], seen).truthy())
        {
            // The contact flag comes from StateChase. A route that ends without contact, or a
            // hunter with chaseArrives false, goes back to wandering.
            const bool arrived = c.chaseArrives && self["state_attack_check"_v].get().truthy();
            self["state"_v] = arrived ? "attack" : "wander";
        }
    }
    else if (state == Value("attack"))
    {
        creature::RunState(self, "state_attack"_v, "idle");
    }
}

void AnimationEvent(Inst self)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

void Draw(Inst self, const Config& c)
{
    if (c.draw != nullptr)
    {
        // The config's draw replaces the shadow as well as the body; it has to call DrawBody
        // itself if it wants them.
        c.draw(self);
        return;
    }
    DrawBody(self, 1.5, 1);
}

void CleanUp(Inst self, const Config& c)
{
    audio_emitter_free(self["sfx_emitter"_v]);
    // True only when the hunter is destroyed within its own Step. In any other case nothing is
    // reading the list and it can go at once.
    if (g_stepping == self)
    {
        g_releaseAfterStep = true;
    }
    else
    {
        ReleaseList(self);
    }
    if (c.cleanUp != nullptr)
    {
        c.cleanUp(self);
    }
}

// ---- The shared methods ------------------------------------------------------------------------

Value ViewLightSet(const Args& args, const Config& c)
{
    // Arguments are the light, x, y, target scale and target alpha. The position is written
    // directly, while scale and alpha are handed over as targets.
    const Value light = args[0];
    if (c.lightGuarded && !instance_exists(light).truthy())
    {
        return undefined;
    }
    of(light)["x"_v] = args[1];
    of(light)["y"_v] = args[2];
    of(light)["target_scale"_v] = args[3];
    of(light)["target_alpha"_v] = args[4];
    return undefined;
}

Value StateIdle(Inst self, double bodyLight)
{
    bool run = true;
    Animate("idle");
    // The timer is 0 on the first step, so steps 0 to 119 go on and the 121st run ends the state.
    // The light is still placed on that last step.
    if (self["state_timer"_v] >= Value(120))
    {
        run = false;
    }
    call_method(self["view_light_set"_v], self["main_light_id"_v], self["x"_v],
                self["y"_v] - Value(bodyLight), 1, 0.3);
    timer_reset(run);
    return run;
}

Value WanderTargetPosSet(Inst self, const Config& c)
{
    const Value rx = c.wanderX > 0 ? Value(c.wanderX) : self["wander_range_x"_v].get();
    const Value ry = c.wanderY > 0 ? Value(c.wanderY) : self["wander_range_y"_v].get();
    // With first_x 1000 and a half-size of 300 the goal falls between 700 and 1300. With first_x
    // 100 the range is -200 to 400 and the clamp raises anything below 200 to 200, keeping goals
    // off the room's edge.
    const Value tx = self["first_x"_v] + irandom_range(-rx, rx);
    const Value ty = self["first_y"_v] + irandom_range(-ry, ry);
    self["target_x"_v] = clamp(tx, 200, self["room_width"_v] - Value(200));
    self["target_y"_v] = clamp(ty, 200, self["room_height"_v] - Value(200));
    return undefined;
}

Value StateWander(Inst self, const Config& c)
{
    const Value grid = GridOf(c.wanderGrid);
    // The goal is picked on the same grid the route below uses, and stays put for the rest of the
    // state.
    PickGoalAtStart(self, "wander_target_pos_set"_v, grid, 5);
    Animate(c.wanderAnimation);
    call_method(self["view_light_set"_v], self["main_light_id"_v], self["x"_v],
                self["y"_v] - Value(c.bodyLight), 1, 0.3);
    // No timer_reset here, since the route run already makes that call; a second one would advance
    // state_timer twice in a step.
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self["path_wander"_v], grid, c.wanderSpeed, undefined, undefined,
                                undefined);
}

// Unlike wandering, the goal is not random: it is the stored noise position, held at least 200
// pixels inside the room.
Value SearchTargetPosSet(Inst self, const Config& c)
{
    const Value tx = clamp(self["audio_trace_x"_v], 200, self["room_width"_v] - Value(200));
    const Value ty = clamp(self["audio_trace_y"_v], 200, self["room_height"_v] - Value(200));
    self["target_x"_v] = tx;
    self["target_y"_v] = ty;
    // Despite its name this holds the value of one cell, not a grid. Cells are 64 pixels wide, so
    // x 1000 falls in column 15.
    self["mp_grid_id"_v] =
        mp_grid_get_cell(GridOf(c.wanderGrid), IntDivide(tx, 64), IntDivide(ty, 64));
    return undefined;
}

Value SearchEye(Inst self, const Config& c)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    // A Slot refers to the variable itself, so the += and = below change search_direction, and
    // get() returns the updated value.
    const Slot direction = self["search_direction"_v];
    if (c.gaze == Gaze::Sweep)
    {
        direction += c.gazeRate;
        // The excess is dropped, not carried over: 358 plus a rate of 5 gives 363 and becomes 0.
        // Exactly 360 is kept.
        if (direction.get() > Value(360))
        {
            direction = 0;
        }
    }
    else if (c.gaze == Gaze::Ease)
    {
        // Here gazeRate is a divisor, not degrees. Looking at 350 and moving towards 10, the
        // target is 370, and a rate of 10 turns the gaze by 2 to 352.
        const Value target = angle_interplation(direction.get(), self["direction"_v]);
        self["search_direction_target"_v] = target;
        direction += (target - direction.get()) / Value(c.gazeRate);
    }
    const Value list = self["search_obj_list"_v];
    const Value length = self["search_length"_v];
    Value candidate = noone;
    // Has to come before the origin is overwritten below, or the search would use this step's
    // position instead of the last one.
    if (c.previousOrigin)
    {
        candidate =
            search_distance(list, self["search_start_x"_v], self["search_start_y"_v], length);
    }
    self["search_start_x"_v] = x;
    self["search_start_y"_v] = y;
    if (!c.previousOrigin)
    {
        candidate = search_distance(list, x, y, length);
    }
    const Value light = self["view_light_id"_v];
    const bool lightThere = !c.viewLightGuarded || instance_exists(light).truthy();
    if (lightThere)
    {
        of(light)["x"_v] = x;
        of(light)["y"_v] = y + Value(c.viewLightY);
        of(light)["image_angle"_v] = direction.get();
    }
    Value seen = noone;
    if (candidate != Value(noone))
    {
        const Value cx = of(candidate)["x"_v];
        const Value cy = of(candidate)["y"_v];
        const Value distance = point_distance(x, y, cx, cy);
        const Value bearing = point_direction(x, y, cx, cy);
        const Value difference = angle_difference(direction.get(), bearing);
        const Value close =
            c.closeScaled ? Value(c.closeRange) * ChaseFactor() : Value(c.closeRange);
        // Within this range the target is noticed without the cone or a ray, so even behind the
        // hunter.
        if (distance <= close)
        {
            seen = candidate;
        }
        // coneRange is the half-angle. Looking at 350 with the target at 10, the difference is 20
        // in size, so a range of 30 includes it although the raw angles are 340 apart.
        if (abs(difference) <= self["search_direction_range"_v].get())
        {
            for (const double ray : c.rays)
            {
                // The first ray follows the gaze, not the target's bearing. After a hit the gaze
                // is turned to the bearing, so the remaining rays are cast along that.
                const Value hit = search_raycast(list, x, y + Value(ray), length, direction.get());
                if (hit != Value(noone))
                {
                    // All three rays are cast even after a hit, and a later hit replaces an
                    // earlier one or the close-range candidate. A miss clears nothing.
                    seen = hit;
                    direction = bearing;
                    if (!c.viewLightGuarded || instance_exists(light).truthy())
                    {
                        of(light)["image_angle"_v] = bearing;
                    }
                }
            }
        }
    }
    // The sweep pauses during a chase or while something is seen, so the gaze stays on the bearing
    // set by the rays.
    if (c.gaze == Gaze::SweepUnseen && self["state"_v] != Value("chase") && seen == Value(noone))
    {
        direction += c.gazeRate;
        if (direction.get() > Value(360))
        {
            direction = 0;
        }
    }
    return seen;
}

Value StateChase(Inst self, const Config& c, const Value& seen)
{
    // With nobody in sight the goal falls back to the hunter's own position.
    Value gx = self["x"_v];
    Value gy = self["y"_v];
    const bool present = seen != Value(noone) && instance_exists(seen).truthy();
    if (present)
    {
        gx = of(seen)["x"_v];
        gy = of(seen)["y"_v];
    }
    const Value goalGrid = GridOf(c.goalGrid);
    // The goal is tested on goalGrid and the route runs on chaseGrid. With the defaults the route
    // may lead through breakable walls, but the goal itself is tested against every wall.
    if (check_cell(gx, gy, goalGrid).truthy())
    {
        self["target_x"_v] = gx;
        self["target_y"_v] = gy;
    }
    else
    {
        check_freeCell_on_path(gx, gy, goalGrid);
    }
    Animate(c.chaseAnimation);
    // The alpha is drawn anew on every step, which makes the light flicker, and its target scale
    // is 3 instead of the 1 used when idle or wandering.
    call_method(self["view_light_set"_v], self["main_light_id"_v], self["x"_v],
                self["y"_v] - Value(c.bodyLight), 3, random_range(0.1, 0.9));
    if (present && place_meeting(self["x"_v], self["y"_v], seen).truthy())
    {
        // Touching the target only raises the flag; Dispatch reads it once the route run reports
        // the end of the chase.
        self["state_attack_check"_v] = true;
    }
    // A chaseSpeed of 4 with chase_speed at 1.5 moves the hunter at 6.
    const Value speed = c.chaseScaled ? Value(c.chaseSpeed) * ChaseFactor() : Value(c.chaseSpeed);
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self["path_chase"_v], GridOf(c.chaseGrid), speed,
                                Tolerance(c.chaseTolX), Tolerance(c.chaseTolY), undefined);
}

Value StateAttack(Inst self, const Config& c)
{
    bool run = true;
    Animate("attack");
    // The frame position falls back once the animation has played through: an attack animation
    // without an "end" key ends there.
    const Value frame = skeleton_animation_get_frame(0);
    // If the last frame was 29 and this one is 0, the animation has started over. The timer test
    // skips the first step, where attack_frame is still left from an earlier attack, and exists()
    // covers the very first attack.
    const bool wrapped = self["state_timer"_v] > Value(0) && self["attack_frame"_v].exists() &&
                         frame < self["attack_frame"_v].get();
    self["attack_frame"_v] = frame;
    if (self["attack_end"_v] == Value(true) || wrapped)
    {
        if (c.attackStopsMomentum)
        {
            self["move_speed"_v] = 0;
        }
        // Cleared here, or the next attack would end on its first step.
        self["attack_end"_v] = false;
        run = false;
    }
    timer_reset(run);
    return run;
}

Value DebugPath(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value tx = self["target_x"_v];
    const Value ty = self["target_y"_v];
    draw_set_alpha(1);
    // Colours are in BGR order: 16711680 is blue, marking the hunter, and 255 is red, marking the
    // goal. The line runs from one to the other, and the texts after it are drawn in red.
    draw_set_colour(16711680);
    draw_text(x, y, "X");
    draw_set_colour(255);
    draw_text(tx, ty, "X");
    draw_line_width_color(x, y, tx, ty, 6, 16711680, 255);
    draw_text(x, y - Value(200), self["path_break_reason"_v]);
    draw_text(x, y - Value(250), self["hp"_v]);
    return undefined;
}

}  // namespace game::hunter
