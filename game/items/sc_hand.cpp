// sc_hand: interaction handles and automatic pickup (see sc_hand.h).
#include "game/items/sc_hand.h"

#include "game/items/sc_item.h"

namespace game
{

namespace sc_hand_detail
{

constexpr double kPromptZone = 2.2;  // times the hand's reach
constexpr double kPlainSize = 26;
constexpr double kPlainSelectedSize = 46;
constexpr double kPromptAlpha = 0.8;
constexpr double kContextSprite = 30;
constexpr double kContextSelectedScale = 1.2;
constexpr double kBlack = 0;
constexpr double kWhite = 16777215;

// Where the calling handle at (px, py) stands towards the player's hand.
struct Reach
{
    bool shown = false;     // within the prompt zone
    bool selected = false;  // within reach and the handle nearest the hand point
    bool used = false;      // selected, and the get-item key went down this frame
};

Reach HandleReach(Inst self, const Value& px, const Value& py)
{
    Reach r;
    if (!instance_exists(obj_player).truthy())
    {
        return r;
    }
    const Value d = point_distance(px, py, of(obj_player)["hand_origin_x"_v],
                                   of(obj_player)["hand_origin_y"_v]);
    const Value range = of(obj_player)["hand_range"_v];
    r.shown = d <= Value(kPromptZone) * range;
    if (r.shown && d <= range &&
        instance_nearest(of(obj_player)["hand_x"_v], of(obj_player)["hand_y"_v], obj_item_handle) ==
            self["id"_v])
    {
        r.selected = true;
        r.used = keyboard_check_pressed(global["input_getItem"_v]).truthy();
    }
    return r;
}

}  // namespace sc_hand_detail

GAME_SCRIPT(handle_create)
{
    const Value handle =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_handle", obj_item_handle);
    of(handle)["target_id"_v] = self["id"_v];
    of(handle)["target_x"_v] = args[1];
    of(handle)["target_y"_v] = args[2];
    of(handle)["is_contaxt"_v] = args[3].isUndefined() ? Value(false) : args[3];
    return handle;
}

GAME_SCRIPT(handle_get)
{
    if (instance_exists(args[0]).truthy())
    {
        return of(args[0])["handle_activate"_v];
    }
    return false;
}

GAME_SCRIPT(handle_draw_and_set)
{
    using namespace sc_hand_detail;
    const Value px = args[0];
    const Value py = args[1];
    const Reach r = HandleReach(self, px, py);
    if (r.shown)
    {
        const double size = r.selected ? kPlainSelectedSize : kPlainSize;
        draw_set_alpha(r.selected ? 1 : kPromptAlpha);
        draw_set_colour(kBlack);
        draw_circle(px, py, size / 2 + 4, false);
        draw_set_colour(kWhite);
        draw_circle(px, py, size / 2, false);
        draw_circle(px, py, size, true);
    }
    return r.used;
}

GAME_SCRIPT(handle_draw_and_set_contaxt)
{
    using namespace sc_hand_detail;
    const Value px = args[0];
    const Value py = args[1];
    const Reach r = HandleReach(self, px, py);
    if (r.shown)
    {
        const double scale = r.selected ? kContextSelectedScale : 1;
        draw_sprite_ext(kContextSprite, 0, px, py, scale, scale, 0, kWhite,
                        r.selected ? 1 : kPromptAlpha);
    }
    return r.used;
}

GAME_SCRIPT(handle_player_check)
{
    const Value inst = args[0];
    if (!instance_exists(inst).truthy() || !instance_exists(obj_player).truthy())
    {
        return false;
    }
    return point_distance(of(inst)["x"_v], of(inst)["y"_v], of(obj_player)["hand_origin_x"_v],
                          of(obj_player)["hand_origin_y"_v]) <= of(obj_player)["hand_range"_v];
}

GAME_SCRIPT(item_auto_get)
{
    if (!instance_exists(obj_player).truthy())
    {
        return undefined;
    }
    const Value d = point_distance(self["x"_v], self["y"_v], of(obj_player)["hand_origin_x"_v],
                                   of(obj_player)["hand_origin_y"_v]);
    if (!(d <= of(obj_player)["hand_range"_v]) ||
        !keyboard_check(global["input_getItem"_v]).truthy())
    {
        return undefined;
    }
    const int n = ds_list_size(global["item_list"_v]).toInt();
    for (int i = 0; i < n; ++i)
    {
        const Value name = inven_item_get_name(i);
        if (asset_get_index(name) == self["object_index"_v] || name == Value("noone"))
        {
            instance_destroy();
            break;
        }
    }
    return undefined;
}

// The file binds its scripts in the order of the table of the game.
GAME_SCRIPT_FILE(sc_hand)
{
    GAME_BIND(handle_create);
    GAME_BIND(handle_get);
    GAME_BIND(handle_draw_and_set);
    GAME_BIND(handle_draw_and_set_contaxt);
    GAME_BIND(handle_player_check);
    GAME_BIND(item_auto_get);
}

}  // namespace game
