// obj_npc_franken: a monster that cannot be hurt. It idles and wanders around where it appeared,
// is drawn to the nearest lamp alarm within 3200 pixels and, before that, to a detectable player
// within 700, and closes in with a looping jump whose every landing leaves a hit box. Its eye
// glow shines while it is on the move.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/monsters/Creature.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_franken_detail
{

// Every step begins with a search for a target, and only then does one state method run, so a find
// interrupts idling or wandering in that same step. The state methods share target_x and target_y
// as the goal and state_timer as their clock, and each returns whether it wants to go on. When one
// is done, Step names its successor: idle and wander alternate, and an ended attack falls back to
// idle. The jump's hit boxes come from animation events, apart from this cycle.
constexpr double kAlarmRange = 3200;
constexpr double kPlayerRange = stats::obj_npc_franken.near;

// A found target: franken attacks it from this step on, its state counting from 0.
void Target(Inst self, const Value& found)
{
    self["state"_v] = "attack";
    self["target_x"_v] = of(found)["x"_v];
    self["target_y"_v] = of(found)["y"_v];
    timer_reset(false);
}

}  // namespace npc_franken_detail

GAME_METHOD(obj_npc_franken, Create, 0, audio_npc_anim_sounds)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    // Here the step event is spelt with a small "s", unlike the "event_footSteps" of the fox
    // hunters. The text has to match the name in the skeleton's animation.
    if (name == Value("event_footsteps"))
    {
        hunter::PlayOn(emitter, 17, sfx);
    }
    else if (name == Value("event_attack_jump"))
    {
        hunter::LeapAttackEvent(self, text, emitter, obj_npc_franken_attack);
    }
    return undefined;
}

// The alarm is tested first and the player second, and both tests write the same goal. With both
// in range the player therefore wins, in the goal as well as in the returned id. As long as
// something is found, Target runs again on each step and refreshes the goal.
GAME_METHOD(obj_npc_franken, Create, 0, franken_search)
{
    // noone tells the caller that nothing is in range; state_chase then treats its target as
    // missing.
    Value result = noone;
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (instance_exists(obj_lamp_alert).truthy())
    {
        // Testing the nearest alarm is enough: if it is out of range, so are the others.
        const Value alarm = instance_nearest(x, y, obj_lamp_alert);
        if (point_distance(x, y, of(alarm)["x"_v], of(alarm)["y"_v]) <=
            Value(npc_franken_detail::kAlarmRange))
        {
            result = alarm;
            npc_franken_detail::Target(self, alarm);
        }
    }
    if (instance_exists(obj_player).truthy())
    {
        const Value player = instance_nearest(x, y, obj_player);
        // A detection scale of 0 hides the player however close they are.
        const Value scale = of(obj_player)["detection_scale"_v];
        if (point_distance(x, y, of(player)["x"_v], of(player)["y"_v]) <=
                Value(npc_franken_detail::kPlayerRange) &&
            scale > Value(0))
        {
            result = player;
            npc_franken_detail::Target(self, player);
        }
    }
    return result;
}

GAME_METHOD(obj_npc_franken, Create, 0, state_idle)
{
    // The glow is switched off once, on the first step of the state.
    if (self["state_timer"_v] == Value(0))
    {
        self["activate"_v] = false;
    }
    hunter::Animate("idle");
    // The timer starts at 0 and the step that finds it at 120 is still spent idling, so a full
    // idle lasts 121 steps.
    const bool run = !(self["state_timer"_v] >= Value(120));
    timer_reset(run);
    return run;
}

// Draws a point in the box around the place where franken appeared, not around where it is now, so
// repeated wandering can't drift away. The clamp then keeps the goal 200 pixels inside the room:
// with first_x at 300, an offset of -250 would give 50, which becomes 200.
GAME_METHOD(obj_npc_franken, Create, 0, wander_target_pos_set)
{
    const double across = stats::obj_npc_franken.wanderX;
    const double down = stats::obj_npc_franken.wanderY;
    const Value tx = self["first_x"_v] + irandom_range(-across, across);
    const Value ty = self["first_y"_v] + irandom_range(-down, down);
    self["target_x"_v] = clamp(tx, 200, self["room_width"_v] - Value(200));
    self["target_y"_v] = clamp(ty, 200, self["room_height"_v] - Value(200));
    return undefined;
}

GAME_METHOD(obj_npc_franken, Create, 0, state_wander)
{
    const Value grid = global["unbreakable_grid"_v];
    self["activate"_v] = true;
    // The goal has to be picked before the path call below, which reads target_x and target_y.
    hunter::PickGoalAtStart(self, "wander_target_pos_set"_v, grid, 5);
    hunter::Animate("run");
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self["path_wander"_v], grid,
                                Value(stats::obj_npc_franken.walk) * global["chase_speed"_v],
                                undefined, undefined, undefined);
}

