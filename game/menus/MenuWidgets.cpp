// MenuWidgets: what the menu widgets and the menu controllers share (see MenuWidgets.h).
#include "game/menus/MenuWidgets.h"

#include "game/dialogue/sc_simpleText.h"
#include "game/menus/sc_option.h"

namespace game
{

namespace MenuWidgets_detail
{

constexpr int kPressSound = 37;
constexpr int kLockDraws = 10;
constexpr double kFadeIn = 0.05;
constexpr int kYellow = 65535;
constexpr int kWhite = 16777215;
constexpr int kOpenSound = 83;
constexpr int kLeftButton = 1;
// The same -4 that controllers put in menu_before when they are created, meaning there is no menu
// to go back to.
constexpr double kNoone = -4;
constexpr double kGuiCentreX = 960;
constexpr double kGuiCentreY = 540;
constexpr int kAlignCentre = 1;
constexpr int kAlignMiddle = 1;
constexpr const char* kLabels = "text_gui/buttonName.csv";

}  // namespace MenuWidgets_detail

bool MenuMouseOver(Inst self, double halfWidth)
{
    const double mx = device_mouse_x_to_gui(0).real();
    const double my = device_mouse_y_to_gui(0).real();
    const double x = self["x"_v].get().real();
    const double y = self["y"_v].get().real();
    // The box includes its left and top edges but not its right and bottom ones: with x 960 and
    // halfWidth 240 it takes mouse x from 720 up to, but not including, 1200.
    return mx >= x - halfWidth && mx < x + halfWidth && my >= y - kMenuWidgetHalfHeight &&
           my < y + kMenuWidgetHalfHeight;
}

void MenuPressSound()
{
    const Value voice = audio_play_sound(MenuWidgets_detail::kPressSound, 0, false);
    // The gain goes on the voice just started, not on the sound asset, and the time of 0 applies
    // it at once.
    audio_sound_gain(voice, global["sfx_vol"_v], 0);
}

void MenuDrawText(Inst self, const Value& text, const Value& colour, const Value& font)
{
    namespace md = MenuWidgets_detail;
    draw_set_font(font);
    draw_set_halign(md::kAlignCentre);
    draw_set_valign(md::kAlignMiddle);
    draw_set_colour(colour);
    draw_set_alpha(self["image_alpha"_v]);
    draw_text(self["x"_v], self["y"_v], text);
    // Draw alpha is global state, so a widget still fading in would make later drawing translucent
    // without this.
    draw_set_alpha(1);
}

void MenuButtonDraw(Inst self, const Value& shown)
{
    namespace md = MenuWidgets_detail;
    // The timer goes from 0 to 10 over ten draws. The eleventh clears the lock before the press
    // test below, so a press can register in that same draw.
    if (self["button_lock_timer"_v] < Value(md::kLockDraws))
    {
        self["button_lock_timer"_v] += 1;
    }
    else
    {
        self["button_lock"_v] = false;
    }
    self["mouse_on"_v] = MenuMouseOver(self, kMenuWidgetHalfWidth);
    const bool over = self["mouse_on"_v].get().truthy();
    MenuDrawText(self, shown, over ? md::kYellow : md::kWhite, global["font_text"_v]);
    if (over && mouse_check_button_pressed(md::kLeftButton).truthy() &&
        !self["button_lock"_v].get().truthy())
    {
        MenuPressSound();
        self["click"_v] = true;
    }
    // Raised after the text is drawn, so a button created with alpha 0 is invisible on its first
    // draw and takes about 20 draws to become opaque.
    self["image_alpha"_v] = min(self["image_alpha"_v] + md::kFadeIn, 1);
}

void MenuArrowDraw(Inst self, const Value& shown)
{
    namespace md = MenuWidgets_detail;
    MenuDrawText(self, shown, md::kWhite, global["font_global"_v]);
    if (MenuMouseOver(self, kMenuArrowHalfWidth) &&
        mouse_check_button_pressed(md::kLeftButton).truthy())
    {
        MenuPressSound();
        self["click"_v] = true;
    }
}

void MenuOpen(Inst self)
{
    namespace md = MenuWidgets_detail;
    const MenuScreenData& screen = MenuScreen({self["object_index"_v].get().toInt()});
    self["seq_id"_v] =
        layer_sequence_create("Instances_gui", md::kGuiCentreX, md::kGuiCentreY, screen.sequence);
    self["seq_inst_id"_v] = layer_sequence_get_instance(self["seq_id"_v]);
    for (const MenuWidget& w : screen.widgets)
    {
        self[w.slot] = instance_create_layer(self["x"_v], self["y"_v], "Instances_gui", w.type);
    }
    // Stays set on the controller, which can look up further labels from it once MenuOpen returns.
    self["file_directory"_v] = md::kLabels;
    for (const MenuWidget& w : screen.widgets)
    {
        const Value widget = self[w.slot];
        sequence_instance_override_object(self["seq_inst_id"_v], w.type, widget);
        // Placement follows creation and binding, so the table's position replaces the
        // controller's x and y that the widget was created at.
        of(widget)["x"_v] = w.x;
        of(widget)["y"_v] = w.y;
    }
    for (const MenuWidget& w : screen.widgets)
    {
        if (w.label != nullptr)
        {
            const Value text = gui_simple_text_get(self["file_directory"_v], w.label);
            of(self[w.slot])["text"_v] = text;
        }
    }
}

void MenuOpenSound(const Value& sfxVol)
{
    audio_play_sound(MenuWidgets_detail::kOpenSound, 0, false);
    audio_sound_gain(MenuWidgets_detail::kOpenSound, sfxVol, 0);
}

// Run from the controllers' Destroy events. With the widgets gone, MenuClicked returns false for
// the rest of a Step that goes on polling after instance_destroy.
void MenuClose(Inst self)
{
    const MenuScreenData& screen = MenuScreen({self["object_index"_v].get().toInt()});
    for (const MenuWidget& w : screen.widgets)
    {
        instance_destroy(self[w.slot]);
    }
    layer_sequence_destroy(self["seq_id"_v]);
}

bool MenuClicked(Inst self, Var slot)
{
    const Value widget = self[slot];
    return instance_exists(widget).truthy() && of(widget)["click"_v] == Value(true);
}

// The widget must exist; callers clear a click only after MenuClicked has returned true for the
// same slot.
void MenuClearClick(Inst self, Var slot)
{
    of(self[slot])["click"_v] = false;
}

bool MenuCloseAsked(Inst self)
{
    return instance_exists(self["button_escape"_v]).truthy() &&
           (keyboard_check_pressed(kEscapeKey).truthy() || MenuClicked(self, "button_escape"_v));
}

Value MenuHandOver(Inst self, const Value& next, const Value& before)
{
    const Value screen = instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], next);
    // Must follow creation, because the new controller's Create event may itself set menu_before
    // to -4.
    of(screen)["menu_before"_v] = before;
    instance_destroy();
    return screen;
}

Value MenuHandOver(Inst self, Obj next)
{
    return MenuHandOver(self, next, self["object_index"_v]);
}

// menu_before holds an object type, not an instance, so the earlier menu comes back as a new
// instance with its Create event run again.
Value MenuReopen(Inst self)
{
    const Value before = self["menu_before"_v];
    if (before == Value(MenuWidgets_detail::kNoone))
    {
        return MenuWidgets_detail::kNoone;
    }
    return instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], before);
}

}  // namespace game
