// sc_npc_change_item: the item exchange and the request bubble (see sc_npc_change_item.h).
#include "game/items/sc_npc_change_item.h"

#include "game/dialogue/sc_gui.h"

namespace game
{

namespace sc_npc_change_item_detail
{

// Trades one lying item for another and draws a speech bubble asking for an item. The exchange
// finds an instance in a zone, marks it by setting its hp to 0 and puts the replacement where it
// was. The bubble draws with the height and scale stored on the calling instance and eases them
// afterwards, so each call shows the result of the one before.
constexpr double kBubbleSprite = 694;
constexpr double kIconBox = 110;
constexpr double kUnfold = 600;
constexpr double kDraw = 700;
constexpr double kEase = 900;
constexpr double kSunk = 50;
constexpr double kCountShift = 30;
constexpr double kShadowDrop = 15;
constexpr double kWhite = 16777215;
constexpr double kBlack = 0;

}  // namespace sc_npc_change_item_detail

GAME_SCRIPT(npc_change_item)
{
    const Value wanted = args[4];
    const Value given = args[5];
    // Both types are checked before the search because npc_get_item already marks what it finds; a
    // given type of noone would otherwise cost the item with nothing returned.
    if (wanted == Value(noone) || given == Value(noone))
    {
        return false;
    }
    const Value taken = npc_get_item(args[0], args[1], args[2], args[3], wanted);
    if (taken == Value(noone))
    {
        return false;
    }
    // Setting hp is a plain variable write, so the taken instance still exists here and its
    // position can be read.
    const Value x = of(taken)["x"_v];
    const Value y = of(taken)["y"_v];
    npc_return_item(x, y, given);
    instance_create_layer(x, y, self["layer"_v], obj_effect_itemChangeArrow);
    instance_create_layer(x, y, self["layer"_v], obj_effect_itemGet);
    return true;
}

GAME_SCRIPT(npc_get_item)
{
    const Value cx = args[0];
    const Value cy = args[1];
    // The zone is centred: a width of 200 reaches 100 to either side of cx.
    const Value hw = args[2] / Value(2);
    const Value hh = args[3] / Value(2);
    const Value found =
        collision_rectangle(cx - hw, cy - hh, cx + hw, cy + hh, args[4], true, true);
    if (found != Value(noone))
    {
        of(found)["hp"_v] = 0;
    }
    return found;
}

GAME_SCRIPT(npc_return_item)
{
    instance_create_layer(args[0], args[1], self["layer"_v], args[2]);
    return undefined;
}

GAME_SCRIPT(npc_item_draw)
{
    using namespace sc_npc_change_item_detail;
    if (!variable_instance_exists(self["id"_v], "bubble_draw_y_add").truthy())
    {
        self["bubble_draw_y_add"_v] = 0;
        self["bubble_draw_scale_add"_v] = 0;
    }
    Value targetY = kSunk;
    Value targetScale = 0;
    const Value wanted = args[4];
    if (!instance_exists(obj_player).truthy() || wanted == Value(noone))
    {
        return undefined;
    }
    const Value d = point_distance(args[0], args[1], of(obj_player)["x"_v], of(obj_player)["y"_v]);
    if (d <= Value(kUnfold))
    {
        targetY = 0;
        targetScale = 1;
    }
    if (d <= Value(kDraw))
    {
        Value ax = args[2];
        const Value ay = args[3] + self["bubble_draw_y_add"_v];
        const Value u = self["bubble_draw_scale_add"_v];
        const Value k = gui_icon_rescale(kBubbleSprite, kIconBox, kIconBox);
        // u is both the vertical scale and the alpha: 0 on the first call, then 0.25 and 0.4375
        // with the player near.
        draw_sprite_ext(kBubbleSprite, 0, ax, ay, 1, u, 0, kWhite, u);
        const Value icon = object_get_sprite(wanted);
        if (args[5] > Value(1))
        {
            draw_set_font(global["font_text"_v]);
            draw_set_valign(1);
            draw_set_halign(0);
            draw_set_colour(kBlack);
            draw_set_alpha(u);
            draw_text_transformed(ax, ay, Value(" x") + string(args[5] - args[6]), 1, u, 0);
            // Moved only after the bubble and the text are drawn, so just the icon and its shadow
            // shift left.
            ax -= Value(kCountShift);
        }
        draw_sprite_ext(icon, 0, ax, ay + Value(kShadowDrop), k, k * u, 0, kBlack, u / Value(2));
        draw_sprite_ext(icon, 0, ax, ay, k, k * u, 0, kWhite, u);
    }
    // Between 700 and 900 the bubble keeps folding unseen; beyond 900 the stored values freeze.
    if (d <= Value(kEase))
    {
        self["bubble_draw_y_add"_v] += (targetY - self["bubble_draw_y_add"_v]) / Value(4);
        self["bubble_draw_scale_add"_v] +=
            (targetScale - self["bubble_draw_scale_add"_v]) / Value(4);
    }
    return undefined;
}

// The file binds its scripts in the order of the table of the game.
GAME_SCRIPT_FILE(sc_npc_change_item)
{
    GAME_BIND(npc_change_item);
    GAME_BIND(npc_get_item);
    GAME_BIND(npc_return_item);
    GAME_BIND(npc_item_draw);
}

}  // namespace game
