// sc_gui: the shared scripts of the dialogue layer (see sc_gui.h).
#include "game/dialogue/sc_gui.h"

namespace game
{

GAME_SCRIPT(gui_set)
{
    return undefined;
}

GAME_SCRIPT(gui_get_box_pos)
{
    const Value v = args[0];
    const Value h = args[1];
    const Value x = args[2];
    const Value y = args[3];
    const Value w = args[4];
    const Value hgt = args[5];

    // The anchor's place on each axis: 0 at the box's start, 1 at its middle, 2 at its end.
    int across = -1;
    int down = -1;
    const char* const vertical[] = {"top", "mid", "bot"};
    const char* const horizontal[] = {"left", "center", "right"};
    for (int i = 0; i < 3 && down < 0; ++i)
    {
        if (v == Value(vertical[i]))
        {
            down = i;
        }
    }
    for (int i = 0; down >= 0 && i < 3 && across < 0; ++i)
    {
        if (h == Value(horizontal[i]))
        {
            across = i;
        }
    }
    const Slot box = self["_box_pos_array"_v];
    if (across >= 0)
    {
        const Value left = across == 0 ? x : across == 1 ? x - w / Value(2) : x - w;
        const Value right = across == 0 ? x + w : across == 1 ? x + w / Value(2) : x;
        const Value top = down == 0 ? y : down == 1 ? y - hgt / Value(2) : y - hgt;
        const Value bottom = down == 0 ? y + hgt : down == 1 ? y + hgt / Value(2) : y;
        box[0] = left;
        box[1] = top;
        box[2] = right;
        box[3] = bottom;
    }
    return box;
}

GAME_SCRIPT(gui_icon_rescale)
{
    const Value sprite = args[0];
    const Value maxW = args[1];
    const Value maxH = args[2];
    const Value width = sprite_get_width(sprite);
    const Value height = sprite_get_height(sprite);
    Value sx = 1;
    Value sy = 1;
    if (width / maxW > Value(1))
    {
        sx = sx / (width / maxW);
    }
    if (height / maxH > Value(1))
    {
        sy = sy / (height / maxH);
    }
    // Both factors, not the smaller: a sprite too large on both axes shrinks by their product.
    return sx * sy;
}

GAME_SCRIPT(gui_set_font)
{
    // Chosen as a switch chooses: a value that is no text matches no language, without error.
    const Value language = global["language"_v];
    const bool fontKr = language.isString() && (language == Value("en") || language == Value("kr"));
    global["font_text"_v] = fontKr ? global["font_kr"_v] : global["font_global"_v];
    return undefined;
}

// The file binds its scripts to global variables in the order of the table of the game;
// the scripts of the dialogue box and the title banner take their places between these.
GAME_SCRIPT_FILE(sc_gui)
{
    GAME_BIND(gui_set);
    GAME_BIND(gui_get_box_pos);
    GAME_BIND(gui_icon_rescale);
    GAME_BIND(gui_set_font);
}

}  // namespace game
