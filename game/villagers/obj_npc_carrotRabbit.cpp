// obj_npc_carrotRabbit: the quest rabbit. It stands, asks for one carrot and pays for it with a
// key, which moves its story on from "giveQuest" to "giveQuest_eatCarrot"; its box closes once the
// player is 500 px away. Killed before the trade it drops the key itself; its death counts as a
// rabbit kill and earns the carrot-rabbit-slayer achievement.
#include "game/core/Creatures.h"
#include "game/dialogue/sc_gui.h"
#include "game/framework/sc_animcurve.h"
#include "game/framework/sc_hp_system.h"
#include "game/items/sc_hand.h"
#include "game/monsters/Creature.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

namespace npc_carrotRabbit_detail
{

// Its Create gives it the quest, whatever a room's entry set; once paid it moves on.
constexpr const char* kQuestKey = "giveQuest";
constexpr const char* kPaidKey = "giveQuest_eatCarrot";

// The body, mirrored towards the player, squashing along curve 5 (flash and jitter while hit).
void DrawStandingBody(Inst self)
{
    villager::DrawShadow(self, 2, 0.5);
    draw_self();
    if (self["hitFlash_alpha"_v] > Value(0))
    {
        shader_set(2);
        const Value dx = choose(-5, 0, 5);
        const Value dy = choose(-5, 0, 5);
        draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v] + dx,
                        self["y"_v] + dy, self["image_xscale"_v], self["image_yscale"_v],
                        self["image_angle"_v], self["hitFlash_color"_v], self["hitFlash_alpha"_v]);
        shader_reset();
    }
}

}  // namespace npc_carrotRabbit_detail

GAME_STORY_KEYS(obj_npc_carrotRabbit, {}, {npc_carrotRabbit_detail::kQuestKey},
                {{npc_carrotRabbit_detail::kQuestKey, npc_carrotRabbit_detail::kPaidKey}});

GAME_INHERITED_PRECREATE(obj_npc_carrotRabbit)

GAME_EVENT(obj_npc_carrotRabbit, Create, 0)
{
    event_inherited();
    hp_set(stats::obj_npc_carrotRabbit.hp, stats::obj_npc_carrotRabbit.hp);
    const Value bar =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_light", obj_gui_hpBar);
    self["hpBar_id"_v] = bar;
    of(bar)["target_id"_v] = self["id"_v];
    self["handle_id"_v] = handle_create(self["id"_v], 0, -200, true);
    animcurve_set_variable(0, 0.02);
    self["context_id"_v] = npc_carrotRabbit_detail::kQuestKey;
    self["input_item"_v] = obj_item_carrot;
}

GAME_EVENT(obj_npc_carrotRabbit, Step, 0)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    creature::TakeHits(self, stats::obj_npc_carrotRabbit.hit, "all");
    if (self["context_id"_v] == Value(npc_carrotRabbit_detail::kQuestKey))
    {
        if (villager::TradeIn(self, stats::obj_npc_carrotRabbit.trade, obj_item_carrot,
                              obj_item_key)
                .truthy())
        {
            self["context_id"_v] = npc_carrotRabbit_detail::kPaidKey;
            self["input_item"_v] = noone;
        }
        // Killed before it paid: it leaves the key itself (once paid, the key lies there already).
        if (self["hp"_v] <= Value(0) &&
            self["context_id"_v] == Value(npc_carrotRabbit_detail::kQuestKey))
        {
            instance_create_layer(x, y, self["layer"_v], obj_item_key);
        }
    }
    if (self["hitFlash_alpha"_v] == Value(1))
    {
        instance_create_layer(x, y - Value(150), self["layer"_v], obj_effect_npcBleed);
    }
    if (self["hp"_v] <= Value(0))
    {
        instance_destroy();
    }
    const Value box =
        self["context_inst_id"_v].exists() ? self["context_inst_id"_v].get() : Value(noone);
    if (box != Value(noone) && instance_exists(box).truthy() &&
        instance_exists(obj_player).truthy() &&
        point_distance(x, y, of(obj_player)["x"_v], of(obj_player)["y"_v]) >= Value(500))
    {
        instance_destroy(box);
    }
}

GAME_EVENT(obj_npc_carrotRabbit, Draw, 0)
{
    npc_carrotRabbit_detail::DrawStandingBody(self);
    if (handle_get(self["handle_id"_v]).truthy() && !instance_exists(obj_gui_textBox).truthy() &&
        global["contextBox_counter"_v] <= Value(0))
    {
        gui_contextBox_create(self["context_id"_v], false);
        gui_contextBox_destroyFar();
    }
    villager::DrawSquashAndWish(self);
}

GAME_EVENT(obj_npc_carrotRabbit, Destroy, 0)
{
    event_inherited();
    // Only a kill counts: nothing else destroys the quest rabbit in the game.
    if (self["hp"_v] <= Value(0))
    {
        global["rabbitKillCount"_v] += 1;
        global["achievement_carrotRabbitSlayer"_v] = true;
    }
}

}  // namespace game
