// The movement keys of the controllable characters (see PlayerMove.h).
#include "game/player/PlayerMove.h"

#include "game/core/Creatures.h"
#include "game/framework/sc_camera_set.h"

namespace game
{

bool MoveKeyHeld(Var binding)
{
    // The binding is looked up in the globals on each call, so a rebound key counts from the next
    // read.
    return keyboard_check(global[binding]).truthy();
}

void KeepAnimation(const char* name)
{
    if (skeleton_animation_get() != Value(name))
    {
        skeleton_animation_set(name);
    }
}

void StepStance(Inst self, const StanceLooks& looks)
{
    self["image_speed"_v] = 1;
    self["move_friction"_v] = stats::obj_player.friction;
    const Value state = self["move_state"_v];
    const bool crouched = state == Value("crouch");
    if (self["move_triger"_v].get().truthy() && !self["move_lock"_v].get().truthy())
    {
        // Walking speed is the base for any stance; a move_state other than the three handled
        // below keeps it and leaves zoom and animation alone.
        self["move_speed"_v] = stats::obj_player.walk;
        if (state == Value("walk"))
        {
            camera_set_target_zoom(looks.zoom);
            KeepAnimation(looks.moving);
        }
        if (state == Value("run"))
        {
            camera_set_target_zoom(looks.runZoom);
            // Adds only the gap to the walking speed set above: 8 + (13 - 8) = 13.
            self["move_speed"_v] += stats::obj_player.run - stats::obj_player.walk;
            self["image_speed"_v] = 1.3;
            KeepAnimation(looks.moving);
        }
        if (crouched)
        {
            camera_set_target_zoom(looks.zoom);
            self["move_speed"_v] = stats::obj_player.crouch;
            KeepAnimation(looks.crouchMoving);
        }
    }
    else
    {
        // Standing changes neither move_speed nor the zoom, so both keep their last values. The
        // crouched looks, which may be null, are read only in the "crouch" state.
        KeepAnimation(crouched ? looks.crouchStanding : looks.standing);
    }
}

void KeepDetectionVolume(Inst self)
{
    // At 0 or below, a volume that already exists is neither removed nor rescaled here.
    if (self["detection_scale"_v] <= Value(0))
    {
        return;
    }
    // Also replaces a volume that was destroyed since the last call.
    if (!instance_exists(self["player_collision_id"_v]).truthy())
    {
        self["player_collision_id"_v] =
            instance_create_layer(self["x"_v], self["y"_v], self["layer"_v], obj_player_collision);
        of(self["player_collision_id"_v])["target_id"_v] = self["id"_v];
    }
    const Value scale = self["detection_scale"_v];
    const Value volume = self["player_collision_id"_v];
    of(volume)["image_xscale"_v] = self["image_xscale"_v] > Value(0) ? scale : -scale;
    of(volume)["image_yscale"_v] = scale;
}

void ReadMoveKeys(Inst self)
{
    const bool left = MoveKeyHeld("input_left"_v);
    const bool right = MoveKeyHeld("input_right"_v);
    if (left)
    {
        self["image_xscale"_v] = -1;
        self["move_triger"_v] = true;
        self["move_angle"_v] = 180;
    }
    if (right)
    {
        self["image_xscale"_v] = 1;
        self["move_triger"_v] = true;
        self["move_angle"_v] = 0;
    }
    if (MoveKeyHeld("input_up"_v))
    {
        self["move_triger"_v] = true;
        // Angles run counter-clockwise from 0 at the right. With left and up held, the 180 set
        // above becomes 135.
        self["move_angle"_v] = right ? 45 : left ? 135 : 90;
    }
    if (MoveKeyHeld("input_down"_v))
    {
        self["move_triger"_v] = true;
        // Replaces the angle up may have set: left, up and down together go 180, 135, then 225.
        self["move_angle"_v] = right ? 315 : left ? 225 : 270;
    }
}

}  // namespace game
