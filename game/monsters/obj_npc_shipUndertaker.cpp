// obj_npc_shipUndertaker: the monster the ship doctor may leave. A hunter on the walk grid with 4
// hit points, hurt by hit boxes aimed at enemies on a 100 x 200 body; it sees the player 900
// pixels far in a cone of 120 degrees either side of a heading that follows its walk (anywhere
// within 120 pixels), hears noise traces and searches where they were, and throws its head bomb
// with a burst from its attack animation. Killed, it deepens the night by 0.3, fringes the scene
// and drops its item and a piece of meat.
//
// Its hand, lists and emitter go with it; its Step, which goes on after a death in it, frees its
// target list at its end.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/framework/sc_search.h"
#include "game/monsters/WaterHunter.h"

namespace game
{

namespace obj_npc_shipUndertaker_detail
{
// Tuning for the shared water_hunter code, here with swims off. The speeds come from the stats
// row: walk for wandering, run for searching an area, chase for the chase. Both wander ranges are
// 0 here, while PreCreate stores ranges on the instance itself as wander_range_x and
// wander_range_y.
const water_hunter::Config kUndertaker{.swims = false,
                                       .wanderX = 0,
                                       .wanderY = 0,
                                       .wanderTries = 5,
                                       .wanderSpeed = stats::obj_npc_shipUndertaker.walk,
                                       .searchInset = 0,
                                       .searchSpeed = stats::obj_npc_shipUndertaker.run,
                                       .moveAnimation = "run",
                                       .chaseSpeed = stats::obj_npc_shipUndertaker.chase,
                                       .chaseScaled = false,
                                       .chaseTolX = 900,
                                       .chaseTolY = 500,
                                       .chaseCry = -1,
                                       .bodyLight = stats::obj_npc_shipUndertaker.bodyLight,
                                       .hand = stats::obj_npc_shipUndertaker.hand};

// Its sight, as the hunter frame's cone sight gives it.
const hunter::Config kSight{
    .searchLength = stats::obj_npc_shipUndertaker.sight,
    .coneRange = stats::obj_npc_shipUndertaker.cone,
    .closeRange = stats::obj_npc_shipUndertaker.near,
    .gaze = hunter::Gaze::Ease,
    .gazeRate = stats::obj_npc_shipUndertaker.gaze,
    .rays = {stats::obj_npc_shipUndertaker.rays[0], stats::obj_npc_shipUndertaker.rays[1],
             stats::obj_npc_shipUndertaker.rays[2]},
    .viewLightY = -stats::obj_npc_shipUndertaker.light};

// The undertaker whose Step runs, and whether it died in it.
double g_stepping = -1;
// CleanUp raises this when the instance it cleans up is the one in g_stepping. Step reads it at
// its end to learn that the target list is still waiting to be freed.
bool g_diedInStep = false;

// The 2 passed to ds_exists is the runtime's list type, so a field that names no live list is
// skipped instead of being destroyed.
void FreeTargets(Inst self)
{
    const Value list = self["search_obj_list"_v];
    if (ds_exists(list, 2).truthy())
    {
        ds_list_destroy(list);
    }
}
}  // namespace obj_npc_shipUndertaker_detail

WATER_HUNTER_METHODS(obj_npc_shipUndertaker, obj_npc_shipUndertaker_detail::kUndertaker)

GAME_METHOD(obj_npc_shipUndertaker, Create, 0, audio_npc_anim_sounds)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    if (name == Value("event_footSteps"))
    {
        // A run step picks one of three sounds with equal chance, and other gaits use 23.
        // Footsteps take their gain from FootstepGain, while the other sounds here scale with sfx.
        const double sound = text == Value("run") ? choose(40, 23, 64).real() : 23;
        hunter::PlayOn(emitter, sound, water_hunter::FootstepGain());
    }
    else if (name == Value("event_attack"))
    {
        const Value x = self["x"_v];
        const Value y = self["y"_v];
        if (text == Value("fire_ready"))
        {
            hunter::PlayOn(emitter, 14, sfx);
        }
        else if (text == Value("fire"))
        {
            // Bomb and burst leave from the same point, throwRise above the origin; y grows
            // downward, hence the subtraction.
            const Value from = y - Value(stats::obj_npc_shipUndertaker.throwRise);
            const Value bomb =
                instance_create_layer(x, from, self["layer"_v], obj_shipUndertaker_headBomb);
            // The bomb learns which undertaker threw it through target_id.
            of(bomb)["target_id"_v] = self["id"_v];
            instance_create_layer(x, from, self["layer"_v], obj_npc_shipUndertaker_attack);
            hunter::PlayOn(emitter, 141, sfx);
        }
        else if (text == Value("end"))
        {
            // The animation reports the end of the attack through this flag, so the length of the
            // attack follows the animation and is not counted here.
            self["attack_end"_v] = true;
        }
    }
    else if (name == Value("event_scream"))
    {
        hunter::PlayOn(emitter, choose(120, 144, 116, 19).real(), Value(0.5) * sfx);
    }
    return undefined;
}

