// The creation entries of map_rabbitVill_4_1, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Sets a dim room with magic doors, lamp posts, a sack of hammers and a bookshelf text. The
// darkness starts at 0.6 with a target of 0.8, so it has 0.2 still to go. No entry refers to
// another.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 0, obj_light_manager, {"shadow_alpha"_v, 0.6},
                   {"target_shadow_alpha"_v, 0.8});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 1, obj_map_jumper, {"target_room"_v, 88});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 2, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 3, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 4, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 5, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 6, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 7, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 8, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 9, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 2});
// The one lamp post here that sets strength and wiggle as well as scale.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 10, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6},
                   {"max_light_strangth"_v, 0.6}, {"light_wiggle_range"_v, 0.1});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 11, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 12, obj_magicDoor_parent, {"key_numb"_v, 2});
// Two hammers: the count is a number, but the item's name is a quoted string, not the object.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 13, obj_item_sack, {"item_numb"_v, 2},
                   {"item_name"_v, "obj_item_hammer"});
// The entry sets only the night text of the shelf, under context_id_night.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_1, 14, obj_rabbitHouse_bookShelf_1,
                   {"context_id_night"_v, "bookAboutHunger_night"});

}  // namespace game
