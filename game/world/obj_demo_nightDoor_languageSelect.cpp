// obj_demo_nightDoor_languageSelect: a night gate of the language select that chooses the game's
// language as the player passes it: the global `language` takes the gate's own `language` ("kr"
// unless its room gives another), the texts take the font of that language, and the choice is
// kept in the options file, so that later starts go on in it without the language select; then
// the gate does what every night gate does. A new game begins past it: where the slot in use holds
// a saved game already (a gate in play leads here), the new game takes no slot (kNoSlot) until the
// player chooses one on the save slot screen, so that the saved game stays where Load Game finds
// it. The gate is labelled with the language it chooses, over the middle of its picture and clear
// of it, so that the label reads apart from what the picture shows.
#include "game/dialogue/sc_gui.h"
#include "game/menus/sc_option.h"

namespace game
{

namespace language_door_detail
{

// How far above the top of the gate's picture the middle of the label stands.
constexpr double kLabelAbove = 32;
constexpr double kLabelColour = 16777215;

}  // namespace language_door_detail

GAME_EVENT(obj_demo_nightDoor_languageSelect, PreCreate, 0)
{
    event_inherited();
    self["language"_v] = "kr";
}

GAME_EVENT(obj_demo_nightDoor_languageSelect, Draw, 0)
{
    using namespace language_door_detail;
    event_inherited();
    draw_set_halign(1);
    draw_set_valign(1);
    draw_set_font(global["font_text"_v]);
    draw_set_alpha(1);
    draw_set_colour(kLabelColour);
    const bool korean = self["language"_v] == Value("kr");
    const Value middle = self["x"_v] - self["sprite_xoffset"_v] +
                         sprite_get_width(self["sprite_index"_v]) / Value(2);
    const Value top = self["y"_v] - self["sprite_yoffset"_v];
    draw_text(middle, top - Value(kLabelAbove), korean ? "-한국어-" : "-English-");
}

GAME_COLLISION(obj_demo_nightDoor_languageSelect, obj_player_collision)
{
    if (global["nightFlower"_v] >= self["key_numb"_v] && instance_exists(obj_player).truthy())
    {
        global["language"_v] = self["language"_v].get();
        gui_set_font();
        ini_option_write();
        if (SlotHoldsGame(global["save_name"_v]))
        {
            global["save_name"_v] = kNoSlot;
        }
    }
    event_inherited();
}

}  // namespace game
