// obj_npc_fleshMonster_big: the big flesh monster, the small one's larger kin: a wider hurt
// rectangle, heavier landings and 4 hit points, and at its death it bursts into three small ones
// flung out at 0, 120 and 240 degrees.
#include "game/core/Creatures.h"
#include "game/monsters/Jumper.h"

namespace game
{

namespace npc_fleshMonster_big_detail
{

// The sound method and the Create, Step and Draw events all pass this one configuration to jumper,
// so a change here reaches them together.
const jumper::Config kBig{
    .hunt = jumper::Hunt::Player,
    .stats = stats::obj_npc_fleshMonster_big,
    .landing = blows::obj_npc_fleshMonster_big,
    .leap = "jump",
    .hurtTarget = "enemy",
    .spareOwnBoxes = false,
    .landSound = 86,
    .landEffect = obj_effect_fleshMonster_big_attack,
    .flash = 2,
    .shadowX = 3,
    .shadowY = 2,
};

}  // namespace npc_fleshMonster_big_detail

// Runs from the animation event (Other 59) below, which passes sfx_emitter; it arrives here as
// args[0].
GAME_METHOD(obj_npc_fleshMonster_big, Create, 0, audio_npc_anim_sounds)
{
    jumper::AnimSounds(self, npc_fleshMonster_big_detail::kBig, args[0]);
    return undefined;
}

GAME_EVENT(obj_npc_fleshMonster_big, PreCreate, 0)
{
    event_inherited();
    // Set after event_inherited so that it replaces an inherited value, and in PreCreate so that
    // it stands before Create runs.
    self["detect_range"_v] = stats::obj_npc_fleshMonster_big.near;
}

GAME_EVENT(obj_npc_fleshMonster_big, Create, 0)
{
    event_inherited();
    jumper::Create(self, npc_fleshMonster_big_detail::kBig,
                   GAME_METHOD_FN(obj_npc_fleshMonster_big, Create, 0, audio_npc_anim_sounds));
}

GAME_EVENT(obj_npc_fleshMonster_big, Step, 0)
{
    jumper::Step(self, npc_fleshMonster_big_detail::kBig);
}

GAME_EVENT(obj_npc_fleshMonster_big, Other, 58)
{
    jumper::TrackBody(self);
}

GAME_EVENT(obj_npc_fleshMonster_big, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

GAME_EVENT(obj_npc_fleshMonster_big, Draw, 0)
{
    jumper::Draw(self, npc_fleshMonster_big_detail::kBig);
}

GAME_EVENT(obj_npc_fleshMonster_big, Destroy, 0)
{
    event_inherited();
    for (int i = 0; i < 3; ++i)
    {
        const Value small = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v],
                                                  obj_npc_fleshMonster_small);
        // Each small one's Create event has already run inside instance_create_layer, so these
        // three values override whatever it set. All three start on the same spot and only the
        // angle parts them.
        of(small)["move_angle"_v] = i * 120;
        of(small)["move_speed"_v] = stats::obj_npc_fleshMonster_small.flight;
        of(small)["move_friction"_v] = stats::obj_npc_fleshMonster_small.flightFriction;
    }
}

// Clean Up also runs when the room ends, where Destroy does not, so teardown here happens without
// releasing small ones.
GAME_EVENT(obj_npc_fleshMonster_big, CleanUp, 0)
{
    jumper::CleanUp(self);
}

}  // namespace game
