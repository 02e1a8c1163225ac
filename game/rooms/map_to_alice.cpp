// The creation entries of map_to_alice, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Registers one creation code entry at index 0 and overrides for the instances at 1 to 25. The
// creation code and the light manager's entry both set the darkness to 1. Five ghosts and five
// lights are tied together in pairs by the instance number in triger_inst, so those entries have
// to be edited in step.
GAME_ROOM_CREATION_CODE(map_to_alice, 0, 1, {"shadow_alpha"_v, 1}, {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_to_alice, 1, obj_light_manager, {"target_shadow_alpha"_v, 1},
                   {"shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_to_alice, 2, obj_map_jumper, {"triger_inst"_v, 101760},
                   {"target_room"_v, 8});
// The nine clocks all have negative offsets, and some repeat: -6 and -2 stand twice, -16 three
// times.
GAME_ROOM_OVERRIDE(map_to_alice, 3, obj_humanHouse_clock, {"time_add"_v, -6});
GAME_ROOM_OVERRIDE(map_to_alice, 4, obj_humanHouse_clock, {"time_add"_v, -9});
GAME_ROOM_OVERRIDE(map_to_alice, 5, obj_humanHouse_clock, {"time_add"_v, -2});
GAME_ROOM_OVERRIDE(map_to_alice, 6, obj_humanHouse_clock, {"time_add"_v, -16});
GAME_ROOM_OVERRIDE(map_to_alice, 7, obj_humanHouse_clock, {"time_add"_v, -4});
GAME_ROOM_OVERRIDE(map_to_alice, 8, obj_humanHouse_clock, {"time_add"_v, -6});
GAME_ROOM_OVERRIDE(map_to_alice, 9, obj_humanHouse_clock, {"time_add"_v, -16});
GAME_ROOM_OVERRIDE(map_to_alice, 10, obj_humanHouse_clock, {"time_add"_v, -2});
GAME_ROOM_OVERRIDE(map_to_alice, 11, obj_humanHouse_clock, {"time_add"_v, -16});
// This preset and the next name no triger_inst, and they are much weaker than the five that do.
GAME_ROOM_OVERRIDE(map_to_alice, 12, obj_light_preset, {"toggle_duration"_v, 2},
                   {"light_wiggle_range"_v, 0.1}, {"max_light_strangth"_v, 0.2},
                   {"image_blend"_v, RoomColour{0xFFFF0560}});
// Half the wiggle and half the strength of entry 12, with twice its toggle duration.
GAME_ROOM_OVERRIDE(map_to_alice, 13, obj_light_preset, {"toggle_duration"_v, 4},
                   {"light_wiggle_range"_v, 0.05}, {"max_light_strangth"_v, 0.1},
                   {"image_blend"_v, RoomColour{0xFFFF0560}});
// Shares 101781 with the ghost of entry 16. The other pairs are 20 with 17, 21 with 18, 22 with 19
// and 23 with 15.
GAME_ROOM_OVERRIDE(map_to_alice, 14, obj_light_preset, {"toggle_duration"_v, 2},
                   {"light_wiggle_range"_v, 0.9}, {"max_light_strangth"_v, 0.9},
                   {"image_blend"_v, RoomColour{0xFFFF0560}}, {"triger_inst"_v, 101781});
// No anim_id is given, so the ghost stays with the "idle" of ghost::Defaults, and its opacity is 1
// instead of 0.9. Its light is entry 23.
GAME_ROOM_OVERRIDE(map_to_alice, 15, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_inPain"},
                   {"ghost_alpha"_v, 1}, {"triger_inst"_v, 101785});
// The four running ghosts differ only in the instance number, from 101781 to 101784. A face other
// than "noone" is what makes KeepLook attach it.
GAME_ROOM_OVERRIDE(map_to_alice, 16, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "run"}, {"triger_inst"_v, 101781});
GAME_ROOM_OVERRIDE(map_to_alice, 17, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "run"}, {"triger_inst"_v, 101782});
GAME_ROOM_OVERRIDE(map_to_alice, 18, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "run"}, {"triger_inst"_v, 101783});
GAME_ROOM_OVERRIDE(map_to_alice, 19, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"anim_id"_v, "run"}, {"triger_inst"_v, 101784});
GAME_ROOM_OVERRIDE(map_to_alice, 20, obj_light_preset, {"toggle_duration"_v, 2},
                   {"light_wiggle_range"_v, 0.9}, {"max_light_strangth"_v, 0.9},
                   {"image_blend"_v, RoomColour{0xFFFF0560}}, {"triger_inst"_v, 101782});
GAME_ROOM_OVERRIDE(map_to_alice, 21, obj_light_preset, {"toggle_duration"_v, 2},
                   {"light_wiggle_range"_v, 0.9}, {"max_light_strangth"_v, 0.9},
                   {"image_blend"_v, RoomColour{0xFFFF0560}}, {"triger_inst"_v, 101783});
// Wiggle range 0.5, where the four other triggered lights have 0.9.
GAME_ROOM_OVERRIDE(map_to_alice, 22, obj_light_preset, {"toggle_duration"_v, 2},
                   {"light_wiggle_range"_v, 0.5}, {"max_light_strangth"_v, 0.9},
                   {"image_blend"_v, RoomColour{0xFFFF0560}}, {"triger_inst"_v, 101784});
GAME_ROOM_OVERRIDE(map_to_alice, 23, obj_light_preset, {"toggle_duration"_v, 2},
                   {"light_wiggle_range"_v, 0.9}, {"max_light_strangth"_v, 0.9},
                   {"image_blend"_v, RoomColour{0xFFFF0560}}, {"triger_inst"_v, 101785});
GAME_ROOM_OVERRIDE(map_to_alice, 24, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_to_alice, 25, obj_text_selfTalk_1, {"context_id"_v, "text_3"});

}  // namespace game
