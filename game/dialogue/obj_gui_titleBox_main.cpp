// obj_gui_titleBox_main: the area-title banner that gui_titleBox_create puts up. A full-width
// strip fades in, a centre ornament opens, and the title is written twice its size with a drop
// shadow between two side ornaments; after timer_limit drawn frames everything closes and fades
// by a sixteenth per frame, and the banner removes itself once the ornament is shut. All of it,
// the timer too, runs in Draw GUI: a banner that is not drawn stands still.
#include "game/core/Game.h"

namespace game
{

namespace obj_gui_titleBox_main_detail
{

constexpr double kWhite = 16777215;
constexpr double kShadowGrey = 4210752;
constexpr double kStripSprite = 281;
constexpr double kCentreSprite = 21;
constexpr double kSideSprite = 59;

}  // namespace obj_gui_titleBox_main_detail

GAME_INHERITED_PRECREATE(obj_gui_titleBox_main)

GAME_EVENT(obj_gui_titleBox_main, Create, 0)
{
    self["box_x"_v] = Value(global["app_x_1"_v]) + Value(global["gui_segment_x"_v]) * Value(10);
    self["box_y"_v] = Value(global["app_y_1"_v]) + Value(global["gui_segment_y"_v]) * Value(3);
    self["box_y_scale"_v] = 0;
    self["box_y_target_scale"_v] = 1;
    self["text_to_draw"_v] = ".";
    self["timer"_v] = 0;
    self["timer_limit"_v] = 300;
    self["box_alpha"_v] = 0;
    self["box_target_alpha"_v] = 1;
}

GAME_EVENT(obj_gui_titleBox_main, Draw, 64)
{
    using namespace obj_gui_titleBox_main_detail;
    self["box_alpha"_v] += (Value(self["box_target_alpha"_v]) - self["box_alpha"_v]) / Value(16);
    self["box_y_scale"_v] +=
        (Value(self["box_y_target_scale"_v]) - self["box_y_scale"_v]) / Value(16);
    const Value boxX = self["box_x"_v];
    const Value boxY = self["box_y"_v];
    const Value scale = self["box_y_scale"_v];
    const Value alpha = self["box_alpha"_v];
    const Value segY = global["gui_segment_y"_v];
    const Value text = self["text_to_draw"_v];

    // The strip's top stays put; its height grows with the opening from box_y itself.
    draw_sprite_stretched_ext(kStripSprite, 0, global["app_x_1"_v], boxY - segY * Value(2), 1920,
                              boxY + segY * scale - segY, kWhite, alpha);
    draw_sprite_ext(kCentreSprite, 0, boxX, boxY, 3, scale, 0, kWhite, alpha);
    // Measured in the font the last drawing left set: the title's font is set only below.
    const Value w = string_width(text);
    draw_sprite_ext(kSideSprite, 0, boxX - w - Value(50) * scale, boxY, -1, 1, 0, kWhite, alpha);
    draw_sprite_ext(kSideSprite, 0, boxX + w + Value(50) * scale, boxY, 1, 1, 0, kWhite, alpha);

    draw_set_font(global["font_text"_v]);
    draw_set_valign(1);
    draw_set_halign(1);
    draw_set_alpha(alpha);
    draw_set_colour(kShadowGrey);
    draw_text_transformed(boxX, boxY + Value(5), text, 2, 2, 0);
    draw_set_colour(kWhite);
    draw_text_transformed(boxX, boxY, text, 2, 2, 0);

    self["timer"_v] += 1;
    if (self["timer"_v] >= self["timer_limit"_v])
    {
        self["box_y_target_scale"_v] = 0;
        self["box_target_alpha"_v] = 0;
        if (self["box_y_scale"_v] <= Value(0))
        {
            instance_destroy();
        }
    }
}

}  // namespace game
