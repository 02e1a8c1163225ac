// The creation entries of map_forget_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets up a room with shadow and target shadow both at 0.2, ghosts, lanterns, candles, two locked
// doors and a jumper to another room. Entries 1 and 4 to 8 of the ghosts, lanterns and music
// repeat values also used in map_forgetAndBeHappy.
GAME_ROOM_OVERRIDE(map_forget_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.2},
                   {"target_shadow_alpha"_v, 0.2});
GAME_ROOM_OVERRIDE(map_forget_1, 1, obj_filed_bgm, {"bgm_asset_index"_v, 113});
GAME_ROOM_OVERRIDE(map_forget_1, 2, obj_npc_ghost_skel, {"anim_id"_v, "run"});
GAME_ROOM_OVERRIDE(map_forget_1, 3, obj_npc_ghost_skel, {"anim_id"_v, "run"});
GAME_ROOM_OVERRIDE(map_forget_1, 4, obj_npc_ghost_skel, {"anim_id"_v, "jump"});
GAME_ROOM_OVERRIDE(map_forget_1, 5, obj_npc_ghost_skel, {"anim_id"_v, "jump"});
GAME_ROOM_OVERRIDE(map_forget_1, 6, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_stupid"});
GAME_ROOM_OVERRIDE(map_forget_1, 7, obj_rabbitHouse_lantern_1, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_forget_1, 8, obj_rabbitHouse_lantern_1, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.4});
// From here the ghosts also set a toggle duration, 1 for this one and for the three possessed ones
// after it.
GAME_ROOM_OVERRIDE(map_forget_1, 9, obj_npc_ghost_skel, {"spr_face"_v, "spr_face_panic"},
                   {"toggle_duration"_v, 1});
// Entries 10 to 12 are identical in their values; map_forget_2 gives a running ghost the same
// colour.
GAME_ROOM_OVERRIDE(map_forget_1, 10, obj_npc_ghost_skel, {"anim_id"_v, "possessed"},
                   {"ghost_color"_v, RoomColour{0xFF7F7FFF}}, {"toggle_duration"_v, 1});
GAME_ROOM_OVERRIDE(map_forget_1, 11, obj_npc_ghost_skel, {"anim_id"_v, "possessed"},
                   {"ghost_color"_v, RoomColour{0xFF7F7FFF}}, {"toggle_duration"_v, 1});
GAME_ROOM_OVERRIDE(map_forget_1, 12, obj_npc_ghost_skel, {"anim_id"_v, "possessed"},
                   {"ghost_color"_v, RoomColour{0xFF7F7FFF}}, {"toggle_duration"_v, 1});
// Candles take their strength and colour under light_strangth and light_color, whereas the light
// presets use max_light_strangth and image_blend. The keys are spelled this way throughout, so a
// corrected spelling would set a different variable. The first two candles share a colour and the
// third has its own.
GAME_ROOM_OVERRIDE(map_forget_1, 13, obj_humanHouse_candle_1, {"light_strangth"_v, 0.3},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
GAME_ROOM_OVERRIDE(map_forget_1, 14, obj_humanHouse_candle_1, {"light_strangth"_v, 0.3},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF00C7FF}});
GAME_ROOM_OVERRIDE(map_forget_1, 15, obj_humanHouse_candle_1, {"light_strangth"_v, 0.3},
                   {"light_wiggle_range"_v, 0.04}, {"light_color"_v, RoomColour{0xFF0D00FF}});
// Both doors start locked and name the butterfly as their input item; they differ only in the item
// change limit, 9 here and 8 for the next.
GAME_ROOM_OVERRIDE(map_forget_1, 16, obj_door_parent, {"item_change_limit"_v, 9}, {"lock"_v, true},
                   {"input_item"_v, obj_item_butterfly});
GAME_ROOM_OVERRIDE(map_forget_1, 17, obj_door_parent, {"item_change_limit"_v, 8}, {"lock"_v, true},
                   {"input_item"_v, obj_item_butterfly});
// Unlike the jumper of map_callOfFriends, which sets only a target room, this one also names a
// trigger instance.
GAME_ROOM_OVERRIDE(map_forget_1, 18, obj_map_jumper, {"triger_inst"_v, 103088},
                   {"target_room"_v, 97});

}  // namespace game
