// obj_npc_fishMonster: the night form of the fish. A hunter on the swim grid that sees the player
// or a carrot only at short range (260 on its first step, then 360, 560 while it searches or
// chases), hears the nearest water tracker within 1000 pixels, bites with a short-lived hit box
// and cannot be hurt. In the first step that is not full night it turns back into its day form:
// the dead-fish placeholder it came from, or a fish villager with its wander box and trades.
//
// It carries a body light flickering above it and a grabbing hand ahead of it (its row's
// `bodyLight` and `hand`), and leaves a ripple every 40 steps; the light, the hand, its lists and
// its emitter go with it.
#include "game/core/Creatures.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_npc_audio_emitter.h"
#include "game/framework/sc_pathFunction.h"
#include "game/framework/sc_search.h"
#include "game/lighting/lighting_shared.h"
#include "game/monsters/WaterHunter.h"

namespace game
{

namespace obj_npc_fishMonster_detail
{
const water_hunter::Config kFish{.swims = true,
                                 .wanderX = stats::obj_npc_fishMonster.wanderX,
                                 .wanderY = stats::obj_npc_fishMonster.wanderY,
                                 .wanderTries = 10,
                                 .wanderSpeed = stats::obj_npc_fishMonster.walk,
                                 .searchInset = 200,
                                 .searchSpeed = stats::obj_npc_fishMonster.run,
                                 .moveAnimation = "run_chasing",
                                 .chaseSpeed = stats::obj_npc_fishMonster.chase,
                                 .chaseScaled = true,
                                 .chaseTolX = 20,
                                 .chaseTolY = 20,
                                 .chaseCry = 42,
                                 .bodyLight = 0,
                                 .hand = stats::obj_npc_fishMonster.hand};

// Hearing: the nearest water tracker within 1000 pixels alerts it, unless it is attacking or
// already alerted or searching.
void Hear(Inst self)
{
    if (!instance_exists(obj_npc_fishMonster_waterTracker).truthy())
    {
        return;
    }
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value tracker = instance_nearest(x, y, obj_npc_fishMonster_waterTracker);
    const Value tx = of(tracker)["x"_v];
    const Value ty = of(tracker)["y"_v];
    const Value state = self["state"_v];
    if (point_distance(x, y, tx, ty) <= Value(stats::obj_npc_fishMonster.hears) &&
        state != Value("attack") && state != Value("alert") && state != Value("search_area"))
    {
        self["state"_v] = "alert";
        self["audio_trace_x"_v] = tx;
        self["audio_trace_y"_v] = ty;
        timer_reset(false);
    }
}

// Day: its day form where it stands, with what a villager keeps through the night.
void TurnToDay(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    if (self["is_fish_dead"_v] == Value(false))
    {
        const Value fish = instance_create_layer(x, y, self["layer"_v], obj_npc_fish);
        of(fish)["wander_range_x"_v] = self["fish_wander_range_x"_v];
        of(fish)["wander_range_y"_v] = self["fish_wander_range_y"_v];
        of(fish)["input_item"_v] = self["input_item"_v];
        of(fish)["return_item"_v] = self["return_item"_v];
        of(fish)["item_change_limit"_v] = self["item_change_limit"_v];
        of(fish)["item_changed_numb"_v] = self["item_changed_numb"_v];
    }
    else
    {
        instance_create_layer(x, y, self["layer"_v], obj_npc_fish_dead);
    }
    instance_destroy();
}
}  // namespace obj_npc_fishMonster_detail

WATER_HUNTER_METHODS(obj_npc_fishMonster, obj_npc_fishMonster_detail::kFish)

GAME_METHOD(obj_npc_fishMonster, Create, 0, audio_npc_anim_sounds)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    if (name == Value("event_footSteps"))
    {
        hunter::PlayOn(emitter, choose(26, 93, 17).real(), water_hunter::FootstepGain());
    }
    else if (name == Value("event_mouth"))
    {
        if (text == Value("open"))
        {
            hunter::PlayOn(emitter, 14, sfx);
        }
        else if (text == Value("close"))
        {
            const Value x = self["x"_v];
            const Value y = self["y"_v];
            instance_create_layer(x, y - Value(150), "Instances_light",
                                  obj_effect_rabbitMonster_bite);
            instance_create_layer(x, y - Value(blows::obj_npc_fishMonster.rise), self["layer"_v],
                                  blows::obj_npc_fishMonster.box);
            hunter::PlayOn(emitter, 141, sfx);
        }
        else if (text == Value("end"))
        {
            self["attack_end"_v] = true;
        }
    }
    else if (name == Value("event_scream"))
    {
        hunter::PlayOn(emitter, choose(33, 58, 68, 52, 42).real(), Value(0.5) * sfx);
    }
    return undefined;
}

GAME_METHOD(obj_npc_fishMonster, Create, 0, state_alert)
{
    return water_hunter::StateAlert(self);
}

