// obj_npc_foxPolice: the fox police, a hunter that can be hurt (5 hit points, meat when it dies).
// It wanders a fixed box, chases more slowly on the walking grid, holds its sight cone still
// while it chases, and strikes with a slash.
#include "game/core/Creatures.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_foxPolice_detail
{

// One constant set of values drives this hunter: the common methods, the events and the attack
// state are all built on kFoxPolice, so a changed value reaches each of them. The code written out
// below covers what the values can't express. The slash comes from the attack animation, whose
// events arrive in audio_npc_anim_sounds and are sorted by name into footsteps, blow and scream.
// The Destroy event adds the meat.
const hunter::Config kFoxPolice{
    .musicTracker = false,
    .hp = stats::obj_npc_foxPolice.hp,
    .hurt = stats::obj_npc_foxPolice.hit,
    .mainLight = obj_npc_rabbitWalker_light,
    .bodyLight = stats::obj_npc_foxPolice.bodyLight,
    .viewLight = obj_npc_foxPolice_light,
    .viewScale = 3,
    .mixes = {{"idle", "run", 0.5},
              {"run", "idle", 0.5},
              {"run", "attack", 0.12},
              {"attack", "run", 0.4},
              {"idle", "attack", 0.12},
              {"attack", "idle", 0.8}},
    .targets = {obj_player_collision, obj_item_meat},
    .searchLength = stats::obj_npc_foxPolice.sight,
    .coneRange = stats::obj_npc_foxPolice.cone,
    .closeRange = stats::obj_npc_foxPolice.near,
    .gaze = hunter::Gaze::SweepUnseen,
    .gazeRate = stats::obj_npc_foxPolice.gaze,
    .eye = stats::obj_npc_foxPolice.eye,
    .rays = {stats::obj_npc_foxPolice.rays[0], stats::obj_npc_foxPolice.rays[1],
             stats::obj_npc_foxPolice.rays[2]},
    .viewLightY = -stats::obj_npc_foxPolice.light,
    .previousOrigin = true,
    .wanderX = stats::obj_npc_foxPolice.wanderX,
    .wanderY = stats::obj_npc_foxPolice.wanderY,
    .wanderSpeed = stats::obj_npc_foxPolice.walk,
    .chaseGrid = hunter::Grid::Walk,
    .chaseSpeed = stats::obj_npc_foxPolice.chase,
    .chaseTolX = hunter::kDefault,
    .chaseTolY = hunter::kDefault,
    .chaseAnimation = "run",
    .attackStopsMomentum = false,
    .chaseImageSpeed = 0,
};

}  // namespace npc_foxPolice_detail

HUNTER_COMMON_METHODS(obj_npc_foxPolice, npc_foxPolice_detail::kFoxPolice)

GAME_METHOD(obj_npc_foxPolice, Create, 0, state_attack)
{
    return hunter::StateAttack(self, npc_foxPolice_detail::kFoxPolice);
}

GAME_METHOD(obj_npc_foxPolice, Create, 0, audio_npc_anim_sounds)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    const Value x = self["x"_v];
    // Room y grows downwards, so subtracting the rise lifts the blow above the police's own
    // position. Just the attack branch uses x and y.
    const Value y = self["y"_v] - Value(blows::obj_npc_foxPolice.rise);
    // The names are tested in turn; an event with another name does nothing here.
    if (name == Value("event_footSteps"))
    {
        hunter::PlayOn(emitter, 40, sfx);
    }
    else if (name == Value("event_attack"))
    {
        hunter::FoxAttackEvent(self, text, emitter, 104, effect_foxPolice_slash,
                               blows::obj_npc_foxPolice.box, x, y);
    }
    else if (name == Value("event_scream"))
    {
        hunter::Scream(emitter);
    }
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_npc_foxPolice)

HUNTER_EVENTS(obj_npc_foxPolice, npc_foxPolice_detail::kFoxPolice)

GAME_EVENT(obj_npc_foxPolice, Destroy, 0)
{
    event_inherited();
    // Destroy runs on an ordinary instance_destroy, whatever led to it, but not when the room
    // ends. The meat takes the hunter's place and layer, and its object is also listed under
    // targets in kFoxPolice.
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_meat);
}

}  // namespace game
