// The creation entries of map_rabbitVill_4, one per placed instance that the room customises.
#include "game/core/Game.h"
#include "game/core/RoomLinks.h"

namespace game
{

// Sets up a village room where rabbits trade items, doors ask for keys or items, and lamp posts
// light the way. Entries are data and do not call each other, but one number matters outside its
// own line: the archer at the end of the room is placed relative to entry 1. Renumbering the
// entries therefore means checking that placement too.
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 0, obj_nightDoor, {"target_room"_v, 6}, {"key_numb"_v, 4});
// The rabbit takes carrots and gives a hammer, with an item_change_limit of 3. It is also the
// anchor of the archer, which is placed with the offsets 120 and 384 from this entry, so moving
// this rabbit in the room layout calls for a check of the archer's place.
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 1, obj_npc_rabbit, {"input_item"_v, obj_item_carrot},
                   {"return_item"_v, obj_item_hammer}, {"item_change_limit"_v, 3},
                   {"wander_range_x"_v, 400}, {"wander_range_y"_v, 600},
                   {"context_id"_v, "text_2_1"});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 2, obj_text_selfTalk_1, {"context_id"_v, "text_2"});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 3, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 4, obj_magicDoor_parent, {"key_numb"_v, 3});
// The same carrot trade as entry 1, but it gives a key and has a limit of 2. It sets no wander
// range or talk text.
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 5, obj_npc_rabbit, {"input_item"_v, obj_item_carrot},
                   {"return_item"_v, obj_item_key}, {"item_change_limit"_v, 2});
// The door has a limit of 3 but names no input_item, unlike door 16, which names meat.
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 6, obj_door_parent, {"lock"_v, true},
                   {"item_change_limit"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 7, obj_magicDoor_parent, {"key_numb"_v, 3});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 8, obj_magicDoor_parent, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 9, obj_magicDoor_parent, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 10, obj_magicDoor_parent, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 11, obj_magicDoor_parent, {"key_numb"_v, 1});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 12, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 13, obj_magicDoor_parent, {"key_numb"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 14, obj_magicDoor_parent, {"key_numb"_v, 3});
// A box can hold an item, as here, or another kind of object, such as the obj_bloodFlower of entry
// 17.
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 15, obj_woodBox, {"item_obj_index"_v, obj_item_key});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 16, obj_door_parent, {"input_item"_v, obj_item_meat},
                   {"lock"_v, true}, {"item_change_limit"_v, 1});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 17, obj_woodBox, {"item_obj_index"_v, obj_bloodFlower});
// Entries 18 to 26 are nine lamp posts with the same scale of 1.6, so a change to the common look
// has to be made in nine places.
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 18, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 19, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 20, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 21, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 22, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 23, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 24, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 25, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 26, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1.6});
// Entries 27 to 29 form a second group, with a scale of 2 and a strength of 0.6.
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 27, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.6}, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 28, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.6}, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 29, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.6}, {"light_scale"_v, 2});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 30, obj_rabbitHouse_lampPost_day,
                   {"max_light_strangth"_v, 0.3}, {"light_scale"_v, 1});
GAME_ROOM_OVERRIDE(map_rabbitVill_4, 31, obj_rabbitHouse_lampPost_day, {"light_scale"_v, 1});

// A creature family that no entry places: the rabbit archer among the rabbits of the village,
// who turn into monsters at night, below the rabbit of the upper rows on the floor of the bottom
// row, where the way passes it: it runs at a player it sees, and its bow never hurts.
GAME_ROOM_PLACE_NEAR(map_rabbitVill_4, archer, obj_npc_rabbitArcher, 1, 120, 384);

}  // namespace game
