// obj_npc_catGuard: the cat guard, a villager that talks and trades like the rabbit and keeps
// order. Calm, it idles and wanders on the swimming grid and watches for crime markers and thorn
// snails within 620 px; a hit, a crime it notices or full darkness make it angry for good. Angry,
// it looks for the player, meat and thorn snails (620 px through walls, farther along three rays),
// chases on the walking grid at speed 16 and slashes. A paper box catches it; a killed one leaves
// meat and its corpse.
//
// Its Step ends once it destroyed itself (caught or killed): its search lists go with it.
#include "game/core/Creatures.h"
#include "game/dialogue/sc_gui.h"
#include "game/framework/sc_angle_interplation.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/framework/sc_search.h"
#include "game/items/sc_hand.h"
#include "game/lighting/lighting_shared.h"
#include "game/monsters/Creature.h"
#include "game/villagers/RabbitVillager.h"

#include <cmath>

namespace game
{

namespace npc_catGuard_detail
{

// Both searches use this radius: search_eye accepts a candidate inside it without casting a ray,
// and search_crime_eye accepts nothing beyond it.
constexpr double kNear =
    stats::obj_npc_catGuard.near;  // seen through walls, and how far a crime is noticed

// The emitter is moved before the sound starts, so the sound begins at the given spot. The gain is
// set on the sound asset rather than on the one playback, so the current effects volume applies to
// its other playing instances too.
void PlayAt(const Value& emitter, const Value& x, const Value& y, double sound)
{
    audio_emitter_position(emitter, x, y, 0);
    audio_play_sound_on(emitter, sound, false, 0);
    audio_sound_gain(sound, global["sfx_vol"_v], 0);
}

// Step keeps image_xscale at 1 or -1, so the offset falls on the side the guard faces. The slash
// sound and the damage box both use it and so stay on the same x.
Value Ahead(Inst self)
{
    return self["x"_v] + self["image_xscale"_v] * Value(blows::obj_npc_catGuard.ahead);
}

// The heading of the eyes eases half way towards the heading of movement.
void TurnEyes(Inst self)
{
    // Each call halves the remaining gap: with a target of 80 and a heading of 0 the eyes turn to
    // 40, then 60, then 70. The gap is taken from the value angle_interplation returns, not from
    // the raw direction.
    self["search_direction_target"_v] =
        angle_interplation(self["search_direction"_v], self["direction"_v]);
    self["search_direction"_v] +=
        (self["search_direction_target"_v] - self["search_direction"_v]) / Value(2);
    // The search starts at the feet, so TurnEyes must run before the start point is read.
    // search_eye raises its own rays from here.
    self["search_start_x"_v] = self["x"_v];
    self["search_start_y"_v] = self["y"_v];
}

// The view light is an instance of its own and can be gone before the guard is, hence the check
// before its fields are written.
void PlaceLight(Inst self, const Value& x, const Value& y, const Value& angle)
{
    const Value light = self["view_light_id"_v];
    if (instance_exists(light).truthy())
    {
        of(light)["x"_v] = x;
        of(light)["y"_v] = y;
        of(light)["image_angle"_v] = angle;
    }
}

// Returns a new list of object types, not instances. The caller owns it: Create stores both lists
// in fields and CleanUp frees them, so a further list needs its own ds_list_destroy there.
Value MakeList(std::initializer_list<Obj> types)
{
    const Value list = ds_list_create();
    for (const Obj type : types)
    {
        ds_list_add(list, type);
    }
    return list;
}

}  // namespace npc_catGuard_detail

using namespace npc_catGuard_detail;

// Turns the skeleton's animation events into sounds, effects and the attack's timing. event_data
// is read as a map whose "name" picks the kind of event; for "event_attack" its "string" names the
// moment in the swing. The blow is therefore timed by the animation, not by a counter in Step.
GAME_METHOD(obj_npc_catGuard, Create, 0, audio_npc_footSteps)
{
    const Value emitter = args[0];
    const Value data = self["event_data"_v];
    const Value name = ds_map_find_value(data, "name");
    if (name == Value("event_footSteps"))
    {
        PlayAt(emitter, self["x"_v], self["y"_v], 34);
    }
    // A footstep also leaves here, after its sound; only attack events carry a moment to read.
    if (name != Value("event_attack"))
    {
        return undefined;
    }
    const Value what = ds_map_find_value(data, "string");
    if (what == Value("ready"))
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(90), "Instances_light",
                              obj_effect_beforeAttack);
    }
    else if (what == Value("jump"))
    {
        PlayAt(emitter, self["x"_v], self["y"_v], 125);
    }
    else if (what == Value("hit_start"))
    {
        PlayAt(emitter, Ahead(self), self["y"_v], 104);
    }
    else if (what == Value("hit"))
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(90), "Instances_light",
                              obj_effect_catSlash);
        // This creates the box that deals the blow, in front of the guard and raised from its
        // feet. The slash effect above is placed on the guard itself, so moving one does not move
        // the other.
        instance_create_layer(Ahead(self), self["y"_v] - Value(blows::obj_npc_catGuard.rise),
                              self["layer"_v], blows::obj_npc_catGuard.box);
    }
    else if (what == Value("end"))
    {
        // state_attack waits for this flag. An attack animation without an "end" event would keep
        // the guard in the attack state.
        self["attack_end"_v] = true;
    }
    return undefined;
}

