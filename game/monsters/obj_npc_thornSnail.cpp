// obj_npc_thornSnail: the first of the jumping monsters. At the end of each pass of its
// animation it picks the nearest cat guard, fish or player, crawls towards it between 300 and
// 900 pixels and leaps at it within 300; every landing slams a box that hurts everyone near.
// Boxes of thorn snails never hurt it. It has 5 hit points and leaves its shell.
#include "game/core/Creatures.h"
#include "game/monsters/Hunter.h"
#include "game/monsters/Jumper.h"

namespace game
{

namespace npc_thornSnail_detail
{

const jumper::Config kSnail{
    .hunt = jumper::Hunt::Prey,
    .stats = stats::obj_npc_thornSnail,
    .landing = blows::obj_npc_thornSnail,
    .leap = "attack",
    .hurtTarget = "all",
    .spareOwnBoxes = true,
    .landSound = 36,
    .landEffect = obj_effect_fleshMonster_small_attack,
    .flash = 1,
    .shadowX = 1.5,
    .shadowY = 1,
};

}  // namespace npc_thornSnail_detail

GAME_METHOD(obj_npc_thornSnail, Create, 0, audio_npc_anim_sounds)
{
    jumper::AnimSounds(self, npc_thornSnail_detail::kSnail, args[0]);
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_npc_thornSnail)

GAME_EVENT(obj_npc_thornSnail, Create, 0)
{
    event_inherited();
    jumper::Create(self, npc_thornSnail_detail::kSnail,
                   GAME_METHOD_FN(obj_npc_thornSnail, Create, 0, audio_npc_anim_sounds));
    self["to_target_angle"_v] = 0;
    self["to_target_dist"_v] = 9999;
}

GAME_EVENT(obj_npc_thornSnail, Step, 0)
{
    jumper::Step(self, npc_thornSnail_detail::kSnail);
}

// The prey: the nearest of each kind in turn, a later kind only when strictly nearer.
GAME_EVENT(obj_npc_thornSnail, Other, 7)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    self["to_target_dist"_v] = 9999;
    for (const Obj kind : {obj_npc_catGuard, obj_npc_fish, obj_player})
    {
        if (!instance_exists(kind).truthy())
        {
            continue;
        }
        const Value prey = instance_nearest(x, y, kind);
        const Value d = point_distance(x, y, of(prey)["x"_v], of(prey)["y"_v]);
        if (d < self["to_target_dist"_v].get())
        {
            self["to_target_dist"_v] = d;
            self["to_target_angle"_v] = point_direction(x, y, of(prey)["x"_v], of(prey)["y"_v]);
        }
    }
    const Value d = self["to_target_dist"_v];
    bool engaged = false;
    if (d <= Value(stats::obj_npc_thornSnail.near) && d > Value(stats::obj_npc_thornSnail.strike))
    {
        hunter::Animate("run");
        engaged = true;
    }
    if (d <= Value(stats::obj_npc_thornSnail.strike))
    {
        if (self["attack_start"_v] == Value(true))
        {
            hunter::Animate("attack");
        }
        engaged = true;
    }
    if (!engaged)
    {
        hunter::Animate("idle");
    }
}

GAME_EVENT(obj_npc_thornSnail, Other, 58)
{
    jumper::TrackBody(self);
}

GAME_EVENT(obj_npc_thornSnail, Other, 59)
{
    call_method(self["audio_npc_anim_sounds"_v], self["sfx_emitter"_v]);
}

GAME_EVENT(obj_npc_thornSnail, Draw, 0)
{
    jumper::Draw(self, npc_thornSnail_detail::kSnail);
}

GAME_EVENT(obj_npc_thornSnail, Destroy, 0)
{
    event_inherited();
    instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_item_thornSnailShell);
}

GAME_EVENT(obj_npc_thornSnail, CleanUp, 0)
{
    jumper::CleanUp(self);
}

}  // namespace game