GAME_METHOD(obj_npc_franken, Create, 0, state_chase)
{
    const Value grid = global["unbreakable_grid"_v];
    const Value target = args[0];
    // If the target is gone or was never found, the goal falls back to franken's own position, so
    // it doesn't run on to an old one.
    Value gx = self["x"_v];
    Value gy = self["y"_v];
    if (instance_exists(target).truthy())
    {
        gx = of(target)["x"_v];
        gy = of(target)["y"_v];
    }
    // A point that passes the cell check becomes the goal as it is. For one that fails, the goal
    // is left to check_freeCell_on_path.
    if (check_cell(gx, gy, grid) != Value(false))
    {
        self["target_x"_v] = gx;
        self["target_y"_v] = gy;
    }
    else
    {
        check_freeCell_on_path(gx, gy, grid);
    }
    hunter::Animate("jump_thorn");
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self["path_chase"_v], grid,
                                Value(stats::obj_npc_franken.chase) * global["chase_speed"_v],
                                undefined, undefined, undefined);
}

GAME_INHERITED_PRECREATE(obj_npc_franken)

GAME_EVENT(obj_npc_franken, Create, 0)
{
    event_inherited();
    creature::CharCreate(self);
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["bone_eye_map"_v] = ds_map_create();
    self["monster_bgm_tracker_id"_v] =
        hunter::Companion(obj_bgm_monsterTracker, x, y, self["layer"_v]);
    self["activate"_v] = false;
    self["mainGlow"_v] =
        creature::MakeLight(self, x, y - Value(311), {0.4, 0.6, 4, 16776960, 263, 4});
    self["sfx_emitter"_v] = audio_npc_emitter_create(800, 3000);
    // The centre of the wander box; it isn't changed after this.
    self["first_x"_v] = x;
    self["first_y"_v] = y;
    self["audio_npc_anim_sounds"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_franken, Create, 0, audio_npc_anim_sounds), self);
    customSpeed_create();
    skeleton_animation_set("idle");
    self["state"_v] = "idle";
    skeleton_animation_mix("idle", "attack", 0.5);
    skeleton_animation_mix("attack", "idle", 0.5);
    self["state_timer"_v] = 0;
    self["target_x"_v] = x;
    self["target_y"_v] = y;
    self["franken_search"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_franken, Create, 0, franken_search), self);
    self["state_idle"_v] = MakeMethod(GAME_METHOD_FN(obj_npc_franken, Create, 0, state_idle), self);
    // Wander and chase each hand over a path field of their own, both empty until the first run.
    self["path_wander"_v] = noone;
    self["wander_target_pos_set"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_franken, Create, 0, wander_target_pos_set), self);
    self["state_wander"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_franken, Create, 0, state_wander), self);
    self["path_chase"_v] = noone;
    self["state_chase"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_franken, Create, 0, state_chase), self);
}

GAME_EVENT(obj_npc_franken, Step, 0)
{
    // The search may change the state, so it must come before the state is read. Otherwise franken
    // would spend one more step on its old state.
    const Value found = call_method(self["franken_search"_v]);
    const Value state = self["state"_v];
    if (state == Value("idle"))
    {
        creature::RunState(self, "state_idle"_v, "wander");
    }
    else if (state == Value("wander"))
    {
        creature::RunState(self, "state_wander"_v, "idle");
    }
    else if (state == Value("attack"))
    {
        self["activate"_v] = true;
        // found can be noone here, since the attack state outlasts the sighting that began it.
        creature::RunState(self, "state_chase"_v, found, "idle");
    }
}

GAME_EVENT(obj_npc_franken, Other, 58)
{
    creature::TrackBody(self, "bone_eye_map"_v, "bone_eye_x"_v, "bone_eye_y"_v);
    const Value glow = self["mainGlow"_v];
    // Create doesn't set bone_eye_x, so until a bone position has been stored the glow keeps its
    // starting place.
    if (instance_exists(glow).truthy() && self["bone_eye_x"_v].exists())
    {
        of(glow)["x"_v] = self["bone_eye_x"_v];
        of(glow)["y"_v] = self["bone_eye_y"_v];
    }
}

GAME_EVENT(obj_npc_franken, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

GAME_EVENT(obj_npc_franken, Draw, 0)
{
    // The shadow is drawn first, so that the body covers it.
    creature::DrawShadow(self, 5, 3, 0.5);
    creature::DrawFlashBody(self);
}

// The eye glow is a light preset, which never ends by itself: it goes with franken.
GAME_EVENT(obj_npc_franken, CleanUp, 0)
{
    audio_emitter_free(self["sfx_emitter"_v]);
    instance_destroy(self["monster_bgm_tracker_id"_v]);
    ds_map_destroy(self["bone_eye_map"_v]);
    if (instance_exists(self["mainGlow"_v]).truthy())
    {
        instance_destroy(self["mainGlow"_v]);
    }
}

}  // namespace game
