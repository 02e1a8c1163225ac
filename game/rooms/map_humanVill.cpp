// The creation entries of map_humanVill, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Configures a room whose shadow alpha and its target are both 0, then its followers, texts,
// twisters, shadow changes and trigger boxes. Entries are numbered 0 to 27 without a gap, and the
// kinds are interleaved, so instances that share a type are not next to each other. The jumper and
// the trigger boxes refer to other instances by id, and these ids must match the room's own.
GAME_ROOM_OVERRIDE(map_humanVill, 0, obj_light_manager, {"shadow_alpha"_v, 0},
                   {"target_shadow_alpha"_v, 0});
GAME_ROOM_OVERRIDE(map_humanVill, 1, obj_filed_bgm, {"bgm_asset_index"_v, 113});
GAME_ROOM_OVERRIDE(map_humanVill, 2, obj_npc_humanVill_parent, {"follow_player"_v, true});
GAME_ROOM_OVERRIDE(map_humanVill, 3, obj_npc_humanVill_parent, {"follow_player"_v, true});
GAME_ROOM_OVERRIDE(map_humanVill, 4, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_humanVill, 5, obj_text_selfTalk_1, {"context_id"_v, "text_3"});
GAME_ROOM_OVERRIDE(map_humanVill, 6, obj_npc_humanVill_parent, {"follow_player"_v, true});
// Text ids may repeat: text_1 serves entries 7 and 12, text_letter entries 10 and 16, and
// text_lever entries 11 and 18. Changing what one of these ids stands for therefore touches two
// instances.
GAME_ROOM_OVERRIDE(map_humanVill, 7, obj_text_selfTalk_1, {"context_id"_v, "text_1"});
GAME_ROOM_OVERRIDE(map_humanVill, 8, obj_npc_humanVill_parent, {"follow_player"_v, true});
GAME_ROOM_OVERRIDE(map_humanVill, 9, obj_text_selfTalk_1, {"context_id"_v, "text_4"});
GAME_ROOM_OVERRIDE(map_humanVill, 10, obj_text_selfTalk_1, {"context_id"_v, "text_letter"});
GAME_ROOM_OVERRIDE(map_humanVill, 11, obj_text_selfTalk_1, {"context_id"_v, "text_lever"});
GAME_ROOM_OVERRIDE(map_humanVill, 12, obj_text_selfTalk_1, {"context_id"_v, "text_1"});
// The three twisters get 270, 180 and 90, a quarter turn apart if read as degrees; no entry sets
// 0.
GAME_ROOM_OVERRIDE(map_humanVill, 13, obj_Lisa_twister, {"move_angle"_v, 270});
GAME_ROOM_OVERRIDE(map_humanVill, 14, obj_Lisa_twister, {"move_angle"_v, 180});
GAME_ROOM_OVERRIDE(map_humanVill, 15, obj_Lisa_twister, {"move_angle"_v, 90});
GAME_ROOM_OVERRIDE(map_humanVill, 16, obj_text_selfTalk_1, {"context_id"_v, "text_letter"});
GAME_ROOM_OVERRIDE(map_humanVill, 17, obj_text_selfTalk_1, {"context_id"_v, "text_book"});
GAME_ROOM_OVERRIDE(map_humanVill, 18, obj_text_selfTalk_1, {"context_id"_v, "text_lever"});
GAME_ROOM_OVERRIDE(map_humanVill, 19, obj_map_jumper, {"triger_inst"_v, 102464},
                   {"target_room"_v, 86});
GAME_ROOM_OVERRIDE(map_humanVill, 20, obj_shadowAdd, {"target_shadow_alpha_add"_v, 0.2});
// Each of the four trigger boxes (entries 21, 22, 25 and 26) has a target of its own, so no two of
// them share an instance.
GAME_ROOM_OVERRIDE(map_humanVill, 21, obj_trigerBox, {"activate_inst"_v, 102591});
GAME_ROOM_OVERRIDE(map_humanVill, 22, obj_trigerBox, {"activate_inst"_v, 102594});
GAME_ROOM_OVERRIDE(map_humanVill, 23, obj_shadowAdd, {"target_shadow_alpha_add"_v, 0.2});
GAME_ROOM_OVERRIDE(map_humanVill, 24, obj_shadowAdd, {"target_shadow_alpha_add"_v, 0.2});
GAME_ROOM_OVERRIDE(map_humanVill, 25, obj_trigerBox, {"activate_inst"_v, 102595});
GAME_ROOM_OVERRIDE(map_humanVill, 26, obj_trigerBox, {"activate_inst"_v, 102598});
GAME_ROOM_OVERRIDE(map_humanVill, 27, obj_shadowAdd, {"target_shadow_alpha_add"_v, 0.2});

}  // namespace game
