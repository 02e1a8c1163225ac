// obj_gui_manager: draws its own sprite in the GUI at a point taken from the application
// surface's rectangle in the window: the left edge plus a fifth of the right edge, the top edge
// plus a fifth of the bottom edge. Rooms place it.
#include "game/core/Game.h"

namespace game
{

GAME_INHERITED_PRECREATE(obj_gui_manager)

GAME_EVENT(obj_gui_manager, Create, 0)
{}

GAME_EVENT(obj_gui_manager, Step, 0)
{}

// Nothing is drawn in the room.
GAME_EVENT(obj_gui_manager, Draw, 0)
{}

GAME_EVENT(obj_gui_manager, Draw, 64)
{
    // The rectangle is kept in the instance as it was read this frame.
    self["app_position"_v] = application_get_position();
    const Value position = self["app_position"_v];
    self["app_left"_v] = position[0];
    self["app_top"_v] = position[1];
    self["app_right"_v] = position[2];
    self["app_bottom"_v] = position[3];
    draw_sprite(self["sprite_index"_v], 0, self["app_left"_v] + self["app_right"_v] / Value(5),
                self["app_top"_v] + self["app_bottom"_v] / Value(5));
}

}  // namespace game
