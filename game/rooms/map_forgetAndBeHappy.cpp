// The creation entries of map_forgetAndBeHappy, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Wires three levers to one controller by instance number, in a room with shadow and target shadow
// both at 0.2. Each lever names one instance to activate, and the sign controller lists those same
// three as its inputs and a fourth instance as the one it activates. The remaining entries set
// ghosts, texts, lanterns, music and a door.
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 0, obj_light_manager, {"shadow_alpha"_v, 0.2},
                   {"target_shadow_alpha"_v, 0.2});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 1, obj_filed_bgm, {"bgm_asset_index"_v, 113});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 2, obj_nightDoor, {"key_numb"_v, 0},
                   {"target_room"_v, 75});
// The levers do not follow the order of the controller's inputs: this one names 103321, which is
// input 1, the next names input 0 and the third input 2.
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 3, obj_lever, {"activate_inst_0"_v, 103321});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 4, obj_lever, {"activate_inst_0"_v, 103320});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 5, obj_lever, {"activate_inst_0"_v, 103322});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 6, obj_npc_ghost_skel, {"anim_id"_v, "run"});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 7, obj_npc_ghost_skel, {"anim_id"_v, "run"});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 8, obj_npc_ghost_skel, {"anim_id"_v, "jump"});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 9, obj_npc_ghost_skel, {"anim_id"_v, "jump"});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 10, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_stupid"});
// Inputs 103320 to 103322 are the instances the levers name, so a number changed on one side has
// to change on the other; 103319 appears in no other entry here.
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 11, obj_toggleSign_controller, {"input_inst_0"_v, 103320},
                   {"input_inst_1"_v, 103321}, {"input_inst_2"_v, 103322},
                   {"activate_inst"_v, 103319});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 12, obj_text_selfTalk_1,
                   {"context_id"_v, "text_mushiroom"});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 13, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 14, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
// Both lanterns carry the same scale of 2 and strength of 0.4.
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 15, obj_rabbitHouse_lantern_1, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_forgetAndBeHappy, 16, obj_rabbitHouse_lantern_1, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});

}  // namespace game
