// The room jumps. obj_map_jumper sends the game to `target_room` in every step in which the
// instance named in its `triger_inst` exists with `activate` on; obj_map_loader_jumper does so at
// its Create; obj_brainWashMachine_burst_jumper, once its own `activate` is on while a ghost of the
// player stands in the room, counts steps through a burst of sound, light and shaking on the ghost
// and jumps on its 310th counted step, and cannot be stopped but by removing every ghost. A jump
// that a trigger box throws shows the room's exit over it.
#include "game/framework/sc_camera_set.h"
#include "game/items/sc_item.h"

namespace game
{

namespace room_jumps_detail
{

constexpr double kMapRoom = 84;
constexpr double kBurstRoom = 58;
constexpr double kBurstSound = 145;
constexpr int kFlashStep = 10;
constexpr int kLaserStep = 120;
constexpr int kJumpStep = 310;
constexpr double kWhite = 16777215;

}  // namespace room_jumps_detail

GAME_EVENT(obj_map_jumper, PreCreate, 0)
{
    event_inherited();
    self["triger_inst"_v] = noone;
    self["target_room"_v] = room_jumps_detail::kMapRoom;
}

GAME_EVENT(obj_map_jumper, Step, 0)
{
    const Value trigger = self["triger_inst"_v];
    if (trigger == Value(noone) || !instance_exists(trigger).truthy())
    {
        return;
    }
    if (of(trigger)["activate"_v] == Value(true))
    {
        room_goto(self["target_room"_v]);
    }
}

// A jump that the player takes by walking into its trigger box shows where it is, by day and by
// night: the data file's exit outline, centred on the jump, drawn after every Draw event and so
// over the darkness.
GAME_EVENT(obj_map_jumper, Draw, 73)
{
    const Value trigger = self["triger_inst"_v];
    if (trigger == Value(noone) || !instance_exists(trigger).truthy() ||
        of(trigger)["object_index"_v] != Value(obj_trigerBox))
    {
        return;
    }
    draw_sprite_ext(asset_get_index("spr_room_exit_128x128"), 0, self["x"_v], self["y"_v], 1, 1, 0,
                    room_jumps_detail::kWhite, 1);
}

GAME_EVENT(obj_map_loader_jumper, PreCreate, 0)
{
    event_inherited();
    self["target_room"_v] = room_jumps_detail::kMapRoom;
}

GAME_EVENT(obj_map_loader_jumper, Create, 0)
{
    room_goto(self["target_room"_v]);
}

GAME_EVENT(obj_brainWashMachine_burst_jumper, PreCreate, 0)
{
    event_inherited();
    self["target_room"_v] = room_jumps_detail::kBurstRoom;
}

GAME_EVENT(obj_brainWashMachine_burst_jumper, Create, 0)
{
    self["activate"_v] = false;
    self["canNotStopMe"_v] = false;
    self["timer"_v] = 0;
}

GAME_EVENT(obj_brainWashMachine_burst_jumper, Step, 0)
{
    using namespace room_jumps_detail;
    if (!instance_exists(obj_npc_skel_player_ghost).truthy())
    {
        return;
    }
    if (self["activate"_v] != Value(true))
    {
        if (self["canNotStopMe"_v] == Value(true))
        {
            self["activate"_v] = true;
        }
        return;
    }
    self["canNotStopMe"_v] = true;
    self["timer"_v] += 1;
    const Value timer = self["timer"_v];
    if (timer == Value(kFlashStep))
    {
        audio_play_sound(kBurstSound, 0, false);
        audio_sound_gain(kBurstSound, global["sfx_vol"_v], 0);
        camera_set_shake(20, 90);
        instance_create_layer(self["x"_v], self["y"_v], "instances_gui",
                              obj_shader_sceneFringe_creater);
        for ([[maybe_unused]] Inst ghost : with(obj_npc_skel_player_ghost))
        {
            ghost["anim_id"_v] = "brainWash";
            skeleton_animation_set(ghost["anim_id"_v]);
            damage_flash(6);
        }
        instance_create_layer(of(obj_npc_skel_player_ghost)["x"_v],
                              of(obj_npc_skel_player_ghost)["y"_v], self["layer"_v],
                              obj_effect_brainWashMachine_burst);
    }
    if (timer == Value(kLaserStep))
    {
        instance_create_layer(of(obj_npc_skel_player_ghost)["x"_v],
                              of(obj_npc_skel_player_ghost)["y"_v], self["layer"_v],
                              obj_effect_brainWashMashine_laser);
    }
    if (timer >= Value(kLaserStep))
    {
        camera_set_shake(4, irandom_range(0, 360));
    }
    if (timer == Value(kJumpStep))
    {
        room_goto(self["target_room"_v]);
    }
}

}  // namespace game
