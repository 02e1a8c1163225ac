// obj_npc_rabbit_babyMonster: the night form of the baby rabbit, a stationary monster. A player
// within 400 pixels winds its count up (down again while away): at 30 it stands alert, at 90 it
// attacks, and every "attack" key of its attack animation releases one teeth monster.
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/monsters/Creature.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_rabbit_babyMonster_detail
{

// These are compared with search_timer, which gains 1 in a step that sees the player and loses 1
// in a step that does not. The cap bounds how long the monster stays roused after the player has
// gone.
constexpr double kAlertCount = 30;
constexpr double kAttackCount = 90;
constexpr double kCountCap = 300;

// A mix applies to one direction only, so each pair of animations needs two entries. Blending into
// the attack takes 0.2 seconds, blending out of it a full second.
const hunter::Mix kMixes[] = {
    {"idle", "alert", 0.6},   {"alert", "idle", 1.0},  {"alert", "attack", 0.2},
    {"attack", "alert", 1.0}, {"idle", "attack", 0.2}, {"attack", "idle", 1.0},
};

}  // namespace npc_rabbit_babyMonster_detail

// A plain distance test: neither walls nor facing matter, and a player exactly at search_length
// counts as seen. Without a player the answer is false, and the guard keeps the position from
// being read off a missing instance.
GAME_METHOD(obj_npc_rabbit_babyMonster, Create, 0, search_player)
{
    bool seen = false;
    if (instance_exists(obj_player).truthy())
    {
        seen = point_distance(self["x"_v], self["y"_v], of(obj_player)["x"_v],
                              of(obj_player)["y"_v]) <= self["search_length"_v].get();
    }
    return seen;
}

GAME_METHOD(obj_npc_rabbit_babyMonster, Create, 0, state_idle)
{
    hunter::Animate("idle");
    timer_reset(true);
    return true;
}

GAME_METHOD(obj_npc_rabbit_babyMonster, Create, 0, state_alert)
{
    bool run = true;
    if (self["state_timer"_v] == Value(0))
    {
        hunter::PlayOn(self["sfx_emitter"_v], 55, global["sfx_vol"_v]);
    }
    hunter::Animate("alert");
    if (self["state_timer"_v] >= Value(60))
    {
        // The false goes to timer_reset, but Step ignores what this method returns: the search
        // count, not this limit, decides when the alert ends.
        run = false;
    }
    timer_reset(run);
    return run;
}

GAME_METHOD(obj_npc_rabbit_babyMonster, Create, 0, state_attack)
{
    bool run = true;
    if (self["state_timer"_v] == Value(0))
    {
        hunter::PlayOn(self["sfx_emitter"_v], 12, global["sfx_vol"_v] / Value(2));
    }
    hunter::Animate("attack");
    // Other 7 raises attack_end when the attack animation has played through. It is cleared here
    // as it is used, or the next attack would end in its first step.
    if (self["attack_end"_v] == Value(true))
    {
        run = false;
        self["attack_end"_v] = false;
    }
    timer_reset(run);
    return run;
}

GAME_INHERITED_PRECREATE(obj_npc_rabbit_babyMonster)

GAME_EVENT(obj_npc_rabbit_babyMonster, Create, 0)
{
    event_inherited();
    creature::CharCreate(self);
    skeleton_animation_set("idle");
    for (const hunter::Mix& mix : npc_rabbit_babyMonster_detail::kMixes)
    {
        skeleton_animation_mix(mix.from, mix.to, mix.seconds);
    }
    self["main_light_id"_v] = hunter::Companion(obj_npc_rabbit_monster_light, self["x"_v],
                                                self["y"_v], "Instances_light");
    self["sfx_emitter"_v] = audio_npc_emitter_create(1200, 3000);
    self["state_timer"_v] = 0;
    self["state"_v] = "idle";
    self["search_length"_v] = stats::obj_npc_rabbit_babyMonster.sight;
    self["search_timer"_v] = 0;
    // Step calls the states through these variables, so each must be bound to this instance before
    // the first Step.
    self["search_player"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_babyMonster, Create, 0, search_player), self);
    self["state_idle"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_babyMonster, Create, 0, state_idle), self);
    self["state_alert"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_babyMonster, Create, 0, state_alert), self);
    self["attack_end"_v] = false;
    self["state_attack"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_babyMonster, Create, 0, state_attack), self);
}

GAME_EVENT(obj_npc_rabbit_babyMonster, Step, 0)
{
    if (call_method(self["search_player"_v]).truthy())
    {
        // The test comes before the addition, so the count can reach 301 and then stays there.
        if (self["search_timer"_v] <= Value(npc_rabbit_babyMonster_detail::kCountCap))
        {
            self["search_timer"_v] += 1;
        }
        // Keeps a returning player from cutting an attack short. If the attack starts at 90 and
        // the player is away for 20 steps, the count is 70, then 71 on return: above 30 but below
        // 90, so without this test the state would drop to alert.
        if (self["search_timer"_v] >= Value(npc_rabbit_babyMonster_detail::kAlertCount) &&
            self["state"_v] != Value("attack"))
        {
            self["state"_v] = "alert";
        }
        if (self["search_timer"_v] >= Value(npc_rabbit_babyMonster_detail::kAttackCount))
        {
            self["state"_v] = "attack";
        }
    }
    else if (self["search_timer"_v] > Value(0))
    {
        // Only the count falls here; the state is kept and still runs below. From 301 it takes 301
        // steps to reach 0, and the step after that sets idle.
        self["search_timer"_v] -= 1;
    }
    else
    {
        self["state"_v] = "idle";
    }
    const Value state = self["state"_v];
    if (state == Value("idle"))
    {
        call_method(self["state_idle"_v]);
    }
    else if (state == Value("alert"))
    {
        call_method(self["state_alert"_v]);
    }
    else if (state == Value("attack"))
    {
        if (!call_method(self["state_attack"_v]).truthy())
        {
            // If the player is still in range and the count is at least 90, the next Step sets
            // attack again before state_alert gets to run.
            self["state"_v] = "alert";
        }
    }
}

GAME_EVENT(obj_npc_rabbit_babyMonster, Other, 7)
{
    if (skeleton_animation_get() == Value("attack"))
    {
        self["attack_end"_v] = true;
    }
}

GAME_EVENT(obj_npc_rabbit_babyMonster, Other, 59)
{
    const Value emitter = self["sfx_emitter"_v];
    // The emitter test guards the teeth as well as the sound: without an emitter nothing is
    // released.
    if (hunter::EventField("string") == Value("attack") && audio_emitter_exists(emitter).truthy())
    {
        hunter::PlayOn(emitter, 12, global["sfx_vol"_v]);
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_monster_teeth);
    }
}

GAME_EVENT(obj_npc_rabbit_babyMonster, Draw, 0)
{
    creature::DrawShadow(self, 2, 1.5, 0.5);
    creature::DrawFlashBody(self);
}

GAME_EVENT(obj_npc_rabbit_babyMonster, CleanUp, 0)
{
    // Emitters are not garbage collected. Clean Up runs both on destruction and at the end of the
    // room, so the emitter is freed either way.
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
