// obj_gui_mousePointer: the game's own mouse cursor, drawn at the pointer in GUI space after every
// other GUI drawing of the frame, with a glow effect that it starts where the mouse is. Rooms
// place it; a room without it shows no game cursor.
#include "game/core/Game.h"

namespace game
{

namespace obj_gui_mousePointer_detail
{

constexpr double kCursorSprite = 474;
constexpr double kMouse = 0;
constexpr double kWhite = 16777215;

}  // namespace obj_gui_mousePointer_detail

GAME_INHERITED_PRECREATE(obj_gui_mousePointer)

GAME_EVENT(obj_gui_mousePointer, Create, 0)
{
    instance_create_layer(self["mouse_x"_v], self["mouse_y"_v], self["layer"_v],
                          obj_effect_mousePointerGlow);
}

GAME_EVENT(obj_gui_mousePointer, Draw, 75)
{
    namespace mp = obj_gui_mousePointer_detail;
    draw_sprite_ext(mp::kCursorSprite, 0, device_mouse_x_to_gui(mp::kMouse),
                    device_mouse_y_to_gui(mp::kMouse), 1, 1, 0, mp::kWhite, 1);
}

}  // namespace game
