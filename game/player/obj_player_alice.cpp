// obj_player_alice: the second controllable character, a child type of obj_player placed by the
// room data. It is made and drawn as the player is (companions, health by level, hand and
// throwing, footsteps and heartbeat) but steps on its own: walk and run in eight directions, hits
// through damage_update with no invincibility, and the game-over room at 0 hit points without
// counting a death. A scene character may lock its movement or bind it with a chain: while bound
// the chain is drawn to its holder and pulls it back, ever faster, once it strays 400 pixels.
#include "game/core/Game.h"
#include "game/framework/sc_camera_set.h"
#include "game/framework/sc_customSpeed.h"
#include "game/framework/sc_hp_system.h"
#include "game/player/PlayerMove.h"

namespace game
{

namespace obj_player_alice_detail
{

constexpr double kChainSprite = 484;

}  // namespace obj_player_alice_detail

GAME_INHERITED_PRECREATE(obj_player_alice)

GAME_EVENT(obj_player_alice, Create, 0)
{
    event_inherited();
    self["chained"_v] = false;
    self["target_obj"_v] = noone;
    self["move_x_speed_add"_v] = 0;
    self["move_y_speed_add"_v] = 0;
    skeleton_animation_mix("idle_binding", "run_binding", 0.15);
    skeleton_animation_mix("run_binding", "idle_binding", 0.5);
    self["move_lock"_v] = false;
}

GAME_EVENT(obj_player_alice, Step, 0)
{
    self["move_triger"_v] = false;
    audio_listener_position(self["x"_v], self["y"_v], 0);

    ReadMoveKeys(self);
    camera_set_target_zoom(1.17);

    self["move_state"_v] = "walk";
    if (MoveKeyHeld("input_run"_v))
    {
        self["move_state"_v] = "run";
    }
    // Bound by a chain, it runs and stands in the bound forms of its animations.
    const bool bound = self["chained"_v].get().truthy();
    StepStance(self, {1.17, 1.05, bound ? "run_binding" : "run", bound ? "idle_binding" : "idle",
                      nullptr, nullptr});

    self["detection_scale"_v] = 1;
    self["image_blend"_v] = 16777215;
    KeepDetectionVolume(self);

    if (place_meeting(self["x"_v], self["y"_v], obj_water_slowCollition).truthy())
    {
        self["move_speed"_v] = self["move_speed"_v] / Value(4) * Value(3);
    }
    customSpeed_update(false);
    camera_set_target_x(self["x"_v]);
    camera_set_target_y(self["y"_v] - Value(100));

    damage_update(self["x"_v] - Value(30), self["y"_v] - Value(80), self["x"_v] + Value(30),
                  self["y"_v] - Value(10), "player");
    if (self["hp"_v] <= Value(0))
    {
        global["inven_max"_v] = global["inven_max_backup"_v];
        room_goto(map_gameOver);
    }
}

GAME_EVENT(obj_player_alice, Draw, 0)
{
    event_inherited();

    const Value holder = self["target_obj"_v];
    if (holder == Value(noone) || !self["chained"_v].get().truthy() ||
        !instance_exists(holder).truthy())
    {
        return;
    }
    const Value fromX = self["x"_v];
    const Value fromY = self["y"_v] - Value(90);
    const Value toX = of(holder)["x"_v];
    const Value toY = of(holder)["y"_v] - Value(100);
    const Value d = point_distance(fromX, fromY, toX, toY) - Value(100);
    // The chain's length scale grows by 0.3 for every 71 pixels.
    const Value scale = Value(0.7) + Value(0.3) * floor(d / Value(71));
    const Value direction = point_direction(fromX, fromY, toX, toY);
    draw_sprite_ext(obj_player_alice_detail::kChainSprite, 0, fromX, fromY, scale, 1, direction,
                    16777215, 1);

    // The pull builds up by a pixel per frame while the character is too far and is added to
    // the position directly, walls or not.
    if (d < Value(300))
    {
        self["move_x_speed_add"_v] = 0;
        self["move_y_speed_add"_v] = 0;
    }
    else
    {
        self["move_x_speed_add"_v] += lengthdir_x(1, direction);
        self["move_y_speed_add"_v] += lengthdir_y(1, direction);
    }
    self["x"_v] += self["move_x_speed_add"_v];
    self["y"_v] += self["move_y_speed_add"_v];
}

}  // namespace game