GAME_METHOD(obj_npc_shipUndertaker, Create, 0, view_light_set)
{
    return hunter::ViewLightSet(args, obj_npc_shipUndertaker_detail::kSight);
}

GAME_METHOD(obj_npc_shipUndertaker, Create, 0, search_eye)
{
    return hunter::SearchEye(self, obj_npc_shipUndertaker_detail::kSight);
}

GAME_METHOD(obj_npc_shipUndertaker, Create, 0, debug_path)
{
    return hunter::DebugPath(self);
}

GAME_EVENT(obj_npc_shipUndertaker, PreCreate, 0)
{
    // The parent's values are set first so that the ones below win. With return_item at noone, a
    // kill drops the meat alone unless something gives this instance an item.
    event_inherited();
    self["wander_range_x"_v] = stats::obj_npc_shipUndertaker.wanderX;
    self["wander_range_y"_v] = stats::obj_npc_shipUndertaker.wanderY;
    self["return_item"_v] = noone;
}

GAME_EVENT(obj_npc_shipUndertaker, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    hp_set(stats::obj_npc_shipUndertaker.hp, stats::obj_npc_shipUndertaker.hp);
    self["hpBar_id"_v] = hunter::Companion(obj_gui_hpBar, x, y, "Instances_light");
    self["sfx_emitter"_v] = audio_npc_emitter_create(800, 3000);
    self["main_light_id"_v] =
        hunter::Companion(obj_npc_rabbitWalker_light, x, y, "Instances_light");
    const Value view = hunter::Companion(obj_npc_rabbit_monster_light, x, y, "Instances_light");
    of(view)["sprite_index"_v] = 163;
    of(view)["target_scale"_v] = 3;
    self["view_light_id"_v] = view;
    water_hunter::CreateStates(self, WATER_HUNTER_BOUND(obj_npc_shipUndertaker),
                               stats::obj_npc_shipUndertaker, stats::obj_npc_shipUndertaker.sight,
                               false);
}

