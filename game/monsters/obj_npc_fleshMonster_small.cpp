// obj_npc_fleshMonster_small: the small flesh monster, a jumping monster that leaps at the player
// within its detect_range (900 pixels by default) and slams a box aimed at the player on every
// landing. Player weapons hurt it; it has 2 hit points and leaves a piece of meat.
#include "game/core/Creatures.h"
#include "game/monsters/Jumper.h"

namespace game
{

namespace npc_fleshMonster_small_detail
{

const jumper::Config kSmall{
    .hunt = jumper::Hunt::Player,
    .stats = stats::obj_npc_fleshMonster_small,
    .landing = blows::obj_npc_fleshMonster_small,
    .leap = "jump",
    .hurtTarget = "enemy",
    .spareOwnBoxes = false,
    .landSound = 115,
    .landEffect = obj_effect_fleshMonster_small_attack,
    .flash = 1,
    .shadowX = 1.5,
    .shadowY = 1,
};

}  // namespace npc_fleshMonster_small_detail

GAME_METHOD(obj_npc_fleshMonster_small, Create, 0, audio_npc_anim_sounds)
{
    jumper::AnimSounds(self, npc_fleshMonster_small_detail::kSmall, args[0]);
    return undefined;
}

GAME_EVENT(obj_npc_fleshMonster_small, PreCreate, 0)
{
    event_inherited();
    self["detect_range"_v] = stats::obj_npc_fleshMonster_small.near;
}

GAME_EVENT(obj_npc_fleshMonster_small, Create, 0)
{
    event_inherited();
    jumper::Create(self, npc_fleshMonster_small_detail::kSmall,
                   GAME_METHOD_FN(obj_npc_fleshMonster_small, Create, 0, audio_npc_anim_sounds));
}

GAME_EVENT(obj_npc_fleshMonster_small, Step, 0)
{
    jumper::Step(self, npc_fleshMonster_small_detail::kSmall);
}

GAME_EVENT(obj_npc_fleshMonster_small, Other, 58)
{
    jumper::TrackBody(self);
}

GAME_EVENT(obj_npc_fleshMonster_small, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

GAME_EVENT(obj_npc_fleshMonster_small, Draw, 0)
{
    jumper::Draw(self, npc_fleshMonster_small_detail::kSmall);
}

GAME_EVENT(obj_npc_fleshMonster_small, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_meat);
}

GAME_EVENT(obj_npc_fleshMonster_small, CleanUp, 0)
{
    jumper::CleanUp(self);
}

}  // namespace game
