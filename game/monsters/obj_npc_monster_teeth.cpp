// obj_npc_monster_teeth: a small, short-lived monster. It stands still for 41 steps, then runs
// on the grid that ignores breakable walls towards where the player stood when each run began,
// at 7 pixels a step; 260 steps after its release it explodes into a hit box aimed at the player
// and two blasts. One hit kills it, and a killed teeth monster does not explode.
#include "game/core/Creatures.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/monsters/Creature.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_monster_teeth_detail
{

// Two clocks run side by side: attack_timer measures the whole life and is never set back, while
// state_timer belongs to the current state. The life goes one way, from idle into a chase that
// renews itself until the monster is destroyed. Step handles hits, age, light and facing before it
// runs the state. Both ends, being killed and running out of time, go through instance_destroy,
// and the Destroy event tells them apart by the hit points alone.
constexpr double kLifeSteps = 260;
constexpr double kIdleSteps = 40;
constexpr double kRunSpeed = stats::obj_npc_monster_teeth.run;

}  // namespace npc_monster_teeth_detail

GAME_METHOD(obj_npc_monster_teeth, Create, 0, audio_npc_footSteps)
{
    if (hunter::EventField("name") == Value("event_footSteps"))
    {
        hunter::PlayOn(args[0], 34, global["sfx_vol"_v]);
    }
    return undefined;
}

GAME_METHOD(obj_npc_monster_teeth, Create, 0, state_idle)
{
    hunter::Animate("idle");
    // The timer counts from 0 and the step that finds it at 40 still belongs to the idle state,
    // which is why a limit of 40 gives 41 steps.
    const bool run = !(self["state_timer"_v] >= Value(npc_monster_teeth_detail::kIdleSteps));
    timer_reset(run);
    return run;
}

// With no player in the room the former goal stays, so a later run heads for the last place that
// was known.
GAME_METHOD(obj_npc_monster_teeth, Create, 0, wander_target_pos_set)
{
    if (instance_exists(obj_player).truthy())
    {
        self["target_x"_v] = of(obj_player)["x"_v];
        self["target_y"_v] = of(obj_player)["y"_v];
    }
    return undefined;
}

GAME_METHOD(obj_npc_monster_teeth, Create, 0, state_chase)
{
    // The goal is taken only at the start of a run. A player who moves away during it is not
    // followed until the next run begins.
    if (self["state_timer"_v] == Value(0))
    {
        call_method(self["wander_target_pos_set"_v]);
    }
    hunter::Animate("run");
    // The speed is passed as it is, without the global chase_speed factor that franken's runs use.
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self["path_wander"_v], global["unbreakable_grid"_v],
                                npc_monster_teeth_detail::kRunSpeed, undefined, undefined,
                                undefined);
}

GAME_INHERITED_PRECREATE(obj_npc_monster_teeth)

// The goal of a run starts at the monster's own place, so that a first run without a player
// aims there.
GAME_EVENT(obj_npc_monster_teeth, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["main_light_id"_v] = hunter::Companion(obj_light_monster_teeth, x, y, "Instances_light");
    hp_set(stats::obj_npc_monster_teeth.hp, stats::obj_npc_monster_teeth.hp);
    self["hpBar_id"_v] = hunter::Companion(obj_gui_hpBar, x, y, "Instances_light");
    self["sfx_footSteps_emitter"_v] = audio_npc_emitter_create(500, 1500);
    self["attack_timer"_v] = 0;
    // The methods are bound to this instance and stored in fields, through which the events and
    // state_chase call them.
    self["audio_npc_footSteps"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_monster_teeth, Create, 0, audio_npc_footSteps), self);
    skeleton_animation_set("idle");
    skeleton_animation_mix("idle", "run", 0.2);
    skeleton_animation_mix("run", "idle", 0.2);
    self["state"_v] = "idle";
    self["state_timer"_v] = 0;
    self["first_x"_v] = x;
    self["first_y"_v] = y;
    self["target_x"_v] = x;
    self["target_y"_v] = y;
    self["state_idle"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_monster_teeth, Create, 0, state_idle), self);
    self["wander_target_pos_set"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_monster_teeth, Create, 0, wander_target_pos_set), self);
    self["path_wander"_v] = noone;
    self["state_chase"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_monster_teeth, Create, 0, state_chase), self);
}

GAME_EVENT(obj_npc_monster_teeth, Step, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    // Hits are taken before the age is checked. If a deadly hit falls on the last step, the hit
    // points are already down when Destroy runs, and the monster breaks without exploding.
    creature::TakeHits(self, stats::obj_npc_monster_teeth.hit, "enemy");
    self["attack_timer"_v] += 1;
    // The timer was raised just above, so its first value here is 1 and the limit is met on step
    // 260. The hit points are normally still above 0 then, which makes this end the explosion.
    if (self["attack_timer"_v] >= Value(npc_monster_teeth_detail::kLifeSteps))
    {
        instance_destroy();
    }
    const Value light = self["main_light_id"_v];
    if (instance_exists(light).truthy())
    {
        of(light)["x"_v] = self["x"_v];
        of(light)["y"_v] = self["y"_v] - Value(90);
    }
    // A flash of exactly 1 is taken as the sign of a fresh hit, and the blood appears 150 pixels
    // above the monster's position.
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(150), self["layer"_v],
                              obj_effect_npcBleed);
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
    const Value direction = self["direction"_v];
    // Directions are in degrees, with 0 to the right and 90 upwards. So 300 and 45 give 1, while
    // 180 gives -1; of the two verticals, 90 counts as right and 270 as left.
    self["image_xscale"_v] = direction > Value(270) || direction <= Value(90) ? 1 : -1;
    const Value state = self["state"_v];
    if (state == Value("idle"))
    {
        if (!call_method(self["state_idle"_v]).truthy())
        {
            // With a single argument choose can only return "chase".
            self["state"_v] = choose("chase");
        }
    }
    else if (state == Value("chase"))
    {
        if (!call_method(self["state_chase"_v]).truthy())
        {
            // The state keeps its name, but the next run takes a new goal from the player's
            // position at that moment.
            self["state"_v] = choose("chase");
        }
    }
}

GAME_EVENT(obj_npc_monster_teeth, Other, 59)
{
    call_method(self["audio_npc_footSteps"_v], self["sfx_footSteps_emitter"_v]);
}

GAME_EVENT(obj_npc_monster_teeth, Draw, 0)
{
    // Both factors are drawn anew on each Draw, so the shadow flickers: its first size is 1.2 or
    // 1.8 and its second 0.8 or 1.2.
    const Value b = choose(0.8, 1.2);
    const Value a = choose(0.8, 1.2);
    creature::DrawShadow(self, Value(1.5) * a, b, 0.8);
    creature::DrawFlashBody(self);
}

// A killed teeth monster only breaks; any other end is the explosion.
GAME_EVENT(obj_npc_monster_teeth, Destroy, 0)
{
    if (self["hp"_v] <= Value(0))
    {
        // The inherited Destroy event runs for a killed monster only; the explosion below goes
        // without it.
        event_inherited();
        return;
    }
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    instance_create_layer(x, y, self["layer"_v], obj_npc_teethMonster_hitBox);
    instance_create_layer(x, y, self["layer"_v], obj_effect_teethExplode);
    instance_create_layer(x, y, self["layer"_v], obj_effect_teethExplode2);
}

GAME_EVENT(obj_npc_monster_teeth, CleanUp, 0)
{
    // The emitter is released here because CleanUp also runs at the end of the room, where Destroy
    // does not.
    audio_emitter_free(self["sfx_footSteps_emitter"_v]);
}

}  // namespace game
