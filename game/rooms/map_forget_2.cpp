// The creation entries of map_forget_2, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Sets up a room with shadow and target shadow both at 1, three signs set active from the start,
// one locked door, two contrasting lanterns and a chained ghost held to an instance by number.
GAME_ROOM_OVERRIDE(map_forget_2, 0, obj_light_manager, {"shadow_alpha"_v, 1},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_forget_2, 1, obj_filed_bgm, {"bgm_asset_index"_v, 113});
GAME_ROOM_OVERRIDE(map_forget_2, 2, obj_toggleSign, {"activate"_v, true});
GAME_ROOM_OVERRIDE(map_forget_2, 3, obj_toggleSign, {"activate"_v, true});
GAME_ROOM_OVERRIDE(map_forget_2, 4, obj_toggleSign, {"activate"_v, true});
// Locked and fed with butterflies like the doors of map_forget_1, but with a limit of 5.
GAME_ROOM_OVERRIDE(map_forget_2, 5, obj_door_parent, {"lock"_v, true},
                   {"input_item"_v, obj_item_butterfly}, {"item_change_limit"_v, 5});
// The two lanterns are opposites: this one has three times the strength of the next (0.9 against
// 0.3) at a fifth of its scale (0.6 against 3).
GAME_ROOM_OVERRIDE(map_forget_2, 6, obj_rabbitHouse_lantern_1, {"max_light_strangth"_v, 0.9},
                   {"light_scale"_v, 0.6});
GAME_ROOM_OVERRIDE(map_forget_2, 7, obj_rabbitHouse_lantern_1, {"max_light_strangth"_v, 0.3},
                   {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_forget_2, 8, obj_npc_ghost_skel, {"anim_id"_v, "run"},
                   {"ghost_color"_v, RoomColour{0xFF7F7FFF}}, {"toggle_duration"_v, 1});
// The target number 110857 stands again in the links declaration below, so the two have to change
// together.
GAME_ROOM_OVERRIDE(map_forget_2, 9, obj_ghost_alice_screaming, {"anim_id"_v, "run_binding"},
                   {"chained"_v, true}, {"target_obj"_v, 110857}, {"spr_face"_v, "spr_face_panic"});
GAME_ROOM_OVERRIDE(map_forget_2, 10, obj_map_jumper, {"triger_inst"_v, 110883},
                   {"target_room"_v, 33});

// Not told by the room's data: the instance the chained ghost is held to.
GAME_ROOM_LINKS_UNSPECIFIED(map_forget_2, 110857);

}  // namespace game