GAME_METHOD(obj_npc_fishMonster, Create, 0, search_eye)
{
    self["search_start_x"_v] = self["x"_v];
    self["search_start_y"_v] = self["y"_v];
    return search_distance(self["search_obj_list"_v], self["search_start_x"_v],
                           self["search_start_y"_v], self["search_length"_v]);
}

GAME_METHOD(obj_npc_fishMonster, Create, 0, create_waterTrace)
{
    self["waterChecker_create_timer"_v] += 1;
    if (self["waterChecker_create_timer"_v] >= Value(40))
    {
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_fishMonster_water);
        self["waterChecker_create_timer"_v] = 0;
    }
    return undefined;
}

// The fish carries no light through its states: the idle state's light call does nothing here.
GAME_METHOD(obj_npc_fishMonster, Create, 0, view_light_set)
{
    return undefined;
}

GAME_METHOD(obj_npc_fishMonster, Create, 0, debug_path)
{
    return undefined;
}

GAME_EVENT(obj_npc_fishMonster, PreCreate, 0)
{
    event_inherited();
    self["fish_wander_range_x"_v] = 800;
    self["fish_wander_range_y"_v] = 400;
    self["input_item"_v] = 0;
    self["return_item"_v] = 0;
    self["item_change_limit"_v] = 0;
}

GAME_EVENT(obj_npc_fishMonster, Create, 0)
{
    event_inherited();
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["is_fish_dead"_v] = false;
    self["monster_bgm_tracker_id"_v] =
        hunter::Companion(obj_bgm_monsterTracker, x, y, self["layer"_v]);
    const Value light = instance_create_layer(x, y, "Instances_light", obj_npc_fishMonster_light);
    self["main_light_id"_v] = light;
    of(light)["image_alpha"_v] = 0.5;
    of(light)["image_xscale"_v] = 2;
    of(light)["image_yscale"_v] = 2;
    self["sfx_emitter"_v] = audio_npc_emitter_create(600, 1000);
    self["item_changed_numb"_v] = 0;
    water_hunter::CreateStates(self, WATER_HUNTER_BOUND(obj_npc_fishMonster),
                               stats::obj_npc_fishMonster, stats::obj_npc_fishMonster.sightFirst,
                               true);
    self["state_alert"_v] = WATER_HUNTER_METHOD(obj_npc_fishMonster, state_alert);
    self["waterChecker_create_timer"_v] = 0;
    self["create_waterTrace"_v] = WATER_HUNTER_METHOD(obj_npc_fishMonster, create_waterTrace);
}

GAME_EVENT(obj_npc_fishMonster, Step, 0)
{
    using namespace obj_npc_fishMonster_detail;
    hunter::Face(self);
    const Value light = self["main_light_id"_v];
    if (instance_exists(light).truthy())
    {
        of(light)["x"_v] = self["x"_v] + irandom_range(-5, 5);
        of(light)["y"_v] =
            self["y"_v] - Value(stats::obj_npc_fishMonster.bodyLight) + irandom_range(-5, 5);
        of(light)["image_angle"_v] = irandom_range(0, 360);
    }
    call_method(self["create_waterTrace"_v]);
    const Value seen = call_method(self["search_eye"_v]);
    if (seen != Value(noone))
    {
        if (self["state"_v] != Value("attack") && self["state"_v] != Value("chase"))
        {
            self["state"_v] = "chase";
            timer_reset(false);
        }
    }
    else
    {
        Hear(self);
    }
    call_method(self["hand_set"_v]);
    water_hunter::Dispatch(self, seen);
    const Value state = self["state"_v];
    self["search_length"_v] = state == Value("search_area") || state == Value("chase")
                                  ? stats::obj_npc_fishMonster.sightHunting
                                  : stats::obj_npc_fishMonster.sight;
    if (lighting_shared::DaylightNow() == lighting_shared::Daylight::kDay)
    {
        TurnToDay(self);
    }
}

GAME_EVENT(obj_npc_fishMonster, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

GAME_EVENT(obj_npc_fishMonster, Draw, 0)
{
    draw_sprite_ext(448, 0, self["x"_v], self["y"_v], 6, 4, 0, 0xFFFFFF, 0.5);
    event_inherited();
    draw_self();
    call_method(self["debug_path"_v]);
}

GAME_EVENT(obj_npc_fishMonster, Destroy, 0)
{
    if (instance_exists(self["main_light_id"_v]).truthy())
    {
        instance_destroy(self["main_light_id"_v]);
    }
    water_hunter::FreeHand(self);
}

// The day turn is the last thing its Step does, so nothing reads the list or the emitter after.
GAME_EVENT(obj_npc_fishMonster, CleanUp, 0)
{
    ds_list_destroy(self["search_obj_list"_v]);
    audio_emitter_free(self["sfx_emitter"_v]);
}

}  // namespace game
