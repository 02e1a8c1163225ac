// obj_npc_rabbit_monster: the night form of the rabbit villagers. A hunter that also hears: a
// noise stops it ("alert", 21 steps) and sends it to the noise ("search_area"). Its gaze follows
// its walk, it notices anything within 620 x chase_speed pixels, walks on the grid that ignores
// breakable walls, carries a hand 50 pixels ahead that opens unlocked doors, and bites 30 steps
// into its attack. It cannot be hurt and stays a monster for the rest of the room.
#include "game/core/Creatures.h"
#include "game/framework/sc_pathFunction.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_rabbit_monster_detail
{

// Its hearing's states and its hand (after its methods, which it binds).
void CreateHearingAndHand(Inst self);

const hunter::Config kRabbitMonster{
    .hp = stats::obj_npc_rabbit_monster.hp,
    .mainLight = obj_npc_rabbit_monster_light,
    .bodyLight = stats::obj_npc_rabbit_monster.bodyLight,
    .viewLight = obj_npc_rabbit_monster_light,
    .viewScale = 3,
    .mixes = {{"idle", "run", 0.5}, {"run", "idle", 0.5}},
    .targets = {obj_player_collision, obj_item_carrot, obj_item_meat},
    .customSpeed = true,
    .searchLength = stats::obj_npc_rabbit_monster.sight,
    .coneRange = stats::obj_npc_rabbit_monster.cone,
    .closeRange = stats::obj_npc_rabbit_monster.near,
    .closeScaled = true,
    .gaze = hunter::Gaze::Ease,
    .gazeRate = stats::obj_npc_rabbit_monster.gaze,
    .eye = stats::obj_npc_rabbit_monster.eye,
    .rays = {stats::obj_npc_rabbit_monster.rays[0], stats::obj_npc_rabbit_monster.rays[1],
             stats::obj_npc_rabbit_monster.rays[2]},
    .viewLightY = -stats::obj_npc_rabbit_monster.light,
    .wanderX = stats::obj_npc_rabbit_monster.wanderX,
    .wanderY = stats::obj_npc_rabbit_monster.wanderY,
    .wanderSpeed = stats::obj_npc_rabbit_monster.walk,
    .wanderGrid = hunter::Grid::Unbreakable,
    .chaseGrid = hunter::Grid::Unbreakable,
    .goalGrid = hunter::Grid::Unbreakable,
    .chaseSpeed = stats::obj_npc_rabbit_monster.chase,
    .chaseTolX = hunter::kDefault,
    .chaseTolY = hunter::kDefault,
    .chaseAnimation = "run_chasing",
    .attackStopsMomentum = false,
    .chaseImageSpeed = 0,
    .hears = true,
    .hearing = stats::obj_npc_rabbit_monster.hears,
    .hand = true,
    .create = CreateHearingAndHand,
};

// The bite: the hit box in the attack's 31st step, the end once track 0 has reached frame 35.
constexpr double kBiteStep = blows::obj_npc_rabbit_monster.at;
constexpr double kAttackEndFrame = 35;

}  // namespace npc_rabbit_monster_detail

using npc_rabbit_monster_detail::kBiteStep;

HUNTER_COMMON_METHODS(obj_npc_rabbit_monster, npc_rabbit_monster_detail::kRabbitMonster)

GAME_METHOD(obj_npc_rabbit_monster, Create, 0, state_alert)
{
    bool run = true;
    if (self["state_timer"_v] == Value(0))
    {
        self["path_speed"_v] = 0;
        hunter::PlayOn(self["sfx_emitter"_v], 70, global["sfx_vol"_v] * Value(0.1));
    }
    hunter::Animate("alert");
    if (self["state_timer"_v] >= Value(20))
    {
        run = false;
    }
    call_method(self["view_light_set"_v], self["main_light_id"_v], self["x"_v],
                self["y"_v] - Value(stats::obj_npc_rabbit_monster.bodyLight), 1, 0.3);
    timer_reset(run);
    return run;
}

