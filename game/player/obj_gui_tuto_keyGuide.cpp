// obj_gui_tuto_keyGuide: the tutorial's prompt banner, a full-width strip across the upper GUI
// that shows a prompt from the tutorial text table followed by the labels of the keys it talks
// about. It opens and fades in while activate is true, closes and fades out otherwise, both by a
// sixteenth of the remaining distance per frame, and never removes itself. Rooms place it with
// text_key_id, keyboard_guide_id, gui_y_secgment_numb and activate in their creation data;
// pickups and the key-binding screen create their own and change the prompt by calling
// gui_simple_text_get with the guide as self.
#include "game/core/Game.h"
#include "game/dialogue/sc_simpleText.h"

namespace game
{

namespace obj_gui_tuto_keyGuide_detail
{

constexpr double kBannerSprite = 281;
constexpr double kOrnamentSprite = 59;
constexpr double kGuiWidth = 1920;
constexpr double kWhite = 16777215;
constexpr double kDarkGrey = 4210752;
constexpr double kEase = 16;
// The prompt wraps at this width, its lines 1.5 times the text's height apart.
constexpr double kWrapWidth = 1200;
constexpr double kLineSpacing = 1.5;
constexpr double kBackdropScale = 1.2;
constexpr double kBackdropDrop = 5;
constexpr double kOrnamentScale = 0.5;
constexpr double kOrnamentOpening = 50;
constexpr double kAlignCentre = 1;
constexpr double kAlignMiddle = 1;

// The labels that follow the prompt for keyboard_guide_id (the current bindings' labels, read
// afresh, or a fixed mouse label), or false for an id that names none.
bool LabelsFor(const Value& id, Value* labels)
{
    if (id == Value("move"))
    {
        *labels = global["input_up_name"_v] + global["input_left_name"_v] +
                  global["input_down_name"_v] + global["input_right_name"_v];
        return true;
    }
    struct Bound
    {
        const char* id;
        Var label;
    };
    const Bound bound[] = {
        {"interact", "input_getItem_name"_v},
        {"crouch", "input_crouch_name"_v},
        {"run", "input_run_name"_v},
        {"jump", "input_jump_name"_v},
    };
    for (const Bound& b : bound)
    {
        if (id == Value(b.id))
        {
            *labels = global[b.label];
            return true;
        }
    }
    struct Fixed
    {
        const char* id;
        const char* text;
    };
    static constexpr Fixed kFixed[] = {
        {"mouse_wheel", "[MouseWheel][NumberKey]"},
        {"mouse_leftClick", "[Left Click]"},
        {"mouse_RightClick", "[Right Click]"},
    };
    for (const Fixed& f : kFixed)
    {
        if (id == Value(f.id))
        {
            *labels = f.text;
            return true;
        }
    }
    return false;
}

}  // namespace obj_gui_tuto_keyGuide_detail

GAME_EVENT(obj_gui_tuto_keyGuide, PreCreate, 0)
{
    event_inherited();
    self["text_key_id"_v] = "noone";
    self["keyboard_guide_id"_v] = "noone";
    self["activate"_v] = false;
    self["gui_y_secgment_numb"_v] = 3;
}

GAME_EVENT(obj_gui_tuto_keyGuide, Create, 0)
{
    self["box_x"_v] = global["app_x_1"_v] + global["gui_segment_x"_v] * Value(10);
    self["box_y"_v] =
        global["app_y_1"_v] + global["gui_segment_y"_v] * self["gui_y_secgment_numb"_v];
    self["box_y_scale"_v] = 0;
    self["box_y_target_scale"_v] = 0;
    self["box_alpha"_v] = 0;
    self["box_target_alpha"_v] = 0;
    self["layer"_v] = layer_get_id("Instances_gui");
    self["file_directory"_v] = "text_tuto/tutorial.csv";
    self["text_to_draw"_v] = "noone";
    self["text_keyboard_guide"_v] = "";
    gui_simple_text_get(self["file_directory"_v], self["text_key_id"_v]);
}

GAME_EVENT(obj_gui_tuto_keyGuide, Step, 0)
{
    Value labels;
    if (obj_gui_tuto_keyGuide_detail::LabelsFor(self["keyboard_guide_id"_v], &labels))
    {
        self["text_keyboard_guide"_v] = labels;
    }
}

GAME_EVENT(obj_gui_tuto_keyGuide, Draw, 64)
{
    namespace kg = obj_gui_tuto_keyGuide_detail;
    draw_set_font(global["font_text"_v]);
    const Value text = self["text_to_draw"_v] + self["text_keyboard_guide"_v];
    const Value width = string_width(text);
    const Value height = string_height(text);
    self["box_alpha"_v] += (self["box_target_alpha"_v] - self["box_alpha"_v]) / Value(kg::kEase);
    self["box_y_scale"_v] +=
        (self["box_y_target_scale"_v] - self["box_y_scale"_v]) / Value(kg::kEase);

    const Value boxX = self["box_x"_v];
    const Value boxY = self["box_y"_v];
    const Value opening = self["box_y_scale"_v];
    const Value alpha = self["box_alpha"_v];
    const Value lineSpacing = height * Value(kg::kLineSpacing);
    // The strip's height is box_y itself plus the wrapped prompt's height times the opening.
    draw_sprite_stretched_ext(
        kg::kBannerSprite, 0, global["app_x_1"_v], boxY - Value(2) * global["gui_segment_y"_v],
        kg::kGuiWidth,
        boxY + string_height_ext(self["text_to_draw"_v], lineSpacing, kg::kWrapWidth) * opening,
        kg::kWhite, alpha);

    draw_set_valign(kg::kAlignMiddle);
    draw_set_halign(kg::kAlignCentre);
    draw_set_alpha(alpha);
    draw_set_colour(kg::kDarkGrey);
    draw_text_transformed(boxX, boxY + Value(kg::kBackdropDrop), text, kg::kBackdropScale,
                          kg::kBackdropScale, 0);
    const Value spread = width / Value(2) + Value(kg::kOrnamentOpening) * opening;
    draw_sprite_ext(kg::kOrnamentSprite, 0, boxX - spread, boxY, -kg::kOrnamentScale,
                    kg::kOrnamentScale, 0, kg::kWhite, alpha);
    draw_sprite_ext(kg::kOrnamentSprite, 0, boxX + spread, boxY, kg::kOrnamentScale,
                    kg::kOrnamentScale, 0, kg::kWhite, alpha);
    draw_set_colour(kg::kWhite);
    draw_text_ext_transformed(boxX, boxY, text, lineSpacing, kg::kWrapWidth, 1, 1, 0);

    // The targets for the next frame.
    const double target = self["activate"_v] == Value(true) ? 1 : 0;
    self["box_y_target_scale"_v] = target;
    self["box_target_alpha"_v] = target;
}

}  // namespace game