GAME_METHOD(obj_npc_catGuard, Create, 0, state_idle)
{
    return villager::StateHold(self, "idle", 90);
}

VILLAGER_TRADE_METHOD(obj_npc_catGuard, cat_quest)

GAME_METHOD(obj_npc_catGuard, Create, 0, wander_target_pos_set)
{
    return villager::WanderTargetPosSet(self, villager::WanderBox::Full);
}

// Passing `talk` as the stop flag lets a conversation interrupt the walk.
GAME_METHOD(obj_npc_catGuard, Create, 0, state_wander)
{
    return villager::StateWander(self, villager::WanderBox::Full, global["nomal_swim_grid"_v], 9,
                                 "run", self["talk"_v]);
}

GAME_METHOD(obj_npc_catGuard, Create, 0, state_idle_angry)
{
    return villager::StateHold(self, "idle_angry", 90);
}

GAME_METHOD(obj_npc_catGuard, Create, 0, state_wander_angry)
{
    return villager::StateWander(self, villager::WanderBox::Full, global["nomal_swim_grid"_v], 9,
                                 "run_angry", self["talk"_v]);
}

// Looks for something to chase and returns it, or noone. One candidate comes from search_distance;
// it counts at once when near, and when it also lies within the cone three rays are cast, whose
// hits take precedence over it. The heading and the light are updated even when nothing is found.
GAME_METHOD(obj_npc_catGuard, Create, 0, search_eye)
{
    TurnEyes(self);
    Value result = noone;
    const Value sx = self["search_start_x"_v];
    const Value sy = self["search_start_y"_v];
    const Value list = self["search_obj_list"_v];
    const Value candidate = search_distance(list, sx, sy, self["search_length"_v]);
    PlaceLight(self, self["x"_v] + self["image_xscale"_v] * Value(50), self["y"_v] - Value(150),
               self["search_direction"_v]);
    if (candidate == Value(noone))
    {
        return result;
    }
    const Value cx = of(candidate)["x"_v];
    const Value cy = of(candidate)["y"_v];
    const Value bearing = point_direction(sx, sy, cx, cy);
    if (point_distance(sx, sy, cx, cy) <= Value(kNear))
    {
        result = candidate;
    }
    // The range is a half angle, measured to either side of the heading. angle_difference handles
    // the wrap at 360: a heading of 350 and a bearing of 10 are 20 apart, not 340.
    if (abs(angle_difference(self["search_direction"_v], bearing)) <=
        self["search_direction_range"_v].get())
    {
        // The rays start 0, 150 and 300 px above the feet, so a low obstacle need not block them
        // all.
        for (int i = 0; i < 3; ++i)
        {
            const Value hit = search_raycast(list, sx, sy - Value(150 * i), self["search_length"_v],
                                             self["search_direction"_v]);
            // The loop does not stop at a hit, so the last ray that hits decides the result. A hit
            // also turns the eyes fully to the candidate's bearing, without easing, and the
            // remaining rays follow that new heading.
            if (hit != Value(noone))
            {
                result = hit;
                self["search_direction"_v] = bearing;
                PlaceLight(self, self["x"_v] + self["image_xscale"_v] * Value(50),
                           self["y"_v] - Value(150), bearing);
            }
        }
    }
    return result;
}