GAME_METHOD(obj_npc_rabbit_monster, Create, 0, state_search_area)
{
    const Value grid = global["unbreakable_grid"_v];
    hunter::PickGoalAtStart(self, "search_target_pos_set"_v, grid, 3);
    hunter::Animate("run_search");
    call_method(self["view_light_set"_v], self["main_light_id"_v], self["x"_v],
                self["y"_v] - Value(stats::obj_npc_rabbit_monster.bodyLight), 1, 0.3);
    return globalState_path_run(self["x"_v], self["y"_v], self["target_x"_v], self["target_y"_v],
                                self["path_search"_v], grid, 10, undefined, undefined, undefined);
}

GAME_METHOD(obj_npc_rabbit_monster, Create, 0, hand_set)
{
    self["hand_origin_x"_v] = self["x"_v];
    self["hand_origin_y"_v] = self["y"_v];
    self["hand_x"_v] = self["hand_origin_x"_v] + lengthdir_x(50, self["direction"_v]);
    self["hand_y"_v] = self["hand_origin_y"_v] + lengthdir_y(50, self["direction"_v]);
    const Value hand = self["hand_id"_v];
    of(hand)["x"_v] = self["hand_x"_v];
    of(hand)["y"_v] = self["hand_y"_v];
    return undefined;
}

// The attack ends once the frame position of track 0 has reached 35, or when the animation has
// played through without reaching it; a skeleton rate that does not divide the step may pass
// frame 35 between two steps.
GAME_METHOD(obj_npc_rabbit_monster, Create, 0, state_attack)
{
    bool run = true;
    hunter::Animate("attack");
    const Value frame = skeleton_animation_get_frame(0);
    if (self["state_timer"_v] == Value(kBiteStep))
    {
        instance_create_layer(
            self["x"_v] + Value(blows::obj_npc_rabbit_monster.ahead) * self["image_xscale"_v],
            self["y"_v] - Value(blows::obj_npc_rabbit_monster.rise), self["layer"_v],
            blows::obj_npc_rabbit_monster.box);
    }
    const bool wrapped = self["state_timer"_v] > Value(0) && self["attack_frame"_v].exists() &&
                         frame < self["attack_frame"_v].get();
    self["attack_frame"_v] = frame;
    if (frame >= Value(npc_rabbit_monster_detail::kAttackEndFrame) || wrapped)
    {
        run = false;
    }
    call_method(self["view_light_set"_v], self["main_light_id"_v], self["x"_v],
                self["y"_v] - Value(stats::obj_npc_rabbit_monster.bodyLight), 2, choose(0.2, 0.8));
    timer_reset(run);
    return run;
}

GAME_METHOD(obj_npc_rabbit_monster, Create, 0, audio_npc_anim_sounds)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    if (name == Value("event_footSteps"))
    {
        const Value gain = hunter::EventField("integer") / Value(5) * sfx;
        hunter::PlayOn(emitter, text == Value("run") ? choose(40, 23, 64).real() : 23, gain);
    }
    else if (name == Value("event_mouth"))
    {
        if (text == Value("open"))
        {
            hunter::PlayOn(emitter, 118, sfx);
        }
        else if (text == Value("close"))
        {
            instance_create_layer(self["x"_v], self["y"_v] - Value(150), "Instances_light",
                                  obj_effect_rabbitMonster_bite);
            hunter::PlayOn(emitter, 141, sfx);
        }
    }
    else if (name == Value("event_scream"))
    {
        hunter::Scream(emitter);
    }
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_npc_rabbit_monster)

void npc_rabbit_monster_detail::CreateHearingAndHand(Inst self)
{
    self["state_alert"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_monster, Create, 0, state_alert), self);
    self["state_search_area"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_monster, Create, 0, state_search_area), self);
    self["hand_id"_v] =
        instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_npc_hand);
    self["hand_set"_v] =
        MakeMethod(GAME_METHOD_FN(obj_npc_rabbit_monster, Create, 0, hand_set), self);
}

HUNTER_EVENTS(obj_npc_rabbit_monster, npc_rabbit_monster_detail::kRabbitMonster)

}  // namespace game
