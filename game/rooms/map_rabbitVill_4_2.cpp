// The creation entries of map_rabbitVill_4_2, one per placed instance that the room customises.
#include "game/core/Game.h"

namespace game
{

// Fills a room with boxes and lamp posts, and gives it a way out to room 16. The darkness starts
// at 0.4 and has a target of 1, a wider step than the 0.2 of map_rabbitVill_4_1. The boxes hold
// helpful items and creatures alike, so the object named in an entry is what decides between a
// reward and a danger.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 0, obj_light_manager, {"shadow_alpha"_v, 0.4},
                   {"target_shadow_alpha"_v, 1});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 1, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 2, obj_nightDoor, {"target_room"_v, 16}, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 3, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 4, obj_woodBox, {"item_obj_index"_v, obj_bloodFlower});
// This box and the next hold a rabbit walker, a creature in the same setting that holds an item
// elsewhere.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 5, obj_woodBox, {"item_obj_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 6, obj_woodBox, {"item_obj_index"_v, obj_npc_rabbitWalker});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 7, obj_woodBox, {"item_obj_index"_v, obj_bloodFlower});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 8, obj_woodBox, {"item_obj_index"_v, obj_bloodFlower});
// Neither this lamp post nor entry 13 sets light_scale.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 9, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.2}, {"light_wiggle_range"_v, 0.08});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 10, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.3});
// Entries 14 and 22 carry the same two values as this one, written in the other order.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 11, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 3},
                   {"max_light_strangth"_v, 0.4});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 12, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.4}, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 13, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.1});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 14, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.4}, {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 15, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 2},
                   {"max_light_strangth"_v, 0.6});
// A rabbit monster is held here and in box 25.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 16, obj_woodBox,
                   {"item_obj_index"_v, obj_npc_rabbit_monster});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 17, obj_woodBox, {"item_obj_index"_v, obj_nightButton});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 18, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.2}, {"light_wiggle_range"_v, 0.08},
                   {"light_scale"_v, 3});
// Three boxes in a row, 19 to 21, each hold one hammer object. A box has no count in these
// entries, so more hammers here means more boxes, where a sack would use item_numb.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 19, obj_woodBox, {"item_obj_index"_v, obj_item_hammer});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 20, obj_woodBox, {"item_obj_index"_v, obj_item_hammer});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 21, obj_woodBox, {"item_obj_index"_v, obj_item_hammer});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 22, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.4}, {"light_scale"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 23, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6},
                   {"light_wiggle_range"_v, 0.2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 24, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6},
                   {"light_wiggle_range"_v, 0.2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 25, obj_woodBox,
                   {"item_obj_index"_v, obj_npc_rabbit_monster});
// The widest light of the room, with a scale of 4, is paired with a low strength of 0.2 and a
// small wiggle of 0.06.
GAME_ROOM_OVERRIDE(map_rabbitVill_4_2, 26, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 4},
                   {"max_light_strangth"_v, 0.2}, {"light_wiggle_range"_v, 0.06});

}  // namespace game
