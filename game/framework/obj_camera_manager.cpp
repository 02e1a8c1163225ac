// obj_camera_manager: the camera of a room. Rooms place it; it owns the runner camera that view 0
// shows. Its x and y are the centre of the visible area in room coordinates and its zoom scales
// that area (a larger zoom shows more of the room). Every step the centre moves a tenth and the
// zoom a sixteenth of the way to their targets (set through sc_camera_set), the camera's
// matrices are rebuilt, and the visible rectangle is published for the readers of later events:
// view_x_start, view_y_start (top left), view_x_end, view_y_end (bottom right), view_h_size by
// view_v_size the size at zoom 1. Neither the position nor the zoom is clamped.
#include "game/core/Game.h"

namespace game
{

namespace obj_camera_manager_detail
{

// The view at zoom 1, which is also the window's client size.
constexpr double kViewWidth = 1920;
constexpr double kViewHeight = 1080;
// The depth range of the projections.
constexpr double kNear = 1;
constexpr double kFar = 10000;

// A view matrix looking at the centre from 10 units in front of the room plane, y as up.
Value LookAt(Inst self)
{
    const Value x = self["x"_v];
    const Value y = self["y"_v];
    return matrix_build_lookat(x, y, -10, x, y, 0, 0, 1, 0);
}

void ApplyMatrices(Inst self)
{
    camera_set_view_mat(self["camera"_v], self["view_mat"_v]);
    camera_set_proj_mat(self["camera"_v], self["proj_mat"_v]);
}

// The visible rectangle of the camera as it will be drawn.
void PublishRectangle(Inst self)
{
    const Value halfWidth = self["view_h_size"_v] * self["zoom"_v] / Value(2);
    const Value halfHeight = self["view_v_size"_v] * self["zoom"_v] / Value(2);
    self["view_x_start"_v] = self["x"_v] - halfWidth;
    self["view_y_start"_v] = self["y"_v] - halfHeight;
    self["view_x_end"_v] = self["x"_v] + halfWidth;
    self["view_y_end"_v] = self["y"_v] + halfHeight;
}

}  // namespace obj_camera_manager_detail

GAME_INHERITED_PRECREATE(obj_camera_manager)

GAME_EVENT(obj_camera_manager, Create, 0)
{
    namespace cm = obj_camera_manager_detail;
    self["zoom"_v] = 1;
    self["target_zoom"_v] = 1;
    self["view_h_size"_v] = cm::kViewWidth;
    self["view_v_size"_v] = cm::kViewHeight;
    self["camera"_v] = camera_create();
    self["view_mat"_v] = cm::LookAt(self);
    // A stand-in until the first Step sets the orthographic projection, before anything is drawn.
    self["proj_mat"_v] = matrix_build_projection_perspective(self["view_h_size"_v] * self["zoom"_v],
                                                             self["view_v_size"_v] * self["zoom"_v],
                                                             cm::kNear, cm::kFar);
    cm::ApplyMatrices(self);
    self["view_camera"_v][0] = self["camera"_v];
    self["target_x"_v] = self["x"_v];
    self["target_y"_v] = self["y"_v];
    application_surface_enable(true);
    window_set_size(self["view_h_size"_v], self["view_v_size"_v]);
    // The zoom is 1 here, so this is the rectangle of the unzoomed view around the placed centre.
    cm::PublishRectangle(self);
}

GAME_EVENT(obj_camera_manager, Step, 0)
{
    namespace cm = obj_camera_manager_detail;
    self["x"_v] = self["x"_v] + (self["target_x"_v] - self["x"_v]) / Value(10);
    self["y"_v] = self["y"_v] + (self["target_y"_v] - self["y"_v]) / Value(10);
    self["zoom"_v] = self["zoom"_v] + (self["target_zoom"_v] - self["zoom"_v]) / Value(16);
    self["view_mat"_v] = cm::LookAt(self);
    self["proj_mat"_v] =
        matrix_build_projection_ortho(self["view_h_size"_v] * self["zoom"_v],
                                      self["view_v_size"_v] * self["zoom"_v], cm::kNear, cm::kFar);
    cm::ApplyMatrices(self);
    cm::PublishRectangle(self);
}

// After the runner has set up the room's own views: view 0 shows this camera, views are on, and
// the camera starts halfway between the player and the room's centre (its targets stay, so it
// glides on from there).
GAME_EVENT(obj_camera_manager, Other, 4)
{
    self["view_camera"_v][0] = self["camera"_v];
    self["view_enabled"_v] = true;
    if (instance_exists(obj_player))
    {
        self["x"_v] = (of(obj_player)["x"_v] + self["room_width"_v] / Value(2)) / Value(2);
        self["y"_v] = (of(obj_player)["y"_v] + self["room_height"_v] / Value(2)) / Value(2);
    }
}

// The manager draws nothing.
GAME_EVENT(obj_camera_manager, Draw, 0)
{}

}  // namespace game
