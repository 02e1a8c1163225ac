// MenuWidgets: what the menu widgets and the menu controllers share.
//
// A widget lives in GUI space (1920 x 1080): its x and y are the centre of its text there, and a
// press of the left mouse button within its box around that centre raises its click. A menu
// controller builds its screen from the screen's table (MenuScreens.cpp): it plays its layer
// sequence on "Instances_gui" at the centre of the GUI space, creates each widget at its own
// position, binds it into the sequence, places it where the table says and labels it from
// "text_gui/buttonName.csv".
#pragma once

#include "game/core/Game.h"

#include <span>

namespace game
{

// One widget of a screen: the controller's variable that holds it, its object type, the key of
// its label (nullptr: the screen sets its text itself) and its place in GUI space.
struct MenuWidget
{
    Var slot;
    Obj type;
    const char* label;
    double x;
    double y;
};

// A menu screen: its controller, the layer sequence it plays and its widgets in the order it
// creates, binds, labels and polls them.
struct MenuScreenData
{
    Obj controller;
    int sequence;
    std::span<const MenuWidget> widgets;
};

// Every menu screen, and the one of a controller type.
std::span<const MenuScreenData> MenuScreens();
const MenuScreenData& MenuScreen(Obj controller);

// The half width and half height of a button's box, about its text; an arrow's (or the
// full-screen toggle's) box is as high and kMenuArrowHalfWidth wide on each side.
constexpr double kMenuWidgetHalfWidth = 240;
constexpr double kMenuWidgetHalfHeight = 30;
constexpr double kMenuArrowHalfWidth = 40;

// A level button of the two difficulty screens and the level it picks.
struct MenuLevel
{
    Var button;
    const char* difficulty;
};
constexpr int kMenuLevelCount = 5;
// The five level buttons, "veryVery_easy" to "hard", in the order the screens poll them.
const MenuLevel* MenuLevels();

// Widgets: true while the GUI mouse position lies in the box of self, halfWidth to each side.
bool MenuMouseOver(Inst self, double halfWidth);
// Widgets: sound 37 at the sound-effect volume, the sound of a press that registers.
void MenuPressSound();
// Widgets: draws text centred at self's x, y in colour, in self's image_alpha, with font.
void MenuDrawText(Inst self, const Value& text, const Value& colour, const Value& font);

// The GUI draw of a menu button showing `shown`: a lock over its first 10 draws, yellow text
// while the mouse is over it (white otherwise), a fade-in of 0.05 a draw, and a left press over
// it once unlocked playing sound 37 and raising click.
void MenuButtonDraw(Inst self, const Value& shown);
// The GUI draw of the widgets that raise click at once (arrows, the full-screen toggle): `shown`
// in white, a left press over it playing sound 37 and raising click.
void MenuArrowDraw(Inst self, const Value& shown);

// Controllers: the screen of self's object type, as described above.
void MenuOpen(Inst self);
// Controllers: sound 83 once, its gain set at once to the given sound-effect volume.
void MenuOpenSound(const Value& sfxVol);
// Controllers: destroys the widgets in table order and then the sequence element.
void MenuClose(Inst self);
// Controllers: the widget in `slot` exists and its click equals true.
bool MenuClicked(Inst self, Var slot);
// Controllers: lowers the click of the widget in `slot`.
void MenuClearClick(Inst self, Var slot);
// Controllers: Escape went down in this step, or the close button in button_escape was clicked;
// false while the screen has no close button.
bool MenuCloseAsked(Inst self);
// Controllers: creates `next` at self's x, y and layer, sets its menu_before to `before` and
// destroys self (its Destroy runs at once). The new controller.
Value MenuHandOver(Inst self, const Value& next, const Value& before);
// Controllers: MenuHandOver with self's object index as the new controller's menu_before.
Value MenuHandOver(Inst self, Obj next);
// Controllers: creates the object type held in menu_before at self's x, y and layer, unless it
// is noone. The new instance, or noone.
Value MenuReopen(Inst self);

}  // namespace game
