// obj_npc_leafHider: the leaf creature, which gives the player one thing and vanishes in a burst
// of leaves. Hiding ("hide"), it drops its items (one hammer by default) when the player touches
// it; showing itself ("idle"), it talks, and once its box has closed it leaves the dash upgrade
// (for "give_rabbitFoot", none once the player has it) or a key (for "advice").
#include "game/core/Creatures.h"
#include "game/dialogue/sc_gui.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/sc_hand.h"
#include "game/villagers/RabbitVillager.h"

#include <cmath>

namespace game
{

namespace npc_leafHider_detail
{

// Its key until a room gives another; a room may give it "advice", after which it leaves a key.
constexpr const char* kStoryKey = "give_rabbitFoot";
constexpr const char* kAdviceKey = "advice";

// Leaves and a gift at 100 px above it, in place of the creature.
void Vanish(Inst self, Obj gift, bool withGift)
{
    instance_destroy();
    instance_create_layer(self["x"_v], self["y"_v] - Value(150), self["layer"_v],
                          obj_effect_leafHider_leaf);
    if (withGift)
    {
        instance_create_layer(self["x"_v], self["y"_v] - Value(100), self["layer"_v], gift);
    }
}

bool BoxClosed(Inst self)
{
    const Value box = self["context_box_id"_v];
    return box != Value(noone) && !instance_exists(box).truthy();
}

}  // namespace npc_leafHider_detail

GAME_STORY_KEYS(obj_npc_leafHider, {{"context_id"_v, npc_leafHider_detail::kStoryKey}});

GAME_EVENT(obj_npc_leafHider, PreCreate, 0)
{
    event_inherited();
    self["anim_id"_v] = "hide";
    self["item_index"_v] = obj_item_hammer;
    self["item_numb"_v] = 1;
    self["context_id"_v] = npc_leafHider_detail::kStoryKey;
}

GAME_EVENT(obj_npc_leafHider, Create, 0)
{
    event_inherited();
    skeleton_animation_set(self["anim_id"_v]);
    hp_set(stats::obj_npc_leafHider.hp, stats::obj_npc_leafHider.hp);
    const Value bar =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_gui_hpBar);
    self["hpBar_id"_v] = bar;
    of(bar)["target_id"_v] = self["id"_v];
    self["handle_id"_v] = handle_create(self["id"_v], 0, -100, true);
    self["context_box_id"_v] = noone;
}

GAME_EVENT(obj_npc_leafHider, Step, 0)
{
    if (self["anim_id"_v] != Value("hide") || !instance_exists(obj_player).truthy() ||
        !place_meeting(self["x"_v], self["y"_v], obj_player).truthy())
    {
        return;
    }
    const double count = std::trunc(self["item_numb"_v].get().real());
    for (double i = 0; i < count; ++i)
    {
        instance_create_layer(self["x"_v] + irandom_range(-15, 15),
                              self["y"_v] + irandom_range(-15, 15), self["layer"_v],
                              self["item_index"_v]);
    }
    instance_create_layer(self["x"_v], self["y"_v] - Value(150), self["layer"_v],
                          obj_effect_leafHider_leaf);
    instance_destroy();
}

GAME_EVENT(obj_npc_leafHider, Draw, 0)
{
    villager::DrawShadow(self, 2, 0.5);
    event_inherited();
    if (instance_exists(obj_player).truthy())
    {
        self["image_xscale"_v] = self["x"_v] - of(obj_player)["x"_v] >= Value(0) ? -1 : 1;
    }
    if (self["anim_id"_v] != Value("idle"))
    {
        return;
    }
    const bool rabbitFoot = self["context_id"_v] == Value(npc_leafHider_detail::kStoryKey);
    if (rabbitFoot && global["jump_level"_v] > Value(0))
    {
        instance_destroy();
    }
    if (handle_get(self["handle_id"_v]).truthy() && !instance_exists(obj_gui_textBox).truthy() &&
        global["contextBox_counter"_v] <= Value(0))
    {
        self["context_box_id"_v] = gui_contextBox_create(self["context_id"_v], false);
    }
    if (rabbitFoot && npc_leafHider_detail::BoxClosed(self))
    {
        npc_leafHider_detail::Vanish(self, obj_item_rabbitFoot, global["jump_level"_v] <= Value(0));
    }
    if (self["context_id"_v] == Value(npc_leafHider_detail::kAdviceKey) &&
        npc_leafHider_detail::BoxClosed(self))
    {
        npc_leafHider_detail::Vanish(self, obj_item_key, true);
    }
}

GAME_EVENT(obj_npc_leafHider, Destroy, 0)
{}

GAME_INHERITED_PRECREATE(obj_npc_humanVill_leafHider)

GAME_EVENT(obj_npc_humanVill_leafHider, Create, 0)
{
    event_inherited();
    skeleton_animation_set("idle");
}

}  // namespace game