GAME_EVENT(obj_npc_shipUndertaker, Step, 0)
{
    using namespace obj_npc_shipUndertaker_detail;
    // The outer values are kept and put back at the end, so a Step that runs inside another one
    // leaves the outer Step's bookkeeping intact.
    const double outer = g_stepping;
    const bool outerDied = g_diedInStep;
    g_stepping = self["id"_v].get().real();
    g_diedInStep = false;

    const Value x = self["x"_v];
    const Value y = self["y"_v];
    creature::TakeHits(self, stats::obj_npc_shipUndertaker.hit, "enemy");
    // Tested after TakeHits, so a hit taken in this step can already show. Only a flash of exactly
    // 1 makes blood, 150 pixels above the origin.
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(x, y - Value(150), self["layer"_v], obj_effect_npcBleed);
    }
    if (self["hp"_v] <= Value(0))
    {
        // Destroying the instance does not leave this function. Destroy and CleanUp run, then the
        // rest of Step goes on with sight and states, which is why CleanUp must not free the
        // target list at this point.
        instance_destroy();
    }
    hunter::Face(self);
    // Sight outranks hearing: noise is looked for only when this returns noone.
    const Value seen = call_method(self["search_eye"_v]);
    if (seen != Value(noone))
    {
        if (self["state"_v] != Value("attack"))
        {
            // This runs on each step in which a target is seen, not just on the first, so the
            // timer is reset throughout the chase. A running attack is left to finish.
            self["state"_v] = "chase";
            timer_reset(false);
        }
    }
    else
    {
        const Value trace = audio_trace_detect(x, y - Value(stats::obj_npc_shipUndertaker.eye),
                                               stats::obj_npc_shipUndertaker.hears);
        const Value state = self["state"_v];
        // A new noise interrupts neither an attack nor a search already under way, so the stored
        // trace point stays put while that search lasts. A chase that has lost sight can turn into
        // a search here.
        if (trace != Value(noone) && state != Value("attack") && state != Value("search_area"))
        {
            self["state"_v] = "search_area";
            self["audio_trace_x"_v] = of(trace)["x"_v];
            self["audio_trace_y"_v] = of(trace)["y"_v];
            timer_reset(false);
        }
    }
    call_method(self["hand_set"_v]);
    // The state was chosen above, so a change takes effect in this same step.
    water_hunter::Dispatch(self, seen);

    // Nothing below needs the target list any more, so the release that CleanUp put off happens
    // here.
    if (g_diedInStep)
    {
        FreeTargets(self);
    }
    g_stepping = outer;
    g_diedInStep = outerDied;
}

GAME_EVENT(obj_npc_shipUndertaker, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

GAME_EVENT(obj_npc_shipUndertaker, Draw, 0)
{
    // Drawn before the body so that it lies underneath, at half opacity and 1.5 times the body's
    // horizontal scale.
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], self["image_xscale"_v] * Value(1.5),
                    self["image_yscale"_v], 0, 0xFFFFFF, 0.5);
    event_inherited();
    draw_self();
}

GAME_EVENT(obj_npc_shipUndertaker, Destroy, 0)
{
    event_inherited();
    // An undertaker removed with hit points left was not killed: it leaves the darkness as it is
    // and drops nothing.
    if (self["hp"_v] > Value(0))
    {
        return;
    }
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (instance_exists(obj_light_manager).truthy())
    {
        // Adds to the target darkness, so 0.5 becomes 0.8; no upper limit is applied here. Without
        // a light manager just this part is skipped, and the fringe and drops still come.
        of(obj_light_manager)["target_shadow_alpha"_v] += 0.3;
    }
    instance_create_layer(x, y, "instances_gui", obj_shader_sceneFringe_creater);
    const Value item = self["return_item"_v];
    // object_exists also skips a value that names no object, which could not be created.
    if (item != Value(noone) && object_exists(item).truthy())
    {
        instance_create_layer(x, y, self["layer"_v], item);
    }
    instance_create_layer(x, y, self["layer"_v], obj_item_meat);
}

GAME_EVENT(obj_npc_shipUndertaker, CleanUp, 0)
{
    using namespace obj_npc_shipUndertaker_detail;
    // Clean Up also runs when the room ends, where Destroy does not, so what the instance owns is
    // released here.
    audio_emitter_free(self["sfx_emitter"_v]);
    water_hunter::FreeHand(self);
    // When this undertaker's own Step is running, the list is still in use and is only marked for
    // release. If undertaker A's Step destroys undertaker B, the ids differ and B's list is freed
    // at once.
    if (g_stepping == self["id"_v].get().real())
    {
        g_diedInStep = true;
    }
    else
    {
        FreeTargets(self);
    }
}

}  // namespace game
