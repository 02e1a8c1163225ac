// obj_gui_pixelDraw: shows its own sprite in the GUI, at its own position read as GUI
// coordinates, and nothing in the room. Rooms place it.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_pixelDraw)

// Nothing is drawn in the room.
GAME_EVENT(obj_gui_pixelDraw, Draw, 0)
{}

GAME_EVENT(obj_gui_pixelDraw, Draw, 64)
{
    draw_self();
}

}  // namespace game
