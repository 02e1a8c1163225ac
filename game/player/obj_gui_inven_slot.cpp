// obj_gui_inven_slot: one slot of the inventory bar, made by the bar builder, which sets the slot
// it shows (slot_index). Every GUI frame it eases its scale an eighth of the way to 1 when its
// slot is the selected one (inven_index) and to 0.8 otherwise, draws its frame (bright when
// selected, dark grey otherwise), the held item's sprite fitted into 140 x 140 pixels and the
// count in white over a black shadow, and selects its slot when the left button is pressed over
// it while the slot holds an item. While a dialogue box is open it only eases. A slot whose name
// is no item's counts as free.
#include "game/core/Game.h"
#include "game/items/sc_item.h"

namespace game
{

namespace obj_gui_inven_slot_detail
{

constexpr double kFrameSprite = 151;
constexpr double kFreeSprite = 52;
constexpr double kDarkGrey = 4210752;
constexpr double kWhite = 16777215;
constexpr double kBlack = 0;
constexpr double kAlpha = 0.8;
constexpr double kSelectedAlpha = 0.95;
constexpr double kScale = 0.8;
constexpr double kSelectedScale = 1;
constexpr double kEase = 8;
// The icon box: a sprite wider or higher than this shrinks to fit.
constexpr double kIconBox = 140;
// The count's place from the widget's position, at scale 1, and its shadow's drop.
constexpr double kCountX = 40;
constexpr double kCountY = 65;
constexpr double kShadowDrop = 5;
constexpr double kAlignCentre = 1;
constexpr double kAlignMiddle = 1;
constexpr double kMouse = 0;
constexpr double kLeftButton = 1;

// The scale that fits the sprite into the icon box, each axis that exceeds it in turn.
Value IconScale(const Value& sprite)
{
    Value scale = 1;
    const Value w = sprite_get_width(sprite) / Value(kIconBox);
    const Value h = sprite_get_height(sprite) / Value(kIconBox);
    if (w > Value(1))
    {
        scale = scale / w;
    }
    if (h > Value(1))
    {
        scale = scale / h;
    }
    return scale;
}

}  // namespace obj_gui_inven_slot_detail

GAME_INHERITED_PRECREATE(obj_gui_inven_slot)

GAME_EVENT(obj_gui_inven_slot, Create, 0)
{
    self["slot_index"_v] = 0;
    self["now_slot_scale"_v] = 0;
    self["target_slot_scale"_v] = 1;
}

// Nothing is drawn in the room.
GAME_EVENT(obj_gui_inven_slot, Draw, 0)
{}

GAME_EVENT(obj_gui_inven_slot, Draw, 64)
{
    namespace is = obj_gui_inven_slot_detail;
    const Value name = inven_item_get_name(self["slot_index"_v]);
    Value colour = is::kDarkGrey;
    Value alpha = is::kAlpha;
    self["target_slot_scale"_v] = is::kScale;
    if (self["slot_index"_v] == global["inven_index"_v])
    {
        colour = is::kWhite;
        alpha = is::kSelectedAlpha;
        self["target_slot_scale"_v] = is::kSelectedScale;
    }
    self["now_slot_scale"_v] +=
        (self["target_slot_scale"_v] - self["now_slot_scale"_v]) / Value(is::kEase);
    if (instance_exists(obj_gui_textBox).truthy())
    {
        return;
    }

    const Value x = self["x"_v];
    const Value y = self["y"_v];
    const Value scale = self["now_slot_scale"_v];
    draw_sprite_ext(is::kFrameSprite, 0, x, y, scale, scale, 0, colour, alpha);
    // A name that is no item's (a damaged or edited save) shows as a free slot.
    const bool free = !IsItemName(name);
    if (!free)
    {
        self["sprite_index"_v] = object_get_sprite(asset_get_index(name));
        const Value sprite = self["sprite_index"_v];
        const Value icon = is::IconScale(sprite) * scale;
        draw_sprite_ext(sprite, 0, x, y, icon, icon, 0, colour, 1);
        const Value count = string(inven_item_get_numb(name));
        draw_set_halign(is::kAlignCentre);
        draw_set_valign(is::kAlignMiddle);
        draw_set_font(global["font_text"_v]);
        draw_set_alpha(1);
        const Value tx = x + Value(is::kCountX) * scale;
        const Value ty = y + Value(is::kCountY) * scale;
        draw_set_colour(is::kBlack);
        draw_text_transformed(tx, ty, count, scale, scale, 0);
        draw_set_colour(is::kWhite);
        draw_text_transformed(tx, ty - Value(is::kShadowDrop), count, scale, scale, 0);
    }
    else
    {
        self["sprite_index"_v] = is::kFreeSprite;
    }

    // A press over the widget's own mask selects its slot, unless the slot is free.
    if (position_meeting(device_mouse_x_to_gui(is::kMouse), device_mouse_y_to_gui(is::kMouse),
                         self["id"_v])
            .truthy() &&
        device_mouse_check_button_pressed(is::kMouse, is::kLeftButton).truthy() && !free)
    {
        global["inven_index"_v] = self["slot_index"_v];
    }
}

}  // namespace game
