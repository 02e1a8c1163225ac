// sc_hand: the interaction handles (see sc_hand.h).
#include "game/items/sc_hand.h"

namespace game
{

namespace sc_hand_detail
{

constexpr double kPromptZone = 2.2;  // times the reach
constexpr double kWhite = 16777215;
constexpr double kContextSprite = 30;

// Where the calling handle stands to the player's hand: within the prompt zone, and selected
// (within reach and the handle nearest to the hand). Nothing without a player.
struct HandleReach
{
    bool shown = false;
    bool selected = false;
};

// Distance is measured from the hand's origin to (px, py), while the nearest handle is sought from
// hand_x and hand_y, a separate pair of fields. With a hand_range of 100, a handle at 150 is shown
// but not selected, and one at 230 is neither.
HandleReach Reach(Inst handle, const Value& px, const Value& py)
{
    HandleReach reach;
    if (!instance_exists(obj_player).truthy())
    {
        return reach;
    }
    const Value range = of(obj_player)["hand_range"_v];
    const Value d = point_distance(px, py, of(obj_player)["hand_origin_x"_v],
                                   of(obj_player)["hand_origin_y"_v]);
    reach.shown = d <= Value(kPromptZone) * range;
    // instance_nearest yields a single handle, so where several prompts overlap one key press does
    // not use them all.
    reach.selected = reach.shown && d <= range &&
                     instance_nearest(of(obj_player)["hand_x"_v], of(obj_player)["hand_y"_v],
                                      obj_item_handle) == Value(handle["id"_v]);
    return reach;
}

// True only in the step in which the key goes down, so holding it does not use one handle after
// another.
bool Pressed()
{
    return keyboard_check_pressed(global["input_getItem"_v]).truthy();
}

}  // namespace sc_hand_detail

GAME_SCRIPT(handle_create)
{
    const Value handle =
        instance_create_layer(self["x"_v], self["y"_v], "Instances_handle", obj_item_handle);
    // The handle's own Create has just set target_id to itself and the offsets to 0, so the real
    // values have to be written after it. The handle starts at the caller's position and moves to
    // its offset in its next Step.
    of(handle)["target_id"_v] = self["id"_v];
    of(handle)["target_x"_v] = args[1];
    of(handle)["target_y"_v] = args[2];
    of(handle)["is_contaxt"_v] = args[3].isUndefined() ? Value(false) : args[3];
    return handle;
}

// Reads what the handle's latest Draw stored and does not test the key itself. A handle that is
// already gone counts as not used.
GAME_SCRIPT(handle_get)
{
    const Value handle = args[0];
    if (instance_exists(handle).truthy())
    {
        return of(handle)["handle_activate"_v];
    }
    return false;
}

GAME_SCRIPT(handle_draw_and_set)
{
    using namespace sc_hand_detail;
    const Value px = args[0];
    const Value py = args[1];
    // The outer ring's radius: 26 gives a white disc of radius 13 on a black one of 17; when
    // selected, 46 gives 23 and 27.
    double size = 26;
    bool result = false;
    const HandleReach reach = Reach(self, px, py);
    if (reach.shown)
    {
        draw_set_alpha(0.8);
        if (reach.selected)
        {
            size = 46;
            draw_set_alpha(1);
            result = Pressed();
        }
        draw_set_colour(0);
        draw_circle(px, py, size / 2 + 4, false);
        draw_set_colour(kWhite);
        draw_circle(px, py, size / 2, false);
        draw_circle(px, py, size, true);
    }
    return result;
}

// Follows the same rules as handle_draw_and_set but draws a sprite for the prompt; the handle's
// Draw picks between the two by is_contaxt.
GAME_SCRIPT(handle_draw_and_set_contaxt)
{
    using namespace sc_hand_detail;
    const Value px = args[0];
    const Value py = args[1];
    double scale = 1;
    double alpha = 0.8;
    bool result = false;
    const HandleReach reach = Reach(self, px, py);
    if (reach.shown)
    {
        if (reach.selected)
        {
            scale = 1.2;
            alpha = 1;
            result = Pressed();
        }
        draw_sprite_ext(kContextSprite, 0, px, py, scale, scale, 0, kWhite, alpha);
    }
    return result;
}

// A plain range test from the instance's own position: it looks at neither the key nor which
// instance is nearest, so several can pass at once.
GAME_SCRIPT(handle_player_check)
{
    const Value inst = args[0];
    if (!instance_exists(inst).truthy() || !instance_exists(obj_player).truthy())
    {
        return false;
    }
    return point_distance(of(inst)["x"_v], of(inst)["y"_v], of(obj_player)["hand_origin_x"_v],
                          of(obj_player)["hand_origin_y"_v]) <=
           of(obj_player)["hand_range"_v].get();
}

GAME_SCRIPT_FILE(sc_hand)
{
    GAME_BIND(handle_create);
    GAME_BIND(handle_get);
    GAME_BIND(handle_draw_and_set);
    GAME_BIND(handle_draw_and_set_contaxt);
    GAME_BIND(handle_player_check);
}

}  // namespace game