// The calm guard's search: distance alone decides, with no cone and no rays. It shares the eye
// heading and the light with search_eye, and Step calls at most one of the two in a step, so the
// eyes ease once per step.
GAME_METHOD(obj_npc_catGuard, Create, 0, search_crime_eye)
{
    TurnEyes(self);
    const Value sx = self["search_start_x"_v];
    const Value sy = self["search_start_y"_v];
    const Value candidate =
        search_distance(self["search_crime_obj_list"_v], sx, sy, self["search_length"_v]);
    PlaceLight(self, self["x"_v], self["y"_v] - Value(200), self["search_direction"_v]);
    if (candidate != Value(noone) &&
        point_distance(sx, sy, of(candidate)["x"_v], of(candidate)["y"_v]) <= Value(kNear))
    {
        return candidate;
    }
    return noone;
}

// Walks towards args[0] and returns the path run's result; Step treats a false result as the end
// of the chase. The target may be noone or already destroyed, so its fields are read only after
// the existence check, and the guard's own position serves as the goal otherwise.
GAME_METHOD(obj_npc_catGuard, Create, 0, state_chase)
{
    const Value target = args[0];
    const bool there = instance_exists(target).truthy();
    const Value gx = there ? of(target)["x"_v].get() : self["x"_v].get();
    const Value gy = there ? of(target)["y"_v].get() : self["y"_v].get();
    const Value grid = global["nomal_grid"_v];
    // A goal is taken over directly only when its cell passes check_cell on the walking grid.
    // Otherwise check_freeCell_on_path is called with it, and the walk uses whatever target_x and
    // target_y hold afterwards.
    if (check_cell(gx, gy, grid).truthy())
    {
        self["target_x"_v] = gx;
        self["target_y"_v] = gy;
    }
    else
    {
        check_freeCell_on_path(gx, gy, grid);
    }
    creature::Animate("run_angry");
    if (there && place_meeting(self["x"_v], self["y"_v], target).truthy())
    {
        self["state_attack_check"_v] = true;
    }
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self["path_chase"_v], grid, stats::obj_npc_catGuard.chase);
}

// Returns true while the swing runs and false in the step that finds attack_end set. The flag is
// cleared as it is read, or the next attack would end in its first step.
GAME_METHOD(obj_npc_catGuard, Create, 0, state_attack)
{
    bool result = true;
    creature::Animate("attack");
    if (self["attack_end"_v].get().truthy())
    {
        self["attack_end"_v] = false;
        result = false;
    }
    timer_reset(result);
    return result;
}

GAME_STORY_KEYS(obj_npc_catGuard, {{"context_id"_v, kNoStoryKey}});

GAME_EVENT(obj_npc_catGuard, PreCreate, 0)
{
    event_inherited();
    self["wander_range_x"_v] = 800;
    self["wander_range_y"_v] = 400;
    // By default the guard has nothing to take or give and a limit of 0, so a trading guard needs
    // all three set.
    self["input_item"_v] = noone;
    self["return_item"_v] = noone;
    self["item_change_limit"_v] = 0;
    self["context_id"_v] = kNoStoryKey;
    self["angry"_v] = false;
}

