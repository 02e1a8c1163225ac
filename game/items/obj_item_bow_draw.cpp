// obj_item_bow_draw: the rabbit archer's bow. Its owner (target_id) keeps it at its body and
// writes reload (draw the bow; never cleared) and fire (shoot; cleared by the bow's next Step);
// the bow plays "idle", "reload", "attack_ready" and "attack" on its skeleton, moved on by the
// skeleton's "event_state" events ("reload" to the ready pose, "attack_finished" back to idle).
// It makes no projectile and is no inventory item; it goes once its owner is gone.
#include "game/core/Game.h"

namespace game
{

// Reads one skeleton event into anim_event_state.
GAME_METHOD(obj_item_bow_draw, Create, 0, bow_anim_set)
{
    const Value data = self["event_data"_v];
    const Value name = ds_map_find_value(data, "name");
    const Value state = ds_map_find_value(data, "string");
    if (name == Value("event_state") &&
        (state == Value("reload") || state == Value("fire") || state == Value("attack_finished")))
    {
        self["anim_event_state"_v] = state;
    }
    return undefined;
}

GAME_INHERITED_PRECREATE(obj_item_bow_draw)

GAME_EVENT(obj_item_bow_draw, Create, 0)
{
    self["target_id"_v] = self["id"_v];
    skeleton_animation_set("idle");
    self["fire"_v] = false;
    self["reload"_v] = false;
    self["anim_event_state"_v] = "noone";
    self["bow_anim_set"_v] =
        MakeMethod(GAME_METHOD_FN(obj_item_bow_draw, Create, 0, bow_anim_set), self);
}

GAME_EVENT(obj_item_bow_draw, Step, 0)
{
    // The animation as this Step found it: what later lines set does not count.
    const Value playing = skeleton_animation_get();
    if (self["reload"_v] == Value(true) && playing == Value("idle"))
    {
        skeleton_animation_set("reload");
    }
    const Value state = self["anim_event_state"_v];
    if (state == Value("reload"))
    {
        skeleton_animation_set("attack_ready");
    }
    else if (state == Value("attack_finished"))
    {
        skeleton_animation_set("idle");
    }
    if (self["fire"_v] == Value(true))
    {
        if (playing == Value("attack_ready"))
        {
            skeleton_animation_set("attack");
        }
        self["fire"_v] = false;
    }
    if (self["anim_event_state"_v] != Value("noone"))
    {
        self["anim_event_state"_v] = "noone";
    }
    if (!instance_exists(self["target_id"_v]).truthy())
    {
        instance_destroy();
    }
}

GAME_EVENT(obj_item_bow_draw, Other, 59)
{
    call_method(self["bow_anim_set"_v]);
}

}  // namespace game
