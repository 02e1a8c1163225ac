// obj_npc_autoSeller: the vending villager. It stands, asks for its item (a carrot) in a bubble
// and shows the item it gives (a key); each one dropped into its trade area becomes the other, up
// to its limit (5), after which it takes nothing and stands dark grey. Every change of its
// `activate` swaps what it takes and gives, with the limit restored but the count kept.
#include "game/framework/sc_animcurve.h"
#include "game/items/sc_npc_change_item.h"
#include "game/villagers/RabbitVillager.h"

namespace game
{

namespace npc_autoSeller_detail
{

constexpr double kUsedUpBlend = 4210752;

}  // namespace npc_autoSeller_detail

VILLAGER_TRADE_METHOD(obj_npc_autoSeller, autoSeller_change_item)

GAME_EVENT(obj_npc_autoSeller, PreCreate, 0)
{
    event_inherited();
    self["input_item"_v] = obj_item_carrot;
    self["return_item"_v] = obj_item_key;
    self["item_change_limit"_v] = 5;
}

GAME_EVENT(obj_npc_autoSeller, Create, 0)
{
    event_inherited();
    self["item_changed_numb"_v] = 0;
    self["item_change_limit_origin"_v] = self["item_change_limit"_v];
    animcurve_set_variable(0, 0.02);
    self["autoSeller_change_item"_v] =
        MakeMethod(VILLAGER_METHOD_ROW(obj_npc_autoSeller, autoSeller_change_item), self);
    self["activate"_v] = false;
    self["change_triger"_v] = !self["activate"_v].get().truthy() ? 1 : 0;
}

GAME_EVENT(obj_npc_autoSeller, Step, 0)
{
    call_method(self["autoSeller_change_item"_v]);
    if (self["change_triger"_v] == self["activate"_v])
    {
        const Value taken = self["input_item"_v];
        self["input_item"_v] = self["return_item"_v];
        self["return_item"_v] = taken;
        self["change_triger"_v] = !self["activate"_v].get().truthy() ? 1 : 0;
        self["item_change_limit"_v] = self["item_change_limit_origin"_v];
    }
    if (self["item_changed_numb"_v] >= self["item_change_limit"_v])
    {
        self["image_blend"_v] = npc_autoSeller_detail::kUsedUpBlend;
    }
}

GAME_EVENT(obj_npc_autoSeller, Draw, 0)
{
    villager::DrawShadow(self, 2, 0.5);
    draw_self();
    // The flash fields belong to a parent that gives them; a vending villager without one has none.
    if (self["hitFlash_alpha"_v].exists() && self["hitFlash_alpha"_v] > Value(0))
    {
        shader_set(2);
        const Value dy = choose(-5, 0, 5);
        const Value dx = choose(-5, 0, 5);
        draw_sprite_ext(self["sprite_index"_v], self["image_index"_v], self["x"_v] + dx,
                        self["y"_v] + dy, self["image_xscale"_v], self["image_yscale"_v],
                        self["image_angle"_v], self["hitFlash_color"_v], self["hitFlash_alpha"_v]);
        shader_reset();
    }
    villager::DrawSquashAndWish(self);
    villager::DrawOffer(self, 90, -110, false);
}

}  // namespace game