GAME_EVENT(obj_npc_catGuard, Create, 0)
{
    event_inherited();
    self["handle_id"_v] = handle_create(self["id"_v], 0, -240, true);
    self["talk"_v] = false;
    self["attack_end"_v] = false;
    hp_set(stats::obj_npc_catGuard.hp, stats::obj_npc_catGuard.hp);
    const Value bar =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_gui_hpBar);
    // The link runs both ways: the guard keeps the bar's id, and the bar gets the guard's id as
    // its target.
    self["hpBar_id"_v] = bar;
    of(bar)["target_id"_v] = self["id"_v];
    self["context_inst_id"_v] = noone;
    // Audio emitters are not freed with the instance, so Destroy and Room End each free this one.
    self["sfx_footSteps_emitter"_v] = audio_npc_emitter_create(800, 2200);
    self["audio_npc_footSteps"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, audio_npc_footSteps), self);
    skeleton_animation_set("idle");
    skeleton_animation_mix("idle", "run", 0.15);
    skeleton_animation_mix("run", "idle", 0.5);
    customSpeed_create();
    self["state"_v] = "idle";
    self["state_timer"_v] = 0;
    // The starting place is the centre of the wander box, so the guard roams around it instead of
    // drifting away.
    self["first_x"_v] = self["x"_v];
    self["first_y"_v] = self["y"_v];
    self["state_idle"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, state_idle), self);
    self["path_wander"_v] = noone;
    self["wander_target_pos_set"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, wander_target_pos_set), self);
    self["state_wander"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, state_wander), self);
    self["item_changed_numb"_v] = 0;
    self["cat_quest"_v] = MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, cat_quest), self);
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v];
    // A guard that is already angry when Create runs counts as having shown its alert, so the
    // effect appears only for one that turns angry later.
    self["is_angry_ef_created"_v] = self["angry"_v];
    self["state_idle_angry"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, state_idle_angry), self);
    self["state_wander_angry"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, state_wander_angry), self);
    self["search_length"_v] = stats::obj_npc_catGuard.sight;
    self["search_direction"_v] = 0;
    self["search_direction_target"_v] = 0;
    self["search_direction_range"_v] = stats::obj_npc_catGuard.cone;
    self["search_start_x"_v] = self["x"_v];
    self["search_start_y"_v] = self["y"_v] - Value(stats::obj_npc_catGuard.eye);
    // What an angry guard chases. The calm list below has crime markers in place of the player and
    // meat, so a calm guard ignores both.
    self["search_obj_list"_v] = MakeList({obj_player_collision, obj_item_meat, obj_npc_thornSnail});
    const Value light = instance_create_layer(self["x"_v], self["y"_v], "Instances_light",
                                              obj_npc_rabbitWalker_light);
    self["view_light_id"_v] = light;
    of(light)["target_id"_v] = self["id"_v];
    of(light)["sprite_index"_v] = 163;
    of(light)["target_scale"_v] = 3;
    self["search_eye"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, search_eye), self);
    self["search_crime_obj_list"_v] = MakeList({obj_crime_target, obj_npc_thornSnail});
    self["search_crime_eye"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, search_crime_eye), self);
    self["path_chase"_v] = noone;
    self["state_attack_check"_v] = false;
    self["state_chase"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, state_chase), self);
    self["state_attack"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_catGuard, Create, 0, state_attack), self);
}

// The order matters: capture and death come first and leave the event, then anger is settled, then
// the searches may change the state, and only then is the state run.
GAME_EVENT(obj_npc_catGuard, Step, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    // The catch area is 100 px wide and 200 px high, from 180 above the feet to 20 below. A
    // talking guard cannot be caught.
    if (!self["talk"_v].get().truthy())
    {
        const Value box = collision_rectangle(x - Value(50), y - Value(180), x + Value(50),
                                              y + Value(20), obj_item_paperBox, false, true);
        if (box != Value(noone))
        {
            global["catInBox"_v] += 1;
            instance_create_layer(x, y, self["layer"_v], obj_item_paperBox_cat);
            // instance_destroy runs the Destroy event at once, so the box's hp has to be 0 before
            // the call. The guard's own hp is left alone: while it is above 0, its Destroy leaves
            // no meat or corpse and counts no kill.
            of(box)["hp"_v] = 0;
            instance_destroy(box);
            instance_destroy();
            return;
        }
    }
    creature::TakeHits(self, stats::obj_npc_catGuard.hit, "enemy");
    // The marker is on the calm guards' search list, so hitting one guard can anger others nearby.
    // This comes before the death check, so a killing blow leaves a marker too.
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        self["angry"_v] = true;
        instance_create_layer(x, y - Value(150), self["layer"_v], obj_effect_npcBleed);
        instance_create_layer(x, y - Value(150), self["layer"_v], obj_crime_target);
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
        return;
    }
    if (lighting_shared::FullNight())
    {
        self["angry"_v] = true;
    }
    const Value direction = self["direction"_v];
    // Directions above 90 up to and including 270 face left: 180 gives -1 and 300 gives 1.
    // Straight up (90) faces right, straight down (270) faces left.
    self["image_xscale"_v] = direction > Value(90) && direction <= Value(270) ? -1 : 1;

    Value seen = noone;
    // Read once, before the crime search. A guard that notices a crime in this step starts its
    // angry search and shows the alert in the next one.
    const bool angry = self["angry"_v].get().truthy();
    if (!angry && !self["talk"_v].get().truthy())
    {
        if (call_method(self["search_crime_eye"_v]) != Value(noone))
        {
            self["angry"_v] = true;
        }
    }
    else if (angry)
    {
        seen = call_method(self["search_eye"_v]);
        // A sighting restarts the chase from any state but the attack, which is left to finish its
        // swing.
        if (seen != Value(noone) && self["state"_v] != Value("attack"))
        {
            self["state"_v] = "chase";
            timer_reset(false);
        }
        if (!self["is_angry_ef_created"_v].get().truthy())
        {
            instance_create_layer(x, y - Value(240), self["layer"_v], obj_effect_alert);
            self["is_angry_ef_created"_v] = true;
        }
    }

    // Read after the search, so a fresh sighting is chased in the same step. Turning angry does
    // not change the state by itself: the guard keeps its calm idle and wander until a sighting
    // leads it into the chase.
    const Value state = self["state"_v];
    if (state == Value("idle"))
    {
        creature::RunState(self, "state_idle"_v, "wander");
    }
    else if (state == Value("wander"))
    {
        creature::RunState(self, "state_wander"_v, "idle");
    }
    else if (state == Value("wander_angry"))
    {
        creature::RunState(self, "state_wander_angry"_v, "idle_angry");
    }
    else if (state == Value("chase"))
    {
        // `seen` is this step's result only. When the search finds nothing, the chase is called
        // with noone and no earlier target is remembered.
        if (!call_method(self["state_chase"_v], seen).truthy())
        {
            self["state"_v] =
                self["state_attack_check"_v].get().truthy() ? "attack" : "wander_angry";
        }
    }
    else if (state == Value("idle_angry"))
    {
        creature::RunState(self, "state_idle_angry"_v, "wander_angry");
    }
    else if (state == Value("attack"))
    {
        creature::RunState(self, "state_attack"_v, "idle_angry");
    }
    // The trade is tried in whatever state the guard is, angry ones included.
    call_method(self["cat_quest"_v]);
}

