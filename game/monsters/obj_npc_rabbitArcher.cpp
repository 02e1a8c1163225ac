// obj_npc_rabbitArcher: a hostile rabbit with a bow. A hunter that idles and wanders around where
// it was placed, sees the player or a carrot within 220 pixels from any side or along three rays
// of its eased gaze, runs at what it sees within 600 pixels and otherwise plays a bow attack of
// 261 steps. The bow only plays animations: the archer never hurts anyone. It has 3 hit points,
// bleeds, and leaves a piece of meat.
#include "game/core/Creatures.h"
#include "game/framework/sc_pathFunction.h"
#include "game/monsters/Creature.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_rabbitArcher_detail
{

// Its aim's bone maps and its bow.
void CreateBow(Inst self)
{
    self["bone_target_map"_v] = ds_map_create();
    self["bone_body_map"_v] = ds_map_create();
    self["bow_id"_v] =
        hunter::Companion(obj_item_bow_draw, self["x"_v], self["y"_v], self["layer"_v]);
}

void FreeAim(Inst self)
{
    ds_map_destroy(self["bone_target_map"_v]);
    ds_map_destroy(self["bone_body_map"_v]);
}

// Its body, hit flash and all, over a half-transparent shadow.
void DrawFlashing(Inst self)
{
    creature::DrawShadow(self, 1.5, 1, 0.5);
    creature::DrawFlashBody(self);
}

const hunter::Config kArcher{
    .musicTracker = false,
    .hp = stats::obj_npc_rabbitArcher.hp,
    .hurt = stats::obj_npc_rabbitArcher.hit,
    .mainLight = obj_npc_rabbitWalker_light,
    .bodyLight = stats::obj_npc_rabbitArcher.bodyLight,
    .viewLight = obj_npc_rabbitWalker_light,
    .viewScale = 3,
    .mixes = {{"idle", "run", 0.2}, {"run", "idle", 0.5}},
    .targets = {obj_player_collision, obj_item_carrot},
    .customSpeed = true,
    .searchLength = stats::obj_npc_rabbitArcher.sight,
    .coneRange = stats::obj_npc_rabbitArcher.cone,
    .closeRange = stats::obj_npc_rabbitArcher.near,
    .gaze = hunter::Gaze::Ease,
    .gazeRate = stats::obj_npc_rabbitArcher.gaze,
    .eye = stats::obj_npc_rabbitArcher.eye,
    .rays = {stats::obj_npc_rabbitArcher.rays[0], stats::obj_npc_rabbitArcher.rays[1],
             stats::obj_npc_rabbitArcher.rays[2]},
    .viewLightY = -stats::obj_npc_rabbitArcher.light,
    .wanderX = stats::obj_npc_rabbitArcher.wanderX,
    .wanderY = stats::obj_npc_rabbitArcher.wanderY,
    .wanderSpeed = stats::obj_npc_rabbitArcher.walk,
    .wanderGrid = hunter::Grid::Walk,
    .chaseGrid = hunter::Grid::Walk,
    .goalGrid = hunter::Grid::Walk,
    .chaseSpeed = stats::obj_npc_rabbitArcher.chase,
    .chaseScaled = false,
    .chaseTolX = hunter::kDefault,
    .chaseTolY = hunter::kDefault,
    .chaseAnimation = "run",
    .chaseImageSpeed = 0,
    .chaseRange = 600,
    .chaseArrives = false,
    .create = CreateBow,
    .cleanUp = FreeAim,
    .draw = DrawFlashing,
};

// The bow: drawn on the attack's 41st step, loosed on its 121st; the attack lasts 261 steps.
constexpr double kReloadStep = 40;
constexpr double kFireStep = 120;
constexpr double kAttackSteps = 260;

}  // namespace npc_rabbitArcher_detail

HUNTER_COMMON_METHODS(obj_npc_rabbitArcher, npc_rabbitArcher_detail::kArcher)

GAME_METHOD(obj_npc_rabbitArcher, Create, 0, state_attack)
{
    using namespace npc_rabbitArcher_detail;
    bool run = true;
    const Value bow = self["bow_id"_v];
    if (self["state_timer"_v] == Value(kReloadStep))
    {
        of(bow)["reload"_v] = true;
    }
    if (self["state_timer"_v] == Value(kFireStep))
    {
        of(bow)["fire"_v] = true;
    }
    if (self["state_timer"_v] >= Value(kAttackSteps))
    {
        run = false;
    }
    timer_reset(run);
    return run;
}

GAME_METHOD(obj_npc_rabbitArcher, Create, 0, audio_npc_anim_sounds)
{
    const Value emitter = args[0];
    if (hunter::EventField("name") != Value("event_footSteps"))
    {
        return undefined;
    }
    const double sound = hunter::EventField("string") == Value("jump") ? 34 : 108;
    hunter::PlayOn(emitter, sound, hunter::EventField("integer") * global["sfx_vol"_v]);
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_npc_rabbitArcher)

HUNTER_EVENTS(obj_npc_rabbitArcher, npc_rabbitArcher_detail::kArcher)

// The bone "target" turns to the gaze; the bow stands 100 pixels along it from the origin,
// raised by the body bone's own offset.
GAME_EVENT(obj_npc_rabbitArcher, Other, 58)
{
    const Value aim = self["bone_target_map"_v];
    const Value body = self["bone_body_map"_v];
    if (!ds_exists(aim, 1).truthy() || !ds_exists(body, 1).truthy())
    {
        return;
    }
    skeleton_bone_state_get("target", aim);
    const Value a = self["search_direction"_v];
    ds_map_replace(aim, "angle", a);
    skeleton_bone_state_set("target", aim);
    const Value bx = self["x"_v] + lengthdir_x(100, a);
    Value by = self["y"_v] + lengthdir_y(100, a);
    skeleton_bone_state_get("body", body);
    by = by - ds_map_find_value(body, "y");
    const Value bow = self["bow_id"_v];
    if (instance_exists(bow).truthy())
    {
        of(bow)["x"_v] = bx;
        of(bow)["y"_v] = by;
        of(bow)["image_angle"_v] = a;
    }
}

GAME_EVENT(obj_npc_rabbitArcher, Destroy, 0)
{
    instance_destroy(self["main_light_id"_v]);
    instance_destroy(self["view_light_id"_v]);
    instance_destroy(self["bow_id"_v]);
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_meat);
}

GAME_EVENT(obj_npc_rabbitArcher, Other, 5)
{}

}  // namespace game
