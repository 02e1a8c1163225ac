// obj_npc_rabbitWalker: the monster a rabbit villager killed late at night leaves behind. A hunter
// with 2 hit points whose gaze follows its walk, drawn to carrots and meat as well as the player,
// chasing at a fixed speed on the walking grid and biting with its mouth; its death drops meat
// and counts a killed rabbit.
#include "game/core/Creatures.h"
#include "game/monsters/Hunter.h"

namespace game
{

namespace npc_rabbitWalker_detail
{

// Designated initialisers must keep the order in which hunter::Config declares its members.
// Members not named here, such as wanderGrid, goalGrid and chaseRange, keep that struct's
// defaults. viewLightY is negated because y grows downward in a room, so a positive height becomes
// an offset above the origin.
const hunter::Config kRabbitWalker{
    .musicTracker = false,
    .hp = stats::obj_npc_rabbitWalker.hp,
    .hurt = stats::obj_npc_rabbitWalker.hit,
    .mainLight = obj_npc_rabbitWalker_light,
    .bodyLight = stats::obj_npc_rabbitWalker.bodyLight,
    .viewLight = obj_npc_rabbitWalker_light,
    .viewScale = 3,
    .mixes = {{"idle", "run", 0.5}, {"run", "idle", 0.5}},
    .targets = {obj_player_collision, obj_item_carrot, obj_item_meat},
    .searchLength = stats::obj_npc_rabbitWalker.sight,
    .coneRange = stats::obj_npc_rabbitWalker.cone,
    .closeRange = stats::obj_npc_rabbitWalker.near,
    .gaze = hunter::Gaze::Ease,
    .gazeRate = stats::obj_npc_rabbitWalker.gaze,
    .eye = stats::obj_npc_rabbitWalker.eye,
    .rays = {stats::obj_npc_rabbitWalker.rays[0], stats::obj_npc_rabbitWalker.rays[1],
             stats::obj_npc_rabbitWalker.rays[2]},
    .viewLightY = -stats::obj_npc_rabbitWalker.light,
    .viewLightGuarded = true,
    .wanderX = stats::obj_npc_rabbitWalker.wanderX,
    .wanderY = stats::obj_npc_rabbitWalker.wanderY,
    .wanderSpeed = stats::obj_npc_rabbitWalker.walk,
    .chaseGrid = hunter::Grid::Walk,
    .chaseSpeed = stats::obj_npc_rabbitWalker.chase,
    .chaseScaled = false,
    .chaseTolX = hunter::kDefault,
    .chaseTolY = hunter::kDefault,
    .chaseAnimation = "run",
    .attackStopsMomentum = false,
    .chaseImageSpeed = 0,
    .lightGuarded = true,
};

}  // namespace npc_rabbitWalker_detail

// The common methods, the attack and the events must all be given this same table, or they would
// work from different values.
HUNTER_COMMON_METHODS(obj_npc_rabbitWalker, npc_rabbitWalker_detail::kRabbitWalker)

GAME_METHOD(obj_npc_rabbitWalker, Create, 0, state_attack)
{
    return hunter::StateAttack(self, npc_rabbitWalker_detail::kRabbitWalker);
}

// More than sound hangs on this handler: the animation's event keys place the bite and set
// attack_end. Renaming event_mouth or its strings in the skeleton would leave the bite without its
// hit box.
GAME_METHOD(obj_npc_rabbitWalker, Create, 0, audio_npc_anim_sounds)
{
    const auto [emitter, name, text, sfx] = hunter::ReadSoundEvent(args);
    if (name == Value("event_footSteps"))
    {
        // The event's integer is a loudness in fifths: 5 plays at the full effects volume, 2 at
        // 0.4 of it.
        const Value gain = hunter::EventField("integer") / Value(5) * sfx;
        hunter::PlayOn(emitter, text == Value("jump") ? 40 : 23, gain);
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
            // Subtracting the rise lifts the bite above the origin. x gets no offset, so the box
            // appears in the same place whichever way the walker faces.
            const Value y = self["y"_v] - Value(blows::obj_npc_rabbitWalker.rise);
            instance_create_layer(x, y, "Instances_light", obj_effect_rabbitMonster_bite);
            instance_create_layer(x, y, self["layer"_v], blows::obj_npc_rabbitWalker.box);
            hunter::PlayOn(emitter, 141, sfx);
        }
        else if (text == Value("end"))
        {
            self["attack_end"_v] = true;
        }
    }
    else if (name == Value("event_scream"))
    {
        hunter::Scream(emitter);
    }
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_npc_rabbitWalker)

HUNTER_EVENTS(obj_npc_rabbitWalker, npc_rabbitWalker_detail::kRabbitWalker)

GAME_EVENT(obj_npc_rabbitWalker, Destroy, 0)
{
    event_inherited();
    // Meat is among this class's own targets, so the piece dropped here can draw other walkers to
    // the spot.
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_meat);
    // GameMaker runs Destroy when an instance is destroyed but not when its room ends, so leaving
    // the room adds nothing to the count.
    global["rabbitKillCount"_v] += 1;
}

}  // namespace game