GAME_EVENT(obj_npc_catGuard, Draw, 0)
{
    villager::DrawShadow(self, 1.5, 0.7);
    event_inherited();
    // The body with its hit flash, as a parent of the living characters would draw it; drawing
    // the skeleton is what raises its animation events.
    creature::DrawFlashBody(self);
    // Without its handle an angry guard can open no new box.
    if (self["angry"_v].get().truthy())
    {
        if (instance_exists(self["handle_id"_v]).truthy())
        {
            instance_destroy(self["handle_id"_v]);
        }
    }
    else
    {
        if (handle_get(self["handle_id"_v]).truthy())
        {
            villager::OpenBox(self);
        }
        // Far boxes are closed before FollowBox reads the box, so `talk` reflects the closing in
        // the same frame.
        gui_contextBox_destroyFar();
        villager::FollowBox(self);
    }
    // A guard without a story text gives up its handle in its first Draw.
    if (self["context_id"_v] == Value("noone") && instance_exists(self["handle_id"_v]).truthy())
    {
        instance_destroy(self["handle_id"_v]);
    }
}

GAME_EVENT(obj_npc_catGuard, Destroy, 0)
{
    audio_emitter_free(self["sfx_footSteps_emitter"_v]);
    // hp tells a kill from other removals, such as being caught in a paper box.
    if (self["hp"_v] <= Value(0))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_meat);
        const Value corpse =
            instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_catGuard_dead);
        of(corpse)["image_xscale"_v] = self["image_xscale"_v];
        global["catKillCount"_v] += 1;
    }
    // Draw may have removed the handle already.
    if (instance_exists(self["handle_id"_v]).truthy())
    {
        instance_destroy(self["handle_id"_v]);
    }
}

// Leaving the room ends the instance without its Destroy event, so the emitter is freed here as
// well.
GAME_EVENT(obj_npc_catGuard, Other, 5)
{
    audio_emitter_free(self["sfx_footSteps_emitter"_v]);
}

GAME_EVENT(obj_npc_catGuard, Other, 59)
{
    villager::AnimationEvent(self);
}

// Clean Up runs both after a destroy and at the end of a room, so the lists are freed here alone;
// freeing them in Destroy too would free them twice.
GAME_EVENT(obj_npc_catGuard, CleanUp, 0)
{
    ds_list_destroy(self["search_obj_list"_v]);
    ds_list_destroy(self["search_crime_obj_list"_v]);
}

}  // namespace game
