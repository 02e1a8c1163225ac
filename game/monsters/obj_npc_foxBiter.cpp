// obj_npc_foxBiter: the fox biter, the reference hunter. It sweeps its sight cone, wanders a large
// box on the walking grid, chases what it sees on the grid that ignores breakable walls and bites
// through its attack animation's events. Nothing hurts it.
#include "game/core/Creatures.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_foxBiter_detail
{

// Each mix is one-way: entering the attack from run or idle blends over 0.12, while leaving it
// takes 0.4 to run and 0.8 to idle. The light stat is negated for viewLightY because y grows
// downwards, so a positive stat lifts the view light.
const hunter::Config kFoxBiter{
    .hp = stats::obj_npc_foxBiter.hp,
    .mainLight = obj_npc_rabbitWalker_light,
    .bodyLight = stats::obj_npc_foxBiter.bodyLight,
    .viewLight = obj_npc_foxPolice_light,
    .viewScale = 4,
    .mixes = {{"idle", "run", 0.5},
              {"run", "idle", 0.5},
              {"run", "attack", 0.12},
              {"attack", "run", 0.4},
              {"idle", "attack", 0.12},
              {"attack", "idle", 0.8}},
    .targets = {obj_player_collision, obj_item_meat},
    .searchLength = stats::obj_npc_foxBiter.sight,
    .coneRange = stats::obj_npc_foxBiter.cone,
    .closeRange = stats::obj_npc_foxBiter.near,
    .gazeRate = stats::obj_npc_foxBiter.gaze,
    .eye = stats::obj_npc_foxBiter.eye,
    .rays = {stats::obj_npc_foxBiter.rays[0], stats::obj_npc_foxBiter.rays[1],
             stats::obj_npc_foxBiter.rays[2]},
    .viewLightY = -stats::obj_npc_foxBiter.light,
    .wanderSpeed = stats::obj_npc_foxBiter.walk,
    .chaseSpeed = stats::obj_npc_foxBiter.chase,
};

}  // namespace npc_foxBiter_detail

HUNTER_COMMON_METHODS(obj_npc_foxBiter, npc_foxBiter_detail::kFoxBiter)

GAME_METHOD(obj_npc_foxBiter, Create, 0, state_attack)
{
    return hunter::StateAttack(self, npc_foxBiter_detail::kFoxBiter);
}

GAME_METHOD(obj_npc_foxBiter, Create, 0, audio_npc_anim_sounds)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    const Value x = self["x"_v];
    // Only the attack branch uses this position; subtracting the rise puts the bite above the
    // instance's origin.
    const Value y = self["y"_v] - Value(blows::obj_npc_foxBiter.rise);
    if (name == Value("event_footSteps"))
    {
        // The event's text picks the gait: "run" draws one of three sounds at 0.8 of the event's
        // gain, and any other text plays sound 50 at the full gain.
        if (text == Value("run"))
        {
            hunter::PlayOn(emitter, choose(73, 57, 125).real(), Value(0.8) * sfx);
        }
        else
        {
            hunter::PlayOn(emitter, 50, sfx);
        }
    }
    else if (name == Value("event_attack"))
    {
        // The text is handed on unread, so the phases of the bite are told apart inside
        // FoxAttackEvent.
        hunter::FoxAttackEvent(self, text, emitter, 141, effect_foxBiter_attack,
                               blows::obj_npc_foxBiter.box, x, y);
    }
    else if (name == Value("event_scream"))
    {
        hunter::Scream(emitter);
    }
    return undefined;
}

GAME_EVENT(obj_npc_foxBiter, PreCreate, 0)
{
    event_inherited();
    // Written after event_inherited so that these ranges win over inherited ones.
    self["wander_range_x"_v] = 3000;
    self["wander_range_y"_v] = 2000;
}

HUNTER_EVENTS(obj_npc_foxBiter, npc_foxBiter_detail::kFoxBiter)

GAME_EVENT(obj_npc_foxBiter, Destroy, 0)
{
    // Meat is also in this hunter's target list, so what one leaves behind can draw another.
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_meat);
}

}  // namespace game
